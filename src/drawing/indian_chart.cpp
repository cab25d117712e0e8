/*
 * Builds a divisional chart from the Vedic point longitudes and paints it with QPainter in the
 * North or South Indian layout. indianChart gives each point its varga sign, its degrees within
 * its birth-chart sign and its retrograde flag. drawIndianChart saves the painter, fills the
 * ground and hands off to drawNorth or drawSouth. Both group the labels by sign through
 * labelsBySign and place each group with drawLabels. drawLabels uses arrange, which shrinks the
 * type until the labels fit their room. Every cell outline, label box and North sign-number box is
 * recorded in IndianChartDrawn so callers can test for overlaps.
 */
#include "drawing/indian_chart.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "drawing/glyphs.h"
#include "techniques/vargas.h"

namespace velorin {

namespace {

constexpr const char* kTextFamily = "DejaVu Sans";

// Maps unit-square points into box, scaling x by its width and y by its height; (0.5, 0) in a box
// at (10, 20) of side 200 becomes (110, 20).
QPolygonF polygon(const std::vector<QPointF>& points, const QRectF& box) {
  QPolygonF p;
  for (QPointF q : points) p << QPointF(box.left() + q.x() * box.width(), box.top() + q.y() * box.height());
  return p;
}

// The same unit-to-box mapping for a rectangle; the unit (0.375, 0.125, 0.25, 0.25) in a 400-pixel
// box at the origin becomes (150, 50, 100, 100).
QRectF scaled(const QRectF& unit, const QRectF& box) {
  return {box.left() + unit.left() * box.width(), box.top() + unit.top() * box.height(),
          unit.width() * box.width(), unit.height() * box.height()};
}

// The North Indian houses 1..12 counter-clockwise from the top diamond: the outline, the room
// for the grahas (the largest upright rectangle the shape holds) and where the sign number sits,
// towards the centre of the square.
struct NorthHouse {
  std::vector<QPointF> outline;
  QRectF room;
  QPointF number;
};
// Indexed by house minus one, in unit-square coordinates with y growing downwards; the square's
// two diagonals and its inner diamond cut it into exactly these twelve shapes.
const NorthHouse kNorth[12] = {
    {{{0.5, 0}, {0.75, 0.25}, {0.5, 0.5}, {0.25, 0.25}}, {0.375, 0.125, 0.25, 0.25}, {0.5, 0.44}},
    {{{0, 0}, {0.5, 0}, {0.25, 0.25}}, {0.125, 0, 0.25, 0.125}, {0.25, 0.19}},
    {{{0, 0}, {0.25, 0.25}, {0, 0.5}}, {0, 0.125, 0.125, 0.25}, {0.19, 0.25}},
    {{{0.25, 0.25}, {0.5, 0.5}, {0.25, 0.75}, {0, 0.5}}, {0.125, 0.375, 0.25, 0.25}, {0.44, 0.5}},
    {{{0, 0.5}, {0.25, 0.75}, {0, 1}}, {0, 0.625, 0.125, 0.25}, {0.19, 0.75}},
    {{{0, 1}, {0.25, 0.75}, {0.5, 1}}, {0.125, 0.875, 0.25, 0.125}, {0.25, 0.81}},
    {{{0.5, 0.5}, {0.75, 0.75}, {0.5, 1}, {0.25, 0.75}}, {0.375, 0.625, 0.25, 0.25}, {0.5, 0.56}},
    {{{0.5, 1}, {0.75, 0.75}, {1, 1}}, {0.625, 0.875, 0.25, 0.125}, {0.75, 0.81}},
    {{{1, 0.5}, {1, 1}, {0.75, 0.75}}, {0.875, 0.625, 0.125, 0.25}, {0.81, 0.75}},
    {{{0.75, 0.25}, {1, 0.5}, {0.75, 0.75}, {0.5, 0.5}}, {0.625, 0.375, 0.25, 0.25}, {0.56, 0.5}},
    {{{1, 0}, {1, 0.5}, {0.75, 0.25}}, {0.875, 0.125, 0.125, 0.25}, {0.81, 0.25}},
    {{{0.5, 0}, {1, 0}, {0.75, 0.25}}, {0.625, 0, 0.25, 0.125}, {0.75, 0.19}},
};

// The rooms a house offers its labels: a diamond its inscribed square; a triangle (base 0.5,
// height 0.25) upright rectangles from its base to depths short of the sign number, from broad
// and shallow to narrow and deep.
std::vector<QRectF> roomsOf(const NorthHouse& house) {
  // Only diamonds use the stored room; a triangle's candidates are derived from its outline below.
  if (house.outline.size() == 4) return {house.room};
  const std::vector<QPointF>& p = house.outline;
  // The base is the side of length 0.5; the apex the third corner.
  int apex = 0;
  // Corner k is the apex when the side opposite it, between the other two corners, is the 0.5
  // base; the legs are about 0.354 long, so one corner matches. For house 2, {(0,0), (0.5,0),
  // (0.25,0.25)}, k = 2 matches.
  for (int k = 0; k < 3; ++k) {
    const QPointF a = p[static_cast<std::size_t>((k + 1) % 3)], b = p[static_cast<std::size_t>((k + 2) % 3)];
    if (std::abs(QLineF(a, b).length() - 0.5) < 1e-9) apex = k;
  }
  const QPointF top = p[static_cast<std::size_t>(apex)];
  const QPointF base = (p[static_cast<std::size_t>((apex + 1) % 3)] + p[static_cast<std::size_t>((apex + 2) % 3)]) / 2;
  // The apex lies 0.25 from the base midpoint along x or y; for house 2, base (0.25, 0) and top
  // (0.25, 0.25) give inward (0, 1).
  const QPointF inward = (top - base) / 0.25;  // a unit step along an axis
  std::vector<QRectF> rooms;
  // The legs run at 45°, so at a given depth the triangle is 0.5 - 2 × depth wide; depth 0.125
  // gives a 0.25 × 0.125 room centred 0.0625 in. The deepest, 0.15, stays short of the sign number
  // at 0.19.
  for (double depth : {0.0625, 0.1, 0.125, 0.15}) {
    const double breadth = 0.5 - 2 * depth;
    const QPointF centre = base + inward * (depth / 2);
    // Houses whose base is a vertical edge (3, 5, 9, 11) have inward (±1, 0), so their rooms are
    // tall and narrow.
    const bool across = std::abs(inward.x()) > 0.5;  // the depth runs along x
    const QSizeF size = across ? QSizeF(depth, breadth) : QSizeF(breadth, depth);
    rooms.emplace_back(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
  }
  return rooms;
}

// The South Indian cells of the signs 1..12 (Aries..Pisces) as (column, row) of a 4 × 4 square:
// Pisces at the top left, the signs running clockwise.
const QPoint kSouth[12] = {{1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3},
                           {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}, {0, 0}};

// One graha's label: its symbol or name, then degrees and minutes, then "R" when retrograde.
struct Label {
  QString symbol, rest;
  bool glyph = false;
};

Label labelOf(const IndianChartPoint& p, const IndianChartLook& look) {
  // Minutes are truncated, not rounded; the 1e-9 stops a value such as 12.5 × 60 landing just
  // under 750. That case gives whole 750, printed as 12°30'.
  const int whole = static_cast<int>(std::floor(p.degrees * 60 + 1e-9));  // minutes into the sign
  Label l;
  l.glyph = look.glyphs;
  // With glyphs off, a point beyond the end of names gets an empty symbol from QStringList::value.
  l.symbol = look.glyphs ? QString(bodyGlyph(kVedicBodies[static_cast<std::size_t>(p.point)]))
                         : look.names.value(p.point);
  // Minutes are zero-padded to two digits, so 5 prints as "05".
  l.rest = QString("%1°%2'").arg(whole / 60).arg(whole % 60, 2, 10, QChar('0'));
  if (p.retrograde) l.rest += " R";
  return l;
}

QFont textFont(double px) {
  QFont f(kTextFamily);
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
  return f;
}
QFont symbolFont(double px) {
  QFont f(kFontSymbols);
  // The symbol font is 15 % larger than the text at the same nominal size; both are clamped to at
  // least one pixel.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(px * 1.15))));
  return f;
}

// The 0.2 × px gap must match the offset drawLabels uses to start the rest of the label, or the
// recorded boxes would not match the ink.
double labelWidth(const Label& l, double px) {
  const double gap = px * 0.2;
  const double symbol = QFontMetricsF(l.glyph ? symbolFont(px) : textFont(px)).horizontalAdvance(l.symbol);
  return symbol + gap + QFontMetricsF(textFont(px)).horizontalAdvance(l.rest);
}

// The labels in lines that fit `room` at a type size from `px` down: each line as wide as it
// may be, the block centred. The largest size at which all fit.
struct Placed {
  double px = 0;
  std::vector<std::vector<int>> lines;
};
// Lines are filled greedily; each try multiplies px by 0.9 (12, 10.8, 9.72, …). It returns the
// first size at which the lines fit both the room's height (1.3 × px each) and its width, or any
// size below 4 regardless of fit.
Placed arrange(const std::vector<Label>& labels, const QRectF& room, double px) {
  for (;; px *= 0.9) {
    // Starts with one empty line so that lines.back() is always valid.
    Placed p{px, {{}}};
    double used = 0;
    const double gap = px * 0.6;
    for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
      const double w = labelWidth(labels[static_cast<std::size_t>(i)], px);
      // A label wraps only when its line already holds one, so a label wider than the room still
      // sits alone and fails the width check below, forcing a smaller size.
      if (!p.lines.back().empty() && used + gap + w > room.width()) {
        p.lines.push_back({});
        used = 0;
      }
      used += (p.lines.back().empty() ? 0 : gap) + w;
      p.lines.back().push_back(i);
    }
    const double lineHeight = px * 1.3;
    bool fits = p.lines.size() * lineHeight <= room.height();
    for (const auto& line : p.lines) {
      double w = 0;
      for (int i : line) w += labelWidth(labels[static_cast<std::size_t>(i)], px) + gap;
      fits = fits && w - gap <= room.width();
    }
    // With px 12, three lines need 46.8 pixels of height; a 40-pixel room retries at 10.8, where
    // three lines need 42.12, and then at 9.72, where they need 37.9 and fit.
    if (fits || px < 4) return p;
  }
}

// Re-runs arrange at the same starting size, so it gets the same lines and size the caller
// measured. The block is centred vertically, each line horizontally, and each label's box is
// recorded under cell.
void drawLabels(QPainter& painter, const std::vector<Label>& labels, const QRectF& room, double px,
                const IndianChartLook& look, int cell, IndianChartDrawn& drawn) {
  if (labels.empty()) return;
  const Placed p = arrange(labels, room, px);
  const double lineHeight = p.px * 1.3, gap = p.px * 0.6;
  double y = room.center().y() - p.lines.size() * lineHeight / 2;
  for (const auto& line : p.lines) {
    // Starting at -gap cancels the gap the loop adds after the last label.
    double width = -gap;
    for (int i : line) width += labelWidth(labels[static_cast<std::size_t>(i)], p.px) + gap;
    double x = room.center().x() - width / 2;
    for (int i : line) {
      const Label& l = labels[static_cast<std::size_t>(i)];
      const double w = labelWidth(l, p.px);
      const QRectF box(x, y, w, lineHeight);
      const QFont symbol = l.glyph ? symbolFont(p.px) : textFont(p.px);
      painter.setFont(symbol);
      painter.setPen(look.ink);
      const double symbolWidth = QFontMetricsF(symbol).horizontalAdvance(l.symbol);
      // The symbol is centred in its own advance width, and the rest is left-aligned after the 0.2
      // × px gap that labelWidth counted.
      painter.drawText(QRectF(x, y, symbolWidth, lineHeight), Qt::AlignCenter, l.symbol);
      painter.setFont(textFont(p.px));
      painter.drawText(QRectF(x + symbolWidth + p.px * 0.2, y, w - symbolWidth - p.px * 0.2, lineHeight),
                       Qt::AlignVCenter | Qt::AlignLeft, l.rest);
      drawn.labels.push_back({cell, box});
      x += w + gap;
    }
    y += lineHeight;
  }
}

// The labels of the points in each sign 1..12, in the order of the points.
std::vector<std::vector<Label>> labelsBySign(const IndianChart& chart, const IndianChartLook& look) {
  // Slot 0 stays empty so a sign indexes its slot directly; points with a sign outside 1..12 are
  // dropped.
  std::vector<std::vector<Label>> bySign(13);
  for (const IndianChartPoint& p : chart.points)
    if (p.sign >= 1 && p.sign <= 12) bySign[static_cast<std::size_t>(p.sign)].push_back(labelOf(p, look));
  return bySign;
}

// A title takes a band 7 % of the area's height above the chart. The chart square is the largest
// that fits below it, centred horizontally, and the type starts at 3.4 % of its side.
IndianChartDrawn drawNorth(QPainter& painter, const QRectF& area, const IndianChart& chart, const IndianChartLook& look) {
  IndianChartDrawn drawn;
  const double titleHeight = chart.title.isEmpty() ? 0 : area.height() * 0.07;
  const double side = std::min(area.width(), area.height() - titleHeight);
  const QRectF box(area.center().x() - side / 2, area.top() + titleHeight, side, side);
  const double px = side * 0.034;
  if (titleHeight > 0) {
    painter.setFont(textFont(titleHeight * 0.55));
    painter.setPen(look.ink);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), titleHeight), Qt::AlignCenter, chart.title);
  }
  painter.setPen(QPen(look.lines, std::max(1.0, side / 400)));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(box);
  painter.drawLine(box.topLeft(), box.bottomRight());
  painter.drawLine(box.topRight(), box.bottomLeft());
  // The outer square, its diagonals and the diamond through the edge midpoints together draw all
  // twelve house outlines.
  painter.drawPolygon(polygon({{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}}, box));
  const auto bySign = labelsBySign(chart, look);
  for (int h = 1; h <= 12; ++h) {
    const NorthHouse& house = kNorth[h - 1];
    drawn.cells.push_back(polygon(house.outline, box));
    // Houses count signs from the Ascendant's; with ascendantSign 5, house 1 shows 5 and house 12
    // shows (5 + 10) % 12 + 1 = 4.
    const int sign = (chart.ascendantSign + h - 2) % 12 + 1;
    // The sign number, towards the centre; the Ascendant's in the mark colour.
    const QFont numberFont = textFont(px * 0.9);
    painter.setFont(numberFont);
    painter.setPen(h == 1 ? look.mark : look.ink);
    // The box is square, so side scales both coordinates.
    const QPointF at(box.left() + house.number.x() * side, box.top() + house.number.y() * side);
    const QString number = QString::number(sign);
    const QFontMetricsF m(numberFont);
    const QRectF numberBox(at.x() - m.horizontalAdvance(number) / 2, at.y() - m.height() / 2,
                           m.horizontalAdvance(number), m.height());
    painter.drawText(numberBox, Qt::AlignCenter, number);
    drawn.numbers.push_back(numberBox);
    // A triangle's labels take the room, of those it holds, in which they are largest.
    const auto& labels = bySign[static_cast<std::size_t>(sign)];
    QRectF best;
    double bestSize = 0;
    for (const QRectF& unit : roomsOf(house)) {
      const QRectF room = scaled(unit, box).adjusted(side * 0.008, side * 0.008, -side * 0.008, -side * 0.008);
      // With no labels every size is 0, so the first room stays; equal sizes also keep the
      // earlier, broader room.
      if (const double size = labels.empty() ? 0 : arrange(labels, room, px).px; best.isNull() || size > bestSize) {
        best = room;
        bestSize = size;
      }
    }
    drawLabels(painter, labels, best, px, look, h, drawn);
  }
  return drawn;
}

// The square is centred both ways and split into a 4 × 4 grid. Only the twelve border cells are
// drawn, which leaves the central 2 × 2 block for the title.
IndianChartDrawn drawSouth(QPainter& painter, const QRectF& area, const IndianChart& chart, const IndianChartLook& look) {
  IndianChartDrawn drawn;
  const double side = std::min(area.width(), area.height());
  const QRectF box(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
  const double cell = side / 4, px = side * 0.034;
  painter.setPen(QPen(look.lines, std::max(1.0, side / 400)));
  painter.setBrush(Qt::NoBrush);
  const auto bySign = labelsBySign(chart, look);
  for (int s = 1; s <= 12; ++s) {
    const QPoint at = kSouth[s - 1];
    const QRectF r(box.left() + at.x() * cell, box.top() + at.y() * cell, cell, cell);
    drawn.cells.push_back(QPolygonF(r));
    // The pen is reset on every cell because the Ascendant's mark leaves a thicker pen in the mark
    // colour.
    painter.setPen(QPen(look.lines, std::max(1.0, side / 400)));
    painter.drawRect(r);
    QRectF room = r.adjusted(cell * 0.04, cell * 0.04, -cell * 0.04, -cell * 0.04);
    if (s == chart.ascendantSign) {
      // The Ascendant's sign: a stroke across its top-left corner, the labels kept below it.
      painter.setPen(QPen(look.mark, std::max(1.5, side / 250)));
      painter.drawLine(QPointF(r.left(), r.top() + cell * 0.22), QPointF(r.left() + cell * 0.22, r.top()));
      room.setTop(r.top() + cell * 0.16);
    }
    // Cells and label groups here are numbered by sign, not by house.
    drawLabels(painter, bySign[static_cast<std::size_t>(s)], room, px, look, s, drawn);
  }
  // The title is drawn last, word-wrapped into the central 2 × 2 block of cells.
  if (!chart.title.isEmpty()) {
    painter.setFont(textFont(side * 0.045));
    painter.setPen(look.ink);
    painter.drawText(QRectF(box.left() + cell, box.top() + cell, 2 * cell, 2 * cell),
                     Qt::AlignCenter | Qt::TextWordWrap, chart.title);
  }
  return drawn;
}

}  // namespace

// Point 0's longitude sets the Ascendant's varga sign; degrees come from the birth longitude
// modulo 30, not from the varga.
IndianChart indianChart(const VedicPoints& points, int division) {
  IndianChart c;
  c.ascendantSign = vargaSign(division, points.longitude[0]);
  for (int i = 0; i < kVedicPoints; ++i) {
    const auto k = static_cast<std::size_t>(i);
    c.points.push_back({i, vargaSign(division, points.longitude[k]), std::fmod(points.longitude[k], 30.0),
                        points.retrograde[k]});
  }
  return c;
}

IndianChartDrawn drawIndianChart(QPainter& painter, const QRectF& box, const IndianChart& chart,
                                 const IndianChartLook& look) {
  // The save and restore keep the pen, font, brush and antialiasing changes made below out of the
  // caller's painter state.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(box, look.ground);
  IndianChartDrawn drawn = look.style == IndianStyle::North ? drawNorth(painter, box, chart, look)
                                                            : drawSouth(painter, box, chart, look);
  painter.restore();
  return drawn;
}

}  // namespace velorin
