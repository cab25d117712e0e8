/*
 * Tests the time-lord techniques: sect and the lots, firdaria, zodiacal releasing and profections.
 * The fixture computes a natal chart through the pipeline and reduces it with timeLordChart.
 * handMade builds a chart with fixed places, so the lot signs can be worked out by hand. Releasing
 * tests build parent periods directly and check that each level's sub-periods tile their parent.
 * Profection tests check year and month boundaries against the Sun's computed longitude.
 */
#include "techniques/time_lords.h"

#include <gtest/gtest.h>

#include <numeric>

#include "chart/ephemeris.h"
#include "chart/pipeline.h"
#include "foundations/angles.h"
#include "techniques/longitude_search.h"

namespace velorin {
namespace {

// 1e-6 day is about 0.09 seconds.
constexpr double kClose = 1e-6;  // days: a tenth of a second

// São Paulo, 15 March 1985: the natal chart at a clock time.
class TimeLordCharts : public ::testing::Test {
 protected:
  Workspace ws;
  DefaultChartSettings settings;
  ChartPipeline pipeline{ws, settings};
  // Each call recomputes the natal chart in the same workspace; the returned chart is a value, so
  // earlier results are kept.
  TimeLordChart at(const std::string& time) {
    EXPECT_EQ(pipeline.computeNatal({"", "", "15.03.1985", false, true, time, "03.00 W", false, "23.33.00 S",
                                     "046.38.00 W"}),
              EntryRefusal::None);
    return timeLordChart(ws.natal());
  }
  // The two charts a minute apart on either side of sunrise: the Sun just below the horizon,
  // then just above it.
  std::pair<TimeLordChart, TimeLordChart> aroundSunrise() {
    TimeLordChart before = at("05:30:00");
    // Steps a minute at a time from 05:31 to 06:59 and stops at the first change of sect.
    for (int minute = 31; minute < 120; ++minute) {
      char time[9];
      // Minute 75 gives "06:15:00".
      std::snprintf(time, sizeof time, "%02d:%02d:00", 5 + minute / 60, minute % 60);
      TimeLordChart next = at(time);
      if (next.diurnal != before.diurnal) return {before, next};
      before = next;
    }
    ADD_FAILURE() << "no sunrise found";
    return {before, before};
  }
};

TEST_F(TimeLordCharts, SectTurnsAtSunriseAndSwapsTheLotsAndTheFirdaria) {
  const auto [night, day] = aroundSunrise();
  ASSERT_FALSE(night.diurnal);
  ASSERT_TRUE(day.diurnal);
  // The Sun stands within a degree of the Ascendant on both sides of the horizon.
  EXPECT_LT(separation(night.sun - night.ascendant), 1.0);
  EXPECT_LT(separation(day.sun - day.ascendant), 1.0);
  EXPECT_LT(norm360(night.sun - night.ascendant), 180);  // below: the Ascendant's half towards the IC
  EXPECT_GT(norm360(day.sun - day.ascendant), 180);
  // Fortune = Ascendant + Moon − Sun by day, + Sun − Moon by night; Spirit the reverse.
  EXPECT_NEAR(day.fortune(), norm360(day.ascendant + day.moon - day.sun), 1e-9);
  EXPECT_NEAR(day.spirit(), norm360(day.ascendant + day.sun - day.moon), 1e-9);
  EXPECT_NEAR(night.fortune(), norm360(night.ascendant + night.sun - night.moon), 1e-9);
  EXPECT_NEAR(night.spirit(), norm360(night.ascendant + night.moon - night.sun), 1e-9);
  // By day the firdaria open with the Sun, by night with the Moon.
  EXPECT_EQ(firdaria(day, FirdariaVariant::Standard, 365.25).front().lord, kSun);
  EXPECT_EQ(firdaria(night, FirdariaVariant::Standard, 365.25).front().lord, kMoon);
}

TEST(TimeLordSect, TheMidheavensSideIsAboveEvenWhereItFallsBelowTheAscendantsUsualHalf) {
  // Ascendant 0° Aries, Midheaven 270°: the Sun at 300° is above, at 100° below.
  EXPECT_TRUE(isDiurnal(300, 0, 270));
  EXPECT_FALSE(isDiurnal(100, 0, 270));
  // A polar chart whose Midheaven lies on the other side of the axis turns the answer.
  EXPECT_TRUE(isDiurnal(100, 0, 80));
}

TEST(TimeLordTables, RulersAreTheTraditionalOnes) {
  // The rulers of signs 1 to 12, starting from Aries.
  const int rulers[] = {kMars, kVenus, kMercury, kMoon, kSun, kMercury, kVenus, kMars, kJupiter, kSaturn, kSaturn, kJupiter};
  for (int sign = 1; sign <= 12; ++sign) EXPECT_EQ(traditionalRuler(sign), rulers[sign - 1]) << sign;
}

// ---- Firdaria --------------------------------------------------------------------------------

TimeLordChart handMade(bool diurnal, double jd = 2446000.5) {
  // Day chart: Ascendant 100°, Sun 20°, Moon 250°. Night chart: the Sun moves to 200°.
  TimeLordChart c;
  c.jdUT = jd;
  c.diurnal = diurnal;
  c.ascendant = 100;  // Cancer rising
  c.sun = diurnal ? 20 : 200;
  c.moon = 250;
  c.midheaven = 10;
  // The tropical Sun is set equal to the Sun, as no ayanamsa applies to these places.
  c.tropicalSun = c.sun;
  return c;
}

TEST(Firdaria, MajorOrderOfEachSectAndVariantAndTheCycleOfSeventyFiveYears) {
  struct Case {
    bool diurnal;
    FirdariaVariant variant;
    std::vector<int> lords;
  };
  const Case cases[] = {
      {true, FirdariaVariant::Standard, {kSun, kVenus, kMercury, kMoon, kSaturn, kJupiter, kMars, kNorthNode, kSouthNode}},
      {true, FirdariaVariant::Bonatti, {kSun, kVenus, kMercury, kMoon, kSaturn, kJupiter, kMars, kNorthNode, kSouthNode}},
      {false, FirdariaVariant::Standard, {kMoon, kSaturn, kJupiter, kMars, kSun, kVenus, kMercury, kNorthNode, kSouthNode}},
      {false, FirdariaVariant::Bonatti, {kMoon, kSaturn, kJupiter, kMars, kNorthNode, kSouthNode, kSun, kVenus, kMercury}},
  };
  for (const Case& c : cases)
    for (double year : {365.25, 365.2422}) {
      const TimeLordChart chart = handMade(c.diurnal);
      const std::vector<FirdariaPeriod> table = firdaria(chart, c.variant, year);
      std::vector<int> majors;
      double end = chart.jdUT;
      for (const FirdariaPeriod& p : table)
        if (p.level == 1) {
          // Exact equality: each major period starts where the one before ended.
          EXPECT_DOUBLE_EQ(p.start, end);  // the major periods follow each other without a gap
          majors.push_back(p.lord);
          end = p.end;
        }
      EXPECT_EQ(majors, c.lords);
      // The nine major periods add up to 75 years of whatever year length is given.
      EXPECT_NEAR(end - chart.jdUT, 75 * year, kClose);
    }
}

TEST(Firdaria, SubPeriodsAreSevenEqualPartsFromTheLordRoundTheDiurnalOrderAndNodesHaveNone) {
  const std::vector<FirdariaPeriod> table = firdaria(handMade(false), FirdariaVariant::Standard, 365.25);
  const int seven[] = {kSun, kVenus, kMercury, kMoon, kSaturn, kJupiter, kMars};
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].level != 1) continue;
    const FirdariaPeriod& major = table[i];
    std::vector<FirdariaPeriod> subs;
    // A major's sub-periods are the level-2 entries that directly follow it in the table.
    for (std::size_t j = i + 1; j < table.size() && table[j].level == 2; ++j) subs.push_back(table[j]);
    if (major.lord == kNorthNode || major.lord == kSouthNode) {
      EXPECT_TRUE(subs.empty());
      continue;
    }
    ASSERT_EQ(subs.size(), 7u) << lordKey(major.lord);
    // The lord's place in the seven; the Moon at index 3 gives Moon, Saturn, Jupiter, Mars, Sun,
    // Venus, Mercury.
    const int first = static_cast<int>(std::find(std::begin(seven), std::end(seven), major.lord) - std::begin(seven));
    double start = major.start;
    for (std::size_t k = 0; k < 7; ++k) {
      EXPECT_EQ(subs[k].lord, seven[(static_cast<std::size_t>(first) + k) % 7]);
      EXPECT_DOUBLE_EQ(subs[k].start, start);
      EXPECT_NEAR(subs[k].end - subs[k].start, (major.end - major.start) / 7, kClose);
      start = subs[k].end;
    }
    // Exact equality: the seventh sub-period closes exactly at the major's end.
    EXPECT_EQ(subs.back().end, major.end);
  }
}

// ---- Zodiacal releasing ----------------------------------------------------------------------

constexpr int kCapricorn = 10, kCancer = 4, kAries = 1, kAquarius = 11;

// A period of the given length in days, starting at start.
ReleasingPeriod parentOf(int sign, int level, double start, double days) {
  ReleasingPeriod p;
  p.sign = sign;
  p.level = level;
  p.start = start;
  p.end = start + days;
  return p;
}

void expectTiles(const ReleasingPeriod& parent, const std::vector<ReleasingPeriod>& subs) {
  // An ASSERT inside a void helper returns only from the helper; the calling test goes on.
  ASSERT_FALSE(subs.empty());
  EXPECT_EQ(subs.front().start, parent.start);
  EXPECT_EQ(subs.back().end, parent.end);
  for (std::size_t k = 1; k < subs.size(); ++k) EXPECT_EQ(subs[k].start, subs[k - 1].end);
  for (const ReleasingPeriod& s : subs) EXPECT_EQ(s.level, parent.level + 1);
}

TEST(ZodiacalReleasing, LevelTwoLoosesTheBondInsideCapricorn) {
  // 27 years of Capricorn hold 27 × 12 = 324 months; the twelve signs from Capricorn take 211.
  const ReleasingPeriod capricorn = parentOf(kCapricorn, 1, 0, 27 * 360.0);
  const std::vector<ReleasingPeriod> subs = releasingSubPeriods(capricorn, kAries, 360);
  expectTiles(capricorn, subs);
  ASSERT_GT(subs.size(), 13u);
  for (std::size_t k = 0; k < 12; ++k) {
    EXPECT_EQ(subs[k].sign, signAfter(kCapricorn, static_cast<int>(k)));
    EXPECT_FALSE(subs[k].loosing);
    // Each of the first twelve signs lasts its releasing years in months: releasingYears × 30
    // days.
    EXPECT_DOUBLE_EQ(subs[k].end - subs[k].start, releasingYears(subs[k].sign) * 30.0);
  }
  // The thirteenth begins in Cancer, opposite Capricorn, and the signs run on from there.
  EXPECT_EQ(subs[12].sign, kCancer);
  EXPECT_TRUE(subs[12].loosing);
  EXPECT_EQ(subs[13].sign, signAfter(kCancer, 1));
  EXPECT_FALSE(subs[13].loosing);
  // The twelve signs end after 211 months, so the jump to Cancer comes at 211 × 30 = 6330 days.
  EXPECT_NEAR(subs[12].start, 211 * 30.0, kClose);
}

TEST(ZodiacalReleasing, LevelThreeIsCutAtItsParentsEnd) {
  // Aries at level 2: 15 months = 180 level-3 units; from Aries through Capricorn 169, so
  // Aquarius (30) gets 11 and ends with its parent.
  const double start = 2450000.5;
  // 15 months of 30 days make 450 days; split into 180 level-3 units, each unit is 2.5 days.
  const ReleasingPeriod aries = parentOf(kAries, 2, start, 15 * 30.0);
  const std::vector<ReleasingPeriod> subs = releasingSubPeriods(aries, kAries, 360);
  expectTiles(aries, subs);
  // Aries through Aquarius are eleven signs; the last one is cut to 11 units, or 27.5 days.
  ASSERT_EQ(subs.size(), 11u);
  EXPECT_EQ(subs.back().sign, kAquarius);
  EXPECT_NEAR(subs.back().end - subs.back().start, 11 * 2.5, kClose);
  // Level 4 under each of them tiles it, in units of Y / 1728 days.
  for (const ReleasingPeriod& p : subs) expectTiles(p, releasingSubPeriods(p, kAries, 360));
  // A level-4 unit is 360 / 1728 days, so Aries' 15 units take 3.125 days.
  EXPECT_NEAR(releasingSubPeriods(subs.front(), kAries, 360).front().end - subs.front().start, 15 * 360.0 / 1728,
              kClose);
  // Level 4 has no further levels beneath it, so its sub-periods come back empty.
  EXPECT_TRUE(releasingSubPeriods(releasingSubPeriods(subs.front(), kAries, 360).front(), kAries, 360).empty());
}

TEST(ZodiacalReleasing, LevelOneRunsFromTheLotsSignAndLevelTwoTilesItForBothLotsAndYears) {
  // Spirit by day is 100 + 20 − 250 = −130 → 230°.
  const TimeLordChart chart = handMade(true);  // Fortune 100 + 250 − 20 = 330°, Pisces; Spirit 230°, Scorpio
  const int fortuneSign = signOf(chart.fortune());
  ASSERT_EQ(fortuneSign, 12);
  for (ReleasingLot lot : {ReleasingLot::Fortune, ReleasingLot::Spirit})
    for (double year : {360.0, 365.25}) {
      // The periods are asked to cover 120 years.
      const std::vector<ReleasingPeriod> one = releasingLevelOne(chart, lot, year, 120 * 365.25);
      EXPECT_EQ(one.front().sign, lot == ReleasingLot::Fortune ? 12 : 8);
      EXPECT_EQ(one.front().start, chart.jdUT);
      EXPECT_GE(one.back().end, chart.jdUT + 120 * 365.25);
      for (std::size_t k = 0; k < one.size(); ++k) {
        // Level-one periods last releasingYears of their sign, in whole years of the given length.
        EXPECT_DOUBLE_EQ(one[k].end - one[k].start, releasingYears(one[k].sign) * year);
        if (k > 0) {
          EXPECT_EQ(one[k].sign, signAfter(one[k - 1].sign, 1));
        }
        // Level 2 is split with Fortune's sign passed as the reference sign, for both lots.
        expectTiles(one[k], releasingSubPeriods(one[k], fortuneSign, year));
      }
    }
  // Angles counted from Fortune's sign (Pisces): Pisces 1, Gemini 4, Virgo 7, Sagittarius 10.
  const int angles[] = {0, 0, 4, 0, 0, 7, 0, 0, 10, 0, 0, 1};
  // releasingAngle returns 1, 4, 7 or 10 for the angular signs counted from the given sign, and 0
  // for the rest.
  for (int sign = 1; sign <= 12; ++sign) EXPECT_EQ(releasingAngle(sign, 12), angles[sign - 1]) << sign;
}

// ---- Profections -----------------------------------------------------------------------------

TEST_F(TimeLordCharts, ProfectionYearsRunFromSolarReturnToSolarReturn) {
  const TimeLordChart chart = at("14:20:00");
  const int ascendantSign = signOf(chart.ascendant);
  for (int point : kProfectionPoints) {
    // Asking for 40 years returns ages 0 through 40, which makes 41 entries.
    const std::vector<ProfectionYear> years = profectionYears(chart, point, 40);
    ASSERT_EQ(years.size(), 41u);
    EXPECT_EQ(years.front().start, chart.jdUT);
    const int first = signOf(profectionPointLongitude(chart, point));
    for (const ProfectionYear& y : years) {
      EXPECT_EQ(y.sign, signAfter(first, y.age));
      // The house counts from the Ascendant's sign: house 1 is that sign, house 2 the next.
      EXPECT_EQ(signAfter(ascendantSign, y.house - 1), y.sign);
      EXPECT_EQ(y.lord, traditionalRuler(y.sign));
      // Each year ends at a solar return: the Sun back at the natal tropical longitude within 1e-6
      // degree.
      EXPECT_NEAR(signedGap(calcBody(kFlagSpeed, kSun, y.end).longitude, chart.tropicalSun), 0, 1e-6);
      // Solar returns are about a tropical year apart.
      EXPECT_NEAR(y.end - y.start, 365.2422, 0.1);
      if (y.age > 0) {
        EXPECT_EQ(y.start, years[static_cast<std::size_t>(y.age - 1)].end);
      }
    }
  }
  // Across the thirtieth birthday: an hour before the return it is still the year of age 29.
  const double birthday = profectionYears(chart, kAscendant, 30).back().start;
  EXPECT_EQ(profectionAgeAt(chart, birthday - 1.0 / 24), 29);
  EXPECT_EQ(profectionAgeAt(chart, birthday + 1.0 / 24), 30);
  // Half a day after birth still falls in age 0.
  EXPECT_EQ(profectionAgeAt(chart, chart.jdUT + 0.5), 0);
}

TEST_F(TimeLordCharts, MonthlyProfectionsEqualAndSolar) {
  const TimeLordChart chart = at("14:20:00");
  // The year of age 25.
  const ProfectionYear year = profectionYears(chart, kAscendant, 25).back();
  for (MonthlyProfection variant : {MonthlyProfection::Equal, MonthlyProfection::Solar}) {
    const std::vector<ProfectionMonth> months = profectionMonths(chart, year, variant);
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months.front().start, year.start);
    EXPECT_EQ(months.back().end, year.end);
    for (const ProfectionMonth& m : months) {
      // Month m advances m signs from the year's sign, with m counted from 0.
      EXPECT_EQ(m.sign, signAfter(year.sign, m.month));
      EXPECT_EQ(m.lord, traditionalRuler(m.sign));
      if (m.month > 0) {
        EXPECT_EQ(m.start, months[static_cast<std::size_t>(m.month - 1)].end);
      }
      if (variant == MonthlyProfection::Equal) {
        EXPECT_NEAR(m.end - m.start, (year.end - year.start) / 12, kClose);
      } else {  // each month begins when the Sun has gone on 30° more
        // A solar month m begins when the Sun has reached the natal tropical longitude plus 30 × m
        // degrees.
        EXPECT_NEAR(signedGap(calcBody(kFlagSpeed, kSun, m.start).longitude, chart.tropicalSun + 30.0 * m.month), 0,
                    1e-6);
      }
    }
  }
}

}  // namespace
}  // namespace velorin
