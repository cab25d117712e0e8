#include "techniques/transits.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/aspects.h"
#include "chart/ephemeris.h"
#include "chart/pipeline.h"
#include "foundations/calendar.h"

namespace velorin {
namespace {

constexpr double kSecond = 1.0 / 86400;

// A natal chart computed by the pipeline with the built-in settings.
struct NatalFixture {
  Workspace workspace;
  DefaultChartSettings settings;
  AspectSettings aspects = defaultAspectSettings();
  NatalFixture() {
    ChartPipeline pipeline(workspace, settings);
    BirthEntry e{"Ana", "São Paulo", "15.03.1985", false, true, "14:30:00", "03.00 W", false,
                 "23.33.00 S", "046.38.00 W"};
    EXPECT_EQ(pipeline.computeNatal(e), EntryRefusal::None);
  }
  const ChartRecord& natal() { return workspace.natal(); }
  TransitInputs inputs() { return {natal(), kFlagSpeed, aspects}; }
};

double gap(double a, double b) {
  double d = std::fmod(a - b + 540.0, 360.0) - 180.0;
  return d;
}

TEST(Transits, LongitudeRangeAcrossAries) {
  struct Case {
    std::vector<double> longitudes;
    double lowest, highest;
  };
  const Case cases[] = {
      {{350, 355, 3, 10}, 350, 370},           // forward across 0° Aries
      {{5, 358, 352}, 352, 365},               // backward across it
      {{100, 120, 140}, 100, 140},             // one side: plain extremes
      {{200, 190, 185, 195}, 185, 200},        // a loop without the crossing
      {{340, 359, 10, 359, 345}, 340, 370},    // across and back: both jumps corrected
  };
  for (const Case& c : cases) {
    TransitRecord r;
    r.rows = static_cast<int>(c.longitudes.size());
    for (std::size_t i = 0; i < c.longitudes.size(); ++i) r.longitude[i + 1] = c.longitudes[i];
    auto [lowest, highest] = transitLongitudeRange(r);
    EXPECT_DOUBLE_EQ(lowest, c.lowest) << c.longitudes[0];
    EXPECT_DOUBLE_EQ(highest, c.highest) << c.longitudes[0];
  }
}

TEST(Transits, MotionColourThresholds) {
  EXPECT_EQ(transitMotionOf(0.0004), TransitMotion::Stationary);
  EXPECT_EQ(transitMotionOf(-0.0004), TransitMotion::Stationary);
  EXPECT_EQ(transitMotionOf(0.0005), TransitMotion::Direct);
  EXPECT_EQ(transitMotionOf(-0.0005), TransitMotion::Retrograde);
  EXPECT_EQ(transitMotionOf(0), TransitMotion::Stationary);
}

TEST(Transits, RowLabelsFromEachRowsOwnDate) {
  // Slow rows step 30.5 days: labelled by their own month, never by prediction month + row.
  ChartRecord p;
  p.birth.zoneText = "03.00 W";
  p.birth.calendar = kGregorianCalendar;
  struct Case {
    const char* date;
    int body, row, month;
  };
  const Case cases[] = {{"+15.11.2026", kSaturn, 3, 1},   // November, row 3: January
                        {"+31.01.2027", kSaturn, 2, 3},   // 31 Jan + 30.5 days: March
                        {"+31.01.2027", kSaturn, 13, 2},  // 366 days on: February 2028
                        {"+31.12.2026", kMoon, 2, 1}};    // the day column across the year
  for (const Case& c : cases) {
    const double jd0 = julianDayOf(c.date, "12:00:00", p.birth.zoneText);
    EXPECT_EQ(transitRowDay(p, transitRowTime(jd0, c.body, c.row)).month, c.month) << c.date;
  }
  // A chart kept in the Julian calendar labels its rows in it: 13 days behind in 1900.
  p.birth.calendar = kJulianCalendar;
  const double jd = julianDayOf("+20.01.1900", "12:00:00", p.birth.zoneText);
  EXPECT_EQ(transitRowDay(p, jd).day, 8);
  EXPECT_EQ(transitRowDay(p, jd).month, 1);
}

TEST(Transits, ButtonsRefreshTheirWholeGroup) {
  NatalFixture f;
  ChartRecord prediction = f.natal();
  prediction.jdUT = julianDayOf("+15.03.2027", "12:00:00", "03.00 W");
  TransitTable table;
  computeTransits(f.inputs(), kMars, prediction, table);
  for (int b = 1; b <= 10; ++b) EXPECT_EQ(table[b].rows, b <= 5 ? 15 : 0) << b;
  EXPECT_EQ(table[0].rows, 0);
  EXPECT_DOUBLE_EQ(table[kMoon].time[15], prediction.jdUT + 14);
  EXPECT_DOUBLE_EQ(table[kSun].time[15], prediction.jdUT + 28);

  computeTransits(f.inputs(), kJupiter, prediction, table);
  for (int b = 1; b <= 10; ++b) EXPECT_EQ(table[b].rows, b >= 6 ? 13 : 0) << b;
  EXPECT_DOUBLE_EQ(table[kPluto].time[13], prediction.jdUT + 12 * 30.5);
  EXPECT_EQ(transitCodeFor(0), 72);
  EXPECT_EQ(transitCodeFor(5), 73);
  EXPECT_EQ(transitCodeFor(6), 74);
}

TEST(Transits, DailyTransitsJudgeAgainstNatalPointsAndFillThePredictionChart) {
  NatalFixture f;
  ChartRecord prediction = f.natal();
  // One year after birth the Sun returns to its natal place: a conjunction at full strength.
  prediction.jdUT = f.natal().jdUT + 365.2422;
  TransitTable table;
  computeTransits(f.inputs(), 0, prediction, table);
  const TransitRecord& daily = table[0];
  ASSERT_EQ(daily.rows, 10);
  EXPECT_EQ(daily.kind[kSun][kSun] % 16, kConjunction);
  EXPECT_EQ(daily.strength[kSun][kSun], 5);
  EXPECT_GE(daily.kind[kSun][kSun], 16);  // same longitude, same declination: parallel too
  for (int b = 1; b <= 10; ++b) {
    EXPECT_DOUBLE_EQ(prediction.positions.longitude[b], daily.longitude[b]);
    EXPECT_GE(daily.houseByOrb[b], 1);
    EXPECT_LE(daily.houseByOrb[b], 24);
    EXPECT_EQ(prediction.interAspects.kind[b][1], daily.kind[b][1]);
  }
  // The zodiacal order was sorted again with the transiting longitudes.
  for (int i = 2; i <= 32; ++i) {
    const int a = prediction.order[i - 1], b = prediction.order[i];
    if (a != 0 && b != 0 && prediction.positions.computed[a] && prediction.positions.computed[b]) {
      EXPECT_LE(prediction.positions.longitude[a], prediction.positions.longitude[b]);
    }
  }
}

TEST(Transits, SlowBodyTurningRetrogradeWithinTheYear) {
  NatalFixture f;
  ChartRecord prediction = f.natal();
  prediction.jdUT = julianDayOf("+01.01.2027", "12:00:00", "00.00 GMT");
  TransitTable table;
  computeTransits(f.inputs(), kSaturn, prediction, table);
  const TransitRecord& r = table[kSaturn];
  bool direct = false, retrograde = false;
  for (int row = 1; row <= r.rows; ++row) {
    direct |= transitMotionOf(r.speed[row]) == TransitMotion::Direct;
    retrograde |= transitMotionOf(r.speed[row]) == TransitMotion::Retrograde;
  }
  EXPECT_TRUE(direct);
  EXPECT_TRUE(retrograde);
  // The loop folds the path back on itself: the range is narrower than the way travelled.
  double travelled = 0;
  for (int row = 2; row <= r.rows; ++row) travelled += std::fabs(gap(r.longitude[row], r.longitude[row - 1]));
  EXPECT_LT(r.highest - r.lowest, travelled - 1);
  EXPECT_GT(r.highest, r.lowest);
}

// Every exact moment a brute scan of the same body and targets finds (sign changes of the gap
// at a fine fixed step), the search finds too, to the step; and each is exact to the second.
TEST(ExactTransits, AgreesWithAFineScanAndIsExactToTheSecond) {
  NatalFixture f;
  const double from = julianDayOf("+01.06.2027", "00:00:00", "00.00 GMT");
  struct Case {
    int body;
    double days, step;
  };
  for (const Case& c : {Case{kMoon, 30, 1.0 / 24}, Case{kMercury, 365, 0.25}}) {
    ExactTransitRequest request =
        exactTransitRequest(f.natal(), kFlagSpeed, f.aspects, from, from + c.days);
    request.firstBody = request.lastBody = c.body;
    const auto found = findExactTransits(request);

    const AspectList list = buildAspectList(contextOf(f.aspects, 20).record);
    std::vector<std::pair<double, double>> samples;  // (jd, longitude)
    for (double jd = from; jd <= from + c.days; jd += c.step)
      samples.emplace_back(jd, longitude(jd, kFlagSpeed, c.body));
    std::vector<double> brute;
    for (int k = 1; k <= 12; ++k)
      for (int i = 0; i < list.count; ++i)
        for (double side : {1.0, -1.0}) {
          const double target = request.natal[k] + side * list.entries[i].angle;
          for (std::size_t s = 1; s < samples.size(); ++s) {
            const double g0 = gap(samples[s - 1].second, target), g1 = gap(samples[s].second, target);
            if ((g1 < 0) != (g0 < 0) && std::fabs(g1 - g0) < 180) brute.push_back(samples[s].first);
          }
          if (list.entries[i].angle == 0 || list.entries[i].angle == 180) break;
        }
    EXPECT_EQ(found.size(), brute.size()) << c.body;
    std::sort(brute.begin(), brute.end());
    for (std::size_t i = 0; i < std::min(found.size(), brute.size()); ++i)
      EXPECT_NEAR(found[i].jdUT, brute[i], c.step) << c.body << " pass " << i;
    for (const ExactTransit& e : found) {
      double lon = 0, speed = 0;
      longitudeAndSpeed(e.jdUT, kFlagSpeed, e.body, lon, speed);
      const double target = request.natal[e.natal];
      const double off = std::min(std::fabs(gap(lon, target + e.aspect)),
                                  std::fabs(gap(lon, target - e.aspect)));
      EXPECT_LE(off, std::fabs(speed) * kSecond + 1e-9) << e.jdUT;
      EXPECT_EQ(e.retrograde, speed < 0);
    }
  }
}

TEST(ExactTransits, ThreePassesOfASlowBodyAcrossItsLoop) {
  // Saturn's loop of 2027: a natal point midway between its stations is passed three times,
  // direct, retrograde, direct, within one stretch in orb (the loop is narrower than the orb).
  const double from = julianDayOf("+01.01.2027", "00:00:00", "00.00 GMT");
  double retroStation = 0, directStation = 0, previous = 0, first = 0;
  longitudeAndSpeed(from, kFlagSpeed, kSaturn, first, previous);
  for (double jd = from; jd < from + 540; jd += 1) {
    double lon = 0, speed = 0;
    longitudeAndSpeed(jd, kFlagSpeed, kSaturn, lon, speed);
    if (speed < 0 && previous >= 0) retroStation = lon;
    if (speed >= 0 && previous < 0) directStation = lon;
    previous = speed;
  }
  ASSERT_NE(retroStation, 0);
  ASSERT_NE(directStation, 0);
  ExactTransitRequest request;
  request.from = from;
  request.to = from + 540;
  request.flags = kFlagSpeed;
  request.aspects = defaultAspectSettings();
  request.natal.fill(NAN);
  request.natal[kSun] = retroStation + gap(directStation, retroStation) / 2;
  request.firstBody = request.lastBody = kSaturn;
  std::vector<ExactTransit> passes;
  for (const ExactTransit& e : findExactTransits(request))
    if (e.kind == kConjunction) passes.push_back(e);
  ASSERT_EQ(passes.size(), 3u);
  EXPECT_FALSE(passes[0].retrograde);
  EXPECT_TRUE(passes[1].retrograde);
  EXPECT_FALSE(passes[2].retrograde);
  for (const ExactTransit& e : passes) {
    ASSERT_TRUE(e.entersOrb && e.leavesOrb);
    EXPECT_EQ(*e.entersOrb, *passes[0].entersOrb);
    EXPECT_EQ(*e.leavesOrb, *passes[0].leavesOrb);
    EXPECT_LT(*e.entersOrb, e.jdUT);
    EXPECT_GT(*e.leavesOrb, e.jdUT);
  }
  // At the entry the body stands the orb of the conjunction (9°) from the point.
  const double orb = buildAspectList(contextOf(request.aspects, 20).record).entries[0].orb;
  EXPECT_NEAR(std::fabs(gap(longitude(*passes[0].entersOrb, kFlagSpeed, kSaturn), request.natal[kSun])),
              orb, 0.01);
}

TEST(ExactTransits, ConjunctionAtZeroAries) {
  // The Sun's ingress into Aries as a conjunction to a natal point at 0° (and at 359°59'59").
  const double from = julianDayOf("+01.03.2027", "00:00:00", "00.00 GMT");
  for (double point : {0.0, 359.99972}) {
    ExactTransitRequest request;
    request.from = from;
    request.to = from + 40;
    request.flags = kFlagSpeed;
    request.aspects = defaultAspectSettings();
    request.natal.fill(NAN);
    request.natal[kMidheaven] = point;
    request.firstBody = request.lastBody = kSun;
    const auto found = findExactTransits(request);
    ASSERT_EQ(found.size(), 1u) << point;
    EXPECT_EQ(found[0].natal, kMidheaven);
    EXPECT_EQ(found[0].kind, kConjunction);
    EXPECT_LT(std::fabs(gap(longitude(found[0].jdUT, kFlagSpeed, kSun), point)), 0.0000115);
    // The March equinox of 2027: 20 March, 20:24 UT.
    EXPECT_NEAR(found[0].jdUT, julianDayOf("+20.03.2027", "20:24:00", "00.00 GMT"), 0.01);
    ASSERT_TRUE(found[0].entersOrb && found[0].leavesOrb);
    EXPECT_NEAR(*found[0].leavesOrb - *found[0].entersOrb, 18.3, 0.5);  // ±9° at ~0.99°/day
  }
}

TEST(ExactTransits, RowsAreHandedOnInTimeOrderWhileTheSearchGoesOn) {
  // A long search is written as it goes: the first rows come out long before the scan ends,
  // every row in time order, and none held back beyond the end.
  NatalFixture f;
  const double from = julianDayOf("+01.01.2027", "00:00:00", "00.00 GMT");
  ExactTransitRequest request = exactTransitRequest(f.natal(), kFlagSpeed, f.aspects, from, from + 3 * 365);
  request.lastBody = kMars;
  double progress = 0, progressAtFirstRow = -1, previous = -INFINITY;
  std::size_t rows = 0;
  forEachExactTransit(request, [&](const ExactTransit& e) {
    if (rows++ == 0) progressAtFirstRow = progress;
    EXPECT_GE(e.jdUT, previous);
    EXPECT_GE(e.jdUT, request.from);
    EXPECT_LE(e.jdUT, request.to);
    previous = e.jdUT;
  }, [&](double p) { progress = p; });
  EXPECT_GT(rows, 1000u);
  EXPECT_GE(progressAtFirstRow, 0);
  EXPECT_LT(progressAtFirstRow, 0.25);
  EXPECT_EQ(rows, findExactTransits(request).size());
}

TEST(ExactTransits, CancelEndsTheSearchEarly) {
  NatalFixture f;
  const double from = julianDayOf("+01.01.2027", "00:00:00", "00.00 GMT");
  ExactTransitRequest request = exactTransitRequest(f.natal(), kFlagSpeed, f.aspects, from, from + 365);
  std::atomic<bool> cancel{false};
  double last = 0;
  auto found = findExactTransits(request, [&](double p) {
    EXPECT_GE(p, last - 1e-12);
    last = p;
    if (p > 0.05) cancel = true;
  }, &cancel);
  EXPECT_LT(last, 0.2);
  EXPECT_TRUE(cancel.load());
}

}  // namespace
}  // namespace velorin
