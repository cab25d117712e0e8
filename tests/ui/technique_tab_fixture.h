#pragma once
// The main window of a started workstation with the sample natal chart shown (`NatalWindow`);
// for the tests of the technique tabs, wide enough for a technique's panel beside the wheel
// (`TechniqueTab`).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <cstdlib>
#include <memory>

#include "foundations/calendar.h"
#include "program_home.h"
#include "ui/main_window.h"
#include "ui/prediction_panel.h"

namespace velorin::testing {

class NatalWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ws = startWorkstation(home);
    ASSERT_NE(ws, nullptr);
    window = std::make_unique<TFormP>(*ws);
    arrange();
    window->show();
    ASSERT_EQ(window->showNatal(sampleBirthEntry()), EntryRefusal::None);
  }
  void TearDown() override {
    window.reset();
    if (ws) shutDown(*ws);
  }
  // Before the window is shown: its size, for instance.
  virtual void arrange() {}

  ProgramHome home;
  std::unique_ptr<Workstation> ws;
  std::unique_ptr<TFormP> window;
};

class TechniqueTab : public NatalWindow {
 protected:
  void arrange() override { window->resize(1000, 640); }

  // A picture of the window, kept when VELORIN_LOOK names a folder (to look at it).
  void look(const char* name) {
    QApplication::processEvents();  // the scroll bars show or hide on a queued call
    if (const char* folder = std::getenv("VELORIN_LOOK"))
      window->grab().save(QString(folder) + "/" + name + ".png");
  }
  template <class T>
  T* child(const char* name) {
    T* found = window->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  bool visible(const char* name) { return child<QWidget>(name)->isVisibleTo(window.get()); }
  PredictionDatePanel* prediction() { return child<PredictionDatePanel>("PNDataPrev"); }
  // Moves the prediction date to a day, as the date panel's steps do.
  void predictOn(const char* date) {
    const ChartRecord& slot = ws->workspace->slot(2);
    prediction()->step(julianDayOf(date, slot.birth.timeText, slot.birth.zoneText) - slot.jdUT);
  }
  // A click on the tab of a technique in the technique tab set, which must be enabled.
  void clickTab(int code) {
    auto* tabs = child<QTabBar>("TSetMapaPessoal");
    ASSERT_TRUE(tabs->isTabEnabled(tabOfTechnique(code))) << code;
    emit tabs->tabBarClicked(tabOfTechnique(code));
  }
};

}  // namespace velorin::testing
