/*
 * Builds the ten Jyotish points from a chart: a tropical chart (zodiac mode 0) is shifted by
 * Lahiri's ayanamsa at its moment, while a sidereal chart keeps its longitudes. Ketu is derived
 * from Rahu rather than read. signPlaceOf splits a longitude into a sign and whole
 * milli-arcseconds into it.
 */
#include "techniques/vedic_points.h"

#include <cmath>

#include "chart/ephemeris.h"
#include "chart/hindu_tables.h"

namespace velorin {

const char* vedicPointKey(int point) {
  static const char* const keys[kVedicPoints] = {"ascendant", "sun",     "moon",   "mars", "mercury",
                                                 "jupiter",   "venus",   "saturn", "rahu", "ketu"};
  return point >= 0 && point < kVedicPoints ? keys[point] : "";
}

int vedicZodiacMode(const ChartRecord& chart) {
  return chart.zodiacMode != 0 ? chart.zodiacMode : kLahiriZodiac;
}

VedicPoints vedicPoints(const ChartRecord& chart) {
  VedicPoints p;
  p.zodiacMode = vedicZodiacMode(chart);
  const double shift = chart.zodiacMode == 0 ? ayanamsa(kLahiriZodiac, chart.jdUT) : 0;
  // Runs over entries 0..8 only; Ketu is filled after the loop.
  for (int i = 0; i < kVedicPoints - 1; ++i) {
    const auto b = static_cast<std::size_t>(kVedicBodies[static_cast<std::size_t>(i)]);
    // The plain remainder keeps a sidereal chart's own longitudes exactly as they are.
    const double x = std::fmod(chart.positions.longitude[b] - shift, 360.0);
    p.longitude[static_cast<std::size_t>(i)] = x < 0 ? x + 360 : x;
    // The Ascendant (entry 0) is never marked retrograde.
    p.retrograde[static_cast<std::size_t>(i)] = i > 0 && chart.positions.speed[b] < 0;
  }
  // Ketu is Rahu (entry 8) plus 180°, e.g. 250° gives 70°.
  p.longitude[9] = std::fmod(p.longitude[8] + 180, 360.0);
  p.retrograde[9] = p.retrograde[8];
  return p;
}

SignPlace signPlaceOf(double longitude) {
  constexpr long long circle = 12 * kSignMas;
  const double x = std::fmod(longitude, 360.0);
  // The 1e-6 mas nudge lets a value a rounding hair below a boundary, such as 30°, land on it:
  // 108,000,000 mas becomes sign 1 at 0.
  long long mas = static_cast<long long>(std::floor((x < 0 ? x + 360 : x) * 3600 * 1000 + 1e-6));
  // Wraps a longitude that rounds to 360° back to Aries 0.
  mas = ((mas % circle) + circle) % circle;
  return {static_cast<int>(mas / kSignMas), mas % kSignMas};
}

}  // namespace velorin
