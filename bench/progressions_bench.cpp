// Returns and progressions: a solar return against the library's own crossing function for the
// same moments, a Saturn return, and the progressed charts with their tables and the year's
// perfection dates as the tab computes them.
#include <benchmark/benchmark.h>
#include <swephexp.h>

#include "bench_natal.h"
#include "chart/ephemeris.h"
#include "chart/pipeline.h"
#include "techniques/predictive_charts.h"
#include "techniques/prediction_date.h"
#include "techniques/returns.h"

namespace velorin {
namespace {

constexpr double kNatal = 2446140.0;  // 15 March 1985, 12h UT
constexpr double kYear = 365.2422;

void SolarReturn(benchmark::State& state) {
  setEphemerisPath(VELORIN_EPHE_DIR);
  const double sun = longitude(kNatal, kFlagSpeed, kSun);
  int k = 0;
  for (auto _ : state) {
    const double asked = kNatal + (1 + k++ % 80) * kYear + 100;  // a new year each time
    benchmark::DoNotOptimize(returnSearch(kSun, kFlagSpeed, kNatal, asked, sun));
  }
}
BENCHMARK(SolarReturn)->Unit(benchmark::kMicrosecond);

// The library's crossing of the same longitude, started a little before each of the same returns.
void LibrarySolarCrossing(benchmark::State& state) {
  setEphemerisPath(VELORIN_EPHE_DIR);
  const double sun = longitude(kNatal, kFlagSpeed, kSun);
  char error[256];
  int k = 0;
  for (auto _ : state) {
    const double asked = kNatal + (1 + k++ % 80) * kYear - 10;
    benchmark::DoNotOptimize(swe_solcross_ut(sun, asked, kFlagSpeed, error));
  }
}
BENCHMARK(LibrarySolarCrossing)->Unit(benchmark::kMicrosecond);

void SaturnReturn(benchmark::State& state) {
  setEphemerisPath(VELORIN_EPHE_DIR);
  const double saturn = longitude(kNatal, kFlagSpeed, kSaturn);
  int k = 0;
  for (auto _ : state) {
    const double asked = kNatal + (1 + k++ % 3) * returnPeriod(kSaturn);
    benchmark::DoNotOptimize(returnSearch(kSaturn, kFlagSpeed, kNatal, asked, saturn));
  }
}
BENCHMARK(SaturnReturn)->Unit(benchmark::kMicrosecond);

// The progressions of a prediction date: rebuilt prediction chart, the four progressed charts,
// both halves of the table and the perfections of the year.
void ProgressionsOfAPredictionDate(benchmark::State& state) {
  BenchNatal n;
  Workspace& ws = n.ws;
  ChartPipeline& pipeline = n.pipeline;
  registerReturnSearches(pipeline);
  PredictiveResults results;
  PredictionState prediction;
  ws.techniqueCode = kProgressionsTechnique;
  int day = 0;
  for (auto _ : state) {
    // A new date each time, as the date panel's steps give it: no position the library keeps
    // from the last call helps.
    const std::string date = "+" + std::to_string(10 + day++ % 18) + ".03.2025";
    pipeline.prepareChart(kProgressionsTechnique, 2);
    rebuildTechniqueChart(ws.slot(2), ws.natal(), kProgressionsTechnique, prediction, date);
    computePredictiveChart(pipeline, kProgressionsTechnique, true, results);
    benchmark::DoNotOptimize(results.progressions.half[0].moon[1].longitude);
  }
}
BENCHMARK(ProgressionsOfAPredictionDate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velorin
