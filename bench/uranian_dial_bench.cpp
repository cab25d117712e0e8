// The dial of the 32 chart points: the midpoint tree of the Sun in the 90° dial (goal under
// 0.2 ms), and what stands under the pointer (points, midpoints and pictures).
#include <benchmark/benchmark.h>

#include "bench_natal.h"
#include "techniques/uranian_dial.h"

namespace velorin {
namespace {

void MidpointTreeIn90Dial(benchmark::State& state) {
  const ChartRecord& natal = benchNatal();
  for (auto _ : state) benchmark::DoNotOptimize(midpointTree(natal, 90, kSun, kDialOrb));
}
BENCHMARK(MidpointTreeIn90Dial)->Unit(benchmark::kMicrosecond);

void UnderThePointerIn90Dial(benchmark::State& state) {
  const ChartRecord& natal = benchNatal();
  double pointer = 0;
  for (auto _ : state) {
    pointer = pointer >= 89 ? 0 : pointer + 1;  // the pointer turned a degree each time
    benchmark::DoNotOptimize(underPointer(natal, 90, pointer, kDialOrb));
  }
}
BENCHMARK(UnderThePointerIn90Dial)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velorin
