/*
 * Prints one chart job onto a QPrinter. printPage reads the page settings, starts the printable
 * area with IniciaPagina and builds a PageFrame of header blocks, title band and line positions.
 * It then draws the frame parts, the body, the footer and the page border, in that order. The
 * header has three blocks. The left block shows the chart's name, date and place, and records how
 * far its text reaches in headerLeftEnd. The middle block shows a second chart. The right block
 * shows three user lines and uses headerLeftEnd to decide how far left it may spread. The body can
 * open further sheets through newSheet, which closes the current sheet and redraws the frame
 * parts; sheets counts them.
 */
#include "printing/print_job.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "config/ini_store.h"
#include "data/technique_titles.h"
#include "drawing/chart_panels.h"
#include "drawing/glyphs.h"
#include "foundations/calendar.h"
#include "printing/print_text.h"
#include "printing/technique_pages.h"

namespace velorin {

namespace {

// These are the only codes that get a middle header block. They also shorten the left block's name
// to fit.
bool isSecondChartCode(int code) { return code == 20 || (code >= 31 && code <= 33); }
// These codes show only a name and a date on the left, with no place line.
bool twoLineHeader(int code) { return code == 40 || code == 104; }

const ChartRecord& headerChart(const PrintJob& job) { return job.workspace->slot(job.chartSlot); }
// A secondSlot of 0 or less falls back to the header chart itself.
const ChartRecord& secondChart(const PrintJob& job) {
  return job.workspace->slot(job.secondSlot > 0 ? job.secondSlot : job.chartSlot);
}

TechniqueTitleParts titleParts(const PrintJob& job, int code) {
  const Workspace& work = *job.workspace;
  const ChartRecord& chart = headerChart(job);
  TechniqueTitleParts t;
  t.code = code;
  t.harmonic = work.slot(0).techniqueParam;
  // A return's body is the return chart's own, not the natal chart's; symbolic directions take
  // their direction from the directed chart in slot 2.
  setChartParts(t, chart);
  // For code 20 the body comes from the return chart's techniqueParam.
  if (code == 20) t.returnBody = secondChart(job).techniqueParam;
  // Codes 53..56 read the direction from slot 2; every other code reads it from the header chart.
  t.direction = code >= 53 && code <= 56 ? work.slot(2).direction : chart.direction;
  return t;
}

QString dateOf(const BirthData& b) { return qtext(displayDate("AJM", b.dateText, b.calendar)); }

// The date line of a chart: date, time and zone.
QString dateLine(const BirthData& b, int timeFormat) {
  // The result has the form "date /  time caption /  zone", with the time converted to the job's
  // time format.
  return dateOf(b) + " /  " + qtext(timeFromInternal(timeFormat, b.timeText)) + " " + textOf("HL") +
         " /  " + qtext(b.zoneText);
}

// A text that begins with a blank is prefixed with a translated caption and ":".
QString prefixedWhenBlank(const std::string& text, const char* key) {
  QString t = qtext(text);
  // For example, " abc" becomes "Caption: abc". Empty text does not start with a blank, so it
  // stays empty.
  if (t.startsWith(' ')) t = textOf(key) + ":" + t;
  return t.trimmed();
}

// The zone the astrological tables' times are in: the one chosen for the table or the zone
// history of the chart's place, else the chart's zone.
std::string tablesZone(const PrintJob& job) {
  return job.tables.clock ? job.tables.clock->zoneName() : headerChart(job).birth.zoneText;
}

void printHeaderLeft(PageContext& p) {
  Canvas& c = p.canvas;
  PageFrame& f = p.frame;
  const int code = f.code;
  const ChartRecord& chart = headerChart(p.job);
  const tAreaImpressao& a = f.area;
  QString name = prefixedWhenBlank(chart.birth.name, "Nome");
  if (code == 30 && (name.isEmpty() || name == textOf("Parceiro"))) name = textOf("Sinastria");
  const QString date = code == 104 ? dateOf(chart.birth)
                       : code == 40 ? dateOf(chart.birth) + "  -  " + textOf("Fuso") + ": " + qtext(tablesZone(p.job))
                                    : dateLine(chart.birth, p.job.timeFormat);
  // With two lines, the date sits midway between the second and third line positions. With three
  // lines, it sits 15 below the second line.
  const int dateY = twoLineHeader(code) ? (f.lines[1] + f.lines[2]) / 2 : f.lines[1] + 15;
  // The date font is set first so that the date's ink can be measured before the name is sized
  // against it.
  FonteImpressora(c, a, kFontText, code == 104 ? 70 : 45, 0);
  const QFontMetricsF dateMetrics(c.painter.font());
  // The tight box's top is negative above the baseline, so dateY plus ascent plus that top gives
  // the date's highest ink.
  const double dateInkTop = dateY + dateMetrics.ascent() + dateMetrics.tightBoundingRect(date).top();
  const double clearance = std::max(1.0, dateMetrics.height() * 0.1);

  // The name in bold, smaller where its descenders would reach the date line below it.
  const int nameY = f.lines[0] - 30;
  const double size = code == 104 ? 80 : 60;
  // The size drops 1 per step until the name's lowest ink plus the clearance clears the date's
  // ink. It stops at two thirds of the size regardless: 60 ends by 40, and 80 ends by 53.
  for (double fitted = size;; fitted -= 1) {
    FonteImpressora(c, a, "Lucida Sans Unicode", fitted, 0, kBold);
    const QFontMetricsF m(c.painter.font());
    if (nameY + m.ascent() + m.tightBoundingRect(name).bottom() + clearance <= dateInkTop || fitted <= size * 2 / 3) break;
  }
  if (isSecondChartCode(code)) {
    const int inset = XPagina(a, 0, 21);
    // In these codes the middle block limits the left one, so the name is cut to the block width
    // less an inset on each side.
    name = elided(c, name, f.headerLeft.width() - 2 * inset);
  }
  TextoImpressora(c, f.headerLeft.x1 + 21, nameY, 0, 0, name);
  // headerLeftEnd keeps the rightmost text end of the left block; printHeaderRight reads it.
  f.headerLeftEnd = f.headerLeft.x1 + 21 + textExtent(c, name).width();

  // The loop above left the bold name font active, so the date font is set again.
  FonteImpressora(c, a, kFontText, code == 104 ? 70 : 45, 0);
  TextoImpressora(c, a.left + 21, dateY, 0, 0, date);
  f.headerLeftEnd = std::max(f.headerLeftEnd, a.left + 21 + textExtent(c, date).width());
  if (!twoLineHeader(code)) {
    const QString place = prefixedWhenBlank(chart.birth.place, "Local");
    TextoImpressora(c, a.left + 21, f.lines[2] - 5, 0, 0, place);
    f.headerLeftEnd = std::max(f.headerLeftEnd, a.left + 21 + textExtent(c, place).width());
  }
}

// The second chart of returns (the return's place and coordinates) and of the synastry family
// (the partner's name, date and place).
void printHeaderMiddle(PageContext& p) {
  Canvas& c = p.canvas;
  PageFrame& f = p.frame;
  const tAreaImpressao& a = f.area;
  const BirthData& b = secondChart(p.job).birth;
  // Both edges are inset by 63 within the middle block.
  const int x1 = f.headerMiddle.x1 + 63, x2 = f.headerMiddle.x2 - 63;
  if (f.area.frameKind != 0) LinhaV(c, x1, a.top, f.titleBand.y1, 1, 0);
  if (f.code == 20) {
    const int right = f.headerRight.x1;
    FonteImpressora(c, a, kFontText, 42, 0);
    TextoImpressora(c, x1, f.lines[0] - 10, right, 0, textOf("Local Revolucao") + ":");
    FonteImpressora(c, a, kFontText, 47, 0, kBold);
    QString place = qtext(b.place).trimmed();
    // The place tries bold 47 first. When that is too wide it drops to 42 and is cut to fit.
    if (textExtent(c, place).width() > x2 - x1) {
      FonteImpressora(c, a, kFontText, 42, 0, kBold);
      place = elided(c, place, x2 - x1);
    }
    TextoImpressora(c, x1, f.lines[1] - 20, right, 0, place);
    FonteImpressora(c, a, kFontText, 42, 0);
    const QString lat = qtext(b.latitudeText), lon = qtext(b.longitudeText);
    // Fixed character positions are taken from the stored coordinate texts, so this depends on
    // their layout.
    const QString coordinates = textOf("Lat") + ": " + lat.mid(0, 2) + lat.mid(9, 1) + lat.mid(3, 2) +
                                " / " + textOf("Long") + ": " + lon.mid(0, 3) + lon.mid(10, 1) +
                                lon.mid(4, 2) + " / " + textOf("Fuso") + ": " + qtext(b.zoneText);
    // Narrower, then shortened, rather than over the right block.
    TextoImpressora(c, x1, f.lines[2], right, 0, fitFont(c, a, coordinates, kFontText, 42, 0, 0, x2 - x1));
    // The return shows only its place and coordinates, so the partner lines below are skipped.
    return;
  }
  FonteImpressora(c, a, "Lucida Sans Unicode", 52, 0, kBold);
  // The partner's name, date line and place are each indented by 30 and cut to the block width.
  TextoImpressora(c, x1 + 30, f.lines[0] - 20, 0, 0, elided(c, qtext(b.name).trimmed(), x2 - x1 - 30));
  FonteImpressora(c, a, kFontText, 45, 0);
  TextoImpressora(c, x1 + 30, f.lines[1], 0, 0, elided(c, dateLine(b, p.job.timeFormat), x2 - x1 - 30));
  TextoImpressora(c, x1 + 30, f.lines[2], 0, 0, elided(c, prefixedWhenBlank(b.place, "Local"), x2 - x1 - 30));
}

void printHeaderRight(PageContext& p) {
  Canvas& c = p.canvas;
  PageFrame& f = p.frame;
  const tAreaImpressao& a = f.area;
  const PrintSettings& s = p.job.settings->print;
  const double size = f.code == 104 ? 47 : 35;
  const std::array<QString, 3> texts{qtext(s.header1).trimmed(), qtext(s.header2).trimmed(), qtext(s.header3).trimmed()};
  const std::array<int, 3> dy{18, 12, -2};
  // The lines are centred in the block; a longer line may reach left into the middle block when
  // no second chart and no frame line stand there, as far as the left block's texts leave free.
  // All three take the largest size (down to two thirds) at which each fits; what still does not
  // is shortened.
  const int gap = XPagina(a, 0, 60);
  // The lines may spread into the middle block only when it holds no second chart and no frame
  // line.
  const bool middleFree = !isSecondChartCode(f.code) && a.frameKind == 0;
  // The spread is bounded by the middle block's left edge and by the left block's text end plus
  // the gap.
  const int left = middleFree ? std::max(f.headerMiddle.x1, f.headerLeftEnd + gap) : f.headerRight.x1;
  const int room = a.rightEdge - std::min(left, f.headerRight.x1);
  double fitted = size;
  for (const QString& text : texts) {
    fitFont(c, a, text, kFontText, size, 0, kItalic, room);
    // fitFont leaves the fitted font active. Its pixel size divided by fontScale gives it back in
    // FonteImpressora's units, and 0.01 guards against a zero scale. The smallest result over the
    // three lines wins, so all three print at one size.
    fitted = std::min(fitted, std::abs(c.painter.font().pixelSize()) / std::max(0.01, a.fontScale));
  }
  FonteImpressora(c, a, kFontText, fitted, 0, kItalic);
  for (std::size_t i = 0; i < 3; ++i) {
    const QString shown = elided(c, texts[i], room);
    const int width = textExtent(c, shown).width();
    // A line wider than the right block ends at the right edge; any other line starts at the
    // block's left edge.
    const int x1 = width > a.rightEdge - f.headerRight.x1 ? a.rightEdge - width : f.headerRight.x1;
    TextoImpressora(c, x1, f.lines[i] + dy[i], a.rightEdge, 0, shown);
  }
  if (a.frameKind != 0) LinhaV(c, f.headerRight.x1, a.frame.top(), f.titleBand.y1 - 2, 1, 0);
}

void printFooter(PageContext& p) {
  const PageFrame& f = p.frame;
  Canvas& c = p.canvas;
  // Code 40's footer is a caption, navy when the frame is in colour, and it has no logo.
  if (f.code == 40) {
    FonteImpressora(c, f.area, "Times New Roman", 115, f.colourFrame ? 0x000080 : 0);
    TextoImpressora(c, f.footer.x1 + 300, f.footer.y1 - 150, 0, 0, textOf("Tabelas "));
    return;
  }
  // A footer box with no width or height gets nothing.
  if (f.footer.width() <= 0 || f.footer.height() <= 0) return;
  const QString file = p.job.imagesFolder + "/" + (f.colourFrame ? "LOGOAZ.BMP" : "LOGOPR.BMP");
  const QImage logo(file);
  if (logo.isNull()) return;  // no logo: the footer stays empty
  // drawImage scales the logo into this box. The box runs from 60 right and 25 down of the
  // footer's corner to 83 % of its width and its bottom.
  const QRect target(QPoint(f.footer.x1 + 60, f.footer.y1 + 25),
                     QPoint(f.footer.x1 + static_cast<int>(0.83 * f.footer.width()), f.footer.y2));
  c.painter.drawImage(target, logo);
}

// Header, title band and footer: what every sheet of a page shows around its body.
void printFrameParts(PageContext& p) {
  const int code = p.frame.code;
  // The left block may use two lines, but the middle and right blocks always use three. The left
  // block must also be drawn before the right one, because the right one reads headerLeftEnd.
  p.frame.lines = headerLines(p.frame, twoLineHeader(code) ? 2 : 3);
  printHeaderLeft(p);
  p.frame.lines = headerLines(p.frame, 3);
  if (isSecondChartCode(code)) printHeaderMiddle(p);
  printHeaderRight(p);
  printTitleBand(p, p.frame.titleBand, pageTitle(p.job), p.frame.colourFrame, false);
}

}  // namespace

PageFrame pageFrame(const tAreaImpressao& area, bool landscape, int headerLineCount) {
  PageFrame f;
  f.area = area;
  f.landscape = landscape;
  // c is the right block's width, h the header's height and b the title band's height, all given
  // in XPagina/YPagina units.
  const int c = landscape ? 2000 : 2700, h = landscape ? 590 : 480, b = landscape ? 260 : 240;
  const int top = area.top, left = area.left, right = area.rightEdge;
  const int bottom = YPagina(area, top, h);
  // The left block's width is (10000 - c) / 2 - 30: 3620 in portrait and 3970 in landscape. The
  // middle block fills the space between the left and right blocks, leaving 30 on each side.
  f.headerLeft = {left, top, XPagina(area, left, (10000 - c) / 2 - 30), bottom};
  f.headerRight = {XPagina(area, right, -c), top, right, bottom};
  f.headerMiddle = {f.headerLeft.x2 + 30, top, f.headerRight.x1 - 30, bottom};
  f.titleBand = {left, bottom, right, YPagina(area, bottom, b)};
  f.lines = headerLines(f, headerLineCount);
  return f;
}

std::array<int, 3> headerLines(const PageFrame& f, int n) {
  const int top = f.headerLeft.y1;
  // For example, a top of 100, a bottom of 400 and n = 3 give {100, 200, 300}. With n = 2 the
  // result is {100, 250, 250}, and max guards against n = 0.
  const int v = (f.headerLeft.y2 - top) / std::max(1, n);
  return {top, top + v, n == 2 ? top + v : top + 2 * v};
}

QString printJobTitle(const PrintJob& job) {
  // A negative job code means the body is printed in black, so the title uses its absolute value.
  const int code = std::abs(job.code);
  const QString title = job.language ? techniqueTitle(*job.language, titleParts(job, code)) : QString();
  return "Velorin- " + title + "[" + qtext(headerChart(job).birth.name) + "]";
}

QString pageTitle(const PrintJob& job) {
  const int code = std::abs(job.code);
  if (code == 30 && (job.displayMode == 1 || job.displayMode == 2))
    return textOf("Mapa") + " 1  x  " + textOf("Mapa") + " 2";
  if (code == 104) return textOf("DesenvAspPlan");
  if (code == kTablesPrintCode) return textOf(lunarAspectTitleKey(job.tables.tablesTag));
  QString title = job.language ? techniqueTitle(*job.language, titleParts(job, code)) : QString();
  if (code == 20) {
    // The return's own moment, from the return chart.
    const BirthData& b = secondChart(job).birth;
    title += "  -  " + dateOf(b) + "  -  " + qtext(timeFromInternal(job.timeFormat, b.timeText));
  }
  // These codes add slot 2's date to the title.
  const bool dated = code == 51 || (code >= 53 && code <= 56) || code == 60 || code == 61 ||
                     (code >= 66 && code <= 69) || (code >= 72 && code <= 74);
  if (dated) title += "  -  " + dateOf(job.workspace->slot(2).birth);
  return title;
}

int printPage(QPrinter& printer, const PrintJob& job) {
  // Zero pages are returned when the workspace or settings are missing, or when the page or
  // painter cannot start.
  if (!job.workspace || !job.settings) return 0;
  const bool black = job.code < 0;
  const int code = std::abs(job.code);
  printer.setDocName(printJobTitle(job));
  printer.setCreator("Velorin");
  const bool landscape = code == 104;
  // The page settings as the file has them now; the header texts and "LgPlan" from memory.
  PrintSettings file = job.settings->print;
  if (!job.settingsFile.isEmpty()) {
    IniStore ini;
    if (ini.load(job.settingsFile.toStdString())) file = readPrintSettings(ini);
  }
  tAreaImpressao area;
  if (!IniciaPagina(printer, file.frame, file.margin, landscape, file.wheelSizePercent, area)) return 0;
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  Canvas canvas{painter, Surface::Paper};
  PageFrame frame = pageFrame(area, landscape, twoLineHeader(code) ? 2 : 3);
  frame.code = code;
  // The body is in colour only when the settings ask for it, the printer supports it and the code
  // is not negative.
  frame.colourBody = file.colour && area.colourPrinter && !black;
  frame.colourFrame = job.settings->print.colour;
  int sheets = 1;
  PageContext context{canvas, frame, job, {}};
  // Each new sheet first finishes the current one with its footer and border. If newPage fails,
  // the body is told so and the sheet count stays the same.
  context.newSheet = [&] {
    printFooter(context);
    drawPageFrame(canvas, area);
    if (!printer.newPage()) return false;
    ++sheets;
    printFrameParts(context);
    return true;
  };
  printFrameParts(context);
  printPageBody(context);
  printFooter(context);
  drawPageFrame(canvas, area);
  painter.end();
  return sheets;
}

void copyPrinterSetup(const QPrinter& from, QPrinter& to) {
  to.setOutputFormat(from.outputFormat());
  // A printer name is copied only for native output, and only when one is set.
  if (from.outputFormat() == QPrinter::NativeFormat && !from.printerName().isEmpty())
    to.setPrinterName(from.printerName());
  // An empty file name would turn the output back to the system's printer.
  if (!from.outputFileName().isEmpty()) to.setOutputFileName(from.outputFileName());
  to.setResolution(from.resolution());
  to.setPageLayout(from.pageLayout());
  to.setColorMode(from.colorMode());
  to.setCopyCount(from.copyCount());
  to.setDuplex(from.duplex());
  to.setFullPage(from.fullPage());
}

}  // namespace velorin
