#pragma once
// The aspect patterns among the Sun..Pluto of one chart, read from the chart's own aspect table
// (so its orbs and the kinds its aspect settings compute decide), and the bodies out of bounds.
#include <array>
#include <vector>

#include "chart/chart_record.h"

namespace velorin {

enum class PatternKind { GrandTrine, TSquare, GrandCross, Yod, Kite, MysticRectangle, Stellium };
// "grand-trine", "t-square", "grand-cross", "yod", "kite", "mystic-rectangle", "stellium".
const char* patternName(PatternKind kind);

struct AspectPattern {
  PatternKind kind = PatternKind::GrandTrine;
  std::vector<int> bodies;  // body indices, ascending
  // The focal body: the T-square's and the yod's apex, the kite's fourth body (opposite a
  // member of its trine); 0 for the other patterns.
  int apex = 0;
  bool operator==(const AspectPattern&) const = default;
};

// Every pattern of chart.aspects among bodies 1..10, by kind in the order of PatternKind and then
// by bodies: a grand trine that belongs to a kite is listed as the kite only, the T-squares of a
// grand cross as the cross only; a stellium is four or more of the bodies in one sign, one per sign.
std::vector<AspectPattern> aspectPatterns(const ChartRecord& chart);

// Out of bounds: a declination beyond the obliquity by more than a second of arc (the margin
// keeps a point on the ecliptic at a solstice, whose declination is the obliquity, within).
bool outOfBounds(double declination, double obliquity);
// Each computed body of the chart against the true obliquity of its moment.
std::array<bool, kBodySlots> outOfBoundsBodies(const ChartRecord& chart);

}  // namespace velorin
