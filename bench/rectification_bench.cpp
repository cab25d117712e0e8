// Rectification: the whole search over the trial birth times (±40 minutes, one a minute) for
// twenty facts, each with a few selected aspects of the progressed angles, and for a full list of
// a hundred facts with fourteen selections each.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_natal.h"
#include "techniques/rectification.h"

namespace velorin {
namespace {

void RectifyBirthTime(benchmark::State& state) {
  const std::size_t count = static_cast<std::size_t>(state.range(0));
  const std::size_t selections = static_cast<std::size_t>(state.range(1));
  BenchNatal n;
  const ChartRecord& natal = n.ws.natal();
  const std::int32_t flags = n.pipeline.calcFlagsOf(1);
  const AspectSettings aspects = n.settings.aspects();
  std::vector<Fact> facts;
  for (int i = 0; facts.size() < count; ++i) {
    const std::string date = "+15.0" + std::to_string(1 + i % 9) + "." + std::to_string(1990 + i % 60);
    addFact(facts, natal, "Fato " + std::to_string(i), date, flags, aspects);
    Fact& f = facts.back();
    for (int s = 1; s <= kAnglePoints && f.selected.size() < selections; ++s)
      for (int c = 1; c <= kFactBodies && f.selected.size() < selections; ++c) selectAspect(f, s, c);
  }
  for (auto _ : state) {
    const RectificationSearch search = searchBirthTime(natal, facts, flags, aspects);
    benchmark::DoNotOptimize(search.best);
  }
}
BENCHMARK(RectifyBirthTime)->Args({20, 3})->Args({100, 14})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velorin
