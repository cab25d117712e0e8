// Start-up of the workstation up to the point where the first window could show: the checks of
// the program folder with its full tables, the language table, the settings and the ephemeris
// range; then the shut-down. On the program folder the build lays out, with settings of its own.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <filesystem>

#include "data/startup.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

class NoWindows : public StartUpWindows {
 public:
  std::string chooseFolder(const std::string&, const std::string&) override { return {}; }
};

void BM_StartUpAndShutDown(benchmark::State& state) {
  QTemporaryDir home;
  const fs::path root(home.path().toStdString()), built(VELORIN_PROGRAM_DIR);
  for (const auto& entry : fs::directory_iterator(built))
    if (entry.is_directory() && entry.path().filename().string().starts_with("_") &&
        entry.path().filename() != "_CFG")
      fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  fs::create_directories(root / "_CFG");
  fs::copy_file(built / "_CFG" / "V0Def.INI", root / "_CFG" / "V0Def.INI");

  for (auto _ : state) {
    NoWindows windows;
    StartUp startUp(root.string(), "bench", windows);
    if (!startUp.run()) state.SkipWithError(startUp.failure().reason.c_str());
    shutDown(startUp.workstation());
  }
}
BENCHMARK(BM_StartUpAndShutDown)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace velorin
