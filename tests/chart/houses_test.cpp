#include "chart/houses.h"

#include <gtest/gtest.h>

#include "chart/chart_settings.h"
#include "chart/pipeline.h"
#include "chart/chart_fixtures.h"
#include "foundations/angles.h"

namespace velorin {
namespace {

using velorin::testing::cuspsOf;
using velorin::testing::equalCusps;

TEST(Houses, HouseOfAndPositionAroundTheCusps) {
  auto cusps = equalCusps(20);  // cusp 12 at 350, cusp 1 at 20: house 12 holds 0 Aries
  const std::tuple<double, int, double> cases[] = {
      {20, 1, 0.0},   {35, 1, 0.5},  {49.999, 1, 0.99997}, {50, 2, 0.0},
      {355, 12, 1.0 / 6}, {5, 12, 0.5},  {350, 12, 0.0},       {349.9, 11, 0.99667}};
  for (auto [x, house, position] : cases) {
    EXPECT_EQ(houseOf(cusps, x), house) << x;
    EXPECT_NEAR(housePosition(cusps, x), position, 1e-4) << x;
  }
}

TEST(Houses, DegenerateCuspsGiveNoHouseAndNoPosition) {
  std::array<double, 14> flat{};  // a chart whose houses were never computed
  EXPECT_EQ(houseOf(flat, 10), 0);
  EXPECT_EQ(housePosition(flat, 10), 0);
  CuspZones zones{};
  EXPECT_EQ(houseByOrb(zones, 10), 0);
  EXPECT_EQ(houseByOrb(zones, 0), 0);
}

TEST(Houses, HouseByOrbWithAndWithoutInnerZones) {
  TechniqueSettings t = defaultTechniqueSettings();
  ChartRecord chart;
  chart.cusp = equalCusps(100);
  struct Case {
    double before;  // degrees before the Ascendant
    int withInner, withoutInner;
  };
  const Case cases[] = {{10, 1, 2}, {3, 2, 2}, {13, 24, 24}, {0, 2, 2}, {-15, 2, 2}};
  computeCuspZones(chart, t.cuspInnerPercent, t.cuspOrbPercent);
  for (const Case& c : cases) EXPECT_EQ(houseByOrb(chart.cuspZone, norm360(100 - c.before)), c.withInner) << c.before;
  computeCuspZones(chart, 0, t.cuspOrbPercent);
  for (const Case& c : cases) EXPECT_EQ(houseByOrb(chart.cuspZone, norm360(100 - c.before)), c.withoutInner) << c.before;
  // Every even code is a house, every odd code a cusp: walk the circle once.
  computeCuspZones(chart, t.cuspInnerPercent, t.cuspOrbPercent);
  for (double x = 0; x < 360; x += 0.5) {
    int code = houseByOrb(chart.cuspZone, x);
    ASSERT_GE(code, 1) << x;
    ASSERT_LE(code, 24) << x;
  }
}

TEST(Houses, QuadrantsBetweenTheAngles) {
  BodyValues angles{};
  angles[kAscendant] = 100;
  angles[kMidheaven] = 10;
  const std::pair<double, int> cases[] = {{101, 1}, {99, 4}, {189, 1}, {191, 2}, {281, 3}, {5, 3}, {11, 4}};
  for (auto [x, want] : cases) {
    angles[kSun] = x;
    EXPECT_EQ(quadrant(kSun, angles), want) << x;
  }
  EXPECT_EQ(quadrant(kAscendant, angles), 1);
  EXPECT_EQ(quadrant(kMidheaven, angles), 4);
  EXPECT_EQ(quadrants(angles)[kSun], 4);
}

TEST(Houses, HouseSystemLetters) {
  EXPECT_EQ(houseSystemLetter(6), 'P');
  EXPECT_EQ(houseSystemLetter(3), 'K');
  EXPECT_EQ(houseSystemLetter(9), 'T');
  EXPECT_EQ(houseSystemLetter(14), 'W');
  EXPECT_EQ(houseSystemLetter(15), 'U');
  EXPECT_EQ(houseSystemLetter(16), 'T');
  EXPECT_EQ(houseSystemLetter(-1), 'T');
}

// A chart for São Paulo computed through the pipeline in the given house system.
ChartRecord saoPauloChart(int houseSystem, int zodiac = 0, const char* latitude = "23.33.00 S") {
  TechniqueSettings t = defaultTechniqueSettings();
  t.chartHouseSystem = houseSystem;
  t.westernZodiac = zodiac;
  struct Source : ChartSettingsSource {
    TechniqueSettings t;
    TechniqueSettings technique() override { return t; }
    AspectSettings aspects() override { return defaultAspectSettings(); }
  } source;
  source.t = t;
  Workspace ws;
  ChartPipeline pipeline(ws, source);
  BirthEntry e{"", "", "15.03.1985", false, true, "14:30:00", "03.00 W", false, latitude, "046.38.00 W"};
  EXPECT_EQ(pipeline.computeNatal(e), EntryRefusal::None);
  return ws.natal();
}

TEST(Houses, CuspsAndAnglesMatchTheLibraryInEverySystem) {
  for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15}) {
    ChartRecord chart = saoPauloChart(code);
    auto want = velorin::testing::swetestHouses(chart.jdUT, -parseAngle("046.38.00 W"),
                                                parseAngle("23.33.00 S"), houseSystemLetter(code));
    ASSERT_EQ(want.count("house 12"), 1u) << "is swetest installed?";
    for (int i = 1; i <= 12; ++i) {
      std::string label = "house " + std::string(i < 10 ? " " : "") + std::to_string(i);
      EXPECT_NEAR(separation(chart.cusp[static_cast<std::size_t>(i)] - want[label]), 0, 2e-6)
          << "system " << code << " cusp " << i;
    }
    EXPECT_NEAR(separation(chart.positions.longitude[kAscendant] - want["Ascendant"]), 0, 2e-6) << code;
    EXPECT_NEAR(separation(chart.positions.longitude[kMidheaven] - want["MC"]), 0, 2e-6) << code;
    EXPECT_NEAR(separation(chart.positions.longitude[kVertex] - want["Vertex"]), 0, 2e-6) << code;
    EXPECT_NEAR(separation(chart.positions.longitude[kEastPoint] - want["equat. Asc."]), 0, 2e-6) << code;
    EXPECT_DOUBLE_EQ(chart.cusp[0], chart.cusp[12]);
    EXPECT_DOUBLE_EQ(chart.cusp[13], chart.cusp[1]);
  }
}

// Inside the polar circles Koch and Placidus cannot be cast, and at a pole some systems give
// houses without width: the cusps are Porphyry's, and the chart says so.
TEST(Houses, SystemsThatCannotBeCastFallBackToPorphyryAndSaySo) {
  struct Case {
    int system;
    const char* latitude;
    int fallback;  // -1: none
  };
  const Case cases[] = {{6, "80.00.00 N", 7}, {3, "70.00.00 S", 7}, {8, "90.00.00 N", 7}, {15, "90.00.00 S", 7},
                        {6, "23.33.00 S", -1}, {8, "80.00.00 N", -1}, {2, "90.00.00 N", -1}};
  for (const Case& c : cases) {
    const ChartRecord chart = saoPauloChart(c.system, 0, c.latitude);
    EXPECT_EQ(chart.houseSystem, c.system);
    EXPECT_EQ(chart.fallbackHouseSystem, c.fallback) << c.system << " at " << c.latitude;
    for (std::size_t i = 1; i <= 12; ++i)
      EXPECT_GT(norm360(chart.cusp[i + 1] - chart.cusp[i]), 1.0) << c.system << " at " << c.latitude << " house " << i;
    if (c.fallback == 7) {
      const ChartRecord porphyry = saoPauloChart(7, 0, c.latitude);
      for (std::size_t i = 1; i <= 12; ++i) EXPECT_DOUBLE_EQ(chart.cusp[i], porphyry.cusp[i]) << i;
    }
  }
}

TEST(Houses, SiderealCuspsKeepTheirEquatorialCoordinates) {
  ChartRecord tropical = saoPauloChart(6, 0);
  ChartRecord sidereal = saoPauloChart(6, 8);
  ASSERT_GT(sidereal.ayanamsa, 23);
  for (std::size_t i = 1; i <= 12; ++i) {
    EXPECT_NEAR(separation(tropical.cusp[i] - sidereal.cusp[i] - sidereal.ayanamsa), 0, 1e-9) << i;
    EXPECT_NEAR(sidereal.cuspRightAscension[i], tropical.cuspRightAscension[i], 1e-9) << i;
    EXPECT_NEAR(sidereal.cuspDeclination[i], tropical.cuspDeclination[i], 1e-9) << i;
  }
  for (int b : {kAscendant, kMidheaven, kFortune, kEastPoint, kVertex}) {
    auto k = static_cast<std::size_t>(b);
    EXPECT_NEAR(separation(tropical.positions.longitude[k] - sidereal.positions.longitude[k] -
                           sidereal.ayanamsa), 0, 1e-6) << b;
    EXPECT_NEAR(sidereal.positions.rightAscension[k], tropical.positions.rightAscension[k], 1e-6) << b;
    EXPECT_NEAR(sidereal.positions.declination[k], tropical.positions.declination[k], 1e-6) << b;
  }
}

TEST(Houses, PartOfFortune) {
  ChartRecord chart;
  chart.jdUT = 2451545.0;
  chart.ramc = 0;
  chart.positions.longitude[kSun] = 10;
  chart.positions.longitude[kMoon] = 100;
  chart.positions.computed[kSun] = chart.positions.computed[kMoon] = true;
  // An ARMC whose Ascendant at the equator is 200 degrees would do; check the formula itself.
  computeHouses(chart, 0, defaultTechniqueSettings());
  double asc = chart.positions.longitude[kAscendant];
  EXPECT_NEAR(chart.positions.longitude[kFortune], norm360(100 + asc - 10), 1e-9);
  EXPECT_EQ(chart.positions.speed[kFortune], 30.0);
  EXPECT_EQ(chart.positions.latitude[kFortune], 0.0);
  EXPECT_TRUE(chart.positions.computed[kFortune]);
  // The Sun or Moon missing, Fortune is missing too.
  chart.positions.computed[kMoon] = false;
  computeHouses(chart, 0, defaultTechniqueSettings());
  EXPECT_FALSE(chart.positions.computed[kFortune]);
}

TEST(Houses, MidheavenAndAnglesFromRamc) {
  ChartRecord chart = saoPauloChart(6);
  EXPECT_NEAR(midheavenAt(chart.jdUT, parseAngle("23.33.00 S"), parseAngle("046.38.00 W")),
              chart.positions.longitude[kMidheaven], 1e-9);
  AscMc angles = angleFromRamc(chart.jdUT, chart.ramc, parseAngle("23.33.00 S"));
  EXPECT_NEAR(angles.ascendant, chart.positions.longitude[kAscendant], 1e-9);
  EXPECT_NEAR(angles.midheaven, chart.positions.longitude[kMidheaven], 1e-9);
}

}  // namespace
}  // namespace velorin
