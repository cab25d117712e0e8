// The time lords: every table of a life for the natal chart — profections to age 100 with the
// months of the year at the prediction date, the firdaria, and releasing from both lots to level
// 2 for 120 years (with levels 3 and 4 in force) — in both year lengths of the monthly variants.
#include <benchmark/benchmark.h>

#include "bench_natal.h"
#include "foundations/angles.h"
#include "techniques/time_lords.h"

namespace velorin {
namespace {

void TimeLordTablesOfALife(benchmark::State& state) {
  const TimeLordChart chart = timeLordChart(benchNatal());
  TimeLordOptions options;
  options.months = state.range(0) == 0 ? MonthlyProfection::Equal : MonthlyProfection::Solar;
  const double at = chart.jdUT + 41.2 * 365.25;
  for (auto _ : state) {
    const TimeLordTables t = timeLordTables(chart, options, at, 100);
    benchmark::DoNotOptimize(t.releasing.data());
  }
}
BENCHMARK(TimeLordTablesOfALife)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The parts alone: the solar returns of profections are the only ephemeris work.
void ProfectionsToAHundred(benchmark::State& state) {
  const TimeLordChart chart = timeLordChart(benchNatal());
  for (auto _ : state) benchmark::DoNotOptimize(profectionYears(chart, kAscendant, 100).data());
}
BENCHMARK(ProfectionsToAHundred)->Unit(benchmark::kMicrosecond);

void FirdariaAndReleasingToLevelTwo(benchmark::State& state) {
  const TimeLordChart chart = timeLordChart(benchNatal());
  for (auto _ : state) {
    benchmark::DoNotOptimize(firdaria(chart, FirdariaVariant::Standard, 365.25).data());
    const int fortuneSign = signOf(chart.fortune());
    for (ReleasingLot lot : {ReleasingLot::Fortune, ReleasingLot::Spirit})
      for (const ReleasingPeriod& one : releasingLevelOne(chart, lot, 360, kReleasingLifeDays))
        benchmark::DoNotOptimize(releasingSubPeriods(one, fortuneSign, 360).data());
  }
}
BENCHMARK(FirdariaAndReleasingToLevelTwo)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velorin
