// Midpoints of every pair of the 32 chart points with their aspects to the natal points, the
// fixed stars of the shipped list with their houses and aspects, and the sensitive points.
#include <benchmark/benchmark.h>

#include "bench_natal.h"
#include "chart/ephemeris.h"
#include "data/star_list.h"
#include "techniques/midpoints_harmonics_stars.h"
#include "techniques/prediction_date.h"
#include "techniques/sensitive_points.h"

namespace velorin {
namespace {

void MidpointsOfAllPairs(benchmark::State& state) {
  BenchNatal n;
  const AspectSettings aspects = defaultAspectSettings();
  for (auto _ : state) benchmark::DoNotOptimize(allMidpoints(n.ws.natal(), n.ws.natal(), aspects));
}
BENCHMARK(MidpointsOfAllPairs)->Unit(benchmark::kMicrosecond);

void FixedStarsOfTheList(benchmark::State& state) {
  BenchNatal n;
  const std::vector<StarEntry> list = loadStarList(VELORIN_PROGRAM_DIR "/_ARQ/fixed_stars.tsv", 0);
  const AspectSettings aspects = defaultAspectSettings();
  ChartRecord chart = n.ws.natal();
  for (auto _ : state) {
    chart.jdUT += 1.3;  // a new moment each time: nothing the library keeps helps
    benchmark::DoNotOptimize(fixedStars(chart, kFlagSpeed, n.ws.natal(), list, aspects));
  }
  state.counters["stars"] = static_cast<double>(list.size());
}
BENCHMARK(FixedStarsOfTheList)->Unit(benchmark::kMillisecond);

// The sensitive points of a prediction date: the six points, their aspects and the Age Point's
// dates.
void SensitivePointsOfADate(benchmark::State& state) {
  BenchNatal n;
  PredictionState prediction;
  n.ws.techniqueCode = kSensitiveTechnique;
  int day = 0;
  for (auto _ : state) {
    n.pipeline.prepareChart(kSensitiveTechnique, 2);
    rebuildTechniqueChart(n.ws.slot(2), n.ws.natal(), kSensitiveTechnique, prediction,
                          "+" + std::to_string(10 + day++ % 18) + ".03.2025");
    benchmark::DoNotOptimize(computeSensitivePoints(n.pipeline));
  }
}
BENCHMARK(SensitivePointsOfADate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velorin
