#include "techniques/aspect_patterns.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "chart/aspects.h"
#include "foundations/angles.h"

namespace velorin {

namespace {

constexpr int kPatternBodies = kPluto;  // the Sun..Pluto

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Reads the chart's aspect table by aspect family: a kind above 16 is the longitude aspect
// kind - 16 that also holds in declination, so kind % 16 is the aspect in longitude.
class AspectGrid {
 public:
  explicit AspectGrid(const ChartRecord& chart) : chart_(chart) {}
  bool holds(int a, int b, int kind) const {
    return a != b && chart_.aspects.kind[at(a)][at(b)] % kParallel == kind;
  }

 private:
  const ChartRecord& chart_;
};

AspectPattern patternOf(PatternKind kind, std::vector<int> bodies, int apex = 0) {
  std::sort(bodies.begin(), bodies.end());
  return {kind, std::move(bodies), apex};
}

// Grand trines, and the kites built on them: a fourth body opposite one member of the trine and
// sextile the other two. A trine that carries a kite is listed as its kites only.
void trinesAndKites(const AspectGrid& g, std::vector<AspectPattern>& out) {
  for (int a = 1; a <= kPatternBodies; ++a)
    for (int b = a + 1; b <= kPatternBodies; ++b)
      for (int c = b + 1; c <= kPatternBodies; ++c) {
        if (!g.holds(a, b, kTrine) || !g.holds(a, c, kTrine) || !g.holds(b, c, kTrine)) continue;
        bool inKite = false;
        for (int d = 1; d <= kPatternBodies; ++d) {
          const int trine[3] = {a, b, c};
          for (int m = 0; m < 3; ++m) {
            const int member = trine[m], other1 = trine[(m + 1) % 3], other2 = trine[(m + 2) % 3];
            if (g.holds(d, member, kOpposition) && g.holds(d, other1, kSextile) && g.holds(d, other2, kSextile)) {
              out.push_back(patternOf(PatternKind::Kite, {a, b, c, d}, d));
              inKite = true;
            }
          }
        }
        if (!inKite) out.push_back(patternOf(PatternKind::GrandTrine, {a, b, c}));
      }
}

// Whether c and d, both square the two ends of the opposition a-b, are themselves opposite.
bool crossOf(const AspectGrid& g, int a, int b, int c, int d) {
  return g.holds(c, d, kOpposition) && g.holds(a, c, kSquare) && g.holds(b, c, kSquare) &&
         g.holds(a, d, kSquare) && g.holds(b, d, kSquare);
}

// Grand crosses, the T-squares outside them and the mystic rectangles, all built on oppositions.
void figuresOnOppositions(const AspectGrid& g, std::vector<AspectPattern>& out) {
  for (int a = 1; a <= kPatternBodies; ++a)
    for (int b = a + 1; b <= kPatternBodies; ++b) {
      if (!g.holds(a, b, kOpposition)) continue;
      for (int c = 1; c <= kPatternBodies; ++c) {
        if (c == a || c == b || !g.holds(a, c, kSquare) || !g.holds(b, c, kSquare)) continue;
        bool inCross = false;
        for (int d = 1; d <= kPatternBodies; ++d)
          if (d != a && d != b && crossOf(g, a, b, c, d)) inCross = true;
        if (!inCross) out.push_back(patternOf(PatternKind::TSquare, {a, b, c}, c));
      }
      // The second opposition c-d after a-b, so that each figure of two is found once.
      for (int c = a + 1; c <= kPatternBodies; ++c)
        for (int d = c + 1; d <= kPatternBodies; ++d) {
          if (c == b || d == b || !g.holds(c, d, kOpposition)) continue;
          if (crossOf(g, a, b, c, d)) out.push_back(patternOf(PatternKind::GrandCross, {a, b, c, d}));
          const bool trinesAcross = g.holds(a, c, kTrine) && g.holds(b, d, kTrine) &&
                                    g.holds(a, d, kSextile) && g.holds(b, c, kSextile);
          const bool sextilesAcross = g.holds(a, c, kSextile) && g.holds(b, d, kSextile) &&
                                      g.holds(a, d, kTrine) && g.holds(b, c, kTrine);
          if (trinesAcross || sextilesAcross)
            out.push_back(patternOf(PatternKind::MysticRectangle, {a, b, c, d}));
        }
    }
}

// Two bodies in sextile, both quincunx the apex.
void yods(const AspectGrid& g, std::vector<AspectPattern>& out) {
  for (int a = 1; a <= kPatternBodies; ++a)
    for (int b = a + 1; b <= kPatternBodies; ++b) {
      if (!g.holds(a, b, kSextile)) continue;
      for (int c = 1; c <= kPatternBodies; ++c)
        if (g.holds(a, c, kQuincunx) && g.holds(b, c, kQuincunx))
          out.push_back(patternOf(PatternKind::Yod, {a, b, c}, c));
    }
}

void stellia(const ChartRecord& chart, std::vector<AspectPattern>& out) {
  std::array<std::vector<int>, 13> bySign;
  for (int body = 1; body <= kPatternBodies; ++body)
    if (chart.positions.computed[at(body)]) bySign[at(signOf(chart.positions.longitude[at(body)]))].push_back(body);
  for (const std::vector<int>& bodies : bySign)
    if (bodies.size() >= 4) out.push_back(patternOf(PatternKind::Stellium, bodies));
}

}  // namespace

const char* patternName(PatternKind kind) {
  switch (kind) {
    case PatternKind::GrandTrine: return "grand-trine";
    case PatternKind::TSquare: return "t-square";
    case PatternKind::GrandCross: return "grand-cross";
    case PatternKind::Yod: return "yod";
    case PatternKind::Kite: return "kite";
    case PatternKind::MysticRectangle: return "mystic-rectangle";
    case PatternKind::Stellium: return "stellium";
  }
  return "";
}

std::vector<AspectPattern> aspectPatterns(const ChartRecord& chart) {
  const AspectGrid grid(chart);
  std::vector<AspectPattern> out;
  trinesAndKites(grid, out);
  figuresOnOppositions(grid, out);
  yods(grid, out);
  stellia(chart, out);
  std::sort(out.begin(), out.end(), [](const AspectPattern& x, const AspectPattern& y) {
    return std::tie(x.kind, x.bodies, x.apex) < std::tie(y.kind, y.bodies, y.apex);
  });
  return out;
}

bool outOfBounds(double declination, double obliquity) {
  return std::fabs(declination) > obliquity + 1.0 / 3600;
}

std::array<bool, kBodySlots> outOfBoundsBodies(const ChartRecord& chart) {
  const double obliquity = trueObliquity(chart.jdUT);
  std::array<bool, kBodySlots> out{};
  for (int i = 1; i < kBodySlots; ++i)
    out[at(i)] = chart.positions.computed[at(i)] && outOfBounds(chart.positions.declination[at(i)], obliquity);
  return out;
}

}  // namespace velorin
