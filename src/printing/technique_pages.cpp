/*
 * Draws the bodies of the technique pages beneath the page frame. printPageBody picks a page from
 * the frame's print code, already made positive, and hasPageBody tells which codes have a body at
 * all. Pages read the charts in the job's workspace slots and the results handed over in
 * PrintJob::tables. They lay out boxes in page fractions through fx and fy, and draw wheels
 * through printWheel and tables through PrintTable and printTable. Long lists go on to further
 * sheets through the context's newSheet. A page may set the frame's footer box, which gives the
 * page a footer.
 */
#include "printing/technique_pages.h"

#include <algorithm>
#include <cmath>

#include "drawing/chart_panels.h"
#include "drawing/composer.h"
#include "drawing/glyphs.h"
#include "drawing/sensitive_points_view.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "foundations/domain_texts.h"
#include "printing/chart_page.h"
#include "printing/print_job.h"
#include "printing/print_text.h"
#include "printing/vedic_page.h"
#include "techniques/vedic_points.h"
#include "techniques/progressions.h"
#include "techniques/time_lords.h"

namespace velorin {

namespace {

using std::size_t;

int iround(double v) { return static_cast<int>(std::lround(v)); }
size_t at(int i) { return static_cast<size_t>(i); }

// Dereferences the job's workspace without a check, so every page body needs PrintJob::workspace
// set.
const Workspace& work(const PageContext& p) { return *p.job.workspace; }
const tAreaImpressao& area(const PageContext& p) { return p.frame.area; }
// Offset a coordinate by page fractions through the drawing area's scale; pages pass negative
// fractions to step left or up.
int fx(const PageContext& p, int from, int f) { return XPagina(p.frame.area, from, f); }
int fy(const PageContext& p, int from, int f) { return YPagina(p.frame.area, from, f); }
bool colour(const PageContext& p) { return p.frame.colourBody; }

// The page under the title band.
Box pageBody(const PageContext& p) {
  // The body starts 30 fractions under the title band's bottom and runs to the drawing area's
  // right and bottom edges.
  return {area(p).left, fy(p, p.frame.titleBand.y2, 30), area(p).rightEdge, area(p).bottomEdge};
}

// A box `fraction` of the width to the right of `x`, spanning y1..y2.
Box columnBox(const PageContext& p, int x, int fraction, int y1, int y2) { return {x, y1, fx(p, x, fraction), y2}; }

QString dayText(const BirthData& zone, double jdUT) {
  // formatMoment writes the date in the zone's text with a leading sign. For a Julian chart, the
  // Gregorian date text is then converted to the Julian calendar.
  std::string date = formatMoment("+d.M.a", zone.zoneText, jdUT);
  if (zone.calendar == kJulianCalendar) date = calendarConvert(kGregorianCalendar, kJulianCalendar, date);
  QString text = qtext(date);
  // Dates before Christ carry the era mark instead of a minus.
  if (text.startsWith('-')) return text.mid(1) + textOf(" AC");
  // A leading '+' is dropped; text without either sign is returned as it is.
  return text.startsWith('+') ? text.mid(1) : text;
}

QString timeText(const BirthData& zone, double jdUT) { return qtext(formatMoment("h:n", zone.zoneText, jdUT)); }

// The clocks of a page's listed times: those handed over with the tables, else the chart's zone.
PlaceClock listClock(const PageContext& p, const BirthData& chart) {
  return p.job.tables.clock.value_or(PlaceClock({chart.zoneText, chart.daylightSaving}));
}
// The chart's calendar with the zone its place's clocks kept at the instant.
BirthData onClocks(const BirthData& chart, const PlaceClock& clock, double jdUT) {
  // Only the zone text changes, so dayText and timeText of the copy show the instant on the wall
  // clock in force then. The calendar and every other field stay the chart's.
  BirthData at = chart;
  at.zoneText = clock.atInstant(jdUT).text;
  return at;
}

// The ink comes from CorCorpo on the paper surface; printTable blanks it on black pages, so no
// colour check is needed here.
PrintCell bodyCell(const PageContext&, int body) { return glyphCell(bodyGlyph(body), CorCorpo(body, Surface::Paper)); }
PrintCell aspectCell(int kind) {
  // Kinds above 16 are folded back by 16, so 19 prints as kind 3. Anything outside 1..15 after
  // folding, 16 and 32 included, gives an empty cell, which printTable skips.
  if (kind > 16) kind -= 16;
  if (kind <= 0 || kind >= 16) return {};
  return glyphCell(aspectGlyph(kind), CorAspecto(Surface::Paper, true, false, 0, kind));
}
// A house of 0 prints "º"; every other value goes through houseLabel.
QString houseText(int houseByOrb) { return houseByOrb == 0 ? QString("º") : houseLabel(houseByOrb); }

// Header cells of the aspects to the natal points 1..12.
std::vector<PrintCell> natalHeaders(const PageContext& p) {
  std::vector<PrintCell> h;
  for (int b = 1; b <= 12; ++b) h.push_back(bodyCell(p, b));
  return h;
}
// One cell of "aspect glyph, natal glyph" pairs for the points 1..12 aspected.
PrintCell aspectPairs(const std::array<int, 13>& kinds) {
  // Each aspected point adds its aspect glyph, its own glyph and a blank; trimming drops the final
  // blank. With no aspects the cell is empty. Being one glyph cell, the string prints unshortened.
  QString glyphs;
  for (int b = 1; b <= 12; ++b)
    if (const PrintCell a = aspectCell(kinds[at(b)]); !a.text.isEmpty()) glyphs += a.text + bodyGlyph(b) + " ";
  return {glyphs.trimmed(), true, 0, false, 0};
}
void addAspects(PrintRow& row, const std::array<int, 13>& kinds) {
  // Always appends twelve cells, empty where there is no aspect, so the cells line up under
  // natalHeaders.
  for (int b = 1; b <= 12; ++b) row.push_back(aspectCell(kinds[at(b)]));
}
std::vector<int> aspectWidths(std::vector<int> widths, int each = 1) {
  // Appends one weight per natal-header column after the leading weights of the table's own
  // columns.
  for (int b = 1; b <= 12; ++b) widths.push_back(each);
  return widths;
}

// A wheel of the display composer's paper entry in `box`, with its caption above it. `labels`
// off: the printed position labels are left out, as on every small wheel.
void printWheel(PageContext& p, const Box& box, int code, int pageKind, const ChartRecord& central,
                const ChartRecord* outer, const QString& caption, int displayMode = 0) {
  // A caption takes the box's top 150 fractions and the wheel starts 160 below the top; without a
  // caption the wheel fills the box.
  Box wheel = box;
  if (!caption.isEmpty()) {
    FonteImpressora(p.canvas, area(p), kFontText, 38, colour(p) ? kNavy : 0, kItalic);
    TextoImpressora(p.canvas, box.x1, box.y1, box.x2, fy(p, box.y1, 150), elided(p.canvas, caption, box.width()));
    wheel.y1 = fy(p, box.y1, 160);
  }
  PaperDrawing d;
  d.techniqueCode = code;
  d.pageKind = pageKind;
  d.displayMode = displayMode;
  d.box = wheel;
  d.central = &central;
  d.outer = outer;
  // The paper colour set is copied only when the job has a scheme. The wheel options are read from
  // job.settings, which must be set.
  if (p.job.scheme) d.paperSet = p.job.scheme->paper;
  d.options = wheelOptionsOf(*p.job.settings);
  // Page kind 3 turns labelParts off, whatever the settings hold.
  if (pageKind == 3) d.options.labelParts = 0;
  d.aspect = area(p).aspect;
  d.transits = p.job.tables.transits;  // the path rings of the fast and slow transits
  d.lunations = p.job.tables.lunations;
  drawPaper(p.canvas, d);
}

// A square grid of the aspects of `table` between rows 1..12 and columns 1..12.
void printAspectSquare(PageContext& p, const Box& box, const AspectTable& table) {
  // The box is cut into 13 equal steps each way. Row 0 and column 0 hold the glyphs of points
  // 1..12; cell (r, col) holds the aspect in table.kind[r][col]. For example, a 1300-unit box
  // gives 100-unit cells.
  Canvas& c = p.canvas;
  std::array<int, 14> x{}, y{};
  for (int i = 0; i <= 13; ++i) {
    x[at(i)] = box.x1 + iround(i * box.width() / 13.0);
    y[at(i)] = box.y1 + iround(i * box.height() / 13.0);
  }
  for (int b = 1; b <= 12; ++b) {
    const Colour ink = colour(p) ? CorCorpo(b, Surface::Paper) : 0;
    printGlyphInBox(c, area(p), {x[at(b)], y[0], x[at(b + 1)], y[1]}, QString(bodyGlyph(b)), 80, ink);
    printGlyphInBox(c, area(p), {x[0], y[at(b)], x[1], y[at(b + 1)]}, QString(bodyGlyph(b)), 80, ink);
  }
  for (int r = 1; r <= 12; ++r)
    for (int col = 1; col <= 12; ++col) {
      const PrintCell cell = aspectCell(table.kind[at(r)][at(col)]);
      if (cell.text.isEmpty()) continue;
      printGlyphInBox(c, area(p), {x[at(col)], y[at(r)], x[at(col + 1)], y[at(r + 1)]}, cell.text, 80,
                      colour(p) ? cell.colour : 0);
    }
  for (int i = 1; i <= 12; ++i) {
    LinhaH(c, y[at(i)], box.x1, box.x2, 1, i == 1 ? 0 : kRowLine);
    LinhaV(c, x[at(i)], box.y1, box.y2, 1, i == 1 ? 0 : kRowLine);
  }
  frameRect(c, box, 0);
}

// A square of side `side` centred in `box`.
Box centredSquare(const Box& box, int side) {
  // Halves are integer, so an odd leftover puts the extra unit after the square.
  const int l = box.x1 + (box.width() - side) / 2, t = box.y1 + (box.height() - side) / 2;
  return {l, t, l + side, t + side};
}

// --- Local space --------------------------------------------------------------------------------

void printLocalSpacePage(PageContext& p) {
  // The page stacks a wheel 6250 fractions tall over a header band. Below the band sit three
  // columns: the sixteen-row body table, an aspect grid and a small natal wheel. Boxes whose x2 or
  // y2 is 0 only anchor the next box.
  Canvas& c = p.canvas;
  const tAreaImpressao& a = area(p);
  const Workspace& w = work(p);
  const ChartRecord& chart = w.slot(w.currentSlot());
  const Box wheel{a.left, fy(p, p.frame.titleBand.y2, 30), a.rightEdge, 0};
  const Box wheelBox{wheel.x1, wheel.y1, wheel.x2, fy(p, wheel.y1, 6250)};
  const Box lower{a.left, fy(p, wheelBox.y2, 30), a.rightEdge, a.bottomEdge};
  const Box band{a.left, lower.y1, a.rightEdge, fy(p, lower.y1, 180)};
  const Box table{a.left, band.y2, fx(p, a.left, 3062), a.bottomEdge};
  const Box grid{fx(p, table.x2, 70), band.y2, 0, 0};
  const Box gridBox{grid.x1, grid.y1, fx(p, grid.x1, 3178), fy(p, grid.y1, 2200)};
  const Box natal{fx(p, gridBox.x2, 70), band.y2, a.rightEdge, a.bottomEdge};
  // Setting the footer box gives this page a footer. Its x2 is set afterwards because it is
  // measured from its own x1.
  p.frame.footer = {fx(p, a.left, 3130), fy(p, a.bottomEdge, -364), 0, a.bottomEdge};
  p.frame.footer.x2 = fx(p, p.frame.footer.x1, 3178);

  printWheel(p, wheelBox, 119, 14, chart, nullptr, {});
  const int c1 = fx(p, table.x1, 286), c2 = fx(p, c1, 1114), c3 = fx(p, c2, 862);
  // printHeaderBand reads only the titles' x spans, so y values of 0 are fine. The band spans the
  // page, so it also heads the grid and the natal wheel.
  printHeaderBand(p, band, {{{c1, 0, c2, 0}, textCell(textOf("Local Space"))},
                            {{c2, 0, c3, 0}, textCell(textOf("Longitude"))},
                            {{c3, 0, table.x2, 0}, textCell(textOf("Altitude"))},
                            {gridBox, textCell(textOf("Aspectos"))},
                            {natal, textCell(textOf("Mapa Natal"))}});
  for (int x : {c1, c2, c3, table.x2, gridBox.x1, gridBox.x2, natal.x1}) LinhaV(c, x, band.y1, band.y2, 1, kRowLine);
  const LocalSpaceRecord* record = p.job.tables.localSpace;
  // Sixteen equal rows: each bottom is truncated from r*h, and each top is rounded back from it by
  // h.
  const double h = table.height() / 16.0;
  for (int r = 1; r <= 16; ++r) {
    const int bottom = table.y1 + static_cast<int>(r * h), top = iround(bottom - h);
    if (r <= 15) LinhaH(c, bottom, table.x1, table.x2, 1, kRowLine);
    const int body = r <= 15 ? r : 18;  // the sixteenth row is Chiron
    FonteImpressora(c, a, kFontSymbols, 76, colour(p) ? CorCorpo(body, Surface::Paper) : 0);
    // The glyph prints even without a record, so the body column still stands when no local-space
    // results were handed over.
    TextoImpressora(c, table.x1, top, c1, bottom + 3, QString(bodyGlyph(body)));
    if (!record) continue;
    FonteImpressora(c, a, kFontText, 39, 0);
    const int textHeight = textExtent(c, "0").height();
    const int y = top + (bottom - top - textHeight) / 2;
    // Direction and altitude come from the record, but the longitude comes from chart slot 1. The
    // longitude is split at fixed offsets into characters 0–1 and 3–4, with character 2, the sign
    // glyph, drawn last in the symbol font 10 units lower.
    TextoNoPonto(c, c1 + 230, y, qtext(formatAngle("Gº  m", record->direction[at(body)])));
    const QString lon = qtext(formatAngle("gPm", w.slot(1).positions.longitude[at(body)]));
    TextoNoPonto(c, c2 + 100, y, lon.mid(0, 2));
    TextoNoPonto(c, c2 + 584, y, lon.mid(3, 2));
    TextoNoPonto(c, c3 + 60, y, qtext(formatAngle("+gº  m", record->altitude[at(body)])));
    FonteImpressora(c, a, kFontSymbols, 53, colour(p) ? kNavy : 0);
    TextoNoPonto(c, c2 + 365, y + 10, lon.mid(2, 1));
  }
  for (int x : {c1, c2, c3, table.x2}) LinhaV(c, x, table.y1, a.bottomEdge, 1, 0);
  // Without a record, the grid shows the current chart's own aspects.
  printAspectGrid(p, gridBox, colour(p), 119, record ? record->aspects : chart.aspects, false);
  // The natal wheel starts 2 units right of the column line drawn after it.
  printWheel(p, {natal.x1 + 2, natal.y1, natal.x2, natal.y2}, 1, 3, w.slot(1), nullptr, {});
  LinhaV(c, natal.x1, natal.y1, natal.y2, 1, 0);
}

// --- Two charts side by side (comparison, symbolic directions) ----------------------------------

// The first section of the comparison and the symbolic-direction pages; returns its bottom.
int printTwoChartSection(PageContext& p, int code) {
  // The top 63.1% of the printable height is split into two rows of halves. The natal wheel and
  // the current slot's chart go above; below are a bi-wheel of both (display mode 1) on the left
  // and the interaspect square on the right. Codes 53..56 make the current chart a symbolic
  // direction and replace the names with fixed words.
  Canvas& c = p.canvas;
  const tAreaImpressao& a = area(p);
  const Workspace& w = work(p);
  const ChartRecord& natal = w.slot(1);
  const ChartRecord& other = w.slot(w.currentSlot());
  const bool symbolic = code >= 53 && code <= 56;
  const int h = iround(a.printableHeight * 0.6310);
  const int top = p.frame.titleBand.y2, middle = (a.left + a.rightEdge) / 2;
  const Box box1{a.left, top, middle, top + h / 2}, box2{middle, top, a.rightEdge, top + h / 2};
  const Box box3{a.left, box1.y2 + 20, middle, box1.y2 + h / 2 - 20};
  const Box box4{middle, box3.y1, a.rightEdge, box3.y2};
  printWheel(p, box1, 1, 4, natal, nullptr, {});
  printWheel(p, box2, code, 4, other, nullptr, {});
  printWheel(p, box3, code, 5, natal, &other, {}, 1);
  FonteImpressora(c, a, kFontText, 38, 0);
  const QString name1 = symbolic ? textOf("Mapa Natal") : elided(c, qtext(natal.birth.name), iround(a.width * 0.24));
  const QString name2 = symbolic ? textOf("Simbolica") : elided(c, qtext(other.birth.name), iround(a.width * 0.27));
  const int titleY = box1.y2 - 190 - textExtent(c, "0").height();
  TextoNoPonto(c, box1.x2 - 106 - textExtent(c, name1).width(), titleY, name1);
  TextoNoPonto(c, box2.x1 + 84, titleY, name2);
  // The rules are 8 fractions thick, and never thinner than 1 unit.
  const int thick = std::max(1, fx(p, 0, 8));
  Linha(c, middle, box1.y1, middle, box3.y2 + 16, thick, 0);
  Linha(c, a.left, box1.y2 + 10, a.rightEdge, box1.y2 + 10, thick, 0);

  const Box band{box4.x1, box1.y2 + 20, box4.x2, box1.y2 + 20 + fy(p, 0, 180)};
  printTitleBand(p, band, textOf("Interaspectos"), colour(p), true);
  const int inset = iround(box4.width() * 0.08);
  // The square's side is the smaller of two sizes: the right half's width less 8% on each side,
  // and the height under the band less 200 fractions.
  const int side = std::min(box4.width() - 2 * inset, box4.y2 - band.y2 - fy(p, 0, 200));
  const Box grid = centredSquare({box4.x1, band.y2 + fy(p, 0, 120), box4.x2, box4.y2}, side);
  printAspectSquare(p, grid, other.interAspects);
  // What the rows and columns hold: the directed bodies against the natal ones; in a synastry
  // person 1's bodies down the side against the partner's across the top.
  FonteImpressora(c, a, "Lucida Sans Unicode", 41, colour(p) ? kNavy : 0);
  const QString columns = symbolic ? textOf("Radical") : qtext(other.birth.name);
  const QString rows = symbolic ? textOf("Simbolica") : qtext(natal.birth.name);
  TextoNoPonto(c, grid.x1 + 253, grid.y1 - textExtent(c, columns).height(), elided(c, columns, grid.width() - 253));
  verticalText(c, grid.x1 - textExtent(c, "0").height(), grid.y1, grid.y2, elided(c, rows, grid.height()));
  // The returned bottom is where the centre rule ends, 16 units under the lower row.
  return box3.y2 + 16;
}

void printSymbolicPage(PageContext& p, int code) {
  // The rest of the page is the chart page's layout and tables, with the current slot's chart
  // first and the natal chart second.
  printTwoChartSection(p, code);
  const Workspace& w = work(p);
  const tPaginaMapa m = layOutChartPage(p, code);
  printChartTables(p, m, code, w.slot(w.currentSlot()), w.slot(1));
}

void printComparisonPage(PageContext& p) {
  // Four tables stand side by side under the two-chart section, each 100 fractions right of the
  // previous one. They hold the positions of slots 1 and 2, the house overlays, the element
  // percentages, and person 1's house weights.
  const Workspace& w = work(p);
  const ChartRecord& first = w.slot(1);
  const ChartRecord& second = w.slot(2);
  const int top = fy(p, printTwoChartSection(p, 33), 60);
  const Box body = pageBody(p);
  // Zodiac modes 1..12 head the column as sidereal and every other mode as tropical; zodiacName
  // and the daily transits page use the same rule.
  const bool sidereal = first.zodiacMode >= 1 && first.zodiacMode <= 12;
  // Positions of both charts.
  PrintTable positions;
  positions.box = columnBox(p, body.x1, 2800, top, body.y2);
  positions.headers = {textCell(textOf(sidereal ? "Sidereo" : "Tropico")), textCell(textOf("Long") + " [1]"),
                       textCell(textOf("Long") + " [2]")};
  positions.widths = {2, 5, 5};
  for (int b = 1; b <= 12; ++b)
    positions.rows.push_back({bodyCell(p, b), longitudeCell(first.positions.longitude[at(b)]),
                              longitudeCell(second.positions.longitude[at(b)])});
  printTable(p, positions);
  // Each person's bodies in the other's houses.
  PrintTable overlays;
  overlays.box = columnBox(p, fx(p, positions.box.x2, 100), 2000, top, body.y2);
  overlays.headers = {textCell(""), textCell("P1>C2"), textCell("P2>C1")};
  overlays.widths = {2, 3, 3};
  // Without overlay results the house columns stay empty, but the rows and body glyphs still
  // print.
  const HouseOverlays* o = p.job.tables.overlays;
  for (int b = 1; b <= 12; ++b)
    overlays.rows.push_back({bodyCell(p, b), textCell(o ? QString::number(overlayHouse(o->firstInSecond[at(b)])) : ""),
                             textCell(o ? QString::number(overlayHouse(o->secondInFirst[at(b)])) : "")});
  printTable(p, overlays);
  FonteImpressora(p.canvas, area(p), kFontText, 33, 0, kItalic);
  TextoImpressora(p.canvas, overlays.box.x1, body.y2 + 4, overlays.box.x2, 0,
                  textOf("Casas") + ": " + houseSystemName(first.houseSystem));
  // Element percentages of both charts.
  PrintTable elements;
  elements.box = columnBox(p, fx(p, overlays.box.x2, 100), 2300, top, fy(p, top, 1300));
  // The charts numbered as in the positions' columns.
  elements.headers = {textCell(textOf("Elem")), textCell("% [1]"), textCell("% [2]")};
  elements.widths = {4, 3, 3};
  // Percentages are taken of the sum of groups 1..4 only, and rows 5..7 are measured against that
  // same total. For example, sums 3, 5, 2, 0 give 30, 50, 20, 0. A zero total prints 0. Row labels
  // are looked up as the keys "Elem1" to "Elem7".
  auto percent = [](const ChartRecord& chart, int g) {
    int total = 0;
    for (int k = 1; k <= 4; ++k) total += chart.elementSums[at(k)];
    return total > 0 ? QString::number(iround(100.0 * chart.elementSums[at(g)] / total)) : QString("0");
  };
  for (int g = 1; g <= 7; ++g)
    elements.rows.push_back({textCell(textOf(QString("Elem%1").arg(g).toUtf8().constData())),
                             textCell(percent(first, g)), textCell(percent(second, g))});
  printTable(p, elements);
  // The house weights of person 1's chart.
  PrintTable weights;
  weights.box = columnBox(p, fx(p, elements.box.x2, 100), body.x2 - fx(p, elements.box.x2, 100) - 2, top, body.y2);
  // The x2 from the width arithmetic is replaced by the body's right edge, so the table ends
  // exactly there.
  weights.box.x2 = body.x2;
  weights.headers = {textCell(textOf("Casa")), textCell(textOf("Pond")), textCell(textOf("Plan Mp"))};
  weights.widths = {2, 2, 4};
  // Each house row lists the glyphs of points 1..12 whose houseByOrb, passed through overlayHouse,
  // equals that house. The glyph string replaces the placeholder cell as one glyph cell, so it
  // prints unshortened.
  for (int house = 1; house <= 12; ++house) {
    QString bodies;
    for (int b = 1; b <= 12; ++b)
      if (overlayHouse(first.houseByOrb[at(b)]) == house) bodies += bodyGlyph(b);
    weights.rows.push_back({textCell(QString::number(house)), textCell(QString::number(first.houseWeights[at(house)])),
                            glyphCell(QChar(' '))});
    weights.rows.back()[2] = {bodies, true, 0, false, 0};
  }
  printTable(p, weights);
  FonteImpressora(p.canvas, area(p), kFontText, 33, 0, kItalic);
  TextoImpressora(p.canvas, weights.box.x1, top - fy(p, 0, 130), weights.box.x2, 0, textOf("Ponderacao por Casas"));
}

// --- Transits and lunations ---------------------------------------------------------------------

// The wheel at the top of a transit or lunation page, the dial across the page under it; returns
// the top of the tables.
int printWheelAndDial(PageContext& p, int code, int pageKind, const ChartRecord& outer, const ChartRecord& dialChart) {
  // The wheel is a bi-wheel (display mode 1) of natal slot 1 with `outer`, 5300 fractions tall.
  // The dial spans the page width under it, with its scale inset 300 fractions from each side and
  // running from the dial's middle to 120 below it. The function returns a point 60 fractions
  // under the dial.
  const tAreaImpressao& a = area(p);
  const Box body = pageBody(p);
  const Box wheel{body.x1, body.y1, body.x2, fy(p, body.y1, 5300)};
  printWheel(p, wheel, code, pageKind, work(p).slot(1), &outer, {}, 1);
  DialLayout dial;
  dial.orientation = 3;
  dial.outer = {a.left, fy(p, wheel.y2, 40), a.rightEdge, fy(p, wheel.y2, 760)};
  dial.scale = {fx(p, dial.outer.x1, 300), (dial.outer.y1 + dial.outer.y2) / 2, fx(p, dial.outer.x2, -300),
                fy(p, (dial.outer.y1 + dial.outer.y2) / 2, 120)};
  printDial(p, dial, colour(p), dialChart);
  return fy(p, dial.outer.y2, 60);
}

void printDailyTransitsPage(PageContext& p) {
  const Workspace& w = work(p);
  const ChartRecord& transit = w.slot(2);
  const int top = printWheelAndDial(p, 72, 7, transit, transit);
  const Box body = pageBody(p);
  const bool sidereal = transit.zodiacMode >= 1 && transit.zodiacMode <= 12;
  PrintTable table;
  table.box = columnBox(p, body.x1, 3600, fy(p, top, 180), body.y2);
  table.headers = {textCell(textOf(sidereal ? "Sid" : "Trop")), textCell(textOf("Long")), textCell(textOf("Decl")),
                   textCell(textOf("Casa X"))};
  table.widths = {2, 5, 4, 4};
  const TransitTable* t = p.job.tables.transits;
  // With a transit table, record 0 gives the longitude, declination and house of bodies 1..10.
  // Without one, the values come from slot 2's own positions and its houseInOther.
  for (int b = 1; b <= 10; ++b) {
    const double lon = t ? (*t)[0].longitude[at(b)] : transit.positions.longitude[at(b)];
    const double decl = t ? (*t)[0].declination[at(b)] : transit.positions.declination[at(b)];
    const int house = t ? (*t)[0].houseByOrb[at(b)] : transit.houseInOther[at(b)];
    table.rows.push_back({bodyCell(p, b), longitudeCell(lon), textCell(qtext(formatAngle("gYm", decl))),
                          textCell(houseText(house))});
  }
  printCaption(p, table.box.x1, top, textOf("PlanetasTransito"), 41, colour(p) ? kNavy : 0, kItalic);
  printTable(p, table);
  // Both squares share one side: half the room right of the table less 150 fractions, capped by
  // the height under the captions.
  const int side = std::min((body.x2 - table.box.x2) / 2 - fx(p, 0, 150), body.y2 - top - fy(p, 0, 180));
  const Box grid1 = {fx(p, table.box.x2, 100), fy(p, top, 180), 0, 0};
  const Box g1{grid1.x1, grid1.y1, grid1.x1 + side, grid1.y1 + side};
  const Box g2{fx(p, g1.x2, 100), g1.y1, fx(p, g1.x2, 100) + side, g1.y2};
  printCaption(p, g1.x1, top, textOf("Interaspectos"), 41, colour(p) ? kNavy : 0, kItalic);
  printCaption(p, g2.x1, top, textOf("AspectosRadical"), 41, colour(p) ? kNavy : 0, kItalic);
  printAspectSquare(p, g1, transit.interAspects);
  printAspectGrid(p, g2, colour(p), 1, w.slot(1).aspects, false);
}

void printSteppedTransitsPage(PageContext& p, int code) {
  const Workspace& w = work(p);
  const ChartRecord& transit = w.slot(2);
  const int top = printWheelAndDial(p, code, 8, transit, transit);
  const Box body = pageBody(p);
  const TransitTable* t = p.job.tables.transits;
  // techniqueParam picks the transiting body, clamped to 1..10. Its record holds `rows` steps of
  // time, longitude, house and aspects to natal points 1..12.
  const int selected = std::clamp(w.techniqueParam, 1, 10);
  PrintTable table;
  table.box = {body.x1, fy(p, top, 180), body.x2, body.y2};
  table.headers = {textCell(textOf(code == 73 ? "Dia" : "Mes")), textCell(textOf("Long")), textCell(textOf("Casa"))};
  for (const PrintCell& h : natalHeaders(p)) table.headers.push_back(h);
  table.widths = aspectWidths({3, 5, 3}, 2);
  if (t) {
    const TransitRecord& r = (*t)[at(selected)];
    for (int row = 1; row <= r.rows; ++row) {
      const TransitRowDay day = transitRowDay(transit, r.time[at(row)]);
      // Code 73 labels the rows dd/mm with zero padding; 74 labels them with the month's name.
      const QString label = code == 73 ? QString("%1/%2").arg(day.day, 2, 10, QChar('0')).arg(day.month, 2, 10, QChar('0'))
                                       : qtext(domainTexts().monthName(day.month));
      PrintRow cells{textCell(label), longitudeCell(r.longitude[at(row)]), textCell(houseText(r.houseByOrb[at(row)]))};
      addAspects(cells, r.kind[at(row)]);
      table.rows.push_back(cells);
    }
  }
  // rowCount is the table's capacity, so the grid keeps its size however many steps were found.
  table.rowCount = kTransitRowCapacity;
  printCaption(p, table.box.x1, top, textOf("TransitosSobreNatal") + "  " + QString(bodyGlyph(selected)), 41,
               colour(p) ? kNavy : 0, kItalic);
  printTable(p, table);
}

void printLunationsPage(PageContext& p) {
  const Workspace& w = work(p);
  const ChartRecord& lunation = w.slot(2);
  const int top = printWheelAndDial(p, 66, 9, lunation, lunation);
  const Box body = pageBody(p);
  const LunationTable* t = p.job.tables.lunations;
  // Each lunation's date and time are written on the clock in force at its own instant. A list
  // that crosses a daylight-saving change therefore shows each time in its own zone.
  const PlaceClock clock = listClock(p, lunation.birth);
  // Two twelve-row tables sit side by side, 50 fractions either side of the middle. List 0 carries
  // the new-moon marker and list 1 the full-moon marker.
  for (int half = 0; half < 2; ++half) {
    PrintTable table;
    const int left = half == 0 ? body.x1 : (body.x1 + body.x2) / 2 + fx(p, 0, 50);
    const int right = half == 0 ? (body.x1 + body.x2) / 2 - fx(p, 0, 50) : body.x2;
    table.box = {left, top, right, body.y2};
    // The natal house column headed by the short word that fits it whole.
    table.headers = {textCell(""), textCell(textOf("Data")), textCell(textOf("Long")), textCell(textOf("Lat")),
                     textCell(textOf("Casa"))};
    for (const PrintCell& h : natalHeaders(p)) table.headers.push_back(h);
    // Seventeen columns: the text columns get large weights against 2 per aspect column, and
    // smaller sizes keep them on a half page.
    table.widths = aspectWidths({2, 12, 7, 6, 5}, 2);
    table.glyphSize = 46;
    table.textSize = 29;
    if (t)
      for (const Lunation& l : (*t)[at(half)]) {
        const BirthData zone = onClocks(lunation.birth, clock, l.jdUT);
        PrintRow row{glyphCell(half == 0 ? kNewMoonMarker : kFullMoonMarker),
                     textCell(dayText(zone, l.jdUT) + " " + timeText(zone, l.jdUT)), longitudeCell(l.longitude),
                     textCell(qtext(formatAngle("gYm", l.latitude))), textCell(houseText(l.house))};
        addAspects(row, l.kind);
        table.rows.push_back(row);
      }
    table.rowCount = 12;
    printTable(p, table);
  }
}

// --- Progressions and directions ------------------------------------------------------------------

void printProgressionsPage(PageContext& p) {
  const Workspace& w = work(p);
  const Box body = pageBody(p);
  // The three wheels, and the progressed chart's aspect grid beside them.
  const int quarter = body.width() / 4;
  const int wheelBottom = fy(p, body.y1, 2400);
  const std::array<std::pair<int, const char*>, 3> wheels{{{1, "Mapa Natal"}, {2, "Progredido"}, {3, "Pre-Natal"}}};
  for (int i = 0; i < 3; ++i)
    printWheel(p, {body.x1 + i * quarter, body.y1, body.x1 + (i + 1) * quarter, wheelBottom}, i == 0 ? 1 : 61, 3,
               w.slot(wheels[at(i)].first), nullptr, textOf(wheels[at(i)].second));
  const Box gridArea{body.x1 + 3 * quarter + fx(p, 0, 80), fy(p, body.y1, 160), body.x2, wheelBottom};
  printCaption(p, gridArea.x1, body.y1, textOf("Aspectos") + " - " + textOf("Progredido"), 38, colour(p) ? kNavy : 0, kItalic);
  printAspectGrid(p, centredSquare(gridArea, std::min(gridArea.width(), gridArea.height())), colour(p), 61,
                  w.slot(2).aspects, false);
  const PredictiveResults* r = p.job.tables.predictive;
  const int top = fy(p, wheelBottom, 80);
  const int mid = fy(p, top, 2900);
  const int half = (body.x1 + body.x2) / 2;
  // The body rows of both halves, then the Moon's rows.
  const std::array<const char*, 2> bodyTitles{"BasicasPro", "BasicasPre"}, moonTitles{"Lua Progredida", "Lua Pre-Natal"};
  // Each half of the page gets a body table and a Moon table, both taken from
  // progressions.half[h].
  for (int h = 0; h < 2; ++h) {
    const int left = h == 0 ? body.x1 : fx(p, half, 50), right = h == 0 ? fx(p, half, -50) : body.x2;
    PrintTable bodies;
    bodies.box = {left, fy(p, top, 150), right, mid};
    bodies.headers = {textCell(textOf("Planeta")), textCell(textOf("Long")), textCell(textOf("Casa"))};
    for (const PrintCell& c : natalHeaders(p)) bodies.headers.push_back(c);
    bodies.widths = aspectWidths({3, 6, 3}, 2);
    bodies.textSize = 33;
    bodies.glyphSize = 50;
    // rowCount is fixed at kProgressedBodies, so the grid prints even without results.
    bodies.rowCount = kProgressedBodies;
    if (r)
      for (int i = 1; i <= kProgressedBodies; ++i) {
        const ProgressedBodyRow& row = r->progressions.half[at(h)].bodies[at(i)];
        PrintRow cells{bodyCell(p, row.body), longitudeCell(row.longitude), textCell(houseText(row.house))};
        addAspects(cells, row.kind);
        bodies.rows.push_back(cells);
      }
    printCaption(p, left, top, textOf(bodyTitles[at(h)]), 39, colour(p) ? kNavy : 0, kItalic);
    printTable(p, bodies);
    PrintTable moon;
    moon.box = {left, fy(p, mid, 230), right, body.y2};
    moon.headers = {textCell(textOf("Data")), textCell(textOf("Long")), textCell(textOf("Casa")), textCell(textOf("Asp+Plan"))};
    moon.widths = {5, 5, 3, 8};
    moon.textSize = 33;
    moon.glyphSize = 50;
    moon.rowCount = kMoonRows;
    if (r)
      for (int i = 1; i <= kMoonRows; ++i) {
        const ProgressedMoonRow& row = r->progressions.half[at(h)].moon[at(i)];
        // Each Moon row is dated by moonRowDate from slot 2's jdUT and the row number, in slot 2's
        // zone. Its aspects are packed into one glyph cell by aspectPairs.
        moon.rows.push_back({textCell(dayText(w.slot(2).birth, moonRowDate(w.slot(2).jdUT, i))),
                             longitudeCell(row.longitude), textCell(houseText(row.house)), aspectPairs(row.kind)});
      }
    printCaption(p, left, fy(p, mid, 80), textOf(moonTitles[at(h)]), 39, colour(p) ? kNavy : 0, kItalic);
    printTable(p, moon);
  }
}

void printPrimaryPage(PageContext& p) {
  const Workspace& w = work(p);
  const ChartRecord& natal = w.slot(1);
  const Box body = pageBody(p);
  // The natal wheel is on the left and its aspect grid on the right. Then come the two direction
  // lists side by side, and a full-width mirror table of points 1..12 in the bottom 1500
  // fractions.
  const int wheelBottom = fy(p, body.y1, 3000);
  const int half = (body.x1 + body.x2) / 2;
  printWheel(p, {body.x1, body.y1, half, wheelBottom}, 60, 3, natal, nullptr, textOf("Mapa Natal"));
  const int side = std::min(body.x2 - half - fx(p, 0, 200), wheelBottom - body.y1 - fy(p, 0, 100));
  printAspectGrid(p, centredSquare({half, body.y1, body.x2, wheelBottom}, side), colour(p), 60, natal.aspects, false);
  const PrimaryDirections* d = p.job.tables.primary;
  const int top = fy(p, wheelBottom, 80);
  const int mirrorTop = fy(p, body.y2, -1500);
  const std::array<const char*, 2> titles{"Sol-Lua-Asc-MC", "Mercurio a Plutao"};
  for (int list = 0; list < 2; ++list) {
    PrintTable table;
    const int left = list == 0 ? body.x1 : fx(p, half, 50), right = list == 0 ? fx(p, half, -50) : body.x2;
    table.box = {left, fy(p, top, 150), right, fy(p, mirrorTop, -100)};
    // The screen's order: significator, aspect, promissor.
    table.headers = {textCell(textOf("PrimSig")), textCell(textOf("Asp")), textCell(textOf("PrimProm")),
                     textCell(textOf("Arco")), textCell(textOf("Data"))};
    table.widths = {2, 2, 2, 5, 7};
    table.textSize = 30;
    table.glyphSize = 44;
    if (d)
      for (const PrimaryDirection& pd : d->lists[at(list)])
        table.rows.push_back({bodyCell(p, pd.significator), aspectCell(pd.aspect), bodyCell(p, pd.promissor),
                              textCell(qtext(formatAngle("Gºm'", pd.arc))), textCell(dayText(natal.birth, pd.jdUT))});
    // At least 20 rows; a longer list gets all its rows, and they grow shorter to fit the box.
    table.rowCount = std::max<int>(20, static_cast<int>(table.rows.size()));
    printCaption(p, left, top, textOf(titles[at(list)]), 39, colour(p) ? kNavy : 0, kItalic);
    printTable(p, table);
  }
  PrintTable mirror;
  mirror.box = {body.x1, fy(p, mirrorTop, 100), body.x2, body.y2};
  mirror.headers = {textCell(textOf("Espelho")), textCell(textOf("Long")), textCell("AR"), textCell("DM"),
                    textCell("SAD"), textCell("SAN"), textCell(textOf("Casa"))};
  mirror.widths = {3, 5, 5, 5, 5, 5, 3};
  mirror.textSize = 30;
  mirror.glyphSize = 40;
  if (d)
    for (int b = 1; b <= 12; ++b) {
      const MirrorRow& m = d->mirror[at(b)];
      auto angle = [](double x) { return qtext(formatAngle("Gºm'", x)); };
      mirror.rows.push_back({bodyCell(p, b), longitudeCell(m.longitude), textCell(angle(m.rightAscension)),
                             textCell(angle(m.meridianDistance)), textCell(angle(m.diurnalSemiArc)),
                             textCell(angle(m.nocturnalSemiArc)), textCell(QString::number(m.house))});
    }
  mirror.rowCount = 12;
  printTable(p, mirror);
}

// --- Points and complements -----------------------------------------------------------------------

void printMidpointsPage(PageContext& p) {
  const Workspace& w = work(p);
  const ChartRecord& natal = w.slot(1);
  const Box body = pageBody(p);
  // Twelve tables stand in a grid of 3 columns and 4 rows with 80-fraction gaps. Focus f sits at
  // column (f-1)%3 and row (f-1)/3, so focus 5 is in the middle of the second row.
  const int gapX = fx(p, 0, 80), gapY = fy(p, 0, 80);
  const int width = (body.width() - 2 * gapX) / 3, height = (body.height() - 3 * gapY) / 4;
  for (int focus = 1; focus <= 12; ++focus) {
    const int col = (focus - 1) % 3, row = (focus - 1) / 3;
    PrintTable table;
    table.box = {body.x1 + col * (width + gapX), body.y1 + row * (height + gapY), 0, 0};
    table.box.x2 = table.box.x1 + width;
    table.box.y2 = table.box.y1 + height;
    table.headers = {bodyCell(p, focus), textCell(textOf("Long")), textCell(textOf("Casa")), textCell(textOf("Aspectos"))};
    table.widths = {3, 7, 4, 12};
    table.textSize = 28;
    table.glyphSize = 40;
    // Rows come from focusMidpoints with the job's aspect settings, and the first column shows the
    // pair's other point. No rowCount is set, so the rows share each box whatever their number.
    for (const Midpoint& m : focusMidpoints(natal, focus, natal, p.job.aspects)) {
      const int other = m.bodyA == focus ? m.bodyB : m.bodyA;
      table.rows.push_back({bodyCell(p, other), longitudeCell(m.longitude), textCell(houseText(m.house)),
                            aspectPairs(m.kind)});
    }
    printTable(p, table);
  }
}

// A natal wheel on the left of the page's top and a caption beside it; returns the table's top.
int printNatalHeading(PageContext& p, int code, const QString& caption) {
  const Box body = pageBody(p);
  // The wheel is 3800 fractions wide and 2600 tall at the body's top left. The caption stands 4200
  // fractions right of the left edge and 300 down, beside the wheel.
  const int bottom = fy(p, body.y1, 2600);
  printWheel(p, {body.x1, body.y1, fx(p, body.x1, 3800), bottom}, code, 3, work(p).slot(1), nullptr, textOf("Mapa Natal"));
  if (!caption.isEmpty()) printCaption(p, fx(p, body.x1, 4200), fy(p, body.y1, 300), caption, 41, colour(p) ? kNavy : 0, kItalic);
  return fy(p, bottom, 80);
}

// A long list under the natal wheel, forty rows a sheet, over as many sheets as it needs.
void printListPages(PageContext& p, int code, const QString& closing, const PrintTable& layout,
                    const std::vector<PrintRow>& rows) {
  // The natal heading and its caption appear on the first sheet only. Later sheets start 60
  // fractions under their body's top and reuse the first sheet's x span and bottom.
  const Box body = pageBody(p);
  int top = printNatalHeading(p, code, closing);
  constexpr std::size_t kRowsPerSheet = 40;
  // The loop runs at least once, so an empty list still prints one framed table of 40 blank rows.
  // For example, 95 rows give sheets starting at rows 0, 40 and 80, the last with 15 filled rows.
  // A sheet the printer refuses ends the list.
  for (std::size_t first = 0; first == 0 || first < rows.size(); first += kRowsPerSheet) {
    if (first > 0) {
      if (!p.newSheet()) return;
      top = fy(p, pageBody(p).y1, 60);
    }
    PrintTable table = layout;
    table.box = {body.x1, top, body.x2, body.y2};
    table.rowCount = kRowsPerSheet;
    table.rows.assign(rows.begin() + static_cast<std::ptrdiff_t>(first),
                      rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), first + kRowsPerSheet)));
    printTable(p, table);
  }
}

QString zodiacName(const PageContext& p) {
  const int mode = work(p).slot(1).zodiacMode;
  return textOf(mode >= 1 && mode <= 12 ? "Zodiaco Sidereo" : "Zodiaco Tropico");
}

void printStarsPage(PageContext& p) {
  const std::vector<FixedStar>* stars = p.job.tables.stars;
  const QString order = textOf(p.job.tables.zodiacalOrder ? "Ordem Zodiacal" : "Ordem Alfabetica");
  // The count is the size of the handed-over list, or 0 without one.
  const QString closing = textOf("Total de Estrelas") + ": " + QString::number(stars ? stars->size() : 0) + "   " +
                          order + "   " + zodiacName(p);
  PrintTable layout;
  layout.headers = {textCell(textOf("Estrela")), textCell(textOf("Long")), textCell(textOf("Casa"))};
  for (const PrintCell& h : natalHeaders(p)) layout.headers.push_back(h);
  layout.widths = aspectWidths({10, 6, 3}, 1);
  layout.textSize = 31;
  layout.glyphSize = 44;
  std::vector<PrintRow> rows;
  if (stars)
    for (int i : p.job.tables.zodiacalOrder ? zodiacalOrder(*stars) : alphabeticalOrder(*stars)) {
      const FixedStar& s = (*stars)[at(i)];
      PrintRow row{textCell(qtext(s.name)), longitudeCell(s.longitude), textCell(houseText(s.house))};
      addAspects(row, s.kind);
      rows.push_back(row);
    }
  printListPages(p, 10, closing, layout, rows);
}

// The Arabic parts in the order of their tab, with their formulas written out.
void printArabicPartsPage(PageContext& p) {
  const std::vector<ArabicPart>* parts = p.job.tables.arabicParts;
  const QString order = textOf(p.job.tables.zodiacalParts ? "Ordem Zodiacal" : "Ordem Alfabetica");
  const QString closing = textOf("TotalPontosArabicos") + ": " + QString::number(parts ? parts->size() : 0) + "   " +
                          order + "   " + zodiacName(p);
  PrintTable layout;
  layout.headers = {textCell(textOf("Ponto")), textCell(textOf("Formula")), textCell(textOf("Long")),
                    textCell(textOf("Casa"))};
  for (const PrintCell& h : natalHeaders(p)) layout.headers.push_back(h);
  layout.widths = aspectWidths({9, 10, 5, 3}, 1);
  layout.textSize = 29;
  layout.glyphSize = 42;
  std::vector<PrintRow> rows;
  // Parts print in their stored order; zodiacalParts only chooses the caption's wording.
  if (parts)
    for (const ArabicPart& a : *parts) {
      PrintRow row{textCell(qtext(a.name)), textCell(qtext(a.formula)), longitudeCell(a.longitude),
                   textCell(houseText(a.house))};
      addAspects(row, a.kind);
      rows.push_back(row);
    }
  printListPages(p, 11, closing, layout, rows);
}

void printReturnProgressionPage(PageContext& p) {
  const Workspace& w = work(p);
  const Box body = pageBody(p);
  const int bottom = fy(p, body.y1, 3000), half = (body.x1 + body.x2) / 2;
  printWheel(p, {body.x1, body.y1, half, bottom}, 1, 3, w.slot(1), nullptr, textOf("Mapa Natal"));
  printWheel(p, {half, body.y1, body.x2, bottom}, 20, 3, w.slot(2), nullptr, textOf("Revolucao"));
  const PredictiveResults* r = p.job.tables.predictive;
  const size_t count = r ? r->returnAscendant.size() : 0;
  const int top = fy(p, bottom, 80);
  // Two columns of 40 rows: entries 0..39 on the left and 40..79 on the right, so the page holds
  // the first 80 entries.
  const int columns = 2, rows = 40;
  for (int col = 0; col < columns; ++col) {
    PrintTable table;
    const int left = col == 0 ? body.x1 : fx(p, half, 50), right = col == 0 ? fx(p, half, -50) : body.x2;
    table.box = {left, top, right, body.y2};
    table.headers = {textCell(textOf("Data")), textCell(textOf("Casa")), textCell(textOf("Asp"))};
    table.widths = {6, 2, 4};
    table.textSize = 31;
    table.glyphSize = 44;
    table.rowCount = rows;
    // r is dereferenced only inside this loop, which runs only when count is above 0, and that
    // needs r.
    for (size_t i = static_cast<size_t>(col * rows); i < std::min(count, static_cast<size_t>((col + 1) * rows)); ++i) {
      const ReturnProgressionEntry& e = r->returnAscendant[i];
      const PrintCell aspect = aspectCell(e.kind);
      table.rows.push_back({textCell(dayText(w.slot(2).birth, e.date)), textCell(QString::number(e.house)),
                            {aspect.text + bodyGlyph(e.body), true, 0, false, 0}});
    }
    printTable(p, table);
  }
}

void printSensitivePointsPage(PageContext& p) {
  const Workspace& w = work(p);
  const SensitivePoints* s = p.job.tables.sensitive;
  const BirthData& zone = w.slot(2).birth;
  const Box body = pageBody(p);
  // Under the natal heading come a two-row table of the house systems used, beside the wheel; the
  // six points with longitude, house and aspects; and then the Age Point's dates per house. All
  // dates use slot 2's zone.
  const int top = printNatalHeading(p, 51, {});
  PrintTable systems;
  systems.box = {fx(p, body.x1, 4200), fy(p, body.y1, 300), body.x2, fy(p, body.y1, 1000)};
  systems.headers = {textCell(textOf("SistemasCasasUsados")), textCell("")};
  systems.widths = {1, 1};
  if (s)
    systems.rows = {{textCell(textOf("Pro-Luna")), textCell(houseSystemName(s->proLunaHouseSystem))},
                    {textCell(textOf("Age Point")), textCell(houseSystemName(s->agePointHouseSystem))}};
  systems.rowCount = 2;
  printTable(p, systems);
  PrintTable points;
  points.box = {body.x1, top, body.x2, fy(p, top, 1900)};
  points.headers = {textCell(""), textCell(textOf("Long")), textCell(textOf("Casa"))};
  for (const PrintCell& h : natalHeaders(p)) points.headers.push_back(h);
  points.widths = aspectWidths({8, 6, 3}, 1);
  points.rowCount = 6;
  if (s)
    for (int i = 1; i <= 6; ++i) {
      // The point's label is the text that sensitivePointsCell gives for row i under slot 2's
      // zodiac mode.
      PrintRow row{textCell(sensitivePointsCell(*s, w.slot(2).zodiacMode, i, 0).text), longitudeCell(s->longitude[at(i)]),
                   textCell(houseText(s->houseCode[at(i)]))};
      addAspects(row, s->kind[at(i)]);
      points.rows.push_back(row);
    }
  printTable(p, points);
  // The Age Point's way through the houses over its 72-year cycle: the day it reaches each
  // cusp, its Balance Point and its Low Point.
  PrintTable divisions;
  divisions.box = {body.x1, fy(p, points.box.y2, 400), body.x2, body.y2};
  divisions.headers = {textCell(textOf("Casa")), textCell(textOf("Data")), textCell(textOf("Balance Point")),
                       textCell(textOf("Low Point"))};
  divisions.widths = {1, 3, 3, 3};
  divisions.rowCount = 12;
  if (s)
    for (int house = 1; house <= 12; ++house) {
      PrintRow row{textCell(QString::number(house)), textCell(""), textCell(""), textCell("")};
      for (const AgePointDate& d : s->agePointDates)
        if (d.house == house) {
          // Each date fills the column of its kind: "cusp" the second, "balancePoint" the third,
          // and any other kind the fourth. A later date of the same house and kind overwrites an
          // earlier one.
          const int column = d.kind == "cusp" ? 1 : d.kind == "balancePoint" ? 2 : 3;
          row[at(column)] = textCell(dayText(zone, d.jdUT));
        }
      divisions.rows.push_back(row);
    }
  printCaption(p, body.x1, fy(p, points.box.y2, 200), textOf("DivisoesAgePoint"), 41, colour(p) ? kNavy : 0, kItalic);
  printTable(p, divisions);
}

// The facts of the rectification, as many to a sheet as fit, the sheets numbered.
void printRectificationPage(PageContext& p) {
  const std::vector<Fact>* facts = p.job.tables.facts;
  const std::vector<FactRow> rows = facts ? factRows(*facts) : std::vector<FactRow>{};
  constexpr int kRowsPerSheet = 28;
  // The sheet count is the rows divided by 28, rounded up, with at least one sheet. For example,
  // 57 rows give 3 sheets holding 28, 28 and 1.
  const int sheets = std::max<int>(1, (static_cast<int>(rows.size()) + kRowsPerSheet - 1) / kRowsPerSheet);
  // The importance is clamped to 0..3 before it indexes these labels.
  const char* const importance[] = {"Sem importancia", "Pouco importante", "Importante", "Muito importante"};
  for (int sheet = 1; sheet <= sheets; ++sheet) {
    if (sheet > 1 && !p.newSheet()) return;
    const Box body = pageBody(p);
    FonteImpressora(p.canvas, area(p), kFontText, 39, 0, kItalic);
    TextoImpressora(p.canvas, body.x1, body.y1, body.x2, fy(p, body.y1, 200),
                    textOf("Pagina") + " " + QString::number(sheet) + textOf(" de") + " " + QString::number(sheets));
    // The best trial birth time on the first sheet.
    const RectificationSearch* search = p.job.tables.rectification;
    // The best trial prints only on the first sheet, and only when the search has found one (best
    // not negative).
    if (sheet == 1 && search && search->best >= 0) {
      const Trial& best = search->trials[at(search->best)];
      const BirthData& natal = work(p).slot(1).birth;
      // MelhorHorario is a translated pattern with two placeholders. The first gets the best
      // trial's date and time in the natal zone; the second gets its minutes, with a + sign when
      // positive.
      printCaption(p, body.x1, body.y1,
                   textOf("MelhorHorario")
                       .arg(dayText(natal, best.jdUT) + "  " + timeText(natal, best.jdUT))
                       .arg((best.minutes > 0 ? "+" : "") + QString::number(best.minutes)),
                   39, colour(p) ? kNavy : 0, kItalic);
    }
    PrintTable table;
    table.box = {body.x1, fy(p, body.y1, 260), body.x2, body.y2};
    table.headers = {textCell(textOf("Data")), textCell(textOf("Descricao")), textCell(textOf("Importancia")),
                     textCell(textOf("AsPr")),
                     textCell(textOf("AsPN")), textCell(textOf("McPr")), textCell(textOf("McPN"))};
    table.widths = {5, 11, 5, 5, 5, 5, 5};
    table.textSize = 31;
    table.glyphSize = 44;
    table.rowCount = kRowsPerSheet;
    for (int i = (sheet - 1) * kRowsPerSheet; i < std::min<int>(static_cast<int>(rows.size()), sheet * kRowsPerSheet); ++i) {
      const FactRow& f = rows[at(i)];
      PrintRow row{textCell(qtext(displayDate("AM", f.dateText, kGregorianCalendar))), textCell(qtext(f.description)),
                   textCell(textOf(importance[std::clamp(f.importance, 0, 3)]))};
      // One cell per angle 1..4, under the columns AsPr to McPN. Aspects to points outside 1..12
      // are dropped, and a later aspect to the same point overwrites an earlier one.
      for (int angle = 1; angle <= 4; ++angle) {
        std::array<int, 13> kinds{};
        for (const FactAspect& a : f.aspects[at(angle)])
          if (a.body >= 1 && a.body <= 12) kinds[at(a.body)] = a.kind;
        row.push_back(aspectPairs(kinds));
      }
      table.rows.push_back(row);
    }
    printTable(p, table);
  }
}

// The time lords' page of a technique under the natal wheel: the periods with the variant named
// beside the wheel, the ones in force at the prediction date marked. Profections: every year, then
// the months of the year in force; firdaria: the major periods with their sub-periods; releasing
// from each lot: level 1 for the life, and each level below within the period in force above it.
void printTimeLordsPage(PageContext& p, int code) {
  const TimeLordTables* t = p.job.tables.timeLords;
  // Without time-lord tables nothing is drawn, not even the natal heading.
  if (!t) return;
  const BirthData& zone = work(p).slot(1).birth;
  const Colour marked = colour(p) ? Colour(0x0000C0) : 0;
  auto period = [&](const QString& first, double start, double end) {
    // A period is in force when start ≤ t->at < end. Its first cell then gets the "» " mark and
    // the marked colour. Dates are in natal slot 1's zone.
    const bool inForce = start <= t->at && t->at < end;
    return PrintRow{textCell((inForce ? "» " : "") + first, inForce ? marked : 0), textCell(dayText(zone, start)),
                    textCell(dayText(zone, end))};
  };
  auto body = [](int b) { return qtext(domainTexts().bodyName(b)); };
  auto sign = [](int s) { return qtext(domainTexts().signName(s)); };
  PrintTable layout;
  layout.textSize = 31;
  layout.glyphSize = 44;
  std::vector<PrintRow> rows;
  QString caption;
  if (code == kProfectionsTechnique) {
    caption = textOf("Ponto de partida") + ": " + body(t->options.point) + "   " +
              textOf(t->options.months == MonthlyProfection::Solar ? "Meses solares" : "Meses iguais");
    layout.headers = {textCell(textOf("Idade")), textCell(textOf("Inicio")), textCell(textOf("Fim")),
                      textCell(textOf("Signo")), textCell(textOf("Casa")), textCell(textOf("Senhor"))};
    layout.widths = {6, 6, 6, 6, 3, 6};
    for (const ProfectionYear& y : t->profections) {
      PrintRow row = period(QString::number(y.age), y.start, y.end);
      row.insert(row.end(), {textCell(sign(y.sign)), textCell(QString::number(y.house)), textCell(body(y.lord))});
      rows.push_back(row);
    }
    // A one-cell row separates the years from the months; printTable leaves its other columns
    // blank.
    rows.push_back({textCell(textOf("Meses da profeccao"))});
    for (const ProfectionMonth& m : t->months) {
      // Months print numbered from 1.
      PrintRow row = period(textOf("Mes") + " " + QString::number(m.month + 1), m.start, m.end);
      row.insert(row.end(), {textCell(sign(m.sign)), textCell(QString()), textCell(body(m.lord))});
      rows.push_back(row);
    }
  } else if (code == kFirdariaTechnique) {
    caption = textOf(t->chart.diurnal ? "Mapa diurno" : "Mapa noturno") + "   " +
              textOf(t->options.firdaria == FirdariaVariant::Bonatti ? "Ordem Bonatti" : "Ordem padrao") + "   " +
              textOf(t->options.firdariaYear == 365.25 ? "Ano 365,25 dias" : "Ano 365,2422 dias");
    layout.headers = {textCell(textOf("Periodo")), textCell(textOf("Inicio")), textCell(textOf("Fim"))};
    layout.widths = {8, 6, 6};
    // Level-2 sub-periods are marked by a leading dot.
    for (const FirdariaPeriod& f : t->firdaria) rows.push_back(period((f.level == 2 ? "· " : "") + body(f.lord), f.start, f.end));
  } else {
    caption = textOf("Liberacao zodiacal") + "   " + textOf(t->options.releasingYear == 360 ? "Ano 360 dias" : "Ano 365,25 dias");
    layout.headers = {textCell(textOf("Periodo")), textCell(textOf("Inicio")), textCell(textOf("Fim")),
                      textCell(textOf("Marcas"))};
    layout.widths = {8, 6, 6, 10};
    const int fortuneSign = signOf(t->chart.fortune());
    for (ReleasingLot lot : {ReleasingLot::Fortune, ReleasingLot::Spirit}) {
      rows.push_back({textCell(textOf(lot == ReleasingLot::Fortune ? "Fortuna" : "Espirito"))});
      // Level 1 spans kReleasingLifeDays. Each pass prints a whole level, then descends into the
      // period in force at t->at. It stops when no period is in force or a level comes back empty.
      std::vector<ReleasingPeriod> level = releasingLevelOne(t->chart, lot, t->options.releasingYear, kReleasingLifeDays);
      while (!level.empty()) {
        const ReleasingPeriod* inForce = periodAt(level, t->at, level.front().level);
        for (const ReleasingPeriod& r : level) {
          QStringList marks;
          for (const char* key : releasingMarkKeys(r)) marks << textOf(key);
          PrintRow row = period(QString::number(r.level) + "  " + sign(r.sign), r.start, r.end);
          row.push_back(textCell(marks.join(", ")));
          rows.push_back(row);
        }
        level = inForce ? releasingSubPeriods(*inForce, fortuneSign, t->options.releasingYear) : std::vector<ReleasingPeriod>{};
      }
    }
  }
  printListPages(p, code, caption, layout, rows);
}

}  // namespace

bool printsChartPage(int code) {
  // These codes print the chart page of printChartPage; printPageBody tests them before every
  // other page.
  switch (code) {
    case 1: case 3: case 20: case 30: case 31: case 32: case 35: case 67: case 68: case 69:
    case 100: case 101: case 103:
      return true;
    default:
      return false;
  }
}

// The conjunction development on a landscape page: a row per date with the aspects of the
// fifteen pairs (and the Moon's phases for daily steps), then lines for the user's notes.
void printDevelopmentPage(PageContext& p) {
  const Box body = pageBody(p);
  const DevelopmentTable* t = p.job.tables.development;
  const BirthData& zone = work(p).slot(2).birth;
  // Daily steps (interval 1) add a Moon-phase column after the pair columns.
  const bool daily = t && t->interval == 1;
  PrintTable table;
  table.box = {body.x1, body.y1, body.x2, fy(p, body.y1, 8200)};
  table.headers = {textCell(textOf("Data"))};
  table.widths = {6};
  // One column per pair from developmentPairs, headed by both glyphs in one cell.
  for (const BodyPair& pair : developmentPairs()) {
    PrintCell h = glyphCell(bodyGlyph(pair.first));
    h.text += bodyGlyph(pair.second);
    table.headers.push_back(h);
    table.widths.push_back(3);
  }
  if (daily) {
    table.headers.push_back(glyphCell(kNewMoonMarker));
    table.widths.push_back(3);
  }
  table.textSize = 30;
  table.glyphSize = 44;
  table.headerFraction = 230;
  if (t)
    for (const DevelopmentRow& r : t->rows) {
      PrintRow row{textCell(dayText(zone, r.jdUT))};
      for (std::size_t k = 0; k < kDevelopmentPairs; ++k) row.push_back(aspectCell(r.kind[k]));
      // New and full Moon by their markers, the quarters written.
      if (daily)
        row.push_back(r.phase == 1   ? glyphCell(kNewMoonMarker)
                      : r.phase == 3 ? glyphCell(kFullMoonMarker)
                      : r.phase == 2 ? textCell("1/4")
                      : r.phase == 4 ? textCell("3/4")
                                     : textCell(""));
      table.rows.push_back(row);
    }
  // rowCount fixes the grid at kDevelopmentDates rows, however many dates the table holds.
  table.rowCount = kDevelopmentDates;
  printTable(p, table);
  // The notes: the subject on one line, the observations on two.
  Canvas& c = p.canvas;
  const int subject = fy(p, table.box.y2, 450), notes = fy(p, subject, 450);
  printCaption(p, body.x1, fy(p, subject, -180), textOf("Assunto:"), 41, colour(p) ? kNavy : 0, kItalic);
  LinhaH(c, subject, fx(p, body.x1, 900), body.x2, 1, kRowLine);
  printCaption(p, body.x1, fy(p, notes, -180), textOf("Obs"), 41, colour(p) ? kNavy : 0, kItalic);
  LinhaH(c, notes, fx(p, body.x1, 900), body.x2, 1, kRowLine);
  LinhaH(c, fy(p, notes, 400), body.x1, body.x2, 1, kRowLine);
}

// The astrological tables: two columns of forty rows, each row the local date with its weekday,
// the local time to the ten minutes and the aspect, in the zone chosen for the table or on the
// clocks of the chart's place.
void printTablesPage(PageContext& p) {
  const Box body = pageBody(p);
  const std::vector<LunarAspect>* t = p.job.tables.lunarAspects;
  const BirthData& chart = work(p).slot(p.job.chartSlot).birth;
  const PlaceClock clock = listClock(p, chart);
  // Two columns of kMaxLunarAspects / 2 rows: the first half of the aspects on the left and the
  // rest on the right. They are inset 300 fractions from the sides and 150 from the middle, with
  // 600 left free at the bottom.
  constexpr std::size_t kRowsPerColumn = kMaxLunarAspects / 2;
  const int top = fy(p, body.y1, 100), bottom = fy(p, body.y2, -600);
  for (std::size_t column = 0; column < 2; ++column) {
    PrintTable table;
    const int left = column == 0 ? fx(p, body.x1, 300) : (body.x1 + body.x2) / 2 + fx(p, 0, 150);
    const int right = column == 0 ? (body.x1 + body.x2) / 2 - fx(p, 0, 150) : fx(p, body.x2, -300);
    table.box = {left, top, right, bottom};
    table.headers = {textCell(textOf("Data")), textCell(textOf("Hora")), textCell("")};
    table.widths = {10, 4, 2};
    table.textSize = 32;
    table.glyphSize = 44;
    if (t)
      for (std::size_t i = column * kRowsPerColumn; i < std::min(t->size(), (column + 1) * kRowsPerColumn); ++i) {
        const LunarAspect& a = (*t)[i];
        // The weekday's name is looked up by the key "DSemA" followed by the weekday number.
        const QString weekday = textOf(("DSemA" + std::to_string(a.weekday)).c_str());
        // The date through onClocks and the time through tableTime use the same clock, so both
        // show the zone in force at that instant.
        table.rows.push_back({textCell(dayText(onClocks(chart, clock, a.jdUT), a.jdUT) + " - " + weekday),
                              textCell(qtext(tableTime(a.jdUT, clock))),
                              aspectCell(aspectKindOfClass(a.aspectClass))});
      }
    table.rowCount = static_cast<int>(kRowsPerColumn);
    printTable(p, table);
  }
  // The footer's caption stands in the room left under the tables.
  p.frame.footer = {body.x1, fy(p, body.y2, -120), 0, body.y2};
}

bool hasPageBody(int code) {
  // Covers the chart-page codes, the symbolic range 53..56, transits 72..74, the listed technique
  // codes, and whatever isVedicTechnique accepts.
  if (printsChartPage(code) || (code >= 53 && code <= 56) || (code >= 72 && code <= 74)) return true;
  switch (code) {
    case 4: case 10: case 11: case 21: case 33: case 40: case 51: case 60: case 61: case 62: case 66: case 104:
    case 119: case 201: case 202: case 203:
      return true;
    default:
      return isVedicTechnique(code);
  }
}

void printPageBody(PageContext& p) {
  // The frame's code is already positive, so a black print reaches the same page. Codes with no
  // case fall through to the default branch.
  const int code = p.frame.code;
  if (printsChartPage(code)) return printChartPage(p, code);
  if (code >= 53 && code <= 56) return printSymbolicPage(p, code);
  switch (code) {
    case 4: return printMidpointsPage(p);
    case 10: return printStarsPage(p);
    case 11: return printArabicPartsPage(p);
    case 21: return printReturnProgressionPage(p);
    case 33: return printComparisonPage(p);
    case 40: return printTablesPage(p);
    case 51: return printSensitivePointsPage(p);
    case 60: return printPrimaryPage(p);
    case 61: return printProgressionsPage(p);
    case 62: return printRectificationPage(p);
    case 66: return printLunationsPage(p);
    case 72: return printDailyTransitsPage(p);
    case 73: case 74: return printSteppedTransitsPage(p, code);
    case 104: return printDevelopmentPage(p);
    case 119: return printLocalSpacePage(p);
    case 201: case 202: case 203: return printTimeLordsPage(p, code);
    case kVimshottariTechnique: case kVargasTechnique: case kAshtakavargaTechnique: return printVedicPage(p);
    default: return;  // the header and the title band only
  }
}

}  // namespace velorin
