#pragma once
// House cusps from the library, the angles and derived points, the Part of Fortune, and the
// placement of every body in the houses: between the cusps, by cusp orb, and as a fraction of
// its house.
#include <array>

#include "chart/chart_record.h"
#include "chart/chart_settings.h"

namespace velorin {

using Cusps = std::array<double, 14>;       // entries 1..12, with 0 = 12 and 13 = 1
using CuspZones = std::array<CuspZone, 14>;

// The library's letter for house-system code 0..15 ("T", Polich/Page, for any other code).
char houseSystemLetter(int code);

inline constexpr int kPorphyryHouses = 7;

// Fills the cusps with their equatorial coordinates, the Ascendant, Midheaven, East Point,
// Vertex and Part of Fortune, the cusp-orb zones and the house placement of bodies 1..32.
void computeHouses(ChartRecord& chart, double latitude, const TechniqueSettings& settings);

// The orb zones of the cusps: each cusp reaches back `cuspOrbPercent` of the preceding house;
// `innerPercent` of that orb is its inner zone (0: no inner zone).
void computeCuspZones(ChartRecord& chart, int innerPercent, const std::array<int, 13>& cuspOrbPercent);

// Places every computed body 1..32 (house, house by orb, position in its house); a body the
// library could not compute gets no house (0).
void placeBodies(ChartRecord& chart);

// House 1..12 whose cusps enclose x; 0 when none does.
int houseOf(const Cusps& cusps, double x);
// Fraction 0 <= f < 1 of the way through its house; 0 when the house has no width.
double housePosition(const Cusps& cusps, double x);
// House-by-orb code: 2h in house h, 2h - 1 in the outer orb of cusp h; 0 when no zone matches.
int houseByOrb(const CuspZones& zones, double x);

// Quadrant 1..4 of body b between the angles (one value per body index; entries 11 and 12 are
// the Ascendant and the Midheaven).
int quadrant(int body, const BodyValues& angles);
BodyInts quadrants(const BodyValues& angles);

// The Midheaven of a moment and place by Placidus; the Ascendant and Midheaven of a RAMC.
double midheavenAt(double jdUT, double latitude, double longitudeWest);
struct AscMc {
  double ascendant = 0;
  double midheaven = 0;
};
AscMc angleFromRamc(double jdUT, double ramc, double latitude);

}  // namespace velorin
