/*
 * Paints the grid the natal-point techniques share. NatalPointsGrid gives the column edges and row
 * positions, and drawNatalPointsFrame paints the ground, the header and the lines. The cell
 * functions then draw longitudes and aspect glyphs into boxes one pixel inside those lines, so
 * text and lines do not overlap.
 */
#include "ui/panels/natal_points_grid.h"

#include <QPainter>

#include "drawing/chart_panels.h"
#include "drawing/colours.h"
#include "drawing/glyphs.h"
#include "foundations/angles.h"

namespace velorin {

// The house column has no index of its own, so columns from 2 on skip both it and the longitude.
// With the defaults (27, 51, no house, 19), column 2 starts at 78 and width() = left(14) = 306.
int NatalPointsGrid::left(int column) const {
  if (column <= 0) return 0;
  if (column == 1) return labelWidth;
  return labelWidth + longitudeWidth + houseWidth + (column - 2) * pointWidth;
}

Colour gridGlyphColour(int body) { return CorCorpo(body, Surface::Paper); }

void drawFittedText(Canvas& c, const Box& box, const QString& text, int height, Colour colour,
                    int alignment) {
  // The size drops one pixel at a time while the text is wider than the box less two pixels. The
  // test stops once the decrement reaches 7, so the smallest size actually set is 8.
  do DefineFonte(c, "Arial", -height, 1, colour);
  while (textExtent(c, text).width() > box.x2 - box.x1 - 2 && --height > 7);
  TextoNaCaixa(c, alignment, box, text, 0, false, true);
}

void drawNatalPointsFrame(Canvas& c, const NatalPointsGrid& grid, int rows, const QString& label) {
  const int bottom = grid.height(rows) - 1;
  fillRect(c, {0, 0, grid.width(), bottom}, 0xFFFFFF);
  if (grid.headerHeight > 0) {
    const int h = grid.headerHeight - 1;
    fillRect(c, {0, 0, grid.width(), h}, 0xC0C0C0);
    drawFittedText(c, {0, 0, grid.left(1) - 1, h}, label, 11, 0x000000);
    if (grid.longitudeWidth > 0)
      drawFittedText(c, {grid.left(1), 0, grid.houseLeft() - 1, h}, textOf("Long"), 11, 0x000000);
    if (grid.houseWidth > 0)
      drawFittedText(c, {grid.houseLeft(), 0, grid.left(2) - 1, h}, textOf("Casa"), 11, 0x000000);
    for (int k = 1; k <= grid.points; ++k) {
      DefineFonte(c, kFontLabels, -15, 0, gridGlyphColour(k));
      const int x = grid.left(k + 1);
      TextoNaCaixa(c, 0, {x, 0, x + grid.pointWidth - 1, h}, QString(bodyGlyph(k)));
    }
  }
  c.painter.setPen(QColor(0x80, 0x80, 0x80));
  c.painter.setBrush(Qt::NoBrush);
  // The loop runs up to points + 2 so that the last line is the right edge; the house column's
  // edge has no index and is drawn separately.
  for (int col = 0; col <= grid.points + 2; ++col) c.painter.drawLine(grid.left(col), 0, grid.left(col), bottom);
  if (grid.houseWidth > 0) c.painter.drawLine(grid.houseLeft(), 0, grid.houseLeft(), bottom);
  c.painter.drawLine(0, 0, grid.width(), 0);
  for (int row = 0; row <= rows; ++row) {
    const int y = grid.headerHeight + row * grid.rowHeight;
    c.painter.drawLine(0, y, grid.width(), y);
  }
}

namespace {
void drawLongitudeText(Canvas& c, const NatalPointsGrid& grid, int row, const QString& text, Colour colour) {
  const int y = grid.rowTop(row);
  drawFittedText(c, {grid.left(1) + 1, y + 1, grid.houseLeft() - 1, y + grid.rowHeight - 2}, text, 12, colour);
}
}  // namespace

void drawLongitudeCell(Canvas& c, const NatalPointsGrid& grid, int row, double longitude,
                       Colour colour) {
  drawLongitudeText(c, grid, row, QString::fromStdString(formatAngle("g S m", longitude)), colour);
}

void drawLongitudeCell(Canvas& c, const NatalPointsGrid& grid, int row, double longitude, double speed,
                       Colour colour) {
  drawLongitudeText(c, grid, row, QString::fromStdString(formatAngle("g S m r", longitude, speed)).trimmed(), colour);
}

void drawAspectCell(Canvas& c, const NatalPointsGrid& grid, int row, int point, int kind,
                    int strength, bool tinted) {
  if (kind == 0) return;
  const int x = grid.left(point + 1), y = grid.rowTop(row);
  const Box cell{x + 1, y + 1, x + grid.pointWidth - 1, y + grid.rowHeight - 1};
  if (tinted) fillRect(c, cell, aspectGround(kind, strength));
  // When the cell is not tinted, the glyph itself carries the kind's colour at strength 5.
  DefineFonte(c, kFontSymbols, -14, 0, tinted ? 0x000000 : aspectGround(kind, 5));
  TextoNaCaixa(c, 0, cell, QString(aspectGlyph(kind)));
}

Colour aspectGround(int kind, int strength) {
  // Kinds are taken modulo 16, except exact multiples of 16, which stay as they are: 17 gives 1,
  // 35 gives 3, and 32 stays 32.
  const int family = kind % 16 == 0 ? kind : kind % 16;
  return CorAspecto(Surface::Screen, true, false, strength, family);
}

void drawMotionAspectCell(Canvas& c, const NatalPointsGrid& grid, int row, int point, int kind,
                          int strength, int motion) {
  if (kind == 0) return;
  if (motion == 0) {
    drawAspectCell(c, grid, row, point, kind, strength, false);
    return;
  }
  const int x = grid.left(point + 1), y = grid.rowTop(row);
  const Box cell{x + 1, y + 1, x + grid.pointWidth - 1, y + grid.rowHeight - 1};
  const Colour ground = aspectGround(kind, strength);
  constexpr Colour kSilver = 0xC0C0C0;
  // Motions 1 and 2 fade from the aspect's colour to silver, 3 and 4 fade the other way, and any
  // other code gets a plain ground.
  if (motion == 1 || motion == 2) Degrade2(c, 0, cell, ground, kSilver);
  else if (motion == 3 || motion == 4) Degrade2(c, 0, cell, kSilver, ground);
  else fillRect(c, cell, ground);
  // Applying or separating told by a mark in the corner too, not by the shading alone; the
  // glyph keeps to the rest of the cell.
  const QString mark = motion <= 2 ? "a" : motion <= 4 ? "s" : "";
  // The mark is two fifths of the row height but at least 7 pixels: a 21-pixel row gives 42 / 5 =
  // 8.
  const int markHeight = std::max(7, grid.rowHeight * 2 / 5);
  // This font is set only to measure the mark; the symbol font then replaces it for the glyph, and
  // the mark's font is set again afterwards.
  DefineFonte(c, "Arial", -markHeight, 0, 0x000000);
  const int markWidth = mark.isEmpty() ? 0 : textExtent(c, mark).width();
  DefineFonte(c, kFontSymbols, -14, 0, 0x000000);
  // The glyph's box gives up the mark's width on the right, so the glyph and the mark do not
  // overlap.
  TextoNaCaixa(c, 0, {cell.x1, cell.y1, cell.x2 - markWidth, cell.y2}, QString(aspectGlyph(kind)));
  if (mark.isEmpty()) return;
  DefineFonte(c, "Arial", -markHeight, 0, 0x000000);
  TextoNaCaixa(c, 8, {cell.x1, cell.y1, cell.x2 - 1, cell.y2}, mark);
}

}  // namespace velorin
