#pragma once
// The picture of the sensitive points: the table of the six points (longitude, natal house and
// aspects to the natal points), the box of the house systems the Pro-Luna and the Age Point go
// through, the box of the dates of the Balance Point and the Low Point of the Age Point's house,
// the natal wheel with the six points marked on it, and beside it the Age Point's dates over its 72-year cycle. Drawn into one
// image, so that a window and a printed page show the same.
#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>

#include "drawing/composer.h"
#include "techniques/sensitive_points.h"

namespace velorin {

// The colour of the markers of the six points on the wheel.
inline const QColor kPointMarker(0xFF, 0xD0, 0x40);

// Where each part goes for a wheel side.
struct SensitivePointsLayout {
  QSize size;      // the whole image
  QRect table;     // the points table
  QRect systems;   // "Sistemas de Casas"
  QRect dates;     // "[Age Point]": the Balance Point's and Low Point's dates
  Box wheel;       // the natal wheel, under the table
  QRect cycle;     // the Age Point's cycle, beside the wheel
};
SensitivePointsLayout sensitivePointsLayout(int wheelSide);
// The largest wheel side (at least 200) with which the whole picture fits `room`.
int sensitivePointsWheelSide(QSize room);

// A cell of the points table: row 0 the header, rows 1..6 the points; column 0 the name,
// 1 the longitude, 2 the natal house, 3..14 the aspects to natal points 1..12.
struct SensitiveCell {
  QString text;
  bool glyph = false;  // in the glyph font
  Colour colour = 0;
};
SensitiveCell sensitivePointsCell(const SensitivePoints& points, int zodiacMode, int row, int column);
// "Long", a blank and the zodiac's letter of the translated "TS" (tropical, sidereal mode 1).
QString sensitiveLongitudeHeader(int zodiacMode);
// The name of a house system (0..15) as the language table gives it.
QString houseSystemName(int system);
// A day of the Age Point in the prediction chart's zone and calendar, in the display order.
QString sensitiveDateText(const BirthData& zone, double jdUT, int dateOrder);

struct SensitivePointsDrawing {
  const SensitivePoints* points = nullptr;
  const ChartRecord* natal = nullptr;       // slot 1: the wheel and its houses
  const ChartRecord* prediction = nullptr;  // slot 2: the moment, zone and zodiac mode
  ColourSet set;
  WheelOptions options;
  ElementBarLayout elementBars;  // laid out for a wheel of `elementBarsSide`
  int elementBarsSide = 440;
  QString title;  // the technique title, for the caption
  int wheelSide = 320;
  int dateOrder = 1;
};
// Clears the picture to silver and draws it; the wheel's symbol boxes answer the mouse-over.
ScreenResult drawSensitivePoints(Canvas& c, const SensitivePointsDrawing& d);

}  // namespace velorin
