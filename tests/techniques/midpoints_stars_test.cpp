/*
 * Tests midpoint placement, fixed-star designation parsing, and fixed-star positions and aspects.
 * Midpoints are built from a hand-filled ChartRecord with no ephemeris. The star tests compute a
 * natal chart in the tropical zodiac and then the sidereal one. They compare fixedStars with
 * direct swe_fixstar_ut calls under the same flags, and check every aspect found against the orb
 * list of the stars context.
 */
#include "techniques/midpoints_harmonics_stars.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>

#include "chart/aspects.h"
#include "chart/ephemeris.h"
#include "chart/pipeline.h"
#include "techniques/sky_fixtures.h"

namespace velorin {
namespace {

using velorin::testing::longitudeGap;

TEST(Midpoints, NearSideAcrossAriesOppositionAndTheFocusItself) {
  ChartRecord c;
  // Only points 1 to 6 are marked computed. Pairs such as 350/20 and 10/190 test the crossing of
  // 0° and an exact opposition.
  const double places[][2] = {{1, 350}, {2, 20}, {3, 100}, {4, 280}, {5, 10}, {6, 190}};
  for (auto [b, lon] : places) {
    c.positions.longitude[static_cast<std::size_t>(b)] = lon;
    c.positions.computed[static_cast<std::size_t>(b)] = true;
  }
  const std::vector<Midpoint> rows = focusMidpoints(c, 1, c, defaultAspectSettings());
  // Twelve rows come back for the focus, although only six points are set.
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_DOUBLE_EQ(rows[0].longitude, 350);  // the focus with itself: its own place
  EXPECT_DOUBLE_EQ(rows[1].longitude, 5);    // 350 and 20: 5, not 185
  // The gap from 350 to 100 is 110° across 0°, so the midpoint is 350 + 55 = 405, which is 45.
  EXPECT_DOUBLE_EQ(rows[2].longitude, 45);   // 350 and 100: the near side, across 0°
  EXPECT_DOUBLE_EQ(rows[3].longitude, 315);
  // An exact opposition takes the plain mean.
  const std::vector<Midpoint> all = allMidpoints(c, c, defaultAspectSettings());
  // Six computed points give 6·5/2 = 15 pairs, so the unset points add no rows.
  ASSERT_EQ(all.size(), 15u);  // six points, fifteen pairs
  for (const Midpoint& m : all) {
    if (m.bodyA == 5 && m.bodyB == 6) {
      // 10 and 190 are exactly 180° apart, and the expected midpoint is their mean, 100, not 280.
      EXPECT_DOUBLE_EQ(m.longitude, 100);
    }
  }
}

TEST(FixedStars, DesignationParts) {
  struct Case {
    const char* text;
    int letter;
    const char* suffix;
    const char* constellation;
  } cases[] = {
      {"alTau", 1, "", "Taurus"},          {"ome-1Aql", 24, "-1", "Aquila"},
      {"omiCet", 15, "", "Cetus"},         {"80UMa", 80, "", "Ursa Major"},
      {" ,zeUMa", 6, "", "Ursa Major"},    {"M45", 0, "M45", ""},
      {"", 0, "", ""},                     {"x", 0, "x", ""},
      {"81UMa", 0, "81", "Ursa Major"},    {"CMa", 0, "", "Canis Major"},
  };
  // The cases include leading " ," characters, which are skipped, a plain catalogue name kept
  // whole as the suffix, and empty input, which gives zero and empty parts.
  for (const Case& c : cases) {
    const Designation d = parseDesignation(c.text);
    EXPECT_EQ(d.letter, c.letter) << c.text;
    EXPECT_EQ(d.suffix, c.suffix) << c.text;
    EXPECT_STREQ(constellationName(d.constellation), c.constellation) << c.text;
  }
  EXPECT_STREQ(greekLetterName(24), "Omega");
  // A letter value past 24 has no Greek name.
  EXPECT_STREQ(greekLetterName(80), "");
}

TEST(FixedStars, PlacesAgreeWithTheLibraryInBothZodiacs) {
  // In Swiss Ephemeris, a name that starts with a comma is looked up by its designation; ",nosuch"
  // matches no star.
  const std::vector<StarEntry> list = {{",alTau", "Aldebarã"}, {",alLeo", "Régulo"}, {",bePer", "Algol"}, {",nosuch", ""}};
  for (int zodiac : {0, 1}) {
    velorin::testing::ZodiacSettings settings(zodiac);
    Workspace ws;
    ChartPipeline pipeline(ws, settings);
    ASSERT_EQ(pipeline.computeNatal({"", "", "15.03.1985", false, true, "14:30:00", "03.00 W", false,
                                     "23.33.00 S", "046.38.00 W"}),
              EntryRefusal::None);
    const std::int32_t flags = pipeline.calcFlagsOf(1);
    const std::vector<FixedStar> stars = fixedStars(ws.natal(), flags, ws.natal(), list, defaultAspectSettings());
    ASSERT_EQ(stars.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
      char name[64] = {}, error[256] = {};
      // The name is copied into a zero-filled buffer, so it stays null-terminated, and
      // swe_fixstar_ut can write the found star's name back into it.
      list[i].designation.copy(name, 40);
      double xx[6] = {};
      // A negative return is an error; error[] then holds the message.
      ASSERT_GE(swe_fixstar_ut(name, ws.natal().jdUT, flags, xx, error), 0);
      EXPECT_TRUE(stars[i].computed);
      EXPECT_NEAR(longitudeGap(stars[i].longitude, xx[0]), 0, 1e-9) << name << " zodiac " << zodiac;
      EXPECT_NEAR(stars[i].latitude, xx[1], 1e-9);
      // A day of precession, aberration and nutation: well under a thousandth of a degree.
      EXPECT_LT(std::fabs(stars[i].dailyMotion), 0.001);
      // The motion must be nonzero, which shows it comes from two computed places and is not left
      // at a default.
      EXPECT_NE(stars[i].dailyMotion, 0);
    }
    EXPECT_EQ(stars[0].name, "Aldebarã");
    EXPECT_EQ(stars[0].parts.letter, 1);
    EXPECT_NEAR(stars[0].magnitude, 0.86, 0.01);
    EXPECT_FALSE(stars[3].computed);  // an entry the catalogue lacks stays empty, and harmless
    // Aspects: every kind found lies within its orb of the exact angle.
    const AspectList orbs = buildAspectList(contextOf(defaultAspectSettings(), kContextStars).record);
    for (const FixedStar& s : stars)
      for (int j = 1; j <= 12; ++j)
        for (int i = 0; i < orbs.count; ++i) {
          // Only a kind actually found is checked: its separation from the natal point must lie
          // within the orb of that kind's exact angle.
          if (s.kind[j] != orbs.entries[i].kind) continue;
          const double sep = std::fabs(longitudeGap(s.longitude, ws.natal().longitude()[j]));
          EXPECT_LE(std::fabs(sep - orbs.entries[i].angle), orbs.entries[i].orb + 1e-9);
        }
  }
}

}  // namespace
}  // namespace velorin
