/*
 * Paints two pictures over a span of Julian days, the timeline of periods in orb and the graphic
 * ephemeris, both on the time axis drawn by drawTimeAxis. For the timeline, timelineRows groups
 * and orders the periods into rows that point into the periods vector. timelineLayout divides a
 * box into header, labels and chart for a window of rows, and drawTimeline paints that window, so
 * the periods must outlive the drawing. paintTimelinePicture runs these steps for one box and
 * returns the rows drawn. printTimelineSheets calls it sheet by sheet, moving the first row on by
 * that count until all rows are out.
 */
#include "drawing/timeline_view.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "chart/ephemeris.h"
#include "drawing/colours.h"
#include "drawing/glyphs.h"
#include "drawing/page.h"
#include "foundations/calendar.h"

namespace velorin {

namespace {

constexpr int kHeaderRows = 2;  // the title, then the months and years

// Rank of a moving point in the rows: Pluto first, the Moon last, the angles after the bodies.
int slowness(int body) {
  // Lower ranks sort first: index 10 ranks 0 and index 2 ranks 9, indices 11 and 12 come after,
  // and any body outside 1..12 gets 12, last of all.
  static constexpr std::array<int, 13> rank{0, 6, 9, 8, 7, 5, 4, 3, 2, 1, 0, 10, 11};
  return body >= 1 && body <= 12 ? rank[static_cast<std::size_t>(body)] : 12;
}

// The first day of each month from `from` to `to`, as (Julian day, month, year).
std::vector<std::tuple<double, int, int>> monthStarts(double from, double to) {
  std::vector<std::tuple<double, int, int>> starts;
  const CivilDate d = civilFromJulianDay(from).date;
  int month = d.month, year = d.year;
  // At most 1200 months, a hundred years, are listed however long the span.
  for (int i = 0; i < 1200; ++i) {
    const double jd = julianDayAt0h(1, month, year);
    if (jd > to) break;
    // The month the span begins in is labelled at the span's start.
    if (jd >= from || starts.empty()) starts.emplace_back(std::max(jd, from), month, year);
    if (++month > 12) {
      month = 1;
      // Year numbering here has no 0: December of -1 is followed by January of 1.
      year += year == -1 ? 2 : 1;
    }
  }
  return starts;
}

QColor ink(Colour c) { return toQColor(c); }

void text(Canvas& c, QPointF baseline, const QString& t, const QFont& font, Colour colour) {
  c.painter.setFont(font);
  c.painter.setPen(ink(colour));
  c.painter.drawText(baseline, t);
  recordText(c, baseline, t);
}

QFont fontOf(const char* family, double pixels) {
  QFont f{QString::fromLatin1(family)};
  // Fonts never go below 6 pixels, however small the header or row.
  f.setPixelSize(std::max(6, static_cast<int>(std::lround(pixels))));
  return f;
}

// The month grid with the month abbreviations where they fit, the years at January, and the
// lines at today and at the prediction date; over `area`, labels in `header`.
void drawTimeAxis(Canvas& c, const QRect& header, const QRect& area, double from, double to, const TimelineTexts& texts,
                  const TimelineSpan& span) {
  auto xOf = [&](double jd) { return area.left() + (jd - from) / (to - from) * area.width(); };
  const QFont small = fontOf(kFontText, std::min(14.0, header.height() * 0.42));
  const QFontMetricsF metrics(small);
  const auto starts = monthStarts(from, to);
  // The average width of a month at 30.44 days a month; names are written only when it holds "Mmm"
  // with 4 pixels to spare.
  const double monthWidth = area.width() / std::max(1.0, (to - from) / 30.44);
  const bool names = monthWidth > metrics.horizontalAdvance("Mmm") + 4;
  const double base = header.bottom() - 3;
  // A span of some weeks: a line at every day, its number where there is room, and the month
  // with its year on the line above.
  const double dayWidth = area.width() / std::max(1.0, to - from);
  // Day mode needs a span of at most 100 days and at least 4 pixels a day.
  const bool days = to - from <= 100 && dayWidth >= 4;
  if (days) {
    const double numberWidth = metrics.horizontalAdvance("30") + 4;
    int every = 1;
    // every is the smallest of 1, 2, 5 and 10 days whose stretch holds a number. At 6 pixels a day
    // and 18 for "30" it is 5, so days 1, 6, 11, 16, 21 and 26 are numbered; if none fits, every
    // stays 1.
    for (int k : {1, 2, 5, 10})
      if (k * dayWidth >= numberWidth) {
        every = k;
        break;
      }
    // Julian days begin at noon, so x.5 is 0h: from 2460000.3 the first line is at 2460000.5, the
    // first midnight after from.
    for (double jd = std::floor(from - 0.5) + 1.5; jd < to; jd += 1) {
      const double x = xOf(jd);
      c.painter.setPen(QPen(ink(0xEEEEEE), 1));
      c.painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
      const int day = civilFromJulianDay(jd).date.day;
      // Day 31 is never numbered, and a number must end before the area's right edge.
      if ((day - 1) % every == 0 && day < 31 && x + numberWidth < area.right())
        text(c, QPointF(x + 1, base), QString::number(day), small, 0x606060);
    }
  }
  double lastYearRight = -1e9;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const auto& [jd, month, year] = starts[i];
    const double x = xOf(jd);
    const bool january = month == 1;
    c.painter.setPen(QPen(ink(january ? 0x808080 : 0xDDDDDD), january ? 1.5 : 1));
    c.painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    const QString& name = texts.months[static_cast<std::size_t>(month)];
    // A label's room is the width up to the next month's line, or up to the area's right edge for
    // the last month.
    const double room = (i + 1 < starts.size() ? xOf(std::get<0>(starts[i + 1])) : area.right()) - x;
    // In day mode only the month with its year goes above the day numbers; the separate name and
    // year labels below are skipped.
    if (days) {
      const QString label = name + " " + QString::number(year);
      if (room > metrics.horizontalAdvance(label) + 4) text(c, QPointF(x + 2, base - metrics.height()), label, small, 0x000000);
      continue;
    }
    if (names && room > metrics.horizontalAdvance(name) + 4) text(c, QPointF(x + 2, base), name, small, 0x404040);
    // A year is written at each January and at the first month. lastYearRight keeps each new year
    // at least 4 pixels clear of the one before, and a year that would run past the right edge is
    // left out.
    if (january || i == 0) {
      const QString y = QString::number(year);
      const double left = x + 2;
      // With month names the year sits a line above them, else on the base line.
      const double top = names ? base - metrics.height() : base;
      if (left > lastYearRight + 4 && left + metrics.horizontalAdvance(y) < area.right()) {
        text(c, QPointF(left, top), y, small, 0x000000);
        lastYearRight = left + metrics.horizontalAdvance(y);
      }
    }
  }
  // Markers that are unset or outside the span draw nothing.
  auto marker = [&](std::optional<double> jd, Colour colour) {
    if (!jd || *jd < from || *jd > to) return;
    c.painter.setPen(QPen(ink(colour), 2));
    c.painter.drawLine(QPointF(xOf(*jd), area.top()), QPointF(xOf(*jd), area.bottom()));
  };
  marker(span.today, 0x00A000);       // green: today
  marker(span.prediction, 0x0000D0);  // red: the prediction date
}

void drawTitle(Canvas& c, const QRect& header, const QString& title) {
  if (title.isEmpty()) return;
  const QFont f = fontOf(kFontText, std::min(18.0, header.height() * 0.4));
  text(c, QPointF(header.left() + 4, header.top() + QFontMetricsF(f).ascent() + 2), title, f, 0x000000);
}

}  // namespace

std::vector<TimelineRow> timelineRows(const std::vector<TimelinePeriod>& periods, double from) {
  // The key is technique, rank, natal point, aspect and kind. Periods sharing a key are collected
  // into one row by address, so `periods` must outlive the rows.
  std::map<std::tuple<int, int, int, double, int>, TimelineRow> byKey;
  for (const TimelinePeriod& p : periods) {
    TimelineRow& row = byKey[{static_cast<int>(p.technique), slowness(p.body), p.natal, p.aspect, p.kind}];
    row.technique = p.technique;
    row.body = p.body;
    row.natal = p.natal;
    row.kind = p.kind;
    row.aspect = p.aspect;
    row.periods.push_back(&p);
  }
  std::vector<TimelineRow> rows;
  for (auto& [key, row] : byKey) rows.push_back(std::move(row));
  // Within a moving point's group, the rows by their first period's start.
  std::stable_sort(rows.begin(), rows.end(), [from](const TimelineRow& a, const TimelineRow& b) {
    const auto key = [from](const TimelineRow& r) {
      double start = INFINITY;
      for (const TimelinePeriod* p : r.periods) start = std::min(start, p->start(from));
      return std::make_tuple(static_cast<int>(r.technique), slowness(r.body), start, r.natal, r.aspect);
    };
    return key(a) < key(b);
  });
  return rows;
}

double TimelineLayout::xOf(double jd) const { return chart.left() + (jd - from) / (to - from) * chart.width(); }
// The inverse of xOf; a chart of no width counts as 1 pixel wide, so nothing divides by 0.
double TimelineLayout::jdAt(double x) const { return from + (x - chart.left()) / std::max(1, chart.width()) * (to - from); }

QRect TimelineLayout::rowBox(int row) const {
  if (row < firstRow || row >= firstRow + rowCount) return {};
  // A row box spans the whole box, labels and chart, at its place counted from firstRow.
  return QRect(box.left(), chart.top() + (row - firstRow) * rowHeight, box.width(), rowHeight);
}

int TimelineLayout::rowAt(QPoint p) const {
  if (!chart.contains(p) && !labels.contains(p)) return -1;
  // Integer division picks the row whose band holds p, and the range check turns anything else
  // into -1.
  const int row = firstRow + (p.y() - chart.top()) / std::max(1, rowHeight);
  return row >= firstRow && row < firstRow + rowCount ? row : -1;
}

int rowsPerPage(const QRect& box, int rowHeight) {
  // Uses the same header height as timelineLayout, so the counts agree. A box 1000 high has a
  // 60-pixel header and at 16-pixel rows holds (1000 - 60) / 16 = 58 rows.
  const int header = std::clamp(box.height() / 12, 36, 60);
  return std::max(1, (box.height() - header) / std::max(1, rowHeight));
}

TimelineLayout timelineLayout(const QRect& box, const TimelineSpan& span, int rows, int firstRow, int rowHeight) {
  TimelineLayout l;
  l.box = box;
  l.from = span.from;
  // to is kept above from, so xOf never divides by 0.
  l.to = span.to > span.from ? span.to : span.from + 1;
  const int headerHeight = std::clamp(box.height() / 12, 36, 60);
  l.header = QRect(box.left(), box.top(), box.width(), headerHeight);
  const int available = box.height() - headerHeight;
  // With rowHeight 0 the rows still to show share the space below the header: 940 pixels for 200
  // rows gives 4 pixels each. The clamp keeps the height between 3 and 18.
  l.rowHeight = rowHeight > 0 ? rowHeight : std::clamp(available / std::max(1, rows - firstRow), 3, 18);
  l.firstRow = firstRow;
  // As many rows as fit, but no more than those from firstRow on: 940 / 4 = 235 fit, cut to the
  // 200 there are.
  l.rowCount = std::clamp(available / l.rowHeight, 0, std::max(0, rows - firstRow));
  // The label column widens with the rows, 5 row heights but at least 60 pixels; the chart takes
  // the rest less 4 pixels.
  const int labelWidth = std::max(60, l.rowHeight * 5);
  l.labels = QRect(box.left(), l.header.bottom() + 1, labelWidth, l.rowCount * l.rowHeight);
  l.chart = QRect(l.labels.right() + 1, l.labels.top(), box.width() - labelWidth - 4, l.labels.height());
  return l;
}

void drawTimeline(Canvas& c, const TimelineLayout& l, const TimelineSpan& span, const TimelineTexts& texts,
                  const std::vector<TimelineRow>& rows) {
  QPainter& p = c.painter;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.fillRect(l.box, ink(0xFFFFFF));
  drawTitle(c, l.header, texts.title);
  const QRect axisHeader(l.chart.left(), l.header.top(), l.chart.width(), l.header.height());
  drawTimeAxis(c, axisHeader, l.chart, l.from, l.to, texts, span);
  // Labels only where a row is tall enough to read them: each inside its own row.
  const bool labelled = l.rowHeight >= 9;
  const QFont glyphs = fontOf(kFontSymbols, l.rowHeight * 0.8);
  const QFont letters = fontOf(kFontText, l.rowHeight * 0.7);
  int previousGroup = -1;
  for (int r = l.firstRow; r < l.firstRow + l.rowCount; ++r) {
    // r indexes all rows; timelineLayout keeps firstRow + rowCount within the row count it was
    // given.
    const TimelineRow& row = rows[static_cast<std::size_t>(r)];
    const QRect box = l.rowBox(r);
    // A group is one technique and one moving body. At each new group a grey line crosses labels
    // and chart; elsewhere every second row shown gets light shading.
    const int group = static_cast<int>(row.technique) * 16 + row.body;
    if (group != previousGroup && r != l.firstRow) {
      p.setPen(QPen(ink(0x909090), 1));
      p.drawLine(QPointF(l.box.left(), box.top() + 0.5), QPointF(l.chart.right(), box.top() + 0.5));
    } else if ((r - l.firstRow) % 2 == 1) {
      p.fillRect(QRect(l.chart.left(), box.top(), l.chart.width(), box.height()), ink(0xF7F7F7));
    }
    if (labelled) {
      const double base = box.top() + l.rowHeight * 0.8;
      double x = l.labels.left() + 3;
      if (row.technique != TimelineTechnique::Transits) {
        // Transits carry no mark, progressions a p, and every other technique a d.
        const QString mark = row.technique == TimelineTechnique::Progressions ? "p" : "d";
        text(c, QPointF(x, base), mark, letters, 0x606060);
      }
      x += l.rowHeight * 0.7;
      // The body glyph is written only on a group's first row; the rows after it show just the
      // aspect and the natal point.
      if (group != previousGroup) text(c, QPointF(x, base), QString(bodyGlyph(row.body)), glyphs, 0x000000);
      x += l.rowHeight * 1.3;
      text(c, QPointF(x, base), QString(aspectGlyph(row.kind)), glyphs, CorAspecto(Surface::Paper, true, false, 5, row.kind));
      x += l.rowHeight * 1.3;
      text(c, QPointF(x, base), QString(bodyGlyph(row.natal)), glyphs, 0x303030);
    }
    previousGroup = group;
    const Colour colour = CorAspecto(Surface::Paper, true, false, 3, row.kind);
    const double inset = std::max(1.0, l.rowHeight * 0.18);
    for (const TimelinePeriod* period : row.periods) {
      // A period with no entry into orb starts at the span's start, and one with no exit runs to
      // its end; each bar is at least 1 pixel wide.
      const double x1 = l.xOf(period->entersOrb.value_or(l.from)), x2 = l.xOf(period->leavesOrb.value_or(l.to));
      const QRectF bar(x1, box.top() + inset, std::max(1.0, x2 - x1), l.rowHeight - 2 * inset);
      p.fillRect(bar, ink(colour));
      for (const TimelinePass& pass : period->passes) {
        const double x = l.xOf(pass.jdUT);
        // Each exact pass is a tick across the row, wider and in another colour when retrograde.
        p.setPen(QPen(ink(pass.retrograde ? 0x0000C0 : 0x000000), pass.retrograde ? 2 : 1.5));
        p.drawLine(QPointF(x, box.top() + 1), QPointF(x, box.bottom()));
      }
    }
  }
  // The lines of today and of the prediction date lie over the bars.
  auto marker = [&](std::optional<double> jd, Colour colour) {
    if (!jd || *jd < l.from || *jd > l.to) return;
    p.setPen(QPen(ink(colour), 2));
    p.drawLine(QPointF(l.xOf(*jd), l.chart.top()), QPointF(l.xOf(*jd), l.chart.bottom()));
  };
  marker(span.today, 0x00A000);
  marker(span.prediction, 0x0000D0);
  p.setPen(QPen(ink(0x808080), 1));
  p.drawRect(l.chart.adjusted(0, 0, -1, -1));
  p.restore();
}

void drawGraphicEphemeris(Canvas& c, const QRect& box, const TimelineSpan& span, const TimelineTexts& texts,
                          const GraphicEphemeris& g, const std::array<double, 13>& natal) {
  QPainter& p = c.painter;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.fillRect(box, ink(0xFFFFFF));
  const int headerHeight = std::clamp(box.height() / 12, 36, 60);
  const QRect header(box.left(), box.top(), box.width(), headerHeight);
  const int labelWidth = 56;
  const QRect area(box.left() + labelWidth, header.bottom() + 1, box.width() - labelWidth - 8,
                   box.bottom() - header.bottom() - 8);
  drawTitle(c, header, texts.title);
  const QRect axisHeader(area.left(), header.top(), area.width(), header.height());
  drawTimeAxis(c, axisHeader, area, g.from, g.to, texts, span);
  // The vertical scale: the modulus from 0 at the foot, or declinations from -30° to +30°.
  const double low = g.declination ? -30 : 0, high = g.declination ? 30 : g.modulus;
  auto yOf = [&](double v) { return area.bottom() - (v - low) / (high - low) * area.height(); };
  auto xOf = [&](double jd) { return area.left() + (jd - g.from) / (g.to - g.from) * area.width(); };
  const QFont small = fontOf(kFontText, 12);
  // Grid step: 10° for declinations, else by modulus. A modulus of 90 gives 15°, so lines at 0, 15
  // … 90; 360 gives 30°; below 30 it is 7.5°.
  const double step = g.declination ? 10 : g.modulus >= 360 ? 30 : g.modulus >= 45 ? 15 : g.modulus >= 30 ? 5 : 7.5;
  // The 1e-9 keeps the top line, which the summed steps may overshoot by a rounding error.
  for (double v = low; v <= high + 1e-9; v += step) {
    p.setPen(QPen(ink(0xE0E0E0), 1));
    p.drawLine(QPointF(area.left(), yOf(v)), QPointF(area.right(), yOf(v)));
    text(c, QPointF(box.left() + 4, yOf(v) + 4), QString::number(v) + QChar(0x00B0), small, 0x404040);
  }
  if (g.declination && !g.obliquity.empty()) {
    // Out of bounds lies beyond the band of ± the obliquity: shaded.
    QPainterPath above, below;
    // Each path runs from the top (or the foot) at the first moment, along +obliquity (or
    // -obliquity), and back to the top (or the foot) at the last moment, so its fill covers what
    // lies beyond the band.
    above.moveTo(xOf(g.jdUT.front()), yOf(high));
    below.moveTo(xOf(g.jdUT.front()), yOf(low));
    for (std::size_t i = 0; i < g.jdUT.size(); ++i) {
      above.lineTo(xOf(g.jdUT[i]), yOf(g.obliquity[i]));
      below.lineTo(xOf(g.jdUT[i]), yOf(-g.obliquity[i]));
    }
    above.lineTo(xOf(g.jdUT.back()), yOf(high));
    below.lineTo(xOf(g.jdUT.back()), yOf(low));
    p.fillPath(above, ink(0xF0E8E8));
    p.fillPath(below, ink(0xF0E8E8));
  } else {
    const QFont glyphs = fontOf(kFontSymbols, 13);
    for (int k = 1; k <= 12; ++k) {
      const double lon = natal[static_cast<std::size_t>(k)];
      if (!std::isfinite(lon)) continue;
      // Natal longitudes are folded to the modulus to match the curves' scale; NaN leaves a body
      // out.
      const double y = yOf(foldLongitude(lon, g.modulus));
      p.setPen(QPen(ink(0x909090), 1, Qt::DashLine));
      p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
      // Odd bodies' glyphs sit 16 pixels further left than even ones.
      text(c, QPointF(area.right() - 14 - (k % 2) * 16, y - 2), QString(bodyGlyph(k)), glyphs, 0x606060);
    }
  }
  // Each body's curve, broken where the folded longitude wraps round the modulus.
  static constexpr std::array<Colour, 14> palette{0,        0x0080FF, 0x909000, 0x00A000, 0x8000C0, 0x0000D0, 0xB06000,
                                                  0x6060A0, 0x404040, 0xA0A000, 0x800000, 0, 0, 0x008080};
  for (const EphemerisCurve& curve : g.curves) {
    // Body numbers outside 0..13 take the colour at the palette's nearer end.
    p.setPen(QPen(ink(palette[static_cast<std::size_t>(std::clamp(curve.body, 0, 13))]), 1.6));
    // Polylines piece by piece: one path of many crossing pieces is slow to stroke.
    p.setRenderHint(QPainter::Antialiasing, false);
    QPolygonF piece;
    for (std::size_t i = 0; i < curve.value.size(); ++i) {
      // A jump of more than half the modulus between two samples is a wrap: with modulus 90, 89
      // then 1 jumps 88 > 45 and starts a new piece. Declinations never break.
      if (i > 0 && !g.declination && std::fabs(curve.value[i] - curve.value[i - 1]) > g.modulus / 2) {
        p.drawPolyline(piece);
        piece.clear();
      }
      piece << QPointF(xOf(g.jdUT[i]), yOf(curve.value[i]));
    }
    p.drawPolyline(piece);
    if (!curve.value.empty()) {
      const QFont glyphs = fontOf(kFontSymbols, 13);
      // The glyph stands just right of the area at the curve's last value.
      text(c, QPointF(area.right() + 1, yOf(curve.value.back()) + 5), QString(bodyGlyph(curve.body)), glyphs,
           palette[static_cast<std::size_t>(std::clamp(curve.body, 0, 13))]);
    }
  }
  p.setPen(QPen(ink(0x808080), 1));
  p.drawRect(area.adjusted(0, 0, -1, -1));
  p.restore();
}

int paintTimelinePicture(Canvas& canvas, const TimelinePicture& picture, const QRect& box, int firstRow,
                         int rowHeight) {
  // The ephemeris wins when both are set. It has no rows, so 0 comes back and paging stops after
  // one sheet.
  if (picture.ephemeris) {
    drawGraphicEphemeris(canvas, box, picture.span, picture.texts, *picture.ephemeris, picture.natal);
    return 0;
  }
  if (!picture.periods) return 0;
  // The rows point into the periods shown, which live until the picture is drawn.
  const std::vector<TimelinePeriod> shown = filteredPeriods(*picture.periods, picture.filter);
  const std::vector<TimelineRow> rows = timelineRows(shown, picture.span.from);
  const TimelineLayout layout = timelineLayout(box, picture.span, static_cast<int>(rows.size()), firstRow, rowHeight);
  drawTimeline(canvas, layout, picture.span, picture.texts, rows);
  return layout.rowCount;
}

int printTimelineSheets(QPrinter& printer, const TimelinePicture& picture, int frameKind, int marginMm) {
  tAreaImpressao page;
  if (!IniciaPagina(printer, frameKind, marginMm, true, 100, page)) return 0;
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  Canvas canvas{painter, Surface::Paper};
  // The sheet's drawing area as 1600 units across, rows of 16 units: the screen's proportions.
  constexpr int kUnits = 1600, kRowHeight = 16;
  // One unit is page.width / 1600 device pixels; the area's height in units follows from the
  // sheet's height.
  const double scale = static_cast<double>(page.width) / kUnits;
  const QRect area(0, 0, kUnits, static_cast<int>(page.height / scale));
  // The rows are counted here only to know when the sheets are done; each sheet filters and groups
  // them anew.
  const std::size_t rows =
      picture.periods ? timelineRows(filteredPeriods(*picture.periods, picture.filter), picture.span.from).size() : 0;
  int pages = 0;
  // At least one sheet is printed. A sheet 1131 units high holds (1131 - 60) / 16 = 66 rows, so
  // 120 rows take rows 0 to 65 on the first sheet and 66 to 119 on the second.
  for (int first = 0; pages == 0 || first < static_cast<int>(rows);) {
    if (pages > 0) printer.newPage();
    ++pages;
    painter.save();
    painter.translate(page.left, page.top);
    painter.scale(scale, scale);
    const int drawn = paintTimelinePicture(canvas, picture, area, first, kRowHeight);
    painter.restore();
    // The frame is drawn after restore, in the sheet's own unscaled coordinates.
    drawPageFrame(canvas, page);
    // A sheet that drew no rows ends the loop, so the loop cannot run on without progress.
    if (drawn <= 0) break;
    first += drawn;
  }
  // A failing end counts as no sheets printed.
  return painter.end() ? pages : 0;
}

}  // namespace velorin
