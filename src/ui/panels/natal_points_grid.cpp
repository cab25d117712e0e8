#include "ui/panels/natal_points_grid.h"

#include <QPainter>

#include "drawing/chart_panels.h"
#include "drawing/colours.h"
#include "drawing/glyphs.h"
#include "foundations/angles.h"

namespace velorin {

int NatalPointsGrid::left(int column) const {
  if (column <= 0) return 0;
  if (column == 1) return labelWidth;
  return labelWidth + longitudeWidth + (column - 2) * pointWidth;
}

Colour gridGlyphColour(int body) { return CorCorpo(body, Surface::Paper); }

namespace {

// Bold Arial of `height` pixels, or smaller where the text would not fit the box: a text as
// long as its language makes it ("Month", "Monat", "20 Wm 40") stays within its column.
void fittedText(Canvas& c, const Box& box, const QString& text, int height, Colour colour) {
  do DefineFonte(c, "Arial", -height, 1, colour);
  while (textExtent(c, text).width() > box.x2 - box.x1 - 2 && --height > 7);
  TextoNaCaixa(c, 0, box, text, 0, false, true);
}

}  // namespace

void drawNatalPointsFrame(Canvas& c, const NatalPointsGrid& grid, int rows, const QString& label) {
  const int bottom = grid.height(rows) - 1;
  fillRect(c, {0, 0, grid.width(), bottom}, 0xFFFFFF);
  fillRect(c, {0, 0, grid.width(), grid.headerHeight - 1}, 0xC0C0C0);
  fittedText(c, {0, 0, grid.left(1) - 1, grid.headerHeight - 1}, label, 11, 0x000000);
  fittedText(c, {grid.left(1), 0, grid.left(2) - 1, grid.headerHeight - 1}, textOf("Long"), 11, 0x000000);
  for (int k = 1; k <= 12; ++k) {
    DefineFonte(c, kFontLabels, -15, 0, gridGlyphColour(k));
    const int x = grid.left(k + 1);
    TextoNaCaixa(c, 0, {x, 0, x + grid.pointWidth - 1, grid.headerHeight - 1}, QString(bodyGlyph(k)));
  }
  c.painter.setPen(QColor(0x80, 0x80, 0x80));
  c.painter.setBrush(Qt::NoBrush);
  for (int col = 0; col <= 14; ++col) c.painter.drawLine(grid.left(col), 0, grid.left(col), bottom);
  c.painter.drawLine(0, 0, grid.width(), 0);
  for (int row = 0; row <= rows; ++row) {
    const int y = grid.headerHeight + row * grid.rowHeight;
    c.painter.drawLine(0, y, grid.width(), y);
  }
}

void drawLongitudeCell(Canvas& c, const NatalPointsGrid& grid, int row, double longitude,
                       Colour colour) {
  const int y = grid.rowTop(row);
  fittedText(c, {grid.left(1) + 1, y + 1, grid.left(2) - 1, y + grid.rowHeight - 2},
             QString::fromStdString(formatAngle("g S m", longitude)), 12, colour);
}

void drawAspectCell(Canvas& c, const NatalPointsGrid& grid, int row, int point, int kind,
                    int strength, bool tinted) {
  if (kind == 0) return;
  const int x = grid.left(point + 1), y = grid.rowTop(row);
  const Box cell{x + 1, y + 1, x + grid.pointWidth - 1, y + grid.rowHeight - 1};
  const int family = kind % 16 == 0 ? kind : kind % 16;
  if (tinted) fillRect(c, cell, CorAspecto(Surface::Screen, true, false, strength, family));
  DefineFonte(c, kFontSymbols, -14, 0, tinted ? 0x000000 : CorAspecto(Surface::Screen, true, false, 5, family));
  TextoNaCaixa(c, 0, cell, QString(aspectGlyph(kind)));
}

}  // namespace velorin
