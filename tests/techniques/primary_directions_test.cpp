#include "techniques/primary_directions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "chart/ephemeris.h"
#include "chart/pipeline.h"
#include "foundations/angles.h"
#include "techniques/progressions.h"
#include "techniques/sky_fixtures.h"

namespace velorin {
namespace {

using velorin::testing::longitudeGap;

ChartRecord natalAt(const char* date, const char* latitude, const char* longitude = "046.38.00 W") {
  Workspace ws;
  DefaultChartSettings settings;
  ChartPipeline pipeline(ws, settings);
  EXPECT_EQ(pipeline.computeNatal({"", "", date, false, true, "14:30:00", "03.00 W", false,
                                   latitude, longitude}),
            EntryRefusal::None);
  return ws.natal();
}

constexpr std::int32_t kFlags = kFlagSpeed;

TEST(PrimaryDirections, ToTheAnglesByTheirRightAscension) {
  // To the Midheaven: RA(promissor) - RAMC; to the Ascendant: RA - RAMC - DSA(promissor); the
  // converse arcs 360 less. At several latitudes, both hemispheres.
  for (const char* latitude : {"51.30.00 N", "23.33.00 S", "00.00.00 N", "45.00.00 S", "60.10.00 N"}) {
    const ChartRecord natal = natalAt("15.03.1985", latitude);
    const auto mirror = primaryMirror(natal);
    const double ramc = natal.positions.rightAscension[kMidheaven];
    int checked = 0;
    for (const PrimaryDirection& d :
         primaryDirectionsBetween(natal, natal.jdUT, natal.jdUT + 100 * kTropicalYear, PrimaryKey::Ptolemy, kFlags)) {
      if (d.aspect != 1 || (d.significator != kAscendant && d.significator != kMidheaven)) continue;
      const MirrorRow& p = mirror[d.promissor];
      double w = norm360(p.rightAscension - ramc - (d.significator == kAscendant ? p.diurnalSemiArc : 0));
      if (!d.direct) w = 360 - w;
      EXPECT_NEAR(std::fmod(d.arc, 360), w, 1e-9) << latitude << " " << d.promissor << " to " << d.significator;
      EXPECT_NEAR(d.jdUT, natal.jdUT + d.arc * kTropicalYear, 1e-6);
      ++checked;
    }
    EXPECT_GT(checked, 3) << latitude;
  }
}

TEST(PrimaryDirections, WindowCyclesTimingAndOrder) {
  // A chart of 1801 seen in 2171: ages beyond 360 years keep the whole cycles in their arcs,
  // and the timing bars spread over the window rather than all sitting at its start.
  const ChartRecord natal = natalAt("15.03.1801", "38.43.00 N", "009.09.00 W");
  const double prediction = natal.jdUT + 370.2 * kTropicalYear;
  const PrimaryDirections r = computePrimaryDirections(natal, prediction, PrimaryKey::Ptolemy, kFlags);
  std::set<int> timings;
  for (const auto& list : r.lists) {
    ASSERT_LE(list.size(), 50u);
    for (std::size_t n = 0; n < list.size(); ++n) {
      const PrimaryDirection& d = list[n];
      EXPECT_GE(d.arc, r.age - 1.5);
      EXPECT_LE(d.arc, r.age + 1.5);
      timings.insert(d.timing);
      // A body is never directed to its own place.
      EXPECT_FALSE(d.promissor == d.significator && d.aspect == 1);
      EXPECT_EQ(d.list, d.promissor <= 2 || d.promissor >= 11 || d.significator <= 2 || d.significator >= 11 ? 1 : 2);
      // By arc; equal arcs in the order they were found (promissor, then significator).
      if (n > 0) {
        const PrimaryDirection& e = list[n - 1];
        EXPECT_LE(e.arc, d.arc);
        if (e.arc == d.arc) {
          EXPECT_TRUE(e.promissor < d.promissor || (e.promissor == d.promissor && e.significator <= d.significator));
        }
      }
    }
  }
  EXPECT_GE(timings.size(), 3u);
  // At half a year of age the window starts before birth: only arcs up to two years.
  const PrimaryDirections young = computePrimaryDirections(natal, natal.jdUT + 0.5 * kTropicalYear, PrimaryKey::Ptolemy, kFlags);
  for (const auto& list : young.lists)
    for (const PrimaryDirection& d : list) {
      EXPECT_GT(d.arc, 0.002);
      EXPECT_LE(d.arc, 2.0);
    }
}

TEST(PrimaryDirections, CircumpolarBodiesAreMarkedAndLeftOut) {
  // At 70° N the Sun near the summer solstice never sets: its semi-arc means nothing.
  const ChartRecord natal = natalAt("21.06.1985", "70.00.00 N", "023.00.00 E");
  const auto mirror = primaryMirror(natal);
  EXPECT_TRUE(mirror[kSun].circumpolar);
  EXPECT_FALSE(mirror[kMidheaven].circumpolar);
  int toTheMidheaven = 0;
  for (const PrimaryDirection& d :
       primaryDirectionsBetween(natal, natal.jdUT, natal.jdUT + 90 * kTropicalYear, PrimaryKey::Ptolemy, kFlags)) {
    EXPECT_TRUE(d.promissor != kSun && d.significator != kSun);
    toTheMidheaven += d.significator == kMidheaven;
  }
  EXPECT_GT(toTheMidheaven, 0);
  // A circumpolar Midheaven (there, near 0° Cancer) is still a significator: directions to it
  // need only the promissor's right ascension.
  bool found = false;
  for (int hour = 0; hour < 24 && !found; ++hour) {
    const std::string time = (hour < 10 ? "0" : "") + std::to_string(hour) + ":00:00";
    Workspace ws;
    DefaultChartSettings settings;
    ChartPipeline pipeline(ws, settings);
    pipeline.computeNatal({"", "", "21.06.1985", false, true, time, "01.00 E", false, "70.00.00 N", "023.00.00 E"});
    if (!primaryMirror(ws.natal())[kMidheaven].circumpolar) continue;
    found = true;
    int directions = 0;
    for (const PrimaryDirection& d :
         primaryDirectionsBetween(ws.natal(), ws.natal().jdUT, ws.natal().jdUT + 90 * kTropicalYear, PrimaryKey::Ptolemy, kFlags))
      directions += d.significator == kMidheaven;
    EXPECT_GT(directions, 0) << time;
  }
  EXPECT_TRUE(found);
}

TEST(PrimaryDirections, KeysTurnArcsIntoYears) {
  const ChartRecord natal = natalAt("15.03.1985", "23.33.00 S");
  const double from = natal.jdUT + 20 * kTropicalYear, to = natal.jdUT + 30 * kTropicalYear;
  const auto naibod = primaryDirectionsBetween(natal, from, to, PrimaryKey::Naibod, kFlags);
  ASSERT_FALSE(naibod.empty());
  for (const PrimaryDirection& d : naibod) EXPECT_NEAR(d.age, d.arc / kNaibodRate, 1e-9);
  const auto solar = primaryDirectionsBetween(natal, from, to, PrimaryKey::SolarArc, kFlags);
  ASSERT_FALSE(solar.empty());
  const double sun0 = longitude(natal.jdUT, kFlags, kSun);
  for (const PrimaryDirection& d : solar) {
    // The Sun's true motion in `age` days after birth is the arc.
    EXPECT_NEAR(longitudeGap(longitude(natal.jdUT + d.age, kFlags, kSun) - sun0, d.arc), 0, 1e-6);
    EXPECT_GE(d.jdUT, from);
    EXPECT_LE(d.jdUT, to);
  }
}

}  // namespace
}  // namespace velorin
