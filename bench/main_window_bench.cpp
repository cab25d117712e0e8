// The main window on a computed chart: drawing the wheel and the result grids and repainting the
// window, and the whole road from typed birth data to the repainted window.
#include <benchmark/benchmark.h>

#include "ui/main_window.h"
#include "ui/prediction_panel.h"
#include "ui/program_home.h"

namespace velorin {
namespace {

struct ShownChart {
  ProgramHome home;
  std::unique_ptr<Workstation> ws = startWorkstation(home);
  std::unique_ptr<TFormP> window;
  ShownChart() {
    window = std::make_unique<TFormP>(*ws);
    window->show();
    window->showNatal(sampleBirthEntry("Bench"));
  }
  ~ShownChart() {
    window.reset();
    shutDown(*ws);
  }
};

// A computed chart to the repainted window: wheel, hint labels, the visible grid, the paint.
void BM_RedrawAndRepaintMainWindow(benchmark::State& state) {
  ShownChart shown;
  for (auto _ : state) {
    shown.window->redraw();
    shown.window->repaint();
  }
}
BENCHMARK(BM_RedrawAndRepaintMainWindow)->Unit(benchmark::kMillisecond)->Iterations(100);

// "Calcular": the natal chart computed from its texts, drawn and the window repainted.
void BM_CalculateAndShowNatal(benchmark::State& state) {
  ShownChart shown;
  const BirthEntry entry = sampleBirthEntry("Bench");
  for (auto _ : state) {
    shown.window->showNatal(entry);
    shown.window->repaint();
  }
}
BENCHMARK(BM_CalculateAndShowNatal)->Unit(benchmark::kMillisecond)->Iterations(100);

// The tab "Secundárias" on a new prediction date: the prediction chart rebuilt, the progressed and
// pre-natal charts, the table and the year's perfections computed, the grids and the wheel drawn
// and the window repainted.
void BM_ProgressionsTabOnANewDate(benchmark::State& state) {
  ShownChart shown;
  shown.window->startPredictiveChart(kProgressionsTechnique);
  auto* date = shown.window->findChild<PredictionDatePanel*>();
  double days = 1;
  for (auto _ : state) {
    date->step(days);  // a day on, then back: every step recomputes the tab
    days = -days;
    shown.window->repaint();
  }
}
BENCHMARK(BM_ProgressionsTabOnANewDate)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
}  // namespace velorin
