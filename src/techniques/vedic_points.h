#pragma once
// The ten points of the Jyotish tables: the Ascendant and the nine grahas (Sun..Saturn, Rahu
// the node the chart computes, mean or true, and Ketu opposite), in a sidereal zodiac: the
// chart's own, or Lahiri's for a tropical chart.
#include <array>

#include "chart/chart_record.h"

namespace velorin {

// The techniques of the Jyotish tables: the dasha, the divisional charts and ashtakavarga.
inline constexpr int kVimshottariTechnique = 211;
inline constexpr int kVargasTechnique = 212;
inline constexpr int kAshtakavargaTechnique = 213;
inline bool isVedicTechnique(int code) { return code >= kVimshottariTechnique && code <= kAshtakavargaTechnique; }

inline constexpr int kVedicPoints = 10;
// Entries 0..9: Ascendant, Sun, Moon, Mars, Mercury, Jupiter, Venus, Saturn, Rahu, Ketu.
// Their body indices in the chart record; Ketu (32) is always Rahu's opposite point.
inline constexpr std::array<int, kVedicPoints> kVedicBodies{11, 1, 2, 5, 3, 6, 4, 7, 13, 32};

// The key of a point for tables and files: "ascendant", "sun", ... "rahu", "ketu".
const char* vedicPointKey(int point);

struct VedicPoints {
  int zodiacMode = 0;  // the sidereal mode the longitudes are in
  std::array<double, kVedicPoints> longitude{};
  std::array<bool, kVedicPoints> retrograde{};
};
// The zodiac mode the tables of `chart` are read in: its own when sidereal, else Lahiri's.
int vedicZodiacMode(const ChartRecord& chart);
VedicPoints vedicPoints(const ChartRecord& chart);

// The sign 0..11 of a longitude and the milli-arcseconds into it, counted in whole
// milli-arcseconds so that a point exactly on a boundary belongs to the part it opens.
struct SignPlace {
  int sign = 0;               // 0 Aries .. 11 Pisces
  long long intoSign = 0;     // 0 .. kSignMas - 1
};
inline constexpr long long kSignMas = 30LL * 3600 * 1000;
SignPlace signPlaceOf(double longitude);

}  // namespace velorin
