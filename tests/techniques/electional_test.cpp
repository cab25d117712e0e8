#include "techniques/electional.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/ephemeris.h"
#include "chart/pipeline.h"
#include "techniques/sky_fixtures.h"

namespace velorin {
namespace {

using velorin::testing::dayUT;
using velorin::testing::longitudeGap;

constexpr int kLahiri = 8;

// A natal chart of 15 March 1985, 14:30 in São Paulo, in the zodiac of `settings`.
struct ElectionalFixture {
  explicit ElectionalFixture(int zodiac) : settings(zodiac), pipeline(ws, settings) {
    EXPECT_EQ(pipeline.computeNatal({"", "", "15.03.1985", false, true, "14:30:00", "03.00 W", false,
                                     "23.33.00 S", "046.38.00 W"}),
              EntryRefusal::None);
  }
  Workspace ws;
  velorin::testing::ZodiacSettings settings;
  ChartPipeline pipeline;
};

TEST(Electional, BodyLandsOnTheDroppedLongitudeInEitherZodiac) {
  // The body dropped `offset` degrees from its natal place: the chart computed at the moment found
  // shows it there (the Midheaven within 0.07°), in the tropical and in the Lahiri zodiac alike.
  struct Case {
    int body;
    double offset, days;  // the move in days expected, roughly
  };
  const Case cases[] = {{kSun, 30, 30.4},  {kSun, -30, -30.4}, {kMoon, 100, 0}, {kMercury, 12, 0},
                        {kVenus, -8, 0},   {kMars, 5, 0},      {kJupiter, -3, 0}, {kSaturn, 1, 0},
                        {kMidheaven, 45, 0}, {kMidheaven, -120, 0}};
  for (int zodiac : {0, kLahiri}) {
    ElectionalFixture f(zodiac);
    const double start = f.ws.natal().jdUT;
    for (const Case& c : cases) {
      const double target = std::fmod(f.ws.natal().longitude()[static_cast<std::size_t>(c.body)] + c.offset + 360, 360);
      const double jd = electionalMoment(c.body, start, target, f.pipeline.calcSettingsOf(1));
      if (c.days != 0) {
        EXPECT_NEAR(jd - start, c.days, std::fabs(c.days) * 0.05) << c.body << " " << c.offset;
      }
      ElectionalFixture moved(zodiac);
      ASSERT_TRUE(moveNatalTo(moved.pipeline, jd));
      const double shown = moved.ws.natal().longitude()[static_cast<std::size_t>(c.body)];
      EXPECT_LT(std::fabs(longitudeGap(shown, target)), c.body == kMidheaven ? 0.07 : 0.001)
          << "body " << c.body << " offset " << c.offset << " zodiac " << zodiac;
    }
  }
}

TEST(Electional, SearchGoesTheShortWayAcrossAries) {
  // The Sun at about 1° Aries dragged to 359° Pisces: two days back, not a year ahead; and back.
  CalcSettings tropical;
  const double start = dayUT("+22.03.2027");
  ASSERT_LT(longitude(start, calcFlags(tropical), kSun), 2.0);
  const double back = electionalMoment(kSun, start, 359, tropical);
  EXPECT_NEAR(back - start, -2.0, 0.3);
  EXPECT_LT(std::fabs(longitudeGap(longitude(back, calcFlags(tropical), kSun), 359)), 0.001);
  const double ahead = electionalMoment(kSun, back, 1.5, tropical);
  EXPECT_NEAR(ahead - back, 2.5, 0.3);
}

TEST(Electional, MovingTheChartOutsideTheEphemerisChangesNothing) {
  ElectionalFixture f(0);
  const ChartRecord before = f.ws.natal();
  EXPECT_FALSE(moveNatalTo(f.pipeline, 1e9));
  EXPECT_FALSE(moveNatalTo(f.pipeline, std::nan("")));
  EXPECT_EQ(f.ws.natal().birth, before.birth);
  EXPECT_EQ(f.ws.natal().jdUT, before.jdUT);
  // A real move rewrites the date and time texts in the chart's zone.
  ASSERT_TRUE(moveNatalTo(f.pipeline, dayUT("+01.04.1985", "15:00:00")));
  EXPECT_EQ(f.ws.natal().birth.dateText, "+01.04.1985");
  EXPECT_EQ(f.ws.natal().birth.timeText, "12:00:00");
  EXPECT_EQ(f.ws.slot(2).birth, f.ws.natal().birth);
}

TEST(Electional, StackWalksBackAndForth) {
  ElectionStack stack;
  stack.reset(100);
  EXPECT_TRUE(stack.empty());
  EXPECT_EQ(stack.undo(), 100);  // nothing to undo: the position stays at the start
  EXPECT_EQ(stack.position(), 0);
  stack.push(101);
  EXPECT_EQ(stack.undo(), 100);  // one drop undone: the starting moment
  EXPECT_EQ(stack.redo(), 101);
  EXPECT_EQ(stack.redo(), 101);  // at the top: nothing more to redo
  EXPECT_EQ(stack.position(), 1);
  stack.push(102);
  stack.undo();
  stack.undo();
  stack.push(200);  // a new drop after undoing drops the ones above it
  EXPECT_EQ(stack.size(), 1);
  EXPECT_FALSE(stack.canRedo());
  stack.forget();
  EXPECT_TRUE(stack.empty());
}

TEST(Electional, StackKeepsTheLastHundredDropsAndTheStart) {
  ElectionStack stack;
  stack.reset(1000);
  for (int i = 1; i <= 101; ++i) stack.push(1000 + i);
  EXPECT_EQ(stack.position(), 100);
  EXPECT_EQ(stack.size(), 100);
  EXPECT_EQ(stack.entry(0), 1000);
  EXPECT_EQ(stack.entry(1), 1002);
  EXPECT_EQ(stack.entry(100), 1101);
}

}  // namespace
}  // namespace velorin
