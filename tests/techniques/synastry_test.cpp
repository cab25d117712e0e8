/*
 * Tests synastry in layers: a mean moment and place from two records, the decoding of overlay
 * house codes, and the composite midpoint rule. It then runs the full pipeline. Person 1 is
 * computed as the natal chart in slot 1 and the partner is entered into slot 2 under the synastry
 * technique. computeSynastry then fills slot 3 with the composite, slot 4 with the relationship
 * chart and slot 2 with inter-aspects, and returns the house overlays. The chart tests run under
 * the default settings and again under a sidereal zodiac.
 */
#include "techniques/synastry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "chart/aspects.h"
#include "chart/ephemeris.h"
#include "chart/houses.h"
#include "chart/pipeline.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "foundations/text.h"
#include "techniques/sky_fixtures.h"

namespace velorin {
namespace {

using velorin::testing::longitudeGap;

// Fills only the zone, place texts and moment, which is all meanMomentAndPlace is given to read
// here.
ChartRecord placed(const char* zone, const char* lat, const char* lon, double jd) {
  ChartRecord c;
  c.birth.zoneText = zone;
  c.birth.latitudeText = lat;
  c.birth.longitudeText = lon;
  c.jdUT = jd;
  return c;
}

TEST(Synastry, MeanMomentAndPlace) {
  struct Case {
    const char *zone1, *zone2, *lon1, *lon2, *zone, *lon;
  } cases[] = {
      {"03.00 W", "04.00 W", "046.38.00 W", "043.12.00 W", "03.30 W", "044.55.00 W"},
      {"12.00 E", "11.00 W", "170.00.00 E", "170.00.00 W", "00.30 E", "180.00.00 W"},  // over the date line
      {"05.30 E", "05.30 W", "010.00.00 E", "010.00.00 W", "00.00 GMT", "000.00.00 W"},
  };
  // Latitudes of 10° N and 20° S average to 5° S, and the moments 2450000 and 2450100 average to
  // 2450050.
  for (const Case& c : cases) {
    const MeanMomentAndPlace m = meanMomentAndPlace(placed(c.zone1, "10.00.00 N", c.lon1, 2450000),
                                                    placed(c.zone2, "20.00.00 S", c.lon2, 2450100));
    EXPECT_EQ(m.zoneText, c.zone) << c.lon1;
    // Only the first nine characters, degrees to seconds, are compared; the absolute-value check
    // below covers 180°, which may carry either hemisphere letter.
    EXPECT_EQ(m.longitudeText.substr(0, 9), std::string(c.lon).substr(0, 9)) << c.lon1;
    EXPECT_NEAR(std::fabs(parseAngle(m.longitudeText)), std::fabs(parseAngle(c.lon)), 1.0 / 3600) << c.lon1;
    EXPECT_EQ(m.latitudeText, "05.00.00 S");
    EXPECT_DOUBLE_EQ(m.jdUT, 2450050);
  }
}

TEST(Synastry, OverlayHouseOfAnOrbCode) {
  // Even 2h: house h; odd 2h - 1: in the orb before cusp h, counted in house h ("4/ 5" is 9).
  const int codes[][2] = {{1, 1}, {2, 1}, {9, 5}, {10, 5}, {23, 12}, {24, 12}, {0, 0}};
  for (const auto& c : codes) EXPECT_EQ(overlayHouse(c[0]), c[1]) << c[0];
}

// Person 1 in slot 1, the partner entered in slot 2, and the synastry computed.
class SynastryCharts : public ::testing::Test {
 protected:
  Workspace ws;
  DefaultChartSettings defaults;
  // compute() builds the pipeline from whatever this points to, so a test can swap settings
  // between runs.
  ChartSettingsSource* source = &defaults;
  std::unique_ptr<ChartPipeline> pipeline;
  HouseOverlays overlays;

  void compute(const BirthEntry& partner) {
    // A new pipeline each run, since it is bound to one settings source when built.
    pipeline = std::make_unique<ChartPipeline>(ws, *source);
    ASSERT_EQ(pipeline->computeNatal({"Ana", "", "15.03.1985", false, true, "14:30:00", "03.00 W",
                                      false, "23.33.00 S", "046.38.00 W"}),
              EntryRefusal::None);
    ws.techniqueCode = kSynastryTechnique;
    // The partner goes into slot 2; the technique code must be set first so the entry is treated
    // as a synastry partner.
    ASSERT_EQ(pipeline->enterBirthData(2, partner), EntryRefusal::None);
    overlays = computeSynastry(*pipeline);
  }
  static BirthEntry partner() {
    return {"Bruno", "", "20.07.1987", false, true, "08:15:00", "05.00 W", false, "40.43.00 N",
            "074.00.00 W"};
  }
};

TEST_F(SynastryCharts, CompositeMidpointsNodesAndMidheaven) {
  velorin::testing::ZodiacSettings sidereal(1);  // Fagan/Bradley
  for (ChartSettingsSource* s : {static_cast<ChartSettingsSource*>(&defaults), static_cast<ChartSettingsSource*>(&sidereal)}) {
    source = s;
    compute(partner());
    const ChartRecord &a = ws.slot(1), &b = ws.slot(2), &c = ws.slot(3);
    for (int body : {kSun, kMoon, kMercury, kVenus, kMars, kJupiter, kSaturn, kUranus, kNeptune, kPluto}) {
      const double la = a.longitude()[body], lb = b.longitude()[body];
      // On the shorter arc: the midpoint lies within 90° of both places.
      EXPECT_NEAR(c.longitude()[body], midpoint(la, lb), 1e-9) << body;
      EXPECT_LE(std::fabs(longitudeGap(c.longitude()[body], la)), 90.0) << body;
      // The composite carries a speed of exactly 1.0 for every body checked.
      EXPECT_EQ(c.positions.speed[body], 1.0);
    }
    // The south node stays exactly opposite the north node.
    EXPECT_NEAR(longitudeGap(c.longitude()[kSouthNode], c.longitude()[kNorthNode]), -180, 1e-9);
    // The Midheaven culminates: the tenth cusp is the composite Midheaven, in either zodiac.
    EXPECT_NEAR(longitudeGap(c.cusp[10], midpoint(a.longitude()[kMidheaven], b.longitude()[kMidheaven])), 0, 1e-6)
        << c.zodiacMode;
    // The composite's ayanamsa is the plain mean of the two charts'.
    EXPECT_NEAR(c.ayanamsa, (a.ayanamsa + b.ayanamsa) / 2, 1e-12);
  }
}

TEST(SynastryMidpoints, NearFarAndOpposite) {
  // The composite's rule for two places: the near midpoint, across 0° Aries too, and an exact
  // opposition at the plain mean.
  const double cases[][3] = {{350, 10, 0}, {10, 350, 0}, {100, 200, 150}, {10, 190, 100}, {300, 100, 20}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(midpoint(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

TEST_F(SynastryCharts, RelationshipChartIsTheChartOfTheMeanMomentAndPlace) {
  velorin::testing::ZodiacSettings sidereal(1);  // Fagan/Bradley
  for (ChartSettingsSource* s : {static_cast<ChartSettingsSource*>(&defaults), static_cast<ChartSettingsSource*>(&sidereal)}) {
    source = s;
    compute(partner());
    // A copy, taken before the second workspace is built.
    const ChartRecord relationship = ws.slot(4);
    // The same moment and place typed as a natal chart.
    Workspace direct;
    ChartPipeline other(direct, *source);
    // The stored birth texts of the relationship chart are typed back in as a natal entry in a
    // separate workspace.
    BirthEntry e = entryOf(relationship.birth);
    ASSERT_EQ(other.computeNatal(e), EntryRefusal::None);
    const ChartRecord& d = direct.natal();
    // The two moments must agree within one second.
    EXPECT_NEAR(d.jdUT, relationship.jdUT, 1.0 / 86400);
    EXPECT_NEAR(d.ayanamsa, relationship.ayanamsa, 1e-6);
    for (int body = kSun; body <= kMidheaven; ++body)
      EXPECT_NEAR(longitudeGap(d.longitude()[body], relationship.longitude()[body]), 0, 0.01) << body;
    for (int h = 1; h <= 12; ++h)
      EXPECT_NEAR(longitudeGap(d.cusp[h], relationship.cusp[h]), 0, 0.01) << h << " zodiac " << d.zodiacMode;
  }
}

TEST_F(SynastryCharts, InterAspectsHavePersonOneAsRowsWithinTheirOrbs) {
  compute(partner());
  const ChartRecord &a = ws.slot(1), &b = ws.slot(2);
  // Orbs come from the synastry aspect context, not the natal one.
  const ContextInUse ctx = contextOf(defaultAspectSettings(), kContextSynastry);
  const AspectList list = buildAspectList(ctx.record);
  int seen = 0;
  for (int r = 1; r <= 12; ++r)
    for (int c = 1; c <= 12; ++c) {
      // Codes above kParallel are the aspect kind offset by kParallel, so the offset is removed to
      // recover the kind.
      const int kind = b.interAspects.kind[r][c] > kParallel ? b.interAspects.kind[r][c] - kParallel
                                                             : b.interAspects.kind[r][c];
      // Anything outside kinds 1 to 15 is no aspect and is skipped.
      if (kind < 1 || kind > 15) continue;
      double orb = 0;
      for (int i = 0; i < list.count; ++i)
        if (list.entries[i].kind == kind) orb = list.entries[i].orb;
      // Rows are person 1's bodies and columns the partner's, so a swap of the roles would fail
      // this check.
      const double sep = std::fabs(longitudeGap(a.longitude()[r], b.longitude()[c]));
      EXPECT_LE(std::fabs(sep - aspectAngle(kind)), orb + 1e-9) << "person 1 " << r << ", partner " << c;
      ++seen;
    }
  EXPECT_GT(seen, 5);
  // The overlays: each person's bodies among the other's cusps.
  EXPECT_EQ(overlays.firstInSecond[kSun], houseByOrb(b.cuspZone, a.longitude()[kSun]));
  EXPECT_EQ(overlays.secondInFirst[kSun], b.houseInOther[kSun]);
  // After the computation the partner's slot stays current and the technique code is kept.
  EXPECT_EQ(ws.currentSlot(), 2);
  EXPECT_EQ(ws.techniqueCode, kSynastryTechnique);
}

}  // namespace
}  // namespace velorin
