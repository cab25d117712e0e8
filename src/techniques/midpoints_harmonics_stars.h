#pragma once
// Three result tabs on the chart of the current slot: the midpoints (of a focus point with each of
// the twelve main points, or of every pair), the harmonic chart (computed by the pipeline), and
// the fixed stars with their aspects to the natal points.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_record.h"
#include "chart/chart_settings.h"

namespace velorin {

inline constexpr int kHarmonicTechnique = 3;
inline constexpr int kMidpointsTechnique = 4;
inline constexpr int kStarsTechnique = 10;
inline constexpr int kContextMidpoints = 13;  // "PtMed"
inline constexpr int kContextStars = 14;      // "Estrelas"

using NatalKinds = std::array<int, 13>;  // natal points 1..12

struct Midpoint {
  int bodyA = 0, bodyB = 0;
  double longitude = 0, declination = 0;
  int house = 0;  // house-by-orb code among the chart's cusps
  NatalKinds kind{}, strength{};  // against natal points 1..12
};

// The midpoints of `focus` (1..12) with each main point 1..12 (the focus's own row is its own
// place), with their aspects to the natal points 1..12.
std::vector<Midpoint> focusMidpoints(const ChartRecord& chart, int focus, const ChartRecord& natal,
                                     const AspectSettings& aspects);
// The midpoints of every pair of the chart's computed points 1..32.
std::vector<Midpoint> allMidpoints(const ChartRecord& chart, const ChartRecord& natal,
                                   const AspectSettings& aspects);

// A star of the list: the catalogue entry the library finds it by (",alTau") and the name shown.
struct StarEntry {
  std::string designation;
  std::string name;
};

// The parts of a catalogue designation ("alTau", "ome-1Aql", "80UMa", "M45"): its Greek letter
// 1..24 (80 for the Flamsteed number 80, 0 for none), the rest of the nomenclature after the
// letter (a suffix such as "-1"), and the IAU constellation 1..88 (0 for none).
struct Designation {
  int letter = 0;
  std::string suffix;
  std::string constellationCode;
  int constellation = 0;
};
Designation parseDesignation(const std::string& designation);
// "Alfa".."Omega" for 1..24, "" otherwise; the Latin name of IAU constellation 1..88.
const char* greekLetterName(int letter);
const char* constellationName(int constellation);

struct FixedStar {
  std::string name, designation;
  Designation parts;
  double longitude = 0, latitude = 0, rightAscension = 0, declination = 0;
  double dailyMotion = 0, magnitude = 0;
  bool computed = false;
  int house = 0;     // house-by-orb code among the chart's cusps
  NatalKinds kind{};  // aspect kind (1..15) against natal points 1..12, 0 for none
};

// The stars of `list` for the chart (its moment and ephemeris flags: a sidereal chart gets
// sidereal places) with their houses and aspects (context 14) to the natal points.
std::vector<FixedStar> fixedStars(const ChartRecord& chart, std::int32_t flags,
                                  const ChartRecord& natal, const std::vector<StarEntry>& list,
                                  const AspectSettings& aspects);
// Positions of the stars in alphabetical order of their names, and in zodiacal order.
std::vector<int> alphabeticalOrder(const std::vector<FixedStar>& stars);
std::vector<int> zodiacalOrder(const std::vector<FixedStar>& stars);

}  // namespace velorin
