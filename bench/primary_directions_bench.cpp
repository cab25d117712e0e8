// Primary directions: the whole computation for one prediction date (mirror, both lists, sort),
// and every direction of ninety years as `events directions` lists them.
#include <benchmark/benchmark.h>

#include "bench_natal.h"
#include "chart/ephemeris.h"
#include "techniques/primary_directions.h"
#include "techniques/progressions.h"

namespace velorin {
namespace {

void PrimaryDirectionsOfADate(benchmark::State& state) {
  const ChartRecord& natal = benchNatal();
  int day = 0;
  for (auto _ : state) {
    const double prediction = natal.jdUT + 40 * kTropicalYear + (day++ % 365);
    benchmark::DoNotOptimize(computePrimaryDirections(natal, prediction, PrimaryKey::Ptolemy, kFlagSpeed));
  }
}
BENCHMARK(PrimaryDirectionsOfADate)->Unit(benchmark::kMicrosecond);

void PrimaryDirectionsOfNinetyYears(benchmark::State& state) {
  const ChartRecord& natal = benchNatal();
  for (auto _ : state)
    benchmark::DoNotOptimize(primaryDirectionsBetween(natal, natal.jdUT, natal.jdUT + 90 * kTropicalYear,
                                                      PrimaryKey::Ptolemy, kFlagSpeed));
}
BENCHMARK(PrimaryDirectionsOfNinetyYears)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velorin
