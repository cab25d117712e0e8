#pragma once
// The drawing primitives every picture goes through, on a screen image or a paper page. Each
// primitive sets its own pen and brush and leaves the brush clear. Round shapes are given by a
// bounding box and a scale in ten-thousandths of it; angles are degrees counter-clockwise from
// east as seen on screen.
#include <QFont>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

#include "drawing/colours.h"

namespace velorin {

// What a picture drew and where, in device pixels: every text and glyph with the box its ink
// covers, shapes that stand apart (the element bars, a legend's miniature), and the lines and
// circles that a text or glyph must keep clear of (house lines, aspect lines, the rings).
// Attached to a canvas, the drawing code fills it; tests read it to see that nothing lies over
// anything else.
struct DrawnItem {
  enum class Kind { Text, Glyph, Shape, Line, Circle };
  Kind kind = Kind::Text;
  QString text;
  QRectF box;     // texts and glyphs: the ink's bounds; circles: the bounding square
  QPainterPath ink;  // texts and glyphs: their outlines
  Colour colour = 0;  // texts and glyphs: their ink's colour
  QLineF line;    // lines
  double width = 1;  // lines and circles: the pen width
};
struct DrawRecorder {
  std::vector<DrawnItem> items;
};

// A canvas: the painter and whether it paints on paper (several primitives differ there).
struct Canvas {
  QPainter& painter;
  Surface surface = Surface::Screen;
  Colour textColour = 0;   // set by DefineFonte
  int rotationTenths = 0;  // set by FonteGirada
  DrawRecorder* recorder = nullptr;  // when set, what is drawn is reported here
  // The boxes of the symbols and labels of the picture: the lines drawn with clearLine stop
  // short of them.
  std::vector<QRectF> keepClear{};
  bool onPaper() const { return surface == Surface::Paper; }
};

// The pieces of a line that lie outside every box.
std::vector<QLineF> linePiecesOutside(const QLineF& line, const std::vector<QRectF>& boxes);
// A line of the pen's colour and width, interrupted where it would cross a box the canvas keeps
// clear; each piece drawn is reported to the recorder.
void clearLine(Canvas& c, const QLineF& line, const QPen& pen);

// Reports to the canvas's recorder (if any) a text or glyph drawn in the painter's font from a
// point on its baseline, a shape, a line or a circle, given in the painter's coordinates.
void recordText(Canvas& c, QPointF baseline, const QString& text);
void recordShape(Canvas& c, const QRectF& box, const QString& name);
void recordLine(Canvas& c, const QLineF& line, double width);
void recordCircle(Canvas& c, QPointF centre, double radius, double width);

struct Box {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int width() const { return x2 - x1; }
  int height() const { return y2 - y1; }
  QPointF centre() const { return {(x1 + x2) / 2.0, (y1 + y2) / 2.0}; }
};

// Pen styles, pen modes and brush styles by their codes.
enum PenStyle { kSolid = 0, kDash = 1, kDot = 2, kDashDot = 3, kInsideFrame = 4 };
enum PenMode { kCopy = 0, kInvert = 1, kMerge = 2 };
enum BrushStyle {
  kBrushSolid = 0, kBrushClear, kBrushHorizontal, kBrushVertical, kBrushForward,
  kBrushBackward, kBrushCross, kBrushDiagonalCross
};
// Font style bits.
enum FontStyle { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };

// The box scaled about its centre; a scale of 0 or above 10000 keeps the whole box.
Box scaledBox(const Box& box, int scale);
// The point at `angle` on the ellipse of the scaled box.
QPoint PontoNaElipse(int scale, const Box& box, double angle);
// Screen angle of an ecliptic longitude: the sign holding `reference` starts at 165 degrees.
double AngulodeTela(double reference, double longitude);

void DefineCaneta(Canvas& c, int width, Colour pen, int brushStyle, int penMode, int penStyle,
                  Colour brush);
void Linha(Canvas& c, int x1, int y1, int x2, int y2, int width, Colour colour, int penMode = kCopy,
           int shadow = 0, int penStyle = kSolid);
void LinhaH(Canvas& c, int y, int from, int to, int width, Colour colour);
void LinhaV(Canvas& c, int x, int from, int to, int width, Colour colour);
// One pixel every `step` along a horizontal or vertical line, alternating b, a, b, ...
void LinhaPontilhada(Canvas& c, int x1, int y1, int x2, int y2, Colour a, Colour b, int step);
// Rectangle with its right and bottom edges included.
void Retangulo(Canvas& c, const Box& box, int brushStyle, int penStyle, Colour brush, Colour pen,
               int penWidth);
void frameRect(Canvas& c, const Box& box, Colour pen, int penWidth = 1);
void fillRect(Canvas& c, const Box& box, Colour colour);
// -1 bevel, 1 sunken, 2 double sunken; nothing on paper.
void Moldura3D(Canvas& c, const Box& box, int kind);
// Gradient rectangle: directions 0/7 left to right, 1/6 top to bottom, 4 rim to centre.
void Degrade(Canvas& c, int direction, const Box& box, const ColourStops& stops,
             const std::array<int, 14>* positions = nullptr, int frameKind = 0);
void Degrade2(Canvas& c, int direction, const Box& box, Colour a, Colour b, int frameKind = 0);

void DefineFonte(Canvas& c, const QString& face, int height, int style, Colour colour);
// Replaces the font by the same face rotated by tenths of a degree; 0 restores.
void FonteGirada(Canvas& c, int tenths);
QSize textExtent(Canvas& c, const QString& text);
// Alignment 0 centre-middle, 1 left-middle, 2 right-middle, 3 left-top, 4 centre-top,
// 5 right-top, 6 left-bottom, 7 centre-bottom, 8 right-bottom.
void TextoNaCaixa(Canvas& c, int alignment, const Box& box, const QString& text, int frameKind = 0,
                  bool shadow = false, bool clip = false);
void TextoNoPonto(Canvas& c, int x, int y, const QString& text, bool shadow = false);
// Text centred on a point, optionally with a shadow of `shadowColour` shifted by `offset`.
QRect textCentredAt(Canvas& c, QPointF point, const QString& text, Colour shadowColour = kNoColour,
                    int offset = 0);
// Text of an owner-drawn grid cell: centred, clipped to the cell, shifted by the offsets.
void gridCellText(Canvas& c, const QRect& cell, int dx, int dy, const QString& text);
// Text rotated 90 degrees, centred between y1 and y2.
void verticalText(Canvas& c, int x, int y1, int y2, const QString& text);

void Elipse(Canvas& c, int scale, const Box& box, int penWidth, Colour pen, Colour brush,
            int penStyle = kSolid, int brushStyle = kBrushSolid);
// Pie from `start` through `sweep` degrees counter-clockwise.
void Setor(Canvas& c, int scale, const Box& box, double start, double sweep, int penWidth,
           Colour pen, Colour brush);
// Arc; a sweep of 360 draws the whole outline.
void Arco(Canvas& c, int horizontalScale, int verticalScale, const Box& box, double start,
          double sweep, Colour colour, int width, int mode = kCopy);
// A ring of pie steps coloured along the stop list (the zodiac band's gradient ring).
void AnelGradiente(Canvas& c, bool excludeLast, const ColourStops& stops, const Box& box,
                   int start, int sweep, Colour outline, int outlineWidth, int reference);
// The band between two scales shaded along the stop list: kind 8 from the outer edge inwards,
// kind 9 from both edges to the middle line.
void AneisConcentricos(Canvas& c, int kind, const Box& box, int outerScale, int innerScale,
                       double start, double sweep, const ColourStops& stops);
void Triangulo(Canvas& c, QPoint a, QPoint b, QPoint d, Colour pen, int penWidth, Colour brush,
               int brushStyle = kBrushSolid);
// A ruler scale along one side of a box: 1 left, 2 right, 3 top, 4 bottom.
void Regua(Canvas& c, int side, Box box, int divisions, int majorStep, Colour colour, int shadow,
           bool labels, int range);

}  // namespace velorin
