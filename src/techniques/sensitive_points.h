#pragma once
// Sensitive points of the natal chart for the prediction date: two points that move by a formula
// of the age (the Fatum and the Life Time), two progressions of a point through the natal houses
// at a fixed number of years per house (the Pro-Luna, 7 years, and the Age Point, 6 years), and
// the golden-section points of the Age Point's current house (the Balance Point and Low Point).
#include <array>
#include <string>
#include <vector>

#include "chart/chart_record.h"

namespace velorin {

class ChartPipeline;

inline constexpr int kSensitiveTechnique = 51;
inline constexpr int kContextSensitive = 19;  // "PontosDir"
inline constexpr double kBalanceFraction = 0.381966;
inline constexpr double kLowFraction = 0.618034;

enum SensitivePoint { kFatumPoint = 1, kLifeTime, kProLuna, kAgePoint, kBalancePoint, kLowPoint };
// "fatum", "lifeTime", "proLuna", "agePoint", "balancePoint", "lowPoint".
const char* sensitivePointKey(int point);

// A point carried through the houses at `yearsPerHouse`, from the Ascendant at birth.
struct HouseProgression {
  double longitude = 0;
  int house = 1;             // 1..12
  double houseStart = 0;     // Julian day it entered the house
  double houseLength = 0;    // days in each house
  double balance = 0, low = 0;      // the golden-section points of the house
  double balanceJd = 0, lowJd = 0;  // and the days the point reaches them
};
// `age` in Julian years (a negative age counts as 0); `cusps` with entry 0 = cusp 12, 13 = cusp 1.
HouseProgression houseProgression(double age, double natalJd, double yearsPerHouse,
                                  const std::array<double, 14>& cusps);

struct AgePointDate {
  int house = 0;     // 1..12
  std::string kind;  // "cusp", "balancePoint", "lowPoint"
  double jdUT = 0;
};

struct SensitivePoints {
  double age = 0;                          // Julian years at the prediction date, at least 0
  std::array<double, 7> longitude{};       // points 1..6
  std::array<int, 7> houseCode{};          // house-by-orb codes (2h: house h)
  std::array<std::array<int, 13>, 7> kind{};  // aspect kinds against natal points 1..12
  double balanceJd = 0, lowJd = 0;
  int proLunaHouseSystem = 0, agePointHouseSystem = 0;
  // The Age Point's cusps, Balance Points and Low Points over the 72-year cycle of the age.
  std::vector<AgePointDate> agePointDates;
};

// The points for the prediction chart in slot 2 (rebuilt from the prediction date at 00:00):
// slot 2 gets the natal chart's computed part with the six points as its bodies 1..6, their house
// codes and their aspects (without the parallel: the points have no declination of their own).
SensitivePoints computeSensitivePoints(ChartPipeline& pipeline);

}  // namespace velorin
