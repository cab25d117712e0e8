#include "techniques/lunations.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/ephemeris.h"
#include "chart/pipeline.h"
#include "foundations/calendar.h"
#include "techniques/sky_fixtures.h"
#include "techniques/sky_events.h"

namespace velorin {
namespace {

constexpr std::int32_t kFlags = kFlagSpeed;

using velorin::testing::dayUT;
using velorin::testing::longitudeGap;

TEST(Lunations, PhaseSearchFindsTheNearestPhase) {
  // The new Moon of 7 January 2027 at 20:24 UT, from a day after it and from a week before.
  for (const char* start : {"+08.01.2027", "+01.01.2027"}) {
    const double jd = phaseSearch(0, dayUT(start), kFlags);
    EXPECT_NEAR(jd, dayUT("+07.01.2027", "20:24:24"), 2.0 / 86400) << start;
  }
  const double full = phaseSearch(2, dayUT("+20.01.2027"), kFlags);
  EXPECT_LT(std::fabs(longitudeGap(longitude(full, kFlags, kMoon) - longitude(full, kFlags, kSun), 180)), 0.0003);
}

TEST(Lunations, IngressSearchFromStartsAcrossTheCycle) {
  // The Moon into each sign from starts spread over a month: each lands at 0° of the sign,
  // within half a cycle of its start (the search folds its steps the short way).
  for (int sign = 1; sign <= 12; ++sign)
    for (int k = 0; k < 6; ++k) {
      const double start = dayUT("+01.01.2020") + k * 4.6;
      const double jd = ingressSearch(kMoon, sign, start, kFlags);
      EXPECT_LT(std::fabs(jd - start), 27.3 / 2 + 0.5) << "sign " << sign << " from " << start;
      EXPECT_LT(std::fabs(longitudeGap(longitude(jd, kFlags, kMoon), (sign - 1) * 30.0)), 1e-4) << sign;
    }
  // The Sun into Aries: the equinox, at 0° exactly (no seesaw between 359.99 and 0.01).
  const double equinox = ingressSearch(kSun, 1, dayUT("+10.03.2027"), kFlags);
  EXPECT_NEAR(equinox, dayUT("+20.03.2027", "20:24:00"), 0.01);
  EXPECT_LT(std::fabs(longitudeGap(longitude(equinox, kFlags, kSun), 0)), 1e-5);
}

TEST(Lunations, AnnualTableTwelveConsecutivePhasesWithEclipses) {
  Workspace ws;
  DefaultChartSettings settings;
  ChartPipeline pipeline(ws, settings);
  ASSERT_EQ(pipeline.computeNatal({"", "", "15.03.1985", false, true, "14:30:00", "03.00 W", false,
                                   "23.33.00 S", "046.38.00 W"}),
            EntryRefusal::None);
  // From 1 October 2023 the table holds the eclipses of 14 and 28 October.
  const LunationTable table = annualLunations(dayUT("+01.10.2023"), kFlags, ws.natal(), defaultAspectSettings());
  const std::vector<SkyEvent> phases = findMoonPhases(dayUT("+01.10.2023") - 1, dayUT("+01.12.2024"), kFlags);
  for (int half = 0; half < 2; ++half) {
    std::vector<double> expected;
    for (const SkyEvent& p : phases)
      if (p.phase == half * 2 && p.jdUT >= dayUT("+01.10.2023") - 0.5) expected.push_back(p.jdUT);
    for (int n = 0; n < 12; ++n) {
      const Lunation& l = table[half][n];
      EXPECT_NEAR(l.jdUT, expected[n], 5.0 / 86400) << half << " " << n;
      EXPECT_GE(l.house, 1);
      EXPECT_LE(l.house, 24);
    }
  }
  EXPECT_EQ(table[0][0].eclipse, "annular");  // 14 October 2023
  EXPECT_EQ(table[1][0].eclipse, "partial");  // 28 October 2023
  EXPECT_EQ(table[0][1].eclipse, "");
  // A hybrid eclipse is told from a total or annular one (20 April 2023).
  const LunationTable april = annualLunations(dayUT("+15.04.2023"), kFlags, ws.natal(), defaultAspectSettings());
  EXPECT_EQ(april[0][0].eclipse, "hybrid");
  EXPECT_EQ(april[1][0].eclipse, "penumbral");  // 5 May 2023
  EXPECT_EQ(annualLunations(dayUT("+01.04.2024"), kFlags, ws.natal(), defaultAspectSettings())[0][0].eclipse,
            "total");  // 8 April 2024
  // A south latitude keeps its sign.
  bool south = false, north = false;
  for (const Lunation& l : table[0]) (l.latitude < 0 ? south : north) = true;
  EXPECT_TRUE(south && north);
}

TEST(Lunations, PhaseAndIngressChartsThroughThePipeline) {
  Workspace ws;
  DefaultChartSettings settings;
  ChartPipeline pipeline(ws, settings);
  registerLunationSearches(pipeline);
  const BirthEntry start{"", "", "01.01.2027", false, true, "00:00:00", "00.00 GMT", false, "51.30.00 N", "000.07.00 W"};
  struct Case {
    int code, param, param2;
    const char* date;
    const char* time;
  };
  const Case cases[] = {{kPhaseTechnique, 0, 0, "+07.01.2027", "20:24:24"},
                        {kIngressTechnique, kSun, 1, "+20.03.2027", "20:24:00"}};
  for (const Case& c : cases) {
    ws.techniqueCode = c.code;
    ws.techniqueParam = c.param;
    ws.techniqueParam2 = c.param2;
    ASSERT_EQ(pipeline.enterBirthData(1, start), EntryRefusal::None);
    pipeline.prepareChart(c.code, 1);
    pipeline.setAyanamsa(1);
    pipeline.computeChart(c.code, 1);
    EXPECT_NEAR(ws.natal().jdUT, dayUT(c.date, c.time), 0.01) << c.code;
  }
  // In a sidereal zodiac the found moment's ayanamsa is used, not the start date's.
  ws.techniqueCode = kPhaseTechnique;
  ws.techniqueParam = 2;
  ASSERT_EQ(pipeline.enterBirthData(1, start), EntryRefusal::None);
  pipeline.prepareChart(kPhaseTechnique, 1);
  ws.natal().zodiacMode = 8;
  pipeline.setAyanamsa(1);
  pipeline.computeChart(kPhaseTechnique, 1);
  EXPECT_DOUBLE_EQ(ws.natal().ayanamsa, ayanamsa(8, ws.natal().jdUT));
}

}  // namespace
}  // namespace velorin
