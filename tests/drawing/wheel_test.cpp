#include "drawing/wheel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "drawing/glyphs.h"
#include "foundations/angles.h"

namespace velorin {
namespace {

TEST(Wheel, ScreenGeometryOfASixHundredPixelBox) {
  GeometriaRoda g = MontaGeometria(1, {0, 0, 600, 600});
  EXPECT_EQ(g.e[11], 8900);
  EXPECT_EQ(g.e[12], 7678);
  EXPECT_EQ(g.e[13], 7678);
  EXPECT_EQ(g.e[15], 5643);
  EXPECT_EQ(g.e[16], 8900);
  EXPECT_EQ(g.e[14], 9900);
  EXPECT_EQ(g.e[19], 5643 - 204);
  EXPECT_EQ(MontaGeometria(2, {0, 0, 600, 600}).e[11], 7800);
  GeometriaRoda paper = MontaGeometriaImpressao(1, {0, 0, 1000, 1000}, 9, true);
  EXPECT_EQ(paper.e[12], 7743);
  EXPECT_EQ(paper.e[15], static_cast<int>(std::lround(7743 * 0.61)));
  EXPECT_LT(paper.e[18], paper.e[17]);  // the degree scale has a ring of its own
}

TEST(Wheel, OrientationFollowsTheAscendantsSign) {
  // 29 Aries 40 rounds to 30: Taurus fills the sector on the left.
  EXPECT_DOUBLE_EQ(signFrame(29.0 + 40.0 / 60), 30);
  EXPECT_NEAR(AngulodeTela(signFrame(29.0 + 40.0 / 60), 29.0 + 40.0 / 60), 164.67, 0.01);
  EXPECT_DOUBLE_EQ(signFrame(100), 90);
}

// A chart with bodies at given longitudes and nothing else.
ChartRecord chartWith(const std::vector<std::pair<int, double>>& bodies) {
  ChartRecord chart;
  for (auto [b, lon] : bodies) {
    chart.positions.longitude[static_cast<std::size_t>(b)] = lon;
    chart.positions.computed[static_cast<std::size_t>(b)] = true;
  }
  std::vector<int> order;
  for (int b = 1; b <= 32; ++b) order.push_back(b);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return chart.positions.longitude[static_cast<std::size_t>(a)] < chart.positions.longitude[static_cast<std::size_t>(b)];
  });
  for (std::size_t i = 0; i < order.size(); ++i) chart.order[i + 1] = order[i];
  return chart;
}

std::array<bool, kBodySlots> showing(std::initializer_list<int> bodies) {
  std::array<bool, kBodySlots> shown{};
  for (int b : bodies) shown[static_cast<std::size_t>(b)] = true;
  return shown;
}

const DisplayEntry& entryOf(const ListaExibicao& list, int body) {
  for (const DisplayEntry& e : list)
    if (e.body == body) return e;
  static DisplayEntry none;
  ADD_FAILURE() << "body " << body << " not listed";
  return none;
}

TEST(Wheel, CrowdedBodiesAlternateRowsAndKeepTheirDistance) {
  ChartRecord two = chartWith({{kSun, 130}, {kMercury, 132}});
  ListaExibicao a = DistribuiCorpos(two, showing({kSun, kMercury}), 9);
  EXPECT_EQ(entryOf(a, kSun).row, 0);
  EXPECT_EQ(entryOf(a, kMercury).row, 1);

  ChartRecord three = chartWith({{kSun, 130}, {kMercury, 132}, {kVenus, 134}});
  ListaExibicao b = DistribuiCorpos(three, showing({kSun, kMercury, kVenus}), 9);
  EXPECT_EQ(entryOf(b, kVenus).row, 0);
  EXPECT_DOUBLE_EQ(entryOf(b, kVenus).display, 139);
  EXPECT_DOUBLE_EQ(entryOf(b, kVenus).longitude, 134);

  // Five bodies within ten degrees: order kept, every row keeps its spacing, nothing backwards.
  ChartRecord five = chartWith({{kSun, 200}, {kMoon, 202}, {kMars, 204.5}, {kJupiter, 207}, {kSaturn, 209}});
  ListaExibicao c = DistribuiCorpos(five, showing({kSun, kMoon, kMars, kJupiter, kSaturn}), 9);
  ASSERT_EQ(c.size(), 5u);
  for (int row = 0; row < 2; ++row) {
    double last = -1000;
    for (const DisplayEntry& e : c) {
      EXPECT_GE(e.display, e.longitude - 1e-9) << e.body;
      if (e.row != row) continue;
      if (last > -1000) {
        EXPECT_GE(e.display - last, (row == 0 ? 9 : 9 * 1.15) - 1e-9) << e.body;
      }
      last = e.display;
    }
  }
  for (std::size_t i = 1; i < c.size(); ++i) EXPECT_LE(c[i - 1].longitude, c[i].longitude);
}

TEST(Wheel, ClusterAcrossZeroAriesIsOneCluster) {
  ChartRecord chart = chartWith({{kSun, 358}, {kMoon, 2}, {kSaturn, 180}});
  ListaExibicao list = DistribuiCorpos(chart, showing({kSun, kMoon, kSaturn}), 9);
  ASSERT_EQ(list.size(), 3u);
  // The list starts after the largest gap, so the Sun comes before the Moon.
  EXPECT_EQ(list[1].body, kSun);
  EXPECT_EQ(list[2].body, kMoon);
  EXPECT_EQ(entryOf(list, kMoon).row, 1);
  ListaExibicao one = DistribuiCorpos(chartWith({{kSun, 10}}), showing({kSun}), 9);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_DOUBLE_EQ(one[0].display, 10);
  EXPECT_TRUE(DistribuiCorpos(chart, showing({}), 9).empty());
}

class WheelPicture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(registerGlyphFonts(VELORIN_GLYPH_FONT_DIR)); }
};

// A scheme whose band paints every sign its own, easily told colour.
ColourSet signsScheme() {
  ColourSet s = defaultScheme("test").screen;
  s.bandType = 1;
  s.colourCount = 12;
  s.anchored = false;
  for (int i = 1; i <= 12; ++i) s.stops.colour[static_cast<std::size_t>(i)] = makeColour(20 * i, 250 - 20 * i, 100);
  s.bodyBackground = s.aspectBackground = s.chartBackground = 0x202020;
  return s;
}

bool near(QColor a, QColor b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST_F(WheelPicture, BandGlyphAndAspectLineLandWhereTheyBelong) {
  ChartRecord chart = chartWith({{kSun, 100}, {kMoon, 190}});
  for (std::size_t i = 1; i <= 12; ++i) chart.cusp[i] = 30.0 * static_cast<double>(i - 1) + 5;
  chart.cusp[0] = chart.cusp[12];
  chart.cusp[13] = chart.cusp[1];
  chart.positions.longitude[kAscendant] = 5;
  chart.positions.computed[kAscendant] = true;
  chart.aspects.kind[kSun][kMoon] = 4;  // a square
  chart.aspects.strength[kSun][kMoon] = 4;
  WheelOptions options = WheelOptions::defaults();
  options.shown = showing({kSun, kMoon});
  ColourSet set = signsScheme();

  const int size = 600;
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(Qt::black);
  SymbolBoxes boxes;
  {
    QPainter painter(&image);
    Canvas canvas{painter, Surface::Screen};
    boxes = drawNatalWheel(canvas, {0, 0, size - 1, size - 1}, chart, set, options);
  }
  GeometriaRoda g = MontaGeometria(1, {0, 0, size - 1, size - 1});
  auto pixelAt = [&](double scale, double longitude) {
    QPointF centre(size / 2.0, size / 2.0);
    double a = AngulodeTela(signFrame(5), longitude) * 3.14159265358979 / 180;
    double r = scale / 10000 * (size - 1) / 2;
    return image.pixelColor(QPoint(static_cast<int>(centre.x() + std::cos(a) * r),
                                   static_cast<int>(centre.y() - std::sin(a) * r)));
  };
  // The band colour of each sign near its outer edge, away from the symbol.
  double bandRadius = g.e[12] + (g.e[11] - g.e[12]) * 0.75;
  for (int sign = 1; sign <= 12; ++sign)
    EXPECT_TRUE(near(pixelAt(bandRadius, (sign - 1) * 30 + 4), toQColor(set.stops.colour[static_cast<std::size_t>(sign)]), 6))
        << "sign " << sign;
  // The Sun's glyph has ink of the Sun's colour inside its box.
  auto sun = std::find_if(boxes.begin(), boxes.end(), [](const CaixaSimbolo& b) { return b.item == kSun; });
  ASSERT_NE(sun, boxes.end());
  int sunInk = 0;
  for (int x = sun->box.left(); x <= sun->box.right(); ++x)
    for (int y = sun->box.top(); y <= sun->box.bottom(); ++y)
      if (near(image.pixelColor(x, y), toQColor(CorCorpo(kSun, Surface::Screen)), 40)) ++sunInk;
  EXPECT_GT(sunInk, 20);
  // The square's line is red at its middle.
  QPointF centre(size / 2.0, size / 2.0);
  auto at = [&](double longitude) {
    double a = AngulodeTela(signFrame(5), longitude) * 3.14159265358979 / 180;
    double r = g.e[19] / 10000.0 * (size - 1) / 2;
    return QPointF(centre.x() + std::cos(a) * r, centre.y() - std::sin(a) * r);
  };
  QPointF middle = (at(100) + at(190)) / 2;
  bool red = false;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      QColor p = image.pixelColor(QPoint(static_cast<int>(middle.x()) + dx, static_cast<int>(middle.y()) + dy));
      red = red || (p.red() > 200 && p.green() < 60 && p.blue() < 60);
    }
  EXPECT_TRUE(red);
}

TEST_F(WheelPicture, LunationMarkersInTwoRings) {
  QImage image(500, 500, QImage::Format_RGB32);
  image.fill(Qt::black);
  std::array<double, 12> news{}, fulls{};
  for (int k = 0; k < 12; ++k) {
    news[static_cast<std::size_t>(k)] = 10 + 30.0 * k;
    fulls[static_cast<std::size_t>(k)] = 190 + 30.0 * k;
  }
  SymbolBoxes boxes;
  ColourSet set = signsScheme();
  GeometriaRoda g = MontaGeometria(5, {0, 0, 499, 499});
  {
    QPainter painter(&image);
    Canvas canvas{painter, Surface::Screen};
    DesenhaMarcasLunacao(canvas, g, set, 0, news, fulls, 3, true, &boxes);
  }
  ASSERT_EQ(boxes.size(), 24u);
  // Every marker lies in the outer ring and has ink.
  for (const CaixaSimbolo& b : boxes) {
    QPoint centre = b.box.center();
    double r = std::hypot(centre.x() - 249.5, centre.y() - 249.5) / 249.5 * 10000;
    EXPECT_GT(r, g.e[16] - 300) << b.item;
    EXPECT_LT(r, g.e[14] + 300) << b.item;
    bool ink = false;
    for (int x = b.box.left(); x <= b.box.right() && !ink; ++x)
      for (int y = b.box.top(); y <= b.box.bottom() && !ink; ++y) ink = image.pixelColor(x, y) != QColor(Qt::black);
    EXPECT_TRUE(ink) << b.item;
  }
}

// Position labels on paper, for every label-part set that draws them and both the central and
// the outer chart: on both halves of the wheel, with the ray upright, level and between, in
// both rows, no two pieces of one label overlap, and each label reads from left to right (or
// top to bottom where its ray stands upright).
TEST_F(WheelPicture, PositionLabelPiecesEachHaveTheirOwnPlace) {
  // The Ascendant at 0 Aries puts 15 Aries on the left of the wheel and 15 Libra on its right.
  ChartRecord chart = chartWith({{kSun, 15.2}, {kMoon, 17.4}, {kMercury, 60.9}, {kVenus, 105.5},
                                 {kMars, 150.3}, {kJupiter, 195.1}, {kSaturn, 197.7},
                                 {kUranus, 240.2}, {kNeptune, 285.8}, {kPluto, 330.6}});
  chart.positions.longitude[kAscendant] = 0;
  for (int b = kSun; b <= kPluto; ++b) chart.positions.speed[static_cast<std::size_t>(b)] = -0.1;
  chart.positions.speed[kSun] = 0;  // stationary: the widest mark
  chart.positions.speed[kJupiter] = 0;
  const auto shown = showing({kSun, kMoon, kMercury, kVenus, kMars, kJupiter, kSaturn, kUranus,
                              kNeptune, kPluto});
  const ListaExibicao list = DistribuiCorpos(chart, shown, 9 * 1.1);
  ASSERT_EQ(entryOf(list, kMoon).row, 1);  // a crowded body in the inner row on each half
  ASSERT_EQ(entryOf(list, kSaturn).row, 1);
  const ColourSet set = defaultScheme("test").paper;
  WheelOptions options = WheelOptions::defaults();
  options.shown = shown;

  for (int variant : {1, 2}) {
    for (int parts = 1; parts <= 15; ++parts) {
      const int rows = labelRows(parts);
      if (rows == 0) continue;
      options.labelParts = parts;
      QImage image(1000, 1000, QImage::Format_RGB32);
      QPainter painter(&image);
      Canvas canvas{painter, Surface::Paper};
      GeometriaRoda g = MontaGeometriaImpressao(variant == 1 ? 1 : 8, {0, 0, 999, 999}, parts, false);
      const TabelaRotulos labels = tabelaRotulos(variant, rows);
      std::vector<PecaRotulo> pieces =
          pecasRotulos(canvas, g, list, chart, set, 0, variant, labels, options);
      // The symbols are drawn over the labels: no piece may lie under its own body's glyph.
      SymbolBoxes symbols;
      DesenhaCorpos(canvas, g, list, set, 0, variant, labels, options, &symbols);
      const int margin = static_cast<int>(std::lround(g.width() * (g.e[13] - g.e[15]) / 10000.0 * 0.01));
      for (const DisplayEntry& d : list) {
        std::vector<PecaRotulo> label;
        for (const PecaRotulo& p : pieces)
          if (p.body == d.body) label.push_back(p);
        std::string what = "variant " + std::to_string(variant) + ", parts " +
                           std::to_string(parts) + ", body " + std::to_string(d.body);
        // Degrees always; sign, minutes and mark as asked. The mark is a piece of its own in
        // three rows, and otherwise ends the degrees (parts 9) or the minutes (parts 13).
        int want = 1 + (rows > 1 && (parts & 2)) + ((parts & 4) != 0) + ((parts & 8) && rows == 3);
        ASSERT_EQ(static_cast<int>(label.size()), want) << what;
        if (parts & 8) {
          QString all;
          for (const PecaRotulo& p : label) all += p.text;
          EXPECT_TRUE(all.endsWith(d.body == kSun || d.body == kJupiter ? kStationaryMark : kRetrogradeMark))
              << what << ": " << all.toStdString();
        }
        QRect glyph;
        for (const CaixaSimbolo& b : symbols)
          if (b.item == d.body) glyph = b.box.adjusted(margin, margin, -margin, -margin);
        for (std::size_t i = 0; i < label.size(); ++i) {
          EXPECT_FALSE(label[i].ink.isEmpty()) << what;
          EXPECT_FALSE(label[i].ink.intersects(QRectF(glyph))) << what << ": part " << label[i].part << " under the symbol";
          for (std::size_t j = i + 1; j < label.size(); ++j)
            EXPECT_FALSE(label[i].ink.intersects(label[j].ink))
                << what << ": parts " << label[i].part << " and " << label[j].part << " overlap";
        }
        std::sort(label.begin(), label.end(),
                  [](const PecaRotulo& x, const PecaRotulo& y) { return x.part < y.part; });
        for (std::size_t i = 1; i < label.size(); ++i) {
          QPointF step = label[i].at - label[i - 1].at;
          EXPECT_TRUE(step.x() > 0 || step.y() > 0)
              << what << ": part " << label[i].part << " reads before part " << label[i - 1].part;
        }
      }
    }
  }
}

TEST(ColourSchemeTable, EmptyTableGetsTheBaseSchemeAndWritesRoundTrip) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  {
    TaqZOD table;
    ASSERT_TRUE(table.AbreZOD(folder.path()));
    tCoresZod base = table.load(9);
    EXPECT_EQ(base.name, "Cinza Base");
    EXPECT_GT(base.code, 0);
    ASSERT_EQ(table.names().size(), 1u);

    tCoresZod mine = defaultScheme("Minha");
    mine.screen.bandType = 1;
    mine.screen.colourCount = 6;  // six colours in sign mode become the four elements
    for (int i = 1; i <= 6; ++i) mine.screen.stops.colour[static_cast<std::size_t>(i)] = i * 1000;
    mine.paper.colourCount = 0;
    int code = table.store(mine);
    ASSERT_GT(code, 0);
    tCoresZod back = table.load(code);
    EXPECT_EQ(back.name, "Minha");
    EXPECT_EQ(back.screen.colourCount, 4);
    EXPECT_EQ(back.screen.stops.colour[5], 1000);  // Leo takes the first colour again
    EXPECT_EQ(back.paper.colourCount, 0);
  }
  // The next start finds what was stored.
  TaqZOD again;
  ASSERT_TRUE(again.AbreZOD(folder.path()));
  EXPECT_EQ(again.names().size(), 2u);
}

}  // namespace
}  // namespace velorin
