#pragma once
// The main window of a started workstation with the sample natal chart shown, wide enough for
// a technique's panel beside the wheel; for the tests of the technique tabs.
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

class TechniqueTab : public ::testing::Test {
 protected:
  void SetUp() override {
    ws = startWorkstation(home);
    ASSERT_NE(ws, nullptr);
    window = std::make_unique<TFormP>(*ws);
    window->resize(1000, 640);
    window->show();
    ASSERT_EQ(window->showNatal(sampleBirthEntry()), EntryRefusal::None);
  }
  void TearDown() override {
    window.reset();
    if (ws) shutDown(*ws);
  }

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

  ProgramHome home;
  std::unique_ptr<Workstation> ws;
  std::unique_ptr<TFormP> window;
};

}  // namespace velorin::testing
