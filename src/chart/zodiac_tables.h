#pragma once
// The small tables derived from positions and houses: element and modality sums, dignities,
// dispositors, house rulers, house weights, and the dial positions.
#include <array>
#include <vector>

#include "chart/chart_record.h"
#include "chart/chart_settings.h"

namespace velorin {

// 1 fire, 2 earth, 3 air, 4 water; 1 cardinal, 2 fixed, 3 mutable.
int elementOf(double longitude);
int modalityOf(double longitude);

// Dignity marks: 1 domicile, 2 exaltation, plus 4 detriment, plus 8 fall.
inline constexpr int kDomicile = 1, kExaltation = 2, kDetriment = 4, kFall = 8;

// Ruler and co-ruler of each sign 1..12 from the domicile tables; a sign without a first ruler
// takes its second.
struct SignRulers {
  std::array<int, 13> ruler{};
  std::array<int, 13> coRuler{};
};
SignRulers signRulers(const TechniqueSettings& settings);

void computeElementSums(ChartRecord& chart, const TechniqueSettings& settings);
void computeDignityMarks(ChartRecord& chart, const TechniqueSettings& settings);
void computeDispositors(ChartRecord& chart, const SignRulers& rulers);
void computeHouseRulers(ChartRecord& chart, const SignRulers& rulers);
void computeHouseWeights(ChartRecord& chart, const TechniqueSettings& settings);
// All of the above, in the order the chart computation runs them.
void computeDerivedTables(ChartRecord& chart, const TechniqueSettings& settings);

// Entry 0 = 32, entries 1..32 the body indices by ascending longitude.
BodyInts longitudeOrder(const PositionBlock& positions);

struct DialEntry {
  int body = 0;
  double position = 0;
};
// Bodies 1..12 by their position on a dial of `modulus` degrees, ascending.
std::vector<DialEntry> dialPositions(const ChartRecord& chart, double modulus);

}  // namespace velorin
