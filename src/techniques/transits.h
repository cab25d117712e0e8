#pragma once
// Transits: the bodies moving in the sky against the natal chart. The transit table holds the
// daily transits (the ten bodies at the prediction date against the twelve natal points) and,
// per transiting body, its rows at fixed steps from the prediction date (15 rows a day or two
// days apart for Sun to Mars, 13 rows a month apart for Jupiter to Pluto). The exact-transit
// search finds, over a span, every moment a transiting body makes an exact aspect to a natal
// point, with the moments it comes into orb and leaves it.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chart/aspects.h"
#include "chart/chart_record.h"
#include "chart/chart_settings.h"

namespace velorin {

inline constexpr int kTransitRowCapacity = 15;
inline constexpr int kTransitNatalPoints = 12;  // natal bodies 1..12, Sun to Midheaven

// Technique codes of the three presentations.
inline constexpr int kDailyTransits = 72;
inline constexpr int kFastTransits = 73;
inline constexpr int kSlowTransits = 74;

// The code of a selected body: 0 daily, 1..5 fast bodies, 6..10 slow bodies.
int transitCodeFor(int selectedBody);
// Aspect context of a presentation: 20 daily, 21 Sun and Moon, 22 Mercury to Mars, 23 slow.
int transitContextFor(int selectedBody);

// Rows and step in days of the stepped table of a body 1..10.
struct TransitSteps {
  int rows = 0;
  double step = 0;
};
TransitSteps transitStepsFor(int body);

// One transit record. Rows and natal points count from 1; index 0 is unused.
struct TransitRecord {
  int rows = 0;
  std::array<double, kTransitRowCapacity + 1> time{};  // Julian day (UT) of the row
  std::array<double, kTransitRowCapacity + 1> longitude{};
  std::array<double, kTransitRowCapacity + 1> declination{};
  std::array<double, kTransitRowCapacity + 1> speed{};  // degrees a day, negative retrograde
  // 0 none; the aspect kind 1..15, plus 16 when the declinations are parallel too.
  std::array<std::array<int, kTransitNatalPoints + 1>, kTransitRowCapacity + 1> kind{};
  std::array<std::array<int, kTransitNatalPoints + 1>, kTransitRowCapacity + 1> strength{};
  std::array<int, kTransitRowCapacity + 1> houseByOrb{};  // natal house-by-orb code, 1..24
  double lowest = 0, highest = 0;  // longitude range; highest may pass 360 across 0° Aries
};
// Record 0 the daily transits (row = body 1..10), records 1..10 the body of that number.
using TransitTable = std::array<TransitRecord, 11>;

// The lowest and highest longitude of rows 1..rows as the body sweeps them: when consecutive
// rows jump more than 180° (across 0° Aries), the longitudes below 180 count 360 more.
std::pair<double, double> transitLongitudeRange(const TransitRecord& record);

// What the transit computation works with: the natal chart, the ephemeris flags of the chart
// and the aspect settings in force.
struct TransitInputs {
  const ChartRecord& natal;
  std::int32_t flags;
  const AspectSettings& aspects;
};

// The daily transits at `jdUT` into record 0.
void computeDailyTransits(const TransitInputs& in, double jdUT, TransitRecord& record);
// The stepped rows of `body` (1..10) from `jd0` into its record.
void computeSteppedTransits(const TransitInputs& in, int body, double jd0, TransitRecord& record);

// The transit computation of the tab for a selected body 0..10 at the prediction chart's moment:
// clears the table, then fills record 0 (daily), records 1..5 (any fast body) or 6..10 (any
// slow body). The daily presentation also writes bodies 1..10 into the prediction chart with
// their natal houses and aspects (as its inter-aspects) and sorts its zodiacal order again.
void computeTransits(const TransitInputs& in, int selectedBody, ChartRecord& prediction,
                     TransitTable& table);

// The colour class of a speed in the transit grid: stationary below 0.0005°/day.
enum class TransitMotion { Stationary, Direct, Retrograde };
TransitMotion transitMotionOf(double speed);

// The Julian day a row of a stepped record stands for: row 1 is the prediction date.
double transitRowTime(double jd0, int body, int row);
// Day and month of a row's own moment in the prediction chart's zone and calendar: the fast
// rows are labelled by the day, the slow rows by the month.
struct TransitRowDay {
  int day = 0, month = 0;
};
TransitRowDay transitRowDay(const ChartRecord& prediction, double jdUT);

// --- Exact transits ---

// One target longitude of a search: natal point + aspect angle (one side of it), with its orb.
struct AspectTarget {
  double longitude = 0;
  int natal = 0;
  int kind = 0;
  double angle = 0;
  double orb = 0;
};
// The targets of moving body `body`: each natal point 1..12 given (not NaN) at each aspect of
// the list on either side (a conjunction and an opposition once), its orb scaled by the bodies'
// percentages when the list applies them.
std::vector<AspectTarget> aspectTargets(const std::array<double, kTransitNatalPoints + 1>& natalLongitudes,
                                        const ContextInUse& ctx, const AspectList& list, int body);

// One exact aspect of a transiting body to a natal point.
struct ExactTransit {
  double jdUT = 0;            // the exact moment
  int body = 0;               // transiting body 1..10
  int natal = 0;              // natal point 1..12
  int kind = 0;               // aspect kind 1..15
  double aspect = 0;          // the aspect's angle in degrees
  bool retrograde = false;    // the body's motion at the exact moment
  std::optional<double> entersOrb;  // the in-orb stretch that holds the exact moment; empty
  std::optional<double> leavesOrb;  // when it began before (ended after) the searched margin
};

struct ExactTransitRequest {
  double from = 0, to = 0;  // Julian days (UT)
  std::array<double, kTransitNatalPoints + 1> natal{};  // natal longitudes 1..12
  std::int32_t flags = 0;
  AspectSettings aspects;  // context 20 gives the aspects and their orbs
  int firstBody = 1, lastBody = 10;
};
ExactTransitRequest exactTransitRequest(const ChartRecord& natal, std::int32_t flags,
                                        const AspectSettings& aspects, double from, double to);

// Every exact aspect of the bodies to the natal points in [from, to], handed to `sink` in time
// order as soon as its in-orb stretch is known, so that a long span is never held whole: what
// waits is at most the passes of the longest stretch still open.
void forEachExactTransit(const ExactTransitRequest& request, const std::function<void(const ExactTransit&)>& sink,
                         const std::function<void(double)>& progress = {},
                         const std::atomic<bool>* cancel = nullptr);
// The same, gathered: every exact aspect of the bodies to the natal points in [from, to], by time. Each pass of a
// retrograde loop is its own row. `progress` (0..1) may be called from time to time; a set
// `cancel` ends the search early with what it found.
std::vector<ExactTransit> findExactTransits(
    const ExactTransitRequest& request, const std::function<void(double)>& progress = {},
    const std::atomic<bool>* cancel = nullptr);

}  // namespace velorin
