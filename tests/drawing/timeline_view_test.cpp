// The timeline picture: its rows grouped by moving point with the slow bodies first, each
// label inside its own row with no label over another, the bars and ticks where the periods
// and passes lie, and the layout's moments and rows read back from its pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "chart/ephemeris.h"
#include "drawing/glyphs.h"
#include "drawing/timeline_view.h"

namespace velorin {
namespace {

constexpr double kFrom = 2461041.5, kTo = kFrom + 365;

TimelinePeriod period(TimelineTechnique t, int body, int natal, int kind, double aspect, std::optional<double> enters,
                      std::optional<double> leaves, std::vector<TimelinePass> passes = {}) {
  TimelinePeriod p;
  p.technique = t;
  p.body = body;
  p.natal = natal;
  p.kind = kind;
  p.aspect = aspect;
  p.orb = 3;
  p.entersOrb = enters;
  p.leavesOrb = leaves;
  p.passes = std::move(passes);
  return p;
}

std::vector<TimelinePeriod> samplePeriods() {
  using T = TimelineTechnique;
  std::vector<TimelinePeriod> periods{
      period(T::Transits, kMoon, kSun, 1, 0, kFrom + 10, kFrom + 10.6, {{kFrom + 10.3, false}}),
      period(T::Transits, kSaturn, kVenus, 4, 90, std::nullopt, kFrom + 200, {{kFrom + 40, false}, {kFrom + 120, true}}),
      period(T::Progressions, kSun, kMars, 5, 120, kFrom + 30, std::nullopt),
      period(T::Transits, kPluto, kMoon, 3, 60, std::nullopt, std::nullopt),
      period(T::Transits, kSaturn, kSun, 1, 0, kFrom + 100, kFrom + 180, {{kFrom + 150, false}}),
      period(T::Transits, kMoon, kSun, 1, 0, kFrom + 37, kFrom + 37.6, {{kFrom + 37.3, false}}),
      period(T::SolarArc, kMidheaven, kSun, 2, 180, kFrom + 5, kFrom + 300, {{kFrom + 150, false}}),
  };
  // Forty rows of Mars, to fill the page.
  for (int i = 0; i < 40; ++i) periods.push_back(period(T::Transits, kMars, 1 + i % 12, 1 + i % 5, i, kFrom + i * 9, kFrom + i * 9 + 20));
  return periods;
}

class TimelineView : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(registerGlyphFonts(VELORIN_GLYPH_FONT_DIR)); }
};

TEST_F(TimelineView, RowsGroupSlowBodiesFirstThenByStart) {
  const std::vector<TimelinePeriod> periods = samplePeriods();
  const std::vector<TimelineRow> rows = timelineRows(periods, kFrom);
  ASSERT_EQ(rows.size(), 46u);  // the Moon's two periods share a row
  EXPECT_EQ(rows[0].body, kPluto);
  EXPECT_EQ(rows[1].body, kSaturn);  // the Venus square began before the span
  EXPECT_EQ(rows[1].natal, kVenus);
  EXPECT_EQ(rows[2].natal, kSun);
  EXPECT_EQ(rows[3].body, kMars);
  EXPECT_EQ(rows[42].body, kMars);
  EXPECT_EQ(rows[43].body, kMoon);
  EXPECT_EQ(rows[43].periods.size(), 2u);
  EXPECT_EQ(rows[44].technique, TimelineTechnique::Progressions);
  EXPECT_EQ(rows[45].technique, TimelineTechnique::SolarArc);
}

TEST_F(TimelineView, LabelsStayInTheirRowsAndBarsWhereThePeriodsLie) {
  const std::vector<TimelinePeriod> periods = samplePeriods();
  const std::vector<TimelineRow> rows = timelineRows(periods, kFrom);
  TimelineSpan span{kFrom, kTo, kFrom + 20, kFrom + 150};
  TimelineTexts texts{"Linha do tempo", {"", "Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"}};
  QImage image(1600, 1000, QImage::Format_RGB32);
  const TimelineLayout layout = timelineLayout(image.rect(), span, static_cast<int>(rows.size()));
  ASSERT_EQ(layout.rowCount, 46);
  ASSERT_GE(layout.rowHeight, 9);
  DrawRecorder recorder;
  {
    QPainter painter(&image);
    Canvas canvas{painter, Surface::Screen};
    canvas.recorder = &recorder;
    drawTimeline(canvas, layout, span, texts, rows);
  }
  int labels = 0;
  for (std::size_t i = 0; i < recorder.items.size(); ++i) {
    const DrawnItem& a = recorder.items[i];
    const QRectF box = a.ink.boundingRect();
    if (layout.labels.contains(box.center().toPoint())) {
      ++labels;
      const QRect row = layout.rowBox(layout.rowAt(box.center().toPoint()));
      EXPECT_GE(box.top(), row.top() - 1) << a.text.toStdString();
      EXPECT_LE(box.bottom(), row.bottom() + 1) << a.text.toStdString();
    }
    for (std::size_t j = i + 1; j < recorder.items.size(); ++j) {
      const QRectF overlap = box.intersected(recorder.items[j].ink.boundingRect());
      EXPECT_TRUE(overlap.isEmpty() || overlap.width() * overlap.height() < 1)
          << a.text.toStdString() << " over " << recorder.items[j].text.toStdString();
    }
  }
  EXPECT_GE(labels, 46 * 2);
  // Saturn square Venus: its bar from the span's start to day 200 in the aspect's colour, its
  // retrograde pass at day 120 a tick of another colour.
  const int y = layout.rowBox(1).center().y();
  const QColor bar = toQColor(CorAspecto(Surface::Paper, true, false, 3, 4));
  EXPECT_EQ(image.pixelColor(static_cast<int>(layout.xOf(kFrom + 80)), y), bar);
  EXPECT_NE(image.pixelColor(static_cast<int>(layout.xOf(kFrom + 250)), y), bar);
  EXPECT_NE(image.pixelColor(static_cast<int>(std::lround(layout.xOf(kFrom + 120))), y), bar);
  // The layout reads its own pixels back.
  EXPECT_NEAR(layout.jdAt(layout.xOf(kFrom + 123.25)), kFrom + 123.25, 1e-9);
  for (int r : {0, 17, 45}) EXPECT_EQ(layout.rowAt(layout.rowBox(r).center()), r);
}

}  // namespace
}  // namespace velorin
