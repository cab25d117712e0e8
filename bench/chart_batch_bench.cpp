// A batch of natal charts on one or two threads, as `chart --batch --json` makes them (the
// pipeline's chart and its JSON line), against the bare library's chart with houses (one
// position per body of the standard list and the houses) run by the same batch on the same
// births. Both report charts per second.
#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <QJsonObject>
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

void report(benchmark::State& state) {
  state.counters["charts/s"] = benchmark::Counter(static_cast<double>(kCharts * state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

void BatchChartsJson(benchmark::State& state) {
  const std::vector<BirthEntry>& entries = births();
  for (auto _ : state) {
    std::size_t bytes = 0;
    runChartBatch(kCharts, batchSettings(state),
                  [&](std::size_t i, ChartPipeline& pipeline) {
                    if (pipeline.computeNatal(entries[i]) != EntryRefusal::None) return batchErrorJson(i + 1, 0, "refused");
                    const ChartRecord& natal = pipeline.workspace().natal();
                    return techniqueChartJson(natal, 1, "natal", QJsonObject{{"framing", framingRows(natal)}});
                  },
                  [&](const std::string& lines) { bytes += lines.size(); });
    benchmark::DoNotOptimize(bytes);
  }
  report(state);
}
BENCHMARK(BatchChartsJson)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The bare chart: the bodies of the standard list with their speeds, and the houses.
void BareChartsWithHouses(benchmark::State& state) {
  const std::vector<BirthEntry>& entries = births();
  const int bodies[] = {SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN,
                        SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_TRUE_NODE, SE_MEAN_APOG, SE_CHIRON,
                        SE_CERES, SE_PALLAS, SE_JUNO, SE_VESTA, 40, 41, 42, 43, 44, 45, 46, 47, 48};
  for (auto _ : state) {
    std::size_t made = 0;
    runChartBatch(kCharts, batchSettings(state),
                  [&](std::size_t i, ChartPipeline&) {
                    const BirthEntry& e = entries[i];
                    const double jd = julianDayOf("+" + e.date, e.time, e.zone);
                    char serr[AS_MAXCH];
                    double xx[6], cusps[13], ascmc[10];
                    for (int body : bodies) swe_calc_ut(jd, body, SEFLG_SPEED, xx, serr);
                    swe_houses(jd, parseAngle(e.latitude), -parseAngle(e.longitude), 'P', cusps, ascmc);
                    benchmark::DoNotOptimize(cusps);
                    return std::string(1, '\n');
                  },
                  [&](const std::string& lines) { made += lines.size(); });
    benchmark::DoNotOptimize(made);
  }
  report(state);
}
BENCHMARK(BareChartsWithHouses)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
