// A batch of natal charts on one or two threads, as `chart --batch --json` makes them (the
// pipeline's chart and its JSON line), against the bare library's chart with houses (one
// position per body of the standard list and the houses) run by the same batch on the same
// births: charts per second of each, and the ratio.
#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <QJsonObject>
#include <chrono>
#include <string>
#include <vector>

#include "app/chart_report.h"
#include "app/technique_tables.h"
#include "chart/chart_batch.h"
#include "chart/ephemeris.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "chart/chart_fixtures.h"

namespace {

using namespace velorin;

constexpr int kCharts = 4000;

const std::vector<BirthEntry>& births() {
  static const std::vector<BirthEntry> list = velorin::testing::spreadBirths(kCharts);
  return list;
}

ChartBatchSettings batchSettings(const benchmark::State& state) {
  return {defaultTechniqueSettings(), defaultAspectSettings(), VELORIN_EPHE_DIR, static_cast<int>(state.range(0))};
}

// The pipeline's charts with their JSON lines, as `chart --batch --json` writes them; the bytes.
std::size_t pipelineBatch(const ChartBatchSettings& settings) {
  const std::vector<BirthEntry>& entries = births();
  std::size_t bytes = 0;
  runChartBatch(kCharts, settings,
                [&](std::size_t i, ChartPipeline& pipeline) {
                  if (pipeline.computeNatal(entries[i]) != EntryRefusal::None) return batchErrorJson(i + 1, 0, "refused");
                  const ChartRecord& natal = pipeline.workspace().natal();
                  return techniqueChartJson(natal, 1, "natal", QJsonObject{{"framing", framingRows(natal)}});
                },
                [&](const std::string& lines) { bytes += lines.size(); });
  return bytes;
}

// The bare chart of the same births through the same batch: the bodies of the standard list
// with their speeds (one library call each) and the houses.
std::size_t bareBatch(const ChartBatchSettings& settings) {
  const std::vector<BirthEntry>& entries = births();
  static constexpr int kBodies[] = {SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN,
                                    SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_TRUE_NODE, SE_MEAN_APOG, SE_CHIRON,
                                    SE_CERES, SE_PALLAS, SE_JUNO, SE_VESTA, 40, 41, 42, 43, 44, 45, 46, 47, 48};
  std::size_t made = 0;
  runChartBatch(kCharts, settings,
                [&](std::size_t i, ChartPipeline&) {
                  const BirthEntry& e = entries[i];
                  const double jd = julianDayOf("+" + e.date, e.time, e.zone);
                  char serr[AS_MAXCH];
                  double xx[6], cusps[13], ascmc[10];
                  for (int body : kBodies) swe_calc_ut(jd, body, SEFLG_SPEED, xx, serr);
                  swe_houses(jd, parseAngle(e.latitude), -parseAngle(e.longitude), 'P', cusps, ascmc);
                  benchmark::DoNotOptimize(cusps);
                  return std::string(1, '\n');
                },
                [&](const std::string& lines) { made += lines.size(); });
  return made;
}

// Both in turn in each iteration, so that a machine shared with others slows both alike; the
// iteration's time is the pipeline's.
void BatchChartsAgainstBareLibrary(benchmark::State& state) {
  const ChartBatchSettings settings = batchSettings(state);
  double pipelineSeconds = 0, bareSeconds = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(pipelineBatch(settings));
    const auto middle = Clock::now();
    benchmark::DoNotOptimize(bareBatch(settings));
    const auto end = Clock::now();
    pipelineSeconds += std::chrono::duration<double>(middle - start).count();
    bareSeconds += std::chrono::duration<double>(end - middle).count();
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
  }
  const double charts = static_cast<double>(kCharts) * static_cast<double>(state.iterations());
  state.counters["charts/s"] = charts / pipelineSeconds;
  state.counters["bare charts/s"] = charts / bareSeconds;
  state.counters["ratio"] = bareSeconds / pipelineSeconds;
}
BENCHMARK(BatchChartsAgainstBareLibrary)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

}  // namespace
