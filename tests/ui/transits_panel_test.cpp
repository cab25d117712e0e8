// The transits tab in the main window, offscreen: the speed buttons switch the presentation and
// refresh their group, the prediction date recomputes the table, the year's exact transits come
// from a worker thread and a double-click moves the prediction date to one of them.
#include "ui/panels/transits_panel.h"
#include "ui/panels/natal_points_grid.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <cstdlib>

#include "technique_tab_fixture.h"
#include "ui/main_window.h"
#include "ui/prediction_panel.h"

namespace velorin {
namespace {

class TransitsTab : public velorin::testing::TechniqueTab {
 protected:
  // A picture of the window, kept when VELORIN_LOOK names a folder (to look at it).
  void look(const char* name) {
    if (const char* folder = std::getenv("VELORIN_LOOK"))
      window->grab().save(QString(folder) + "/" + name + ".png");
  }
  QAbstractButton* button(const char* name) { return window->findChild<QAbstractButton*>(name); }
};

TEST_F(TransitsTab, SpeedButtonsSwitchThePresentation) {
  window->startTransits(0);
  EXPECT_EQ(window->techniqueCode(), 72);
  auto* grid = window->findChild<TransitGrid*>("DGTran");
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->isVisibleTo(window.get()));
  EXPECT_EQ(grid->height(), 21 + 10 * 21 + 1);
  EXPECT_TRUE(window->findChild<QLabel*>("LBLegTransito")->isVisibleTo(window.get()));
  EXPECT_FALSE(window->findChild<QLabel*>("LBDecTran")->text().isEmpty());
  look("transits-daily");

  // Mars: a fast body, 15 rows; the Sun, Moon, Mercury and Venus are refreshed with it.
  button("BTTrMar")->click();
  EXPECT_EQ(window->techniqueCode(), 73);
  EXPECT_EQ(grid->height(), 21 + 15 * 18 + 1);
  for (int b = 1; b <= 5; ++b) EXPECT_EQ(window->transitTable()[b].rows, 15) << b;
  EXPECT_FALSE(window->findChild<QLabel*>("LBLegTransito")->isVisibleTo(window.get()));
  look("transits-fast");

  // Saturn: a slow body, 13 rows labelled by their months.
  button("BTTrSat")->click();
  EXPECT_EQ(window->techniqueCode(), 74);
  EXPECT_EQ(grid->height(), 21 + 13 * 21 + 1);
  EXPECT_EQ(window->transitTable()[7].rows, 13);
  EXPECT_EQ(window->transitTable()[1].rows, 0);
  EXPECT_FALSE(grid->rowLabel(2).isEmpty());
  look("transits-slow");

  // A step of the prediction date recomputes the table from the new moment.
  const double before = window->transitTable()[7].time[1];
  window->findChild<PredictionDatePanel*>("PNDataPrev")->step(365);
  EXPECT_NEAR(window->transitTable()[7].time[1] - before, 365, 1e-6);
  EXPECT_EQ(window->techniqueCode(), 74);
}

TEST_F(TransitsTab, ExactTransitsOfTheYearOnAWorkerThread) {
  window->startTransits(0);
  auto* panel = window->findChild<TransitsPanel*>("TransitsPanel");
  auto* list = window->findChild<QTableWidget*>("DGTranExatos");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(list, nullptr);
  window->findChild<QPushButton*>("BTTranExatos")->click();
  EXPECT_TRUE(panel->searching());
  // The window stays live while the search runs: events are processed until it ends.
  QElapsedTimer clock;
  clock.start();
  while (panel->searching() && clock.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_FALSE(panel->searching());
  ASSERT_GT(list->rowCount(), 500);  // a year of the Moon alone gives hundreds
  EXPECT_EQ(static_cast<std::size_t>(list->rowCount()), panel->exactTransits().size());
  look("transits-exact");

  // A double-click moves the prediction date to that moment.
  const double jd = list->item(40, 0)->data(Qt::UserRole).toDouble();
  emit list->cellDoubleClicked(40, 0);
  EXPECT_NEAR(ws->workspace->slot(2).jdUT, jd, 1.0 / 86400);
  EXPECT_EQ(window->techniqueCode(), 72);

  // A search cancelled midway leaves the window as it was.
  window->findChild<QPushButton*>("BTTranExatos")->click();
  window->findChild<QPushButton*>("BTCancelaTranExatos")->click();
  EXPECT_FALSE(panel->searching());
}

// A grid cell drawn on a screen canvas whose recorder keeps what was drawn.
struct RecordedCell {
  QImage image{400, 80, QImage::Format_RGB32};
  QPainter painter{&image};
  DrawRecorder recorder;
  Canvas canvas{painter, Surface::Screen};
  RecordedCell() { canvas.recorder = &recorder; }
};

// The transiting longitude carries the mark of its motion, not its underline's colour alone:
// "R" retrograde, "St" stationary, nothing direct; the text stays whole in its column.
TEST(TransitLongitude, MotionMarked) {
  const struct {
    double speed;
    const char* mark;
  } motions[] = {{-0.3, "R"}, {0.0001, "St"}, {1.0, ""}};
  for (const auto& m : motions) {
    RecordedCell cell;
    DrawRecorder& recorder = cell.recorder;
    NatalPointsGrid grid;
    drawLongitudeCell(cell.canvas, grid, 1, 123.5, m.speed, 0);
    ASSERT_EQ(recorder.items.size(), 1u);
    const QString text = recorder.items[0].text;
    EXPECT_TRUE(text.startsWith("03 ")) << text.toStdString();
    if (*m.mark) EXPECT_TRUE(text.endsWith(m.mark)) << text.toStdString();
    else EXPECT_TRUE(text.back().isDigit()) << text.toStdString();
    EXPECT_LE(recorder.items[0].box.right(), grid.houseLeft()) << text.toStdString();
  }
}

// A progressed aspect's cell says whether it applies or separates by a mark as well as by its
// shading: "a" or "s" in the cell beside the aspect's glyph, nothing when exact.
TEST(ProgressedAspectCell, ApplyingAndSeparatingMarked) {
  const struct {
    int motion;
    const char* mark;
  } motions[] = {{1, "a"}, {2, "a"}, {3, "s"}, {4, "s"}, {5, ""}};
  for (const auto& m : motions) {
    RecordedCell drawn;
    DrawRecorder& recorder = drawn.recorder;
    NatalPointsGrid grid;
    drawMotionAspectCell(drawn.canvas, grid, 1, 3, 3, 1, m.motion);
    const QRectF cell(grid.left(4), grid.rowTop(1), grid.pointWidth, grid.rowHeight);
    ASSERT_EQ(recorder.items.size(), *m.mark ? 2u : 1u) << m.motion;
    for (const DrawnItem& i : recorder.items) EXPECT_TRUE(cell.contains(i.ink.boundingRect())) << i.text.toStdString();
    if (*m.mark) {
      EXPECT_EQ(recorder.items[1].text, m.mark);
      EXPECT_FALSE(recorder.items[0].ink.intersects(recorder.items[1].ink)) << m.motion;
    }
  }
}

}  // namespace
}  // namespace velorin
