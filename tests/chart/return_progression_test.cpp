#include "chart/return_progression.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "chart/aspects.h"
#include "chart/chart_fixtures.h"

namespace velorin {
namespace {

// A return chart of equal houses from 10° (cusp 12 at 340°, so house 12 holds 0° Aries) with
// body b at 5b degrees.
ChartRecord returnChart(double jd) {
  ChartRecord c;
  c.jdUT = jd;
  c.cusp = testing::equalCusps(10);
  for (int b = 1; b <= 12; ++b) c.positions.longitude[static_cast<std::size_t>(b)] = 5.0 * b;
  return c;
}

TEST(ReturnProgression, HousesAcrossAriesCuspsAndDates) {
  const double jd = 2460000.5;
  const ChartRecord chart = returnChart(jd);
  const int conjunctionAndSextile = (1 << (kConjunction - 1)) | (1 << (kSextile - 1));
  const ReturnProgressionTable table = returnProgression(chart, conjunctionAndSextile);
  ASSERT_EQ(table.size(), 12u * 3);
  auto find = [&](int body, int kind, int house) {
    return std::find_if(table.begin(), table.end(), [&](const ReturnProgressionEntry& e) {
      return e.body == body && e.kind == kind && e.house == house;
    });
  };
  struct Case {
    int body, kind, house;
    double months;  // after the return
  } cases[] = {
      {1, kConjunction, 12, 11 + 25.0 / 30},  // 5°: after 0° Aries, still house 12
      {12, kSextile, 12, 11 + 20.0 / 30},     // 60° + 300° = 0°: house 12
      {8, kSextile, 12, 11},                  // 340° on cusp 12: its month's start
      {2, kConjunction, 1, 0},                // 10° on the Ascendant: the return moment
      {8, kConjunction, 2, 1},                // 40° on cusp 2
      {1, kSextile, 10, 9 + 25.0 / 30},       // 305°
  };
  for (const Case& c : cases) {
    auto e = find(c.body, c.kind, c.house);
    ASSERT_NE(e, table.end()) << c.body << " " << c.kind;
    EXPECT_NEAR(e->date, jd + c.months * kProgressionMonth, 1e-9) << c.body << " " << c.kind;
  }
  for (std::size_t i = 1; i < table.size(); ++i) EXPECT_LE(table[i - 1].date, table[i].date);
}

TEST(ReturnProgression, KindsMakeTheTargets) {
  const ChartRecord chart = returnChart(2460000.5);
  EXPECT_TRUE(returnProgression(chart, 0).empty());
  // The parallel is never a target.
  EXPECT_TRUE(returnProgression(chart, 1 << 15).empty());
  // Conjunction and opposition once, every other kind twice: 12 × 28 with every kind.
  EXPECT_EQ(returnProgression(chart, 0xFFFF).size(), 336u);
  EXPECT_EQ(returnProgression(chart, 31).size(), 12u * 8);
}

}  // namespace
}  // namespace velorin
