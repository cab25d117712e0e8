#include "techniques/conjunctions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/ephemeris.h"
#include "chart/pipeline.h"
#include "foundations/angles.h"
#include "techniques/lunations.h"
#include "techniques/sky_fixtures.h"

namespace velorin {
namespace {

using velorin::testing::dayUT;
using velorin::testing::longitudeGap;

const std::int32_t kFlags = conjunctionFlags();

TEST(Conjunctions, JupiterSaturnTriplePassesAndTheConjunctionOf2020) {
  struct Case {
    const char* from;
    const char* to;
    std::vector<const char*> dates;  // UT days of the passes
  };
  const Case cases[] = {
      {"+01.01.1940", "+01.01.1942", {"+08.08.1940", "+20.10.1940", "+15.02.1941"}},
      {"+01.01.1980", "+01.01.1982", {"+31.12.1980", "+04.03.1981", "+24.07.1981"}},
      {"+01.01.2020", "+01.01.2022", {"+21.12.2020"}},
  };
  for (const Case& c : cases) {
    const auto found = findConjunctions(dayUT(c.from), dayUT(c.to), kJupiter, kSaturn, kFlags);
    ASSERT_EQ(found.size(), c.dates.size()) << c.from;
    for (std::size_t i = 0; i < found.size(); ++i) {
      const Conjunction& j = found[i];
      EXPECT_GE(j.jdUT, dayUT(c.dates[i])) << c.dates[i];
      EXPECT_LT(j.jdUT, dayUT(c.dates[i]) + 1) << c.dates[i];
      // Exact to the second: both bodies stand at the stored longitude, the moment a whole second.
      EXPECT_NEAR(j.jdUT * 86400, std::round(j.jdUT * 86400), 1e-3);
      EXPECT_LT(std::fabs(longitudeGap(longitude(j.jdUT, kFlags, kSaturn), j.longitude)), 2e-5);
      // The middle pass of a triple conjunction happens with both bodies retrograde.
      const bool middle = found.size() == 3 && i == 1;
      EXPECT_EQ(motionMark(j), middle ? 'R' : 'D') << c.dates[i];
    }
  }
  // 21 December 2020 at 0°29' Aquarius.
  const auto great = findConjunctions(dayUT("+01.12.2020"), dayUT("+01.01.2021"), kJupiter, kSaturn, kFlags);
  ASSERT_EQ(great.size(), 1u);
  EXPECT_NEAR(great[0].longitude, 300 + 29.0 / 60, 1.0 / 60);
  EXPECT_STREQ(motionOfBodies(great[0]), "DD");
}

TEST(Conjunctions, MotionIsJudgedPerBody) {
  // Jupiter direct and Uranus retrograde in July 1927; Saturn direct and Pluto retrograde in
  // October 1914: the mark names the retrograde body.
  struct Case {
    int first, second;
    const char* from;
    const char* to;
  };
  for (const Case& c : {Case{kJupiter, kUranus, "+01.07.1927", "+01.08.1927"},
                        Case{kSaturn, kPluto, "+01.10.1914", "+01.11.1914"}}) {
    const auto found = findConjunctions(dayUT(c.from), dayUT(c.to), c.first, c.second, kFlags);
    ASSERT_EQ(found.size(), 1u) << c.from;
    EXPECT_FALSE(found[0].firstRetrograde) << c.from;
    EXPECT_TRUE(found[0].secondRetrograde) << c.from;
    EXPECT_EQ(motionMark(found[0]), '2');
    EXPECT_STREQ(motionOfBodies(found[0]), "DR");
  }
}

TEST(Conjunctions, AllPairsInTimeOrderWithinTheSpan) {
  const double from = dayUT("+01.01.2000"), to = dayUT("+01.01.2010");
  const auto all = findAllConjunctions(from, to, kFlags);
  ASSERT_FALSE(all.empty());
  int pairs[16][16] = {};
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_GE(all[i].jdUT, from);
    EXPECT_LT(all[i].jdUT, to);
    if (i > 0) {
      EXPECT_LE(all[i - 1].jdUT, all[i].jdUT);
    }
    ++pairs[all[i].first][all[i].second];
  }
  // Mars meets Jupiter every two years or so; Uranus never meets Neptune or Pluto in these years.
  EXPECT_GE(pairs[kMars][kJupiter], 4);
  EXPECT_EQ(pairs[kUranus][kNeptune], 0);
  // A span that ends at a conjunction leaves it to the next span.
  const auto first = findConjunctions(from, to, kMars, kJupiter, kFlags);
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(findConjunctions(from, first[0].jdUT, kMars, kJupiter, kFlags).empty());
  EXPECT_EQ(findConjunctions(first[0].jdUT, to, kMars, kJupiter, kFlags).size(), first.size());
}

TEST(Conjunctions, StoredMomentChoiceAndTheArrows) {
  // Stored moments of one pair, 300 days apart: the chart's moment x is compared with
  // x + offset.
  const double o = kStoredMomentOffset;
  const std::vector<double> stored{1000.5, 1300.5, 1600.5};
  struct Case {
    double jd;
    int direction;
    double expected;
  };
  const Case cases[] = {
      {1100 - o, 0, 1000.5 - o},  // nearer the earlier
      {1200 - o, 0, 1300.5 - o},  // nearer the later
      {1150.5 - o, 0, 1000.5 - o},  // a tie goes to the earlier
      {1200 - o, 1, 1000.5 - o},
      {1200 - o, 2, 1300.5 - o},
      {900 - o, 1, 1000.5 - o},   // before the first: the first
      {1900 - o, 2, 1600.5 - o},  // after the last: the last
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(chooseStoredConjunction(stored, c.jd, c.direction), c.expected)
        << c.jd << " " << c.direction;
  // The arrows: 20 days before a conjunction backwards gives the one before, 20 days after it
  // forwards the one after.
  EXPECT_DOUBLE_EQ(chooseStoredConjunction(stored, 1300.5 - o - 20, 1), 1000.5 - o);
  EXPECT_DOUBLE_EQ(chooseStoredConjunction(stored, 1300.5 - o + 20, 2), 1600.5 - o);
  EXPECT_TRUE(std::isnan(chooseStoredConjunction({}, 1200, 0)));
}

TEST(Conjunctions, ChartSearchKeepsTheDateTextGregorian) {
  DefaultChartSettings settings;
  Workspace ws;
  ChartPipeline pipeline{ws, settings};
  const double great = findConjunctions(dayUT("+01.12.2020"), dayUT("+01.01.2021"), kJupiter,
                                        kSaturn, kFlags)[0].jdUT;
  int askedKey = 0;
  registerConjunctionSearch(pipeline, [&](int key) {
    askedKey = key;
    return std::vector<double>{great + kStoredMomentOffset};
  });
  ws.setCurrentSlot(2);
  ws.techniqueCode = kConjunctionTechnique;
  // A chart kept in the Julian calendar: its date text stays Gregorian, the display converts.
  BirthEntry entry{"Conjuncoes", "Greenwich", "01.11.2020", false, false, "12:00:00",
                   "00.00 GMT", false, "51.28.00 N", "000.00.00 W"};
  ASSERT_EQ(pipeline.enterBirthData(2, entry), EntryRefusal::None);
  ws.techniqueParam = pairKey(kJupiter, kSaturn);
  ws.techniqueParam2 = 0;
  pipeline.prepareChart(kConjunctionTechnique, 2);
  pipeline.computeChart(kConjunctionTechnique, 2);
  EXPECT_EQ(askedKey, 103);
  EXPECT_EQ(storedPair(askedKey), 152);
  EXPECT_NEAR(ws.slot(2).jdUT, great, 1e-6);
  EXPECT_EQ(ws.slot(2).birth.dateText, "+21.12.2020");
}

TEST(Development, DatesStepsAndPairs) {
  const double start = dayUT("+01.01.2020");
  struct Case {
    int stored;
    double step;
  };
  for (const Case c : {Case{1, 1}, Case{3, 3}, Case{7, 7}, Case{30, 30.5}, Case{5, 1}}) {
    const DevelopmentTable t = conjunctionDevelopment(start, c.stored, kFlags, defaultAspectSettings());
    EXPECT_EQ(t.step, c.step) << c.stored;
    EXPECT_DOUBLE_EQ(t.rows[30].jdUT, start + 30 * c.step) << c.stored;
    // Phases only for daily steps.
    int phases = 0;
    for (const DevelopmentRow& r : t.rows) phases += r.phase != 0;
    EXPECT_EQ(phases >= 4, c.step == 1) << c.stored;
  }
  EXPECT_EQ(developmentPairs()[0].first, kNeptune);
  EXPECT_EQ(developmentPairs()[0].second, kPluto);
  EXPECT_EQ(developmentPairs()[9].first, kJupiter);
  EXPECT_EQ(developmentPairs()[9].second, kSaturn);
  EXPECT_EQ(developmentPairs()[14].first, kMars);
  EXPECT_EQ(developmentPairs()[14].second, kJupiter);
  // Jupiter conjunct Saturn in the days of 21 December 2020, the rows' longitudes those of the
  // ephemeris.
  const DevelopmentTable dec = conjunctionDevelopment(dayUT("+10.12.2020"), 1, kFlags, defaultAspectSettings());
  EXPECT_EQ(dec.rows[11].kind[9], 1);
  EXPECT_DOUBLE_EQ(dec.rows[11].longitude[kSaturn - kMars], longitude(dec.rows[11].jdUT, kFlags, kSaturn));
}

TEST(Development, PhaseRowAcrossAMonth) {
  // January 2027: new Moon 7th 20:24, first quarter 15th, full Moon 22nd, last quarter 29th (UT).
  const double start = dayUT("+01.01.2027");
  const auto codes = developmentPhases(start, kFlags);
  EXPECT_EQ(codes[6], 1);
  for (int day = 0; day < kDevelopmentDates; ++day) {
    if (codes[static_cast<std::size_t>(day)] == 0) continue;
    // Each marked day holds the moment of its phase.
    const int phase = codes[static_cast<std::size_t>(day)] - 1;
    const double moment = phaseSearch(phase, start + day + 0.5, kFlags);
    EXPECT_GE(moment, start + day) << day;
    EXPECT_LT(moment, start + day + 1) << day;
  }
  int marked = 0;
  for (int c : codes) marked += c != 0;
  EXPECT_EQ(marked, 4);
  // A phase exactly at midnight marks the day it opens, not the day before.
  const double newMoon = phaseSearch(0, start + 7, kFlags);
  const auto fromIt = developmentPhases(newMoon, kFlags);
  EXPECT_EQ(fromIt[0], 1);
}

}  // namespace
}  // namespace velorin
