#pragma once
// The round dial of the Uranian school: the chart folded into a modulus of 360°, 90°, 45° or
// 22.5°, what stands under its pointer (single points, midpoints and planetary pictures A + B - C)
// and the midpoint tree of a point. Places and orbs are in degrees of the zodiac; the dial shows a
// longitude x at x * 360 / modulus.
#include <vector>

#include "chart/chart_record.h"

namespace velorin {

inline constexpr int kDialTechnique = 231;
inline constexpr double kDialOrb = 1.5;  // 1°30'

// 360, 90, 45 or 22.5.
bool isDialModulus(double modulus);
// Where a longitude stands on the dial of the modulus: longitude * 360 / modulus, modulo 360.
double dialPlace(double longitude, double modulus);

// What stands under the pointer: a single point (b and c 0), a midpoint a/b (c 0) or a picture
// a + b - c. orb: the unsigned distance in degrees from the pointer or from its opposite.
struct DialHit {
  int a = 0, b = 0, c = 0;
  double orb = 0;
};

// The computed points 1..32 of the chart, the midpoints of their pairs and their pictures
// a + b - c within `orb` of the pointer (a longitude; it and its opposite on the dial, i.e. every
// multiple of half the modulus from it), sorted by orb; at equal orbs points before midpoints
// before pictures. Pictures a + North Node - South Node (and the reverse) are left out: they only
// restate the axis of a. The modulus must be one of the dial's.
std::vector<DialHit> underPointer(const ChartRecord& chart, double modulus, double pointer, double orb);

// A branch of a midpoint tree: the pair a/b (a < b) whose midpoint stands at the focus's place.
struct TreeBranch {
  int a = 0, b = 0;
  double orb = 0;  // unsigned
};

// Every pair of computed points other than the focus whose midpoint, either of the two, stands
// within `orb` of the focus's place or of a multiple of the modulus from it, sorted by orb. Empty
// for a focus that is not a computed point 1..32. The modulus must be one of the dial's.
std::vector<TreeBranch> midpointTree(const ChartRecord& chart, double modulus, int focus, double orb);

}  // namespace velorin
