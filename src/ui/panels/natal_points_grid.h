#pragma once
// The grids of the techniques that set bodies or dates against the twelve natal points (the
// transits' DGTran, the lunations' DGLunacao): a label column, a longitude column and a column
// per natal point, with the natal glyphs in the header and aspect glyphs in the cells.
#include <QString>

#include "drawing/primitives.h"

namespace velorin {

struct NatalPointsGrid {
  int labelWidth = 27;
  int longitudeWidth = 51;
  int pointWidth = 19;
  int headerHeight = 21;
  int rowHeight = 21;

  // The left edge of column 0 (label), 1 (longitude) or 2..13 (natal points 1..12).
  int left(int column) const;
  int width() const { return left(14); }
  int height(int rows) const { return headerHeight + rows * rowHeight + 1; }
  int rowTop(int row) const { return headerHeight + (row - 1) * rowHeight; }  // rows from 1
  // The row under a vertical position (0 for the header).
  int rowAt(int y) const { return y < headerHeight ? 0 : (y - headerHeight) / rowHeight + 1; }
};

// The white ground, the header with its label, "Long" and the natal glyphs, and the lines.
void drawNatalPointsFrame(Canvas& c, const NatalPointsGrid& grid, int rows, const QString& label);
// Column 1 of a row: the longitude "g S m" in bold.
void drawLongitudeCell(Canvas& c, const NatalPointsGrid& grid, int row, double longitude,
                       Colour colour);
// The aspect glyph of natal point `point` (1..12) in a row; the cell tinted by kind and
// strength where asked. Kind 0 draws nothing.
void drawAspectCell(Canvas& c, const NatalPointsGrid& grid, int row, int point, int kind,
                    int strength, bool tinted);
// Glyphs on the grid's white take the darker printed body colours.
Colour gridGlyphColour(int body);

}  // namespace velorin
