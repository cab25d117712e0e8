#include "techniques/uranian_dial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <utility>

#include "techniques/sky_fixtures.h"

namespace velorin {
namespace {

using velorin::testing::longitudeGap;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

ChartRecord chartOf(std::initializer_list<std::pair<int, double>> places) {
  ChartRecord c;
  for (auto [b, lon] : places) {
    c.positions.longitude[at(b)] = lon;
    c.positions.computed[at(b)] = true;
  }
  return c;
}

TEST(UranianDial, PlacementAndFoldingForEachModulus) {
  struct Case {
    double longitude, modulus, place;
  } cases[] = {
      {10, 360, 10},   {359.5, 360, 359.5}, {100, 90, 40},  {359, 90, 356},  {90, 90, 0},
      {50, 45, 40},    {44.9, 45, 359.2},   {23, 22.5, 8},  {22.5, 22.5, 0}, {-10, 90, 320},
  };
  for (const Case& c : cases) EXPECT_NEAR(dialPlace(c.longitude, c.modulus), c.place, 1e-9) << c.longitude << " in " << c.modulus;
  for (double modulus : {360.0, 90.0, 45.0, 22.5}) {
    EXPECT_TRUE(isDialModulus(modulus));
    // A modulus apart: the same place; half a modulus apart: opposite on the dial.
    for (double x : {0.0, 17.25, 200.0, 359.0}) {
      EXPECT_NEAR(std::abs(longitudeGap(dialPlace(x + modulus, modulus), dialPlace(x, modulus))), 0, 1e-9);
      EXPECT_NEAR(std::abs(longitudeGap(dialPlace(x + modulus / 2, modulus), dialPlace(x, modulus))), 180, 1e-9);
    }
  }
  for (double bad : {0.0, 30.0, 22.0, 180.0, -90.0}) EXPECT_FALSE(isDialModulus(bad)) << bad;
}

// Sun 10°, Moon 101°, Venus 30°... in the 90° dial with the pointer at 10°: the Moon and Mars
// a degree off, Mars at the pointer's far end (45° on); the Sun/Moon midpoint; the pictures
// Sun + Moon - Mars and Sun + Mars - Moon exactly there. In the 360° dial only the Sun stays.
TEST(UranianDial, PointsMidpointsAndPicturesUnderThePointer) {
  const ChartRecord c = chartOf({{kSun, 10}, {kMoon, 101}, {kMars, 56}, {kVenus, 200}});
  const std::vector<DialHit> hits = underPointer(c, 90, 10, kDialOrb);
  const DialHit expected[] = {
      {kSun, 0, 0, 0},     {kSun, kMoon, kMars, 0}, {kSun, kMars, kMoon, 0},
      {kSun, kMoon, 0, 0.5}, {kMoon, 0, 0, 1},      {kMars, 0, 0, 1},
  };
  ASSERT_EQ(hits.size(), std::size(expected));
  for (std::size_t i = 0; i < hits.size(); ++i) {
    EXPECT_EQ(hits[i].a, expected[i].a) << i;
    EXPECT_EQ(hits[i].b, expected[i].b) << i;
    EXPECT_EQ(hits[i].c, expected[i].c) << i;
    EXPECT_NEAR(hits[i].orb, expected[i].orb, 1e-9) << i;
  }
  // A pointer at 55° (the far end at 10°) reads the same; Moon + Mars - Sun (137°) comes in at 2°.
  EXPECT_EQ(underPointer(c, 90, 55, kDialOrb).size(), hits.size());
  EXPECT_EQ(underPointer(c, 90, 10, 2).size(), hits.size() + 1);
  const std::vector<DialHit> whole = underPointer(c, 360, 10, kDialOrb);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].a, kSun);
  // Sun + North Node - South Node is the Sun's own axis again: not a picture.
  EXPECT_EQ(underPointer(chartOf({{kSun, 10}, {kNorthNode, 70}, {kSouthNode, 250}}), 90, 10, kDialOrb).size(), 1u);
}

// The tree by brute force: both midpoints of every pair against the focus and each multiple of
// the modulus from it, on charts of 32 random points (some foci at the 0°/360° seam).
TEST(UranianDial, MidpointTreeAgreesWithAScanOfAllPairs) {
  std::mt19937 random(48);
  std::uniform_real_distribution<double> place(0, 360);
  int branches = 0;
  for (int trial = 0; trial < 40; ++trial) {
    ChartRecord c;
    for (int b = 1; b < kBodySlots; ++b) {
      c.positions.longitude[at(b)] = place(random);
      c.positions.computed[at(b)] = b != kVertex;  // a point not computed takes no part
    }
    const int focus = 1 + trial % 12;
    if (trial % 4 == 0) c.positions.longitude[at(focus)] = trial % 8 == 0 ? 0.3 : 359.6;
    for (double modulus : {360.0, 90.0, 45.0, 22.5}) {
      std::map<std::pair<int, int>, double> scan;
      for (int a = 1; a < kBodySlots; ++a)
        for (int b = a + 1; b < kBodySlots; ++b) {
          if (a == focus || b == focus || a == kVertex || b == kVertex) continue;
          const double mean = (c.positions.longitude[at(a)] + c.positions.longitude[at(b)]) / 2;
          double best = 360;
          for (double mid : {mean, mean + 180})
            for (double k = 0; k < 360; k += modulus)
              best = std::min(best, std::abs(longitudeGap(mid, c.positions.longitude[at(focus)] + k)));
          if (best <= kDialOrb) scan[{a, b}] = best;
        }
      const std::vector<TreeBranch> tree = midpointTree(c, modulus, focus, kDialOrb);
      ASSERT_EQ(tree.size(), scan.size()) << "trial " << trial << " modulus " << modulus;
      for (std::size_t i = 0; i < tree.size(); ++i) {
        ASSERT_TRUE(scan.count({tree[i].a, tree[i].b})) << tree[i].a << "/" << tree[i].b;
        EXPECT_NEAR(tree[i].orb, (scan[{tree[i].a, tree[i].b}]), 1e-9);
        if (i > 0) {
          EXPECT_LE(tree[i - 1].orb, tree[i].orb);
        }
      }
      branches += static_cast<int>(tree.size());
    }
  }
  EXPECT_GT(branches, 1000);  // the scan found enough to compare
}

TEST(UranianDial, MidpointTreeAtTheSeamAndTheFarMidpoint) {
  // Focus 0.5°: Moon/Mercury's midpoint at 89.8° is 0.7° from it across the 0°/90° seam of the
  // 90° dial; Venus/Mars at 45.5° stands at the pointer's far end, not in the tree. In the 360°
  // dial Jupiter (200°) and Saturn (161°) have their far midpoint at 0.5°.
  const ChartRecord c = chartOf({{kSun, 0.5}, {kMoon, 80}, {kMercury, 99.6}, {kVenus, 40}, {kMars, 51},
                                 {kJupiter, 200}, {kSaturn, 161}});
  const std::vector<TreeBranch> dial90 = midpointTree(c, 90, kSun, kDialOrb);
  bool seam = false, far = false;
  for (const TreeBranch& t : dial90) {
    if (t.a == kMoon && t.b == kMercury) seam = std::abs(t.orb - 0.7) < 1e-9;
    if (t.a == kVenus && t.b == kMars) far = true;
  }
  EXPECT_TRUE(seam);
  EXPECT_FALSE(far);
  const std::vector<TreeBranch> dial360 = midpointTree(c, 360, kSun, kDialOrb);
  ASSERT_EQ(dial360.size(), 1u);
  EXPECT_EQ(dial360[0].a, kJupiter);
  EXPECT_NEAR(dial360[0].orb, 0, 1e-9);
  // A focus that is no computed point has no tree.
  for (int focus : {0, int(kVertex), kBodySlots}) EXPECT_TRUE(midpointTree(c, 90, focus, kDialOrb).empty()) << focus;
}

}  // namespace
}  // namespace velorin
