// The astrological tables offscreen: the kinds of table, the zone of the times (a chart on local
// mean time keeps its own), and the dialog from the launcher, its print request and its close.
#include "ui/tables_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <cstdlib>

#include "chart/pipeline.h"
#include "config/ini_chart_settings.h"
#include "drawing/chart_panels.h"
#include "foundations/calendar.h"
#include "program_home.h"
#include "ui/events_window.h"
#include "ui/launcher.h"
#include "ui/main_window.h"

namespace velorin {
namespace {

class TablesDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ws = startWorkstation(home);
    ASSERT_NE(ws, nullptr);
  }
  void TearDown() override {
    dialog.reset();
    if (ws) shutDown(*ws);
  }
  // The natal chart of 15 March 1985 in São Paulo, in `zone` ("" local mean time), and the dialog on it.
  void open(const std::string& zone) {
    IniChartSettings settings(ws->paths.settingsFile());
    ChartPipeline pipeline(*ws->workspace, settings);
    ASSERT_EQ(pipeline.computeNatal({"Ana", "", "15.03.1985", false, true, "14:30:00", zone, false,
                                     "23.33.00 S", "046.38.00 W"}),
              EntryRefusal::None);
    dialog = std::make_unique<TfTabelas>(*ws);
    dialog->setStart(julianDayOf("+01.01.2027", "00:00:00", "00.00 GMT"));
    dialog->openFor(kMars, 1);
    dialog->show();
  }
  template <class T>
  T* field(const char* name) { return dialog->findChild<T*>(name); }
  QString look(const char* name) {
    if (const char* folder = std::getenv("VELORIN_LOOK")) dialog->grab().save(QString(folder) + "/" + name + ".png");
    return {};
  }

  ProgramHome home;
  std::unique_ptr<Workstation> ws;
  std::unique_ptr<TfTabelas> dialog;
};

TEST_F(TablesDialog, StrengthFirstThenEveryKind) {
  open("03.00 W");
  EXPECT_TRUE(field<QRadioButton>("RBTCorteForca")->isChecked());
  EXPECT_EQ(field<QLabel>("LBTitulo")->text(), textOf("TabelaForca"));
  auto* grid = field<QTableWidget>("DGTabelas");
  EXPECT_EQ(grid->rowCount(), static_cast<int>(dialog->table().size()));
  EXPECT_GT(grid->rowCount(), 40);
  EXPECT_TRUE(field<QLabel>("LBNrDatas")->text().endsWith(QString::number(grid->rowCount())));
  // A row: the local date and its weekday, the time to the ten minutes.
  const LunarAspect& first = dialog->table().front();
  EXPECT_EQ(grid->item(0, 0)->text().section(" - ", 1), textOf(("DSemA" + std::to_string(first.weekday)).c_str()));
  EXPECT_EQ(grid->item(0, 1)->text().right(1), "0");
  look("tables-strength");
  struct Kind {
    const char* button;
    int tag;
    const char* title;
  };
  for (const Kind& k : {Kind{"RBTCorteBeleza", kVenus, "TabelaBeleza"}, Kind{"RBTCorteCrescimento", kJupiter, "TabelaCrescimento"},
                        Kind{"RBTDepilacao", kPluto, "TabelaDepilacao"}}) {
    field<QRadioButton>(k.button)->click();
    EXPECT_EQ(dialog->tag(), k.tag);
    EXPECT_EQ(ws->workspace->natal().techniqueParam, k.tag);
    EXPECT_EQ(field<QLabel>("LBTitulo")->text(), textOf(k.title));
    for (const LunarAspect& a : dialog->table())
      EXPECT_EQ(a.aspectClass == 2 || a.aspectClass == 4, k.tag == kPluto) << k.button;
  }
  look("tables-depilation");
  for (int language : {1, 6}) {  // English, German
    ws->language.initialise(language);
    dialog->applyLanguage();
    look(language == 1 ? "tables-en" : "tables-de");
  }
}

TEST_F(TablesDialog, ALocalMeanTimeChartKeepsItsOwnZone) {
  open("");
  const std::string own = ws->workspace->natal().birth.zoneText;
  ASSERT_NE(own, "00.00 GMT");
  auto* zones = field<QComboBox>("CBXFuso");
  EXPECT_EQ(zones->currentIndex(), 0);  // not in the list
  EXPECT_EQ(dialog->clock().zoneName(), own);
  auto* grid = field<QTableWidget>("DGTabelas");
  const double jd = dialog->table().front().jdUT;
  EXPECT_EQ(grid->item(0, 1)->text().toStdString(), tableTime(jd, PlaceClock({own, false})));
  // Another zone of the list: the same moments, their times in that zone.
  int other = -1;
  for (int i = 1; i < zones->count() && other < 0; ++i)
    if (validZoneText(zones->itemText(i).toStdString()) && zones->itemText(i).toStdString() != own) other = i;
  ASSERT_GT(other, 0);
  zones->setCurrentIndex(other);
  emit zones->activated(other);
  EXPECT_EQ(dialog->clock().zoneName(), zones->itemText(other).toStdString());
  EXPECT_EQ(dialog->table().front().jdUT, jd);
  EXPECT_EQ(grid->item(0, 1)->text().toStdString(), tableTime(jd, dialog->clock()));
}

TEST(TablesFromTheLauncher, OpensPrintsAndRestoresTheWindow) {
  ProgramHome home;
  auto ws = startWorkstation(home);
  ASSERT_NE(ws, nullptr);
  {
    TFormB launcher(*ws);
    TFormP main(*ws);
    launcher.setMainWindow(&main);
    launcher.show();
    launcher.firstActivation();
    std::vector<PrintRequest> printed;
    launcher.print = [&](const PrintRequest& r) { printed.push_back(r); };
    Workspace& work = *ws->workspace;
    main.state().setCached(Cached::HarmonicChart, true);
    main.state().setCached(Cached::Midpoints, true);
    const int code = work.techniqueCode, current = work.currentSlot();
    auto* tables = launcher.findChild<QToolButton*>("BTTabelas");
    launcher.updateCommands();
    ASSERT_TRUE(tables->isEnabled());
    tables->click();
    TfTabelas* dialog = launcher.tablesDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->tag(), kMars);
    EXPECT_EQ(work.techniqueCode, kTablesPrintCode);
    EXPECT_EQ(work.currentSlot(), 3);
    dialog->findChild<QPushButton*>("BTImprTabelas")->click();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].techniqueCode, kTablesPrintCode);
    EXPECT_EQ(printed[0].slot, 1);
    // Its right button opens the print page of the configuration.
    int page = -1;
    launcher.openConfiguration = [&](int p) { page = p; };
    auto* print = dialog->findChild<QPushButton*>("BTImprTabelas");
    emit print->customContextMenuRequested(QPoint(2, 2));
    EXPECT_EQ(page, 5);  // the print page
    dialog->close();
    QApplication::processEvents();
    EXPECT_EQ(launcher.tablesDialog(), nullptr);
    EXPECT_EQ(work.techniqueCode, code);
    EXPECT_EQ(work.currentSlot(), current);
    // Slot 0 held the chart meanwhile: the harmonic chart and the midpoints are computed again.
    EXPECT_FALSE(main.state().cached(Cached::HarmonicChart));
    EXPECT_FALSE(main.state().cached(Cached::Midpoints));
    // The events of the sky stay one menu item away.
    launcher.findChild<QAction*>("imEventosCeu")->trigger();
    auto* events = launcher.findChild<TfEventos*>();
    ASSERT_NE(events, nullptr);
    EXPECT_TRUE(events->isVisible());
    launcher.setMainWindow(nullptr);
  }
  shutDown(*ws);
}

}  // namespace
}  // namespace velorin
