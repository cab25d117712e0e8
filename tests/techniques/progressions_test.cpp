#include "techniques/progressions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/aspects.h"
#include "chart/ephemeris.h"
#include "chart/houses.h"
#include "chart/pipeline.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "foundations/text.h"
#include "techniques/lunations.h"
#include "techniques/predictive_charts.h"
#include "techniques/prediction_date.h"
#include "techniques/returns.h"
#include "techniques/sky_fixtures.h"

namespace velorin {
namespace {

using velorin::testing::longitudeGap;

// A natal chart in slot 1 and the predictive charts of a prediction date in slot 2.
class Predictive : public ::testing::Test {
 protected:
  Workspace ws;
  DefaultChartSettings defaults;
  ChartSettingsSource* source = &defaults;
  std::unique_ptr<ChartPipeline> pipeline;
  PredictiveResults results;

  void natal(const char* date = "15.03.1985", const char* time = "14:30:00") {
    pipeline = std::make_unique<ChartPipeline>(ws, *source);
    registerReturnSearches(*pipeline);
    ASSERT_EQ(pipeline->computeNatal({"", "", date, false, true, time, "03.00 W", false,
                                      "23.33.00 S", "046.38.00 W"}),
              EntryRefusal::None);
  }
  // The chart of `code` at the prediction date "+dd.mm.yyyy", as the tab computes it.
  // `atBirth`: the prediction moment moved back to the birth itself (Y = 0), which no typed date
  // reaches.
  const ChartRecord& predict(int code, const std::string& date, int direction = 1,
                             bool atBirth = false) {
    ws.techniqueCode = code;
    ws.direction = direction;
    PredictionState state;
    pipeline->prepareChart(code, 2);
    rebuildTechniqueChart(ws.slot(2), ws.natal(), code, state, date);
    if (atBirth) {
      ws.slot(2).jdUT = ws.natal().jdUT;
      ws.slot(2).ramc = ws.natal().ramc;
    }
    prediction = ws.slot(2);
    computePredictiveChart(*pipeline, code, true, results);
    return ws.slot(2);
  }
  ChartRecord prediction;  // slot 2 as rebuilt, before the technique
};

TEST_F(Predictive, AtBirthEveryKeyGivesTheNatalChart) {
  natal();
  const std::string birthDate = "+16.03.1985";
  const ChartRecord& progressed = predict(kProgressionsTechnique, birthDate, 1, true);
  EXPECT_NEAR(progressed.longitude()[kSun], ws.natal().longitude()[kSun], 1e-9);
  EXPECT_NEAR(progressed.cusp[10], ws.natal().cusp[10], 1e-6);
  EXPECT_NEAR(ws.slot(3).longitude()[kMoon], ws.natal().longitude()[kMoon], 1e-9);
  EXPECT_EQ(progressed.jdUT, prediction.jdUT);
  for (int code = kDegreePerYear; code <= kNaibod; ++code) {
    predict(code, birthDate, 1, true);
    EXPECT_NEAR(results.arcs.of(code), 0, 1e-9) << code;
    EXPECT_NEAR(ws.slot(2).longitude()[kVenus], ws.natal().longitude()[kVenus], 1e-9) << code;
  }
}

TEST_F(Predictive, ProgressedMoonAcrossAriesKeepsItsMonthlySteps) {
  // Born ten hours before the Moon enters Aries: within the first year of life the progressed
  // Moon passes 0°, and its monthly rows step forward by a twelfth of its daily motion.
  const double ingress = ingressSearch(kMoon, 1, julianDayOf("+01.06.1990", "00:00:00", "00.00 GMT"), kFlagSpeed);
  const std::string moment = formatMoment("dH", "03.00 W", ingress - 10.0 / 24);
  std::string date = fieldN(moment, 1, '|').substr(1);
  natal(date.c_str(), fieldN(moment, 2, '|').c_str());
  const double birth = ws.natal().jdUT;
  predict(kProgressionsTechnique, formatMoment("+d.m.a", "03.00 W", birth + 2));
  const ProgressionHalf& pro = results.progressions.half[0];
  const double step = longitudeGap(pro.moonEndLongitude, pro.moonStartLongitude) / 12;
  EXPECT_GT(step, 0.9);
  EXPECT_GT(pro.moonStartLongitude, 300);
  EXPECT_LT(pro.moonEndLongitude, 60);
  for (int k = 2; k <= kMoonRows; ++k) {
    EXPECT_NEAR(longitudeGap(pro.moon[k].longitude, pro.moon[k - 1].longitude), step, 1e-9) << k;
    EXPECT_GE(pro.moon[k].longitude, 0);
    EXPECT_LT(pro.moon[k].longitude, 360);
  }
  // The pre-natal Moon moves back: its steps are negative.
  const ProgressionHalf& pre = results.progressions.half[1];
  EXPECT_LT(longitudeGap(pre.moon[2].longitude, pre.moon[1].longitude), -0.9);
}

TEST_F(Predictive, ProgressedRowsAspectsAndMotion) {
  natal();
  predict(kProgressionsTechnique, "+15.03.2025");
  EXPECT_NEAR(results.progressions.years, 40, 0.01);
  // The progressed chart is the chart forty days after birth, shown under the prediction date.
  const ChartRecord& p = ws.slot(2);
  EXPECT_NEAR(p.longitude()[kSun], longitude(ws.natal().jdUT + results.progressions.years, kFlagSpeed, kSun), 1e-9);
  EXPECT_EQ(p.birth.dateText, "+15.03.2025");
  // About forty degrees of Midheaven arc.
  EXPECT_NEAR(longitudeGap(p.cusp[10], ws.natal().cusp[10]), 40 * 0.9856, 2.5);
  const ProgressionHalf& pro = results.progressions.half[0];
  for (int r = 1; r <= kProgressedBodies; ++r) {
    const ProgressedBodyRow& row = pro.bodies[r];
    EXPECT_EQ(row.body, kProgressedBodyOrder[r]);
    EXPECT_EQ(row.house, houseByOrb(ws.natal().cuspZone, row.longitude));
    for (int c = 1; c <= 12; ++c) {
      const int kind = row.kind[c] > kParallel ? row.kind[c] - kParallel : row.kind[c];
      if (kind >= 1 && kind <= 15) {
        const double sep = std::fabs(longitudeGap(row.longitude, ws.natal().longitude()[c]));
        EXPECT_LT(std::fabs(sep - aspectAngle(kind)), 3.0) << r << " " << c;
        EXPECT_GE(row.motion[c], 1);
      } else {
        EXPECT_EQ(row.motion[c], 0);
      }
    }
  }
  EXPECT_LE(pro.moonAspects.size(), static_cast<std::size_t>(kMoonListCapacity));
}

TEST(ProgressionMotion, CodesByApproachStrengthAndDirection) {
  struct Case {
    int kind, strength;
    double natal, lon, speed;
    bool prenatal;
    int code;
  } cases[] = {
      {kConjunction, 4, 100, 99, 1.0, false, 1},    // behind and moving on: applying, strong
      {kConjunction, 1, 100, 99, 1.0, false, 2},    // applying, weak
      {kConjunction, 3, 100, 101, 1.0, false, 3},   // past it: separating, strong
      {kConjunction, 0, 100, 101, 1.0, false, 4},   // separating, weak
      {kConjunction, 3, 100, 101, -1.0, false, 1},  // retrograde back onto it: applying
      {kSquare, 4, 100, 9, 1.0, false, 1},          // 91° behind: closing on the square
      {kSquare + kParallel, 3, 100, 12, 1.0, false, 3},
      {kSquare, 5, 100, 10, 1.0, false, 5},         // exact
      {kParallel, 4, 100, 10, 1.0, false, 0},       // a parallel alone has no motion code
      {kConjunction, 4, 100, 101, 1.0, true, 1},    // the pre-natal half counts the other way
  };
  for (const Case& c : cases)
    EXPECT_EQ(progressionMotion(c.kind, c.strength, c.natal, c.lon, c.speed, c.prenatal), c.code)
        << c.kind << " " << c.lon << " " << c.speed;
}

TEST_F(Predictive, ConverseNaibodMovesEveryPlaceBackAndKeepsThePredictionHeader) {
  natal();
  // Ten tropical years after birth, at the birth time.
  const double tenYears = ws.natal().jdUT + 10 * kTropicalYear;
  const std::string date = formatMoment("+d.m.a", "03.00 W", tenYears);
  const ChartRecord& directed = predict(kNaibod, date, -1);
  const double arc = -kNaibodRate * progressionYears(prediction.jdUT, ws.natal().jdUT);
  EXPECT_NEAR(arc, -9.8564722, 0.01);
  for (int b = 1; b < kBodySlots; ++b) {
    if (!ws.natal().positions.computed[b]) continue;
    EXPECT_NEAR(longitudeGap(directed.longitude()[b], ws.natal().longitude()[b]), arc, 1e-9) << b;
    EXPECT_EQ(directed.positions.speed[b], 1.0);
  }
  for (int h = 1; h <= 12; ++h)
    EXPECT_NEAR(longitudeGap(directed.cusp[h], ws.natal().cusp[h]), arc, 1e-9) << h;
  // The birth data and header are the prediction chart's, not the natal chart's.
  EXPECT_EQ(directed.birth, prediction.birth);
  EXPECT_EQ(directed.jdUT, prediction.jdUT);
  EXPECT_EQ(directed.direction, -1);
  // Aspects to the natal chart: the directed body is the row.
  const AspectList orbs = buildAspectList(contextOf(defaultAspectSettings(), kDirectionsContextNatal).record);
  auto orbOf = [&](int kind) {
    for (int i = 0; i < orbs.count; ++i)
      if (orbs.entries[i].kind == kind) return orbs.entries[i].orb;
    return 0.0;
  };
  int seen = 0;
  for (int r = 1; r <= 12; ++r)
    for (int c = 1; c <= 12; ++c) {
      const int kind = directed.interAspects.kind[r][c];
      if (kind < 1 || kind > 15) continue;
      ++seen;
      const double sep = std::fabs(longitudeGap(directed.longitude()[r], ws.natal().longitude()[c]));
      EXPECT_LE(std::fabs(sep - aspectAngle(kind)), orbOf(kind) + 1e-9) << r << " " << c;
    }
  EXPECT_GT(seen, 0);
  // The other keys at the same age.
  EXPECT_NEAR(results.arcs.degreePerYear, 10, 0.01);
  EXPECT_NEAR(results.arcs.solarArc, 10, 0.4);
}

TEST_F(Predictive, FatumInASiderealZodiacCulminatesTheFatumMidheaven) {
  DefaultChartSettings tropical;
  velorin::testing::ZodiacSettings sidereal(1);  // Fagan/Bradley
  for (ChartSettingsSource* s : {static_cast<ChartSettingsSource*>(&tropical), static_cast<ChartSettingsSource*>(&sidereal)}) {
    source = s;
    natal();
    const ChartRecord& fatum = predict(kFatumTechnique, "+20.07.2024");
    const double years = progressionYears(prediction.jdUT, ws.natal().jdUT);
    EXPECT_NEAR(longitudeGap(fatum.cusp[10], fatumMidheaven(ws.natal().cusp[10], years)), 0, 0.01)
        << fatum.zodiacMode;
    // Shown under the prediction date.
    EXPECT_EQ(fatum.birth, prediction.birth);
    EXPECT_EQ(fatum.jdUT, prediction.jdUT);
    EXPECT_EQ(fatum.ramc, prediction.ramc);
  }
}

TEST_F(Predictive, SynodicChartKeepsThePredictionDate) {
  natal();
  const ChartRecord& synodic = predict(kSynodicTechnique, "+20.07.2024");
  EXPECT_EQ(synodic.birth.dateText, prediction.birth.dateText);
  EXPECT_EQ(synodic.birth.timeText, "12:00:00");
  EXPECT_EQ(synodic.birth.month, prediction.birth.month);
  EXPECT_EQ(synodic.jdUT, prediction.jdUT);
  EXPECT_EQ(synodic.ramc, prediction.ramc);
  // Its places are those of the synodic moment, about 39 lunations after birth.
  const double moment = synodicSearch(prediction.jdUT, kFlagSpeed, ws.natal().longitude()[kSun],
                                       ws.natal().longitude()[kMoon], ws.natal().jdUT);
  EXPECT_NEAR(synodic.longitude()[kSun], longitude(moment, kFlagSpeed, kSun), 1e-9);
}

TEST_F(Predictive, SiderealReturnTakesTheAyanamsaOfItsMoment) {
  velorin::testing::ZodiacSettings sidereal(1, true);  // Fagan/Bradley
  source = &sidereal;
  natal();
  // Asked on 1 January: the return of mid-March is searched, and its ayanamsa is March's.
  ws.techniqueCode = kReturnTechnique;
  ws.techniqueParam = kSun;
  ws.copyBirthData(1, 2);
  BirthEntry entry = entryOf(ws.natal().birth);
  entry.date = "01.01.2200";
  ASSERT_EQ(pipeline->enterBirthData(2, entry), EntryRefusal::None);
  pipeline->prepareChart(kReturnTechnique, 2);
  pipeline->setAyanamsa(2);
  computeReturnChart(*pipeline, 2, results);
  const ChartRecord& r = ws.slot(2);
  EXPECT_EQ(r.birth.month, 3);
  EXPECT_DOUBLE_EQ(r.ayanamsa, ayanamsa(1, r.jdUT));
  EXPECT_LT(std::fabs(longitudeGap(r.longitude()[kSun], ws.natal().longitude()[kSun])), 1e-5);
  EXPECT_FALSE(results.returnAscendant.empty());
}

TEST_F(Predictive, PerfectionsFallInTheYearExactToTheMinute) {
  natal();
  for (int code : {kProgressionsTechnique, kSolarArc}) {
    predict(code, "+15.03.2025");
    ASSERT_FALSE(results.perfections.empty()) << code;
    double last = 0;
    for (const Perfection& p : results.perfections) {
      EXPECT_GE(p.jdUT, prediction.jdUT);
      EXPECT_LE(p.jdUT, prediction.jdUT + kTropicalYear);
      EXPECT_GE(p.jdUT, last);
      last = p.jdUT;
      // The place at that moment stands at the exact aspect.
      double place = 0;
      const double pj = ws.natal().jdUT + progressionYears(p.jdUT, ws.natal().jdUT);
      if (code == kProgressionsTechnique && p.body <= kPluto) place = longitude(pj, kFlagSpeed, p.body);
      else if (code == kSolarArc)
        place = ws.natal().longitude()[p.body] + longitude(pj, kFlagSpeed, kSun) - ws.natal().longitude()[kSun];
      else continue;
      const double sep = std::fabs(longitudeGap(place, ws.natal().longitude()[p.natal]));
      EXPECT_NEAR(sep, p.aspect, 2e-5) << code << " body " << p.body << " natal " << p.natal;
    }
  }
}

}  // namespace
}  // namespace velorin
