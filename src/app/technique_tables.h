#pragma once
// The result tables of the techniques as the command line gives them: one JSON array of row
// objects per table (lower-camel-case English keys), printed as JSON, as aligned text or as CSV.
#include <QJsonArray>
#include <QJsonObject>
#include <optional>
#include <string>
#include <vector>

#include "foundations/place_clock.h"
#include "techniques/arabic_parts.h"
#include "techniques/conjunctions.h"
#include "techniques/local_space.h"
#include "techniques/lunar_aspect_tables.h"
#include "techniques/lunations.h"
#include "techniques/midpoints_harmonics_stars.h"
#include "techniques/predictive_charts.h"
#include "techniques/sensitive_points.h"
#include "techniques/primary_directions.h"
#include "techniques/rectification.h"
#include "techniques/synastry.h"
#include "techniques/sky_events.h"
#include "techniques/timeline.h"
#include "techniques/uranian_dial.h"
#include "techniques/transits.h"

namespace velorin {

// A technique by its code or its lower-case English name ("natal", "transits", ...); nothing
// for a name or code the command line does not know.
std::optional<int> techniqueCodeNamed(const std::string& text);
// The English name of a technique code ("" when it has none).
std::string techniqueName(int code);
// Whether `chart` can compute the technique and its tables today, and `render` draw it.
bool computableTechnique(int code);
bool renderableTechnique(int code);
// The timeline and the graphic ephemeris: pictures of a span, drawn by render and print only.
bool isTimelinePicture(int code);

// "transits": the rows of the transit record shown for a selected body (0 the daily table).
QJsonArray transitRows(const TransitTable& table, int selectedBody);
// "lunarAspects" of the hair-care tables: `{jdUT, aspect, weekday, timeClass, date, time}`, aspect
// 1 sextile, 2 square, 3 trine, 4 opposition; weekday 1 Sunday .. 7 Saturday, the time class
// (0 night, 1 morning, 2 afternoon, 3 evening), date and time on the clocks then.
QJsonArray lunarAspectRows(const std::vector<LunarAspect>& table, const PlaceClock& clock);
// "lunations": the twelve new Moons (phase 0) then the twelve full Moons (phase 2).
QJsonArray lunationRows(const LunationTable& table);
// "events" of `events transits`: one row per exact transit, with its local date and time on
// the clocks of the place then.
QJsonArray exactTransitRows(const std::vector<ExactTransit>& found, const PlaceClock& clock);

// "events" of the sky events: one row per event with `kind`, `jdUT`, its local `date` and `time`
// on the clocks of the place then, and the fields of its kind.
QJsonArray skyEventRows(const std::vector<SkyEvent>& events, const PlaceClock& clock);

// The tables of a predictive chart: "progressedMoon" and "progressedBodies" (secondary
// progressions, both halves), "arcs" (the four keys of symbolic directions) and "perfections".
// Dates are local in the chart's zone and calendar.
QJsonObject predictiveTables(int code, const PredictiveResults& results, const ChartRecord& chart);
// "returnAscendant": the return Ascendant table of a solar return.
QJsonArray returnAscendantRows(const ReturnProgressionTable& table, const BirthData& chart);
// "events" of `events returns`: every return of `body` in the span, its local date (in the
// chart's calendar) and time on the clocks of the chart's place then.
QJsonArray returnRows(const std::vector<double>& found, int body, std::int32_t flags,
                      const BirthData& chart, const PlaceClock& clock);

// "interAspects" of a synastry: person 1's bodies (`body`) against the partner's (`partnerBody`)
// from the partner chart's inter-aspects; "overlays": each person's bodies in the other's houses.
QJsonArray interAspectRows(const ChartRecord& partner);
QJsonArray overlayRows(const HouseOverlays& overlays);

// "directions": primary directions with their local date in the chart's calendar, in the chart's
// zone or on the clocks given; "mirror": the per-body values of the semi-arc systems.
QJsonArray primaryDirectionRows(const std::vector<PrimaryDirection>& directions, const BirthData& chart,
                                const std::optional<PlaceClock>& clock = std::nullopt);
QJsonArray primaryMirrorRows(const std::array<MirrorRow, 13>& mirror);

// "localSpace": each computed body's direction (from East through North), altitude and compass
// bearing (North 0°, East 90°).
QJsonArray localSpaceRows(const LocalSpaceRecord& record, const ChartRecord& chart);

// "midpoints": `{bodyA, bodyB, longitude, declination, house, aspects}`; "fixedStars": `{name,
// designation, constellation, longitude, latitude, rightAscension, declination, magnitude,
// house, aspects}`, aspects as `{natal, kind}` to the natal points 1..12.
QJsonArray midpointRows(const std::vector<Midpoint>& midpoints);
QJsonArray fixedStarRows(const std::vector<FixedStar>& stars);

// The dial: "dial" `{modulus, pointer, focus, orb}`, the pointer in degrees of the modulus;
// "pointer" `{a, b, c, orb}` (b and c null for a single point, c null for a midpoint a/b, a
// picture a + b - c); "midpointTree" `{focus, a, b, orb}`.
QJsonObject dialRow(double modulus, double pointer, int focus, double orb);
QJsonArray dialPointerRows(const std::vector<DialHit>& hits);
QJsonArray midpointTreeRows(int focus, const std::vector<TreeBranch>& tree);

// "arabicParts": `{code, name, longitude, house, formula, formulaText, reversed, aspects}` in the
// order computed; formula the term numbers [A, B, C] of A + B - C, formulaText the formula
// written out, reversed whether the part was computed as A + C - B (a night chart), aspects as
// `{natal, kind}` to the natal points 1..12.
QJsonArray arabicPartRows(const std::vector<ArabicPart>& parts);

// "sensitivePoints": `{point, longitude, house, age}` of the six points; "agePointDates": the Age
// Point's cusps, Balance and Low Points of its 72-year cycle, `{house, kind, jdUT, date}`.
QJsonArray sensitivePointRows(const SensitivePoints& points);
QJsonArray agePointDateRows(const SensitivePoints& points, const BirthData& chart);

// "events": the facts of a rectification `{index, fact, date, importance, aspects}`, aspects as
// `{point, body, kind, orb, weight}` with the point's key ("Asc Pr", ...); "trials": `{minutes,
// jdUT, score}` of every trial birth time; "best": the best trial with its local `date` and `time`.
QJsonArray rectificationEventRows(const std::vector<Fact>& facts);
QJsonArray rectificationTrialRows(const RectificationSearch& search);
QJsonArray rectificationBestRows(const RectificationSearch& search, const BirthData& chart);

// "events" of `events conjunctions`: `{jdUT, date, time, bodies: [A, B], longitude, motion}`,
// motion each body's "D" or "R", the first body's first; local times on the clocks then.
QJsonArray conjunctionRows(const std::vector<Conjunction>& conjunctions, const PlaceClock& clock);
// "development": the 31 dates `{jdUT, date, bodies, aspects, phase}`, bodies `{body, longitude,
// speed}` of Mars..Pluto, aspects `{bodies: [A, B], kind, strength}` of the fifteen pairs in the
// grid's order (kind 0 none), phase 0 none, 1 new Moon, 2 first quarter, 3 full, 4 last quarter.
QJsonArray developmentRows(const DevelopmentTable& table, const std::string& zoneText);

// The Hindu tables of a chart, read in a sidereal zodiac (Lahiri's for a tropical chart):
// "nakshatras" `{body, nakshatra, name, pada, lord}` of bodies 1..13 and the South Node,
// "friendship" `{body, other, natural, temporal, compound}` of the twelve planets, "hinduHouses"
// `{house, cusp, start}`.
QJsonObject hinduTableRows(const ChartRecord& chart);
// "framing": the bodies 1..15 and Chiron in zodiacal order, `{body, longitude}`.
QJsonArray framingRows(const ChartRecord& chart);
// "patterns": the aspect patterns among the Sun..Pluto, `{pattern, bodies: [..], apex}`, apex the
// focal body of a T-square, yod or kite and null for the others.
QJsonArray patternRows(const ChartRecord& chart);
// The tables every chart carries, "framing" and "patterns", added to `tables` where the technique
// did not give its own.
void addChartTables(QJsonObject& tables, const ChartRecord& chart);

// Every table of `tables` as aligned text (a line with its name, a header, one line per row) or
// as CSV under a line with its name. Arrays of objects in a cell are written "k=v k=v; ...",
// arrays of plain values "v; v; ...".
std::string tablesText(const QJsonObject& tables);
std::string tablesCsv(const QJsonObject& tables);

}  // namespace velorin
