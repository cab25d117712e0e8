// The Jyotish tables: Vimshottari dasha, the sixteen vargas and ashtakavarga.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "chart/ephemeris.h"
#include "chart/hindu_tables.h"
#include "techniques/ashtakavarga.h"
#include "techniques/vargas.h"
#include "techniques/vedic_points.h"
#include "techniques/vimshottari.h"

namespace velorin {
namespace {

constexpr double kSecond = 1.0 / 3600;
constexpr int kKetu = 0, kVenus = 1, kSun = 2, kMars = 4, kRahu = 5, kJupiter = 6, kSaturn = 7,
              kMercury = 8;

TEST(Vimshottari, BalanceAtTheStartMiddleAndLastSecondOfANakshatra) {
  const double nakshatra = 40.0 / 3;
  const struct {
    double moon;
    int lord;
    double years;
  } cases[] = {
      {0, kKetu, 7},                                           // the first second of Ashwini
      {nakshatra * 1.5, kVenus, 10},                           // the middle of Bharani
      {3 * nakshatra - kSecond, kSun, 6 * kSecond / nakshatra},  // the last second of Krittika
      {9 * nakshatra, kKetu, 7},                               // Magha opens the second round
      {16 * nakshatra + nakshatra / 4, kSaturn, 19 * 0.75},    // Anuradha, a quarter crossed
      {360 - kSecond, kMercury, 17 * kSecond / nakshatra},     // the last second of Revati
  };
  for (const auto& c : cases) {
    const DashaBalance b = dashaBalance(c.moon);
    EXPECT_EQ(b.lord, c.lord) << c.moon;
    EXPECT_NEAR(b.years, c.years, 1e-9) << c.moon;
  }
  // A Moon exactly on a boundary, as the double holds it, opens the next nakshatra whole.
  for (int k = 0; k < 27; ++k) {
    const DashaBalance b = dashaBalance(k * nakshatra);
    EXPECT_EQ(b.lord, k % 9) << k;
    EXPECT_NEAR(b.years, kDashaYears[static_cast<std::size_t>(k % 9)], 1e-9) << k;
  }
}

TEST(Vimshottari, AntardashasOfASaturnMahadasha) {
  const double year = 365.25;
  const DashaPeriod saturn{1, kSaturn, 2451545.0, 2451545.0 + 19 * year};
  const auto parts = subPeriods(saturn);
  const int order[9] = {kSaturn, kMercury, kKetu, kVenus, kSun, 3, kMars, kRahu, kJupiter};
  double start = saturn.start;
  for (std::size_t k = 0; k < 9; ++k) {
    EXPECT_EQ(parts[k].level, 2);
    EXPECT_EQ(parts[k].lord, order[k]) << k;
    EXPECT_DOUBLE_EQ(parts[k].start, start);
    // Each share is years(MD) × years(AD) / 120.
    EXPECT_NEAR((parts[k].end - parts[k].start) / year, 19.0 * kDashaYears[static_cast<std::size_t>(order[k])] / 120, 1e-9);
    start = parts[k].end;
  }
  EXPECT_EQ(parts[8].end, saturn.end);
  EXPECT_NEAR((parts[0].end - parts[0].start) / year, 3.0083333, 1e-6);  // 3 years 3 days of Saturn-Saturn
  // The pratyantardashas of Saturn-Mercury start from Mercury and fill it.
  const auto sub = subPeriods(parts[1]);
  EXPECT_EQ(sub[0].lord, kMercury);
  EXPECT_EQ(sub[1].lord, kKetu);
  EXPECT_EQ(sub[0].level, 3);
  EXPECT_EQ(sub[0].start, parts[1].start);
  EXPECT_EQ(sub[8].end, parts[1].end);
}

TEST(Vimshottari, PeriodsFromBirthAndThoseInForce) {
  const double birth = 2447000.5, year = dashaYearDays(2);  // a year of 360 days
  ASSERT_EQ(year, 360);
  // The Moon half-way through Rohini (the Moon's nakshatra): 5 of its 10 years still to run.
  const Vimshottari v = vimshottari(3 * 40.0 / 3 + 20.0 / 3, birth, year);
  EXPECT_EQ(v.balance.lord, 3);
  EXPECT_NEAR(v.balance.years, 5, 1e-9);
  ASSERT_GE(v.mahadashas.size(), 10u);
  EXPECT_NEAR(v.mahadashas[0].start, birth - 5 * year, 1e-6);
  EXPECT_NEAR(v.mahadashas[0].end, birth + 5 * year, 1e-6);
  for (std::size_t k = 1; k < v.mahadashas.size(); ++k) {
    EXPECT_EQ(v.mahadashas[k].start, v.mahadashas[k - 1].end);
    EXPECT_EQ(v.mahadashas[k].lord, (3 + static_cast<int>(k)) % 9);
  }
  // The nine lords take 120 years; the list reaches 120 years after birth.
  EXPECT_NEAR(v.mahadashas[9].start - v.mahadashas[0].start, 120 * year, 1e-6);
  EXPECT_GT(v.mahadashas.back().end, birth + 120 * year);

  const double at = birth + 30 * year;  // 5 + 7 (Mars) + 18 (Rahu): Jupiter begins
  const auto now = dashasAt(v, at + 1);
  EXPECT_EQ(now[0].lord, kJupiter);
  EXPECT_EQ(now[1].lord, kJupiter);
  EXPECT_EQ(now[2].lord, kJupiter);
  EXPECT_EQ(dashasAt(v, at - 1)[0].lord, kRahu);
  EXPECT_EQ(dashasAt(v, birth - 100 * year)[0].level, 0);

  // The rows: every mahadasha, its antardashas from birth on, and nine pratyantardashas.
  const std::vector<DashaPeriod> rows = dashaRows(v, at + 1);
  int levels[4] = {};
  for (const DashaPeriod& r : rows) ++levels[r.level];
  EXPECT_EQ(levels[1], static_cast<int>(v.mahadashas.size()));
  EXPECT_EQ(levels[3], 9);
  for (const DashaPeriod& r : rows)
    if (r.level == 2) {
      EXPECT_GT(r.end, birth);
      EXPECT_LE(r.start, birth + 120 * year);
    }
}

TEST(Vargas, BoundariesOfTheirParts) {
  // Longitude as sign (0 Aries) and degrees, minutes, seconds into it.
  auto at = [](int sign, int d, int m, int s) { return sign * 30 + d + m / 60.0 + s / 3600.0; };
  const struct {
    int division;
    double longitude;
    int sign;
  } cases[] = {
      {1, at(0, 29, 59, 59), 1},   {1, at(1, 0, 0, 0), 2},
      {2, at(0, 0, 0, 0), 5},      {2, at(0, 14, 59, 59), 5},  {2, at(0, 15, 0, 0), 4},
      {2, at(1, 0, 0, 0), 4},      {2, at(1, 29, 59, 59), 5},
      {3, at(2, 10, 0, 0), 7},     {3, at(2, 19, 59, 59), 7},  {3, at(2, 20, 0, 0), 11},
      {3, at(3, 29, 59, 59), 12},
      {4, at(4, 7, 29, 59), 5},    {4, at(4, 7, 30, 0), 8},    {4, at(11, 22, 30, 0), 9},
      {7, at(0, 0, 0, 0), 1},      {7, at(0, 4, 17, 8), 1},    {7, at(0, 4, 17, 9), 2},
      {7, at(1, 0, 0, 0), 8},      {7, at(1, 29, 59, 59), 2},
      {9, at(0, 3, 19, 59), 1},    {9, at(0, 3, 20, 0), 2},    {9, at(1, 0, 0, 0), 10},
      {9, at(2, 0, 0, 0), 7},      {9, at(3, 29, 59, 59), 12}, {9, at(7, 0, 0, 0), 4},
      {10, at(0, 29, 59, 59), 10}, {10, at(1, 0, 0, 0), 10},   {10, at(1, 3, 0, 0), 11},
      {12, at(5, 2, 29, 59), 6},   {12, at(5, 2, 30, 0), 7},
      {16, at(0, 0, 0, 0), 1},     {16, at(1, 0, 0, 0), 5},    {16, at(2, 0, 0, 0), 9},
      {16, at(2, 29, 59, 59), 12}, {16, at(0, 1, 52, 29), 1},  {16, at(0, 1, 52, 30), 2},
      {20, at(3, 0, 0, 0), 1},     {20, at(1, 0, 0, 0), 9},    {20, at(2, 0, 0, 0), 5},
      {20, at(2, 1, 29, 59), 5},   {20, at(2, 1, 30, 0), 6},
      {24, at(0, 0, 0, 0), 5},     {24, at(1, 0, 0, 0), 4},    {24, at(1, 29, 59, 59), 3},
      {24, at(0, 1, 15, 0), 6},
      {27, at(0, 0, 0, 0), 1},     {27, at(1, 0, 0, 0), 4},    {27, at(2, 0, 0, 0), 7},
      {27, at(3, 0, 0, 0), 10},    {27, at(3, 29, 59, 59), 12}, {27, at(3, 1, 6, 39), 10},
      {27, at(3, 1, 6, 40), 11},
      {30, at(0, 4, 59, 59), 1},   {30, at(0, 5, 0, 0), 11},   {30, at(0, 9, 59, 59), 11},
      {30, at(0, 10, 0, 0), 9},    {30, at(0, 17, 59, 59), 9}, {30, at(0, 18, 0, 0), 3},
      {30, at(0, 24, 59, 59), 3},  {30, at(0, 25, 0, 0), 7},   {30, at(0, 29, 59, 59), 7},
      {30, at(1, 0, 0, 0), 2},     {30, at(1, 4, 59, 59), 2},  {30, at(1, 5, 0, 0), 6},
      {30, at(1, 11, 59, 59), 6},  {30, at(1, 12, 0, 0), 12},  {30, at(1, 20, 0, 0), 10},
      {30, at(1, 25, 0, 0), 8},    {30, at(1, 29, 59, 59), 8},
      {40, at(0, 0, 0, 0), 1},     {40, at(1, 0, 0, 0), 7},    {40, at(1, 0, 44, 59), 7},
      {40, at(1, 0, 45, 0), 8},
      {45, at(4, 0, 0, 0), 5},     {45, at(5, 0, 0, 0), 9},    {45, at(6, 0, 0, 0), 1},
      {45, at(6, 0, 39, 59), 1},   {45, at(6, 0, 40, 0), 2},
      {60, at(0, 0, 29, 59), 1},   {60, at(0, 0, 30, 0), 2},   {60, at(11, 29, 59, 59), 11},
  };
  for (const auto& c : cases) EXPECT_EQ(vargaSign(c.division, c.longitude), c.sign) << "D" << c.division << " at " << c.longitude;
  EXPECT_EQ(vargaSign(5, 10), 0);

  // Over every sign, the first and last arc-second of each equal part agree, and the sign
  // changes at each part's start. The navamsa is the ninth of 3°20' counted from 0° Aries.
  for (int division : kVargas) {
    if (division == 30) continue;
    for (int sign = 0; sign < 12; ++sign)
      for (int k = 0; k < division; ++k) {
        const long long first = (k * 108000LL + division - 1) / division;
        const long long last = ((k + 1) * 108000LL + division - 1) / division - 1;
        const int s = vargaSign(division, sign * 30 + first * kSecond);
        EXPECT_EQ(vargaSign(division, sign * 30 + last * kSecond), s) << division << " " << sign << " " << k;
        if (k > 0) {
          EXPECT_NE(vargaSign(division, sign * 30 + (first - 1) * kSecond), s) << division << " " << sign << " " << k;
        }
        if (division == 9) {
          EXPECT_EQ(s, (sign * 9 + k) % 12 + 1);
        }
      }
  }
}

TEST(Ashtakavarga, TotalsAreFixedForChartsOfEveryAscendant) {
  // Bodies scattered by a fixed stride; the Ascendant in each sign in turn.
  for (int asc = 0; asc < 12; ++asc)
    for (int seed = 0; seed < 5; ++seed) {
      VedicPoints p;
      p.longitude[0] = asc * 30 + 17.5;
      for (std::size_t i = 1; i < kVedicPoints; ++i) p.longitude[i] = std::fmod((seed + 1) * 97.3 * static_cast<double>(i) + 11 * seed, 360.0);
      const Ashtakavarga a = ashtakavarga(p);
      int all = 0;
      for (std::size_t q = 0; q < kAshtakaPlanets; ++q) {
        EXPECT_EQ(std::accumulate(a.bindus[q].begin(), a.bindus[q].end(), 0), kAshtakaTotals[q]) << asc << " " << q;
        for (int b : a.bindus[q]) EXPECT_TRUE(b >= 0 && b <= 8);
      }
      for (std::size_t s = 0; s < 12; ++s) {
        int sum = 0;
        for (std::size_t q = 0; q < kAshtakaPlanets; ++q) sum += a.bindus[q][s];
        EXPECT_EQ(a.sarva[s], sum);
        all += a.sarva[s];
      }
      EXPECT_EQ(all, 337);
    }
  // Everything in Aries: each sign holds the bindus of the givers whose list has its house.
  VedicPoints together;
  const Ashtakavarga a = ashtakavarga(together);
  EXPECT_EQ(a.bindus[0][0], 3);  // the Sun's 1st: from the Sun, Mars and Saturn
  EXPECT_EQ(a.bindus[0][4], 2);  // the Sun's 5th: from Mercury and Jupiter
  EXPECT_EQ(a.bindus[5][0], 3);  // Venus's 1st: from the Moon, Venus and the Ascendant
  EXPECT_EQ(a.bindus[5][7], 6);  // Venus's 8th: from all but Mars and Mercury
  EXPECT_EQ(a.bindus[2][8], 1);  // Mars's 9th: from Saturn alone
}

TEST(VedicPoints, ATropicalChartIsReadInLahiri) {
  ChartRecord chart;
  chart.jdUT = 2451625.0;
  for (int b : kVedicBodies) {
    chart.positions.longitude[static_cast<std::size_t>(b)] = 10.0 * b;
    chart.positions.computed[static_cast<std::size_t>(b)] = true;
  }
  chart.positions.speed[7] = -0.01;  // Saturn retrograde
  const double lahiri = ayanamsa(kLahiriZodiac, chart.jdUT);
  VedicPoints p = vedicPoints(chart);
  EXPECT_EQ(p.zodiacMode, kLahiriZodiac);
  EXPECT_NEAR(p.longitude[0], 110 - lahiri, 1e-9);
  EXPECT_NEAR(p.longitude[8], 130 - lahiri, 1e-9);
  EXPECT_NEAR(p.longitude[9], 310 - lahiri, 1e-9);  // Ketu opposite Rahu
  EXPECT_TRUE(p.retrograde[7]);
  EXPECT_FALSE(p.retrograde[1]);
  chart.zodiacMode = 3;
  p = vedicPoints(chart);
  EXPECT_EQ(p.zodiacMode, 3);
  EXPECT_EQ(p.longitude[0], 110);
}

}  // namespace
}  // namespace velorin
