// Elections by hand: the moment search alone, and one step of a drag on the natal wheel — the
// search, the chart computed and drawn again and the window repainted — which must keep up with
// the mouse.
#include <benchmark/benchmark.h>

#include "bench_natal.h"
#include "foundations/angles.h"
#include "techniques/electional.h"
#include "ui/main_window.h"
#include "ui/program_home.h"

namespace velorin {
namespace {

void BM_ElectionalMomentSearch(benchmark::State& state) {
  const ChartRecord& natal = benchNatal();
  const int body = static_cast<int>(state.range(0));
  const CalcSettings calc{false, false, false, 0, -23.55, 46.633};
  double offset = 5;
  for (auto _ : state) {
    const double target = norm360(natal.longitude()[static_cast<std::size_t>(body)] + offset);
    benchmark::DoNotOptimize(electionalMoment(body, natal.jdUT, target, calc));
    offset = -offset;
  }
}
BENCHMARK(BM_ElectionalMomentSearch)->Arg(kSun)->Arg(kMoon)->Arg(kMars)->Arg(kMidheaven)->Unit(benchmark::kMicrosecond);

// A mouse step of a drag of the Sun: the wheel follows the symbol.
void BM_ElectionalDragStep(benchmark::State& state) {
  ProgramHome home;
  std::unique_ptr<Workstation> ws = startWorkstation(home);
  auto window = std::make_unique<TFormP>(*ws);
  window->show();
  window->showNatal(sampleBirthEntry("Bench"));
  const double start = ws->workspace->natal().jdUT;
  const double sun = ws->workspace->natal().longitude()[kSun];
  double offset = 3;
  for (auto _ : state) {
    window->elect(kSun, start, norm360(sun + offset), false);
    window->repaint();
    offset = offset > 20 ? 3 : offset + 1;
  }
  window.reset();
  shutDown(*ws);
}
BENCHMARK(BM_ElectionalDragStep)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
}  // namespace velorin
