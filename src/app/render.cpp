/*
 * Turns a chart, a varga, a dial, a local-space map or a timeline into a PNG, SVG or A4 PDF file
 * without a window. Each public entry first calls prepare, which needs a QGuiApplication,
 * registers the glyph fonts from the program folder's _ARQ/ and loads the colour scheme by name.
 * It then paints through a QPainter onto a QImage, a QSvgGenerator writing into a memory buffer,
 * or a QPrinter set up as an A4 PDF. The result is written by writeFileSafely or printToPdfFile,
 * and the error text goes to request.writeError. prepareGuiEnvironment sets environment variables
 * that Qt reads when the QGuiApplication is made, so it has to run before that.
 */
#include "app/render.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "config/ini_store.h"
#include "data/folders.h"
#include "data/safe_file.h"
#include "drawing/colour_schemes.h"
#include "drawing/composer.h"
#include "drawing/dial_strip.h"
#include "drawing/glyphs.h"
#include "drawing/local_space_map.h"
#include "foundations/angles.h"
#include "drawing/page.h"
#include "drawing/wheel.h"
#include "printing/pdf_file.h"

namespace velorin {

namespace {

// The scheme of that name from the colour-scheme table, and the fonts; false when missing.
RenderResult prepare(const RenderRequest& r, tCoresZod& scheme) {
  // qobject_cast yields null both when there is no application and when it is only a
  // QCoreApplication, so both cases give NoGui before any font or file is touched.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return RenderResult::NoGui;
  // Fonts are registered before the scheme is looked up, so a missing font folder reports NoFonts
  // even when the scheme name is also wrong.
  if (!registerGlyphFonts(QString::fromStdString(r.programFolder + "_ARQ/")))
    return RenderResult::NoFonts;
  TaqZOD table;
  std::string folder = relocatedFolder(r.settings.paths.colourSchemes, r.programFolder + "_ZOD/");
  // A table that cannot be opened and a name that matches nothing both give UnknownScheme.
  if (!table.AbreZOD(QString::fromStdString(folder))) return RenderResult::UnknownScheme;
  // The first name that matches case-insensitively wins: a request for "classic" loads the scheme
  // listed as "Classic".
  for (const auto& [code, name] : table.names())
    if (name.compare(QString::fromStdString(r.scheme), Qt::CaseInsensitive) == 0) {
      scheme = table.load(code);
      return RenderResult::Done;
    }
  return RenderResult::UnknownScheme;
}

// An A4 PDF file with margins of 5 mm, as a printer with no device.
void toPdfFile(QPrinter& printer, const std::string& file) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(file));
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
}

// The picture as a PNG file, written whole or not at all.
RenderResult savePng(const RenderRequest& r, const QImage& image, const std::string& file) {
  // The PNG is encoded into memory first, so writeFileSafely receives the complete bytes and an
  // encoding failure never touches the target file.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QString error = image.save(&buffer, "PNG") ? writeFileSafely(QString::fromStdString(file), bytes)
                                              : "cannot write " + QString::fromStdString(file) + ": PNG encoding failed";
  // writeError is assigned on success as well, to the empty string, which clears any text left
  // from an earlier call.
  if (r.writeError) *r.writeError = error;
  return error.isEmpty() ? RenderResult::Done : RenderResult::WriteFailed;
}

// Pages printed into the PDF file through a scratch file beside it (see printToPdfFile).
RenderResult savePdf(const RenderRequest& r, QPrinter& printer, const std::function<int(QPrinter&)>& print,
                     int* sheets = nullptr) {
  QString error;
  // The page count returned decides the result: zero pages means WriteFailed. sheets receives the
  // count even when it is zero.
  const int pages = printToPdfFile(printer, print, &error);
  if (sheets) *sheets = pages;
  if (r.writeError) *r.writeError = error;
  return pages > 0 ? RenderResult::Done : RenderResult::WriteFailed;
}

}  // namespace

namespace {

// Without XDG_RUNTIME_DIR, Qt warns on standard error as the application starts, before any
// refusal of ours could be said. The private folder it would fall back to is made here and
// named instead; a folder of that name that is not ours and private is left to Qt's warning.
void prepareRuntimeFolder() {
  // A runtime folder the environment already names is left as it is.
  if (std::getenv("XDG_RUNTIME_DIR")) return;
  // The folder is named per user id; uid 1000 gives /tmp/runtime-1000.
  const std::string folder = "/tmp/runtime-" + std::to_string(getuid());
  struct stat info {};
  // When mkdir fails (for example because the folder exists), the existing path is accepted only
  // if it is a directory owned by this user with permission bits exactly 0700; otherwise nothing
  // is set.
  if (mkdir(folder.c_str(), 0700) != 0 &&
      (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
       (info.st_mode & 0777) != 0700))
    return;
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

}  // namespace

void prepareGuiEnvironment(GuiUse use) {
  // The runtime folder is settled first, because the platform check below may return early.
  prepareRuntimeFolder();
  const bool screen = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  // A platform already named is kept. Windows keep the default platform when DISPLAY or
  // WAYLAND_DISPLAY is set, and every other case falls through to offscreen.
  if (std::getenv("QT_QPA_PLATFORM") || (use == GuiUse::Windows && screen)) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

namespace {

// The wheel of the technique through the composer's screen entry, on a square of `side` pixels
// at (left, top) of the image: the wheel's box leaves room for the sunken frame.
void drawWheel(Canvas& canvas, const RenderRequest& r, const IniStore& layout,
               const tCoresZod& scheme, const ChartRecord& chart, int left, int top, int side) {
  ScreenDrawing d;
  d.techniqueCode = r.techniqueCode;
  d.displayMode = displayModeFor(r.techniqueCode, 0);
  d.wheelType = wheelTypeFor(r.techniqueCode, d.displayMode);
  // With side 440 at (0, 0) this gives {1, 1, 434, 434}.
  d.box = {left + 1, top + 1, left + side - 6, top + side - 6};
  d.central = &chart;
  d.outer = r.outer;
  d.transits = r.transits;
  d.set = scheme.screen;
  d.options = wheelOptionsOf(r.settings);
  // The element bars of the layout sit in a wheel image of the layout's size: scale them.
  const double scale = static_cast<double>(side) / wheelSide(layout, r.techniqueCode);
  ElementBarLayout bars = elementBarLayout(layout);
  auto scaled = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
  // The bar width is held at 2 pixels or more: a width of 2 scaled by 0.4 rounds to 1 and is
  // raised to 2.
  d.elementBars = {scaled(bars.left), scaled(bars.top), scaled(bars.height), std::max(2, scaled(bars.barWidth))};
  drawScreen(canvas, d);
}

IniStore loadLayout(const RenderRequest& r) {
  IniStore layout;
  if (!r.layoutFile.empty()) layout.load(r.layoutFile);  // a missing file: the shipped values
  return layout;
}

// What a wheel picture of its own (PNG or SVG) is drawn with: the colours, the form layout and
// the square's side in pixels.
struct WheelPicture {
  tCoresZod scheme;
  IniStore layout;
  int side = 0;
};

RenderResult prepareWheel(const RenderRequest& r, WheelPicture& w) {
  if (RenderResult result = prepare(r, w.scheme); result != RenderResult::Done) return result;
  w.layout = loadLayout(r);
  // A positive request size wins. Zero or a negative size falls back to the layout's wheel side
  // for the technique.
  w.side = r.size > 0 ? r.size : wheelSide(w.layout, r.techniqueCode);
  return RenderResult::Done;
}

// The wheel on the scheme's background, filling the square.
void paintWheel(QPainter& painter, const RenderRequest& r, const WheelPicture& w, const ChartRecord& chart) {
  // The whole square is filled first because a new RGB32 QImage has undefined pixels.
  painter.fillRect(QRect(0, 0, w.side, w.side), toQColor(w.scheme.screen.chartBackground));
  Canvas canvas{painter, Surface::Screen};
  drawWheel(canvas, r, w.layout, w.scheme, chart, 0, 0, w.side);
}

}  // namespace

RenderResult renderPng(const RenderRequest& r, const ChartRecord& chart, const std::string& file) {
  WheelPicture w;
  if (RenderResult result = prepareWheel(r, w); result != RenderResult::Done) return result;
  QImage image(w.side, w.side, QImage::Format_RGB32);
  {
    // The painter lives in its own block so painting has ended before the image is saved.
    QPainter painter(&image);
    paintWheel(painter, r, w, chart);
  }
  return savePng(r, image, file);
}

namespace {

// The glyph fonts the picture names, as @font-face rules with the font file inline, placed at
// the head of the SVG: a viewer without our fonts draws the same glyphs.
QByteArray withGlyphFonts(const QByteArray& svg, const QString& fontFolder) {
  QByteArray faces;
  // Only families whose font-family attribute appears in the SVG are embedded. A font file that
  // cannot be opened is skipped without an error, and the family then relies on the viewer.
  for (const QString& family : glyphFontFamilies()) {
    const QByteArray quoted = "font-family=\"" + family.toUtf8() + "\"";
    if (!svg.contains(quoted)) continue;
    QFile font(glyphFontFile(fontFolder, family));
    if (!font.open(QIODevice::ReadOnly)) continue;
    faces += "@font-face{font-family:\"" + family.toUtf8() + "\";src:url(data:font/ttf;base64," +
             font.readAll().toBase64() + ") format(\"truetype\");}\n";
  }
  // The style goes right after the '>' of the opening svg tag. When no font was embedded or no tag
  // is found, the SVG is returned unchanged.
  const qsizetype open = svg.indexOf("<svg");
  const qsizetype end = open < 0 ? -1 : svg.indexOf('>', open);
  if (faces.isEmpty() || end < 0) return svg;
  QByteArray out = svg;
  out.insert(end + 1, "\n<defs><style type=\"text/css\"><![CDATA[\n" + faces + "]]></style></defs>");
  return out;
}

// A square picture `side` pixels wide painted into an SVG file, its glyph fonts embedded.
RenderResult saveSvg(const RenderRequest& r, int side, const QString& title,
                     const std::function<void(QPainter&)>& paint, const std::string& file) {
  QBuffer buffer;
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(side, side));
  svg.setViewBox(QRect(0, 0, side, side));
  // The resolution of the PNG's image, so that fonts sized in points come out alike.
  svg.setResolution(QImage(1, 1, QImage::Format_RGB32).logicalDpiX());
  svg.setTitle(title);
  svg.setDescription(QStringLiteral("Velorin"));
  {
    QPainter painter;
    // A generator that cannot begin painting returns before any file is written.
    if (!painter.begin(&svg)) return RenderResult::WriteFailed;
    // The painter must end, at the close of this block, before buffer.data() is read, since the
    // generator completes its output when painting ends.
    paint(painter);
  }
  // The fonts are embedded, then the file is written whole.
  const QString error = writeFileSafely(QString::fromStdString(file),
                                       withGlyphFonts(buffer.data(), QString::fromStdString(r.programFolder + "_ARQ/")));
  if (r.writeError) *r.writeError = error;
  return error.isEmpty() ? RenderResult::Done : RenderResult::WriteFailed;
}

}  // namespace

RenderResult renderSvg(const RenderRequest& r, const ChartRecord& chart, const std::string& file) {
  WheelPicture w;
  if (RenderResult result = prepareWheel(r, w); result != RenderResult::Done) return result;
  return saveSvg(r, w.side, QString::fromStdString(chart.birth.name),
                 [&](QPainter& painter) { paintWheel(painter, r, w, chart); }, file);
}

// Exactly one file is made. A non-empty pdf name takes precedence over svg, and svg over png. The
// side defaults to 800 when the request size is not positive.
RenderResult renderIndianChart(const RenderRequest& r, const IndianChart& chart, const IndianChartLook& look,
                               const std::string& png, const std::string& svg, const std::string& pdf) {
  tCoresZod scheme;
  if (RenderResult result = prepare(r, scheme); result != RenderResult::Done) return result;
  const int side = r.size > 0 ? r.size : 800;
  if (!pdf.empty()) {
    QPrinter printer(QPrinter::HighResolution);
    toPdfFile(printer, pdf);
    return savePdf(r, printer, [&](QPrinter& device) {
      QPainter painter;
      // A painter that cannot begin reports zero pages, which savePdf turns into WriteFailed.
      if (!painter.begin(&device)) return 0;
      // The chart is a square 90% of the printable width, centred across it, with its top at 10%
      // of the page height. A paint rectangle 9000 pixels wide gives a side of 8100 at left 450.
      const QRectF page = device.pageLayout().paintRectPixels(device.resolution());
      const double width = page.width() * 0.9;
      drawIndianChart(painter, QRectF((page.width() - width) / 2, page.height() * 0.1, width, width), chart, look);
      return 1;
    });
  }
  if (!svg.empty())
    return saveSvg(r, side, chart.title, [&](QPainter& painter) { drawIndianChart(painter, QRectF(0, 0, side, side), chart, look); },
                   svg);
  QImage image(side, side, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    drawIndianChart(painter, QRectF(0, 0, side, side), chart, look);
  }
  return savePng(r, image, png);
}

RenderResult renderLocalSpaceMapPng(const RenderRequest& r, const ChartRecord& natal,
                                    const BodyValues& bearings, const std::string& file) {
  tCoresZod scheme;
  if (RenderResult result = prepare(r, scheme); result != RenderResult::Done) return result;
  // An empty result, such as from a missing coastline file, gives NoMap before any image is made.
  const LandRings land = readCoastlines(QString::fromStdString(r.programFolder + "_ARQ/coastlines.txt"));
  if (land.empty()) return RenderResult::NoMap;
  // The map is always twice as wide as it is high: 1600 by 800 by default.
  const int width = r.size > 0 ? r.size : 1600;
  QImage image(width, width / 2, QImage::Format_RGB32);
  image.fill(Qt::white);
  std::vector<LocalSpaceLine> lines;
  // Only the computed bodies from Sun to Pluto get a line, each with its bearing from the same
  // index.
  for (int b = kSun; b <= kPluto; ++b)
    if (natal.positions.computed[static_cast<std::size_t>(b)]) lines.push_back({b, bearings[static_cast<std::size_t>(b)]});
  {
    QPainter painter(&image);
    Canvas canvas{painter, Surface::Screen};
    drawLocalSpaceMap(canvas, image.rect(), land, parseAngle(natal.birth.latitudeText),
                      -parseAngle(natal.birth.longitudeText), lines);
  }
  return savePng(r, image, file);
}

// Everything scales from one row height: 23 pixels per 440 of wheel side, with a floor of 14. The
// three coordinate columns are widths given for a 20-pixel row, scaled to that height. For a side
// of 440: the row height is 23, the columns are 39, 173 and 64, the houses table lies under the
// wheel from y 456 to 823, the aspects grid is 759 pixels square at x 740, and the whole picture
// is 1507 by 832.
PanelsLayout panelsLayout(int side) {
  PanelsLayout p;
  constexpr int kMargin = 8;
  // One row height for every grid, 23 pixels beside a 440-pixel wheel.
  p.rowHeight = std::max(14, static_cast<int>(std::lround(side * 23.0 / 440)));
  const int u = p.rowHeight;
  auto scaled = [u](int width) { return static_cast<int>(std::lround(width * u / 20.0)); };
  p.coordinateColumns = {scaled(34), scaled(150), scaled(56)};
  p.wheel = QRect(kMargin, kMargin, side, side);
  p.houses = QRect(kMargin, p.wheel.bottom() + 1 + kMargin, side, 16 * u);
  const int coordinatesWidth = p.coordinateColumns[0] + p.coordinateColumns[1] + p.coordinateColumns[2];
  p.coordinates = QRect(p.wheel.right() + 1 + kMargin, kMargin, coordinatesWidth, 33 * u);
  p.aspects = QRect(p.coordinates.right() + 1 + kMargin, kMargin, 33 * u, 33 * u);
  p.size = QSize(p.aspects.right() + 1 + kMargin,
                 std::max(p.houses.bottom(), p.aspects.bottom()) + 1 + kMargin);
  return p;
}

RenderResult renderPanelsPng(const RenderRequest& r, const ChartRecord& chart, const std::string& file) {
  tCoresZod scheme;
  if (RenderResult result = prepare(r, scheme); result != RenderResult::Done) return result;
  const IniStore layout = loadLayout(r);
  const PanelsLayout p = panelsLayout(r.size > 0 ? r.size : wheelSide(layout, r.techniqueCode));
  QImage image(p.size, QImage::Format_RGB32);
  image.fill(QColor(0xC0, 0xC0, 0xC0));  // the main window's grey
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    Canvas canvas{painter, Surface::Screen};
    // The wheel's background is filled only within the wheel square; the rest of the picture keeps
    // the grey.
    fillRect(canvas, {p.wheel.left(), p.wheel.top(), p.wheel.right(), p.wheel.bottom()},
             scheme.screen.chartBackground);
    drawWheel(canvas, r, layout, scheme, chart, p.wheel.left(), p.wheel.top(), p.wheel.width());
    DrawHousesTable(canvas, chart, p.houses);
    GridGeometry grid;
    grid.box = p.coordinates;
    grid.rowHeight = p.rowHeight;
    grid.columnWidths = p.coordinateColumns;
    drawCoordinatesGrid(canvas, chart, r.techniqueCode, r.heliocentric, grid);
    drawAspectGrid(canvas, chart, AspectTab::Zodiacal, p.aspects, p.rowHeight, 32, 32);
  }
  return savePng(r, image, file);
}

RenderResult renderDialPng(const RenderRequest& r, const ChartRecord& chart, const std::string& file) {
  tCoresZod scheme;
  if (RenderResult result = prepare(r, scheme); result != RenderResult::Done) return result;
  IniStore layout;
  if (!r.layoutFile.empty()) layout.load(r.layoutFile);
  // The picture size comes from dialPictureSize alone; the request size is not used here.
  QImage image(dialPictureSize(), QImage::Format_RGB32);
  QPainter painter(&image);
  Canvas canvas{painter, Surface::Screen};
  drawDialPicture(canvas, dialLayout(layout, 2), chart, scheme.screen.chartBackground);
  // The painter is ended explicitly before saving because it is not scoped in a block.
  painter.end();
  return savePng(r, image, file);
}

namespace {

// The chart alone on an A4 page, the wheel at the printed size in the middle.
bool drawChartPage(const RenderRequest& r, QPrinter& printer, const ChartRecord& chart, const tCoresZod& scheme) {
  const PrintSettings& print = r.settings.print;
  tAreaImpressao page;
  // When the page area cannot be set up, no page is drawn and the PDF reports zero pages.
  if (!IniciaPagina(printer, print.frame, print.margin, false, 100, page)) return false;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  Canvas canvas{painter, Surface::Paper};
  // The wheel fills the page's width at the printed size, centred on the page.
  const int side = static_cast<int>(std::min(page.width, page.height) * std::clamp(print.wheelSizePercent, 10, 100) / 100.0);
  // For a page area of 8000 by 11000 at 75%, the side is 6000, placed 1000 in from the left and
  // 2500 down from the top of the area.
  const int left = page.left + (page.width - side) / 2, top = page.top + (page.height - side) / 2;
  PaperDrawing d;
  d.techniqueCode = r.techniqueCode;
  // A single chart page, or the transit bi-wheel pages (7 daily, 8 fast and slow).
  d.pageKind = r.techniqueCode == 72 ? 7 : r.techniqueCode == 73 || r.techniqueCode == 74 ? 8 : 1;
  d.outer = r.outer;
  d.transits = r.transits;
  d.box = {left, top, left + side - 1, top + side - 1};
  d.central = &chart;
  d.paperSet = scheme.paper;
  d.options = wheelOptionsOf(r.settings);
  d.aspect = page.aspect;
  drawPaper(canvas, d);
  drawPageFrame(canvas, page);
  // The result of ending the painter decides whether the page counts as printed.
  return painter.end();
}

}  // namespace

RenderResult renderPdf(const RenderRequest& r, const ChartRecord& chart, const std::string& file) {
  tCoresZod scheme;
  if (RenderResult result = prepare(r, scheme); result != RenderResult::Done) return result;
  QPrinter printer(QPrinter::HighResolution);
  toPdfFile(printer, file);
  printer.setDocName(QString::fromStdString(chart.birth.name));
  printer.setCreator("Velorin");
  // One page is reported when the page was drawn and zero otherwise.
  return savePdf(r, printer, [&](QPrinter& out) { return drawChartPage(r, out, chart, scheme) ? 1 : 0; });
}

RenderResult printPdf(const RenderRequest& r, PrintJob job, const std::string& file, int* sheets) {
  tCoresZod scheme;
  if (RenderResult result = prepare(r, scheme); result != RenderResult::Done) return result;
  QPrinter printer(QPrinter::HighResolution);
  toPdfFile(printer, file);
  // The job is a copy holding a pointer to this local scheme, which is valid only while savePdf
  // runs.
  job.scheme = &scheme;
  return savePdf(r, printer, [&](QPrinter& out) { return printPage(out, job); }, sheets);
}

RenderResult renderTimeline(const RenderRequest& r, const TimelinePicture& picture, PictureFormat format,
                            const std::string& file, int* sheets) {
  tCoresZod scheme;
  if (RenderResult result = prepare(r, scheme); result != RenderResult::Done) return result;
  QRect box(0, 0, picture.width, picture.height);
  // Rows are counted only when periods are given; for the graphic ephemeris the count stays 0.
  const std::size_t rows =
      picture.periods ? timelineRows(filteredPeriods(*picture.periods, picture.filter), picture.span.from).size() : 0;
  // For the timeline with a fixed row height, the box grows to fit all rows and never shrinks.
  // With height 600, a header of 80 and 40 rows of 14, it becomes 80 + 560 + 4 = 644.
  if (picture.rowHeight > 0 && !picture.ephemeris) {
    const TimelineLayout fit = timelineLayout(box, picture.span, static_cast<int>(rows), 0, picture.rowHeight);
    box.setHeight(std::max(box.height(), fit.header.height() + static_cast<int>(rows) * picture.rowHeight + 4));
  }
  if (format == PictureFormat::Png) {
    QImage image(box.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      Canvas canvas{painter, Surface::Screen};
      paintTimelinePicture(canvas, picture, box);
    }
    return savePng(r, image, file);
  }
  // This is the same path as saveSvg, but with the timeline's box instead of a square.
  if (format == PictureFormat::Svg) {
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(box.size());
    svg.setViewBox(box);
    svg.setResolution(QImage(1, 1, QImage::Format_RGB32).logicalDpiX());
    svg.setTitle(picture.texts.title);
    svg.setDescription(QStringLiteral("Velorin"));
    {
      QPainter painter;
      if (!painter.begin(&svg)) return RenderResult::WriteFailed;
      Canvas canvas{painter, Surface::Screen};
      paintTimelinePicture(canvas, picture, box);
    }
    const QString error = writeFileSafely(QString::fromStdString(file),
                                         withGlyphFonts(buffer.data(), QString::fromStdString(r.programFolder + "_ARQ/")));
    if (r.writeError) *r.writeError = error;
    return error.isEmpty() ? RenderResult::Done : RenderResult::WriteFailed;
  }
  // Any format other than PNG and SVG is printed to a PDF over as many sheets as
  // printTimelineSheets reports.
  QPrinter printer(QPrinter::HighResolution);
  toPdfFile(printer, file);
  printer.setDocName(picture.texts.title);
  printer.setCreator("Velorin");
  const PrintSettings& print = r.settings.print;
  return savePdf(r, printer, [&](QPrinter& out) { return printTimelineSheets(out, picture, print.frame, print.margin); },
                 sheets);
}

}  // namespace velorin
