/*
 * Checks local-space directions and altitudes against the Swiss Ephemeris horizon conversion, and
 * checks the chart that computeLocalSpace writes into workspace slot 4. The fixture computes a
 * natal chart for each place through a ChartPipeline. The first test converts each body's right
 * ascension and declination with swe_azalt and compares the result with localSpace's output. The
 * second test computes local space under a settings subclass that switches parallels on, then
 * inspects slot 4.
 */
#include "techniques/local_space.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>

#include "chart/aspects.h"
#include "chart/ephemeris.h"
#include "chart/pipeline.h"
#include "foundations/angles.h"
#include "techniques/sky_fixtures.h"

namespace velorin {
namespace {

using velorin::testing::longitudeGap;

// Each call to natal() recomputes slot 1 of the same workspace, so the first test's loop can reuse
// one fixture for all five places.
struct LocalSpaceCharts : ::testing::Test {
  Workspace ws;
  DefaultChartSettings settings;
  ChartPipeline pipeline{ws, settings};
  void natal(const char* latitude, const char* longitude) {
    ASSERT_EQ(pipeline.computeNatal({"Ana", "", "15.03.1985", false, true, "14:30:00", "03.00 W",
                                     false, latitude, longitude}),
              EntryRefusal::None);
  }
};

TEST_F(LocalSpaceCharts, DirectionsAgreeWithTheLibrarysHorizon) {
  // Both hemispheres, the equator, and near the poles.
  for (auto [lat, lon] : {std::pair{"51.30.00 N", "000.07.00 W"}, {"23.33.00 S", "046.38.00 W"},
                          {"00.00.00 N", "078.30.00 W"}, {"66.30.00 N", "025.43.00 E"},
                          {"70.00.00 S", "010.00.00 E"}}) {
    natal(lat, lon);
    const ChartRecord& c = ws.natal();
    const LocalSpaceRecord r = localSpace(c, defaultAspectSettings());
    // The library takes geographic longitude east-positive, so the parsed longitude is negated;
    // the height is zero.
    double geo[3] = {-parseAngle(lon), parseAngle(lat), 0};
    for (int b = kSun; b <= kPluto; ++b) {
      // The distance of 1 fills the third input that swe_azalt expects, and out[1] is the
      // unrefracted altitude compared below.
      double in[3] = {c.positions.rightAscension[b], c.positions.declination[b], 1}, out[3] = {};
      swe_azalt(c.jdUT, SE_EQU2HOR, geo, 0, 0, in, out);
      // The library counts its azimuth from the South through the West.
      EXPECT_NEAR(longitudeGap(r.direction[b], norm360(270 - out[0])), 0, 1e-6) << lat << " body " << b;
      EXPECT_NEAR(longitudeGap(compassBearing(r.direction[b]), norm360(out[0] + 180)), 0, 1e-6) << lat;
      EXPECT_NEAR(r.altitude[b], out[1], 1e-6) << lat << " body " << b;
    }
    // The angles: the Ascendant on the horizon, the Midheaven on the meridian, the Vertex due West.
    EXPECT_NEAR(r.altitude[kAscendant], 0, 1e-6) << lat;
    const double mc = r.direction[kMidheaven];
    // Depending on the place, the Midheaven culminates either north or south of the zenith, so
    // either meridian direction passes.
    EXPECT_TRUE(std::fabs(longitudeGap(mc, 90)) < 1e-6 || std::fabs(longitudeGap(mc, 270)) < 1e-6) << lat << " " << mc;
    EXPECT_NEAR(longitudeGap(r.direction[kVertex], 180), 0, 1e-6) << lat;
  }
}

TEST_F(LocalSpaceCharts, SlotFourIsTheNatalChartsWithoutParallels) {
  natal("23.33.00 S", "046.38.00 W");
  // Another chart in slot 4 before (a synastry's relationship chart, say).
  ws.copySlot(1, 4);
  ws.slot(4).birth.name = "Relacionamento";
  ws.slot(4).birth.latitudeText = "40.43.00 N";
  // The parallel switched on for the local-space aspects.
  struct WithParallel : DefaultChartSettings {
    AspectSettings aspects() override {
      AspectSettings a = defaultAspectSettings();
      a.contexts[kContextLocalSpace].calc |= 1 << (kParallel - 1);
      a.contexts[kContextLocalSpace].offered[kParallel] = true;
      a.contexts[kContextLocalSpace].orb[kParallel] = 10;
      return a;
    }
  } parallel;
  ChartPipeline withParallel(ws, parallel);
  LocalSpaceRecord record;
  computeLocalSpace(withParallel, record);
  const ChartRecord& s = ws.slot(4);
  EXPECT_EQ(s.birth, ws.natal().birth);
  EXPECT_EQ(ws.currentSlot(), 4);
  EXPECT_EQ(ws.techniqueCode, kLocalSpaceTechnique);
  // The local-space chart in slot 4 has no houses, so all fourteen cusp entries stay zero.
  for (int h = 0; h < 14; ++h) EXPECT_EQ(s.cusp[h], 0) << h;
  int aspects = 0;
  for (int a = 1; a <= 12; ++a)
    for (int b = 1; b <= 12; ++b) {
      // Parallels are switched on in the settings, yet no parallel or later kind appears in slot
      // 4.
      EXPECT_LT(s.aspects.kind[a][b], kParallel) << a << " " << b;
      aspects += s.aspects.kind[a][b] != 0;
    }
  EXPECT_GT(aspects, 0);
  for (int b = 1; b <= 12; ++b) {
    // Each slot-4 point has a speed of exactly 1.0 and takes its local-space direction as its
    // longitude.
    EXPECT_EQ(s.positions.speed[b], 1.0);
    EXPECT_EQ(s.longitude()[b], record.direction[b]);
  }
}

}  // namespace
}  // namespace velorin
