// Nothing drawn over anything: on crowded wheels at every size, single and bi-wheels, on screen
// and on paper with position labels, no two texts or glyphs (or a legend, or the element bars)
// overlap, and no text or glyph lies under a line or on a circle of the wheel. The drawing code
// reports what it draws to a recorder; the checks read the boxes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QPainter>
#include <QPainterPathStroker>
#include <cmath>

#include "chart/pipeline.h"
#include "chart/zodiac_tables.h"
#include "foundations/angles.h"
#include "drawing/colour_schemes.h"
#include "drawing/composer.h"
#include "drawing/glyphs.h"
#include "drawing/primitives.h"
#include "drawing/transit_rings.h"
#include "drawing/wheel.h"
#include "drawing/dial_strip.h"
#include "drawing/page.h"
#include "printing/chart_page.h"
#include "printing/print_job.h"

namespace velorin {
namespace {

using Kind = DrawnItem::Kind;

bool solid(const DrawnItem& i) { return i.kind == Kind::Text || i.kind == Kind::Glyph || i.kind == Kind::Shape; }

// Half a pixel of tolerance: antialiased edges of neighbours may share a pixel.
QRectF inner(const QRectF& r) { return r.adjusted(0.5, 0.5, -0.5, -0.5); }

// A stroke's outline: the line or circle as the pen covers it.
QPainterPath stroke(const DrawnItem& i) {
  QPainterPath path;
  if (i.kind == Kind::Line) {
    path.moveTo(i.line.p1());
    path.lineTo(i.line.p2());
  } else {
    path.addEllipse(i.box);
  }
  QPainterPathStroker stroker;
  stroker.setWidth(std::max(1.0, i.width));
  stroker.setCapStyle(Qt::FlatCap);
  return stroker.createStroke(path);
}

// Whether two things overlap: their boxes, and for texts and glyphs their very ink.
bool meet(const DrawnItem& a, const DrawnItem& b) {
  if (!inner(a.box).intersects(inner(b.box))) return false;
  if (a.kind == Kind::Shape || b.kind == Kind::Shape) return true;
  return a.ink.intersects(b.ink);
}

std::string name(const DrawnItem& i) {
  const char* kind = i.kind == Kind::Glyph ? "glyph" : i.kind == Kind::Shape ? "shape" : "text";
  return std::string(kind) + " '" + i.text.toStdString() + "' at " + std::to_string(int(i.box.x())) + "," +
         std::to_string(int(i.box.y()));
}

// Every overlap of the picture, described; and what lies outside the picture's box.
std::vector<std::string> overlaps(const DrawRecorder& r, const QRectF& picture) {
  std::vector<std::string> out;
  const auto& items = r.items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!solid(items[i])) continue;
    if (!picture.contains(inner(items[i].box))) out.push_back(name(items[i]) + " leaves the picture");
    for (std::size_t j = 0; j < items.size(); ++j) {
      const DrawnItem& o = items[j];
      if (j > i && solid(o) && meet(items[i], o)) out.push_back(name(items[i]) + " over " + name(o));
      if (o.kind != Kind::Line && o.kind != Kind::Circle) continue;
      const QPainterPath line = stroke(o);
      if (!line.intersects(inner(items[i].box))) continue;
      if (items[i].kind != Kind::Shape && !line.intersects(items[i].ink)) continue;
      out.push_back(name(items[i]) + (o.kind == Kind::Line ? " under a line" : " on a circle of radius " +
                                      std::to_string(int(o.box.width() / 2))));
    }
  }
  return out;
}

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (std::size_t i = 0; i < v.size() && i < 8; ++i) s += "\n  " + v[i];
  if (v.size() > 8) s += "\n  ... and " + std::to_string(v.size() - 8) + " more";
  return s;
}

ChartRecord computed(const char* date, const char* time, const char* zone, const char* lat, const char* lon) {
  Workspace ws;
  DefaultChartSettings settings;
  ChartPipeline pipeline(ws, settings);
  EXPECT_EQ(pipeline.computeNatal({"", "", date, false, true, time, zone, false, lat, lon}), EntryRefusal::None);
  return ws.natal();
}

class NothingOverAnything : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(registerGlyphFonts(VELORIN_GLYPH_FONT_DIR));
    setEphemerisPath(VELORIN_EPHE_DIR);
    london = new ChartRecord(computed("04.02.1962", "23:00:00", "00.00 GMT", "51.30.00 N", "000.07.00 W"));
    rio = new ChartRecord(computed("21.03.1990", "06:30:00", "03.00 W", "22.54.00 S", "043.14.00 W"));
  }
  static void TearDownTestSuite() {
    delete london;
    delete rio;
  }
  static WheelOptions manyBodies() {
    WheelOptions o = WheelOptions::defaults();
    for (int b = 1; b <= 32; ++b) o.shown[static_cast<std::size_t>(b)] = b <= 22 || b == 31;
    return o;
  }
  static ChartRecord* london;
  static ChartRecord* rio;
};
ChartRecord* NothingOverAnything::london = nullptr;
ChartRecord* NothingOverAnything::rio = nullptr;

TEST_F(NothingOverAnything, OnScreenWheelsOfEverySize) {
  struct Technique {
    int code, displayMode;
  };
  // Natal; a return as a bi-wheel; composite with its header lines; daily transits; lunations;
  // fast and slow transits with their ring legends.
  const Technique techniques[] = {{1, 0}, {20, 1}, {31, 0}, {72, 3}, {66, 3}, {73, 4}, {74, 4}};
  for (const Technique& t : techniques)
    for (int side : {300, 440, 800, 1600}) {
      QImage image(side + 6, side + 4, QImage::Format_RGB32);
      QPainter painter(&image);
      DrawRecorder recorder;
      Canvas canvas{painter, Surface::Screen};
      canvas.recorder = &recorder;
      ScreenDrawing d;
      d.techniqueCode = t.code;
      d.displayMode = t.displayMode;
      d.wheelType = wheelTypeFor(t.code, t.displayMode);
      d.box = {0, 0, side, side};
      d.central = london;
      d.outer = t.code == 1 ? nullptr : rio;
      d.set = defaultScheme("test").screen;
      d.options = manyBodies();
      d.elementBars = ElementBarLayout{};
      drawScreen(canvas, d);
      const auto found = overlaps(recorder, QRectF(0, 0, side + 5, side + 3));
      EXPECT_TRUE(found.empty()) << "technique " << t.code << " at " << side << " px:" << joined(found);
    }
}

TEST_F(NothingOverAnything, OnPaperWithPositionLabels) {
  // A single chart, a bi-wheel chart, the transits and the lunations pages' wheels.
  struct Page {
    int code, kind;
  };
  const Page pages[] = {{1, 1}, {30, 12}, {74, 8}, {66, 9}, {72, 7}};
  for (const Page& p : pages)
    for (int labels : {0, 1, 9, 15}) {
      QImage image(2400, 2400, QImage::Format_RGB32);
      QPainter painter(&image);
      DrawRecorder recorder;
      Canvas canvas{painter, Surface::Paper};
      canvas.recorder = &recorder;
      PaperDrawing d;
      d.techniqueCode = p.code;
      d.pageKind = p.kind;
      d.box = {0, 0, 2399, 2399};
      d.central = london;
      d.outer = p.code == 1 ? nullptr : rio;
      d.paperSet = defaultScheme("test").paper;
      d.options = manyBodies();
      d.options.labelParts = labels;
      drawPaper(canvas, d);
      const auto found = overlaps(recorder, QRectF(0, 0, 2400, 2400));
      EXPECT_TRUE(found.empty()) << "page kind " << p.kind << " of technique " << p.code << ", labels "
                                 << labels << ":" << joined(found);
    }
}

// A chart of the given bodies at the given longitudes, in longitude order.
ChartRecord chartWith(const std::vector<std::pair<int, double>>& bodies) {
  ChartRecord chart;
  for (auto [b, longitude] : bodies) {
    chart.positions.longitude[static_cast<std::size_t>(b)] = longitude;
    chart.positions.computed[static_cast<std::size_t>(b)] = true;
  }
  chart.order = longitudeOrder(chart.positions);
  return chart;
}

// Crowded signs keep their symbols: each symbol moved off its degree is drawn within its own
// sign's 30 degrees while the sign has room (its pointer shows the degree). The London chart of
// 4 February 1962 at 08:00 has eight bodies between 1 and 19 Aquarius; a crowd astride the
// cusp of Capricorn and Aquarius (Mars 2 and Saturn 3 Aquarius) was pushed into Capricorn.
TEST_F(NothingOverAnything, SymbolsStayInTheirOwnSign) {
  const ChartRecord morning = computed("04.02.1962", "08:00:00", "00.00 GMT", "51.30.00 N", "000.07.00 W");
  const ChartRecord astride = chartWith({{1, 15}, {3, 335}, {4, 95}, {6, 297}, {8, 299}, {5, 302}, {7, 303},
                                         {2, 305}, {9, 250}, {10, 200}});
  struct Picture {
    const ChartRecord& chart;
    Surface surface;
    int side, labels;
  };
  // (Smaller wheels and fuller labels leave these signs no room. With degree labels on paper the
  // London crowd takes a second labelled tier, its symbols smaller.)
  const Picture pictures[] = {{morning, Surface::Screen, 800, 0}, {morning, Surface::Screen, 1600, 0},
                              {astride, Surface::Screen, 440, 0}, {astride, Surface::Screen, 1600, 0},
                              {astride, Surface::Paper, 2400, 0}, {astride, Surface::Paper, 1200, 1},
                              {morning, Surface::Paper, 2400, 9}, {morning, Surface::Paper, 1200, 9}};
  for (const Picture& p : pictures) {
    const double frame = signFrame(wheelReference(p.chart));
    WheelOptions options = WheelOptions::defaults();
    QImage image(p.side, p.side, QImage::Format_RGB32);
    QPainter painter(&image);
    DrawRecorder recorder;
    Canvas canvas{painter, p.surface};
    canvas.recorder = &recorder;
    if (p.surface == Surface::Paper) {
      PaperDrawing d;
      d.box = {0, 0, p.side - 1, p.side - 1};
      d.central = &p.chart;
      d.paperSet = defaultScheme("test").paper;
      d.options = options;
      d.options.labelParts = p.labels;
      drawPaper(canvas, d);
    } else {
      drawNatalWheel(canvas, {0, 0, p.side - 1, p.side - 1}, p.chart, defaultScheme("test").screen, options);
    }
    const std::string what = std::string(&p.chart == &morning ? "London" : "astride") +
                             (p.surface == Surface::Paper ? " on paper " : " on screen ") +
                             std::to_string(p.side) + " px, labels " + std::to_string(p.labels);
    // The wheel's centre: its circles are concentric.
    QPointF centre;
    for (const DrawnItem& i : recorder.items)
      if (i.kind == Kind::Circle) centre = i.box.center();
    int found = 0;
    for (int b = 1; b <= 32; ++b) {
      const std::size_t slot = static_cast<std::size_t>(b);
      if (!options.shown[slot] || !p.chart.positions.computed[slot]) continue;
      for (const DrawnItem& i : recorder.items) {
        if (i.kind != Kind::Glyph || i.text != QString(bodyGlyph(b))) continue;
        ++found;
        const QPointF at = i.box.center() - centre;
        const double angle = std::atan2(-at.y(), at.x()) * 180 / M_PI;
        const double longitude = p.chart.positions.longitude[slot];
        const double into = normMod(angle - AngulodeTela(frame, std::floor(longitude / 30) * 30), 360);
        EXPECT_LT(into, 30) << what << ": body " << b << " at " << longitude << " drawn " << into
                            << " degrees into its sign";
      }
    }
    EXPECT_GE(found, 10) << what;
  }
}

// The twelve glyphs of a dial: none over another, none outside the box.
void expectGlyphsApart(const DrawRecorder& recorder, const QRectF& box, const std::string& what) {
  std::vector<const DrawnItem*> glyphs;
  for (const DrawnItem& i : recorder.items)
    if (i.kind == Kind::Glyph) glyphs.push_back(&i);
  EXPECT_EQ(glyphs.size(), 12u) << what;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    EXPECT_TRUE(box.contains(inner(glyphs[i]->box))) << what << ": " << name(*glyphs[i]) << " leaves the dial";
    for (std::size_t j = i + 1; j < glyphs.size(); ++j)
      EXPECT_FALSE(inner(glyphs[i]->box).intersects(inner(glyphs[j]->box)))
          << what << ": " << name(*glyphs[i]) << " over " << name(*glyphs[j]);
  }
}

// An A4 sheet at 600 dpi: its width in pixels, and its printable area as a printer reports it.
constexpr int kA4Width = 4960;
bool a4Sheet(tAreaImpressao& area) {
  PrinterQuery q;
  q.dpiX = q.dpiY = 600;
  q.physicalWidth = q.printableWidth = kA4Width;
  q.physicalHeight = q.printableHeight = 7016;
  q.sizeMmX = 210;
  q.sizeMmY = 297;
  return pageGeometry(q, 0, 0, false, 100, area);
}

// The printed dial, across a page (transits, lunations) and upright beside the chart page's
// tables, and the window's dial strip: "AC" and "MC" are twice a planet's width, and crowds of
// symbols in a degree or two, one at the scale's end, spread so that no two glyphs touch and
// none leaves the dial.
TEST_F(NothingOverAnything, PrintedDialSymbolsApart) {
  tAreaImpressao area;
  ASSERT_TRUE(a4Sheet(area));
  PageFrame frame = pageFrame(area, false, 3);
  PrintJob job;
  std::vector<std::pair<int, double>> anglesAmongPlanets, allAtTheEnd, spread;
  for (int b = 1; b <= 12; ++b) {
    // Mars 2, the Ascendant 2.5, Saturn 3 and the Midheaven 3.5 of their signs.
    const double place = b == 5 ? 2 : b == 11 ? 2.5 : b == 7 ? 3 : b == 12 ? 3.5 : 8 + 1.7 * b;
    anglesAmongPlanets.push_back({b, 30 * (b % 12) + place});
    allAtTheEnd.push_back({b, 30 * b + 28.5 + 0.1 * b});
    spread.push_back({b, 30 * b + 2.4 * b});
  }
  for (const ChartRecord& chart : {chartWith(anglesAmongPlanets), chartWith(allAtTheEnd), chartWith(spread)})
    for (int orientation : {3, 2}) {
      QImage image(kA4Width, 2400, QImage::Format_RGB32);
      QPainter painter(&image);
      DrawRecorder recorder;
      Canvas canvas{painter, Surface::Paper};
      canvas.recorder = &recorder;
      PageContext page{canvas, frame, job, {}};
      DialLayout dial;
      dial.orientation = orientation;
      if (orientation == 3) {
        dial.outer = {area.left, 100, area.rightEdge, YPagina(area, 100, 720)};
        const int middle = (dial.outer.y1 + dial.outer.y2) / 2;
        dial.scale = {XPagina(area, dial.outer.x1, 300), middle, XPagina(area, dial.outer.x2, -300),
                      YPagina(area, middle, 120)};
      } else {
        dial.outer = {XPagina(area, area.rightEdge, -1000), 100, area.rightEdge, 2300};
        const int centre = (dial.outer.x1 + dial.outer.x2) / 2;
        dial.scale = {XPagina(area, centre, -170), YPagina(area, dial.outer.y1, 83), centre,
                      YPagina(area, dial.outer.y2, -83)};
      }
      printDial(page, dial, true, chart);
      const QRectF outer(dial.outer.x1, dial.outer.y1, dial.outer.width(), dial.outer.height());
      expectGlyphsApart(recorder, outer, "printed, orientation " + std::to_string(orientation));
      // The window's dial strip, in the same orientation.
      QImage screen(400, 400, QImage::Format_RGB32);
      QPainter screenPainter(&screen);
      DrawRecorder screenRecorder;
      Canvas screenCanvas{screenPainter, Surface::Screen};
      screenCanvas.recorder = &screenRecorder;
      const DialLayout strip = defaultDialLayout(orientation);
      drawDialStrip(screenCanvas, strip, chart);
      expectGlyphsApart(screenRecorder, QRectF(strip.outer.x1, strip.outer.y1, strip.outer.width(), strip.outer.height()),
                        "on screen, orientation " + std::to_string(orientation));
    }
}

// The printed aspect grid, as small as the progressions page has it and as large as the chart
// page's: every glyph (bodies, "AC" and "MC", aspects) inside its own cell.
TEST_F(NothingOverAnything, PrintedAspectGridGlyphsFitTheirCells) {
  tAreaImpressao area;
  ASSERT_TRUE(a4Sheet(area));
  PageFrame frame = pageFrame(area, false, 3);
  PrintJob job;
  for (int side : {700, 1000, 1600}) {
    QImage image(side + 20, side + 20, QImage::Format_RGB32);
    QPainter painter(&image);
    DrawRecorder recorder;
    Canvas canvas{painter, Surface::Paper};
    canvas.recorder = &recorder;
    PageContext page{canvas, frame, job, {}};
    const Box box{10, 10, 10 + side, 10 + side};
    printAspectGrid(page, box, true, 61, london->aspects, true);
    int glyphs = 0;
    for (const DrawnItem& i : recorder.items) {
      if (i.kind != Kind::Glyph) continue;
      ++glyphs;
      const int column = static_cast<int>((i.box.center().x() - box.x1) * 13 / side);
      const int row = static_cast<int>((i.box.center().y() - box.y1) * 13 / side);
      const QRectF cell(box.x1 + column * side / 13.0, box.y1 + row * side / 13.0, side / 13.0, side / 13.0);
      EXPECT_TRUE(cell.adjusted(1, 1, -1, -1).contains(i.box)) << side << " px: " << name(i) << " in cell " << row << "," << column;
    }
    EXPECT_GT(glyphs, 36) << side;
  }
}

// Every shipped colour scheme, on screen and on paper: the body symbols stand out from the
// body ring's background by 3:1 at least, the house numbers from the chart's background by 4.5:1.
TEST_F(NothingOverAnything, ShippedSchemesKeepSymbolsAndNumbersLegible) {
  QTemporaryDir folder;
  ASSERT_TRUE(QFile::copy(QString(VELORIN_GLYPH_FONT_DIR) + "/../_ZOD/Zod.DB", folder.filePath("Zod.DB")));
  TaqZOD table;
  ASSERT_TRUE(table.AbreZOD(folder.path()));
  ASSERT_GE(table.names().size(), 5u);
  for (const auto& [code, schemeName] : table.names()) {
    const tCoresZod scheme = table.load(code);
    for (Surface surface : {Surface::Screen, Surface::Paper}) {
      const ColourSet& set = surface == Surface::Screen ? scheme.screen : scheme.paper;
      QImage image(600, 600, QImage::Format_RGB32);
      QPainter painter(&image);
      DrawRecorder recorder;
      Canvas canvas{painter, surface};
      canvas.recorder = &recorder;
      drawNatalWheel(canvas, {0, 0, 599, 599}, *london, set, manyBodies());
      const std::string what = schemeName.toStdString() + (surface == Surface::Paper ? " on paper" : " on screen");
      int symbols = 0, numbers = 0;
      for (const DrawnItem& item : recorder.items) {
        const bool body = item.kind == Kind::Glyph && item.text.size() == 1 &&
                          [&] { for (int b = 1; b <= 32; ++b) if (item.text == QString(bodyGlyph(b))) return true; return false; }();
        const bool house = item.kind == Kind::Text && QString("IVX").contains(item.text.at(0));
        if (body) {
          ++symbols;
          EXPECT_GE(contrastRatio(item.colour, set.bodyBackground), kGlyphContrast) << what << ": " << item.text.toStdString();
        }
        if (house) {
          ++numbers;
          EXPECT_GE(contrastRatio(item.colour, set.chartBackground), kTextContrast) << what << ": house " << item.text.toStdString();
        }
      }
      EXPECT_GT(symbols, 10) << what;
      EXPECT_EQ(numbers, 12) << what;
      // The sign symbols stand out by 3:1 from the band under them: its colour read beside each
      // symbol, either side along the band.
      const QPointF centre(299.5, 299.5);
      int signs = 0;
      for (const DrawnItem& item : recorder.items) {
        if (item.kind != Kind::Glyph || item.text.size() != 1 || item.text.at(0) < 'A' || item.text.at(0) > 'L') continue;
        ++signs;
        const QPointF at = item.box.center(), radial = at - centre;
        const QPointF along = QPointF(-radial.y(), radial.x()) / std::hypot(radial.x(), radial.y());
        const double reach = std::hypot(item.box.width(), item.box.height()) / 2 + 3;
        for (int side : {-1, 1}) {
          const QPoint ground = (at + along * reach * side).toPoint();
          const Colour band = fromQColor(image.pixelColor(ground));
          EXPECT_GE(contrastRatio(item.colour, band), kGlyphContrast)
              << what << ": sign " << item.text.toStdString() << " in " << std::hex << item.colour << " on " << band;
        }
      }
      EXPECT_EQ(signs, 12) << what;
    }
  }
}

}  // namespace
}  // namespace velorin
