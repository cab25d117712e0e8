#pragma once
// Ashtakavarga: the benefic points (bindus) that the seven planets and the Ascendant give to
// each sign, from where each stands, for each of the seven planets (bhinnashtakavarga, by
// Parashara's tables), and their sum per sign (sarvashtakavarga).
#include <array>

#include "techniques/vedic_points.h"

namespace velorin {

// The seven planets of the tables, 0..6: Sun, Moon, Mars, Mercury, Jupiter, Venus, Saturn (the
// vedic points 1..7).
inline constexpr int kAshtakaPlanets = 7;
// The fixed total of each planet's table: Sun 48, Moon 49, Mars 39, Mercury 54, Jupiter 56,
// Venus 52, Saturn 39; 337 in all.
inline constexpr std::array<int, kAshtakaPlanets> kAshtakaTotals{48, 49, 39, 54, 56, 52, 39};

struct Ashtakavarga {
  std::array<std::array<int, 12>, kAshtakaPlanets> bindus{};  // [planet][sign 0 Aries..11 Pisces]
  std::array<int, 12> sarva{};
};
Ashtakavarga ashtakavarga(const VedicPoints& points);

}  // namespace velorin
