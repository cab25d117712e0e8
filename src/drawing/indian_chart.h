#pragma once
// A divisional chart drawn in the Indian manner: North Indian (a diamond in a square, the houses
// fixed with the Ascendant's at the top and the signs numbered) or South Indian (the signs
// fixed round a square of sixteen cells, the Ascendant's sign marked). Each graha shows as its
// glyph or two-letter name with its degrees and a retrograde mark, laid out inside its house
// without touching another.
#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QStringList>
#include <vector>

#include "techniques/vedic_points.h"

namespace velorin {

enum class IndianStyle { North, South };

struct IndianChartPoint {
  int point = 0;         // 0 the Ascendant, 1..9 the grahas (vedic point order)
  int sign = 1;          // 1..12 in the varga drawn
  double degrees = 0;    // into its sign of the birth chart
  bool retrograde = false;
};

struct IndianChart {
  int ascendantSign = 1;  // 1..12 in the varga drawn
  std::vector<IndianChartPoint> points;
  QString title;          // "D9 Navamsa", drawn above the North chart and inside the South one
};
// The chart of varga D`division` of the ten points.
IndianChart indianChart(const VedicPoints& points, int division);

struct IndianChartLook {
  IndianStyle style = IndianStyle::North;
  bool glyphs = true;   // the glyph fonts' symbols, else `names`
  QStringList names;    // two-letter names of the ten points, in vedic point order
  QColor ground = Qt::white, ink = Qt::black, lines = QColor(90, 90, 90), mark = QColor(170, 30, 30);
};

// What was drawn where, for the checks that nothing lies over anything: each label's box with
// the house or sign it belongs to, and each house's outline.
struct IndianChartDrawn {
  std::vector<std::pair<int, QRectF>> labels;  // house 1..12 (North) or sign 1..12 (South)
  std::vector<QPolygonF> cells;                // index 0..11: house or sign 1..12
  std::vector<QRectF> numbers;                 // the sign numbers of the North chart
};
IndianChartDrawn drawIndianChart(QPainter& painter, const QRectF& box, const IndianChart& chart,
                                 const IndianChartLook& look);

}  // namespace velorin
