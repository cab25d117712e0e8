#pragma once
// The numbers of a chart beside its wheel: the coordinates grid with the detail of a selected
// body, the aspect grids (zodiacal, cusps, inter-aspects), the houses table and the element
// bars. Each is drawn with the primitives into a box, so that a window's owner-drawn grid, a
// picture for the command line and a printed page all show the same.
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "chart/chart_record.h"
#include "drawing/primitives.h"

namespace velorin {

// The text of a language key in the current language.
QString textOf(const char* key);

// House label of a house-by-orb code: "12/ 1", "1", "1/ 2", ... "11/12", "12"; "" for 0.
QString houseLabel(int houseByOrbCode);
// Whether the coordinates grid shows the chart's own houses ("Casa") for a technique code, or
// the houses in the natal chart ("Casa X").
bool showsOwnHouses(int techniqueCode);

// Coordinates grid: a header row, then one row per body 1..32.
struct CoordinateCell {
  QString text;
  Colour colour = 0;
  bool glyph = false;  // drawn in the glyph font
};
CoordinateCell coordinateCell(const ChartRecord& chart, int techniqueCode, bool heliocentric,
                              int row, int column);
struct GridGeometry {
  QRect box;
  int rowHeight = 20;
  std::array<int, 3> columnWidths{34, 150, 56};
};
// Draws rows [firstRow, firstRow + rows) of the coordinates grid (row 0 the header).
void drawCoordinatesGrid(Canvas& c, const ChartRecord& chart, int techniqueCode, bool heliocentric,
                         const GridGeometry& g, int firstRow = 0, int rows = 33);

// The detail panel of a selected body.
struct BodyDetail {
  QString glyph;  // body glyph and a blank
  Colour glyphColour = 0;
  QString longitude, declination, rightAscension, latitude;
  QString stepLabel, step;
  QString house, element, modality, dignity, rulers;
  Colour elementColour = 0, modalityColour = 0;
};
BodyDetail bodyDetail(const ChartRecord& chart, int techniqueCode, bool heliocentric, int body,
                      double directionArc = 0);

// Aspect grid tabs.
enum class AspectTab { Zodiacal, Cusps, InterAspects };
struct AspectCell {
  QString text;          // a glyph, an orb number or a house number
  bool glyph = false;
  Colour colour = 0;
  Colour fill = kNoColour;
};
// Cell (row, column) of a tab, row and column 0 being the headers; rows and columns are bodies
// (and houses 1..12 for the columns of the cusps tab).
// The orb cell below the diagonal: the whole degrees marked "a" applying or "s" separating, in
// the colour of its kind, on the grid's ground (a positive orb is applying).
AspectCell orbCell(int orb);
AspectCell aspectCell(const ChartRecord& chart, AspectTab tab, int row, int column,
                      bool strengthBackgrounds = true);
void drawAspectGrid(Canvas& c, const ChartRecord& chart, AspectTab tab, const QRect& box,
                    int cell, int rows, int columns, bool strengthBackgrounds = true);

// The houses table: twelve rows (number, cusp, rulers, weight and its bar) and the footer.
void DrawHousesTable(Canvas& c, const ChartRecord& chart, const QRect& box);
QStringList housesFooter(const ChartRecord& chart);

// Element bars: the box (left, top, height) and the width of one bar, from "QdElementos"; the
// defaults are the shipped layout's, in the lower left corner of a 440-pixel wheel image.
struct ElementBarLayout {
  int left = 4, top = 372, height = 60, barWidth = 8;
};
// The bars of fire, earth, air, water, cardinal, fixed and mutable, each under its key (the
// element's triangle, the modality's initial) where the layout has room for one; the keys take
// the bars' colours, made readable on `ground` when one is given. Returns the rectangle the
// mouse-over finds (empty when nothing was drawn).
QRect ElementBars(Canvas& c, const std::array<int, 8>& sums, Colour frameColour,
                  const ElementBarLayout& layout, Colour ground = kNoColour);
// Sums of the house weights over the angular (1, 4, 7, 10), succedent (2, 5, 8, 11) and cadent
// (3, 6, 9, 12) houses, and their three bars in the houses table's colours.
std::array<int, 3> houseGroupSums(const ChartRecord& chart);
QRect houseGroupBars(Canvas& c, const ChartRecord& chart, Colour frameColour,
                     const ElementBarLayout& layout);
// Vertical bars side by side in the layout's box, each shaded from its light colour at the top
// to its dark one, as high as its value against the largest; 2 pixels more before bar
// `gapBefore` (1-based; 0 none). Nothing is drawn, and an empty rectangle returned, when the
// largest value is 0 or less.
struct BarValue {
  int value = 0;
  Colour light = 0, dark = 0;
};
QRect drawBarGroup(Canvas& c, const std::vector<BarValue>& bars, Colour frameColour,
                   const ElementBarLayout& layout, int gapBefore);
// Bar height of group sum s with the largest sum m in a box of height h.
int elementBarHeight(int h, int s, int m);

}  // namespace velorin
