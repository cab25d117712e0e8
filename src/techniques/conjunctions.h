#pragma once
// The great conjunctions and the development of the slow planets.
//
// Conjunctions: every geocentric conjunction in longitude of the fifteen pairs among Mars..Pluto,
// found on the ephemeris to the second, with the longitude and each body's motion; the same search
// fills the shipped conjunction table and answers `events conjunctions`. The conjunction chart
// (code 103) takes its moment from that table: the stored conjunction of its pair nearest the
// chart's moment, or the one before or after it.
//
// Development (code 104): the longitudes of Mars..Pluto and the aspects of their fifteen pairs
// over 31 successive dates, with the Moon's phases when the step is one day.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "chart/chart_settings.h"
#include "techniques/longitude_search.h"

namespace velorin {

inline constexpr int kConjunctionTechnique = 103;
inline constexpr int kDevelopmentTechnique = 104;
// The table keeps each moment this many days after the chart's Julian day.
inline constexpr double kStoredMomentOffset = 33.625;

// The pair key of the conjunction chart's parameter: 16 x the first body + the second.
constexpr int pairKey(int first, int second) { return 16 * first + second; }
// Whether the key names two bodies of Mars..Pluto, the first before the second.
bool validPairKey(int key);
// The table's "Pl" of a key: 255 minus the key's low byte.
constexpr int storedPair(int key) { return 255 - (key & 0xFF); }

struct BodyPair {
  int first = 0, second = 0;
};

struct Conjunction {
  double jdUT = 0;
  int first = 0, second = 0;  // body indices, first < second
  double longitude = 0;       // of the first body at the moment
  bool firstRetrograde = false, secondRetrograde = false;
};

// The table's one-letter motion mark: "D" both direct, "R" both retrograde, "1" only the first
// body retrograde, "2" only the second.
char motionMark(const Conjunction& c);
// Each body's motion, "D" or "R", first body first ("DR": the first direct, the second
// retrograde).
const char* motionOfBodies(const Conjunction& c);

// The ephemeris flags of the table's search: geocentric, tropical, apparent positions.
std::int32_t conjunctionFlags();

// The conjunctions of one pair with moments in [from, to), each to the second.
std::vector<Conjunction> findConjunctions(double from, double to, int first, int second,
                                          std::int32_t flags, const SearchControl& control = {});
// Those of the pairs given (each two bodies of Mars..Pluto), in time order (pairs met at the same
// second in the order given).
std::vector<Conjunction> findConjunctionsOfPairs(double from, double to,
                                                 const std::vector<BodyPair>& pairs,
                                                 std::int32_t flags,
                                                 const SearchControl& control = {});
// Those of all fifteen pairs, in time order (pairs met at the same second in pair order).
std::vector<Conjunction> findAllConjunctions(double from, double to, std::int32_t flags,
                                             const SearchControl& control = {});

// The conjunction chart's choice among the stored moments of its pair (ascending "DJ" values):
// the first stored moment not before trunc(jdUT + offset) and the one before it are the two
// candidates; `direction` 0 takes the nearer to jdUT + offset (the earlier on a tie), 1 the
// earlier, 2 the later. Returns the chart's Julian day (the stored moment minus the offset), or
// NaN when the pair has no stored moment.
double chooseStoredConjunction(const std::vector<double>& storedMoments, double jdUT,
                               int direction);

// The pipeline's moment search of the conjunction chart (code 103): the pair key in the chart's
// technique parameter, the direction in its second parameter; `storedMoments(key)` reads the
// table's moments of a pair.
class ChartPipeline;
using StoredMoments = std::function<std::vector<double>(int key)>;
void registerConjunctionSearch(ChartPipeline& pipeline, StoredMoments storedMoments);

// ---- Development ----

inline constexpr int kDevelopmentDates = 31;
inline constexpr int kDevelopmentPairs = 15;
inline constexpr int kDevelopmentBodies = 6;  // Mars..Pluto

// The pairs in the order of the grid's rows: Neptune-Pluto first, Mars-Jupiter last.
const std::array<BodyPair, kDevelopmentPairs>& developmentPairs();

// A stored interval setting as used: 1, 3, 7 or 30 (anything else counts as 1).
int developmentInterval(int stored);
// The step in days of an interval: the interval, 30.5 for the monthly one.
double developmentStep(int interval);

struct DevelopmentRow {
  double jdUT = 0;
  std::array<double, kDevelopmentBodies> longitude{}, speed{};  // Mars..Pluto
  std::array<int, kDevelopmentPairs> kind{}, strength{};        // by developmentPairs()
  int phase = 0;  // 0 none, 1 new Moon, 2 first quarter, 3 full Moon, 4 last quarter
};

struct DevelopmentTable {
  double start = 0;
  int interval = 1;
  double step = 1;
  std::array<DevelopmentRow, kDevelopmentDates> rows{};
};

// The development from `start` at the interval's step; the aspects with context 11.
DevelopmentTable conjunctionDevelopment(double start, int interval, std::int32_t flags,
                                        const AspectSettings& aspects);

// The phase codes of the 31 days from `start`: a day [t, t + 1) holding a phase moment gets its
// code.
std::array<int, kDevelopmentDates> developmentPhases(double start, std::int32_t flags);

}  // namespace velorin
