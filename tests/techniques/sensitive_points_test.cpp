/*
 * Checks the age point in two ways: directly through houseProgression on a hand-made cusp table,
 * and end to end through the pipeline. The fixture computes a natal chart, marks the sensitive
 * technique and prepares slot 2 for it. It then rebuilds that slot for a prediction date, and only
 * then does computeSensitivePoints read the pipeline. That order matters, because the points are
 * read back from slot 2 as well as returned.
 */
#include "techniques/sensitive_points.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/pipeline.h"
#include "foundations/angles.h"
#include "techniques/prediction_date.h"
#include "techniques/sky_fixtures.h"

namespace velorin {
namespace {

using velorin::testing::longitudeGap;

TEST(SensitivePoints, HouseProgressionThroughCuspsSectionsAndCycles) {
  // Slots 1 to 12 hold the cusps, slot 0 repeats cusp 12 and slot 13 repeats cusp 1, so a house's
  // neighbour cusp can be read without wrapping the index.
  std::array<double, 14> cusps{};
  // Cusp 10 at 15° lies past 0° Aries, so at least one house crosses the 360° seam.
  const double given[12] = {100, 125, 160, 195, 230, 260, 280, 305, 340, 15, 50, 80};
  for (int h = 1; h <= 12; ++h) cusps[h] = given[h - 1];
  cusps[0] = cusps[12];
  cusps[13] = cusps[1];
  const double jd0 = 2450000;
  for (int n = 1; n <= 12; ++n) {
    // On cusp n at 6(n - 1) years, at the golden sections of its house after it.
    const HouseProgression h = houseProgression(6.0 * (n - 1), jd0, 6, cusps);
    EXPECT_NEAR(longitudeGap(h.longitude, cusps[n]), 0, 1e-9) << n;
    EXPECT_EQ(h.house, n);
    // The width of house n runs to the next cusp; n % 12 + 1 sends house 12 to cusp 1. For house 9
    // it is norm360(15 − 340) = 35°; for house 12 it is 100 − 80 = 20°.
    const double width = norm360(cusps[n % 12 + 1] - cusps[n]);
    // The balance point lies 0.381966 of the way through the house and the low point 0.618034 of
    // the way; the two fractions sum to 1.
    EXPECT_NEAR(longitudeGap(h.balance, cusps[n] + 0.381966 * width), 0, 1e-9) << n;
    EXPECT_NEAR(longitudeGap(h.low, cusps[n] + 0.618034 * width), 0, 1e-9) << n;
    // Six years per house, so for n = 2 the balance date is jd0 + (6 + 2.291796) × 365.25 days.
    EXPECT_NEAR(h.balanceJd, jd0 + (6.0 * (n - 1) + 0.381966 * 6) * 365.25, 1e-6);
  }
  // The twelfth house runs from cusp 12 to the Ascendant; after 72 years it starts again.
  EXPECT_EQ(houseProgression(69, jd0, 6, cusps).house, 12);
  // At 69 years the point is 3 of the 6 years into house 12, which starts at 66 years. That is
  // half of its 20° width: 80 + 10 = 90°.
  EXPECT_NEAR(longitudeGap(houseProgression(69, jd0, 6, cusps).longitude, 80 + 0.5 * 20), 0, 1e-9);
  // Twelve houses of 6 years make a 72-year cycle, so 80.5 years gives the same place as 8.5.
  EXPECT_NEAR(houseProgression(72 + 8.5, jd0, 6, cusps).longitude, houseProgression(8.5, jd0, 6, cusps).longitude, 1e-9);
  // A negative age is held at the Ascendant, cusp 1 at exactly 100°.
  EXPECT_EQ(houseProgression(-0.1, jd0, 6, cusps).longitude, 100);
}

class SensitiveCharts : public ::testing::Test {
 protected:
  Workspace ws;
  // Settings override only the age point's house system; the tests change ageSystem before calling
  // at(), which reads it through technique().
  struct Settings : DefaultChartSettings {
    int ageSystem = 3;
    TechniqueSettings technique() override {
      TechniqueSettings t = defaultTechniqueSettings();
      t.agePointHouseSystem = ageSystem;
      return t;
    }
  } settings;
  // The pipeline keeps ws and settings, so it must be declared after both for them to be built
  // first.
  ChartPipeline pipeline{ws, settings};

  SensitivePoints at(const char* zone, const char* time, const std::string& date) {
    // Only the clock time and the zone change between tests; date and place are fixed.
    EXPECT_EQ(pipeline.computeNatal({"", "", "15.03.1985", false, true, time, zone, false, "23.33.00 S", "046.38.00 W"}),
              EntryRefusal::None);
    ws.techniqueCode = kSensitiveTechnique;
    // Slot 2 must be prepared for the technique before rebuildTechniqueChart fills it for the
    // date.
    pipeline.prepareChart(kSensitiveTechnique, 2);
    PredictionState state;
    rebuildTechniqueChart(ws.slot(2), ws.natal(), kSensitiveTechnique, state, date);
    return computeSensitivePoints(pipeline);
  }
};

TEST_F(SensitiveCharts, EqualHousesMoveFiveDegreesAYear) {
  // In equal houses each 30° house takes 6 years, so the point moves 5° a year.
  settings.ageSystem = 2;  // equal houses
  const SensitivePoints p = at("03.00 W", "14:30:00", "+15.03.2010");
  EXPECT_NEAR(longitudeGap(p.longitude[kAgePoint], ws.natal().longitude()[11] + 5 * p.age), 0, 1e-6);
  // House codes are 2 × house. At age 25, 25 / 6 = 4 full houses, so house 5 and code 10.
  EXPECT_EQ(p.houseCode[kAgePoint], 2 * (static_cast<int>(p.age / 6) + 1));
  // The points of slot 2 and their aspects: no parallels, though the natal declinations stand.
  for (int point = 1; point <= 6; ++point) {
    EXPECT_EQ(ws.slot(2).longitude()[point], p.longitude[point]);
    // No cell of the aspect table may carry a code of 16 or more.
    for (int c = 1; c <= 12; ++c) EXPECT_LT(p.kind[point][c], 16) << point << " " << c;
  }
  // Three dates per house over twelve houses; the first three belong to house 1, so entry 3 opens
  // house 2.
  ASSERT_EQ(p.agePointDates.size(), 36u);
  EXPECT_NEAR(p.agePointDates[0].jdUT, ws.natal().jdUT, 1e-9);
  EXPECT_EQ(p.agePointDates[3].house, 2);
}

TEST_F(SensitiveCharts, BirthDayInAnEastZoneCountsFromBirth) {
  // Born at 01:00 in a zone 3 hours east: midnight of the birth day comes before the birth.
  const SensitivePoints p = at("03.00 E", "01:00:00", "+15.03.1985");
  // The prediction date is the birth day itself, so the age is 0 even though midnight UT of that
  // day precedes the birth.
  EXPECT_EQ(p.age, 0);
  EXPECT_NEAR(longitudeGap(p.longitude[kAgePoint], ws.natal().cusp[1]), 0, 1e-9);
  EXPECT_EQ(p.houseCode[kAgePoint], 2);
  // The first balance date may not fall before the birth moment.
  EXPECT_GE(p.balanceJd, ws.natal().jdUT);
  EXPECT_NEAR(longitudeGap(p.longitude[kLifeTime], ws.natal().cusp[1]), 0, 1e-9);
}

}  // namespace
}  // namespace velorin
