// The lunations tab in the main window, offscreen: the annual table from the prediction date,
// the two halves, the detail of the selected lunation with its eclipse, the wheel's markers.
#include "ui/panels/lunations_panel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTabBar>
#include <cstdlib>

#include "foundations/calendar.h"
#include "technique_tab_fixture.h"
#include "ui/main_window.h"
#include "ui/prediction_panel.h"

namespace velorin {
namespace {

class LunationsTab : public velorin::testing::TechniqueTab {
 protected:
  QString text(const char* label) { return window->findChild<QLabel*>(label)->text(); }
};

TEST_F(LunationsTab, TableHalvesDetailAndEclipse) {
  window->startLunations();
  EXPECT_EQ(window->techniqueCode(), 66);
  auto* grid = window->findChild<LunationGrid*>("DGLunacao");
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->isVisibleTo(window.get()));
  // Move the prediction date to 1 October 2023: the first new Moon is the annular eclipse of the
  // 14th, and the first full Moon the partial lunar eclipse of the 28th.
  ChartRecord& prediction = ws->workspace->slot(2);
  auto* panel = window->findChild<PredictionDatePanel*>("PNDataPrev");
  panel->step(julianDayOf("+01.10.2023", prediction.birth.timeText, prediction.birth.zoneText) - prediction.jdUT);
  const LunationTable& table = window->lunationTable();
  EXPECT_EQ(table[0][0].eclipse, "annular");
  EXPECT_FALSE(text("LBEclipse").isEmpty());
  EXPECT_TRUE(window->findChild<QLabel*>("LBEclipse")->isVisibleTo(window.get()));
  EXPECT_TRUE(text("LBDataLunacao").contains("2023"));
  EXPECT_FALSE(text("LBLatLua").isEmpty());
  if (const char* folder = std::getenv("VELORIN_LOOK")) window->grab().save(QString(folder) + "/lunations.png");

  // The second lunation has no eclipse; the full Moons' half shows its own longitudes.
  grid->selectRow(2);
  EXPECT_FALSE(window->findChild<QLabel*>("LBEclipse")->isVisibleTo(window.get()));
  window->findChild<QTabBar*>("TSetLunacao")->setCurrentIndex(1);
  EXPECT_EQ(grid->selectedRow(), 1);
  EXPECT_TRUE(text("GradIndLgLunacao").startsWith(ws->language.text("Long. Lua")));
  EXPECT_EQ(table[1][0].eclipse, "partial");
  EXPECT_FALSE(grid->rowLabel(12).isEmpty());
}

}  // namespace
}  // namespace velorin
