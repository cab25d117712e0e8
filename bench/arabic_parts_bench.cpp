// The 105 Arabic parts of the natal chart with their houses and aspects to the natal points, from
// the shipped table read once; and the reading of the table in one language.
#include <benchmark/benchmark.h>

#include "bench_natal.h"
#include "data/arabic_parts_table.h"
#include "techniques/arabic_parts.h"

namespace velorin {
namespace {

const QString kFolder = VELORIN_PROGRAM_DIR "/_PTA";

void ArabicPartsWithAspects(benchmark::State& state) {
  BenchNatal n;
  const std::vector<ArabicPartDefinition> table = loadArabicParts(kFolder, 0);
  const AspectSettings aspects = defaultAspectSettings();
  const ArabicPartOptions options{static_cast<int>(state.range(0)), true};
  for (auto _ : state)
    benchmark::DoNotOptimize(computeArabicParts(n.ws.natal(), n.ws.natal(), table, aspects, options));
  state.counters["parts"] = static_cast<double>(table.size());
}
BENCHMARK(ArabicPartsWithAspects)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void ArabicPartsTableInOneLanguage(benchmark::State& state) {
  TaqPTA table;
  table.open(kFolder);
  for (auto _ : state) benchmark::DoNotOptimize(table.parts(6));
}
BENCHMARK(ArabicPartsTableInOneLanguage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velorin
