/*
 * Checks the sky searches against known events and against the ephemeris itself: eclipses, Moon
 * phases, sign ingresses, stations and void-of-course Moons. Most tests re-evaluate longitudes at
 * each found time, so an event is judged by what the sky does there, not only by its listed date.
 * The void test links two searches: each void must end exactly at an ingress that findIngresses
 * reports.
 */
#include "techniques/sky_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "chart/ephemeris.h"
#include "foundations/calendar.h"
#include "techniques/sky_fixtures.h"
#include "techniques/longitude_search.h"

namespace velorin {
namespace {

// Speed is requested so that stations and retrograde flags can be read from the results.
constexpr std::int32_t kFlags = kFlagSpeed;

using velorin::testing::dayUT;
using velorin::testing::longitudeGap;

TEST(SkyEvents, EclipsesOfEveryKind) {
  struct Known {
    const char* date;
    // Each found eclipse counts as a match when it lies within 0.01 day, about 14 minutes, of this
    // time.
    const char* time;  // greatest eclipse, UT
    int body;
    const char* type;
  };
  const Known known[] = {{"+25.10.2022", "11:00:00", kSun, "partial"},
                         {"+08.11.2022", "10:59:00", kMoon, "total"},
                         {"+20.04.2023", "04:17:00", kSun, "hybrid"},
                         {"+05.05.2023", "17:23:00", kMoon, "penumbral"},
                         {"+14.10.2023", "17:59:00", kSun, "annular"},
                         {"+28.10.2023", "20:14:00", kMoon, "partial"},
                         {"+08.04.2024", "18:17:00", kSun, "total"}};
  const std::vector<SkyEvent> found = findEclipses(dayUT("+01.10.2022"), dayUT("+01.05.2024"));
  // The window of October 2022 to May 2024 holds the seven listed eclipses plus one more.
  ASSERT_EQ(found.size(), std::size(known) + 1);  // and the penumbral lunar eclipse of March 2024
  for (const Known& k : known) {
    const double jd = dayUT(k.date, k.time);
    auto it = std::find_if(found.begin(), found.end(), [&](const SkyEvent& e) { return std::fabs(e.jdUT - jd) < 0.01; });
    ASSERT_NE(it, found.end()) << k.date;
    EXPECT_EQ(it->body, k.body) << k.date;
    EXPECT_EQ(it->eclipseType, k.type) << k.date;
  }
}

TEST(SkyEvents, TwelvePhasesAcrossAYearEndInOrderAndExact) {
  // About 90 days, spanning a year end, hold at least twelve quarter phases.
  const std::vector<SkyEvent> phases = findMoonPhases(dayUT("+15.11.2026"), dayUT("+13.02.2027"), kFlags);
  ASSERT_GE(phases.size(), 12u);
  for (std::size_t i = 0; i < phases.size(); ++i) {
    const SkyEvent& p = phases[i];
    if (i > 0) {
      // Phases run 0 to 3 and wrap, so after 3 comes 0.
      EXPECT_EQ(p.phase, (phases[i - 1].phase + 1) % 4);
      // A quarter of a synodic month is about 7.38 days; the 1.5-day slack allows for the Moon's
      // changing speed.
      EXPECT_NEAR(p.jdUT - phases[i - 1].jdUT, 29.53 / 4, 1.5);
    }
    // Moon minus Sun, folded into [−180, 180); phase k must sit at 90 × k, so a full Moon appears
    // near ±180.
    const double elongation = longitudeGap(longitude(p.jdUT, kFlags, kMoon), longitude(p.jdUT, kFlags, kSun));
    EXPECT_LT(std::fabs(longitudeGap(elongation, 90.0 * p.phase)), 13.0 * kOneSecond) << p.jdUT;
  }
}

TEST(SkyEvents, IngressesIntoEverySignAndRetrogradeReentries) {
  // The Moon over a month: every sign entered, each the next after the one before.
  const std::vector<SkyEvent> moon = findIngresses(dayUT("+01.01.2020"), dayUT("+01.02.2020"), kFlags, kMoon, kMoon);
  std::set<int> signs;
  for (std::size_t i = 0; i < moon.size(); ++i) {
    signs.insert(moon[i].sign);
    if (i > 0) {
      EXPECT_EQ(moon[i].sign, moon[i - 1].sign % 12 + 1);
    }
    // Just before it the Moon stands in the sign before, just after in the sign entered.
    const double before = longitude(moon[i].jdUT - kOneMinute, kFlags, kMoon);
    const double after = longitude(moon[i].jdUT + kOneMinute, kFlags, kMoon);
    // Signs are numbered 1 to 12 from 0° Aries, so 95° gives sign 4.
    EXPECT_EQ(static_cast<int>(after / 30) + 1, moon[i].sign);
    // (sign + 10) % 12 + 1 is the sign before: sign 1 gives 12, sign 5 gives 4.
    EXPECT_EQ(static_cast<int>(before / 30) + 1, (moon[i].sign + 10) % 12 + 1);
  }
  EXPECT_EQ(signs.size(), 12u);
  // The Moon stays about two and a half days in a sign, so its first entry comes within 2.6 days
  // of the start.
  EXPECT_NEAR(moon.front().jdUT, dayUT("+01.01.2020"), 2.6);  // the first entry after the start

  // The Sun into Aries is the March equinox; Mercury's retrograde loop of February 2027 takes
  // it back into Aquarius and forward into Pisces again.
  const std::vector<SkyEvent> year = findIngresses(dayUT("+01.01.2027"), dayUT("+01.01.2028"), kFlags);
  auto aries = std::find_if(year.begin(), year.end(), [](const SkyEvent& e) { return e.body == kSun && e.sign == 1; });
  ASSERT_NE(aries, year.end());
  EXPECT_NEAR(aries->jdUT, dayUT("+20.03.2027", "20:24:00"), 0.01);
  int mercuryIntoPisces = 0;
  bool mercuryBack = false;
  for (const SkyEvent& e : year) {
    // Only events up to May 2027 are counted, which confines the check to the February loop.
    if (e.body != kMercury || e.jdUT > dayUT("+01.05.2027")) continue;
    if (e.sign == 12 && !e.retrograde) ++mercuryIntoPisces;
    if (e.sign == 11 && e.retrograde) mercuryBack = true;
  }
  EXPECT_TRUE(mercuryBack);
  // Mercury enters Pisces directly twice: before the loop and after it.
  EXPECT_EQ(mercuryIntoPisces, 2);
}

TEST(SkyEvents, StationsAlternateAndStandStill) {
  const std::vector<SkyEvent> stations = findStations(dayUT("+01.01.2026"), dayUT("+01.01.2028"), kFlags);
  // The last retrograde flag per body, to check that stations alternate.
  std::map<int, bool> last;
  for (const SkyEvent& s : stations) {
    double lon = 0, speed = 0;
    longitudeAndSpeed(s.jdUT, kFlags, s.body, lon, speed);
    // At a station the speed in longitude is all but zero.
    EXPECT_LT(std::fabs(speed), 0.001) << s.body << " " << s.jdUT;
    if (last.count(s.body)) {
      EXPECT_NE(last[s.body], s.retrograde) << s.body << " " << s.jdUT;
    }
    last[s.body] = s.retrograde;
  }
  // Two years are enough for every body from Mercury to Pluto to station at least once.
  for (int body = kMercury; body <= kPluto; ++body) EXPECT_TRUE(last.count(body)) << body;
}

TEST(SkyEvents, VoidMoonFromTheLastAspectToTheNextSign) {
  const double from = dayUT("+01.03.2027"), to = dayUT("+15.03.2027");
  // The ingress search is padded by 3 days on each side so a void near either edge still finds its
  // ending entry.
  const std::vector<SkyEvent> entries = findIngresses(from - 3, to + 3, kFlags, kMoon, kMoon);
  const std::vector<SkyEvent> voids = findVoidMoons(from, to, kFlags);
  ASSERT_GE(voids.size(), 5u);
  for (const SkyEvent& v : voids) {
    EXPECT_LT(v.jdUT, v.end);
    // A void must end at an ingress time to within 1e-9 day, which means the same computed moment.
    auto entry = std::find_if(entries.begin(), entries.end(), [&](const SkyEvent& e) { return std::fabs(e.jdUT - v.end) < 1e-9; });
    ASSERT_NE(entry, entries.end()) << v.end;
    EXPECT_EQ(entry->sign, v.sign);
    ASSERT_NE(v.lastAspectBody, 0);
    // At the void's start the Moon stands at the exact last aspect to that body, within 1e-3
    // degree.
    const double angle = std::fabs(longitudeGap(longitude(v.jdUT, kFlags, kMoon), longitude(v.jdUT, kFlags, v.lastAspectBody)));
    EXPECT_NEAR(angle, v.lastAspect, 1e-3) << v.jdUT;
  }
  // Counting Uranus to Pluto too can only end a void later, never earlier.
  const std::vector<SkyEvent> modern = findVoidMoons(from, to, kFlags, true);
  // The two lists are compared index by index, so both must hold the same voids in the same order.
  ASSERT_EQ(modern.size(), voids.size());
  for (std::size_t i = 0; i < voids.size(); ++i) EXPECT_GE(modern[i].jdUT, voids[i].jdUT - 1e-9);
}

}  // namespace
}  // namespace velorin
