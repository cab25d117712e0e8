#pragma once
// The comparison view of a synastry: both persons' wheels side by side and, under each, the
// analysis of the relationship houses (a table picture), the element and modality bars and the
// bars of the angular, succedent and cadent house weights; below them the inter-aspects of
// person 1's bodies (rows) with person 2's (columns), the legend, and the place of the house
// overlay grid (P1>C2, P2>C1). Drawn into one image, on screen or on a page.
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "drawing/composer.h"
#include "techniques/synastry.h"

namespace velorin {

// Where each part of the view goes for a wheel side (the form layout's "Comp").
struct ComparisonLayout {
  QSize size;                      // the whole image
  std::array<Box, 2> wheel;        // person 1 on the left, person 2 on the right
  std::array<QRect, 2> analysis;   // "Analise por casas": title line and table
  std::array<QRect, 2> elements;   // "Elementos/ Dign": title and seven bars
  std::array<QRect, 2> houses;     // "Casas": title and three bars
  QRect interAspects;              // title and the 13 x 13 grid
  int interAspectCell = 18;
  QRect legend;
  QRect overlayGrid;               // DGInterCasas: a header row and bodies 1..12
  int overlayRow = 18;
  std::array<int, 3> overlayColumns{36, 56, 56};
};
// The parts' places for wheels of `wheelSide`, the grids under the wheels or beside them.
ComparisonLayout comparisonLayout(int wheelSide, bool gridsBeside = false);
// The arrangement with the largest wheels that shows the whole comparison in `room`.
ComparisonLayout comparisonLayoutFor(QSize room);

// One relationship house of a person's analysis: the house, the person's weight of it, the
// person's own bodies 1..12 in it and the other person's bodies 1..12 that fall in it.
struct HouseAnalysisRow {
  int house = 0;
  int weight = 0;
  std::vector<int> own, other;
};
// The four rows (houses 5, 7, 8, 11) for a person, with the other person's bodies among this
// person's cusps as house-by-orb codes (a body in the orb before a cusp counts in that house).
std::array<HouseAnalysisRow, 4> houseAnalysis(const ChartRecord& person, const BodyInts& otherInThis);

struct ComparisonDrawing {
  const ChartRecord* first = nullptr;   // person 1, slot 1
  const ChartRecord* second = nullptr;  // person 2, slot 2, holding the inter-aspects
  HouseOverlays overlays;
  ColourSet set;
  WheelOptions options;
  QString title;  // the technique title, for the caption
  int wheelSide = 390;
  // The parts' places; unset, those of `wheelSide` with the grids under the wheels.
  std::optional<ComparisonLayout> layout;
};
struct ComparisonResult {
  ComparisonLayout layout;
  // The symbol boxes for the mouse-over: person 1's bodies and houses as the central chart's,
  // person 2's as the outer chart's; the element and house-weight boxes of both.
  ScreenResult screen;
};
ComparisonResult drawComparison(Canvas& c, const ComparisonDrawing& d);

// The house overlay grid: row 0 the header ("Plan", "P1>C2", "P2>C1"), row k body k; column 0
// the body's glyph, column 1 person 1's body in person 2's houses, column 2 person 2's body in
// person 1's houses, as house labels ("5", "4/ 5").
struct OverlayCell {
  QString text;
  bool glyph = false;
  Colour colour = 0;
};
OverlayCell overlayCell(const HouseOverlays& overlays, int row, int column);
void drawOverlayGrid(Canvas& c, const HouseOverlays& overlays, const QRect& box, int rowHeight,
                     const std::array<int, 3>& columnWidths);

}  // namespace velorin
