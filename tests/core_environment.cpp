// Every core test runs with the installed ephemeris files, as the program does after start-up.
#include <gtest/gtest.h>

#include "chart/ephemeris.h"

namespace {

class EphemerisEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    velorin::setEphemerisPath(VELORIN_EPHE_DIR);
    velorin::findEphemerisRange(VELORIN_EPHE_DIR);
  }
  void TearDown() override { velorin::closeEphemeris(); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new EphemerisEnvironment);

}  // namespace
