/*
 * Converts technique results into named JSON tables and prints such tables as aligned text or CSV.
 * Each row builder turns one result structure into a QJsonArray of row objects, and local dates
 * come from localMoment or a PlaceClock. Callers gather the arrays into a QJsonObject keyed by
 * table name, and tablesText and tablesCsv walk that object through tableRows, columnsOf and
 * cellText. Technique codes are mapped to and from command names through kNames, and
 * computableTechnique and renderableTechnique decide which codes can be computed or drawn.
 */
#include "app/technique_tables.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "chart/aspects.h"
#include "chart/ephemeris.h"
#include "chart/hindu_tables.h"
#include "techniques/aspect_patterns.h"
#include "techniques/vedic_points.h"
#include "drawing/dial_strip.h"
#include "foundations/domain_texts.h"
#include "foundations/calendar.h"
#include "foundations/text.h"
#include "techniques/time_lords.h"

namespace velorin {

namespace {

// Pairs a command-line technique name with its numeric code.
struct NamedTechnique {
  const char* name;
  int code;
};
// Both directions search this list linearly. If two entries share a code, techniqueName returns
// the earlier name.
constexpr NamedTechnique kNames[] = {
    {"natal", 1},          {"return", 20},        {"synastry", 30},       {"composite", 31},
    {"relationship", 32},  {"degree-per-year", 53}, {"sun-step", 54},     {"solar-arc", 55},
    {"naibod", 56},        {"primary", 60},       {"progressions", 61},   {"rectification", 62},
    {"lunations", 66},     {"synodic", 67},       {"diurnal", 68},        {"fatum", 69},
    {"transits", 72},      {"fast-transits", 73}, {"slow-transits", 74},  {"phase", 100},
    {"ingress", 101},      {"conjunction", 103},  {"development", 104},   {"local-space", 119},
    {"harmonic", 3},       {"midpoints", 4},      {"stars", 10},          {"sensitive", 51},
    {"dial", kDialTechnique},
    {"hindu", kHinduTechnique},
    {"vimshottari", kVimshottariTechnique}, {"vargas", kVargasTechnique}, {"ashtakavarga", kAshtakavargaTechnique},
    {"parts", 11},
    {"hair-care", kTablesPrintCode},
    {"profections", kProfectionsTechnique}, {"firdaria", kFirdariaTechnique}, {"releasing", kReleasingTechnique},
    {"timeline", kTimelineTechnique}, {"graphic-ephemeris", kGraphicEphemerisTechnique},
};

// Converts a signed index into the size_t that std::array subscripts take.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

QString cellText(const QJsonValue& v) {
  if (v.isDouble()) {
    const double d = v.toDouble();
    return d == static_cast<double>(static_cast<long long>(d)) && std::abs(d) < 1e15
               ? QString::number(static_cast<long long>(d))
               : QString::number(d, 'f', 6);
  }
  if (v.isNull()) return "-";
  if (v.isBool()) return v.toBool() ? "true" : "false";
  if (v.isArray()) {
    QStringList items;
    for (const QJsonValue& item : v.toArray()) {
      // A list of plain values (the term numbers of a formula) reads as the values.
      if (!item.isObject()) {
        items << cellText(item);
        continue;
      }
      QStringList parts;
      const QJsonObject o = item.toObject();
      // Each object item reads as space-joined key=value pairs, and the items are joined by "; ":
      // [{"a":1},{"a":2}] gives "a=1; a=2".
      for (auto it = o.begin(); it != o.end(); ++it) parts << it.key() + "=" + cellText(it.value());
      items << parts.join(' ');
    }
    return items.join("; ");
  }
  return v.toString();
}

// The rows of a table: an object is a table of one row, a list of plain values one row of
// "values".
QJsonArray tableRows(const QJsonValue& table) {
  if (table.isObject()) return {table};
  const QJsonArray rows = table.toArray();
  if (!rows.isEmpty() && !rows.first().isObject()) return {QJsonObject{{"values", rows}}};
  return rows;
}

// The column keys of a table: those of its first row (in the sorted order of QJsonObject).
QStringList columnsOf(const QJsonArray& rows) {
  return rows.isEmpty() ? QStringList{} : rows.first().toObject().keys();
}

// The local date and time of a moment on the clocks given (by default those that keep the
// chart's zone), the date in the chart's calendar.
std::pair<QString, QString> localMoment(double jd, const BirthData& chart,
                                        const std::optional<PlaceClock>& clock = std::nullopt) {
  // The "dH" moment holds the date and time as '|'-separated fields 1 and 2. Only the date is
  // converted into the Julian calendar; the time is kept as it is.
  const std::string local =
      clock.value_or(PlaceClock({chart.zoneText, chart.daylightSaving})).moment("dH", jd);
  std::string date = fieldN(local, 1, '|');
  if (chart.calendar == kJulianCalendar) date = calendarConvert(kGregorianCalendar, kJulianCalendar, date);
  return {QString::fromStdString(date), QString::fromStdString(fieldN(local, 2, '|'))};
}

// Natal points 1 to 12 get a row only when their aspect kind is non-zero. The motion is added only
// when a motion table is passed.
QJsonArray natalAspects(const NatalInts& kind, const NatalInts& strength, const NatalInts* motion = nullptr) {
  QJsonArray aspects;
  for (int c = 1; c <= 12; ++c)
    if (kind[at(c)] != 0) {
      QJsonObject a{{"natal", c}, {"kind", kind[at(c)]}, {"strength", strength[at(c)]}};
      if (motion) a["motion"] = (*motion)[at(c)];
      aspects.append(a);
    }
  return aspects;
}

// Half 0 is labelled "pro" and half 1 "pre". Each row's date comes from moonRowDate for its row
// number, shown on the chart's own clock.
QJsonArray progressedMoonRows(const ProgressionTable& table, const ChartRecord& chart) {
  QJsonArray rows;
  for (int h = 0; h < 2; ++h)
    for (int k = 1; k <= kMoonRows; ++k) {
      const ProgressedMoonRow& r = table.half[at(h)].moon[at(k)];
      const double jd = moonRowDate(chart.jdUT, k);
      rows.append(QJsonObject{{"half", h == 0 ? "pro" : "pre"},
                              {"row", k},
                              {"jdUT", jd},
                              {"date", localMoment(jd, chart.birth).first},
                              {"longitude", r.longitude},
                              {"declination", r.declination},
                              {"house", r.house},
                              {"aspects", natalAspects(r.kind, r.strength)}});
    }
  return rows;
}

QJsonArray progressedBodyRows(const ProgressionTable& table) {
  QJsonArray rows;
  for (int h = 0; h < 2; ++h)
    for (int k = 1; k <= kProgressedBodies; ++k) {
      const ProgressedBodyRow& r = table.half[at(h)].bodies[at(k)];
      rows.append(QJsonObject{{"half", h == 0 ? "pro" : "pre"},
                              {"body", r.body},
                              {"longitude", r.longitude},
                              {"declination", r.declination},
                              {"speed", r.speed},
                              {"house", r.house},
                              {"aspects", natalAspects(r.kind, r.strength, &r.motion)}});
    }
  return rows;
}

}  // namespace

// The keys depend on the code. Progressions add the two progressed tables, and the symbolic
// directions add every arc from kDegreePerYear to kNaibod, flagging the one in use. Both kinds add
// the perfections. Any other code gives an empty object.
QJsonObject predictiveTables(int code, const PredictiveResults& results, const ChartRecord& chart) {
  QJsonObject tables;
  if (code == kProgressionsTechnique) {
    tables["progressedMoon"] = progressedMoonRows(results.progressions, chart);
    tables["progressedBodies"] = progressedBodyRows(results.progressions);
  }
  if (isSymbolicDirection(code)) {
    QJsonArray arcs;
    for (int key = kDegreePerYear; key <= kNaibod; ++key)
      arcs.append(QJsonObject{{"code", key},
                              {"key", QString::fromStdString(techniqueName(key))},
                              {"arc", results.arcs.of(key)},
                              {"inUse", key == code}});
    tables["arcs"] = arcs;
  }
  if (code == kProgressionsTechnique || isSymbolicDirection(code)) {
    QJsonArray rows;
    for (const Perfection& p : results.perfections) {
      auto [date, time] = localMoment(p.jdUT, chart.birth);
      rows.append(QJsonObject{{"jdUT", p.jdUT}, {"date", date}, {"time", time}, {"body", p.body},
                              {"natal", p.natal}, {"kind", p.kind}, {"aspect", p.aspect}});
    }
    tables["perfections"] = rows;
  }
  return tables;
}

QJsonArray returnAscendantRows(const ReturnProgressionTable& table, const BirthData& chart) {
  QJsonArray rows;
  for (const ReturnProgressionEntry& e : table)
    rows.append(QJsonObject{{"jdUT", e.date}, {"date", localMoment(e.date, chart).first},
                            {"house", e.house}, {"body", e.body}, {"kind", e.kind}});
  return rows;
}

// Each found moment is recomputed with the given flags to get the longitude. Motion is "R" when
// the speed is negative and "D" otherwise.
QJsonArray returnRows(const std::vector<double>& found, int body, std::int32_t flags,
                      const BirthData& chart, const PlaceClock& clock) {
  QJsonArray rows;
  for (double jd : found) {
    auto [date, time] = localMoment(jd, chart, clock);
    const BodyPosition p = calcBody(flags, body, jd);
    rows.append(QJsonObject{{"kind", "return"}, {"jdUT", jd}, {"date", date}, {"time", time},
                            {"body", body}, {"longitude", p.longitude},
                            {"motion", p.speed < 0 ? "R" : "D"}});
  }
  return rows;
}

// Slot 0 is skipped on both axes, and only pairs with a non-zero kind become rows.
QJsonArray interAspectRows(const ChartRecord& partner) {
  QJsonArray rows;
  const AspectTable& t = partner.interAspects;
  for (int r = 1; r < kBodySlots; ++r)
    for (int c = 1; c < kBodySlots; ++c)
      if (t.kind[at(r)][at(c)] != 0)
        rows.append(QJsonObject{{"body", r}, {"partnerBody", c}, {"kind", t.kind[at(r)][at(c)]},
                                {"strength", t.strength[at(r)][at(c)]}, {"orb", t.orb[at(r)][at(c)]}});
  return rows;
}

QJsonArray overlayRows(const HouseOverlays& overlays) {
  QJsonArray rows;
  for (int person = 1; person <= 2; ++person) {
    // Person 1 lists the first chart's bodies by the second chart's houses, and person 2 the
    // reverse. The raw code is kept as houseByOrb beside the house that overlayHouse derives from
    // it.
    const BodyInts& codes = person == 1 ? overlays.firstInSecond : overlays.secondInFirst;
    for (int b = 1; b < kBodySlots; ++b)
      if (codes[at(b)] != 0)
        rows.append(QJsonObject{{"person", person}, {"body", b}, {"house", overlayHouse(codes[at(b)])},
                                {"houseByOrb", codes[at(b)]}});
  }
  return rows;
}

QJsonArray primaryDirectionRows(const std::vector<PrimaryDirection>& directions, const BirthData& chart,
                                const std::optional<PlaceClock>& clock) {
  QJsonArray rows;
  for (const PrimaryDirection& d : directions) {
    auto [date, time] = localMoment(d.jdUT, chart, clock);
    QJsonObject row{{"list", d.list},         {"significator", d.significator}, {"promissor", d.promissor},
                    {"aspect", d.aspect},     {"house", d.house},               {"direct", d.direct},
                    {"arc", d.arc},           {"age", d.age},                   {"jdUT", d.jdUT},
                    {"date", date}};
    // The timing key appears only when it is positive.
    if (d.timing > 0) row["timing"] = d.timing;
    rows.append(row);
  }
  return rows;
}

QJsonArray primaryMirrorRows(const std::array<MirrorRow, 13>& mirror) {
  QJsonArray rows;
  // Rows 1 to 12 of the 13 are listed. Each third is the semi-arc divided by 3, so a diurnal
  // semi-arc of 90 gives 30.
  for (int b = 1; b <= 12; ++b) {
    const MirrorRow& m = mirror[at(b)];
    rows.append(QJsonObject{{"body", m.body},
                            {"longitude", m.longitude},
                            {"rightAscension", m.rightAscension},
                            {"meridianDistance", m.meridianDistance},
                            {"diurnalSemiArc", m.diurnalSemiArc},
                            {"diurnalThird", m.diurnalSemiArc / 3},
                            {"nocturnalSemiArc", m.nocturnalSemiArc},
                            {"nocturnalThird", m.nocturnalSemiArc / 3},
                            {"horaryArc", m.horaryArc},
                            {"cuspDistance", m.cuspDistance},
                            {"house", m.house},
                            {"ratio", m.ratio},
                            {"circumpolar", m.circumpolar}});
  }
  return rows;
}

QJsonArray localSpaceRows(const LocalSpaceRecord& record, const ChartRecord& chart) {
  QJsonArray rows;
  // Only bodies the chart computed get a row.
  for (int b = 1; b < kBodySlots; ++b)
    if (chart.positions.computed[at(b)])
      rows.append(QJsonObject{{"body", b},
                              {"direction", record.direction[at(b)]},
                              {"altitude", record.altitude[at(b)]},
                              {"compass", compassBearing(record.direction[at(b)])}});
  return rows;
}

QJsonArray midpointRows(const std::vector<Midpoint>& midpoints) {
  QJsonArray rows;
  for (const Midpoint& m : midpoints)
    rows.append(QJsonObject{{"bodyA", m.bodyA},       {"bodyB", m.bodyB},
                            {"longitude", m.longitude}, {"declination", m.declination},
                            {"house", m.house},       {"aspects", natalAspects(m.kind, m.strength)}});
  return rows;
}

QJsonObject dialRow(double modulus, double pointer, int focus, double orb) {
  // The pointer is reduced with fmod, so 100 on a 45 dial gives 10, and a negative pointer keeps
  // its sign.
  return QJsonObject{{"modulus", modulus}, {"pointer", std::fmod(pointer, modulus)}, {"focus", focus}, {"orb", orb}};
}

QJsonArray dialPointerRows(const std::vector<DialHit>& hits) {
  // A body index of 0 is written as JSON null.
  const auto body = [](int b) { return b == 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(b); };
  QJsonArray rows;
  for (const DialHit& h : hits) rows.append(QJsonObject{{"a", h.a}, {"b", body(h.b)}, {"c", body(h.c)}, {"orb", h.orb}});
  return rows;
}

QJsonArray midpointTreeRows(int focus, const std::vector<TreeBranch>& tree) {
  QJsonArray rows;
  for (const TreeBranch& t : tree) rows.append(QJsonObject{{"focus", focus}, {"a", t.a}, {"b", t.b}, {"orb", t.orb}});
  return rows;
}

QJsonArray fixedStarRows(const std::vector<FixedStar>& stars) {
  QJsonArray rows;
  for (const FixedStar& s : stars) {
    // Stars that were not computed are left out entirely. Their aspects carry the kind only,
    // without strength.
    if (!s.computed) continue;
    QJsonArray aspects;
    for (int c = 1; c <= 12; ++c)
      if (s.kind[at(c)] != 0) aspects.append(QJsonObject{{"natal", c}, {"kind", s.kind[at(c)]}});
    rows.append(QJsonObject{{"name", QString::fromStdString(s.name)},
                            {"designation", QString::fromStdString(s.designation)},
                            {"constellation", constellationName(s.parts.constellation)},
                            {"longitude", s.longitude},
                            {"latitude", s.latitude},
                            {"rightAscension", s.rightAscension},
                            {"declination", s.declination},
                            {"magnitude", s.magnitude},
                            {"house", s.house},
                            {"aspects", aspects}});
  }
  return rows;
}

QJsonArray arabicPartRows(const std::vector<ArabicPart>& parts) {
  QJsonArray rows;
  for (const ArabicPart& p : parts) {
    QJsonArray aspects;
    for (int c = 1; c <= 12; ++c)
      if (p.kind[at(c)] != 0) aspects.append(QJsonObject{{"natal", c}, {"kind", p.kind[at(c)]}});
    rows.append(QJsonObject{{"code", p.code},
                            {"name", QString::fromStdString(p.name)},
                            {"longitude", p.longitude},
                            {"house", p.house},
                            {"formula", QJsonArray{p.terms[0], p.terms[1], p.terms[2]}},
                            {"formulaText", QString::fromStdString(p.formula)},
                            {"reversed", p.reversed},
                            {"aspects", aspects}});
  }
  return rows;
}

QJsonArray sensitivePointRows(const SensitivePoints& points) {
  QJsonArray rows;
  for (int p = 1; p <= 6; ++p) {
    QJsonArray aspects;
    for (int c = 1; c <= 12; ++c)
      if (points.kind[at(p)][at(c)] != 0) aspects.append(QJsonObject{{"natal", c}, {"kind", points.kind[at(p)][at(c)]}});
    rows.append(QJsonObject{{"point", sensitivePointKey(p)},
                            {"longitude", points.longitude[at(p)]},
                            {"house", (points.houseCode[at(p)] + 1) / 2},
                            {"houseByOrb", points.houseCode[at(p)]},
                            {"age", points.age},
                            {"aspects", aspects}});
  }
  return rows;
}

QJsonArray agePointDateRows(const SensitivePoints& points, const BirthData& chart) {
  QJsonArray rows;
  for (const AgePointDate& d : points.agePointDates)
    rows.append(QJsonObject{{"house", d.house}, {"kind", QString::fromStdString(d.kind)},
                            {"jdUT", d.jdUT}, {"date", localMoment(d.jdUT, chart).first}});
  return rows;
}

QJsonArray rectificationEventRows(const std::vector<Fact>& facts) {
  QJsonArray rows;
  // Facts are numbered from 1 in the order factRows gives them, and each collects its aspects
  // across angle points 1 to kAnglePoints.
  int index = 0;
  for (const FactRow& f : factRows(facts)) {
    QJsonArray aspects;
    for (int s = 1; s <= kAnglePoints; ++s)
      for (const FactAspect& a : f.aspects[at(s)])
        aspects.append(QJsonObject{{"point", factPointKey(factPointOfAngle(s))}, {"body", a.body},
                                   {"kind", a.kind}, {"orb", a.orb}, {"weight", a.weight}});
    rows.append(QJsonObject{{"index", ++index},
                            {"fact", QString::fromStdString(f.description)},
                            {"date", QString::fromStdString(f.dateText)},
                            {"importance", f.importance},
                            {"aspects", aspects}});
  }
  return rows;
}

QJsonArray rectificationTrialRows(const RectificationSearch& search) {
  QJsonArray rows;
  for (const Trial& t : search.trials)
    rows.append(QJsonObject{{"minutes", t.minutes}, {"jdUT", t.jdUT}, {"score", t.score}});
  return rows;
}

QJsonArray rectificationBestRows(const RectificationSearch& search, const BirthData& chart) {
  // A negative best index means no trial was chosen, which gives an empty table. Otherwise the
  // table has one row for the best trial, with its local date.
  if (search.best < 0) return {};
  const Trial& t = search.trials[at(search.best)];
  const auto [date, time] = localMoment(t.jdUT, chart);
  return {QJsonObject{{"minutes", t.minutes}, {"jdUT", t.jdUT}, {"score", t.score}, {"date", date}, {"time", time}}};
}

std::optional<int> techniqueCodeNamed(const std::string& text) {
  const std::string t = trim(text);
  // Up to four digits, after trimming, are read as a code: " 72 " gives 72. Longer digit strings
  // fall through to the names and give nullopt. Names match exactly and case-sensitively.
  if (!t.empty() && t.size() <= 4 && t.find_first_not_of("0123456789") == std::string::npos)
    return static_cast<int>(parseInt(t));
  for (const NamedTechnique& n : kNames)
    if (t == n.name) return n.code;
  return std::nullopt;
}

std::string techniqueName(int code) {
  for (const NamedTechnique& n : kNames)
    if (n.code == code) return n.name;
  // An unknown code gives an empty name.
  return {};
}

bool computableTechnique(int code) {
  return code == 1 || code == kHinduTechnique || code == 20 || (code >= 30 && code <= 32) || code == 60 || code == 119 || code == 3 || code == 4 || code == 10 || code == 11 || code == 51 || code == kDialTechnique || code == 62 || isPredictiveChart(code) || code == 66 || code == kTablesPrintCode ||
         (code >= 72 && code <= 74) || code == 100 || code == 101 || code == kConjunctionTechnique ||
         code == kDevelopmentTechnique || isTimeLordTechnique(code) || isVedicTechnique(code) ||
         isTimelinePicture(code);
}

bool isTimelinePicture(int code) { return code == kTimelineTechnique || code == kGraphicEphemerisTechnique; }

// The lunations' markers on the wheel come with their tab; the rectification has no picture of its own.
// The development is a table of dates without a wheel; of the Jyotish tables the vargas are drawn
// as charts, the dasha and the ashtakavarga are printed.
bool renderableTechnique(int code) {
  // Besides the reasons above, the dial is also excluded here; it is computable but not drawn
  // through this path.
  return computableTechnique(code) && code != 66 && code != 62 && code != kTablesPrintCode && code != kDevelopmentTechnique &&
         code != kVimshottariTechnique && code != kAshtakavargaTechnique && code != kDialTechnique;
}

QJsonArray lunarAspectRows(const std::vector<LunarAspect>& table, const PlaceClock& clock) {
  QJsonArray rows;
  for (const LunarAspect& a : table) {
    // The time comes from the clock alone, with no Julian calendar conversion as localMoment would
    // do.
    const std::string local = clock.moment("dH", a.jdUT);
    rows.append(QJsonObject{{"jdUT", a.jdUT},
                            {"aspect", a.aspectClass},
                            {"weekday", a.weekday},
                            {"timeClass", a.timeClass},
                            {"date", QString::fromStdString(fieldN(local, 1, '|'))},
                            {"time", QString::fromStdString(fieldN(local, 2, '|'))}});
  }
  return rows;
}

QJsonArray lunationRows(const LunationTable& table) {
  QJsonArray rows;
  for (int half = 0; half < 2; ++half)
    for (const Lunation& l : table[at(half)]) {
      QJsonArray aspects;
      for (int c = 1; c <= 12; ++c)
        if (l.kind[at(c)] != 0)
          aspects.append(QJsonObject{{"natal", c}, {"kind", l.kind[at(c)]}, {"strength", l.strength[at(c)]}});
      // Half 0 is written as phase 0 and half 1 as phase 2. An empty eclipse text becomes null.
      rows.append(QJsonObject{{"phase", half * 2},
                              {"jdUT", l.jdUT},
                              {"longitude", l.longitude},
                              {"latitude", l.latitude},
                              {"house", l.house},
                              {"eclipse", l.eclipse.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(l.eclipse))},
                              {"aspects", aspects}});
    }
  return rows;
}

QJsonArray transitRows(const TransitTable& table, int selectedBody) {
  // The body is clamped to 0..10. With 0, each row's body is its row number; otherwise every row
  // carries the selected body.
  const TransitRecord& r = table[at(std::clamp(selectedBody, 0, 10))];
  QJsonArray rows;
  for (int row = 1; row <= r.rows; ++row) {
    QJsonArray aspects;
    for (int c = 1; c <= kTransitNatalPoints; ++c)
      if (r.kind[at(row)][at(c)] != 0)
        aspects.append(QJsonObject{{"natal", c},
                                   {"kind", r.kind[at(row)][at(c)]},
                                   {"strength", r.strength[at(row)][at(c)]}});
    rows.append(QJsonObject{{"row", row},
                            {"jdUT", r.time[at(row)]},
                            {"body", selectedBody == 0 ? row : selectedBody},
                            {"longitude", r.longitude[at(row)]},
                            {"declination", r.declination[at(row)]},
                            {"speed", r.speed[at(row)]},
                            {"house", r.houseByOrb[at(row)]},
                            {"aspects", aspects}});
  }
  return rows;
}

QJsonArray exactTransitRows(const std::vector<ExactTransit>& found, const PlaceClock& clock) {
  // A missing orb entry or exit moment is written as null.
  auto moment = [](const std::optional<double>& jd) { return jd ? QJsonValue(*jd) : QJsonValue(); };
  QJsonArray rows;
  for (const ExactTransit& e : found) {
    const std::string local = clock.moment("dH", e.jdUT);
    rows.append(QJsonObject{{"jdUT", e.jdUT},
                            {"date", QString::fromStdString(fieldN(local, 1, '|'))},
                            {"time", QString::fromStdString(fieldN(local, 2, '|'))},
                            {"body", e.body},
                            {"natal", e.natal},
                            {"aspect", e.aspect},
                            {"kind", e.kind},
                            {"motion", e.retrograde ? "R" : "D"},
                            {"entersOrb", moment(e.entersOrb)},
                            {"leavesOrb", moment(e.leavesOrb)}});
  }
  return rows;
}

QJsonArray conjunctionRows(const std::vector<Conjunction>& conjunctions, const PlaceClock& clock) {
  QJsonArray rows;
  for (const Conjunction& c : conjunctions) {
    const std::string moment = clock.moment("dH", c.jdUT);
    rows.append(QJsonObject{{"jdUT", c.jdUT},
                            {"date", QString::fromStdString(fieldN(moment, 1, '|'))},
                            {"time", QString::fromStdString(fieldN(moment, 2, '|'))},
                            {"bodies", QJsonArray{c.first, c.second}},
                            {"longitude", c.longitude},
                            {"motion", motionOfBodies(c)}});
  }
  return rows;
}

QJsonArray developmentRows(const DevelopmentTable& table, const std::string& zoneText) {
  QJsonArray rows;
  for (const DevelopmentRow& r : table.rows) {
    QJsonArray bodies, aspects;
    // Bodies from Mars to Pluto are stored from index 0, so Mars reads slot 0.
    for (int b = kMars; b <= kPluto; ++b)
      bodies.append(QJsonObject{{"body", b},
                                {"longitude", r.longitude[at(b - kMars)]},
                                {"speed", r.speed[at(b - kMars)]}});
    for (std::size_t p = 0; p < kDevelopmentPairs; ++p) {
      const BodyPair pair = developmentPairs()[p];
      aspects.append(QJsonObject{{"bodies", QJsonArray{pair.first, pair.second}},
                                 {"kind", r.kind[p]},
                                 {"strength", r.strength[p]}});
    }
    rows.append(QJsonObject{{"jdUT", r.jdUT},
                            {"date", QString::fromStdString(fieldN(formatMoment("dH", zoneText, r.jdUT), 1, '|'))},
                            {"bodies", bodies},
                            {"aspects", aspects},
                            {"phase", r.phase}});
  }
  return rows;
}

QJsonArray skyEventRows(const std::vector<SkyEvent>& events, const PlaceClock& clock) {
  auto localDate = [&](double jd) { return QString::fromStdString(fieldN(clock.moment("dH", jd), 1, '|')); };
  auto localTime = [&](double jd) { return QString::fromStdString(fieldN(clock.moment("dH", jd), 2, '|')); };
  QJsonArray rows;
  for (const SkyEvent& e : events) {
    QJsonObject o{{"kind", QString::fromStdString(e.kind)}, {"jdUT", e.jdUT},
                  {"date", localDate(e.jdUT)}, {"time", localTime(e.jdUT)}, {"body", e.body}};
    // Each kind adds its own fields. A kind not listed keeps only the common ones. An eclipse
    // counts as solar when its body is 1.
    if (e.kind == "phase") {
      o["phase"] = e.phase;
      o["longitude"] = e.longitude;
    } else if (e.kind == "ingress") {
      o["sign"] = e.sign;
      o["motion"] = e.retrograde ? "R" : "D";
    } else if (e.kind == "station") {
      o["motion"] = e.retrograde ? "R" : "D";
      o["longitude"] = e.longitude;
    } else if (e.kind == "eclipse") {
      o["type"] = QString::fromStdString(e.eclipseType);
      o["solar"] = e.body == 1;
    } else if (e.kind == "void-moon") {
      o["end"] = e.end;
      o["endDate"] = localDate(e.end);
      o["endTime"] = localTime(e.end);
      o["sign"] = e.sign;
      o["lastAspectBody"] = e.lastAspectBody;
      o["lastAspect"] = e.lastAspect;
    }
    rows.append(o);
  }
  return rows;
}

QJsonObject hinduTableRows(const ChartRecord& chart) {
  QJsonArray nakshatras, friendship, houses;
  const HinduTables t = hinduTables(chart);
  for (int b = 1; b <= 14; ++b) {
    // Bodies 1 to 13 are listed in order, and the fourteenth row is body 32.
    const int body = b == 14 ? 32 : b;  // the South Node closes the list
    const Nakshatra& n = t.nakshatra[at(body)];
    // The nakshatra number is zero-padded to two digits to form the text key: 5 gives "Nak05".
    const QString key = QString("Nak%1").arg(n.nakshatra, 2, 10, QChar('0'));
    nakshatras.append(QJsonObject{{"body", body}, {"nakshatra", n.nakshatra},
                                  {"name", QString::fromStdString(domainTexts().text(key.toStdString()))},
                                  {"pada", n.pada}, {"lord", n.lord}});
  }
  const FriendshipTable& natural = naturalFriendship();
  // Every ordered pair of distinct planets is listed, which gives 12 × 11 = 132 rows.
  for (int q = 1; q <= 12; ++q)
    for (int r = 1; r <= 12; ++r)
      if (r != q)
        friendship.append(QJsonObject{{"body", kHinduPlanets[at(q)]}, {"other", kHinduPlanets[at(r)]},
                                      {"natural", natural[at(q)][at(r)]}, {"temporal", t.temporal[at(q)][at(r)]},
                                      {"compound", t.compound[at(q)][at(r)]}});
  for (int h = 1; h <= 12; ++h)
    houses.append(QJsonObject{{"house", h}, {"cusp", t.cusps[at(h)]}, {"start", t.starts[at(h)]}});
  return {{"nakshatras", nakshatras}, {"friendship", friendship}, {"hinduHouses", houses}};
}

QJsonArray framingRows(const ChartRecord& chart) {
  QJsonArray rows;
  for (int body : framingList(chart))
    rows.append(QJsonObject{{"body", body}, {"longitude", chart.positions.longitude[at(body)]}});
  return rows;
}

QJsonArray patternRows(const ChartRecord& chart) {
  QJsonArray rows;
  for (const AspectPattern& p : aspectPatterns(chart)) {
    QJsonArray bodies;
    for (int body : p.bodies) bodies.append(body);
    rows.append(QJsonObject{{"pattern", patternName(p.kind)},
                            {"bodies", bodies},
                            {"apex", p.apex == 0 ? QJsonValue() : QJsonValue(p.apex)}});
  }
  return rows;
}

void addChartTables(QJsonObject& tables, const ChartRecord& chart) {
  // Tables already present are kept; only missing framing or pattern tables are added.
  if (!tables.contains("framing")) tables["framing"] = framingRows(chart);
  if (!tables.contains("patterns")) tables["patterns"] = patternRows(chart);
}

std::string tablesText(const QJsonObject& tables) {
  std::ostringstream out;
  // Tables come out in QJsonObject's sorted key order. Scalar values are skipped.
  for (auto t = tables.begin(); t != tables.end(); ++t) {
    if (!t.value().isArray() && !t.value().isObject()) continue;  // a value beside the tables (the firdaria's sect)
    const QJsonArray rows = tableRows(t.value());
    const QStringList columns = columnsOf(rows);
    // The header row goes into the cells first, so column widths cover the titles too.
    std::vector<QStringList> cells{columns};
    for (const QJsonValue& row : rows) {
      QStringList line;
      for (const QString& c : columns) line << cellText(row.toObject().value(c));
      cells.push_back(line);
    }
    std::vector<qsizetype> width(static_cast<std::size_t>(columns.size()), 0);
    for (const QStringList& line : cells)
      for (qsizetype i = 0; i + 1 < line.size(); ++i)  // the last column is not padded
        width[static_cast<std::size_t>(i)] = std::max(width[static_cast<std::size_t>(i)], line[i].size());
    out << t.key().toStdString() << "\n";
    for (const QStringList& line : cells) {
      QString text;
      for (qsizetype i = 0; i < line.size(); ++i)
        text += i + 1 < line.size() ? line[i].leftJustified(width[static_cast<std::size_t>(i)] + 2) : line[i];
      out << text.toStdString() << "\n";
    }
  }
  return out.str();
}

std::string tablesCsv(const QJsonObject& tables) {
  auto quoted = [](QString s) {
    // A field holding a comma, quote or newline is wrapped in quotes with inner quotes doubled:
    // a"b becomes "a""b".
    if (s.contains(',') || s.contains('"') || s.contains('\n')) s = '"' + s.replace("\"", "\"\"") + '"';
    return s;
  };
  std::ostringstream out;
  for (auto t = tables.begin(); t != tables.end(); ++t) {
    if (!t.value().isArray() && !t.value().isObject()) continue;
    const QJsonArray rows = tableRows(t.value());
    const QStringList columns = columnsOf(rows);
    out << t.key().toStdString() << "\n" << columns.join(',').toStdString() << "\n";
    for (const QJsonValue& row : rows) {
      QStringList line;
      for (const QString& c : columns) line << quoted(cellText(row.toObject().value(c)));
      out << line.join(',').toStdString() << "\n";
    }
  }
  return out.str();
}

}  // namespace velorin
