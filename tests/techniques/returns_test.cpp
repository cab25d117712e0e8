#include "techniques/returns.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <algorithm>
#include <cmath>

#include "chart/ephemeris.h"
#include "techniques/longitude_search.h"
#include "techniques/lunations.h"
#include "techniques/sky_fixtures.h"

namespace velorin {
namespace {

constexpr std::int32_t kFlags = kFlagSpeed;
using velorin::testing::dayUT;
using velorin::testing::longitudeGap;

TEST(Returns, SunAndMoonAgreeWithTheLibrarysCrossingsToASecond) {
  // Births through the year and the centuries; the Sun born at 0°46' Aries is searched across the
  // seam. Each return is asked for a date a little off the return itself.
  struct Case {
    const char* birth;
    const char* asked;
  } cases[] = {{"+21.03.1990", "+01.03.2027"}, {"+15.08.1947", "+30.08.2026"},
               {"+01.01.1800", "+10.01.1850"}, {"+30.12.2010", "+15.12.2030"}};
  char error[256] = {};
  for (const Case& c : cases) {
    const double natal = dayUT(c.birth, "06:30:00");
    const double asked = dayUT(c.asked);
    const double sun = longitude(natal, kFlags, kSun);
    const double jd = returnSearch(kSun, kFlags, natal, asked, sun);
    EXPECT_NEAR(jd, swe_solcross_ut(sun, asked - 40, kFlags, error), 1.0 / 86400) << c.birth;
    const double moon = longitude(natal, kFlags, kMoon);
    const double lunar = returnSearch(kMoon, kFlags, natal, asked, moon);
    EXPECT_NEAR(lunar, swe_mooncross_ut(moon, lunar - 3, kFlags, error), 1.0 / 86400) << c.birth;
    EXPECT_LT(std::fabs(lunar - asked), 27.32 / 2 + 1) << c.birth;
  }
}

TEST(Returns, SlowBodiesStayInTheCycleAsked) {
  // A Jupiter return asked for 1963 of a 1951 birth is the one of 1963, not the birth again; the
  // same for every slow body at several ages.
  const double natal = dayUT("+10.04.1951", "12:00:00");
  for (int body = kMars; body <= kPluto; ++body) {
    const double target = longitude(natal, kFlags, body);
    for (int k : {1, 2, 3}) {
      const double period = returnPeriod(body);
      const double asked = natal + k * period + 0.1 * period;
      if (asked > dayUT("+01.01.2300")) continue;
      const double jd = returnSearch(body, kFlags, natal, asked, target);
      ASSERT_FALSE(std::isnan(jd)) << body << " " << k;
      EXPECT_LT(std::fabs(jd - (natal + k * period)), period / 2) << body << " " << k;
      EXPECT_LT(std::fabs(longitudeGap(longitude(jd, kFlags, body), target)), 1e-5) << body << " " << k;
    }
  }
}

TEST(Returns, AStationOnTheTargetIsFoundAndEveryPassListed) {
  // Saturn's station of July 2025; the target a little behind the place where it turns, so that
  // the planet crosses it three times. The search started at the station itself (speed nought)
  // lands on one of the three passes, and the list of returns holds all three.
  LongitudeSearch saturn(bodyMotion(kSaturn, kFlags));
  const double from = dayUT("+01.06.2025"), to = dayUT("+01.09.2025");
  LongitudeSample before = saturn.at(from), after = saturn.at(to);
  ASSERT_GT(before.speed, 0);
  ASSERT_LT(after.speed, 0);
  const LongitudeSample station = saturn.station(before, after);
  const double target = station.lon - 0.05;
  const double natal = station.jd - returnPeriod(kSaturn);
  const std::vector<double> passes =
      findReturns(kSaturn, kFlags, target, station.jd - 200, station.jd + 400);
  ASSERT_EQ(passes.size(), 3u);
  for (double jd : passes) EXPECT_LT(std::fabs(longitudeGap(longitude(jd, kFlags, kSaturn), target)), 1e-5);
  const double jd = returnSearch(kSaturn, kFlags, natal, station.jd, target);
  const double nearest = *std::min_element(passes.begin(), passes.end(), [&](double a, double b) {
    return std::fabs(a - jd) < std::fabs(b - jd);
  });
  EXPECT_NEAR(jd, nearest, 1.0 / 86400);
}

TEST(Returns, SynodicMomentCountsMeanLunationsFromANewMoonBirth) {
  // A birth at the new Moon: its phase is 360, and the synodic chart of each whole year of age is
  // the new Moon that many lunations on — still the right one 130 years on, where a month of
  // 29.65 days would land a lunation late.
  const double natal = phaseSearch(0, dayUT("+01.02.1880"), kFlags);
  const double sun = longitude(natal, kFlags, kSun), moon = longitude(natal, kFlags, kMoon);
  EXPECT_NEAR(synodicSearch(natal, kFlags, sun, moon, natal), natal, 1e-3);
  for (int years : {1, 30, 130}) {
    const double jd = synodicSearch(natal + years * 365.25, kFlags, sun, moon, natal);
    EXPECT_LT(std::fabs(jd - (natal + years * kMeanSynodicMonth)), 1.0) << years;
    const double phase = longitude(jd, kFlags, kMoon) - longitude(jd, kFlags, kSun);
    EXPECT_LT(std::fabs(longitudeGap(phase, 0)), 0.001) << years;
  }
  // Half a year on, half-way to the next lunation.
  const double half = synodicSearch(natal + 30.5 * 365.25, kFlags, sun, moon, natal);
  EXPECT_NEAR(half, natal + 30.5 * kMeanSynodicMonth, 1.0);
}

}  // namespace
}  // namespace velorin
