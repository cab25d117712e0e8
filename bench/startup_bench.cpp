// Start-up of the workstation up to the point where the first window could show: the checks of
// the program folder with its full tables, the language table, the settings and the ephemeris
// range; then the shut-down. On the program folder the build lays out, with settings of its own.
#include <benchmark/benchmark.h>

#include "data/startup.h"
#include "ui/program_home.h"

namespace velorin {
namespace {

void BM_StartUpAndShutDown(benchmark::State& state) {
  ProgramHome home;
  for (auto _ : state) {
    NoWindows windows;
    StartUp startUp(home.folder(), "bench", windows);
    if (!startUp.run()) state.SkipWithError(startUp.failure().reason.c_str());
    shutDown(startUp.workstation());
  }
}
BENCHMARK(BM_StartUpAndShutDown)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace velorin
