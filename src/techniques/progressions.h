#pragma once
// Secondary progressions (one day after birth for each year of life, forward and backward),
// symbolic directions (every natal place moved by one arc), the Fatum chart, and the exact dates
// on which progressed or directed places perfect their aspects to the natal points.
#include <array>
#include <cstdint>
#include <vector>

#include "chart/chart_record.h"
#include "chart/chart_settings.h"
#include "techniques/longitude_search.h"

namespace velorin {

class ChartPipeline;

inline constexpr double kTropicalYear = 365.24219878;  // days
inline constexpr double kNaibodRate = 0.98564722;     // degrees a year
inline constexpr int kProgressionsTechnique = 61;
inline constexpr int kDegreePerYear = 53, kSunStep = 54, kSolarArc = 55, kNaibod = 56;
inline constexpr int kDiurnalTechnique = 68;
inline constexpr int kFatumTechnique = 69;
inline constexpr int kProgressionContextBodies = 16;  // "Progressao": body rows
inline constexpr int kProgressionContextMoon = 17;    // the progressed Moon's monthly rows
inline constexpr int kDirectionsContextOwn = 27;      // a directed chart's own aspects
inline constexpr int kDirectionsContextNatal = 28;    // directed bodies against the natal chart

inline bool isSymbolicDirection(int code) { return code >= kDegreePerYear && code <= kNaibod; }

// Years of life at `jd`, counted in tropical years.
double progressionYears(double jd, double natalJd);
// The sidereal time (radians) of a progressed moment `jd`: the natal one moved by the birth-time
// formula's advance from the natal Julian day to `jd` (about 0.9856° a progressed day).
double progressedRamc(const ChartRecord& natal, double jd);

// A place as a function of the real date, as the perfection search and the timeline follow it.
// Places already known at given moments are taken as they are. `natal` must outlive the motion.
struct KnownPlaces {
  double jd = 0;
  const PositionBlock* places = nullptr;
};
// The progressed body 1..12 (the Ascendant and Midheaven of the progressed sidereal time).
Motion progressedMotion(int body, const ChartRecord& natal, std::int32_t flags,
                        std::array<KnownPlaces, 2> known = {});
// The natal body 1..12 directed by the arc of key `code` (53..56), forward (`sign` 1) or back.
Motion directedMotion(int code, int sign, int body, const ChartRecord& natal, std::int32_t flags);

// --- Secondary progressions ---

inline constexpr int kMoonRows = 14;        // months 1..12, the next birthday and the month after
inline constexpr int kProgressedBodies = 11;
inline constexpr int kMoonListCapacity = 24;
// The bodies of the body rows 1..11, in their order.
inline constexpr std::array<int, kProgressedBodies + 1> kProgressedBodyOrder{
    0, 1, 11, 12, 3, 4, 5, 6, 7, 8, 9, 10};

using NatalInts = std::array<int, 13>;  // natal points 1..12

struct ProgressedMoonRow {
  double longitude = 0, declination = 0;
  NatalInts kind{}, strength{};
  int house = 0;  // natal house-by-orb code 1..24
};
// A natal point the progressed Moon aspects in the year, with its aspect month by month (rows
// before the first aspect are empty).
struct MoonAspectEntry {
  int natal = 0;
  std::array<int, kMoonRows + 1> kind{}, strength{};
};
struct ProgressedBodyRow {
  int body = 0;
  double longitude = 0, declination = 0, speed = 0;
  // Motion code per natal point: 1 applying strong, 2 applying weak, 3 separating strong,
  // 4 separating weak, 5 exact, 0 no aspect or a parallel alone.
  NatalInts kind{}, strength{}, motion{};
  int house = 0;  // natal house-by-orb code
};
struct ProgressionHalf {
  double moonStartLongitude = 0, moonStartDeclination = 0;
  double moonEndLongitude = 0, moonEndDeclination = 0;
  std::array<ProgressedMoonRow, kMoonRows + 1> moon{};  // rows 1..14
  std::vector<MoonAspectEntry> moonAspects;             // at most 24
  std::array<ProgressedBodyRow, kProgressedBodies + 1> bodies{};  // rows 1..11
};
// Half 0 the progressed direction ("Pro"), half 1 the pre-natal direction ("Pre").
struct ProgressionTable {
  std::array<ProgressionHalf, 2> half{};
  double years = 0;
  // Sun..Pluto a progressed day after the progressed chart: the places at the end of the year.
  PositionBlock yearEnd;
};

// The real date a Moon row 1..14 stands for: row 1 the prediction date, each next row a twelfth
// of a year on (row 13 the next birthday of the progression).
double moonRowDate(double predictionJd, int row);

// The progressed chart into slot 2 (which keeps the prediction date's Julian day), the
// pre-natal chart into slot 3, and the table. Slot 2 holds the rebuilt prediction chart on
// entry. `midpoint`: the body rows take the middle of the progressed day ("DtSec" 2) rather than
// its start. Without `prenatalChart` slot 3 is left as it was (the table needs only the
// pre-natal places): the window computes that chart when it is to be shown.
void computeProgressions(ChartPipeline& pipeline, bool midpoint, ProgressionTable& table,
                         bool prenatalChart = true);
// The pre-natal chart of the progressions in `table` into slot 3.
void computePrenatalChart(ChartPipeline& pipeline, const ProgressionTable& table);

// Motion code of a body row's aspect of `kind` (1..31) and `strength` to natal longitude
// `natal`; `prenatal` for the backward half.
int progressionMotion(int kind, int strength, double natal, double longitude, double speed,
                      bool prenatal);

// --- Symbolic directions ---

// The four arcs in degrees at `years` of life: degree per year, Sun's step, solar arc, Naibod.
struct SymbolicArcs {
  double degreePerYear = 0, sunStep = 0, solarArc = 0, naibod = 0;
  double of(int code) const;
};
SymbolicArcs symbolicArcs(double natalJd, double years, std::int32_t flags);

// The directed chart of key `code` (53..56) and the sign in slot 2's `direction` into slot 2:
// the natal positions, cusps and cusp zones moved by the arc, with the directed bodies' aspects
// to each other and (as rows) to the natal chart. Slot 2's birth data and computation header
// stay those of the prediction chart. Returns the arcs.
SymbolicArcs computeSymbolicDirections(ChartPipeline& pipeline, int code);

// --- Fatum ---

// The Fatum Midheaven at `years` of life.
double fatumMidheaven(double natalMidheaven, double years);
// The Fatum chart into slot 2: the chart of the moment the Fatum Midheaven culminates, shown
// under the prediction date.
void computeFatum(ChartPipeline& pipeline);

// --- The synodic chart ---

// The synodic chart into slot 2, shown under the prediction date: the search's moment gives the
// positions and houses, the date, time, Julian day and sidereal time stay the prediction's.
void computeSynodic(ChartPipeline& pipeline);

// --- Perfections ---

// An exact aspect of a progressed or directed place to a natal point.
struct Perfection {
  double jdUT = 0;
  int body = 0;   // progressed or directed body 1..12
  int natal = 0;  // natal point 1..12
  int kind = 0;   // aspect kind 1..15
  double aspect = 0;  // its angle
};
// Every moment in the year from `from` at which a progressed (code 61) or directed (53..56, with
// `sign`) body 1..12 makes an exact aspect of the kinds the technique's context computes to a
// natal point 1..12, by date. `yearStart` and `yearEnd`, when given, are the progressed places of
// Sun..Pluto at the year's two ends (the progressed chart and its table's `yearEnd`): the search
// takes them rather than asking the ephemeris again.
std::vector<Perfection> findPerfections(int code, int sign, const ChartRecord& natal,
                                        std::int32_t flags, const AspectSettings& aspects,
                                        double from, const PositionBlock* yearStart = nullptr,
                                        const PositionBlock* yearEnd = nullptr);

}  // namespace velorin
