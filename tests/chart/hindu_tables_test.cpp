// The Hindu tables: nakshatras and padas at their boundaries, the houses that begin 15° before
// their cusps, and the natural, temporal and compound friendships.
#include "chart/hindu_tables.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/ephemeris.h"

namespace velorin {
namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

TEST(Nakshatra, BoundariesOfPadasAndMansions) {
  const double pada = 10.0 / 3;  // 3°20'
  const struct {
    double longitude;
    int nakshatra, pada, lord;
  } cases[] = {
      {0.0, 1, 1, 32},                  // Ashwini, ruled by Ketu
      {1.0, 1, 1, 32},
      {pada - 1.0 / 3600, 1, 1, 32},    // a second before 3°20'
      {pada, 1, 2, 32},                 // exactly on it: the next pada
      {4 * pada - 1e-7, 1, 4, 32},
      {4 * pada, 2, 1, 4},              // Bharani, ruled by Venus
      {120.0, 10, 1, 32},               // Magha: the lords start again
      {26 * 4 * pada, 27, 1, 3},        // Revati, ruled by Mercury
      {359.0, 27, 4, 3},
      {360.0 - 1e-6, 27, 4, 3},
      {360.0, 1, 1, 32},
  };
  for (const auto& c : cases) {
    const Nakshatra n = nakshatraOf(c.longitude);
    EXPECT_EQ(n.nakshatra, c.nakshatra) << c.longitude;
    EXPECT_EQ(n.pada, c.pada) << c.longitude;
    EXPECT_EQ(n.lord, c.lord) << c.longitude;
  }
  // Every multiple of 3°20' opens its pada, whatever the rounding of the double.
  for (int k = 0; k < 108; ++k) EXPECT_EQ(nakshatraOf(k * pada).pada, k % 4 + 1) << k;
}

// A chart in Lahiri's zodiac with equal cusps from `ascendant` and the twelve planets at the
// given longitudes.
ChartRecord chartWith(double ascendant, const std::array<double, 13>& planets) {
  ChartRecord chart;
  chart.zodiacMode = kLahiriZodiac;
  for (int i = 0; i <= 13; ++i) chart.cusp[at(i)] = std::fmod(ascendant + ((i + 11) % 12) * 30, 360.0);
  for (int q = 1; q <= 12; ++q) {
    chart.positions.longitude[at(kHinduPlanets[at(q)])] = planets[at(q)];
    chart.positions.computed[at(kHinduPlanets[at(q)])] = true;
  }
  return chart;
}

TEST(HinduTables, HousesBeginFifteenDegreesBeforeTheirCusps) {
  std::array<double, 13> planets{};
  planets[1] = 356;  // the Sun, in house 12 of the chart
  planets[2] = 20;
  const HinduTables t = hinduTables(chartWith(10, planets));
  EXPECT_DOUBLE_EQ(t.starts[1], 355);
  EXPECT_DOUBLE_EQ(t.starts[0], t.starts[12]);
  EXPECT_DOUBLE_EQ(t.starts[13], t.starts[1]);
  EXPECT_EQ(t.house[1], 1);
  EXPECT_EQ(t.house[2], 1);
}

TEST(HinduTables, TemporalAndCompoundFriendship) {
  // Sun in Aries, Moon in Taurus (2nd from the Sun), Mercury in Aries with the Sun, Venus in
  // Libra (7th), Mars in Capricorn (10th from the Sun).
  std::array<double, 13> planets{};
  for (double& p : planets) p = 150;  // the rest in Virgo
  planets[1] = 5;
  planets[2] = 35;
  planets[3] = 10;
  planets[4] = 185;
  planets[5] = 275;
  const HinduTables t = hinduTables(chartWith(0, planets));
  EXPECT_EQ(t.temporal[1][2], 1);
  EXPECT_EQ(t.compound[1][2], 2);   // natural friends too
  EXPECT_EQ(t.temporal[1][3], -1);  // the same sign: temporal enemies, both ways
  EXPECT_EQ(t.temporal[3][1], -1);
  EXPECT_EQ(t.temporal[1][4], -1);  // the 7th
  EXPECT_EQ(t.temporal[1][5], 1);   // the 10th
  EXPECT_EQ(t.temporal[2][1], 1);   // the Sun is the Moon's 12th
  EXPECT_EQ(t.compound[1][1], 0);
  for (int q = 1; q <= 12; ++q)
    for (int r = 1; r <= 12; ++r)
      EXPECT_EQ(t.compound[at(q)][at(r)], naturalFriendship()[at(q)][at(r)] + t.temporal[at(q)][at(r)]);
}

// The tables of a tropical chart are read in Lahiri's zodiac: the Sun of the March equinox is in
// Pisces, in Uttara Bhadrapada, not in Ashwini; the houses move with the bodies. A sidereal
// chart's own longitudes are taken as they are.
TEST(HinduTables, ATropicalChartIsReadInLahirisZodiac) {
  std::array<double, 13> planets{};
  planets[1] = 1;     // the Sun, 1° Aries in the tropical zodiac
  planets[2] = 45;    // the Moon, 15° Taurus
  planets[3] = 25;    // Mercury, 25° Aries
  ChartRecord tropical = chartWith(10, planets);
  tropical.zodiacMode = 0;
  tropical.jdUT = 2451625.0;  // 21 March 2000, 12:00 UT
  const double lahiri = ayanamsa(kLahiriZodiac, tropical.jdUT);
  ASSERT_NEAR(lahiri, 23.86, 0.02);
  const HinduTables t = hinduTables(tropical);
  EXPECT_DOUBLE_EQ(t.shift, lahiri);
  EXPECT_NEAR(t.longitude[1], 361 - lahiri, 1e-9);
  EXPECT_EQ(t.nakshatra[1].nakshatra, 26);
  EXPECT_EQ(t.nakshatra[1].nakshatra, nakshatraOf(361 - lahiri).nakshatra);
  EXPECT_EQ(t.nakshatra[2].nakshatra, nakshatraOf(45 - lahiri).nakshatra);
  EXPECT_NEAR(t.cusps[1], 370 - lahiri, 1e-9);
  EXPECT_NEAR(t.starts[1], 355 - lahiri, 1e-9);
  EXPECT_EQ(t.house[1], 1);
  // The signs are the sidereal ones: Mercury, in the Sun's sign in the tropical zodiac, is in
  // the 2nd sign from the Sun in Pisces, a temporal friend.
  EXPECT_EQ(t.temporal[1][3], 1);

  tropical.zodiacMode = kLahiriZodiac;
  const HinduTables own = hinduTables(tropical);
  EXPECT_EQ(own.shift, 0);
  EXPECT_EQ(own.longitude[1], 1);
  EXPECT_EQ(own.nakshatra[1].nakshatra, 1);
}

TEST(HinduTables, NaturalFriendshipOfTheClassicalTexts) {
  const FriendshipTable& n = naturalFriendship();
  // The Moon has no enemies among the seven; Venus and Saturn are neutral to it. Mars counts
  // Mercury an enemy.
  EXPECT_EQ(n[2][4], 0);
  EXPECT_EQ(n[2][7], 0);
  EXPECT_EQ(n[5][3], -1);
  EXPECT_EQ(n[1][2], 1);   // the Sun befriends the Moon
  EXPECT_EQ(n[1][4], -1);  // and is hostile to Venus
  EXPECT_EQ(n[6][3], -1);  // Jupiter to Mercury
  for (int q = 1; q <= 12; ++q) EXPECT_EQ(n[at(q)][at(q)], 0);
}

}  // namespace
}  // namespace velorin
