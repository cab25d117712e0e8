// Great conjunctions: the conjunctions of the ten pairs among Jupiter..Pluto and of all fifteen
// pairs among Mars..Pluto over 300 years (1900-2200), and the development of 31 daily dates.
#include <benchmark/benchmark.h>

#include "bench_natal.h"
#include "foundations/calendar.h"
#include "techniques/conjunctions.h"

namespace velorin {
namespace {

const double kFrom = julianDayAt0h(1, 1, 1900), kTo = julianDayAt0h(1, 1, 2200);

void ConjunctionsSlowPairs300Years(benchmark::State& state) {
  setEphemerisPath(VELORIN_EPHE_DIR);
  std::vector<BodyPair> pairs;
  for (const BodyPair& p : developmentPairs())
    if (p.first != kMars) pairs.push_back(p);
  for (auto _ : state)
    benchmark::DoNotOptimize(findConjunctionsOfPairs(kFrom, kTo, pairs, conjunctionFlags()).size());
}
BENCHMARK(ConjunctionsSlowPairs300Years)->Unit(benchmark::kMillisecond);

void ConjunctionsAllPairs300Years(benchmark::State& state) {
  setEphemerisPath(VELORIN_EPHE_DIR);
  for (auto _ : state)
    benchmark::DoNotOptimize(findAllConjunctions(kFrom, kTo, conjunctionFlags()).size());
}
BENCHMARK(ConjunctionsAllPairs300Years)->Unit(benchmark::kMillisecond);

void DevelopmentDaily(benchmark::State& state) {
  setEphemerisPath(VELORIN_EPHE_DIR);
  const AspectSettings aspects = defaultAspectSettings();
  for (auto _ : state)
    benchmark::DoNotOptimize(conjunctionDevelopment(kFrom, 1, conjunctionFlags(), aspects).rows[30].phase);
}
BENCHMARK(DevelopmentDaily)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velorin
