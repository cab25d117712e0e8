#include "techniques/uranian_dial.h"

#include <algorithm>
#include <cmath>

#include "foundations/angles.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Distance 0..period/2 of x from the nearest multiple of the period.
double foldedDistance(double x, double period) {
  const double r = x - period * std::floor(x / period);  // cheaper than fmod, in [0, period]
  return std::max(0.0, std::min(r, period - r));
}

// The computed points 1..32 of the chart.
std::vector<int> computedPoints(const ChartRecord& chart) {
  std::vector<int> points;
  for (int b = 1; b < kBodySlots; ++b)
    if (chart.positions.computed[at(b)]) points.push_back(b);
  return points;
}

// The South Node stands opposite the North Node by definition: a picture a + North - South only
// restates the axis of a, already under the pointer as a point.
bool nodeAxis(int x, int y) {
  return (x == kNorthNode && y == kSouthNode) || (x == kSouthNode && y == kNorthNode);
}

}  // namespace

bool isDialModulus(double modulus) {
  return modulus == 360 || modulus == 90 || modulus == 45 || modulus == 22.5;
}

double dialPlace(double longitude, double modulus) {
  return norm360(norm360(longitude) * (360 / modulus));
}

std::vector<DialHit> underPointer(const ChartRecord& chart, double modulus, double pointer, double orb) {
  // The pointer's two ends stand half the modulus apart.
  const double period = modulus / 2;
  const BodyValues& lon = chart.positions.longitude;
  const std::vector<int> points = computedPoints(chart);
  std::vector<DialHit> hits;
  auto take = [&](int a, int b, int c, double place) {
    const double d = foldedDistance(place - pointer, period);
    if (d <= orb) hits.push_back({a, b, c, d});
  };
  for (int a : points) take(a, 0, 0, lon[at(a)]);
  // Both midpoints of a pair stand 180° apart, a multiple of every half modulus: one row a pair.
  for (std::size_t i = 0; i < points.size(); ++i)
    for (std::size_t j = i + 1; j < points.size(); ++j)
      take(points[i], points[j], 0, midpoint(lon[at(points[i])], lon[at(points[j])]));
  for (std::size_t i = 0; i < points.size(); ++i)
    for (std::size_t j = i + 1; j < points.size(); ++j) {
      const double sum = lon[at(points[i])] + lon[at(points[j])];
      for (int c : points)
        if (c != points[i] && c != points[j] && !nodeAxis(points[i], c) && !nodeAxis(points[j], c))
          take(points[i], points[j], c, sum - lon[at(c)]);
    }
  std::stable_sort(hits.begin(), hits.end(), [](const DialHit& x, const DialHit& y) { return x.orb < y.orb; });
  return hits;
}

std::vector<TreeBranch> midpointTree(const ChartRecord& chart, double modulus, int focus, double orb) {
  std::vector<TreeBranch> tree;
  if (focus < 1 || focus >= kBodySlots || !chart.positions.computed[at(focus)]) return tree;
  // The far midpoint stands 180° from the near one: in the 360° dial both are read by folding at
  // 180°; in the smaller moduli 180° is already a multiple of the modulus.
  const double period = std::min(modulus, 180.0);
  const BodyValues& lon = chart.positions.longitude;
  std::vector<int> others = computedPoints(chart);
  others.erase(std::find(others.begin(), others.end(), focus));
  for (std::size_t i = 0; i < others.size(); ++i)
    for (std::size_t j = i + 1; j < others.size(); ++j) {
      const double d =
          foldedDistance(midpoint(lon[at(others[i])], lon[at(others[j])]) - lon[at(focus)], period);
      if (d <= orb) tree.push_back({others[i], others[j], d});
    }
  std::stable_sort(tree.begin(), tree.end(), [](const TreeBranch& x, const TreeBranch& y) { return x.orb < y.orb; });
  return tree;
}

}  // namespace velorin
