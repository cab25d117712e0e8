#include "drawing/wheel.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QDir>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QTemporaryDir>

#include "chart/pipeline.h"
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

TEST(Wheel, DisplayListHoldsTheSelectedBodiesInLongitudeOrder) {
  ChartRecord chart = chartWith({{kSun, 358}, {kMoon, 2}, {kSaturn, 180}, {kMars, 90}});
  ListaExibicao list = DistribuiCorpos(chart, showing({kSun, kMoon, kSaturn}));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].body, kMoon);
  EXPECT_EQ(list[1].body, kSaturn);
  EXPECT_EQ(list[2].body, kSun);
  for (const DisplayEntry& e : list) EXPECT_DOUBLE_EQ(e.display, e.longitude);
  EXPECT_TRUE(DistribuiCorpos(chart, showing({})).empty());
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
// Crowded charts at every size, on screen and on paper: no symbol's box touches another's, a
// symbol moved off its degree points to it on the rim, and the order along the ring is kept.
TEST_F(WheelPicture, CrowdedSymbolsNeverTouch) {
  setEphemerisPath(VELORIN_EPHE_DIR);
  auto computed = [](const char* date, const char* time, const char* zone, const char* lat, const char* lon) {
    Workspace ws;
    DefaultChartSettings settings;
    ChartPipeline pipeline(ws, settings);
    EXPECT_EQ(pipeline.computeNatal({"", "", date, false, true, time, zone, false, lat, lon}), EntryRefusal::None);
    return ws.natal();
  };
  std::vector<std::pair<int, double>> ten, aries, five;
  for (int b = kSun; b <= kPluto; ++b) ten.push_back({b, 100 + 2.0 * (b - 1)});
  for (int b = kSun; b <= kPluto; ++b) aries.push_back({b, std::fmod(354 + 1.5 * (b - 1), 360.0)});
  for (int b = kSun; b <= kPluto; ++b) five.push_back({b, b <= 5 ? 200 + 0.2 * (b - 1) : 40.0 * b});
  struct Case {
    const char* name;
    ChartRecord chart;
  };
  const Case cases[] = {
      {"London 1962", computed("04.02.1962", "23:00:00", "00.00 GMT", "51.30.00 N", "000.07.00 W")},
      {"Rio 1990", computed("21.03.1990", "06:30:00", "03.00 W", "22.54.00 S", "043.14.00 W")},
      {"ten in 20 degrees", chartWith(ten)},
      {"across 0 Aries", chartWith(aries)},
      {"five in 1 degree", chartWith(five)},
  };
  struct Drawing {
    int side;
    Surface surface;
    int ring;        // 1 the central chart of a single wheel, 2 the outer chart of a bi-wheel
    int labelParts;  // paper only
  };
  const Drawing drawings[] = {{300, Surface::Screen, 1, 0},  {440, Surface::Screen, 1, 0},
                              {800, Surface::Screen, 1, 0},  {1600, Surface::Screen, 1, 0},
                              {440, Surface::Screen, 2, 0},  {800, Surface::Screen, 2, 0},
                              {3000, Surface::Paper, 1, 15}, {3000, Surface::Paper, 1, 0},
                              {3000, Surface::Paper, 2, 0}};
  for (const Case& c : cases) {
    WheelOptions options = WheelOptions::defaults();
    for (int b = 1; b <= 32; ++b) options.shown[static_cast<std::size_t>(b)] = b <= 22 || b == 31;
    const double reference = wheelReference(c.chart);
    const double frame = signFrame(reference);
    for (const Drawing& d : drawings) {
      const std::string what = std::string(c.name) + " at " + std::to_string(d.side) +
                               (d.surface == Surface::Paper ? " on paper" : "") + ", ring " + std::to_string(d.ring);
      QImage image(d.side, d.side, QImage::Format_RGB32);
      QPainter painter(&image);
      Canvas canvas{painter, d.surface};
      const Box box{0, 0, d.side - 1, d.side - 1};
      options.labelParts = d.labelParts;
      const GeometriaRoda g = d.surface == Surface::Paper
                                  ? MontaGeometriaImpressao(d.ring == 1 ? 1 : 12, box, d.labelParts, false)
                                  : MontaGeometria(d.ring == 1 ? 1 : 2, box);
      const TabelaRotulos labels = tabelaRotulos(d.ring, labelRows(d.labelParts));
      const ListaExibicao list = DistribuiCorpos(c.chart, options.shown);
      const std::vector<PlacedSymbol> placed = arrangedSymbols(canvas, g, list, reference, d.ring, labels, options);
      ASSERT_EQ(placed.size(), list.size()) << what;
      const double rim = d.ring == 2 ? g.e[14] : g.e[13];
      double previousLongitude = -1e9, previousDisplay = -1e9;
      for (std::size_t i = 0; i < placed.size(); ++i) {
        const PlacedSymbol& p = placed[i];
        for (std::size_t j = i + 1; j < placed.size(); ++j)
          EXPECT_FALSE(p.box.intersects(placed[j].box))
              << what << ": bodies " << p.body << " and " << placed[j].body << " touch";
        if (p.displaced) {
          const double a = AngulodeTela(frame, p.longitude) * M_PI / 180;
          const QPointF centre = g.box().centre();
          const QPointF degree(centre.x() + std::cos(a) * rim / 10000 * g.width() / 2,
                               centre.y() - std::sin(a) * rim / 10000 * g.height() / 2);
          EXPECT_LT(QLineF(p.pointerTo, degree).length(), 0.01) << what << ": body " << p.body;
        }
        // In longitude order from the widest gap, the drawn places keep that order.
        double longitude = p.longitude, display = p.display;
        while (longitude < previousLongitude - 1e-9) longitude += 360;
        while (display < previousDisplay - 180) display += 360;
        EXPECT_GE(display, previousDisplay - 1e-6) << what << ": body " << p.body << " out of order";
        previousLongitude = longitude;
        previousDisplay = display;
      }
      // On paper the position labels keep clear of the other bodies' symbols and labels.
      if (d.labelParts == 0) continue;
      const std::vector<PecaRotulo> pieces =
          pecasRotulos(canvas, g, list, c.chart, defaultScheme("test").paper, reference, d.ring, labels, options);
      for (const PecaRotulo& piece : pieces) {
        for (const PlacedSymbol& p : placed) {
          if (p.body == piece.body) continue;
          EXPECT_FALSE(piece.ink.intersects(p.box))
              << what << ": the label of body " << piece.body << " under body " << p.body;
        }
        for (const PecaRotulo& other : pieces) {
          if (other.body <= piece.body) continue;
          EXPECT_FALSE(piece.ink.intersects(other.ink))
              << what << ": the labels of bodies " << piece.body << " and " << other.body << " touch";
        }
      }
    }
  }
}

// Where there is room nothing moves: symbols stand on their degrees on the outer tier, without
// pointers; two bodies a degree apart are parted evenly about their mid-point.
TEST_F(WheelPicture, SymbolsWithRoomStayOnTheirDegrees) {
  std::vector<std::pair<int, double>> spread;
  for (int b = kSun; b <= kPluto; ++b) spread.push_back({b, 36.0 * b + 5});
  spread[0].second = 45;                    // the Sun mid-Taurus, so that the pair parts within its sign
  spread[1].second = spread[0].second + 1;  // the Moon a degree after the Sun
  const ChartRecord chart = chartWith(spread);
  WheelOptions options = WheelOptions::defaults();
  options.shown = showing({kSun, kMoon, kMercury, kVenus, kMars, kJupiter, kSaturn, kUranus, kNeptune, kPluto});
  QImage image(440, 440, QImage::Format_RGB32);
  QPainter painter(&image);
  Canvas canvas{painter, Surface::Screen};
  const GeometriaRoda g = MontaGeometria(1, {0, 0, 439, 439});
  const std::vector<PlacedSymbol> placed = arrangedSymbols(
      canvas, g, DistribuiCorpos(chart, options.shown), 0, 1, tabelaRotulos(1, 0), options);
  ASSERT_EQ(placed.size(), 10u);
  double sun = 0, moon = 0;
  for (const PlacedSymbol& p : placed) {
    EXPECT_EQ(p.tier, 0) << p.body;
    if (p.body == kSun) sun = p.display;
    if (p.body == kMoon) moon = p.display;
    if (p.body == kSun || p.body == kMoon) continue;
    EXPECT_FALSE(p.displaced) << p.body;
    EXPECT_NEAR(p.display, p.longitude, 1e-6) << p.body;
  }
  EXPECT_NEAR((sun + moon) / 2, spread[0].second + 0.5, 1e-6);
  EXPECT_GT(moon - sun, 1);
}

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
  const ListaExibicao list = DistribuiCorpos(chart, shown);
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
