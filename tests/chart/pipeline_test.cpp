#include "chart/pipeline.h"

#include <gtest/gtest.h>

#include "chart/aspects.h"
#include "chart/houses.h"
#include "chart/chart_fixtures.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"

namespace velorin {
namespace {

// Settings a test can change between charts; counts how often the pipeline asks.
class TestSettings : public ChartSettingsSource {
 public:
  TechniqueSettings t = defaultTechniqueSettings();
  AspectSettings a = defaultAspectSettings();
  int techniqueReads = 0;
  TechniqueSettings technique() override {
    ++techniqueReads;
    return t;
  }
  AspectSettings aspects() override { return a; }
};

BirthEntry saoPaulo(const std::string& date = "15.03.1985", const std::string& time = "14:30:00") {
  return {"Ana", "São Paulo. SP", date, false, true, time, "03.00 W", false, "23.33.00 S",
          "046.38.00 W"};
}

class Pipeline : public ::testing::Test {
 protected:
  TestSettings settings;
  Workspace ws;
  ChartPipeline pipeline{ws, settings};
};

TEST_F(Pipeline, NatalChartMatchesTheLibrary) {
  ASSERT_EQ(pipeline.computeNatal(saoPaulo()), EntryRefusal::None);
  const ChartRecord& c = ws.natal();
  EXPECT_DOUBLE_EQ(c.jdUT, julianDayOf("+15.03.1985", "17:30:00", "00.00 GMT"));
  EXPECT_EQ(c.birth.month, 3);
  EXPECT_EQ(c.houseSystem, 9);
  char args[120];
  std::snprintf(args, sizeof args, "-bj%.10f -ut -p0123456789t -fl", c.jdUT);
  auto lines = velorin::testing::swetestLines(args);
  ASSERT_EQ(lines.size(), 11u);
  const int bodies[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13};
  for (std::size_t i = 0; i < 11; ++i)
    EXPECT_NEAR(separation(c.positions.longitude[static_cast<std::size_t>(bodies[i])] - std::stod(lines[i])),
                0, 2e-7) << bodies[i];
  // Every body has a place after the houses; entry 0 of every array stays empty.
  for (int b = 1; b < kBodySlots; ++b) {
    auto k = static_cast<std::size_t>(b);
    EXPECT_TRUE(c.positions.computed[k]) << b;
    EXPECT_GE(c.house[k], 1) << b;
    EXPECT_GE(c.houseByOrb[k], 1) << b;
  }
  EXPECT_EQ(c.positions.longitude[0], 0);
  EXPECT_EQ(c.order[0], 32);
  for (std::size_t i = 2; i <= 32; ++i)
    EXPECT_LE(c.positions.longitude[static_cast<std::size_t>(c.order[i - 1])],
              c.positions.longitude[static_cast<std::size_t>(c.order[i])]);
  for (int b : {kAscendant, kMidheaven, kFortune, kEastPoint, kVertex})
    EXPECT_EQ(c.positions.speed[static_cast<std::size_t>(b)], 30.0) << b;
  // The birth data went on to slots 2..4, their computed parts did not.
  for (int s = 2; s <= 4; ++s) {
    EXPECT_EQ(ws.slot(s).birth, c.birth) << s;
    EXPECT_EQ(ws.slot(s).jdUT, 0) << s;
  }
}

TEST_F(Pipeline, RefusesEachBadField) {
  struct Case {
    BirthEntry entry;
    EntryRefusal want;
  };
  auto with = [](auto change) {
    BirthEntry e = saoPaulo();
    change(e);
    return e;
  };
  const Case cases[] = {
      {with([](BirthEntry& e) { e.date = "31.04.2001"; }), EntryRefusal::Date},
      {with([](BirthEntry& e) { e.date = "29.02.1500"; }), EntryRefusal::Date},
      {with([](BirthEntry& e) { e.date = "01.01.6000"; }), EntryRefusal::Date},
      {with([](BirthEntry& e) { e.time = "25:10:00"; }), EntryRefusal::Time},
      {with([](BirthEntry& e) { e.latitude = "91.00.00 N"; }), EntryRefusal::Latitude},
      {with([](BirthEntry& e) { e.longitude = "046.38.00 N"; }), EntryRefusal::Longitude},
      {with([](BirthEntry& e) { e.zone = "3 W"; }), EntryRefusal::Zone},
  };
  for (const Case& c : cases) EXPECT_EQ(pipeline.enterBirthData(1, c.entry), c.want);
  // A refusal leaves the slot as it was.
  EXPECT_EQ(ws.natal().birth.dateText, "");
}

TEST_F(Pipeline, JulianCalendarEntryIsStoredGregorian) {
  BirthEntry julian = saoPaulo("29.02.1500", "12:00:00");
  julian.gregorian = false;
  ASSERT_EQ(pipeline.computeNatal(julian), EntryRefusal::None);
  EXPECT_EQ(ws.natal().birth.calendar, 0);
  EXPECT_EQ(ws.natal().birth.dateText, "+10.03.1500");
  double jd = ws.natal().jdUT;
  // Entered again from what was stored (the start-up chart, the history), it keeps its calendar.
  const BirthData stored = ws.natal().birth;
  const BirthEntry again = entryOf(stored);
  EXPECT_FALSE(again.gregorian);
  EXPECT_EQ(again.date, "29.02.1500");
  ASSERT_EQ(pipeline.computeNatal(again), EntryRefusal::None);
  EXPECT_EQ(ws.natal().birth, stored);
  ASSERT_EQ(pipeline.computeNatal(saoPaulo("10.03.1500", "12:00:00")), EntryRefusal::None);
  EXPECT_DOUBLE_EQ(ws.natal().jdUT, jd);
}

TEST_F(Pipeline, DateOrderTimeFormatAndLocalMeanTime) {
  BirthEntry e = saoPaulo("1985.03.15", "02:30 PM");
  e.zone = "";
  ASSERT_EQ(pipeline.computeNatal(e, 3, 4), EntryRefusal::None);
  EXPECT_EQ(ws.natal().birth.dateText, "+15.03.1985");
  EXPECT_EQ(ws.natal().birth.timeText, "14:30:00");
  EXPECT_EQ(ws.natal().birth.zoneText, "03.07 W");
  BirthEntry bc = saoPaulo("15.03.0044", "12:00:00");
  bc.beforeChrist = true;
  ASSERT_EQ(pipeline.computeNatal(bc), EntryRefusal::None);
  EXPECT_EQ(ws.natal().birth.dateText, "-15.03.0044");
}

TEST_F(Pipeline, HinduZodiacTypeAlwaysUsesEqualHouses) {
  ws.zodiacType = 2;
  settings.t.chartHouseSystem = 6;
  ASSERT_EQ(pipeline.computeNatal(saoPaulo()), EntryRefusal::None);
  const ChartRecord& c = ws.natal();
  EXPECT_EQ(c.houseSystem, 2);
  EXPECT_EQ(c.zodiacMode, 8);
  EXPECT_NEAR(c.ayanamsa, ayanamsa(8, c.jdUT), 1e-12);
  for (std::size_t i = 2; i <= 12; ++i) EXPECT_NEAR(norm360(c.cusp[i] - c.cusp[i - 1]), 30, 1e-9);
}

TEST_F(Pipeline, SettingsAreReadAtEveryChart) {
  ASSERT_EQ(pipeline.computeNatal(saoPaulo()), EntryRefusal::None);
  double placidus2 = 0, topocentric2 = ws.natal().cusp[2];
  int reads = settings.techniqueReads;
  settings.t.chartHouseSystem = 6;
  pipeline.prepareChart(1, 1);
  pipeline.computeChart(1, 1);
  placidus2 = ws.natal().cusp[2];
  EXPECT_GT(settings.techniqueReads, reads);
  EXPECT_GT(separation(placidus2 - topocentric2), 1e-4);
  settings.t.meanNode = true;
  pipeline.computeChart(1, 1);
  EXPECT_NEAR(ws.natal().positions.longitude[kNorthNode],
              calcBody(kFlagSpeed, kMeanNode, ws.natal().jdUT).longitude, 1e-9);
}

TEST_F(Pipeline, BodyOutsideItsEphemerisIsLeftOut) {
  // Chiron is not known in AD 300: it gets no house, no aspect, no dispositor.
  ASSERT_EQ(pipeline.computeNatal(saoPaulo("15.03.0300", "12:00:00")), EntryRefusal::None);
  const ChartRecord& c = ws.natal();
  EXPECT_FALSE(c.positions.computed[kChiron]);
  EXPECT_EQ(c.house[kChiron], 0);
  EXPECT_EQ(c.houseByOrb[kChiron], 0);
  EXPECT_EQ(c.dispositor[kChiron], 0);
  for (std::size_t b = 1; b < kBodySlots; ++b) {
    EXPECT_EQ(c.aspects.kind[kChiron][b], 0) << b;
    EXPECT_EQ(c.aspects.kind[b][kChiron], 0) << b;
  }
  EXPECT_TRUE(c.positions.computed[kSaturn]);
}

TEST_F(Pipeline, InterAspectsAndHouseInOtherForAReturn) {
  ASSERT_EQ(pipeline.computeNatal(saoPaulo()), EntryRefusal::None);
  // A return chart for 2010 without its search (that technique is built elsewhere): the
  // pipeline still fills the inter-aspects against the natal chart.
  ws.techniqueCode = 20;
  ws.setCurrentSlot(2);
  ASSERT_EQ(pipeline.enterBirthData(2, saoPaulo("15.03.2010")), EntryRefusal::None);
  pipeline.prepareChart(20, 2);
  pipeline.computeChart(20, 2);
  const ChartRecord& r = ws.slot(2);
  int inter = 0;
  for (std::size_t a = 1; a < kBodySlots; ++a)
    for (std::size_t b = 1; b < kBodySlots; ++b) inter += r.interAspects.kind[a][b] != 0;
  EXPECT_GT(inter, 0);
  for (std::size_t b = 1; b < kBodySlots; ++b) {
    EXPECT_EQ(r.houseInOther[b], houseByOrb(ws.natal().cuspZone, r.positions.longitude[b])) << b;
    EXPECT_GE(r.houseInOther[b], 1) << b;
  }
}

TEST_F(Pipeline, MomentSearchSeamRewritesTheMoment) {
  ASSERT_EQ(pipeline.computeNatal(saoPaulo()), EntryRefusal::None);
  const double found = julianDayOf("+20.03.2011", "04:20:05", "00.00 GMT");
  pipeline.setMomentSearch(100, [&](const ChartPipeline::SearchRequest& r) {
    EXPECT_EQ(r.natal.birth.name, "Ana");
    return found;
  });
  ASSERT_EQ(pipeline.enterBirthData(2, saoPaulo("01.03.2011")), EntryRefusal::None);
  pipeline.prepareChart(100, 2);
  pipeline.computeChart(100, 2);
  const ChartRecord& c = ws.slot(2);
  EXPECT_DOUBLE_EQ(c.jdUT, found);
  EXPECT_EQ(c.birth.dateText, "+20.03.2011");
  EXPECT_EQ(c.birth.timeText, "01:20:05");  // local time at 3 hours West
  EXPECT_EQ(c.birth.month, 3);
  EXPECT_NEAR(c.ramc, calcRamc(found, parseAngle("046.38.00 W")), 1e-12);
}

TEST_F(Pipeline, HarmonicChartOfOrderOne) {
  ASSERT_EQ(pipeline.computeNatal(saoPaulo()), EntryRefusal::None);
  int resets = 0;
  pipeline.resultReset = [&](int code) { resets += code == 3; };
  pipeline.computeHarmonicChart(1);
  const ChartRecord& radix = ws.natal();
  const ChartRecord& h = ws.slot(0);
  for (std::size_t b = 1; b < kBodySlots; ++b) {
    EXPECT_NEAR(h.positions.longitude[b], radix.positions.longitude[b], 1e-9) << b;
    EXPECT_EQ(h.positions.declination[b], radix.positions.longitude[b]) << b;
    EXPECT_EQ(h.positions.speed[b], 1.0) << b;
  }
  for (std::size_t i = 1; i <= 12; ++i)
    EXPECT_NEAR(h.cusp[i], norm360(radix.positions.longitude[kAscendant] + 30.0 * static_cast<double>(i - 1)), 1e-9);
  EXPECT_DOUBLE_EQ(h.cusp[0], h.cusp[12]);
  EXPECT_DOUBLE_EQ(h.cusp[13], h.cusp[1]);
  EXPECT_EQ(resets, 1);

  // The harmonic chart's aspects are its own, strengths and orbs too (the wheel's fills and line
  // widths follow them), not the radix chart's.
  pipeline.computeHarmonicChart(5);
  const ChartRecord& h5 = ws.slot(0);
  EXPECT_NEAR(h5.positions.longitude[kSun], norm360(5 * radix.positions.longitude[kSun]), 1e-9);
  ChartRecord own = h5;
  chartAspects(kContextHarmonic, false, 32, 32, own, defaultAspectSettings());
  EXPECT_EQ(h5.aspects.kind, own.aspects.kind);
  EXPECT_EQ(h5.aspects.strength, own.aspects.strength);
  EXPECT_EQ(h5.aspects.orb, own.aspects.orb);
  EXPECT_NE(h5.aspects.strength, radix.aspects.strength);
}

}  // namespace
}  // namespace velorin
