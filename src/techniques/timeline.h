#pragma once
// The forecasting timeline: over a span, every period in which a transiting, progressed or
// solar-arc directed point stands within orb of an aspect to a natal point, with its exact passes;
// the shadows of the retrograde loops; the next or previous event from a moment; and the
// sampled longitudes (or declinations) of a graphic ephemeris.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "chart/chart_record.h"
#include "chart/chart_settings.h"
#include "techniques/longitude_search.h"
#include "techniques/sky_events.h"
#include "techniques/transits.h"

namespace velorin {

// Technique codes of the timeline page and its two views.
inline constexpr int kTimelineTechnique = 221;
inline constexpr int kGraphicEphemerisTechnique = 222;

enum class TimelineTechnique { Transits = 0, Progressions = 1, SolarArc = 2 };
inline constexpr int kTimelineTechniques = 3;
const char* timelineTechniqueName(TimelineTechnique t);  // "transits", "progressions", "solar-arc"

struct TimelinePass {
  double jdUT = 0;
  bool retrograde = false;  // the mover's motion at the pass
};

// A maximal stretch in orb of one aspect side of a moving point to a natal point.
struct TimelinePeriod {
  TimelineTechnique technique = TimelineTechnique::Transits;
  int body = 0;   // moving point 1..10, 11 the Ascendant, 12 the Midheaven
  int natal = 0;  // natal point 1..12
  int kind = 0;   // aspect kind 1..15
  double aspect = 0, orb = 0;  // degrees
  std::optional<double> entersOrb, leavesOrb;  // empty exactly when outside the span
  std::vector<TimelinePass> passes;            // the exact passes within the span, by time
  // The first moment of the period within the span.
  double start(double from) const { return entersOrb.value_or(from); }
};

struct TimelineRequest {
  double from = 0, to = 0;  // Julian days (UT)
  const ChartRecord* natal = nullptr;  // must outlive the search
  std::int32_t flags = 0;
  AspectSettings aspects;
  std::optional<double> orb;  // one orb for every aspect, instead of the contexts' own
  std::array<bool, kTimelineTechniques> techniques{true, false, false};
};

// The periods of the request's techniques, ordered by their first moment within the span, then
// by technique, body, natal point and aspect. A set cancel flag ends it early with what it found.
std::vector<TimelinePeriod> findTimelinePeriods(const TimelineRequest& request, const SearchControl& control = {});

// What the timeline shows: its techniques, moving points, fast and slow movers (the transiting
// Sun..Mars are fast; Jupiter..Pluto and every progressed or directed point slow), natal points
// and aspect kinds. Everything by default.
struct TimelineFilter {
  std::array<bool, kTimelineTechniques> techniques{true, true, true};
  bool fast = true, slow = true;
  std::array<bool, 13> bodies = everything<13>(), natal = everything<13>();
  std::array<bool, 16> aspects = everything<16>();
  bool shows(const TimelinePeriod& p) const;
  template <std::size_t N>
  static constexpr std::array<bool, N> everything() {
    std::array<bool, N> a{};
    a.fill(true);
    return a;
  }
};
bool fastMover(const TimelinePeriod& p);
// The periods the filter shows, in their order.
std::vector<TimelinePeriod> filteredPeriods(const std::vector<TimelinePeriod>& periods, const TimelineFilter& filter);

// --- Shadows ---

struct RetrogradeShadow {
  int body = 0;
  double shadowBegins = 0;  // the body first reaches the longitude of the coming direct station
  double retrograde = 0, direct = 0;  // the two stations
  double shadowEnds = 0;    // the body passes the longitude of the retrograde station again
};
// Every retrograde loop of Mercury..Pluto whose two stations fall in [from, to], by station.
std::vector<RetrogradeShadow> findShadows(double from, double to, std::int32_t flags,
                                          const SearchControl& control = {});

// --- The next event ---

enum class NextEventKind { Transits, Ingresses, Stations };
struct NextEventRequest {
  double jdUT = 0;
  bool previous = false;
  NextEventKind kind = NextEventKind::Transits;
  int firstBody = kSun, lastBody = kPluto;  // the transiting bodies searched
  // Transits: the natal points and the aspects of the transits' context.
  std::array<double, kTransitNatalPoints + 1> natal{};
  std::int32_t flags = 0;
  AspectSettings aspects;
};
// The first event strictly after (before, with `previous`) the moment, within about a hundred
// years: an exact transit, or a sky event (ingress or station) as the events lists give them.
struct NextEvent {
  std::optional<ExactTransit> transit;
  std::optional<SkyEvent> sky;
  double jdUT() const { return transit ? transit->jdUT : sky ? sky->jdUT : 0; }
};
std::optional<NextEvent> findNextEvent(const NextEventRequest& request);

// --- Graphic ephemeris ---

inline constexpr std::array<double, 5> kEphemerisModuli{360, 90, 45, 30, 22.5};
struct EphemerisCurve {
  int body = 0;
  std::vector<double> value;  // per sample: the longitude folded to the modulus, or the declination
};
struct GraphicEphemeris {
  double from = 0, to = 0, modulus = 360;
  bool declination = false;
  std::vector<double> jdUT;            // the sample moments
  std::vector<EphemerisCurve> curves;  // Sun..Pluto, then the node when asked
  std::vector<double> obliquity;       // per sample (declination mode): the ± band's edge
};
// `samples` moments evenly over [from, to] (at least two). In longitude a body that moves more
// than an eighth of the modulus between two samples (the Moon over months) has no curve.
GraphicEphemeris sampleGraphicEphemeris(double from, double to, int samples, std::int32_t flags,
                                        double modulus, bool declination, bool node);
// A longitude folded to the modulus: its remainder in [0, modulus).
double foldLongitude(double longitude, double modulus);

}  // namespace velorin
