#include "chart/return_progression.h"

#include <cmath>

#include "chart/aspects.h"
#include "chart/houses.h"
#include "foundations/angles.h"
#include "foundations/gap_sort.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

ReturnProgressionTable returnProgression(const ChartRecord& chart, int calc) {
  // Targets: each kind with its angle, and 360 - angle for all but the conjunction and
  // the opposition.
  struct Target {
    double angle;
    int kind;
  };
  std::vector<Target> targets;
  for (int k = 1; k <= 15; ++k) {
    if (!(calc & (1 << (k - 1)))) continue;
    const double a = std::round(aspectAngle(k));
    targets.push_back({a, k});
    if (k >= 3) targets.push_back({360 - a, k});
  }
  std::array<double, 13> size{};
  for (int h = 1; h <= 12; ++h) size[at(h)] = normMod(chart.cusp[at(h + 1)] - chart.cusp[at(h)], 360);

  ReturnProgressionTable table;
  for (int b = 1; b <= 12; ++b)
    for (const Target& t : targets) {
      const double p = normMod(chart.longitude()[at(b)] + t.angle, 360);
      const int h = houseOf(chart.cusp, p);
      if (h < 1 || h > 12 || size[at(h)] <= 0) continue;
      const double start = chart.jdUT + (h - 1) * kProgressionMonth;
      table.push_back({start + normMod(p - chart.cusp[at(h)], 360) * kProgressionMonth / size[at(h)],
                       h, b, t.kind});
    }
  gapSort(table, [](const ReturnProgressionEntry& e) { return e.date; });
  return table;
}

}  // namespace velorin
