/*
 * Draws the sensitive-points picture onto one canvas. drawSensitivePoints clears the area to
 * silver, then draws only when the points, natal and prediction charts are all given. It draws the
 * points table from the cells sensitivePointsCell returns, two titled boxes with the house systems
 * and the Age Point dates, the natal wheel through drawScreen with the six points marked over it,
 * and the Age Point's cycle table beside the wheel. Every position comes from
 * sensitivePointsLayout, whose wheel side sensitivePointsWheelSide can pick to fit a room. The
 * text helpers shrink the font until the text fits its cell.
 */
#include "drawing/sensitive_points_view.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <QLineF>

#include "drawing/chart_panels.h"
#include "drawing/glyphs.h"
#include "drawing/table_pictures.h"
#include "drawing/wheel.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"

namespace velorin {

namespace {

// Turns an int index into a size_t for indexing; sensitivePointsCell calls it only after its range
// check, with rows 1..6 and natal points 1..12.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr Colour kSilver = 0xC0C0C0;
constexpr Colour kHeaderText = 0xE6FFFF;
constexpr Colour kLongitudeText = 0x303030;
constexpr Colour kHouseText = 0x800080;   // purple
constexpr Colour kBoxFrame = 0x9D9D9D;
constexpr Colour kBoxTitle = 0x202020;
constexpr Colour kRowName = 0x800000;     // navy
constexpr Colour kSystemText = 0x008000;  // green
constexpr Colour kPastDate = 0x707070;
constexpr Colour kCurrentHouse = 0x00FFFF;  // yellow

// The points table: one header column and one header row; the name, the longitude, the house
// and the twelve natal points. The names ("Ponto de Equilíbrio") and the house header ("Casa
// natal") take the room that the aspect columns, 29 pixels for a 15-pixel glyph, can spare.
const char* const kColumns = "001118065058029D12";
const char* const kRows = "001024020D06";
constexpr int kTableLeft = 3, kTableTop = 4;
constexpr int kTableWidth = 118 + 65 + 58 + 12 * 29, kTableHeight = 24 + 6 * 20;
// The two boxes to the right of the table, one under the other.
constexpr int kBoxLeft = kTableLeft + kTableWidth + 2, kBoxWidth = 200, kBoxHeight = 73;
constexpr int kBoxStep = 77, kBoxTitleHeight = 15, kBoxLabelWidth = 114;
// The Age Point's cycle: house, cusp, Balance Point and Low Point dates of each house.
const char* const kCycleColumns = "001034080080080";
const char* const kCycleRows = "001024017D12";
constexpr int kCycleWidth = 34 + 3 * 80, kCycleHeight = 24 + 12 * 17, kCycleTitle = 16;
constexpr int kWheelTop = kTableTop + kTableHeight + 8, kGap = 10;

const char* const kPointKeys[7] = {"",          "Fatum",         "Life Time", "Pro-Luna",
                                   "Age Point", "Balance Point", "Low Point"};

// A text in a box in `face`, its size made smaller until it fits the box's width (down to 8
// pixels).
void fitText(Canvas& c, const Box& box, const QString& text, const char* face, int pixels,
             int style, Colour colour, int alignment = 0) {
  // The size drops by one pixel per pass until the text is no wider than the box less 3 pixels. It
  // stops at 8 pixels even if the text is still too wide. For example, 64-pixel-wide text in a
  // 60-pixel box keeps shrinking until its width is at most 57.
  for (;; --pixels) {
    DefineFonte(c, face, -pixels, style, colour);
    if (pixels <= 8 || textExtent(c, text).width() <= box.width() - 3) break;
  }
  TextoNaCaixa(c, alignment, box, text, 0, false, true);
}

// A header text: on one line as large as fits down to 10 pixels, else broken at its blanks over
// two lines where the box is high enough, else on one line made smaller still.
void headerText(Canvas& c, const Box& box, const QString& text, int pixels, Colour colour) {
  // The first size from `pixels` down to 10 at which the text fits on one line is drawn, and the
  // function returns there.
  for (int size = pixels; size >= 10; --size) {
    DefineFonte(c, "Arial", -size, kBold, colour);
    if (textExtent(c, text).width() <= box.width() - 3) {
      TextoNaCaixa(c, 0, box, text, 0, false, true);
      return;
    }
  }
  // Two lines split at the blank nearest the middle, each in its half of the box.
  const int middle = static_cast<int>(text.size()) / 2;
  const int before = static_cast<int>(text.lastIndexOf(' ', middle));
  const int after = static_cast<int>(text.indexOf(' ', middle));
  // The nearer blank wins, and a tie goes to the one before. For "Casa natal" (10 characters) the
  // middle is 5: the blank before it is at 4 and there is none after, so the split gives "Casa"
  // and "natal".
  const int blank = before < 0 ? after : after < 0 || middle - before <= after - middle ? before : after;
  // A blank at index 0 or none at all (-1) rules out the split, and so does a box under 20 pixels
  // high.
  if (blank > 0 && box.height() >= 20) {
    const QString first = text.left(blank), second = text.mid(blank + 1);
    const int half = box.y1 + box.height() / 2;
    for (int size = 10; size >= 9; --size) {
      DefineFonte(c, "Arial", -size, kBold, colour);
      // Both halves must fit at the same size; otherwise the next smaller size is tried.
      if (std::max(textExtent(c, first).width(), textExtent(c, second).width()) > box.width() - 3) continue;
      TextoNaCaixa(c, 0, {box.x1, box.y1, box.x2, half}, first, 0, false, true);
      TextoNaCaixa(c, 0, {box.x1, half, box.x2, box.y2}, second, 0, false, true);
      return;
    }
  }
  // Neither one nor two lines fit at the sizes tried, so the text goes on one line from 9 pixels
  // down to fitText's 8-pixel floor.
  fitText(c, box, text, "Arial", 9, kBold, colour);
}

// Insets a table cell 2 pixels on the left and 1 pixel at the top and right, so that text keeps
// clear of the grid lines.
Box inner(const QRect& r) { return {r.left() + 2, r.top() + 1, r.right() - 1, r.bottom()}; }

// A silver box framed and titled in grey.
void titledBox(Canvas& c, const QRect& r, const QString& title) {
  const Box outer{r.left(), r.top(), r.right(), r.bottom()};
  fillRect(c, outer, kSilver);
  // The title band covers the top kBoxTitleHeight rows. The frame is drawn after it, so the band
  // does not paint over the border.
  fillRect(c, {r.left(), r.top(), r.right(), r.top() + kBoxTitleHeight - 1}, kBoxFrame);
  frameRect(c, outer, kBoxFrame);
  fitText(c, {r.left() + 4, r.top(), r.right() - 4, r.top() + kBoxTitleHeight - 1}, title, "Tahoma",
          11, kBold, kBoxTitle, 1);
}

// A labelled row of a box: the name on the left, a field on the right.
void boxRow(Canvas& c, const QRect& r, int top, const char* key, Colour field, const QString& value,
            Colour valueColour) {
  // The label fills the strip from 4 pixels in up to kBoxLabelWidth, 20 pixels high. The field
  // starts 2 pixels after the label and stops 5 pixels short of the box's right edge.
  fitText(c, {r.left() + 4, top, r.left() + kBoxLabelWidth, top + 20}, textOf(key), "Arial", 12,
          kBold | kItalic, kRowName, 1);
  const Box f{r.left() + kBoxLabelWidth + 2, top + 1, r.right() - 5, top + 19};
  fillRect(c, f, field);
  // The 3D frame goes on after the fill so that it stays visible, and the value is written on top
  // of both.
  Moldura3D(c, f, 1);
  fitText(c, {f.x1 + 1, f.y1, f.x2, f.y2}, value, "Tahoma", 12, kBold, valueColour);
}

void drawTable(Canvas& c, const SensitivePoints& p, int zodiacMode) {
  tIMGrid g;
  g.left = kTableLeft;
  g.top = kTableTop;
  g.columnList = kColumns;
  g.rowList = kRows;
  g.lineColour = 0x808080;
  g.boxColour = kSilver;
  g.bandColour1 = 0x303030;
  g.bandColour2 = kSilver;
  g.row1a = g.row1b = kSilver;
  g.row2a = g.row2b = 0;
  drawTablePicture(c, g);
  // The loop ranges match the cells sensitivePointsCell answers: rows 0..6 and columns 0..14.
  // Cells with empty text, such as aspect kind 0, are left blank.
  for (int row = 0; row <= 6; ++row)
    for (int column = 0; column <= 14; ++column) {
      const SensitiveCell cell = sensitivePointsCell(p, zodiacMode, row, column);
      if (cell.text.isEmpty()) continue;
      const Box box = inner(tableCell(g, column, row));
      if (cell.glyph) {
        // The header band is silver in its middle, where the symbols stand.
        DefineFonte(c, kFontSymbols, row == 0 ? -17 : -15, 0, readableOn(cell.colour, {kSilver}, kGlyphContrast));
        TextoNaCaixa(c, 0, box, cell.text);
      } else if (row == 0) {
        headerText(c, box, cell.text, 12, cell.colour);
      } else {
        const int style = column == 0 ? kBold | kItalic : kBold;
        // The house column (2) starts one pixel larger than the other text columns. The name
        // column is bold italic and uses alignment 1.
        fitText(c, box, cell.text, "Arial", column == 2 ? 13 : 12, style, cell.colour,
                column == 0 ? 1 : 0);
      }
    }
}

void drawCycle(Canvas& c, const QRect& r, const SensitivePoints& p, const ChartRecord& prediction,
               int dateOrder) {
  // The years of the cycle shown: the Age Point starts again at the Ascendant every 72 years.
  const int first = static_cast<int>(std::trunc(p.age / 72)) * 72;
  fitText(c, {r.left(), r.top(), r.right(), r.top() + kCycleTitle - 2},
          textOf("Age Point") + QString("  %1 - %2").arg(first).arg(first + 72), "Tahoma", 11, kBold,
          kBoxTitle, 1);
  tIMGrid g;
  g.left = r.left();
  g.top = r.top() + kCycleTitle;
  g.columnList = kCycleColumns;
  g.rowList = kCycleRows;
  g.lineColour = 0x808080;
  g.bandColour1 = 0x303030;
  g.bandColour2 = 0x606060;
  g.row1a = g.row1b = kSilver;
  drawTablePicture(c, g);
  const char* headers[4] = {"Casa", "Cuspide", "Balance Point", "Low Point"};
  for (int column = 0; column < 4; ++column)
    headerText(c, inner(tableCell(g, column, 0)), textOf(headers[column]), 11, kHeaderText);
  // The Age Point's house code is halved so that it compares with the house numbers 1..12 of the
  // rows.
  const int current = p.houseCode[kAgePoint] / 2;
  const char* kinds[3] = {"cusp", "balancePoint", "lowPoint"};
  bool nextMarked = false;
  for (int house = 1; house <= 12; ++house) {
    fitText(c, inner(tableCell(g, 0, house)), QString::number(house), "Arial", 12, kBold,
            house == current ? kCurrentHouse : kHeaderText);
    for (int k = 0; k < 3; ++k) {
      auto date = std::find_if(p.agePointDates.begin(), p.agePointDates.end(), [&](const AgePointDate& d) {
        return d.house == house && d.kind == kinds[k];
      });
      // A house and kind with no matching date leave its cell empty.
      if (date == p.agePointDates.end()) continue;
      const QRect cell = tableCell(g, k + 1, house);
      // A date at or before the prediction moment counts as past and is drawn plain in grey. Later
      // dates are drawn bold.
      const bool past = date->jdUT <= prediction.jdUT;
      // The next day the Age Point reaches stands out on a white field.
      if (!past && !nextMarked) {
        fillRect(c, {cell.left() + 1, cell.top() + 1, cell.right() - 1, cell.bottom() - 1}, 0xFFFFFF);
        nextMarked = true;
      }
      fitText(c, inner(cell), sensitiveDateText(prediction.birth, date->jdUT, dateOrder), "Tahoma",
              11, past ? 0 : kBold, past ? kPastDate : kRowName);
    }
  }
}

// The six points on the natal wheel: a marker at the rim of the aspect disc, pointing at the
// point's degree, with the point's initials. Each label goes as near the rim as it can without
// touching a label already placed, further in step by step; the pointers pass under the labels.
void markPoints(Canvas& c, const Box& wheel, const ChartRecord& natal, const SensitivePoints& p) {
  // Index 0 is empty so that the initials line up with point numbers 1..6; labels[k] belongs to
  // point k + 1.
  static const char* const kInitials[7] = {"", "F", "LT", "PL", "AP", "BP", "LP"};
  // Geometry type 7 matches the wheelType that drawSensitivePoints passes to drawScreen, so the
  // markers line up with the drawn wheel.
  const GeometriaRoda g = MontaGeometria(7, wheel);
  const double reference = wheelReference(natal);
  QPainter& painter = c.painter;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  QFont font("DejaVu Sans");
  // The label font is a fortieth of the wheel's width, at least 8 pixels. Each label is one font
  // size plus 3 pixels high and two font sizes plus 4 pixels wide.
  font.setPixelSize(std::max(8, g.width() / 40));
  font.setBold(true);
  painter.setFont(font);
  const int h = font.pixelSize() + 3, w = 2 * font.pixelSize() + 4;
  // Each step inwards grows with the label height and shrinks as the wheel's height grows.
  const double step = (h + 3) * 20000.0 / std::max(1, g.height());
  std::vector<QLineF> pointers;
  std::vector<QRectF> labels;
  for (int i = 1; i <= 6; ++i) {
    const double angle = AngulodeTela(reference, p.longitude[static_cast<std::size_t>(i)]);
    const QPoint rim = PontoNaElipse(g.e[15], g.box(), angle);
    QLineF pointer;
    QRectF label;
    // Labels start 1300 units inside e[15] and move in for up to 12 steps. If no step is clear,
    // the deepest position is kept even though it overlaps.
    for (int depth = 0; depth < 12; ++depth) {
      const QPoint at = PontoNaElipse(static_cast<int>(std::lround(g.e[15] - 1300 - step * depth)), g.box(), angle);
      pointer = QLineF(rim, at);
      label = QRectF(at.x() - w / 2.0, at.y() - h / 2.0, w, h);
      bool clear = true;
      for (std::size_t k = 0; k < labels.size(); ++k)
        if (labels[k].adjusted(-2, -2, 2, 2).intersects(label)) clear = false;
      if (clear) break;
    }
    pointers.push_back(pointer);
    labels.push_back(label);
  }
  // All pointers are drawn before any label, so the lines pass under the labels.
  painter.setPen(QPen(kPointMarker, 1.5));
  for (const QLineF& pointer : pointers) painter.drawLine(pointer);
  for (std::size_t k = 0; k < labels.size(); ++k) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPointMarker);
    painter.drawRoundedRect(labels[k], 3, 3);
    painter.setPen(QColor(0x20, 0x20, 0x20));
    painter.drawText(labels[k], Qt::AlignCenter, kInitials[k + 1]);
    // Registers each label's rectangle with its initials on the canvas.
    recordShape(c, labels[k], kInitials[k + 1]);
  }
  // Restoring the painter keeps this function's pen, brush, font and antialiasing out of the cycle
  // table drawn next.
  painter.restore();
}

}  // namespace

SensitivePointsLayout sensitivePointsLayout(int side) {
  SensitivePointsLayout l;
  l.table = QRect(kTableLeft, kTableTop, kTableWidth + 1, kTableHeight + 1);
  l.systems = QRect(kBoxLeft, kTableTop, kBoxWidth, kBoxHeight);
  l.dates = QRect(kBoxLeft, kTableTop + kBoxStep, kBoxWidth, kBoxHeight);
  // With side 320 the wheel's top is 4 + 144 + 8 = 156, so the wheel spans (3,156) to (322,475)
  // inclusive.
  l.wheel = {kTableLeft, kWheelTop, kTableLeft + side - 1, kWheelTop + side - 1};
  l.cycle = QRect(kTableLeft + side + kGap, kWheelTop + 4, kCycleWidth + 1, kCycleTitle + kCycleHeight + 1);
  // The image reaches 5 pixels past the rightmost part (the systems box or the cycle) and the
  // lowest part (the wheel or the cycle). With side 320 that gives 798 × 480.
  l.size = QSize(std::max(l.systems.right(), l.cycle.right()) + 5,
                 std::max(l.wheel.y2, l.cycle.bottom()) + 5);
  return l;
}

int sensitivePointsWheelSide(QSize room) {
  const int byHeight = room.height() - kWheelTop - 5;
  const int byWidth = room.width() - kTableLeft - kGap - kCycleWidth - 6;
  // The smaller of the two limits applies, but never less than 200, so a small room can get a
  // picture larger than itself. For an 800 × 600 room, byHeight is 439 and byWidth is 507, giving
  // 439.
  return std::max(200, std::min(byHeight, byWidth));
}

QString sensitiveLongitudeHeader(int zodiacMode) {
  const QString letters = textOf("TS");
  QString header = textOf("Long") + " ";
  // Only modes 0 and 1 add a letter, and only when the translated string has that many characters.
  // Any other mode leaves "Long " alone.
  if (zodiacMode >= 0 && zodiacMode < 2 && zodiacMode < letters.size()) header += letters[zodiacMode];
  return header;
}

QString houseSystemName(int system) {
  // The language key is "SistCasas" plus the two-digit zero-padded number, so system 3 looks up
  // "SistCasas03".
  return textOf(QString("SistCasas%1").arg(system, 2, 10, QChar('0')).toUtf8().constData());
}

QString sensitiveDateText(const BirthData& zone, double jdUT, int dateOrder) {
  std::string date = formatMoment("+d.m.a", zone.zoneText, jdUT);
  // For a chart on the Julian calendar, the formatted date is converted from Gregorian to Julian
  // before dateFromInternal puts it in the display order.
  if (zone.calendar == kJulianCalendar) date = calendarConvert(kGregorianCalendar, kJulianCalendar, date);
  return QString::fromStdString(dateFromInternal(dateOrder, date));
}

SensitiveCell sensitivePointsCell(const SensitivePoints& p, int zodiacMode, int row, int column) {
  // Out-of-range cells come back empty, and drawTable skips them.
  if (row < 0 || row > 6 || column < 0 || column > 14) return {};
  if (row == 0) {
    if (column == 0) return {textOf("Ponto"), false, kHeaderText};
    if (column == 1) return {sensitiveLongitudeHeader(zodiacMode), false, kHeaderText};
    if (column == 2) return {textOf("Casa X"), false, kHeaderText};
    // Header columns 3..14 show the glyphs of bodies 1..12, each in that body's screen colour.
    return {QString(bodyGlyph(column - 2)), true, CorCorpo(column - 2, Surface::Screen)};
  }
  if (column == 0) return {textOf(kPointKeys[row]), false, kHeaderText};
  if (column == 1)
    return {QString::fromStdString(formatAngle("g S m", p.longitude[at(row)])), false, kLongitudeText};
  if (column == 2) return {houseLabel(p.houseCode[at(row)]), false, kHouseText};
  const int kind = p.kind[at(row)][at(column - 2)];
  if (kind == 0) return {};
  // The family is the kind modulo 16, unless the kind is a multiple of 16, in which case the kind
  // is used whole. So kind 35 gives 3 and kind 32 stays 32.
  const int family = kind % 16 == 0 ? kind : kind % 16;
  return {QString(aspectGlyph(kind)), true, CorAspecto(Surface::Screen, true, false, 5, family)};
}

ScreenResult drawSensitivePoints(Canvas& c, const SensitivePointsDrawing& d) {
  ScreenResult out;
  const SensitivePointsLayout l = sensitivePointsLayout(d.wheelSide);
  c.painter.setRenderHint(QPainter::Antialiasing, true);
  c.painter.setRenderHint(QPainter::TextAntialiasing, true);
  // The clear happens before the null checks, so missing data still yields a silver picture and an
  // empty result.
  fillRect(c, {0, 0, l.size.width() - 1, l.size.height() - 1}, kSilver);
  if (!d.points || !d.natal || !d.prediction) return out;
  const SensitivePoints& p = *d.points;
  drawTable(c, p, d.prediction->zodiacMode);

  titledBox(c, l.systems, textOf("Sistemas de Casas"));
  // The two rows start 6 pixels below the title band and lie 25 pixels apart.
  const int rowsTop = l.systems.top() + kBoxTitleHeight + 6;
  boxRow(c, l.systems, rowsTop, "Pro-Luna", 0xD0D0D0, houseSystemName(p.proLunaHouseSystem), kSystemText);
  boxRow(c, l.systems, rowsTop + 25, "Age Point", 0xD0D0D0, houseSystemName(p.agePointHouseSystem),
         kSystemText);

  titledBox(c, l.dates, "[" + textOf("Age Point") + "]");
  const int dateTop = l.dates.top() + kBoxTitleHeight + 1;
  // The "Data" heading sits over the value column, 14 pixels high. The date rows follow 15 and 36
  // pixels below it.
  fitText(c, {l.dates.left() + kBoxLabelWidth + 2, dateTop, l.dates.right() - 5, dateTop + 14},
          textOf("Data"), "Tahoma", 11, kBold, kBoxTitle);
  boxRow(c, l.dates, dateTop + 15, "Balance Point", 0xFFFFFF,
         sensitiveDateText(d.prediction->birth, p.balanceJd, d.dateOrder), 0);
  boxRow(c, l.dates, dateTop + 36, "Low Point", 0xFFFFFF,
         sensitiveDateText(d.prediction->birth, p.lowJd, d.dateOrder), 0);

  ScreenDrawing w;
  w.techniqueCode = kSensitiveTechnique;
  w.displayMode = 0;
  w.wheelType = 7;
  w.box = l.wheel;
  w.central = d.natal;
  w.headerA = d.natal;
  w.headerB = d.prediction;
  w.set = d.set;
  w.options = d.options;
  w.title = d.title;
  // The element bars are laid out for elementBarsSide and scaled to this wheel. With side 320 and
  // 440, a left of 44 becomes 32. The max guards against a zero side, and the bar width stays at
  // least 1.
  const double scale = static_cast<double>(d.wheelSide) / std::max(1, d.elementBarsSide);
  auto scaled = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
  w.elementBars = {scaled(d.elementBars.left), scaled(d.elementBars.top),
                   scaled(d.elementBars.height), std::max(1, scaled(d.elementBars.barWidth))};
  // The result from drawScreen replaces `out`; only its caption is set afterwards.
  out = drawScreen(c, w);
  // The markers are drawn after the wheel so that they lie on top of it.
  markPoints(c, l.wheel, *d.natal, p);
  out.caption = composeCaption(kSensitiveTechnique, d.title, *d.natal, *d.prediction);

  drawCycle(c, l.cycle, p, *d.prediction, d.dateOrder);
  return out;
}

}  // namespace velorin
