#include "chart/chart_batch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "chart/chart_fixtures.h"

namespace velorin {
namespace {

// The settings of a batch for a pipeline of the test's own thread.
class Fixed : public ChartSettingsSource {
 public:
  explicit Fixed(TechniqueSettings t) : t_(t) {}
  TechniqueSettings technique() override { return t_; }
  AspectSettings aspects() override { return defaultAspectSettings(); }

 private:
  TechniqueSettings t_;
};

// The computed chart to the last bit, or the refusal.
std::string outcome(ChartPipeline& pipeline, const BirthEntry& entry) {
  const EntryRefusal refusal = pipeline.computeNatal(entry);
  if (refusal != EntryRefusal::None) return "refused " + std::to_string(static_cast<int>(refusal)) + "\n";
  const ChartRecord& c = pipeline.workspace().natal();
  char line[400];
  std::snprintf(line, sizeof line, "%a %a %a %a %a %a %d\n", c.jdUT, c.cusp[1], c.cusp[10],
                c.positions.longitude[kSun], c.positions.longitude[kMoon],
                c.positions.rightAscension[kCupido], c.aspects.kind[kSun][kMoon]);
  return line;
}

TEST(ChartBatch, ThreadsGiveTheChartsOfOneThreadInInputOrder) {
  // A sidereal zodiac and topocentric positions: library state that each thread sets for itself.
  TechniqueSettings t = defaultTechniqueSettings();
  t.westernZodiac = 1;
  t.topocentric = true;
  const std::vector<BirthEntry> births = testing::spreadBirths(200);
  std::string serial;
  {
    Workspace ws;
    Fixed settings(t);
    ChartPipeline pipeline(ws, settings);
    for (const BirthEntry& e : births) serial += outcome(pipeline, e);
  }
  ASSERT_NE(serial.find("refused 1"), std::string::npos);
  for (int threads : {1, 3}) {
    std::string batch;
    runChartBatch(births.size(), {t, defaultAspectSettings(), VELORIN_EPHE_DIR, threads},
                  [&](std::size_t i, ChartPipeline& pipeline) { return outcome(pipeline, births[i]); },
                  [&](const std::string& text) { batch += text; });
    EXPECT_EQ(batch, serial) << threads << " threads";
  }
  std::string none = "untouched";
  runChartBatch(0, {t, defaultAspectSettings(), VELORIN_EPHE_DIR, 2},
                [](std::size_t, ChartPipeline&) { return std::string("x"); },
                [&](const std::string& text) { none += text; });
  EXPECT_EQ(none, "untouched");
}

}  // namespace
}  // namespace velorin
