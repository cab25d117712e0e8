#include "techniques/lunar_aspect_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "chart/ephemeris.h"
#include "chart/pipeline.h"
#include "foundations/calendar.h"
#include "foundations/text.h"
#include "techniques/sky_fixtures.h"

namespace velorin {
namespace {

using velorin::testing::dayUT;
using velorin::testing::longitudeGap;

constexpr std::int32_t kTropical = kFlagSpeed;
constexpr int kLahiri = 8;

struct NatalFixture {
  explicit NatalFixture(int zodiac = 0) : settings(zodiac), pipeline(ws, settings) {
    EXPECT_EQ(pipeline.computeNatal({"", "", "15.03.1985", false, true, "14:30:00", "03.00 W", false,
                                     "23.33.00 S", "046.38.00 W"}),
              EntryRefusal::None);
  }
  double natal(int tag) const { return ws.slot(1).longitude()[static_cast<std::size_t>(tag)]; }
  Workspace ws;
  velorin::testing::ZodiacSettings settings;
  ChartPipeline pipeline;
};

// The aspect angles (Moon - natal point) of a table kind, and an aspect class's two angles.
std::set<int> anglesOfKind(int kind) {
  return kind <= 2 ? std::set<int>{90, 180, 270} : std::set<int>{60, 120, 240, 300};
}
bool angleOfClass(int aspectClass, double angle) {
  const int a = static_cast<int>(std::lround(angle)) % 360;
  switch (aspectClass) {
    case 1: return a == 60 || a == 300;
    case 2: return a == 90 || a == 270;
    case 3: return a == 120 || a == 240;
    default: return a == 180;
  }
}

// Degrees the Moon moves from `angle` (Moon - natal) to the first aspect of the kind ahead.
double gapToNextAspect(int kind, double angle) {
  double best = 360;
  for (int a : anglesOfKind(kind)) best = std::min(best, std::fmod(a - angle + 720, 360.0));
  return best;
}

TEST(LunarAspectTables, RowsAreTheMoonsExactAspectsOfTheKind) {
  NatalFixture f;
  const double start = dayUT("+01.01.2027");
  for (int tag : {kVenus, kMars, kJupiter, kPluto}) {
    const int kind = lunarAspectKind(tag);
    const std::vector<LunarAspect> rows = lunarAspectTable(f.ws.natal(), tag, kTropical, start, PlaceClock({"03.00 W", false}));
    // Four aspects a month of the sextiles and trines, three of the squares and the opposition.
    const double perMonth = kind <= 2 ? 3 : 4;
    EXPECT_NEAR(static_cast<double>(rows.size()), kLunarAspectSpan / 27.32 * perMonth, 2.5) << tag;
    double previous = start;
    for (const LunarAspect& row : rows) {
      const double angle = std::fmod(longitude(row.jdUT, kTropical, kMoon) - f.natal(tag) + 360, 360);
      EXPECT_TRUE(angleOfClass(row.aspectClass, angle)) << tag << " row at " << row.jdUT << " angle " << angle;
      EXPECT_LT(std::fabs(longitudeGap(angle, std::round(angle))), 0.001) << tag;
      EXPECT_TRUE(anglesOfKind(kind).count(static_cast<int>(std::lround(angle)) % 360)) << tag << " " << angle;
      // No aspect of the kind is skipped: the Moon moves at most 180° between rows.
      EXPECT_GT(row.jdUT, previous);
      EXPECT_LT(row.jdUT - previous, 16.0) << tag;
      previous = row.jdUT;
    }
    EXPECT_LE(rows.back().jdUT, start + kLunarAspectSpan);
    EXPECT_GT(rows.back().jdUT, start + kLunarAspectSpan - 16);
  }
  EXPECT_TRUE(lunarAspectTable(f.ws.natal(), kSun, kTropical, start, PlaceClock({"03.00 W", false})).empty());
}

TEST(LunarAspectTables, FirstRowIsTheNextAspectFromEveryStart) {
  // Starts spread over a lunar month meet every start-angle rule, among them the Moon 90°..180°
  // past Pluto, where the first square used to lie up to a week before the start.
  NatalFixture f;
  for (int tag : {kMars, kPluto}) {
    const int kind = lunarAspectKind(tag);
    for (int k = 0; k < 40; ++k) {
      const double start = dayUT("+01.01.2027") + k * 0.7;
      const std::vector<LunarAspect> rows = lunarAspectTable(f.ws.natal(), tag, kTropical, start, PlaceClock({"00.00 GMT", false}));
      ASSERT_FALSE(rows.empty());
      const double moonAtStart = longitude(start, kTropical, kMoon);
      const double travelled = std::fmod(longitude(rows[0].jdUT, kTropical, kMoon) - moonAtStart + 360, 360);
      EXPECT_GE(rows[0].jdUT, start) << tag << " from " << start;
      EXPECT_NEAR(travelled, gapToNextAspect(kind, std::fmod(moonAtStart - f.natal(tag) + 360, 360)), 0.01)
          << tag << " from " << start;
    }
  }
}

TEST(LunarAspectTables, LocalHourWeekdayAndZone) {
  // The same moments in any zone; the time class and the weekday follow the local date and hour.
  NatalFixture f;
  const double start = dayUT("+01.06.2027");
  const std::vector<LunarAspect> utc = lunarAspectTable(f.ws.natal(), kVenus, kTropical, start, PlaceClock({"00.00 GMT", false}));
  for (const char* zone : {"00.00 GMT", "03.00 W", "05.30 E", "11.00 W"}) {
    const std::vector<LunarAspect> rows = lunarAspectTable(f.ws.natal(), kVenus, kTropical, start, PlaceClock({zone, false}));
    ASSERT_EQ(rows.size(), utc.size()) << zone;
    std::set<int> classes;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].jdUT, utc[i].jdUT);
      const std::string local = formatMoment("dH", zone, rows[i].jdUT);
      EXPECT_EQ(rows[i].weekday, dayOfWeekOfDate(fieldN(local, 1, '|'))) << zone << " " << local;
      const double hour = static_cast<double>(parseInt(fieldN(local, 2, '|').substr(0, 2))) +
                          static_cast<double>(parseInt(fieldN(local, 2, '|').substr(3, 2))) / 60;
      const int expected = hour >= 8 && hour < 12 ? 1 : hour >= 12 && hour < 18 ? 2 : hour >= 18 && hour < 22 ? 3 : 0;
      // Rows within a minute of a class boundary (8, 12, 18, 22 h) are left out.
      if (std::fmod(hour, 2) > 0.02) {
        EXPECT_EQ(rows[i].timeClass, expected) << zone << " " << local;
      }
      classes.insert(rows[i].timeClass);
    }
    EXPECT_EQ(classes.size(), 4u) << zone;
  }
}

TEST(LunarAspectTables, SiderealChartGivesTheTropicalDates) {
  NatalFixture tropical, sidereal(kLahiri);
  ASSERT_GT(std::fabs(longitudeGap(sidereal.natal(kMars), tropical.natal(kMars))), 20);
  const double start = dayUT("+01.01.2027");
  const auto a = lunarAspectTable(tropical.ws.natal(), kMars, kTropical, start, PlaceClock({"03.00 W", false}));
  const auto b = lunarAspectTable(sidereal.ws.natal(), kMars, sidereal.pipeline.calcFlagsOf(1), start, PlaceClock({"03.00 W", false}));
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].jdUT, b[i].jdUT, 1.0 / 1440);
    EXPECT_EQ(a[i].aspectClass, b[i].aspectClass);
  }
}

}  // namespace
}  // namespace velorin
