// The comparison view of a synastry: the house analysis of the relationship houses, the
// overlay grid, the inter-aspects with person 1's bodies as rows, bars that stay away when
// every weight is 0, and a layout whose parts neither overlap nor leave the image.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "chart/pipeline.h"
#include "drawing/comparison_view.h"

namespace velorin {
namespace {

const ChartRecord& computedChart() {
  static Workspace ws;
  static bool done = [] {
    setEphemerisPath(VELORIN_EPHE_DIR);
    DefaultChartSettings settings;
    ChartPipeline pipeline(ws, settings);
    return pipeline.computeNatal({"Ana", "São Paulo", "15.03.1985", false, true, "14:30:00",
                                  "03.00 W", false, "23.33.00 S", "046.38.00 W"}) == EntryRefusal::None;
  }();
  EXPECT_TRUE(done);
  return ws.natal();
}

TEST(ComparisonView, HouseAnalysisTakesOwnHousesAndTheOtherPersonsOverlays) {
  ChartRecord person;
  person.positions.computed.fill(true);
  person.house.fill(1);
  person.house[3] = 5;    // Mercury in the fifth
  person.house[11] = 7;   // the Ascendant is never in the seventh, but the rule only counts
  person.house[13] = 5;   // the node is not among bodies 1..12
  person.houseWeights[5] = 4;
  person.houseWeights[8] = 0;
  BodyInts other{};
  other[2] = 9;    // in the orb before cusp 5 ("4/ 5"): counted in house 5
  other[6] = 10;   // inside house 5
  other[7] = 8;    // house 4: in no relationship house
  other[9] = 22;   // house 11
  other[10] = 15;  // before cusp 8
  const auto rows = houseAnalysis(person, other);
  EXPECT_EQ(rows[0].house, 5);
  EXPECT_EQ(rows[0].weight, 4);
  EXPECT_EQ(rows[0].own, (std::vector<int>{3}));
  EXPECT_EQ(rows[0].other, (std::vector<int>{2, 6}));
  EXPECT_EQ(rows[1].house, 7);
  EXPECT_EQ(rows[1].own, (std::vector<int>{11}));
  EXPECT_TRUE(rows[1].other.empty());
  EXPECT_EQ(rows[2].house, 8);
  EXPECT_EQ(rows[2].other, (std::vector<int>{10}));
  EXPECT_EQ(rows[3].house, 11);
  EXPECT_EQ(rows[3].other, (std::vector<int>{9}));
}

TEST(ComparisonView, OverlayGridShowsEachPersonInTheOthersHouses) {
  HouseOverlays o;
  o.firstInSecond[1] = 10;  // person 1's Sun in person 2's fifth
  o.secondInFirst[1] = 9;   // person 2's Sun in the orb of person 1's fifth cusp
  o.secondInFirst[4] = 1;   // in the orb before cusp 1
  EXPECT_EQ(overlayCell(o, 1, 1).text, "5");
  EXPECT_EQ(overlayCell(o, 1, 2).text, "4/ 5");
  EXPECT_EQ(overlayCell(o, 4, 2).text, "12/ 1");
  EXPECT_EQ(overlayCell(o, 4, 1).text, "");  // not computed
  EXPECT_TRUE(overlayCell(o, 3, 0).glyph);
  EXPECT_TRUE(overlayCell(o, 40, 1).text.isEmpty());
}

class ComparisonPicture : public ::testing::Test {
 protected:
  ChartRecord first = computedChart(), second = computedChart();
  HouseOverlays overlays;
  ComparisonResult result;
  QImage image;
  const ComparisonLayout& l() const { return result.layout; }
  void draw() {
    ComparisonDrawing d;
    d.first = &first;
    d.second = &second;
    d.overlays = overlays;
    d.set = defaultScheme("Cinza Base").screen;
    d.options.shown.fill(true);
    d.wheelSide = 300;
    const ComparisonLayout l = comparisonLayout(d.wheelSide);
    image = QImage(l.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    Canvas c{p};
    result = drawComparison(c, d);
    // Kept to look at when VELORIN_LOOK names a folder.
    if (const char* folder = std::getenv("VELORIN_LOOK"))
      image.save(QString(folder) + "/comparison-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
  }
  // Pixels of a rectangle's inside that differ from a colour.
  int differing(const QRect& r, QRgb colour) const {
    int n = 0;
    for (int y = r.top() + 2; y < r.bottom() - 1; ++y)
      for (int x = r.left() + 2; x < r.right() - 1; ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) != colour) ++n;
    return n;
  }
};

TEST_F(ComparisonPicture, InterAspectsRunPersonOneDownThePersonTwoAcross) {
  second.interAspects = {};
  second.interAspects.kind[1][5] = 1;  // person 1's Sun conjunct person 2's Mars
  second.interAspects.strength[1][5] = 5;
  draw();
  const ComparisonLayout& l = result.layout;
  const int cell = l.interAspectCell;
  auto gridCell = [&](int row, int column) {
    return QRect(l.interAspects.left() + column * cell, l.interAspects.top() + 18 + row * cell,
                 cell, cell);
  };
  EXPECT_GT(differing(gridCell(1, 5), 0x262626), 0);   // row Sun, column Mars
  EXPECT_EQ(differing(gridCell(5, 1), 0x262626), 0);   // not the mirror cell
  EXPECT_EQ(differing(gridCell(2, 2), 0x262626), 0);
}

TEST_F(ComparisonPicture, NoBarsWhenEveryWeightIsZero) {
  first.elementSums = {};
  first.houseWeights = {};
  draw();
  const ComparisonLayout& l = result.layout;
  auto well = [](const QRect& box) { return box.adjusted(0, 32, 0, 0); };
  EXPECT_EQ(differing(well(l.elements[0]), 0xB0B0B0), 0);
  EXPECT_EQ(differing(well(l.houses[0]), 0xB0B0B0), 0);
  EXPECT_GT(differing(well(l.elements[1]), 0xB0B0B0), 0);  // person 2's weights are there
  EXPECT_GT(differing(well(l.houses[1]), 0xB0B0B0), 0);
  // The boxes still answer the mouse-over.
  EXPECT_FALSE(result.screen.elementBox.isEmpty());
  EXPECT_FALSE(result.screen.houseWeightBox.isEmpty());
}

TEST_F(ComparisonPicture, SymbolBoxesOfTheSecondWheelAreTheOuterCharts) {
  draw();
  const QRect left(l().wheel[0].x1, l().wheel[0].y1, l().wheel[0].width(), l().wheel[0].height());
  const QRect right(l().wheel[1].x1, l().wheel[1].y1, l().wheel[1].width(), l().wheel[1].height());
  ASSERT_FALSE(result.screen.centralBoxes.empty());
  ASSERT_FALSE(result.screen.outerBoxes.empty());
  for (const CaixaSimbolo& b : result.screen.centralBoxes) EXPECT_TRUE(left.intersects(b.box));
  for (const CaixaSimbolo& b : result.screen.outerBoxes) EXPECT_TRUE(right.intersects(b.box));
  EXPECT_EQ(result.screen.caption, "Ana  x  Ana");
}

TEST(ComparisonView, LayoutPartsStayApartAndInsideTheImage) {
  for (int side : {240, 300, 390, 480, 700})
    for (bool beside : {false, true}) {
    const ComparisonLayout l = comparisonLayout(side, beside);
    auto rect = [](const Box& b) { return QRect(b.x1, b.y1, b.width() + 6, b.height() + 4); };
    const std::vector<QRect> parts = {rect(l.wheel[0]), rect(l.wheel[1]), l.analysis[0],
                                      l.analysis[1], l.elements[0], l.elements[1], l.houses[0],
                                      l.houses[1], l.interAspects, l.legend, l.overlayGrid};
    const QRect image(QPoint(0, 0), l.size);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_TRUE(image.contains(parts[i])) << side << " part " << i;
      for (std::size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(parts[i].intersects(parts[j])) << side << " parts " << i << " and " << j;
    }
  }
}

TEST(ComparisonView, TheRoomChoosesTheLargestWheelsThatShowEverything) {
  struct Case {
    QSize room;
    int leastSide;
    bool beside;
  };
  for (const Case& c : {Case{{1580, 950}, 580, true}, Case{{1000, 1400}, 450, false}}) {
    const ComparisonLayout l = comparisonLayoutFor(c.room);
    EXPECT_GE(l.wheel[0].width(), c.leastSide) << c.room.width();
    EXPECT_TRUE(QRect(QPoint(0, 0), c.room).contains(QRect(QPoint(0, 0), l.size))) << c.room.width();
    EXPECT_EQ(l.interAspects.top() < l.wheel[0].y2, c.beside) << c.room.width();
  }
  // A room too small for everything: wheels from its width, the rest scrolled to.
  EXPECT_EQ(comparisonLayoutFor({700, 400}).wheel[0].width() + 1, (700 - 14) / 2 - 6);
}

}  // namespace
}  // namespace velorin
