#pragma once
// The grids of the techniques that set bodies or dates against the twelve natal points (the
// transits' DGTran, the lunations' DGLunacao, the progressed bodies' DGBasicasPro and
// DGBasicasPre): a label column, a longitude column, where asked a house column, and a column per
// natal point, with the natal glyphs in the header and aspect glyphs in the cells.
#include <QString>

#include "drawing/primitives.h"

namespace velorin {

struct NatalPointsGrid {
  int labelWidth = 27;
  int longitudeWidth = 51;  // 0: no longitude column
  int pointWidth = 19;
  int houseWidth = 0;  // 0: no house column
  int headerHeight = 21;  // 0: the rows alone, under a header grid of their own
  int rowHeight = 21;
  int points = 12;  // natal points 1..points have a column

  // The left edge of column 0 (label), 1 (longitude) or 2.. (natal points 1..); the house
  // column, where there is one, lies between the longitude and the first natal point.
  int left(int column) const;
  int houseLeft() const { return labelWidth + longitudeWidth; }
  int width() const { return left(points + 2); }
  int height(int rows) const { return headerHeight + rows * rowHeight + 1; }
  int rowTop(int row) const { return headerHeight + (row - 1) * rowHeight; }  // rows from 1
  // The row under a vertical position (0 for the header).
  int rowAt(int y) const { return y < headerHeight ? 0 : (y - headerHeight) / rowHeight + 1; }
};

// The white ground, the header with its label, "Long" (and "Casa") and the natal glyphs, and
// the lines.
void drawNatalPointsFrame(Canvas& c, const NatalPointsGrid& grid, int rows, const QString& label);
// A text centred in a box in bold Arial of `height` pixels, or smaller where it would not fit:
// a text as long as its language makes it ("Monat", "20 Wm 40") stays within its column.
// `alignment` as TextoNaCaixa's.
void drawFittedText(Canvas& c, const Box& box, const QString& text, int height, Colour colour,
                    int alignment = 0);
// Column 1 of a row: the longitude "g S m" in bold.
void drawLongitudeCell(Canvas& c, const NatalPointsGrid& grid, int row, double longitude,
                       Colour colour);
// The same, followed by the motion's mark ("R" retrograde, "St" stationary) for a speed.
void drawLongitudeCell(Canvas& c, const NatalPointsGrid& grid, int row, double longitude, double speed,
                       Colour colour);
// The aspect glyph of natal point `point` (1..12) in a row; the cell tinted by kind and
// strength where asked. Kind 0 draws nothing.
void drawAspectCell(Canvas& c, const NatalPointsGrid& grid, int row, int point, int kind,
                    int strength, bool tinted);
// The aspect cell of a progressed place with its motion code (1 applying strong, 2 applying
// weak, 3 separating strong, 4 separating weak, 5 exact, 0 a parallel alone): the aspect's colour
// fading to silver while the aspect applies, growing from silver while it separates, plain when
// exact, with "a" or "s" in its corner; a parallel alone has no ground and its glyph takes the
// colour of its kind.
void drawMotionAspectCell(Canvas& c, const NatalPointsGrid& grid, int row, int point, int kind,
                          int strength, int motion);
// The colour of an aspect of `kind` and `strength` on a grid's ground.
Colour aspectGround(int kind, int strength);
// Glyphs on the grid's white take the darker printed body colours.
Colour gridGlyphColour(int body);

}  // namespace velorin
