#pragma once
// The dial strip and the framing list beside the wheel. On the dial the bodies' longitudes,
// reduced modulo the dial's degree (30° as the main window asks), stand along a ruler, so that
// bodies in hard aspect (conjunction, semi-square, square, sesquiquadrate, opposition on a 45° or
// 90° dial) line up; the framing list is the column of the main bodies in zodiacal order.
#include <QSize>
#include <vector>

#include "chart/chart_record.h"
#include "config/ini_store.h"
#include "drawing/primitives.h"

namespace velorin {

// A dial: its orientation (1 vertical with the scale on the left, 2 vertical scale right,
// 3 horizontal scale on top, 4 horizontal scale at the bottom), a bevel frame, the outer box,
// the ruler's box, the title's box, the dial's degree and the step of its labels.
struct DialLayout {
  int orientation = 2;
  bool framed = false;
  Box outer, scale, title;
  int degree = 30;
  int majorStep = 5;
};
// The layout of an orientation from the form layout's section "DialVE", "DialVD", "DialHS" or
// "DialHI" (entries "C001" the outer box, "C002" the ruler, "C004" the title); a layout without
// the section gives the shipped one.
DialLayout dialLayout(const IniStore& layout, int orientation);
DialLayout defaultDialLayout(int orientation);

// The bodies of the framing list: 1..15 and Chiron (18) that the chart has, by longitude.
std::vector<int> framingList(const ChartRecord& chart);

// The starts of symbols at their exact starts `exact` (ascending), symbol i `lengths[i]` long
// along the ruler: each starts at least the length of the one before after it; when the last
// passes `limit` it is put there and the ones before are pushed back one by one until one
// already has room.
std::vector<int> spreadDialSymbols(const std::vector<int>& exact, const std::vector<int>& lengths, int limit);
// How long a dial symbol is along a horizontal ruler: its own width with a little space, at
// least `step` ("AC" and "MC" are wider than a planet's glyph).
int dialSymbolLength(Canvas& c, int body, int step);

// The size of the window's dial picture: the dial and the framing list.
QSize dialPictureSize();
// The whole picture on a background of the colour scheme: the dial and the framing list.
void drawDialPicture(Canvas& c, const DialLayout& dial, const ChartRecord& chart, Colour background);
// The dial of bodies 1..12 on the screen.
void drawDialStrip(Canvas& c, const DialLayout& dial, const ChartRecord& chart);
// The framing list on the screen, right of the dial.
void drawFramingList(Canvas& c, const ChartRecord& chart);

}  // namespace velorin
