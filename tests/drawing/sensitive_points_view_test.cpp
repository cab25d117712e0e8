// The picture of the sensitive points: the cells of the points table (the zodiac letter of the
// longitude header, the house labels, aspect glyphs only where there is an aspect), the dates
// in the prediction chart's zone and the display order, and a layout whose parts neither
// overlap nor leave the image, drawn with the aspects in their cells.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "chart/pipeline.h"
#include "drawing/glyphs.h"
#include "drawing/sensitive_points_view.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "foundations/domain_texts.h"

namespace velorin {
namespace {

SensitivePoints samplePoints() {
  SensitivePoints p;
  p.age = 30.5;
  p.longitude = {0, 123.5, 10.25, 359.99, 200, 215.5, 228.75};
  p.houseCode = {0, 3, 24, 12, 12, 12, 12};
  p.kind[1][1] = 1;   // Fatum conjunct the Sun
  p.kind[4][12] = 4;  // Age Point square the Midheaven
  p.proLunaHouseSystem = 6;
  p.agePointHouseSystem = 3;
  return p;
}

// Answers every text with its key, so that "TS" gives T (tropical) and S (sidereal mode 1).
class KeyTexts : public DefaultDomainTexts {
 public:
  std::string text(std::string_view key) const override { return std::string(key); }
};

class SensitivePointsView : public ::testing::Test {
 protected:
  void SetUp() override { setDomainTexts(&keys_); }
  void TearDown() override { setDomainTexts(nullptr); }
  KeyTexts keys_;
};

TEST_F(SensitivePointsView, LongitudeHeaderTakesTheZodiacLetterOfTheMode) {
  const struct {
    int mode;
    const char* header;
  } cases[] = {{0, "Long T"}, {1, "Long S"}, {2, "Long "}, {8, "Long "}};
  for (const auto& c : cases) EXPECT_EQ(sensitiveLongitudeHeader(c.mode).toStdString(), c.header) << c.mode;
}

TEST_F(SensitivePointsView, CellsGiveNamesLongitudesHousesAndAspects) {
  const SensitivePoints p = samplePoints();
  const struct {
    int row, column;
    const char* text;
  } cases[] = {
      {0, 0, "Ponto"},         {0, 2, "Casa X"},      {1, 0, "Fatum"},
      {6, 0, "Low Point"},     {1, 2, "1/ 2"},        {2, 2, "12"},
      {3, 2, "6"},             {2, 3, ""},             {4, 13, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sensitivePointsCell(p, 0, c.row, c.column).text.toStdString(), c.text) << c.row << "," << c.column;
  EXPECT_EQ(sensitivePointsCell(p, 0, 1, 1).text.toStdString(), formatAngle("g S m", 123.5));
  // The natal glyphs across the header, the aspect glyph only where the kind is not 0.
  EXPECT_EQ(sensitivePointsCell(p, 0, 0, 14).text, QString(bodyGlyph(12)));
  EXPECT_TRUE(sensitivePointsCell(p, 0, 0, 3).glyph);
  EXPECT_EQ(sensitivePointsCell(p, 0, 1, 3).text, QString(aspectGlyph(1)));
  EXPECT_EQ(sensitivePointsCell(p, 0, 4, 14).text, QString(aspectGlyph(4)));
  EXPECT_NE(sensitivePointsCell(p, 0, 1, 3).colour, sensitivePointsCell(p, 0, 4, 14).colour);
  EXPECT_TRUE(sensitivePointsCell(p, 0, 7, 1).text.isEmpty());
  // The house systems by their keys, the number in two digits.
  EXPECT_EQ(houseSystemName(3).toStdString(), "SistCasas03");
  EXPECT_EQ(houseSystemName(14).toStdString(), "SistCasas14");
}

TEST_F(SensitivePointsView, DatesInTheZoneAndOrderOfTheDisplay) {
  BirthData east;
  east.zoneText = "05.30 E";
  // 20:00 UT on 31 December 2030 is already the next year in India.
  const double jd = julianDayOf("+31.12.2030", "20:00:00", "00.00 GMT");
  EXPECT_EQ(sensitiveDateText(east, jd, 1).toStdString(), "01.01.2031");
  EXPECT_EQ(sensitiveDateText(east, jd, 3).toStdString(), "2031.01.01");
  BirthData west;
  west.zoneText = "03.00 W";
  EXPECT_EQ(sensitiveDateText(west, jd, 2).toStdString(), "12.31.2030");
}

TEST_F(SensitivePointsView, LayoutKeepsItsPartsApartAndInside) {
  for (int side : {200, 320, 480}) {
    const SensitivePointsLayout l = sensitivePointsLayout(side);
    const QRect wheel(l.wheel.x1, l.wheel.y1, l.wheel.width() + 1, l.wheel.height() + 1);
    EXPECT_EQ(wheel.width(), side);
    const QRect parts[] = {l.table, l.systems, l.dates, wheel, l.cycle};
    for (std::size_t i = 0; i < std::size(parts); ++i) {
      EXPECT_TRUE(QRect(QPoint(0, 0), l.size).contains(parts[i])) << side << " part " << i;
      for (std::size_t j = i + 1; j < std::size(parts); ++j)
        EXPECT_FALSE(parts[i].intersects(parts[j])) << side << " parts " << i << " and " << j;
    }
    // The wheel chosen for a room is one whose picture fits it.
    const QSize room = l.size + QSize(7, 3);
    EXPECT_GE(sensitivePointsWheelSide(room), side);
    const SensitivePointsLayout fitted = sensitivePointsLayout(sensitivePointsWheelSide(room));
    EXPECT_LE(fitted.size.width(), room.width());
    EXPECT_LE(fitted.size.height(), room.height());
  }
}

TEST_F(SensitivePointsView, AspectGlyphsFillOnlyTheirCells) {
  const SensitivePoints p = samplePoints();
  static Workspace ws;
  setEphemerisPath(VELORIN_EPHE_DIR);
  DefaultChartSettings settings;
  ChartPipeline pipeline(ws, settings);
  ASSERT_EQ(pipeline.computeNatal({"Ana", "São Paulo", "15.03.1985", false, true, "14:30:00", "03.00 W",
                                   false, "23.33.00 S", "046.38.00 W"}),
            EntryRefusal::None);
  const ChartRecord& natal = ws.natal();
  ChartRecord prediction = natal;
  prediction.jdUT += 30.5 * 365.25;
  SensitivePointsDrawing d;
  d.points = &p;
  d.natal = &natal;
  d.prediction = &prediction;
  const SensitivePointsLayout l = sensitivePointsLayout(d.wheelSide);
  QImage image(l.size, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    Canvas c{painter, Surface::Screen};
    drawSensitivePoints(c, d);
  }
  // The aspect cells of natal point 1 (column x 244..272): Fatum's row (y 28..47) holds a glyph,
  // Life Time's (48..67) is plain silver.
  auto inkIn = [&](QRect r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (image.pixelColor(x, y) != QColor(0xC0, 0xC0, 0xC0)) ++n;
    return n;
  };
  EXPECT_GT(inkIn(QRect(246, 30, 25, 16)), 10);
  EXPECT_EQ(inkIn(QRect(246, 50, 25, 16)), 0);
  // The Age Point's square to the Midheaven, in the last column.
  EXPECT_GT(inkIn(QRect(3 + 118 + 65 + 58 + 11 * 29 + 2, 90, 25, 16)), 10);
  // The six points are marked on the wheel, each at the rim of the aspect disc towards its
  // degree: marker colour appears on the wheel and nowhere else.
  auto markerIn = [&](const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (image.pixelColor(x, y) == kPointMarker) ++n;
    return n;
  };
  const QRect wheel(l.wheel.x1, l.wheel.y1, l.wheel.width(), l.wheel.height());
  EXPECT_GT(markerIn(wheel), 6 * 40);
  EXPECT_EQ(markerIn(l.table), 0);
  EXPECT_EQ(markerIn(l.cycle), 0);
}

// Six points within ten degrees: their labels on the wheel take steps inwards so that none
// touches another.
TEST_F(SensitivePointsView, CrowdedPointsLabelsKeepApart) {
  SensitivePoints p = samplePoints();
  p.longitude = {0, 338.5, 340.3, 331.8, 345.9, 333.0, 341.2};
  ChartRecord natal;
  SensitivePointsDrawing d;
  d.points = &p;
  d.natal = &natal;
  d.prediction = &natal;
  const SensitivePointsLayout l = sensitivePointsLayout(d.wheelSide);
  QImage image(l.size, QImage::Format_RGB32);
  QPainter painter(&image);
  DrawRecorder recorder;
  Canvas c{painter, Surface::Screen};
  c.recorder = &recorder;
  drawSensitivePoints(c, d);
  std::vector<QRectF> labels;
  for (const DrawnItem& i : recorder.items)
    if (i.kind == DrawnItem::Kind::Shape && i.box.width() < 60) labels.push_back(i.box);
  ASSERT_EQ(labels.size(), 6u);
  for (std::size_t i = 0; i < labels.size(); ++i)
    for (std::size_t j = i + 1; j < labels.size(); ++j) EXPECT_FALSE(labels[i].intersects(labels[j])) << i << " " << j;
}

}  // namespace
}  // namespace velorin
