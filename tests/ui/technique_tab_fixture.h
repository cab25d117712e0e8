#pragma once
// The main window of a started workstation with the sample natal chart shown, wide enough for
// a technique's panel beside the wheel; for the tests of the technique tabs.
#include <gtest/gtest.h>

#include <memory>

#include "program_home.h"
#include "ui/main_window.h"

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

  ProgramHome home;
  std::unique_ptr<Workstation> ws;
  std::unique_ptr<TFormP> window;
};

}  // namespace velorin::testing
