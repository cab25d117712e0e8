/*
 * Draws the primitives on a Canvas's QPainter: pen and brush setup, straight and dotted lines,
 * rectangles, gradients, text placement, ellipses, arcs, pies, gradient rings and rulers. The
 * shape primitives set their pen and brush through DefineCaneta or their own QPen, draw, and then
 * call clearBrush, so the next call starts with no brush and source-over blending. Round shapes go
 * through scaledBox, which shrinks a bounding box about its centre by a scale in ten-thousandths.
 * When the canvas carries a recorder, recordText, clearLine and the other record helpers append
 * DrawnItems, mapped into device pixels by the painter's world transform. The Crisp guard turns
 * antialiasing off for axis-aligned fills and puts the previous hint back when it leaves scope.
 */
#include "drawing/primitives.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "foundations/angles.h"

namespace velorin {

namespace {

// PontoNaElipse uses this to turn degrees into radians.
constexpr double kPi = 3.14159265358979323846;

// Straight edges and one-pixel lines stay crisp; curves and slanted lines are smoothed.
class Crisp {
 public:
  // The current antialiasing hint is saved before it is switched off, so the destructor restores
  // the caller's setting rather than forcing it on.
  explicit Crisp(QPainter& p) : p_(p), was_(p.testRenderHint(QPainter::Antialiasing)) {
    p_.setRenderHint(QPainter::Antialiasing, false);
  }
  ~Crisp() { p_.setRenderHint(QPainter::Antialiasing, was_); }

 private:
  QPainter& p_;
  bool was_;
};

// kSolid, kInsideFrame and any unknown code all fall back to a solid line.
Qt::PenStyle qtPenStyle(int style) {
  switch (style) {
    case kDash: return Qt::DashLine;
    case kDot: return Qt::DotLine;
    case kDashDot: return Qt::DashDotLine;
    default: return Qt::SolidLine;
  }
}

// kBrushSolid and any code outside the enum give a solid pattern.
Qt::BrushStyle qtBrushStyle(int style) {
  switch (style) {
    case kBrushClear: return Qt::NoBrush;
    case kBrushHorizontal: return Qt::HorPattern;
    case kBrushVertical: return Qt::VerPattern;
    case kBrushForward: return Qt::FDiagPattern;
    case kBrushBackward: return Qt::BDiagPattern;
    case kBrushCross: return Qt::CrossPattern;
    case kBrushDiagonalCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
  }
}

// kInvert and kMerge become raster operations only when the engine reports RasterOpModes. A
// painter with no engine counts as lacking the feature. kCopy and every other case blend with
// source-over.
void setPenMode(QPainter& p, int mode) {
  // Raster operations exist on images only; paper draws in copy mode.
  bool raster = p.paintEngine() && p.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
  if (mode == kInvert && raster)
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
  else if (mode == kMerge && raster)
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
  else
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Called at the end of the shape primitives so that a brush or raster mode set for one shape does
// not carry over into the next call.
void clearBrush(QPainter& p) {
  p.setBrush(Qt::NoBrush);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Width and height are x2 - x1 and y2 - y1 with no normalising, so a reversed box gives a negative
// size.
QRectF rectOf(const Box& b) {
  return QRectF(b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1);
}

}  // namespace

// The text's outline is built with QPainterPath::addText at the baseline and mapped to device
// space. It is recorded with its bounds and the pen colour. Nothing is recorded when there is no
// recorder or when the text is empty or all whitespace. The Glyph kind is chosen only by the font
// family matching one of three fixed names.
void recordText(Canvas& c, QPointF baseline, const QString& text) {
  if (!c.recorder || text.trimmed().isEmpty()) return;
  const QString family = c.painter.font().family();
  // The glyph fonts draw symbols; the others words and numbers.
  const bool glyph = family == "VLMd" || family == "VLPq" || family == "VLGr";
  QPainterPath outline;
  outline.addText(baseline, c.painter.font(), text);
  // Codes Qt takes for control characters give no outline: their ink's box stands in.
  if (outline.isEmpty())
    outline.addRect(QFontMetricsF(c.painter.font()).tightBoundingRect(text).translated(baseline));
  // If even the ink box is empty, nothing visible was drawn and no item is added.
  if (outline.isEmpty()) return;
  DrawnItem item;
  item.kind = glyph ? DrawnItem::Kind::Glyph : DrawnItem::Kind::Text;
  item.text = text;
  // Mapping by the world transform puts text drawn under a translate or rotate into device pixels.
  item.ink = c.painter.worldTransform().map(outline);
  item.colour = fromQColor(c.painter.pen().color());
  item.box = item.ink.boundingRect();
  c.recorder->items.push_back(item);
}

// An empty box is ignored. mapRect stores the axis-aligned bounds of the transformed box, so a
// rotated shape records a larger box.
void recordShape(Canvas& c, const QRectF& box, const QString& name) {
  if (!c.recorder || box.isEmpty()) return;
  DrawnItem item;
  item.kind = DrawnItem::Kind::Shape;
  item.text = name;
  item.box = c.painter.worldTransform().mapRect(box);
  c.recorder->items.push_back(item);
}

// Only the mapped geometry and the pen width are stored, with no colour. A zero-length line is
// still recorded.
void recordLine(Canvas& c, const QLineF& line, double width) {
  if (!c.recorder) return;
  DrawnItem item;
  item.kind = DrawnItem::Kind::Line;
  item.line = c.painter.worldTransform().map(line);
  item.width = width;
  c.recorder->items.push_back(item);
}

// The circle is kept as its device bounding square; the centre and radius are not stored
// separately.
void recordCircle(Canvas& c, QPointF centre, double radius, double width) {
  if (!c.recorder) return;
  DrawnItem item;
  item.kind = DrawnItem::Kind::Circle;
  item.box = c.painter.worldTransform().mapRect(
      QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius));
  item.width = width;
  c.recorder->items.push_back(item);
}

std::vector<QLineF> linePiecesOutside(const QLineF& line, const std::vector<QRectF>& boxes) {
  // The stretches [t0, t1] of the line (0 at p1, 1 at p2) inside each box (Liang-Barsky),
  // merged; what lies between them is kept.
  std::vector<std::pair<double, double>> inside;
  const double dx = line.dx(), dy = line.dy();
  for (const QRectF& b : boxes) {
    // Each box clips the parameter range [0, 1]. p and q hold the Liang-Barsky terms for the left,
    // right, top and bottom edges in that order.
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {line.x1() - b.left(), b.right() - line.x1(), line.y1() - b.top(),
                         b.bottom() - line.y1()};
    bool crosses = true;
    for (int k = 0; k < 4 && crosses; ++k) {
      // A line parallel to this edge lies wholly outside it when q is negative; otherwise this
      // edge sets no limit.
      if (p[k] == 0) {
        if (q[k] < 0) crosses = false;
        continue;
      }
      const double t = q[k] / p[k];
      if (p[k] < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
      // An empty range means the segment misses this box.
      if (t0 > t1) crosses = false;
    }
    if (crosses) inside.push_back({t0, t1});
  }
  // Sorting by start lets one pass merge overlaps, with from tracking the end of everything
  // covered so far. For ranges [0.2, 0.4] and [0.3, 0.6] the pieces are [0, 0.2] and [0.6, 1].
  std::sort(inside.begin(), inside.end());
  std::vector<QLineF> pieces;
  double from = 0;
  for (const auto& [t0, t1] : inside) {
    // Only a real gap before the next box's start makes a piece; touching or overlapping ranges
    // add nothing.
    if (t0 > from) pieces.push_back(QLineF(line.pointAt(from), line.pointAt(t0)));
    from = std::max(from, t1);
  }
  // A zero-length line inside a box yields no piece. Outside every box it yields one zero-length
  // piece, which clearLine then skips.
  if (from < 1) pieces.push_back(QLineF(line.pointAt(from), line.p2()));
  return pieces;
}

void clearLine(Canvas& c, const QLineF& line, const QPen& pen) {
  // The pen's width and cap reach beyond the line's path: the boxes are grown by them.
  const double reach = pen.widthF() / 2 + (pen.capStyle() == Qt::FlatCap ? 0 : pen.widthF() / 2);
  std::vector<QRectF> grown;
  for (const QRectF& b : c.keepClear) grown.push_back(b.adjusted(-reach, -reach, reach, reach));
  // The pen stays set on the painter after the call.
  c.painter.setPen(pen);
  for (const QLineF& piece : linePiecesOutside(line, grown)) {
    // Slivers shorter than half a pixel are neither drawn nor recorded.
    if (piece.length() < 0.5) continue;
    c.painter.drawLine(piece);
    recordLine(c, piece, pen.widthF());
  }
}

// Half-sizes come from the absolute extents, so a reversed box comes back with x1 <= x2. A
// negative scale also keeps the whole box. Integer halving drops odd pixels. Example: 0..101 at
// scale 5000 has centre 50 and half-width lround(0.5 * 50) = 25, giving 25..75.
Box scaledBox(const Box& box, int scale) {
  if (scale <= 0 || scale > 10000) scale = 10000;
  int cx = (box.x1 + box.x2) / 2, cy = (box.y1 + box.y2) / 2;
  int hw = static_cast<int>(std::lround(scale / 10000.0 * (std::abs(box.x2 - box.x1) / 2)));
  int hh = static_cast<int>(std::lround(scale / 10000.0 * (std::abs(box.y2 - box.y1) / 2)));
  return {cx - hw, cy - hh, cx + hw, cy + hh};
}

QPoint PontoNaElipse(int scale, const Box& box, double angle) {
  if (scale > 10000) scale = 10000;
  int cx = (box.x1 + box.x2) / 2, cy = (box.y1 + box.y2) / 2;
  double hw = std::abs(box.x2 - box.x1) / 2, hh = std::abs(box.y2 - box.y1) / 2;
  double a = angle * kPi / 180;
  return {cx + static_cast<int>(std::lround(std::cos(a) * scale / 10000.0 * hw)),
          cy - static_cast<int>(std::lround(std::sin(a) * scale / 10000.0 * hh))};
}

double AngulodeTela(double reference, double longitude) {
  // Example: reference 30 and longitude 60 give 60 - 30 + 165 = 195, which norm360 then wraps.
  return norm360(longitude - reference + 165);
}

// A nonpositive width or negative pen colour makes the pen take the brush colour, or colour 0 when
// the brush is negative too. The width is raised to at least 1, so the pen is never empty. A
// negative brush means no brush. The pen mode is applied last.
void DefineCaneta(Canvas& c, int width, Colour pen, int brushStyle, int penMode, int penStyle,
                  Colour brush) {
  QPainter& p = c.painter;
  if (width <= 0 || pen < 0) pen = brush < 0 ? 0 : brush;
  QPen qpen(toQColor(pen));
  qpen.setWidth(std::max(1, width));
  qpen.setStyle(qtPenStyle(penStyle));
  // kInsideFrame only changes the join to mitred; qtPenStyle turns its line style into solid.
  if (penStyle == kInsideFrame) qpen.setJoinStyle(Qt::MiterJoin);
  p.setPen(qpen);
  p.setBrush(brush < 0 ? QBrush(Qt::NoBrush) : QBrush(toQColor(brush), qtBrushStyle(brushStyle)));
  setPenMode(p, penMode);
}

// Horizontal and vertical lines are filled rectangles drawn with antialiasing off, including both
// end pixels, and width pixels thick extending down or right. Slanted lines use a round-capped pen
// carrying the given style.
void Linha(Canvas& c, int x1, int y1, int x2, int y2, int width, Colour colour, int penMode,
           int shadow, int penStyle) {
  QPainter& p = c.painter;
  width = std::max(1, width);
  auto draw = [&](int ax, int ay, int bx, int by, Colour col) {
    if (ay == by) {
      Crisp crisp(p);
      // Example: (10,5) to (13,5) at width 2 fills x 10..13 and y 5..6; the +1 includes the end
      // point.
      p.fillRect(std::min(ax, bx), ay, std::abs(bx - ax) + 1, width, toQColor(col));
    } else if (ax == bx) {
      Crisp crisp(p);
      p.fillRect(ax, std::min(ay, by), width, std::abs(by - ay) + 1, toQColor(col));
    } else {
      QPen pen(toQColor(col), width, qtPenStyle(penStyle), Qt::RoundCap);
      p.setPen(pen);
      // The half-pixel offset runs the line through pixel centres rather than along pixel edges.
      p.drawLine(QPointF(ax + 0.5, ay + 0.5), QPointF(bx + 0.5, by + 0.5));
    }
  };
  setPenMode(p, penMode);
  // The grey shadow is drawn first, so the line covers it, and only for solid lines. Shadow 1
  // shifts it by -1 and any other nonzero value by +1. Horizontal lines shift in y; all others
  // shift in x.
  if (shadow != 0 && penStyle == kSolid) {
    int d = shadow == 1 ? -1 : 1;
    if (y1 == y2)
      draw(x1, y1 + d, x2, y2 + d, 0x808080);
    else
      draw(x1 + d, y1, x2 + d, y2, 0x808080);
  }
  // Dashed or dotted axis-aligned lines need the pen's pattern, so they skip the rectangle fill.
  if (penStyle != kSolid && (y1 == y2 || x1 == x2)) {
    QPen pen(toQColor(colour), width, qtPenStyle(penStyle));
    p.setPen(pen);
    p.drawLine(x1, y1, x2, y2);
  } else {
    draw(x1, y1, x2, y2, colour);
  }
  // Brush and composition are reset, but the pen set for slanted or styled lines stays on the
  // painter.
  clearBrush(p);
}

void LinhaH(Canvas& c, int y, int from, int to, int width, Colour colour) {
  Linha(c, from, y, to, y, width, colour);
}

void LinhaV(Canvas& c, int x, int from, int to, int width, Colour colour) {
  Linha(c, x, from, x, to, width, colour);
}

// Only y1 == y2 counts as horizontal; anything else is walked along y at x1. The far end is
// excluded. Example: 0 to 5 with step 2 sets pixels 0, 2 and 4 in b, a, b.
void LinhaPontilhada(Canvas& c, int x1, int y1, int x2, int y2, Colour a, Colour b, int step) {
  step = std::max(1, step);
  if (a < 0) a = b;
  bool horizontal = y1 == y2;
  int from = horizontal ? std::min(x1, x2) : std::min(y1, y2);
  int to = horizontal ? std::max(x1, x2) : std::max(y1, y2);
  Crisp crisp(c.painter);
  int k = 0;
  for (int v = from; v < to; v += step, ++k) {
    QColor col = toQColor(k % 2 == 0 ? b : a);
    if (horizontal)
      c.painter.fillRect(v, y1, 1, 1, col);
    else
      c.painter.fillRect(x1, v, 1, 1, col);
  }
}

// Crisp is created before DefineCaneta and lives to the end, so the outline is drawn
// unantialiased. An aliased QPainter::drawRect with a one-pixel pen covers width + 1 pixels, which
// gives the included right and bottom edges.
void Retangulo(Canvas& c, const Box& box, int brushStyle, int penStyle, Colour brush, Colour pen,
               int penWidth) {
  Crisp crisp(c.painter);
  DefineCaneta(c, penWidth, pen, brushStyle, kCopy, penStyle, brush);
  int x1 = std::min(box.x1, box.x2), y1 = std::min(box.y1, box.y2);
  c.painter.drawRect(QRect(x1, y1, std::abs(box.x2 - box.x1), std::abs(box.y2 - box.y1)));
  clearBrush(c.painter);
}

void frameRect(Canvas& c, const Box& box, Colour pen, int penWidth) {
  Retangulo(c, box, kBrushClear, kSolid, kNoColour, pen, penWidth);
}

// A negative colour draws nothing. The fill covers both corners, so 0..9 fills ten pixels.
void fillRect(Canvas& c, const Box& box, Colour colour) {
  if (colour < 0) return;
  Crisp crisp(c.painter);
  int x1 = std::min(box.x1, box.x2), y1 = std::min(box.y1, box.y2);
  c.painter.fillRect(x1, y1, std::abs(box.x2 - box.x1) + 1, std::abs(box.y2 - box.y1) + 1,
                     toQColor(colour));
}

// Each edges call draws four one-pixel sides at an inset, with top and left in one colour and
// bottom and right in another. Kind 2 adds a second ring one pixel inside the first. Kinds other
// than 1, 2 and -1 draw nothing.
void Moldura3D(Canvas& c, const Box& b, int kind) {
  if (c.onPaper()) return;
  auto edges = [&](int inset, Colour topLeft, Colour bottomRight) {
    LinhaH(c, b.y1 + inset, b.x1 + inset, b.x2 - inset, 1, topLeft);
    LinhaV(c, b.x1 + inset, b.y1 + inset, b.y2 - inset, 1, topLeft);
    LinhaH(c, b.y2 - inset, b.x1 + inset, b.x2 - inset, 1, bottomRight);
    LinhaV(c, b.x2 - inset, b.y1 + inset, b.y2 - inset, 1, bottomRight);
  };
  if (kind == 1) {
    edges(0, 0x404040, 0xD9D9D9);
  } else if (kind == 2) {
    edges(0, 0x7F7F7F, 0xFFFFFF);
    edges(1, 0x000000, 0xDFDFDF);
  } else if (kind == -1) {
    edges(0, 0xFFFFFF, 0x808080);
  }
}

// Colours come from stops.colour[1..count], with count clamped to 13. Positions, when given, use
// the same indices as percentages of the run, and a negative position falls back to even spacing.
// Each pair of neighbouring stops becomes bands whose colour steps between them through colourStep
// and colourAtStep.
void Degrade(Canvas& c, int direction, const Box& box, const ColourStops& stops,
             const std::array<int, 14>* positions, int frameKind) {
  int n = std::clamp(stops.count, 0, 13);
  if (n == 0) return;
  Crisp crisp(c.painter);
  const int x1 = std::min(box.x1, box.x2), x2 = std::max(box.x1, box.x2);
  const int y1 = std::min(box.y1, box.y2), y2 = std::max(box.y1, box.y2);
  const int w = x2 - x1, h = y2 - y1;
  // Directions 0 and 7 run along x; every other direction except 4 runs along y.
  const bool horizontalRun = direction == 0 || direction == 7;
  const bool toCentre = direction == 4;
  const int longer = std::max(w, h), shorter = std::min(w, h);
  // For direction 4 the run is half the longer side, because the bands close in from both edges.
  const int length = toCentre ? longer / 2 : (horizontalRun ? w : h);
  // On paper the bands are three pixels thick, except in direction 4; elsewhere they are one
  // pixel.
  const int thickness = c.onPaper() && !toCentre ? 3 : 1;
  auto stopAt = [&](int i) {  // percent of the length of stop i (1-based)
    int given = positions ? (*positions)[static_cast<std::size_t>(i)] : -1;
    if (given >= 0) return given;
    // Even spacing example: with n = 3, stops 1, 2 and 3 sit at 0, 50 and 100 percent.
    return n == 1 ? 0 : static_cast<int>(std::lround(100.0 / (n - 1) * (i - 1)));
  };
  // A single stop just fills the box, and the loop below then runs no segment.
  if (n == 1) {
    fillRect(c, {x1, y1, x2, y2}, stops.colour[1]);
  }
  for (int i = 1; i < n; ++i) {
    int from = length * stopAt(i) / 100, to = length * stopAt(i + 1) / 100;
    Colour a = stops.colour[static_cast<std::size_t>(i)];
    Colour b = stops.colour[static_cast<std::size_t>(i + 1)];
    // Example: a 10-pixel span at thickness 3 gives (9 / 3) + 1 = 4 bands.
    int bands = std::max(1, (to - from - 1) / thickness + 1);
    ColourStep step = colourStep(a, b, bands);
    for (int k = 0; k < bands; ++k) {
      Colour col = colourAtStep(a, step, k);
      int offset = from + k * thickness;
      if (toCentre) {
        int along = offset;
        // The inset across is scaled by shorter / longer, so the nested rectangles keep the box's
        // proportions. The loop stops once opposite insets cross.
        int across = longer > 0 ? static_cast<int>(std::lround(double(offset) * shorter / longer)) : 0;
        int dx = w >= h ? along : across, dy = w >= h ? across : along;
        if (x1 + dx > x2 - dx || y1 + dy > y2 - dy) break;
        fillRect(c, {x1 + dx, y1 + dy, x2 - dx, y2 - dy}, col);
      } else if (horizontalRun) {
        int a1 = x1 + offset, a2 = std::min(x2, x1 + offset + thickness - 1);
        // The last band stretches to the far edge, so rounding in from and to never leaves an
        // unfilled strip.
        if (i == n - 1 && k == bands - 1) a2 = x2;
        fillRect(c, {a1, y1, a2, y2}, col);
      } else {
        int a1 = y1 + offset, a2 = std::min(y2, y1 + offset + thickness - 1);
        if (i == n - 1 && k == bands - 1) a2 = y2;
        fillRect(c, {x1, a1, x2, a2}, col);
      }
    }
  }
  // Frame kind -1 is not passed on here.
  if (frameKind == 1 || frameKind == 2) Moldura3D(c, box, frameKind);
}

void Degrade2(Canvas& c, int direction, const Box& box, Colour a, Colour b, int frameKind) {
  ColourStops stops;
  // Directions 6 and 7 run a, b, a, so the colour peaks at b in the middle; the other directions
  // fade once from a to b.
  if (direction == 6 || direction == 7) {
    stops.count = 3;
    stops.colour[1] = a;
    stops.colour[2] = b;
    stops.colour[3] = a;
  } else {
    stops.count = 2;
    stops.colour[1] = a;
    stops.colour[2] = b;
  }
  Degrade(c, direction, box, stops, nullptr, frameKind);
}

// Positive heights are scaled by 0.82 and rounded, so height 20 gives a 16-pixel font. The colour
// is kept on the canvas, not on the pen, and any rotation from FonteGirada is cleared.
void DefineFonte(Canvas& c, const QString& face, int height, int style, Colour colour) {
  QFont font(face);
  // A negative height is the character height in pixels; a positive one the whole cell.
  int pixels = height < 0 ? -height : std::max(1, static_cast<int>(std::lround(height * 0.82)));
  font.setPixelSize(std::max(1, pixels));
  font.setBold(style & kBold);
  font.setItalic(style & kItalic);
  font.setUnderline(style & kUnderline);
  font.setStrikeOut(style & kStrikeOut);
  font.setStyleStrategy(QFont::PreferAntialias);
  c.painter.setFont(font);
  c.textColour = colour;
  c.rotationTenths = 0;
}

// Only the angle is stored; drawTextAt reads it when the next text is drawn.
void FonteGirada(Canvas& c, int tenths) { c.rotationTenths = tenths; }

// Both sizes come from integer QFontMetrics: the horizontal advance and the font's line height.
QSize textExtent(Canvas& c, const QString& text) {
  QFontMetrics m(c.painter.font());
  return {m.horizontalAdvance(text), m.height()};
}

namespace {
// Draws a text with its top left at (x, y); a shadow is not reported to the recorder.
void drawTextAt(Canvas& c, double x, double y, const QString& text, Colour colour,
                bool shadow = false) {
  QPainter& p = c.painter;
  p.setPen(toQColor(colour));
  QFontMetricsF m(p.font());
  // y is the top of the line box, and the baseline sits ascent below it.
  if (c.rotationTenths == 0) {
    p.drawText(QPointF(x, y + m.ascent()), text);
    if (!shadow) recordText(c, QPointF(x, y + m.ascent()), text);
    return;
  }
  // The text turns about its top-left point, counter-clockwise on screen for positive tenths. save
  // and restore keep the transform from leaking out.
  p.save();
  p.translate(x, y);
  p.rotate(-c.rotationTenths / 10.0);
  p.drawText(QPointF(0, m.ascent()), text);
  p.restore();
}
}  // namespace

// A zero x2 or y2 collapses the box onto its first corner. When the text is too wide, the centre
// or right choice falls back to left in the same row. When it is too tall, middle or bottom falls
// back to top in the same column.
void TextoNaCaixa(Canvas& c, int alignment, const Box& box, const QString& text, int frameKind,
                  bool shadow, bool clip) {
  Box b = box;
  if (b.x2 == 0) b.x2 = b.x1;
  if (b.y2 == 0) b.y2 = b.y1;
  QSize size = textExtent(c, text);
  int w = size.width() + 1, h = size.height() + 1;
  int bw = b.x2 - b.x1, bh = b.y2 - b.y1;
  int a = alignment;
  if (bw < w) {
    if (a == 0 || a == 2) a = 1;
    else if (a == 4 || a == 5) a = 3;
    else if (a == 7 || a == 8) a = 6;
  }
  if (bh < h) {
    if (a == 0 || a == 7) a = 4;
    else if (a == 1 || a == 6) a = 3;
    else if (a == 2 || a == 8) a = 5;
  }
  // Centring adds one extra pixel. Example: a box 100 wide and text of extent 39 (w = 40) give x =
  // x1 + 30 + 1.
  int x = (a == 1 || a == 3 || a == 6)   ? b.x1
          : (a == 2 || a == 5 || a == 8) ? b.x2 - w
                                         : b.x1 + (bw - w) / 2 + 1;
  int y = (a == 3 || a == 4 || a == 5)   ? b.y1
          : (a == 6 || a == 7 || a == 8) ? b.y2 - h
                                         : b.y1 + (bh - h) / 2;
  c.painter.setBrush(Qt::NoBrush);
  // Clipped text is drawn one pixel right, without a shadow, inside the box grown by one pixel to
  // include its far edges.
  if (clip) {
    c.painter.save();
    c.painter.setClipRect(QRect(b.x1, b.y1, bw + 1, bh + 1));
    drawTextAt(c, x + 1, y, text, c.textColour);
    c.painter.restore();
  } else {
    // The shadow in colour 0, one pixel down and right, is drawn first so the text covers it, and
    // it is not recorded.
    if (shadow) drawTextAt(c, x + 1, y + 1, text, 0, true);
    drawTextAt(c, x, y, text, c.textColour);
  }
  if (frameKind == 1 || frameKind == 2) Moldura3D(c, b, frameKind);
}

void TextoNoPonto(Canvas& c, int x, int y, const QString& text, bool shadow) {
  // Alignment 3 with a point box puts the text's top left at (x, y).
  TextoNaCaixa(c, 3, {x, y, x, y}, text, 0, shadow, false);
}

// The returned rectangle is the ink box in painter coordinates, rounded outward to whole pixels.
// Example: ink spanning y -10..0 about the baseline has its centre at -5, so the baseline goes 5
// below the point. The shadow is drawn only for a nonnegative colour and a nonzero offset, and is
// not recorded.
QRect textCentredAt(Canvas& c, QPointF point, const QString& text, Colour shadowColour,
                    int offset) {
  QFontMetricsF m(c.painter.font());
  QRectF ink = m.tightBoundingRect(text);
  // Centre the ink, not the line box: a glyph's visual middle sits on the point.
  double x = point.x() - ink.center().x();
  double baseline = point.y() - ink.center().y();
  QPainter& p = c.painter;
  if (shadowColour >= 0 && offset != 0) {
    p.setPen(toQColor(shadowColour));
    p.drawText(QPointF(x + offset, baseline + offset), text);
  }
  p.setPen(toQColor(c.textColour));
  p.drawText(QPointF(x, baseline), text);
  recordText(c, QPointF(x, baseline), text);
  return ink.translated(x, baseline).toAlignedRect();
}

// Drawing clips to the unshifted cell but draws into the shifted one, so an offset can slide the
// text partly out of view. The recorded baseline is recomputed with the same alignment, because
// the drawText call here gives no baseline back.
void gridCellText(Canvas& c, const QRect& cell, int dx, int dy, const QString& text) {
  QPainter& p = c.painter;
  p.save();
  p.setClipRect(cell);
  p.setPen(toQColor(c.textColour));
  p.drawText(cell.translated(dx, dy), Qt::AlignCenter, text);
  p.restore();
  if (c.recorder) {
    // The baseline where Qt centres the line box in the cell.
    QFontMetricsF m(p.font());
    const QRectF line = m.boundingRect(QRectF(cell.translated(dx, dy)), Qt::AlignCenter, text);
    recordText(c, QPointF(line.left(), line.top() + m.ascent()), text);
  }
}

void verticalText(Canvas& c, int x, int y1, int y2, const QString& text) {
  QPainter& p = c.painter;
  QFontMetricsF m(p.font());
  double w = m.horizontalAdvance(text);
  p.save();
  // The origin is placed at the text's lower end, so rotating by -90 makes it read bottom to top
  // with its middle on the midpoint of y1 and y2. x becomes the left edge of the rotated line box.
  p.translate(x, (y1 + y2) / 2.0 + w / 2);
  p.rotate(-90);
  p.setPen(toQColor(c.textColour));
  p.drawText(QPointF(0, m.ascent()), text);
  p.restore();
}

void Elipse(Canvas& c, int scale, const Box& box, int penWidth, Colour pen, Colour brush,
            int penStyle, int brushStyle) {
  // Under DefineCaneta's rules, a nonpositive pen width still draws a one-pixel outline in the
  // brush colour.
  DefineCaneta(c, penWidth, pen, brushStyle, kCopy, penStyle, brush);
  c.painter.drawEllipse(rectOf(scaledBox(box, scale)));
  clearBrush(c.painter);
}

void Setor(Canvas& c, int scale, const Box& box, double start, double sweep, int penWidth,
           Colour pen, Colour brush) {
  DefineCaneta(c, penWidth, pen, kBrushSolid, kCopy, kSolid, brush);
  // This removes the outline that DefineCaneta would otherwise force. Qt takes angles in
  // sixteenths of a degree, so 90.5 becomes 1448.
  if (penWidth <= 0) c.painter.setPen(Qt::NoPen);
  c.painter.drawPie(rectOf(scaledBox(box, scale)), static_cast<int>(std::lround(start * 16)),
                    static_cast<int>(std::lround(sweep * 16)));
  clearBrush(c.painter);
}

void Arco(Canvas& c, int horizontalScale, int verticalScale, const Box& box, double start,
          double sweep, Colour colour, int width, int mode) {
  // Width comes from one scale and height from another, so the arc can follow an ellipse squeezed
  // in one direction. Flat caps end it at the exact angles.
  Box h = scaledBox(box, horizontalScale), v = scaledBox(box, verticalScale);
  QRectF r(h.x1, v.y1, h.x2 - h.x1, v.y2 - v.y1);
  QPen pen(toQColor(colour), std::max(1, width), Qt::SolidLine, Qt::FlatCap);
  c.painter.setPen(pen);
  c.painter.setBrush(Qt::NoBrush);
  setPenMode(c.painter, mode);
  if (sweep >= 360)
    c.painter.drawEllipse(r);
  else
    c.painter.drawArc(r, static_cast<int>(std::lround(start * 16)),
                      static_cast<int>(std::lround(sweep * 16)));
  clearBrush(c.painter);
}

// The ring is painted as pies w degrees wide, each starting one degree after the last, so each new
// pie covers all but the first degree of the one before and no seams show. Boxes under 45 pixels
// in either direction use 4-degree pies. Segment j fades from stop j to stop j + 1, and a segment
// ending on stop n wraps back to stop 1.
void AnelGradiente(Canvas& c, bool excludeLast, const ColourStops& stops, const Box& box, int start,
                   int sweep, Colour outline, int outlineWidth, int reference) {
  int n = std::clamp(stops.count, 0, 12);
  if (n < 1 || sweep <= 0) return;
  int segments = excludeLast ? std::max(1, n - 1) : n;
  // The last segment also takes the remainder. Example: sweep 100 over 3 segments gives 33, 33 and
  // 34 degrees, one fewer on the last with excludeLast.
  int h = sweep / segments;
  int w = (std::abs(box.x2 - box.x1) >= 45 && std::abs(box.y2 - box.y1) >= 45) ? 3 : 4;
  double theta0 = start;
  if (sweep >= 360) {
    // For a full ring the start is recomputed from 165 minus reference and start, less 2 degrees,
    // and 15 more when all twelve stops get segments.
    theta0 = norm360(165.0 - reference - start - 2 - (n == 12 && !excludeLast ? 15 : 0));
  }
  QPainter& p = c.painter;
  p.setPen(Qt::NoPen);
  QRectF r = rectOf(box);
  int m = 0;
  int total = 0;
  for (int j = 1; j <= segments; ++j) total += (j == segments ? sweep - segments * h + h - (excludeLast ? 1 : 0) : h);
  for (int j = 1; j <= segments; ++j) {
    int steps = j == segments ? sweep - segments * h + h - (excludeLast ? 1 : 0) : h;
    Colour a = stops.colour[static_cast<std::size_t>(j)];
    Colour b = stops.colour[static_cast<std::size_t>(j == n ? 1 : j + 1)];
    ColourStep step = colourStep(a, b, std::max(1, steps));
    for (int k = 0; k < steps; ++k, ++m) {
      if (!excludeLast && m == total - 1) break;  // keeps colour 1 where the ring closes
      p.setBrush(toQColor(colourAtStep(a, step, k)));
      p.drawPie(r, static_cast<int>(std::lround((theta0 + m) * 16)), w * 16);
    }
  }
  clearBrush(p);
  // The outline goes on after the fill so it lies on top: a full ellipse for a full ring,
  // otherwise an arc over the given start and sweep.
  if (outlineWidth > 0) {
    if (sweep >= 360)
      Elipse(c, 10000, box, outlineWidth, outline, kNoColour, kSolid, kBrushClear);
    else
      Arco(c, 10000, 10000, box, start, sweep, outline, outlineWidth);
  }
}

void AneisConcentricos(Canvas& c, int kind, const Box& box, int outerScale, int innerScale,
                       double start, double sweep, const ColourStops& stops) {
  int n = std::clamp(stops.count, 0, 13);
  if (n < 1) return;
  if (outerScale <= 0) outerScale = 10000;
  Box outer = scaledBox(box, outerScale), inner = scaledBox(box, innerScale);
  // radial is half the difference between the outer and inner widths, which is the band's
  // thickness in pixels.
  int radial = std::max(1, (outer.x2 - outer.x1 - (inner.x2 - inner.x1)) / 2);
  int segments = std::max(1, n - 1);
  QPainter& p = c.painter;
  p.setBrush(Qt::NoBrush);
  if (kind == 8) {
    int inset = 0;
    // Kind 8 strokes 2-pixel outlines, each one pixel further in, so neighbouring steps overlap.
    // Each segment gets radial / segments steps, and drawing stops once the inset reaches radial.
    for (int j = 1; j <= segments; ++j) {
      int steps = std::max(1, radial / segments);
      Colour a = stops.colour[static_cast<std::size_t>(j)];
      Colour b = stops.colour[static_cast<std::size_t>(std::min(j + 1, n))];
      ColourStep step = colourStep(a, b, steps);
      for (int k = 0; k < steps && inset < radial; ++k, ++inset) {
        QPen pen(toQColor(colourAtStep(a, step, k)), 2, Qt::SolidLine, Qt::FlatCap);
        p.setPen(pen);
        QRectF r(outer.x1 + inset + 1, outer.y1 + inset + 1, outer.x2 - outer.x1 - 2 * inset - 2,
                 outer.y2 - outer.y1 - 2 * inset - 2);
        if (sweep >= 360) p.drawEllipse(r);
        else p.drawArc(r, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(sweep * 16)));
      }
    }
  } else {
    // Every kind other than 8 strokes the middle ellipse repeatedly with a pen that narrows by 2
    // each step, so earlier colours survive only towards both edges. Example: radial 10 gives
    // widths 10, 8, 6, 4 and 2.
    Box middle = scaledBox(box, (outerScale + innerScale) / 2);
    QRectF r = rectOf(middle);
    for (int j = 1; j <= segments; ++j) {
      Colour a = stops.colour[static_cast<std::size_t>(j)];
      Colour b = stops.colour[static_cast<std::size_t>(std::min(j + 1, n))];
      int steps = std::max(1, radial / 2);
      ColourStep step = colourStep(a, b, steps);
      int width = radial;  // each segment starts again from the full band
      for (int k = 0; k < steps; ++k, width -= 2) {
        if (width < 1) break;
        QPen pen(toQColor(colourAtStep(a, step, k)), width, Qt::SolidLine, Qt::FlatCap);
        p.setPen(pen);
        if (sweep >= 360) p.drawEllipse(r);
        else p.drawArc(r, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(sweep * 16)));
      }
    }
  }
  clearBrush(p);
}

void Triangulo(Canvas& c, QPoint a, QPoint b, QPoint d, Colour pen, int penWidth, Colour brush,
               int brushStyle) {
  DefineCaneta(c, penWidth, pen, brushStyle, kCopy, kSolid, brush);
  const QPoint points[3] = {a, b, d};
  // The three points form a closed polygon, with pen and brush following DefineCaneta's rules.
  c.painter.drawPolygon(points, 3);
  clearBrush(c.painter);
}

void Regua(Canvas& c, int side, Box b, int divisions, int majorStep, Colour colour, int shadow,
           bool labels, int range) {
  if (b.x1 > b.x2) std::swap(b.x1, b.x2);
  if (b.y1 > b.y2) std::swap(b.y1, b.y2);
  // A box four pixels or less in either direction draws nothing. There are divisions + 1 ticks.
  // With majorStep 0 every tick is full depth and no labels appear; otherwise every majorStep-th
  // tick is full and the rest are half depth.
  if (b.x2 - b.x1 <= 4 || b.y2 - b.y1 <= 4) return;
  divisions = std::max(1, divisions);
  majorStep = std::max(0, majorStep);
  bool vertical = side == 1 || side == 2;
  int length = vertical ? b.y2 - b.y1 : b.x2 - b.x1;
  int across = vertical ? b.x2 - b.x1 : b.y2 - b.y1;
  // out is -1 for shadow 1 and +1 for shadow 2. On the left side, shadow 1 puts the guide at x1 +
  // 1 and shadow 2 at x1 - 1.
  int out = shadow == 1 ? -1 : (shadow == 2 ? 1 : 0);
  // The guide line, one pixel outside (shadow 1) or inside (shadow 2) the side.
  switch (side) {
    case 1: LinhaV(c, b.x1 - out, b.y1, b.y2, 1, 0x808080); break;
    case 2: LinhaV(c, b.x2 + out, b.y1, b.y2, 1, 0x808080); break;
    case 3: LinhaH(c, b.y1 - out, b.x1, b.x2, 1, 0x808080); break;
    default: LinhaH(c, b.y2 + out, b.x1, b.x2, 1, 0x808080); break;
  }
  for (int i = 0; i <= divisions; ++i) {
    // Example: length 100 with 3 divisions puts ticks at 0, 33, 67 and 100.
    int at = static_cast<int>(std::lround(double(i) * length / divisions));
    bool major = majorStep == 0 || i % majorStep == 0;
    int tick = majorStep == 0 || major ? across : static_cast<int>(std::lround(across / 2.0));
    int x1, y1, x2, y2;
    switch (side) {
      case 1: x1 = b.x1; x2 = b.x1 + tick; y1 = y2 = b.y1 + at; break;
      case 2: x1 = b.x2; x2 = b.x2 - tick; y1 = y2 = b.y1 + at; break;
      case 3: y1 = b.y1; y2 = b.y1 + tick; x1 = x2 = b.x1 + at; break;
      default: y1 = b.y2; y2 = b.y2 - tick; x1 = x2 = b.x1 + at; break;
    }
    // The shadow is passed on, so each tick gets its own grey copy one pixel away.
    Linha(c, x1, y1, x2, y2, 1, colour, kCopy, shadow);
    if (labels && majorStep > 0 && major) {
      // Example: range 360 with 12 divisions labels tick 3 as 090; values are padded to three
      // digits when range is 100 or more, otherwise to two.
      int value = static_cast<int>(std::lround(double(range) / divisions * i));
      QString text = QString::number(value).rightJustified(range >= 100 ? 3 : 2, '0');
      QSize size = textExtent(c, text);
      double wide = range >= 100;
      int tx, ty;
      switch (side) {
        // The offsets are multiples of the label's own size. On the left side the label sits to
        // the right of the edge, vertically centred on its tick.
        case 1: tx = b.x1 + static_cast<int>(size.width() * (wide ? 0.85 : 1.3)); ty = y1 - size.height() / 2; break;
        case 2: tx = x2 - static_cast<int>(size.width() * (wide ? 1.1 : 1.3)); ty = y1 - size.height() / 2; break;
        case 3: tx = x1 - size.width() / 2; ty = y2; break;
        default: tx = x1 - size.width() / 2; ty = b.y2 - static_cast<int>(1.7 * size.height()); break;
      }
      drawTextAt(c, tx, ty, text, c.textColour);
    }
  }
  // The side's own line is drawn last, in the ruler colour, over the guide and the roots of the
  // ticks.
  switch (side) {
    case 1: LinhaV(c, b.x1, b.y1, b.y2, 1, colour); break;
    case 2: LinhaV(c, b.x2, b.y1, b.y2, 1, colour); break;
    case 3: LinhaH(c, b.y1, b.x1, b.x2, 1, colour); break;
    default: LinhaH(c, b.y2, b.x1, b.x2, 1, colour); break;
  }
}

}  // namespace velorin
