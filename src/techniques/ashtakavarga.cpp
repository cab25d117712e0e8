#include "techniques/ashtakavarga.h"

#include <initializer_list>

namespace velorin {

namespace {

using Houses = std::initializer_list<int>;
// For each planet, the houses counted from each giver (Sun, Moon, Mars, Mercury, Jupiter,
// Venus, Saturn, Ascendant) in which the giver puts a bindu (Brihat Parashara Hora Shastra).
const Houses kGiven[kAshtakaPlanets][8] = {
    // Sun
    {{1, 2, 4, 7, 8, 9, 10, 11}, {3, 6, 10, 11}, {1, 2, 4, 7, 8, 9, 10, 11}, {3, 5, 6, 9, 10, 11, 12},
     {5, 6, 9, 11}, {6, 7, 12}, {1, 2, 4, 7, 8, 9, 10, 11}, {3, 4, 6, 10, 11, 12}},
    // Moon
    {{3, 6, 7, 8, 10, 11}, {1, 3, 6, 7, 10, 11}, {2, 3, 5, 6, 9, 10, 11}, {1, 3, 4, 5, 7, 8, 10, 11},
     {1, 4, 7, 8, 10, 11, 12}, {3, 4, 5, 7, 9, 10, 11}, {3, 5, 6, 11}, {3, 6, 10, 11}},
    // Mars
    {{3, 5, 6, 10, 11}, {3, 6, 11}, {1, 2, 4, 7, 8, 10, 11}, {3, 5, 6, 11},
     {6, 10, 11, 12}, {6, 8, 11, 12}, {1, 4, 7, 8, 9, 10, 11}, {1, 3, 6, 10, 11}},
    // Mercury
    {{5, 6, 9, 11, 12}, {2, 4, 6, 8, 10, 11}, {1, 2, 4, 7, 8, 9, 10, 11}, {1, 3, 5, 6, 9, 10, 11, 12},
     {6, 8, 11, 12}, {1, 2, 3, 4, 5, 8, 9, 11}, {1, 2, 4, 7, 8, 9, 10, 11}, {1, 2, 4, 6, 8, 10, 11}},
    // Jupiter
    {{1, 2, 3, 4, 7, 8, 9, 10, 11}, {2, 5, 7, 9, 11}, {1, 2, 4, 7, 8, 10, 11}, {1, 2, 4, 5, 6, 9, 10, 11},
     {1, 2, 3, 4, 7, 8, 10, 11}, {2, 5, 6, 9, 10, 11}, {3, 5, 6, 12}, {1, 2, 4, 5, 6, 7, 9, 10, 11}},
    // Venus
    {{8, 11, 12}, {1, 2, 3, 4, 5, 8, 9, 11, 12}, {3, 5, 6, 9, 11, 12}, {3, 5, 6, 9, 11},
     {5, 8, 9, 10, 11}, {1, 2, 3, 4, 5, 8, 9, 10, 11}, {3, 4, 5, 8, 9, 10, 11}, {1, 2, 3, 4, 5, 8, 9, 11}},
    // Saturn
    {{1, 2, 4, 7, 8, 10, 11}, {3, 6, 11}, {3, 5, 6, 10, 11, 12}, {6, 8, 9, 10, 11, 12},
     {5, 6, 11, 12}, {6, 11, 12}, {3, 5, 6, 11}, {1, 3, 4, 6, 10, 11}},
};

// The givers' places among the vedic points: the seven planets (1..7) and the Ascendant (0).
constexpr int kGivers[8] = {1, 2, 3, 4, 5, 6, 7, 0};

}  // namespace

Ashtakavarga ashtakavarga(const VedicPoints& points) {
  Ashtakavarga a;
  for (std::size_t p = 0; p < kAshtakaPlanets; ++p)
    for (std::size_t g = 0; g < 8; ++g) {
      const int from = signPlaceOf(points.longitude[static_cast<std::size_t>(kGivers[g])]).sign;
      for (int house : kGiven[p][g]) ++a.bindus[p][static_cast<std::size_t>((from + house - 1) % 12)];
    }
  for (std::size_t p = 0; p < kAshtakaPlanets; ++p)
    for (std::size_t s = 0; s < 12; ++s) a.sarva[s] += a.bindus[p][s];
  return a;
}

}  // namespace velorin
