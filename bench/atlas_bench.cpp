// The atlas search as the user types: one nearest-city lookup over the whole shipped atlas per
// keystroke, each landing on its city with state and country (goal: under 5 ms a keystroke).
#include <benchmark/benchmark.h>

#include <QString>
#include <vector>

#include "data/atlas.h"

namespace {

using namespace velorin;

// Every prefix of a few names as they would be typed, accents left out or put in.
std::vector<QString> keystrokes() {
  std::vector<QString> typed;
  for (const char* name : {"sao paulo", "Rio de Janeiro", "belo horizonte", "Curitiba",
                           "Florianópolis", "lisboa", "new york", "zurich", "Ji-Paraná"}) {
    const QString text = QString::fromUtf8(name);
    for (qsizetype n = 1; n <= text.size(); ++n) typed.push_back(text.left(n));
  }
  return typed;
}

void AtlasNearestPerKeystroke(benchmark::State& state) {
  Atlas atlas;
  if (!atlas.open(VELORIN_ATLAS_DIR)) {
    state.SkipWithError("the atlas is not built");
    return;
  }
  const std::vector<QString> typed = keystrokes();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(atlas.findNearest(typed[i]));
    benchmark::DoNotOptimize(atlas.currentPlace());
    i = (i + 1) % typed.size();
  }
  state.counters["cities"] = atlas.cityCount();
}
BENCHMARK(AtlasNearestPerKeystroke)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
