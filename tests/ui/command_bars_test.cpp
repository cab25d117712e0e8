// The launcher's commands in the main window's menu bar and tool bar, worked as a user works
// them: the same data-entry modes and windows as the launcher's buttons, the shortcuts with the
// launcher bar hidden and the main window maximised, and the bar's option kept for the next run.
// Then the windows' places, which a restart of the workstation brings back, and what the windows
// draw after a resize or a menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cstdlib>

#include "config/ini_store.h"
#include "config/settings.h"
#include "config/window_placement.h"
#include "modal_dialog.h"
#include "program_home.h"
#include "ui/config_dialog.h"
#include "ui/data_entry.h"
#include "ui/image_control.h"
#include "ui/launcher.h"
#include "ui/main_window.h"
#include "ui/tables_dialog.h"
#include "ui/window_memory.h"
#include "ui/help_window.h"
#include "data/help_book.h"
#include <QDialog>
#include "workstation_windows.h"

namespace velorin {
namespace {

class CommandBars : public testing::WorkstationWindows {
 protected:
  // The data entry is recorded, not opened: the mode and slot asked for.
  void arrange() override {
    launcher->openDataEntry = [this](int mode, int slot, int, int) {
      opened.emplace_back(mode, slot);
      return false;
    };
  }
  // The main window's item of a command, found in its menu bar's menus.
  QAction* menuItem(const char* name) const {
    for (QAction* top : main->menuBar()->actions())
      if (top->menu())
        for (QAction* a : top->menu()->actions())
          if (a->objectName() == QLatin1String(name)) return a;
    return nullptr;
  }
  // The main window's tool bar button of a command.
  QToolButton* toolButton(const char* name) const {
    for (QAction* a : main->toolBar()->actions())
      if (a->objectName() == QLatin1String(name))
        return qobject_cast<QToolButton*>(main->toolBar()->widgetForAction(a));
    return nullptr;
  }

  std::vector<std::pair<int, int>> opened;
};

TEST_F(CommandBars, TheMenuBarAndToolBarOpenWhatTheLaunchersButtonsOpen) {
  struct Command {
    int button;
    const char* action;
    std::pair<int, int> modeAndSlot;
  } commands[] = {
      {1, "imNovoMapa", {1, 1}}, {4, "acSinastria", {30, 2}}, {5, "acRevolucao", {20, 2}}};
  for (const Command& c : commands) {
    opened.clear();
    QTest::mouseClick(launcher->button(c.button), Qt::LeftButton);
    ASSERT_NE(menuItem(c.action), nullptr) << c.action;
    menuItem(c.action)->trigger();
    QToolButton* tool = toolButton(c.action);
    ASSERT_NE(tool, nullptr) << c.action;
    QTest::mouseClick(tool, Qt::LeftButton);
    EXPECT_EQ(opened, (std::vector{c.modeAndSlot, c.modeAndSlot, c.modeAndSlot})) << c.action;
    // One action for the command: the launcher's item is the main window's.
    EXPECT_EQ(menuItem(c.action), launcher->item(c.action)) << c.action;
  }
  // The mundane menu is the launcher's, in the menu bar and behind the tool bar's globe.
  QMenu* mundane = launcher->menu("PopupMundial");
  EXPECT_TRUE(main->menuBar()->actions().contains(mundane->menuAction()));
  EXPECT_EQ(main->toolBar()->findChild<QToolButton*>("TBMundial")->menu(), mundane);
  // The tables dialog, from the tool bar as from the launcher.
  QTest::mouseClick(toolButton("acTabelas"), Qt::LeftButton);
  ASSERT_NE(launcher->tablesDialog(), nullptr);
  launcher->tablesDialog()->close();
}

TEST_F(CommandBars, WithTheLauncherHiddenAMaximisedMainWindowReachesEveryCommand) {
  std::vector<int> printed;
  launcher->print = [&](const PrintRequest& r) { printed.push_back(r.techniqueCode); };
  launcher->updateCommands();
  ASSERT_TRUE(menuItem("acMostraLancador")->isChecked());
  menuItem("acMostraLancador")->trigger();
  EXPECT_FALSE(launcher->isVisible());
  EXPECT_EQ(ws->desktop.showLauncher, 0);
  main->showMaximized();
  activate(main.get());

  QTest::keyClick(main.get(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(opened, (std::vector{std::pair{1, 1}}));
  QTest::keyClick(main.get(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(printed, std::vector{1});
  // The chart files, from the tool bar, with the focus in the name search.
  QString focused;
  ASSERT_TRUE(whileModal([&] { QTest::mouseClick(toolButton("acArquivos"), Qt::LeftButton); },
                         [&](QWidget*) {
                           if (QWidget* f = QApplication::focusWidget()) focused = f->objectName();
                         }));
  EXPECT_EQ(focused, "EDChaveMapas");

  // The choice is the next run's: the workstation starts without the bar.
  stop();
  start();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(ws->desktop.showLauncher, 0);
  EXPECT_FALSE(launcher->isVisible());
  EXPECT_FALSE(menuItem("acMostraLancador")->isChecked());
  menuItem("acMostraLancador")->trigger();
  EXPECT_TRUE(launcher->isVisible());
}

TEST_F(CommandBars, TheMenusSpeakTheInterfaceLanguage) {
  for (int language : {kGerman, kEnglish, kPortugueseBrazil}) {
    launcher->chooseLanguage(language);
    QStringList titles;
    for (QAction* top : main->menuBar()->actions()) titles << top->text();
    EXPECT_EQ(titles, (QStringList{ws->language.text("mnMapa"), ws->language.text("mnMundial"),
                                   ws->language.text("mnImpressao"), ws->language.text("mnOpcoes"),
                                   ws->language.text("mnAjuda")}))
        << language;
    EXPECT_EQ(menuItem("acArquivos")->text(), ws->language.text("acArquivos"));
    // The window and its chart menu, kept when VELORIN_LOOK names a folder (to look at them).
    if (const char* folder = std::getenv("VELORIN_LOOK")) {
      const QString name = QString("%1/command_bars_%2").arg(folder).arg(language);
      main->grab().save(name + ".png");
      QMenu* chart = launcher->menu("mnMapa");
      chart->popup(main->mapToGlobal(QPoint(0, main->menuBar()->height())));
      QApplication::processEvents();
      chart->grab().save(name + "_menu.png");
      chart->close();
    }
  }
}

// The main window and the launcher open where they were left when the workstation starts again;
// a place remembered for a screen that is gone is not taken back.
TEST_F(CommandBars, WindowPlacesSurviveARestartButNotTheLossOfTheirScreen) {
  const QRect screen = availableScreens().front();
  const QPoint byDefault = main->geometry().topLeft();
  const std::string settings = ws->paths.settingsFile();
  // The test screen is 800 pixels wide, the main window's least width.
  const QRect mainPlace(screen.x(), screen.y() + 4, 800, 590);
  main->showNormal();
  main->setGeometry(mainPlace);
  launcher->setGeometry(screen.x() + 10, screen.y() + 5, 600, launcher->height());
  QApplication::processEvents();
  const QRect mainLeft = main->geometry(), launcherLeft = launcher->geometry();
  stop();
  start();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(main->geometry(), mainLeft);
  EXPECT_EQ(launcher->geometry(), launcherLeft);

  // The screen it stood on moved away: the window opens where it opens by default.
  stop();
  updateIniFile(settings, [&](IniStore& ini) {
    writeWindowPlacement(ini, "FormP", currentScreenSetKey(),
                         {QRect(screen.right() + 500, 100, 700, 560), false});
  });
  start();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_LT(main->geometry().left(), screen.right());
  EXPECT_EQ(main->geometry().topLeft(), byDefault);
}

TEST_F(CommandBars, TheHelpAndTablesWindowsComeBackWhereTheyWereLeft) {
  const QRect screen = availableScreens().front();
  const QRect helpPlace(screen.x() + 20, screen.y() + 30, 620, 440);
  TfAjuda* help = TfAjuda::showTopic(ws->paths, ws->language, kHelpTopicContents, launcher.get());
  ASSERT_NE(help, nullptr);
  help->setGeometry(helpPlace);
  QApplication::processEvents();
  const QRect helpLeft = help->geometry();
  help->close();
  launcher->openTables();
  auto* tables = launcher->findChild<QDialog*>("TfTabelas");
  ASSERT_NE(tables, nullptr);
  tables->move(screen.x() + 40, screen.y() + 50);
  QApplication::processEvents();
  const QRect tablesLeft = tables->geometry();
  tables->close();
  QApplication::processEvents();
  stop();
  start();
  ASSERT_FALSE(HasFatalFailure());
  help = TfAjuda::showTopic(ws->paths, ws->language, kHelpTopicContents, launcher.get());
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->geometry(), helpLeft);
  help->close();
  launcher->openTables();
  tables = launcher->findChild<QDialog*>("TfTabelas");
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(tables->geometry().topLeft(), tablesLeft.topLeft());
  tables->close();
}

// The settings dialog and the data entry open where they were left, after their work was
// saved and after a restart.
TEST_F(CommandBars, TheSettingsAndDataEntryDialogsComeBackWhereTheyWereLeft) {
  const QPoint place = availableScreens().front().topLeft() + QPoint(30, 20);
  const std::function<void()> openings[] = {[&] { TfConfig::open(*ws, main.get(), 1, launcher.get()); },
                                            [&] { TfEntDados::open(*ws, *main, 1, 1, 0, 0, launcher.get()); }};
  for (const auto& open : openings) {
    SCOPED_TRACE(&open == &openings[0] ? "settings" : "data entry");
    QPoint left, reopened;
    ASSERT_TRUE(whileModal(open, [&](QWidget* dialog) {
      dialog->move(place);
      QApplication::processEvents();
      left = dialog->geometry().topLeft();
      if (auto* ok = dialog->findChild<QPushButton*>("BTOK")) ok->click();
    }));
    stop();
    start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(whileModal(open, [&](QWidget* dialog) { reopened = dialog->geometry().topLeft(); }));
    EXPECT_EQ(reopened, left);
  }
}

// The dial page is drawn again for its new size: none of it is left unpainted.
TEST_F(CommandBars, TheDialPageIsDrawnAgainAfterAResize) {
  auto* results = main->findChild<QTabWidget*>("PCResultMapaG");
  ASSERT_NE(results, nullptr);
  results->setCurrentWidget(results->findChild<QWidget*>("TSDial"));
  auto* dial = main->findChild<ImageControl*>("IMDialEnquadramento");
  QApplication::processEvents();
  ASSERT_TRUE(dial->isVisible());
  for (const QSize size : {QSize(1200, 860), QSize(800, 600), QSize(1000, 700)}) {
    main->resize(size);
    QApplication::processEvents();
    EXPECT_EQ(dial->image().deviceIndependentSize().toSize(), dial->size()) << size.width();
    // The corner farthest from the strip shows the page's ground, as the picture has it.
    const QImage shown = dial->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() - 2, shown.height() - 2),
              dial->image().pixelColor(dial->image().width() - 2, dial->image().height() - 2))
        << size.width();
  }
}

// A launcher button whose menu the pointer left is drawn at rest once the menu closes.
TEST_F(CommandBars, ALauncherButtonIsNotLeftPressedWhenItsMenuCloses) {
  QToolButton* print = launcher->button(11);
  QMenu* menu = print->menu();
  ASSERT_NE(menu, nullptr);
  QCursor::setPos(launcher->mapToGlobal(QPoint(1, 1)));  // the pointer away from the button
  print->setAttribute(Qt::WA_UnderMouse, true);
  QTimer::singleShot(50, menu, &QMenu::close);
  print->showMenu();
  EXPECT_FALSE(print->isDown());
  EXPECT_FALSE(print->testAttribute(Qt::WA_UnderMouse));
}

}  // namespace
}  // namespace velorin
