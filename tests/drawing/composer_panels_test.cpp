#include <gtest/gtest.h>

#include <QImage>

#include "chart/pipeline.h"
#include "drawing/chart_panels.h"
#include "drawing/composer.h"
#include "drawing/glyphs.h"
#include "foundations/domain_texts.h"

namespace velorin {
namespace {

TEST(Composer, ImageWheelTypeAndLayersByTechnique) {
  struct Case {
    int code, chosenMode;
    int mode, type;
    WheelImage image;
  };
  const Case cases[] = {
      {1, 0, 0, 1, WheelImage::IMMapaG},   {20, 1, 1, 2, WheelImage::IMMapaG},
      {20, 0, 0, 1, WheelImage::IMMapaG},  {30, 2, 2, 2, WheelImage::IMMapaG},
      {1, 2, 0, 1, WheelImage::IMMapaG},   {66, 0, 3, 5, WheelImage::IMMapaG},
      {72, 0, 3, 3, WheelImage::IMMapaG},  {73, 0, 4, 4, WheelImage::IMMapaG},
      {119, 0, 0, 6, WheelImage::IMLocalSpace}, {51, 0, 0, 7, WheelImage::IMMapa},
      {60, 0, 0, 7, WheelImage::IMPrim},   {33, 0, 5, 7, WheelImage::IMComparacao},
  };
  for (const Case& c : cases) {
    int mode = displayModeFor(c.code, c.chosenMode);
    EXPECT_EQ(mode, c.mode) << c.code;
    int type = wheelTypeFor(c.code, mode);
    EXPECT_EQ(type, c.type) << c.code;
    EXPECT_EQ(imageFor(c.code, type), c.image) << c.code;
  }
  auto has = [](const std::vector<Layer>& layers, Layer l) {
    return std::find(layers.begin(), layers.end(), l) != layers.end();
  };
  auto natal = screenLayers(1, 1, true);
  EXPECT_TRUE(has(natal, Layer::CuspTicks));
  EXPECT_FALSE(has(natal, Layer::OuterRing));
  EXPECT_FALSE(has(screenLayers(1, 1, false), Layer::CuspTicks));  // houses hidden
  auto transit = screenLayers(73, 4, true);
  EXPECT_TRUE(has(transit, Layer::TransitPaths));
  EXPECT_FALSE(has(transit, Layer::OuterBodies));  // the path rings and no outer bodies
  auto ret = screenLayers(20, 2, true);
  EXPECT_TRUE(has(ret, Layer::OuterBodies));
  EXPECT_TRUE(has(ret, Layer::HeaderLines));
  EXPECT_TRUE(has(ret, Layer::Legend));
  EXPECT_TRUE(std::find(ret.begin(), ret.end(), Layer::OuterRing) < std::find(ret.begin(), ret.end(), Layer::ZodiacBand));
  EXPECT_FALSE(has(screenLayers(119, 6, true), Layer::ElementBars));
  EXPECT_FALSE(has(screenLayers(119, 6, true), Layer::HouseLines));  // no houses in local space
  EXPECT_EQ(std::string(wheelSizeKey(119)), "GLSpace");
  EXPECT_EQ(std::string(wheelSizeKey(1)), "GSimples");
}

TEST(Composer, WheelSideAndElementBarsFromTheFormLayout) {
  IniStore layout;
  layout.loadText(
      "[MDL]\nGSimples=1,L0,T0,W500,H500,NMGSimples,CP0\nComp=1,L0,T0,W0,H360,NMComp,CP0\n"
      "Prim=0,L0,T0,W300,H300,NMPrim,CP0\nSec=1,L0,T0,W99999,H0,NMSec,CP0\n"
      "[QdElementos]\nTotC=2\nC001=1,L12,T300,W70,H80,FH11,NMBox,CP0\nC002=1,L0,T0,W7,H0,NMBar,CP0\n");
  const std::pair<int, int> sides[] = {
      {1, 500}, {72, 500},                 // every other code reads "GSimples"
      {33, 360},                           // no width: the height
      {60, defaultWheelSide(60)},          // the entry is off
      {61, defaultWheelSide(61)},          // not a sensible side
      {119, defaultWheelSide(119)},        // no entry
  };
  for (auto [code, side] : sides) EXPECT_EQ(wheelSide(layout, code), side) << code;
  ElementBarLayout bars = elementBarLayout(layout);
  EXPECT_EQ(bars.left, 12);
  EXPECT_EQ(bars.top, 300);
  EXPECT_EQ(bars.height, 80);  // "H", not the "H" inside "FH"
  EXPECT_EQ(bars.barWidth, 7);

  // A count that leaves C002 out, and a layout without the section, keep the shipped values.
  IniStore partial;
  partial.loadText("[QdElementos]\nTotC=1\nC001=1,L12,T300,H80\nC002=1,W7\n");
  EXPECT_EQ(elementBarLayout(partial).height, 80);
  EXPECT_EQ(elementBarLayout(partial).barWidth, ElementBarLayout{}.barWidth);
  IniStore empty;
  ElementBarLayout fallback = elementBarLayout(empty);
  EXPECT_EQ(fallback.top, ElementBarLayout{}.top);
  EXPECT_EQ(wheelSide(empty, 1), 440);
  // The shipped bars sit inside the shipped main wheel.
  EXPECT_LE(fallback.top + fallback.height, defaultWheelSide(1));
  EXPECT_LE(fallback.left + 7 * fallback.barWidth + 2, defaultWheelSide(1));
}

TEST(Composer, LegendKeysSwapInDisplayModeOne) {
  EXPECT_EQ(legendKeys(20, 1), std::make_pair("Radical", "Revolucao"));
  EXPECT_EQ(legendKeys(20, 2), std::make_pair("Revolucao", "Radical"));
  EXPECT_EQ(legendKeys(66, 3), std::make_pair("Radical", "Lunacoes"));
}

TEST(Composer, LongCaptionsAreCut) {
  ChartRecord chart;
  chart.birth.name = std::string(200, 'N');
  chart.birth.dateText = "+15.03.1985";
  chart.birth.timeText = "14:30:00";
  chart.birth.zoneText = "03.00 W";
  QString caption = composeCaption(1, "Mapa Natal", chart, chart);
  EXPECT_EQ(caption.size(), 128);
  EXPECT_TRUE(caption.endsWith("..."));
  EXPECT_TRUE(caption.startsWith(" Mapa Natal :  NNN"));
}

// A computed chart to read cells from.
const ChartRecord& knownChart() {
  static Workspace ws;
  static bool done = [] {
    setEphemerisPath(VELORIN_EPHE_DIR);
    DefaultChartSettings settings;
    ChartPipeline pipeline(ws, settings);
    return pipeline.computeNatal({"Ana", "São Paulo", "15.03.1985", false, true, "14:30:00", "03.00 W",
                                  false, "23.33.00 S", "046.38.00 W"}) == EntryRefusal::None;
  }();
  EXPECT_TRUE(done);
  return ws.natal();
}

TEST(Composer, PaperLayersByPageKind) {
  using L = Layer;
  struct Case {
    int code, kind;
    bool houses, degreeScale;
    std::vector<Layer> layers;
  };
  const Case cases[] = {
      {1, 1, true, false, {L::Background, L::CuspTicks, L::HouseLabels, L::ZodiacBand, L::AspectDisc,
                           L::HouseLines, L::Bodies, L::AspectLines}},
      {1, 1, false, true, {L::Background, L::ZodiacBand, L::AspectDisc, L::Bodies, L::DegreeScale,
                           L::AspectLines}},
      {20, 12, true, false, {L::Background, L::OuterRing, L::OuterHouseLines, L::OuterBodies,
                             L::ZodiacBand, L::AspectDisc, L::HouseLines, L::Bodies, L::AspectLines,
                             L::Legend, L::OuterCircle}},
      {73, 8, true, false, {L::Background, L::OuterRing, L::TransitPaths, L::ZodiacBand, L::AspectDisc,
                            L::HouseLines, L::Bodies, L::AspectLines, L::TransitLegend}},
      {119, 14, true, true, {L::Background, L::ZodiacBand, L::AspectDisc, L::DegreeScale,
                             L::Bodies, L::AspectLines}},
      {33, 5, true, false, {L::Background, L::OuterRing, L::OuterHouseLines, L::OuterBodies,
                            L::ZodiacBand, L::AspectDisc, L::HouseLines, L::Bodies, L::AspectLines,
                            L::OuterCircle}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(paperLayers(c.code, c.kind, c.houses, c.degreeScale), c.layers) << c.code << "/" << c.kind;
}

class PaperEntry : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(registerGlyphFonts(VELORIN_GLYPH_FONT_DIR)); }

  // Draws the natal chart on a paper canvas of a page-shaped image filled with a sentinel colour.
  PaperResult draw(QImage& image, bool coloured, bool housesShown = true) {
    image = QImage(700, 900, QImage::Format_RGB32);
    image.fill(kSentinel);
    PaperDrawing d;
    d.techniqueCode = 1;
    d.pageKind = 1;
    d.box = {50, 100, 649, 799};
    d.central = &knownChart();
    d.paperSet = paper;
    d.options = WheelOptions::defaults();
    d.options.coloured = coloured;
    d.options.housesShown = housesShown;
    d.options.labelParts = 7;
    QPainter painter(&image);
    Canvas canvas{painter, Surface::Paper};
    return drawPaper(canvas, d);
  }
  static int colouredPixels(const QImage& image, const Box& box) {
    int n = 0;
    for (int y = box.y1; y <= box.y2; y += 2)
      for (int x = box.x1; x <= box.x2; x += 2) {
        QColor p = image.pixelColor(x, y);
        if (std::max({std::abs(p.red() - p.green()), std::abs(p.green() - p.blue()), std::abs(p.red() - p.blue())}) > 40) ++n;
      }
    return n;
  }
  static constexpr QRgb kSentinel = 0xFF010203;
  ColourSet paper = defaultScheme("test").paper;
};

TEST_F(PaperEntry, WheelInItsSquareInColourOrBlackAndWhite) {
  QImage image;
  PaperResult colour = draw(image, true);
  EXPECT_FALSE(colour.monochrome);
  // The wheel is square and centred in the box, and nothing is drawn outside it.
  EXPECT_EQ(colour.wheel.width(), colour.wheel.height());
  EXPECT_EQ(colour.wheel.x1, 50);
  EXPECT_EQ(colour.wheel.y1, 150);
  int outside = 0;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3)
      if ((x < colour.wheel.x1 - 1 || x > colour.wheel.x2 + 1 || y < colour.wheel.y1 - 1 || y > colour.wheel.y2 + 1) &&
          image.pixel(x, y) != kSentinel)
        ++outside;
  EXPECT_EQ(outside, 0);
  EXPECT_GT(colouredPixels(image, colour.wheel), 100);
  // Every body shown has its symbol inside the wheel, and the twelve house labels are there.
  const ChartRecord& chart = knownChart();
  int bodies = 0, houses = 0;
  for (const CaixaSimbolo& b : colour.centralBoxes) {
    EXPECT_TRUE(QRect(colour.wheel.x1, colour.wheel.y1, colour.wheel.width(), colour.wheel.height()).contains(b.box))
        << b.item;
    if (b.item >= 1 && b.item <= 32) ++bodies;
    else ++houses;
  }
  int shown = 0;
  WheelOptions defaults = WheelOptions::defaults();
  for (int body = 1; body <= 32; ++body)
    if (defaults.shown[static_cast<std::size_t>(body)] && chart.positions.computed[static_cast<std::size_t>(body)]) ++shown;
  EXPECT_EQ(bodies, shown);
  EXPECT_EQ(houses, 12);

  // "Colorido" off: black and white only; the next colour drawing has its colours again.
  PaperResult grey = draw(image, false, false);
  EXPECT_TRUE(grey.monochrome);
  EXPECT_EQ(colouredPixels(image, grey.wheel), 0);
  for (const CaixaSimbolo& b : grey.centralBoxes) EXPECT_LE(b.item, 32);  // houses hidden: no labels
  draw(image, true);
  EXPECT_GT(colouredPixels(image, colour.wheel), 100);
  // A paper set without colours prints in black and white too.
  paper.colourCount = 0;
  EXPECT_TRUE(draw(image, true).monochrome);
}

TEST(ChartPanels, HouseLabelsAndCoordinateCells) {
  const std::pair<int, const char*> labels[] = {{1, "12/ 1"}, {2, "1"}, {3, "1/ 2"}, {23, "11/12"}, {24, "12"}, {0, ""}};
  for (auto [code, want] : labels) EXPECT_EQ(houseLabel(code), QString(want)) << code;
  const ChartRecord& c = knownChart();
  EXPECT_EQ(coordinateCell(c, 1, false, kSun, 1).text, QString::fromUtf8("25 Pe 04' 41\""));
  EXPECT_EQ(coordinateCell(c, 1, false, kVenus, 1).text, QString::fromUtf8("22 Ár 13' 03\" R"));
  EXPECT_EQ(coordinateCell(c, 1, false, kSun, 0).text, QString(bodyGlyph(kSun)));
  EXPECT_EQ(coordinateCell(c, 1, true, kSun, 0).text, QString(kEarthGlyph));
  EXPECT_EQ(coordinateCell(c, 1, false, kSun, 2).text, houseLabel(c.houseByOrb[kSun]));
  EXPECT_EQ(coordinateCell(c, 72, false, kSun, 2).text, houseLabel(c.houseInOther[kSun]));
  BodyDetail asc = bodyDetail(c, 1, false, kAscendant);
  EXPECT_TRUE(asc.step.isEmpty());
  EXPECT_FALSE(bodyDetail(c, 1, false, kMars).step.isEmpty());
  EXPECT_EQ(bodyDetail(c, 1, true, kSun).glyph, QString(kEarthGlyph) + " ");
}

TEST(ChartPanels, AspectCells) {
  ChartRecord c;
  c.aspects.kind[kSun][kMoon] = 17;  // conjunction and parallel
  c.aspects.strength[kSun][kMoon] = 5;
  c.aspects.kind[kSun][kMars] = 4;   // a separating square 3 degrees from exact
  c.aspects.strength[kSun][kMars] = 1;
  c.aspects.orb[kSun][kMars] = -3;
  c.aspects.kind[kMoon][kMars] = 16;  // the parallel alone
  AspectCell conj = aspectCell(c, AspectTab::Zodiacal, kSun, kMoon);
  EXPECT_EQ(conj.text, QString(aspectGlyph(1)));
  EXPECT_NE(conj.fill, kNoColour);  // strong: the cell takes the aspect colour
  AspectCell square = aspectCell(c, AspectTab::Zodiacal, kSun, kMars);
  EXPECT_EQ(square.text, QString(aspectGlyph(4)));
  EXPECT_EQ(square.fill, kNoColour);
  AspectCell mirror = aspectCell(c, AspectTab::Zodiacal, kMars, kSun);
  EXPECT_EQ(mirror.text, "3s");  // separating: marked, not only greyed
  EXPECT_EQ(mirror.colour, 8421504);
  EXPECT_TRUE(aspectCell(c, AspectTab::Zodiacal, kMars, kMoon).text.isEmpty());
  EXPECT_EQ(aspectCell(c, AspectTab::Zodiacal, kMoon, kMars).text, QString(aspectGlyph(16)));
  EXPECT_EQ(aspectCell(c, AspectTab::Zodiacal, 0, 0).fill, 3158064);
  EXPECT_EQ(aspectCell(c, AspectTab::Zodiacal, kSun, kSun).fill, 10526880);
}

TEST(ChartPanels, TheAnglesConjunctTheirOwnCuspsInTheCuspGrid) {
  // In a quadrant house system the Ascendant is cusp 1 and the Midheaven cusp 10: both cells
  // show the conjunction.
  const ChartRecord& c = knownChart();
  EXPECT_EQ(aspectCell(c, AspectTab::Cusps, kAscendant, 1).text, QString(aspectGlyph(1)));
  EXPECT_EQ(aspectCell(c, AspectTab::Cusps, kMidheaven, 10).text, QString(aspectGlyph(1)));
}

TEST(ChartPanels, CuspAndInterAspectTabsAndTheApplyingOrb) {
  ChartRecord c;
  c.cuspAspects.kind[3][kSun] = 4;  // cusp 3 square the Sun, strong
  c.cuspAspects.strength[3][kSun] = 5;
  c.interAspects.kind[kMoon][kSun] = 5;  // transiting Moon trine natal Sun, strong
  c.interAspects.strength[kMoon][kSun] = 5;
  c.aspects.kind[kSun][kMars] = 3;  // an applying sextile 2 degrees from exact
  c.aspects.orb[kSun][kMars] = 2;
  // Cusps: houses across the top, bodies down the side; the cell of (body, house).
  EXPECT_EQ(aspectCell(c, AspectTab::Cusps, 0, 3).text, "3");
  EXPECT_EQ(aspectCell(c, AspectTab::Cusps, kSun, 0).text, QString(bodyGlyph(kSun)));
  AspectCell cusp = aspectCell(c, AspectTab::Cusps, kSun, 3);
  EXPECT_EQ(cusp.text, QString(aspectGlyph(4)));
  EXPECT_NE(cusp.fill, kNoColour);
  EXPECT_TRUE(aspectCell(c, AspectTab::Cusps, 3, kSun).text.isEmpty());
  // Inter-aspects: technique bodies down the side, natal across; never a strength background.
  AspectCell inter = aspectCell(c, AspectTab::InterAspects, kMoon, kSun);
  EXPECT_EQ(inter.text, QString(aspectGlyph(5)));
  EXPECT_EQ(inter.fill, kNoColour);
  EXPECT_TRUE(aspectCell(c, AspectTab::InterAspects, kSun, kMoon).text.isEmpty());
  // Below the diagonal an applying orb is white and marked.
  AspectCell orb = aspectCell(c, AspectTab::Zodiacal, kMars, kSun);
  EXPECT_EQ(orb.text, "2a");
  EXPECT_EQ(orb.colour, 0xFFFFFF);
}

// Answers every text with its key in angle brackets, so a test sees which texts a panel asks for.
class KeyEcho : public DefaultDomainTexts {
 public:
  std::string text(std::string_view key) const override { return "<" + std::string(key) + ">"; }
};

TEST(ChartPanels, HousesTableFooter) {
  ChartRecord c = knownChart();
  KeyEcho keys;
  setDomainTexts(&keys);
  const QStringList footer = housesFooter(c);
  c.houseWeights = {};
  c.houseWeights[10] = 1;
  const QStringList single = housesFooter(c);
  setDomainTexts(nullptr);
  ASSERT_EQ(footer.size(), 3);
  EXPECT_EQ(footer[0], "<SistemaCasas09>");  // the name of the house system, not its number
  EXPECT_EQ(footer[1], "<Hora Sideral>: 01h56m30s");
  // Angular 0 + 2 + 6 + 3, succedent 0 + 4 + 2 + 0, cadent 0 + 2 + 5 + 0.
  EXPECT_EQ(footer[2], "<TotalPorTipoDeCasa> [ 11< pontos> ; 6< pontos> ; 7< pontos> ]");
  EXPECT_EQ(single[2], "<TotalPorTipoDeCasa> [ 1< ponto> ; 0< pontos> ; 0< pontos> ]");
  // Houses that could not be cast at the chart's latitude: the line under the system says
  // whose cusps stand in for them.
  struct PolarTexts : KeyEcho {
    std::string text(std::string_view key) const override {
      return key == "CasasSubstituidas" ? "%1 / %2" : KeyEcho::text(key);
    }
  } polarTexts;
  c.houseSystem = 6;
  c.fallbackHouseSystem = 7;
  setDomainTexts(&polarTexts);
  const QStringList polar = housesFooter(c);
  setDomainTexts(nullptr);
  ASSERT_EQ(polar.size(), 4);
  EXPECT_EQ(polar[0], "<SistemaCasas06>");
  EXPECT_EQ(polar[1], "<SistemaCasas06> / <SistemaCasas07>");
}

TEST(ChartPanels, TheHousesFooterIsNeverCutAtTheRightEdge) {
  // In a narrow panel the totals line is broken rather than run into the frame: the strip
  // inside the right edge stays free of text below the twelve houses.
  for (int width : {240, 330, 600}) {
    QImage image(width, 420, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Canvas canvas{painter, Surface::Screen};
    DrawHousesTable(canvas, knownChart(), QRect(0, 0, width, 420));
    painter.end();
    const int footerTop = 420 * 13 / 17;
    int dark = 0;
    for (int y = footerTop; y < 415; ++y)
      for (int x = width - 8; x < width - 2; ++x) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_EQ(dark, 0) << width;
  }
}

TEST(ChartPanels, ElementBarsScaleToTheLargestSum) {
  EXPECT_EQ(elementBarHeight(70, 6, 6), 67);  // never the whole box
  EXPECT_EQ(elementBarHeight(70, 3, 6), 33);
  EXPECT_EQ(elementBarHeight(70, 0, 6), 0);
  QImage image(120, 120, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  Canvas canvas{painter, Surface::Screen};
  EXPECT_TRUE(ElementBars(canvas, {}, 0, {}).isNull());
  ElementBarLayout layout{10, 10, 70, 9};
  QRect box = ElementBars(canvas, {0, 6, 0, 3, 0, 2, 2, 2}, 0, layout);
  painter.end();
  EXPECT_FALSE(box.isNull());
  EXPECT_NE(image.pixelColor(14, 78), QColor(Qt::white));   // fire, full height
  EXPECT_EQ(image.pixelColor(23, 78), QColor(Qt::white));   // earth 0: no bar
}

// Each bar under its key, not told by its colour alone: the four elements' triangles and the
// three modalities' initials in a row over the bars, each over its own bar, none over a bar,
// readable on the ground; a layout too small for keys keeps its bars alone.
TEST(ChartPanels, ElementBarsCarryTheirKeys) {
  QImage image(120, 120, QImage::Format_RGB32);
  QPainter painter(&image);
  DrawRecorder recorder;
  Canvas canvas{painter, Surface::Screen};
  canvas.recorder = &recorder;
  const ElementBarLayout layout{10, 10, 70, 9};
  const Colour ground = 0x202020;
  const QRect area = ElementBars(canvas, {0, 6, 1, 3, 2, 2, 2, 2}, 0, layout, ground);
  QRectF bars;
  std::vector<QRectF> keys;
  for (const DrawnItem& i : recorder.items) {
    if (i.kind == DrawnItem::Kind::Shape && i.text == "bars") bars = i.box;
    if ((i.kind == DrawnItem::Kind::Shape && i.text == "key") || i.kind == DrawnItem::Kind::Text) keys.push_back(i.box);
    if (i.kind == DrawnItem::Kind::Text) {
      EXPECT_GE(contrastRatio(i.colour, ground), kGlyphContrast);
    }
  }
  ASSERT_EQ(keys.size(), 7u);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    EXPECT_LE(keys[k].bottom(), bars.top()) << k;
    EXPECT_TRUE(QRectF(area).contains(keys[k])) << k;
    // Over its own bar: the k-th bar's stretch, 2 pixels further on for the modalities.
    const double left = layout.left + layout.barWidth * static_cast<double>(k) + (k >= 4 ? 2 : 0);
    EXPECT_GE(keys[k].center().x(), left) << k;
    EXPECT_LE(keys[k].center().x(), left + layout.barWidth) << k;
  }
  recorder.items.clear();
  ElementBars(canvas, {0, 6, 1, 3, 2, 2, 2, 2}, 0, {10, 10, 70, 3}, ground);
  for (const DrawnItem& i : recorder.items) EXPECT_NE(i.text, "key");
}

}  // namespace
}  // namespace velorin

namespace velorin {
namespace {

// A bi-wheel's legend sits in the lower left corner: the element bars go to the lower right, so
// that the two never cover each other; a single wheel keeps them at the left.
TEST(ComposerScreen, ElementBarsGiveWayToABiWheelsLegend) {
  ASSERT_TRUE(registerGlyphFonts(VELORIN_GLYPH_FONT_DIR));
  for (auto [code, mode, right] : {std::tuple{1, 0, false}, std::tuple{30, 1, true}, std::tuple{72, 0, true}}) {
    QImage image(500, 500, QImage::Format_RGB32);
    ScreenDrawing d;
    d.techniqueCode = code;
    d.displayMode = displayModeFor(code, mode);
    d.wheelType = wheelTypeFor(code, d.displayMode);
    d.box = {1, 1, 494, 494};
    d.central = &knownChart();
    d.outer = &knownChart();
    d.set = defaultScheme("test").screen;
    d.options = WheelOptions::defaults();
    d.elementBars = {4, 420, 60, 8};
    QPainter painter(&image);
    Canvas canvas{painter, Surface::Screen};
    const ScreenResult r = drawScreen(canvas, d);
    ASSERT_FALSE(r.elementBox.isEmpty()) << code;
    EXPECT_EQ(r.elementBox.center().x() > 250, right) << code;
  }
}

}  // namespace
}  // namespace velorin
