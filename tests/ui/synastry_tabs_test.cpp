// Synastry in the main window, offscreen: the partner typed in the data entry (mode 30) into
// slot 2, the synastry tabs that only redisplay until the cached results are cleared, the
// partner's bi-wheel, the composite and relationship charts, and the comparison view with the
// overlay grid of each person's bodies in the other's houses.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <cstdlib>

#include "data/language.h"
#include "drawing/chart_panels.h"
#include "drawing/comparison_view.h"
#include "technique_tab_fixture.h"
#include "ui/data_entry.h"
#include "ui/image_control.h"
#include "ui/main_window.h"
#include "ui/panels/comparison_panel.h"

namespace velorin {
namespace {

BirthEntry partnerEntry() {
  BirthEntry e = sampleBirthEntry("Bia");
  e.place = "Recife";
  e.date = "02.11.1987";
  e.time = "06:15:00";
  e.latitude = "08.03.00 S";
  e.longitude = "034.52.00 W";
  return e;
}

class SynastryTabs : public testing::TechniqueTab {
 protected:
  void look(const char* name) {
    QApplication::processEvents();
    if (const char* folder = std::getenv("VELORIN_LOOK"))
      window->grab().save(QString(folder) + "/" + name + ".png");
  }
  QTabBar* tabs() { return window->findChild<QTabBar*>("TSetSinastria"); }
  void clickTab(int index) { emit tabs()->tabBarClicked(index); }
  bool visible(const char* name) {
    QWidget* w = window->findChild<QWidget*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w && w->isVisibleTo(window.get());
  }
  Workspace& work() { return *ws->workspace; }
  void enterPartner() { ASSERT_EQ(window->showPartner(partnerEntry()), EntryRefusal::None); }
};

TEST_F(SynastryTabs, ThePartnerFromTheDataEntryIsComputedAndShown) {
  ASSERT_TRUE(dataEntryModeAvailable(30));
  EXPECT_STREQ(enabledFields(30), "1111111");
  TfEntDados dialog(*ws, *window, 30, 2);
  auto* name = dialog.findChild<QLineEdit*>("EDNome");
  EXPECT_EQ(name->text(), ws->language.text("Parceiro"));
  name->setText("Bia");
  dialog.findChild<QLineEdit*>("EDData")->setText("02.11.1987");
  dialog.findChild<QLineEdit*>("EDHora")->setText("06:15:00");
  dialog.findChild<QLineEdit*>("EDLocal")->setText("Recife");
  dialog.findChild<QLineEdit*>("EDLatitude")->setText("08.03.00 S");
  dialog.findChild<QLineEdit*>("EDLongitude")->setText("034.52.00 W");
  dialog.findChild<QComboBox*>("EDFuso")->setCurrentText("03.00 W");
  ASSERT_EQ(dialog.calculate(), EntryRefusal::None);

  EXPECT_EQ(window->techniqueCode(), kSynastryTechnique);
  EXPECT_EQ(work().currentSlot(), 2);
  EXPECT_EQ(work().slot(2).birth.name, "Bia");
  EXPECT_EQ(work().natal().birth.name, "Teste");  // person 1 stays
  EXPECT_NE(work().slot(3).jdUT, 0);               // composite and relationship charts made
  EXPECT_NE(work().slot(4).jdUT, 0);
  EXPECT_TRUE(window->state().cached(Cached::Synastry));
  EXPECT_TRUE(visible("TSetSinastria"));
  EXPECT_FALSE(visible("TSetMapaPessoal"));
  EXPECT_EQ(tabs()->currentIndex(), 1);
  EXPECT_EQ(ws->chartHistory.back().name, "Bia");
}

TEST_F(SynastryTabs, ThePartnerPickedFromTheChartTableIsMarkedStored) {
  ASSERT_TRUE(ws->charts);
  BirthData stored = work().natal().birth;
  stored.name = "Bia";
  stored.dateText = "+02.11.1987";
  stored.timeText = "06:15:00";
  ASSERT_GT(ws->charts->storeChart(stored, 0), 0);
  TfEntDados dialog(*ws, *window, 30, 2);
  ASSERT_TRUE(dialog.pickStoredChart("Bia"));
  ASSERT_EQ(dialog.calculate(), EntryRefusal::None);
  EXPECT_EQ(work().slot(2).birth.name, "Bia");
  EXPECT_EQ(work().slot(2).birth.dateText, "+02.11.1987");
  EXPECT_GE(work().slot(2).birth.chartId, 0);
  EXPECT_TRUE(window->state().stored);
  window->preparePopup();  // a stored partner is not offered for archiving again
  EXPECT_FALSE(window->wheelMenu()->findChild<QAction*>("imArquivarMapa")->isVisible());
}

TEST_F(SynastryTabs, TabsOnlyRedisplayUntilTheCachedResultsAreCleared) {
  enterPartner();
  struct Case {
    int tab, code, slot;
  };
  for (const Case& c : {Case{0, 35, 1}, Case{1, 30, 2}, Case{2, 31, 3}, Case{3, 32, 4}, Case{4, 33, 2}}) {
    clickTab(c.tab);
    EXPECT_EQ(window->techniqueCode(), c.code) << c.tab;
    EXPECT_EQ(work().currentSlot(), c.slot) << c.tab;
    EXPECT_EQ(visible("PNComparacao"), c.code == 33) << c.tab;
    EXPECT_EQ(visible("PNRadical"), c.code != 33) << c.tab;
  }
  // A mark in the composite survives tab changes: nothing is computed again...
  work().slot(3).positions.longitude[kSun] = 123.0;
  clickTab(2);
  EXPECT_EQ(work().slot(3).positions.longitude[kSun], 123.0);
  // ...until the cached results are cleared (new birth data, a new prediction date).
  resetResults(window->state(), 0);
  clickTab(2);
  EXPECT_NE(work().slot(3).positions.longitude[kSun], 123.0);
  // Another technique in slot 2 clears the flag too: the partner must be computed again.
  window->startPredictiveChart(kDiurnalTechnique);
  EXPECT_FALSE(window->state().cached(Cached::Synastry));
}

// The composite and the relationship chart belong to both: person 1 is named first.
TEST_F(SynastryTabs, TheSharedChartsAreTitledPersonOneThenThePartner) {
  enterPartner();
  for (int tab : {2, 3}) {
    clickTab(tab);
    EXPECT_TRUE(window->windowTitle().startsWith("Teste  x  Bia")) << window->windowTitle().toStdString();
  }
}

TEST_F(SynastryTabs, ThePartnersChartAsABiWheelWithTheNatalChart) {
  enterPartner();
  window->preparePopup();
  QAction* outside = window->wheelMenu()->findChild<QAction*>("imMapa2Externo");
  ASSERT_TRUE(outside->isVisible());
  EXPECT_EQ(outside->text(), ws->language.text("popParceiroExterno"));
  outside->trigger();
  EXPECT_EQ(window->displayMode(), 1);
  EXPECT_EQ(window->lastWheelType(), 2);
  EXPECT_FALSE(window->lastDrawing().outerBoxes.empty());  // the partner's bodies outside
  look("synastry-biwheel");
  window->wheelMenu()->findChild<QAction*>("imMapa2Interno")->trigger();
  EXPECT_EQ(window->displayMode(), 2);
  for (int language : {1}) {
    ws->language.initialise(language);
    window->applyLanguage();
    look("synastry-biwheel-en");
  }
}

TEST_F(SynastryTabs, TheComparisonShowsBothPersonsAndEachInTheOthersHouses) {
  enterPartner();
  clickTab(4);
  ASSERT_EQ(window->techniqueCode(), kComparisonTechnique);
  EXPECT_TRUE(visible("IMComparacao"));
  EXPECT_TRUE(visible("DGInterCasas"));
  // The overlay grid reads the overlays of the two charts.
  const HouseOverlays expected = houseOverlays(work().natal(), work().slot(2));
  for (int body = 1; body <= 12; ++body) {
    EXPECT_EQ(overlayCell(window->houseOverlays(), body, 1).text,
              houseLabel(expected.firstInSecond[static_cast<std::size_t>(body)])) << body;
    EXPECT_EQ(overlayCell(window->houseOverlays(), body, 2).text,
              houseLabel(expected.secondInFirst[static_cast<std::size_t>(body)])) << body;
  }
  // The mouse over a body of the right wheel tells the partner's place.
  const ScreenResult& drawn = window->lastDrawing();
  ASSERT_FALSE(drawn.outerBoxes.empty());
  const CaixaSimbolo& partnerBody = drawn.outerBoxes.front();
  if (partnerBody.item <= 32) {
    const QString hint = window->hintAt(partnerBody.box.center());
    EXPECT_TRUE(hint.contains(houseLabel(work().slot(2).houseByOrb[static_cast<std::size_t>(partnerBody.item)])));
  }
  EXPECT_FALSE(window->hintAt(drawn.outerHouseWeightBox.center()).isEmpty());
  look("synastry-comparison");
  ws->language.initialise(1);
  window->applyLanguage();
  look("synastry-comparison-en");
  clickTab(2);
  look("synastry-composite-en");
  ws->language.initialise(0);
  window->applyLanguage();
  look("synastry-composite");
}

}  // namespace
}  // namespace velorin

namespace velorin {
namespace {

class LargeSynastryTabs : public SynastryTabs {
 protected:
  void arrange() override { window->resize(1600, 1000); }
};

TEST_F(LargeSynastryTabs, TheComparisonFillsALargeWindowWithEverythingInSight) {
  // Larger wheels and the grids beside them, nothing left to scroll to.
  enterPartner();
  clickTab(4);
  QApplication::processEvents();
  look("synastry-comparison-large");
  auto* picture = window->findChild<QWidget*>("IMComparacao");
  auto* overlays = window->findChild<QWidget*>("DGInterCasas");
  ASSERT_TRUE(picture && overlays);
  auto* scroll = qobject_cast<QScrollArea*>(picture->parentWidget()->parentWidget()->parentWidget());
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
  EXPECT_GT(picture->width(), 1300);
  EXPECT_GT(overlays->height(), 13 * 18);  // its rows grew with the wheels
}

}  // namespace
}  // namespace velorin
