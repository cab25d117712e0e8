#pragma once
// The sixteen divisional charts of Parashara (shodashavarga): each divides a sign into parts
// and gives each part a sign by the sign's parity, quality or element.
#include <array>

#include "techniques/vedic_points.h"

namespace velorin {

inline constexpr int kVargaCount = 16;
inline constexpr std::array<int, kVargaCount> kVargas{1, 2, 3, 4, 7, 9, 10, 12, 16, 20, 24, 27, 30, 40, 45, 60};
bool isVarga(int division);
// The varga's Sanskrit name ("Rasi", "Hora", ... "Shashtiamsa"), the same in every language.
const char* vargaName(int division);

// The sign 1..12 of a sidereal longitude in the varga D`division` (0 for a division that is
// not one of the sixteen).
int vargaSign(int division, double siderealLongitude);

// The signs of the ten points in all sixteen vargas, [point][varga index of kVargas].
using VargaTable = std::array<std::array<int, kVargaCount>, kVedicPoints>;
VargaTable vargaTable(const VedicPoints& points);

}  // namespace velorin
