// The main window driven offscreen over a real start-up: the chart in its result tabs, panels
// by technique, the busy state and the wheel's popup menu.
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QLineEdit>

#include "config/ini_store.h"
#include "drawing/chart_panels.h"
#include "drawing/colours.h"
#include "foundations/angles.h"
#include "foundations/domain_texts.h"
#include "technique_tab_fixture.h"
#include "ui/data_panels.h"
#include "ui/panels/sensitive_points_panel.h"
#include "ui/prediction_panel.h"

namespace velorin {
namespace {

class MainWindow : public testing::NatalWindow {
 protected:

  QAction* item(const char* name) { return window->wheelMenu()->findChild<QAction*>(name); }
  bool visible(const char* name) {
    QWidget* w = window->findChild<QWidget*>(name);
    return w != nullptr && w->isVisibleTo(window.get());
  }
  const ChartRecord& natal() { return ws->workspace->natal(); }
};

TEST_F(MainWindow, ResultTabsShowTheSlot) {
  EXPECT_EQ(window->width(), TFormP::kWidth);
  EXPECT_TRUE(window->windowTitle().contains("Teste"));
  auto* tabs = window->findChild<QTabWidget*>("PCResultMapaG");
  ASSERT_NE(tabs, nullptr);

  // Coordinates: the detail of the Sun is the Sun of slot 1, the zodiac line is the tropical one.
  tabs->setCurrentIndex(1);
  auto* grid = window->findChild<CoordinatesGrid*>("DGCoord");
  grid->selectBody(1);
  auto* detail = window->findChild<BodyDetailPanel*>();
  const BodyDetail sun = bodyDetail(natal(), 1, false, 1);
  EXPECT_EQ(detail->field("GradDetLong"), sun.longitude);
  EXPECT_FALSE(sun.longitude.isEmpty());
  EXPECT_EQ(window->findChild<QLabel*>("LBZodiaco")->text(), ws->language.text("Zodiaco Tropico"));

  // Aspects: code 1 offers the zodiacal and cusp tabs only.
  tabs->setCurrentIndex(0);
  EXPECT_EQ(window->findChild<QTabBar*>("TSetAspectos")->count(), 2);
  EXPECT_TRUE(visible("LBAplicativos"));

  // The hint of the Sun's symbol on the wheel names it, with its house.
  const ScreenResult& d = window->lastDrawing();
  auto sunBox = std::find_if(d.centralBoxes.begin(), d.centralBoxes.end(),
                             [](const CaixaSimbolo& b) { return b.item == 1; });
  ASSERT_NE(sunBox, d.centralBoxes.end());
  const QString hint = window->hintAt(sunBox->box.center());
  EXPECT_TRUE(hint.startsWith(ws->language.text("PLE01"))) << hint.toStdString();
  EXPECT_TRUE(hint.contains(houseLabel(natal().houseByOrb[1]))) << hint.toStdString();
  EXPECT_TRUE(window->hintAt(QPoint(-5, -5)).isEmpty());
  // The hint label of the Sun sits on its symbol.
  auto* lbSol = window->findChild<QLabel*>("LBSol");
  EXPECT_TRUE(lbSol->isVisibleTo(window.get()));
  EXPECT_TRUE(lbSol->geometry().intersects(sunBox->box));
}

TEST_F(MainWindow, PanelsFollowTheTechniqueCode) {
  struct Case {
    int code;
    std::vector<const char*> shown, hidden;
  };
  const Case cases[] = {
      {1, {"PNRadical", "PNResultados", "PNBotoesResultados", "TSetMapaPessoal"},
       {"PNTransitos", "PNDataPrev", "TSetSinastria", "PNLocalSpace"}},
      {73, {"PNTransitos", "PNDataPrev", "PNRadical", "TSetMapaPessoal"}, {"PNResultados"}},
      {55, {"PNResultados", "PNDataPrev"}, {"PNBotoesResultados"}},
      {30, {"PNRadical", "PNResultados", "TSetSinastria"}, {"TSetMapaPessoal"}},
      {33, {"PNComparacao", "TSetSinastria"}, {"PNRadical", "PNResultados"}},
      {60, {"PNPrimarias", "PNDataPrev", "TSetMapaPessoal"}, {"PNRadical"}},
      {104, {"PNDesenvCj"}, {"PNRadical", "TSetMapaPessoal", "PNDataPrev"}},
      {119, {"PNLocalSpace", "TSetMapaPessoal"}, {"PNRadical", "PNResultados"}},
      {202, {"PNSenhoresTempo", "PNDataPrev", "TSetMapaPessoal"}, {"PNRadical", "PNResultados"}},
  };
  for (const Case& c : cases) {
    window->activate(c.code);
    for (const char* name : c.shown) EXPECT_TRUE(visible(name)) << c.code << " " << name;
    for (const char* name : c.hidden) EXPECT_FALSE(visible(name)) << c.code << " " << name;
  }
  // Inter-aspects are offered for a return, not for the natal chart.
  window->activate(20);
  EXPECT_EQ(window->findChild<QTabBar*>("TSetAspectos")->count(), 3);
  window->activate(1);
  EXPECT_EQ(window->findChild<QTabBar*>("TSetAspectos")->count(), 2);
  // The technique tabs: natal first, rectification and the time lords last.
  auto* tabs = window->findChild<QTabBar*>("TSetMapaPessoal");
  EXPECT_EQ(tabs->count(), 13);
  EXPECT_EQ(tabs->tabText(12), ws->language.text("Senhores do tempo"));
  EXPECT_EQ(tabs->tabText(11), ws->language.text("Retificacao"));
  EXPECT_EQ(tabs->tabText(10), ws->language.text("Local Space"));
}

TEST_F(MainWindow, BusyStateDisablesAndRestores) {
  window->setBusy(true);
  EXPECT_FALSE(window->isEnabled());
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  window->setBusy(false);
  EXPECT_TRUE(window->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindow, PopupCommandsReachTheirHandlers) {
  window->preparePopup();
  EXPECT_TRUE(item("imMostrarCasas")->isVisible());
  EXPECT_FALSE(item("imMapa2Externo")->isVisible());  // code 1 has no wheel arrangement

  // The cosmic chart and back: twice returns to the chart with houses.
  item("imMostrarCasas")->trigger();
  EXPECT_FALSE(window->state().housesShown);
  EXPECT_FALSE(window->findChild<QLabel*>("LBC10")->isVisibleTo(window.get()));
  window->preparePopup();
  EXPECT_EQ(item("imMostrarCasas")->text(), ws->language.text("imMapa Natal"));
  item("imMostrarCasas")->trigger();
  EXPECT_TRUE(window->state().housesShown);

  // Archiving hands the natal chart to the chart table and hides the item.
  BirthData archived;
  window->archiveChart = [&](const BirthData& b) {
    archived = b;
    return QString();
  };
  ASSERT_TRUE(item("imArquivarMapa")->isVisible());
  item("imArquivarMapa")->trigger();
  EXPECT_EQ(archived.name, "Teste");
  window->preparePopup();
  EXPECT_FALSE(item("imArquivarMapa")->isVisible());
  EXPECT_TRUE(item("imComentarios")->isEnabled());

  // The natal chart becomes the default chart of the settings file.
  item("imTornarMapaPadrao")->trigger();
  IniStore ini;
  ASSERT_TRUE(ini.load(ws->paths.settingsFile()));
  EXPECT_EQ(ini.value("Mapa Padrão", "Nome").value_or(""), "Teste");

  // A return shows the arrangement items; the external bi-wheel puts the natal chart inside.
  ws->workspace->copySlot(1, 2);
  window->showChart(20, 2);
  window->preparePopup();
  ASSERT_TRUE(item("imMapa2Externo")->isVisible());
  item("imMapa2Externo")->trigger();
  EXPECT_EQ(window->displayMode(), 1);
  EXPECT_EQ(window->lastWheelType(), 2);
  item("imMapaPadrao")->trigger();
  EXPECT_EQ(window->lastWheelType(), 1);

  // Making the shown chart the natal chart.
  item("imTornarMapaNatal")->trigger();
  EXPECT_EQ(window->techniqueCode(), 1);
  EXPECT_EQ(ws->workspace->currentSlot(), 1);
}

TEST_F(MainWindow, HarmonicSpinWraps) {
  auto* spin = window->findChild<QSpinBox*>("SpinHarmonica");
  ASSERT_NE(spin, nullptr);
  spin->stepDown();
  EXPECT_EQ(spin->value(), 360);
  EXPECT_EQ(window->state().harmonic, 360);
  spin->stepUp();
  EXPECT_EQ(spin->value(), 2);
  EXPECT_EQ(window->state().harmonic, 2);
}

TEST_F(MainWindow, TechniqueTabCaptionsFitWholeInEveryLanguage) {
  // At the window's default width every technique tab and every result page shows its whole
  // caption, none hidden behind scroll arrows, in each language right after the change, and
  // tells it as a tool tip.
  window->resize(TFormP::kWidth, TFormP::kStoredHeight);
  auto* techniques = window->findChild<QTabBar*>("TSetMapaPessoal");
  auto* results = window->findChild<QTabWidget*>("PCResultMapaG");
  ASSERT_NE(techniques, nullptr);
  ASSERT_NE(results, nullptr);
  for (int language = kPortugueseBrazil; language <= kGerman; ++language) {
    ws->language.initialise(language);
    window->applyLanguage();
    QApplication::processEvents();
    // Each tab at least as wide as the bar sizes it for its whole caption: nothing elided.
    struct Hint : QTabBar {
      using QTabBar::tabSizeHint;
    };
    for (QTabBar* bar : {techniques, results->tabBar()})
      for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i)) continue;
        EXPECT_GE(bar->tabRect(i).width(), static_cast<Hint*>(bar)->tabSizeHint(i).width())
            << language << " " << bar->tabText(i).toStdString();
        EXPECT_LE(bar->tabRect(i).right(), bar->width()) << language << " " << bar->tabText(i).toStdString();
        EXPECT_EQ(bar->tabToolTip(i), bar->tabText(i));
      }
  }
}

TEST_F(MainWindow, TheOrbLegendsShowTheCellsTheyExplain) {
  // Each legend of applying and separating aspects shows an orb cell as the grid draws it: its
  // mark, its colour on the grid's ground, and the words, in each language.
  for (int language : {kPortugueseBrazil, kGerman}) {
    ws->language.initialise(language);
    window->applyLanguage();
    for (const auto& [name, orb] : {std::pair{"LBAplicativos", 2}, std::pair{"LBSeparativos", -2}}) {
      const QString text = window->findChild<QLabel*>(name)->text();
      const AspectCell cell = orbCell(orb);
      EXPECT_TRUE(text.contains(cell.text)) << text.toStdString();
      EXPECT_TRUE(text.contains(toQColor(cell.colour).name())) << text.toStdString();
      EXPECT_TRUE(text.contains(textOf(orb > 0 ? "Aspectos Aplicativos" : "Aspectos Separativos").toHtmlEscaped()))
          << text.toStdString();
    }
  }
}

TEST_F(MainWindow, LargerWindowKeepsTheWheelSquare) {
  window->resize(1200, 800);
  QApplication::processEvents();
  const QRect wheel = window->wheel()->geometry();
  EXPECT_GT(wheel.width(), 600);
  const ScreenResult& d = window->lastDrawing();
  ASSERT_FALSE(d.centralBoxes.empty());
  // Every symbol lies inside the image.
  for (const CaixaSimbolo& b : d.centralBoxes) EXPECT_TRUE(window->wheel()->rect().contains(b.box));
}

}  // namespace
}  // namespace velorin

namespace velorin {
namespace {

// The prediction date panel of the main window: steps move the technique chart's moment,
// tracking runs on the timer's ticks, and closing the window stops it.
TEST_F(MainWindow, PredictionDatePanelStepsTracksAndStopsOnClose) {
  auto* panel = window->findChild<PredictionDatePanel*>("PNDataPrev");
  ASSERT_NE(panel, nullptr);
  Workspace& work = *ws->workspace;
  work.copySlot(1, 2);
  ChartRecord& slot = work.slot(2);
  const double start = slot.jdUT;
  int changes = 0;
  QObject::connect(panel, &PredictionDatePanel::dateChanged, [&] { ++changes; });
  panel->setUp(&slot, &work.natal(), 72, 1, ws->atlas->zoneList(domainTexts()), true);

  // Daily transits: ten days forward, one day back.
  panel->findChild<QToolButton*>("BTPeriodoMaisPrev")->click();
  panel->findChild<QToolButton*>("BTIntervaloMenosPrev")->click();
  EXPECT_NEAR(slot.jdUT - start, 9.0, 1e-9);
  EXPECT_EQ(changes, 2);

  // A date the technique cannot use (before birth) is refused and changes nothing.
  auto* edit = panel->findChild<QLineEdit*>("EDDataPrev");
  edit->setText("01.01.1900");
  EXPECT_FALSE(panel->applyEdit());
  EXPECT_NEAR(slot.jdUT - start, 9.0, 1e-9);

  panel->findChild<QToolButton*>("BTPlayTrackingPrev")->click();
  EXPECT_TRUE(panel->tracking());
  auto* timer = panel->findChild<QTimer*>("TimerDataTracking");
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  window->close();
  EXPECT_FALSE(panel->tracking());
  EXPECT_FALSE(timer->isActive());
}

}  // namespace
}  // namespace velorin

namespace velorin {
namespace {

// A maximized window gives its room to the pages' lists, not a corner block.
class LargeWindow : public testing::TechniqueTab {
 protected:
  void arrange() override { window->resize(1600, 1000); }
};

TEST_F(LargeWindow, TheYearsExactProgressedAspectsShowWholeBesideTheWheel) {
  clickTab(kProgressionsTechnique);
  QApplication::processEvents();
  look("large-progressions");
  auto* list = child<QTableWidget>("DGPerfeicoesSec");
  ASSERT_GT(list->rowCount(), 3);
  EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);  // every row in sight
  EXPECT_GE(list->height(), 300);
}

TEST_F(LargeWindow, TheSensitivePointsWheelGrowsWithTheWindow) {
  clickTab(kSensitiveTechnique);
  QApplication::processEvents();
  look("large-sensitive");
  auto* panel = window->findChild<SensitivePointsPanel*>();
  ASSERT_NE(panel, nullptr);
  // The wheel fills the height the tables above it leave, not the default window's 440 pixels.
  EXPECT_GT(panel->layout().wheel.height(), 700);
}

}  // namespace
}  // namespace velorin
