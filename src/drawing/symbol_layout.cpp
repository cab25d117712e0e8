#include "drawing/symbol_layout.h"

#include <algorithm>
#include <QLineF>
#include <cmath>

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

QRectF boxAt(QPointF centre, QSizeF size) {
  return {centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height()};
}

// The ring's working state: symbols in longitude order from after the widest gap, their true
// longitudes unwrapped so that they rise, and the tier of each.
struct Layout {
  const SymbolRing& ring;
  std::vector<SymbolToPlace> symbols;
  std::vector<double> x;  // unwrapped true longitudes
  std::vector<int> tier;

  // A symbol's box on a tier: wider in a labelled band.
  QSizeF size(int i, int onTier) const {
    const bool widened = ring.tiersInBands && at(onTier) < ring.tierWiden.size();
    return symbols[at(i)].size * (widened ? ring.tierWiden[at(onTier)] : 1.0);
  }
  // The least separation in longitude beyond which symbols i < j, placed about their mid-point
  // on their tiers (or both on `sameTier`), no longer touch. Beyond the separation at which
  // their circumscribed circles part they cannot touch; below it the boxes are sampled from
  // there inwards, and the last touching sample refined by halving.
  double need(int i, int j, double mid, int sameTier = -1) const {
    const int ti = sameTier < 0 ? tier[at(i)] : sameTier, tj = sameTier < 0 ? tier[at(j)] : sameTier;
    if (ti != tj && ring.tiersInBands) return 0;
    const QSizeF si = size(i, ti), sj = size(j, tj);
    const double ri = ring.tierRadii[at(ti)], rj = ring.tierRadii[at(tj)];
    const QPointF centre = ring.point(mid, 0), here = ring.point(mid, ri);
    const QPointF outward = here - centre;
    const double radius = std::hypot(outward.x(), outward.y());
    const double halfWidth = (si.width() + sj.width()) / 2 + ring.gap;
    const double halfHeight = (si.height() + sj.height()) / 2 + ring.gap;
    if (ti == tj && radius > 0) {
      // On one circle the two centres lie a chord apart across the radius at the mid-point:
      // the boxes part when the chord's run clears the widths or its rise the heights.
      const double c = std::fabs(outward.x()) / radius, s = std::fabs(outward.y()) / radius;
      const double chord = std::min(s > 1e-9 ? halfWidth / s : 1e18, c > 1e-9 ? halfHeight / c : 1e18);
      return chord >= 2 * radius ? 180 : 2 * std::asin(chord / (2 * radius)) * 180 / M_PI;
    }
    // On two tiers: beyond the separation at which the circumscribed circles part the boxes
    // cannot touch; below it the boxes are sampled from there inwards, and the last touching
    // sample refined by halving.
    const double reach = (std::hypot(si.width(), si.height()) + std::hypot(sj.width(), sj.height())) / 2 + ring.gap;
    auto centres = [&](double separation) {
      return std::pair{ring.point(mid - separation / 2, ri), ring.point(mid + separation / 2, rj)};
    };
    auto touch = [&](double separation) {
      auto [a, b] = centres(separation);
      return std::fabs(a.x() - b.x()) < halfWidth && std::fabs(a.y() - b.y()) < halfHeight;
    };
    double apart = 0.25;
    for (;; apart *= 2) {
      auto [a, b] = centres(apart);
      if (QLineF(a, b).length() >= reach || apart >= 180) break;
    }
    const double step = apart / 16;
    double lo = -1;
    for (double t = apart; t >= 0; t -= step)
      if (touch(t)) {
        lo = t;
        break;
      }
    if (lo < 0) return 0;
    double hi = std::min(apart, lo + step);
    for (int k = 0; k < 12 && hi - lo > 1e-3; ++k) {
      const double m = (lo + hi) / 2;
      (touch(m) ? lo : hi) = m;
    }
    return hi;
  }
};

// No two symbols further apart than this along the ring can touch.
constexpr double kReach = 90;

// Non-decreasing values nearest to y in least squares (pooling adjacent violators).
std::vector<double> isotonic(const std::vector<double>& y) {
  struct Block {
    double sum;
    int count;
  };
  std::vector<Block> blocks;
  for (double v : y) {
    blocks.push_back({v, 1});
    while (blocks.size() > 1 &&
           blocks[blocks.size() - 2].sum / blocks[blocks.size() - 2].count >
               blocks.back().sum / blocks.back().count) {
      Block b = blocks.back();
      blocks.pop_back();
      blocks.back().sum += b.sum;
      blocks.back().count += b.count;
    }
  }
  std::vector<double> out;
  for (const Block& b : blocks) out.insert(out.end(), at(b.count), b.sum / b.count);
  return out;
}

// The symbols of one sign: neighbours in the order, first..last, in the sign from `start`.
// How far they may go: 0 each box whole within the sign's sector, 1 and 2 each centre a
// quarter or a sixteenth of its box inside, 3 anywhere (the sign has no room for them).
constexpr int kFree = 3;
constexpr double kInside[kFree] = {0.5, 0.25, 1.0 / 16};
struct SignGroup {
  int first = 0, last = 0;
  double start = 0;
  int freedom = 0;
};

std::vector<SignGroup> signGroups(const Layout& l) {
  std::vector<SignGroup> groups;
  const int n = static_cast<int>(l.x.size());
  for (int first = 0; first < n;) {
    SignGroup g{first, first, std::floor(l.x[at(first)] / 30) * 30};
    while (g.last + 1 < n && l.x[at(g.last + 1)] < g.start + 30) ++g.last;
    groups.push_back(g);
    first = g.last + 1;
  }
  return groups;
}

// The range of display longitudes of each symbol of a group, given the separations `gap` of
// neighbours as they stand; the group's freedom grows until its symbols fit.
void groupBounds(const Layout& l, const std::vector<double>& gap, SignGroup& g, std::vector<double>& lo,
                 std::vector<double>& hi) {
  double needed = 0;
  for (int i = g.first; i < g.last; ++i) needed += gap[at(i)];
  for (; g.freedom < kFree; ++g.freedom) {
    // A symbol pushed towards the sign's edge stops half its width short of it, so that its
    // box stays in the sector; one that stands nearer the edge on its own degree stays there.
    // With less room the box may reach over the edge, its centre still inside.
    auto half = [&](int i) { return l.need(i, i, l.x[at(i)]) * kInside[at(g.freedom)]; };
    auto lowest = [&](int i) { return std::min(l.x[at(i)], g.start + half(i)); };
    auto highest = [&](int i) { return std::max(l.x[at(i)], g.start + 30 - half(i)) - 1e-6; };
    if (lowest(g.first) + needed > highest(g.last)) continue;
    for (int i = g.first; i <= g.last; ++i) {
      lo[at(i)] = lowest(i);
      hi[at(i)] = highest(i);
    }
    return;
  }
  for (int i = g.first; i <= g.last; ++i) {
    lo[at(i)] = -1e18;
    hi[at(i)] = 1e18;
  }
}

// Keeps the symbols of z (display longitudes less the gaps before each, in order) within their
// signs. A bound carries along the order (a symbol after another is at least as far on), and
// the ordered values are then clipped to the carried bounds. Where two crowded signs press on
// each other so that their bounds cannot all be met, those two give way: their boxes may reach
// over the sign's edge, then their centres too.
void keepInSigns(const Layout& l, const std::vector<double>& gap, std::vector<double>& z) {
  const int n = static_cast<int>(z.size());
  std::vector<SignGroup> groups = signGroups(l);
  std::vector<int> groupOf(at(n));
  for (std::size_t k = 0; k < groups.size(); ++k)
    for (int i = groups[k].first; i <= groups[k].last; ++i) groupOf[at(i)] = static_cast<int>(k);
  std::vector<double> lo(at(n)), hi(at(n)), lower(at(n)), upper(at(n));
  std::vector<int> lowerFrom(at(n)), upperFrom(at(n));
  for (;;) {
    for (SignGroup& g : groups) groupBounds(l, gap, g, lo, hi);
    double cumulative = 0;
    for (int i = 0; i < n; ++i) {
      const bool carried = i > 0 && lower[at(i - 1)] > lo[at(i)] - cumulative;
      lower[at(i)] = carried ? lower[at(i - 1)] : lo[at(i)] - cumulative;
      lowerFrom[at(i)] = carried ? lowerFrom[at(i - 1)] : i;
      upper[at(i)] = hi[at(i)] - cumulative;
      if (i + 1 < n) cumulative += gap[at(i)];
    }
    int clash = -1;
    for (int i = n - 1; i >= 0; --i) {
      const bool carried = i + 1 < n && upper[at(i + 1)] < upper[at(i)];
      if (carried) upper[at(i)] = upper[at(i + 1)];
      upperFrom[at(i)] = carried ? upperFrom[at(i + 1)] : i;
      if (lower[at(i)] > upper[at(i)]) clash = i;
    }
    if (clash < 0) break;
    for (int i : {lowerFrom[at(clash)], upperFrom[at(clash)]}) {
      SignGroup& g = groups[at(groupOf[at(i)])];
      g.freedom = std::min(kFree, g.freedom + 1);
    }
  }
  for (int i = 0; i < n; ++i) z[at(i)] = std::clamp(z[at(i)], lower[at(i)], upper[at(i)]);
}

// Display longitudes for the tiers as they stand: as near the true ones as the boxes allow,
// in longitude order, each symbol within its own sign where the sign has room. The gaps
// between neighbours are found at the places of the previous pass, so a few passes settle them.
std::vector<double> spread(const Layout& l) {
  const int n = static_cast<int>(l.x.size());
  std::vector<double> display = l.x;
  for (int pass = 0; pass < 20; ++pass) {
    // Each gap keeps the symbol apart from every one before it that its box could reach (on
    // its own tier that may be several places back). The separations are found where the
    // symbols stand now and taken a little wider, so that the next pass settles them.
    std::vector<double> gap(at(std::max(0, n - 1)), 0);
    for (int i = 0; i + 1 < n; ++i) {
      double g = 0, before = 0;
      for (int k = i; k >= 0 && before < kReach; --k) {
        const double mid = (display[at(k)] + display[at(i + 1)]) / 2;
        g = std::max(g, l.need(k, i + 1, mid) * 1.03 - before);
        if (k > 0) before += gap[at(k - 1)];
      }
      gap[at(i)] = g;
    }
    std::vector<double> y(at(n));
    double cumulative = 0;
    for (int i = 0; i < n; ++i) {
      y[at(i)] = l.x[at(i)] - cumulative;
      if (i + 1 < n) cumulative += gap[at(i)];
    }
    std::vector<double> z = isotonic(y);
    keepInSigns(l, gap, z);
    cumulative = 0;
    bool settled = true;
    for (int i = 0; i < n; ++i) {
      const double d = z[at(i)] + cumulative;
      if (std::fabs(d - display[at(i)]) > 0.01) settled = false;
      display[at(i)] = d;
      if (i + 1 < n) cumulative += gap[at(i)];
    }
    if (settled) break;
  }
  return display;
}

}  // namespace

bool boxesTouch(const QRectF& a, const QRectF& b, double gap) {
  return a.adjusted(-gap / 2, -gap / 2, gap / 2, gap / 2)
      .intersects(b.adjusted(-gap / 2, -gap / 2, gap / 2, gap / 2));
}

std::vector<PlacedSymbol> arrangeSymbols(const std::vector<SymbolToPlace>& input,
                                         const SymbolRing& ring) {
  const int n = static_cast<int>(input.size());
  if (n == 0 || ring.tierRadii.empty()) return {};
  // Start after the widest gap, so that a crowd never straddles the two ends of the list.
  std::vector<SymbolToPlace> sorted = input;
  for (SymbolToPlace& s : sorted) s.longitude = std::fmod(std::fmod(s.longitude, 360.0) + 360.0, 360.0);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const SymbolToPlace& a, const SymbolToPlace& b) { return a.longitude < b.longitude; });
  int start = 0;
  double widest = -1;
  for (int i = 0; i < n; ++i) {
    const double previous = i == 0 ? sorted[at(n - 1)].longitude - 360 : sorted[at(i - 1)].longitude;
    if (sorted[at(i)].longitude - previous > widest) {
      widest = sorted[at(i)].longitude - previous;
      start = i;
    }
  }
  Layout l{ring, {}, {}, std::vector<int>(at(n), 0)};
  for (int k = 0; k < n; ++k) {
    l.symbols.push_back(sorted[at((start + k) % n)]);
    l.x.push_back(l.symbols.back().longitude + (start + k >= n ? 360 : 0));
  }

  // One tier while the crowds stay near their degrees; then every crowd whose symbols are moved
  // more than a symbol's width alternates over two tiers, then three.
  std::vector<double> display = spread(l);
  const int tiers = static_cast<int>(ring.tierRadii.size());
  for (int used = 2; used <= tiers; ++used) {
    bool moved = false;
    for (int i = 0; i < n;) {
      // A crowd: neighbours nearer than two symbols side by side on the outer tier.
      int j = i;
      double width = 0;
      while (j + 1 < n) {
        const double side = l.need(j, j + 1, (l.x[at(j)] + l.x[at(j + 1)]) / 2, 0);
        // (The separations were found where the symbols stand, this one at their degrees.)
        if (display[at(j + 1)] - display[at(j)] > side * 1.1 + 1e-6) break;
        width = std::max(width, side);
        ++j;
      }
      double worst = 0;
      for (int k = i; k <= j; ++k) worst = std::max(worst, std::fabs(display[at(k)] - l.x[at(k)]));
      // Moved more than a symbol's width off its degree: the crowd takes one more tier.
      if (j > i && worst > width) {
        for (int k = i; k <= j; ++k) l.tier[at(k)] = (k - i) % used;
        moved = true;
      }
      i = j + 1;
    }
    if (!moved) break;
    display = spread(l);
  }

  std::vector<PlacedSymbol> out;
  for (int i = 0; i < n; ++i) {
    PlacedSymbol p;
    p.body = l.symbols[at(i)].body;
    p.longitude = l.symbols[at(i)].longitude;
    p.display = std::fmod(display[at(i)] + 720.0, 360.0);
    p.tier = l.tier[at(i)];
    p.radius = ring.tierRadii[at(p.tier)];
    p.centre = ring.point(p.display, p.radius);
    p.box = boxAt(p.centre, l.symbols[at(i)].size);
    p.displaced = p.tier > 0 || std::fabs(display[at(i)] - l.x[at(i)]) > 0.5;
    if (p.displaced) {
      p.pointerTo = ring.point(p.longitude, ring.rimRadius);
      // From where the line to the rim leaves the box.
      const QPointF d = p.pointerTo - p.centre;
      const double sx = d.x() != 0 ? p.box.width() / 2 / std::fabs(d.x()) : 1e9;
      const double sy = d.y() != 0 ? p.box.height() / 2 / std::fabs(d.y()) : 1e9;
      const double s = std::min({sx, sy, 1.0});
      p.pointerFrom = p.centre + d * s;
    }
    out.push_back(p);
  }
  return out;
}

}  // namespace velorin
