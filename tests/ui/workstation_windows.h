#pragma once
// The launcher and the main window of a started workstation, shown with the sample natal chart
// and the main window active, as a user finds them. `stop()` and `start()` end the run and start
// the next one over the same program folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "program_home.h"
#include "ui/launcher.h"
#include "ui/main_window.h"

namespace velorin::testing {

class WorkstationWindows : public ::testing::Test {
 protected:
  void SetUp() override { start(); }
  void TearDown() override { stop(); }
  // Before the windows are shown: hooks and sizes of a test's own.
  virtual void arrange() {}

  void start() {
    ws = startWorkstation(home);
    ASSERT_NE(ws, nullptr);
    launcher = std::make_unique<TFormB>(*ws);
    main = std::make_unique<TFormP>(*ws);
    launcher->setMainWindow(main.get());
    arrange();
    if (ws->desktop.showLauncher) launcher->show();
    main->show();
    ASSERT_EQ(main->showNatal(sampleBirthEntry()), EntryRefusal::None);
    activate(main.get());
  }
  void stop() {
    if (!ws) return;
    // The windows leave the screen as at the end of a run.
    if (main) main->close();
    if (launcher) launcher->hide();
    if (launcher) launcher->setMainWindow(nullptr);
    main.reset();
    launcher.reset();
    shutDown(*ws);
    ws.reset();
  }
  static void activate(QWidget* w) {
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
  }

  ProgramHome home;
  std::unique_ptr<Workstation> ws;
  std::unique_ptr<TFormB> launcher;
  std::unique_ptr<TFormP> main;
};

}  // namespace velorin::testing
