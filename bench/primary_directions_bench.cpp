// Primary directions: the whole computation for one prediction date (mirror, both lists, sort),
// and every direction of ninety years as `events directions` lists them.
#include <benchmark/benchmark.h>

#include "chart/ephemeris.h"
#include "chart/pipeline.h"
#include "techniques/primary_directions.h"
#include "techniques/progressions.h"

namespace velorin {
namespace {

const ChartRecord& directionsNatal() {
  static Workspace ws;
  static bool done = false;
  if (!done) {
    setEphemerisPath(VELORIN_EPHE_DIR);
    DefaultChartSettings settings;
    ChartPipeline pipeline(ws, settings);
    pipeline.computeNatal({"", "", "15.03.1985", false, true, "14:30:00", "03.00 W", false,
                           "23.33.00 S", "046.38.00 W"});
    done = true;
  }
  return ws.natal();
}

void PrimaryDirectionsOfADate(benchmark::State& state) {
  const ChartRecord& natal = directionsNatal();
  int day = 0;
  for (auto _ : state) {
    const double prediction = natal.jdUT + 40 * kTropicalYear + (day++ % 365);
    benchmark::DoNotOptimize(computePrimaryDirections(natal, prediction, PrimaryKey::Ptolemy, kFlagSpeed));
  }
}
BENCHMARK(PrimaryDirectionsOfADate)->Unit(benchmark::kMicrosecond);

void PrimaryDirectionsOfNinetyYears(benchmark::State& state) {
  const ChartRecord& natal = directionsNatal();
  for (auto _ : state)
    benchmark::DoNotOptimize(primaryDirectionsBetween(natal, natal.jdUT, natal.jdUT + 90 * kTropicalYear,
                                                      PrimaryKey::Ptolemy, kFlagSpeed));
}
BENCHMARK(PrimaryDirectionsOfNinetyYears)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velorin
