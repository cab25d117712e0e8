// The Indian charts: each graha's label inside its house or sign and clear of every other label
// and of the sign numbers, in both styles, with glyphs and with names, however crowded.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "drawing/glyphs.h"
#include "drawing/indian_chart.h"

namespace velorin {
namespace {

// The corners of a box inside an outline (a hair of slack for the antialiased edge).
bool inside(const QPolygonF& cell, const QRectF& box) {
  const QRectF r = box.adjusted(0.5, 0.5, -0.5, -0.5);
  for (QPointF p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
    if (!cell.containsPoint(p, Qt::OddEvenFill)) return false;
  return true;
}

TEST(IndianChart, LabelsStayInTheirHousesAndClearOfEachOther) {
  ASSERT_TRUE(registerGlyphFonts(VELORIN_GLYPH_FONT_DIR));
  // Four spreads: all ten points in the first house, all in the narrow third, pairs in
  // neighbouring signs, one per sign.
  const std::vector<std::array<int, 10>> spreads = {
      {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
      {1, 1, 2, 2, 3, 3, 4, 4, 5, 11}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
  for (IndianStyle style : {IndianStyle::North, IndianStyle::South})
    for (bool glyphs : {true, false})
      for (int ascendant : {1, 2, 3, 7, 12})
        for (const auto& spread : spreads)
          for (int side : {300, 800}) {
            IndianChart chart;
            chart.ascendantSign = ascendant;
            chart.title = "D9 Navamsa";
            for (int i = 0; i < 10; ++i)
              chart.points.push_back({i, (spread[static_cast<std::size_t>(i)] + ascendant - 2) % 12 + 1, 29.99, i % 3 == 0});
            IndianChartLook look;
            look.style = style;
            look.glyphs = glyphs;
            look.names = QString("As,Su,Mo,Ma,Me,Ju,Ve,Sa,Ra,Ke").split(',');
            QImage image(side, side, QImage::Format_RGB32);
            QPainter painter(&image);
            const IndianChartDrawn drawn = drawIndianChart(painter, QRectF(0, 0, side, side), chart, look);
            painter.end();
            const std::string at = (style == IndianStyle::North ? "north " : "south ") + std::to_string(ascendant) +
                                   " " + std::to_string(spread[2]) + " " + std::to_string(side);
            ASSERT_EQ(drawn.labels.size(), 10u) << at;
            ASSERT_EQ(drawn.cells.size(), 12u);
            for (std::size_t a = 0; a < drawn.labels.size(); ++a) {
              const auto& [cell, box] = drawn.labels[a];
              EXPECT_TRUE(inside(drawn.cells[static_cast<std::size_t>(cell - 1)], box)) << at << " label " << a;
              for (std::size_t b = a + 1; b < drawn.labels.size(); ++b)
                EXPECT_FALSE(box.intersects(drawn.labels[b].second)) << at << " labels " << a << " " << b;
              for (const QRectF& number : drawn.numbers) EXPECT_FALSE(box.intersects(number)) << at << " label " << a;
            }
          }
}

TEST(IndianChart, NorthHousesFollowTheAscendantAndSouthSignsStay) {
  VedicPoints points;
  points.longitude[0] = 100;  // the Ascendant in Cancer
  points.longitude[2] = 5;    // the Moon in Aries
  const IndianChart d1 = indianChart(points, 1);
  EXPECT_EQ(d1.ascendantSign, 4);
  EXPECT_EQ(d1.points[2].sign, 1);
  EXPECT_NEAR(d1.points[0].degrees, 10, 1e-9);
  // The Moon at 5° Aries is in the second navamsa, Taurus; the Ascendant at 10° Cancer in the
  // fourth from Cancer, Libra.
  const IndianChart d9 = indianChart(points, 9);
  EXPECT_EQ(d9.points[2].sign, 2);
  EXPECT_EQ(d9.ascendantSign, 7);
  // Drawn North, the Moon's sign, Taurus, is the 8th house from Libra's: the lower right.
  IndianChartLook look;
  look.names = QString("As,Su,Mo,Ma,Me,Ju,Ve,Sa,Ra,Ke").split(',');
  look.glyphs = false;
  QImage image(400, 400, QImage::Format_RGB32);
  QPainter painter(&image);
  IndianChartDrawn drawn = drawIndianChart(painter, image.rect(), d9, look);
  int inEighth = 0;
  for (const auto& [house, box] : drawn.labels)
    if (house == 8) {
      ++inEighth;
      EXPECT_GT(box.center().y(), 340);
      EXPECT_GT(box.center().x(), 250);
      EXPECT_LT(box.center().x(), 350);
    }
  EXPECT_EQ(inEighth, 1);
  look.style = IndianStyle::South;
  drawn = drawIndianChart(painter, image.rect(), d9, look);
  painter.end();
  // South: Taurus is the third cell of the top row.
  int inTaurus = 0;
  for (const auto& [sign, box] : drawn.labels)
    if (sign == 2) {
      ++inTaurus;
      EXPECT_GT(box.center().x(), 200);
      EXPECT_LT(box.center().x(), 300);
      EXPECT_LT(box.center().y(), 100);
    }
  EXPECT_EQ(inTaurus, 1);  // the Moon alone: the points left at 0° Aries stay in Aries
}

}  // namespace
}  // namespace velorin
