// The workstation from the keyboard, through the real windows: F1 opens the help at the page of
// the window in use, F2 and the pencil button edit the prediction date, Esc closes and Enter
// accepts the dialogs, and a chart stored from the data entry or the rectification tab is
// confirmed in the main window's status line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

#include "data/chart_database.h"
#include "data/help_book.h"
#include "modal_dialog.h"
#include "program_home.h"
#include "techniques/rectification.h"
#include "techniques/transits.h"
#include "ui/config_dialog.h"
#include "ui/data_entry.h"
#include "ui/events_window.h"
#include "ui/focus_frame.h"
#include "ui/help_window.h"
#include "ui/launcher.h"
#include "ui/main_window.h"
#include "ui/main_window_rules.h"
#include "ui/prediction_panel.h"
#include "ui/tables_dialog.h"
#include "workstation_windows.h"

namespace velorin {
namespace {

class Keyboard : public testing::WorkstationWindows {
 protected:
  void arrange() override { main->resize(1000, 700); }
  // The anchor the help window shows after F1 in `w`.
  static QString helpAfterF1(QWidget* w) {
    activate(w);
    QTest::keyClick(w, Qt::Key_F1);
    for (QWidget* top : QApplication::allWidgets())
      if (auto* help = dynamic_cast<TfAjuda*>(top); help && help->isVisible()) {
        const QString fragment = help->url().fragment();
        help->close();
        return fragment;
      }
    return "no help";
  }
  void clickTab(int code) {
    emit main->findChild<QTabBar*>("TSetMapaPessoal")->tabBarClicked(tabOfTechnique(code));
  }
};

TEST(HelpTopics, EachTechniqueHasThePageThatExplainsIt) {
  struct Case {
    int code;
    bool hindu;
    int topic;
  } cases[] = {{1, false, kHelpTopicChartWindow},
               {kDailyTransits, false, kHelpTopicTechniques},
               {30, false, kHelpTopicTechniques},
               {103, false, kHelpTopicConjunctions},
               {104, true, kHelpTopicConjunctions},
               {kRectificationTechnique, false, kHelpTopicRectification},
               {1, true, kHelpTopicHindu}};
  for (const Case& c : cases) EXPECT_EQ(helpTopicFor(c.code, c.hindu), c.topic) << c.code;
}

TEST_F(Keyboard, F1OpensTheHelpAtThePageOfTheWindowInUse) {
  const auto anchor = [](int topic) { return helpTopicAnchor(topic); };
  // The events of the sky: the techniques' page, where they are described.
  launcher->openEvents();
  auto* events = launcher->findChild<QWidget*>("TfEventos");
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(helpAfterF1(events), anchor(kHelpTopicTechniques));
  events->close();
  EXPECT_EQ(helpAfterF1(main.get()), anchor(kHelpTopicChartWindow));
  clickTab(kDailyTransits);
  EXPECT_EQ(helpAfterF1(main.get()), anchor(kHelpTopicTechniques));
  clickTab(kRectificationTechnique);
  EXPECT_EQ(helpAfterF1(main.get()), anchor(kHelpTopicRectification));
  EXPECT_EQ(helpAfterF1(launcher.get()), anchor(kHelpTopicLauncher));
  TfEntDados entry(*ws, *main, 1, 1);
  entry.show();
  EXPECT_EQ(helpAfterF1(&entry), anchor(kHelpTopicDataEntry));
  TfConfig settings(*ws, main.get());
  settings.show();
  EXPECT_EQ(helpAfterF1(&settings), anchor(kHelpTopicSettings));
}

TEST_F(Keyboard, F2AndThePencilOpenThePredictionDatesEdit) {
  clickTab(kDailyTransits);
  auto* panel = main->findChild<PredictionDatePanel*>("PNDataPrev");
  auto* edit = panel->findChild<QLineEdit*>("EDDataPrev");
  auto* pencil = panel->findChild<QToolButton*>("BTEditaDataPrev");
  ASSERT_TRUE(pencil->isVisibleTo(main.get()));
  EXPECT_FALSE(panel->editing());

  activate(main.get());
  QTest::keyClick(main.get(), Qt::Key_F2);
  ASSERT_TRUE(panel->editing());
  EXPECT_EQ(QApplication::focusWidget(), edit);
  // The date is selected: what is typed replaces it, Enter computes the technique there.
  QTest::keyClicks(edit, "01012030");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_FALSE(panel->editing());
  EXPECT_EQ(ws->workspace->slot(2).birth.dateText, "+01.01.2030");

  QTest::mouseClick(pencil, Qt::LeftButton);
  ASSERT_TRUE(panel->editing());
  if (const char* folder = std::getenv("VELORIN_LOOK"))
    main->grab().save(QString(folder) + "/prediction_date_edit.png");
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_FALSE(panel->editing());
  EXPECT_EQ(ws->workspace->slot(2).birth.dateText, "+01.01.2030");
}

TEST_F(Keyboard, EscClosesEveryDialogAndEnterAcceptsIt) {
  {  // The data entry: Esc gives it up, Enter computes the chart.
    TfEntDados entry(*ws, *main, 1, 1);
    entry.show();
    activate(&entry);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(entry.isVisible());
    EXPECT_EQ(entry.result(), QDialog::Rejected);
    entry.show();
    activate(&entry);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(entry.result(), QDialog::Accepted);
  }
  {  // The configuration: Esc leaves it unchanged, Enter keeps what was set.
    TfConfig settings(*ws, main.get());
    for (const auto& [key, result] : {std::pair{Qt::Key_Escape, QDialog::Rejected},
                                      std::pair{Qt::Key_Return, QDialog::Accepted}}) {
      settings.show();
      activate(&settings);
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &settings, key);
      EXPECT_FALSE(settings.isVisible()) << key;
      EXPECT_EQ(settings.result(), result) << key;
    }
  }
  // The events of the sky and the astrological tables close with Esc.
  launcher->openEvents();
  auto* events = launcher->findChild<TfEventos*>();
  ASSERT_NE(events, nullptr);
  activate(events);
  QTest::keyClick(events, Qt::Key_Escape);
  EXPECT_FALSE(events->isVisible());
  EXPECT_TRUE(events->findChild<QPushButton*>("BTCalcular")->isDefault());  // Enter computes
  launcher->openTables();
  ASSERT_NE(launcher->tablesDialog(), nullptr);
  activate(launcher->tablesDialog());
  QTest::keyClick(launcher->tablesDialog(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(launcher->tablesDialog(), nullptr);
  // The chart files, a modal dialog.
  bool closed = false;
  ASSERT_TRUE(whileModal([&] { launcher->openChartFiles(0); },
                         [&](QWidget* files) {
                           QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                           closed = !files->isVisible();
                         }));
  EXPECT_TRUE(closed);
}

// Tab by Tab through the data entry: a frame shows which control has the focus.
TEST_F(Keyboard, TheFocusIsAlwaysFramed) {
  showKeyboardFocus(*qApp);
  TfEntDados entry(*ws, *main, 1, 1);
  entry.show();
  activate(&entry);
  for (int step = 0; step < 8; ++step) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << step;
    QFocusFrame* frame = keyboardFocusFrame();
    ASSERT_NE(frame, nullptr) << step;
    EXPECT_EQ(frame->widget(), focused) << step << " " << focused->objectName().toStdString();
    EXPECT_TRUE(frame->isVisible()) << step;
    EXPECT_TRUE(frame->geometry().contains(focused->geometry())) << step;
    if (const char* folder = std::getenv("VELORIN_LOOK"); folder && step == 2)
      entry.grab().save(QString(folder) + "/focus_frame.png");
    QTest::keyClick(focused, Qt::Key_Tab);
  }
}

TEST_F(Keyboard, AChartStoredIsConfirmedInTheStatusLine) {
  const int charts = ws->charts->chartCount();
  {
    TfEntDados entry(*ws, *main, 1, 1);
    entry.show();
    activate(&entry);
    auto* name = entry.findChild<QLineEdit*>("EDNome");
    name->selectAll();
    QTest::keyClicks(name, "Ana Teste");
    QTest::mouseClick(entry.findChild<QPushButton*>("BTSalvar"), Qt::LeftButton);
    EXPECT_EQ(entry.result(), QDialog::Accepted);
  }
  EXPECT_EQ(ws->charts->chartCount(), charts + 1);
  EXPECT_EQ(main->statusLine()->currentMessage(),
            ws->language.text("MsgMapaGravado").arg("Ana Teste"));
  EXPECT_TRUE(main->statusLine()->isVisible());
}

TEST_F(Keyboard, TheRectificationTabStoresTheChartItAsksFor) {
  const int charts = ws->charts->chartCount();
  clickTab(kRectificationTechnique);
  auto* store = main->findChild<QPushButton*>("BTGravaMapaRetif");
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->isVisibleTo(main.get()));
  EXPECT_TRUE(main->findChild<QLabel*>("MensagemDisable")->isVisibleTo(main.get()));
  QTest::mouseClick(store, Qt::LeftButton);
  EXPECT_EQ(ws->charts->chartCount(), charts + 1);
  EXPECT_GT(ws->workspace->natal().birth.chartId, 0);
  // The tab opens on the stored chart: the facts can be entered now.
  EXPECT_EQ(main->techniqueCode(), kRectificationTechnique);
  EXPECT_FALSE(store->isVisibleTo(main.get()));
  EXPECT_FALSE(main->findChild<QLabel*>("MensagemDisable")->isVisibleTo(main.get()));
  EXPECT_EQ(main->statusLine()->currentMessage(), ws->language.text("MsgMapaGravado").arg("Teste"));
}

}  // namespace
}  // namespace velorin
