#pragma once
// The forecasting timeline as a picture: one row per moving point, aspect and natal point, grouped
// by moving point with the slow bodies first, a bar for each period in orb in the aspect's colour,
// a tick at each exact pass (retrograde passes marked), a month grid with the years, and lines at
// today and at the prediction date. And the graphic ephemeris: the bodies' longitudes folded to a
// modulus over time, with the natal points as lines, or their declinations with the obliquity band.
#include <QPrinter>
#include <QRect>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "drawing/primitives.h"
#include "techniques/timeline.h"

namespace velorin {

// The texts of the pictures, in the interface language.
struct TimelineTexts {
  QString title;
  std::array<QString, 13> months{};  // abbreviations, 1..12
};

// The moments the pictures mark, and the span they show.
struct TimelineSpan {
  double from = 0, to = 0;  // Julian days (UT)
  std::optional<double> today, prediction;
  QString zone = "00.00 GMT";  // the zone the window's words give dates in
};

// One row of the timeline: the periods of one moving point in one aspect to one natal point.
struct TimelineRow {
  TimelineTechnique technique = TimelineTechnique::Transits;
  int body = 0, natal = 0, kind = 0;
  double aspect = 0;
  std::vector<const TimelinePeriod*> periods;
};
// The rows of the periods: groups by technique, then by moving point from the slowest (Pluto) to
// the fastest (the Moon), the angles last; within a group by their first period's start.
std::vector<TimelineRow> timelineRows(const std::vector<TimelinePeriod>& periods, double from);

// Where the parts of the picture go: the label column, the chart area, the rows' height and the
// moment at each horizontal pixel.
struct TimelineLayout {
  QRect box, header, labels, chart;
  int rowHeight = 16;
  int firstRow = 0, rowCount = 0;  // the rows shown
  double from = 0, to = 0;
  double xOf(double jd) const;
  double jdAt(double x) const;
  QRect rowBox(int row) const;   // row index among all rows; empty when not shown
  int rowAt(QPoint p) const;     // -1 outside the rows shown
};
// The layout of `rows` rows from `firstRow` in `box`: rows of `rowHeight` (0: shrunk to fit all,
// between 3 and 18 pixels).
TimelineLayout timelineLayout(const QRect& box, const TimelineSpan& span, int rows, int firstRow = 0,
                              int rowHeight = 0);
// The rows one page of `box` holds at the given row height.
int rowsPerPage(const QRect& box, int rowHeight);

void drawTimeline(Canvas& c, const TimelineLayout& layout, const TimelineSpan& span, const TimelineTexts& texts,
                  const std::vector<TimelineRow>& rows);

// The graphic ephemeris in `box`, natal longitudes 1..12 as lines (NaN: none).
void drawGraphicEphemeris(Canvas& c, const QRect& box, const TimelineSpan& span, const TimelineTexts& texts,
                          const GraphicEphemeris& ephemeris, const std::array<double, 13>& natal);

// The timeline (periods given) or the graphic ephemeris (ephemeris given) as a whole picture,
// for files and paper.
struct TimelinePicture {
  TimelineSpan span;
  TimelineTexts texts;
  const std::vector<TimelinePeriod>* periods = nullptr;
  const GraphicEphemeris* ephemeris = nullptr;
  std::array<double, 13> natal{};  // natal longitudes 1..12 (NaN: none)
  TimelineFilter filter;            // the periods shown
  int width = 1600, height = 1000;
  int rowHeight = 0;  // PNG and SVG: 0 the rows shrunk into the height; else the height grows to hold them
};
// The picture drawn on a canvas in `box` (the timeline: its rows from `firstRow`, of `rowHeight`
// pixels, 0 to fit them all); returns the rows drawn.
int paintTimelinePicture(Canvas& canvas, const TimelinePicture& picture, const QRect& box, int firstRow = 0,
                         int rowHeight = 0);
// The picture on A4 landscape sheets of the printer in the page frame (`frameKind`, `marginMm`
// as the print settings give them), the timeline's rows continued over as many sheets as they
// need. The sheets printed, 0 when printing could not start.
int printTimelineSheets(QPrinter& printer, const TimelinePicture& picture, int frameKind, int marginMm);

}  // namespace velorin
