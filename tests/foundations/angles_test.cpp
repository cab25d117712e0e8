#include "foundations/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velorin {
namespace {

struct Case {
  double in;
  double want;
};

TEST(Angles, NormalisationIsTolerantNearTheWrap) {
  const Case cases[] = {{-30, 330},   {720, 0},       {359.999995, 0}, {360, 0},
                        {29.999995, 30}, {-360, 0},    {0, 0},          {123.456, 123.456},
                        {-0.5, 359.5}, {1e6 + 0.25, 280.25}};
  for (auto [in, want] : cases) EXPECT_NEAR(norm360(in), want, 1e-9) << "norm360(" << in << ")";
  EXPECT_NEAR(norm30(45), 15, 1e-12);
  EXPECT_EQ(norm360(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(norm360(std::numeric_limits<double>::infinity()), 0);
}

TEST(Angles, DistancesAndMidpoints) {
  const Case separations[] = {{-190, 170}, {350, 10}, {90, 90}, {-10, 10}};
  for (auto [in, want] : separations) EXPECT_DOUBLE_EQ(separation(in), want) << in;
  const Case reductions[] = {{180, 180}, {-180, 180}, {190, -170}, {-190, 170}, {0, 0}};
  for (auto [in, want] : reductions) EXPECT_DOUBLE_EQ(reduce180(in), want) << in;
  EXPECT_EQ(separation(std::nan("")), 0);
  EXPECT_EQ(reduce180(std::nan("")), 0);

  EXPECT_DOUBLE_EQ(midpoint(350, 10), 0);
  EXPECT_DOUBLE_EQ(midpoint(10, 350), 0);
  EXPECT_DOUBLE_EQ(midpoint(100, 200), 150);
  EXPECT_DOUBLE_EQ(midpoint(300, 20), 340);
  EXPECT_NEAR(difference(350, 10), 20, 1e-12);
  EXPECT_NEAR(sum(350, 20), 10, 1e-12);
}

TEST(Angles, SignsAndIntegerHelpers) {
  EXPECT_EQ(signOf(0), 1);
  EXPECT_EQ(signOf(29.9999), 1);
  EXPECT_EQ(signOf(359.999), 12);
  EXPECT_EQ(signOf(-1), 12);
  EXPECT_DOUBLE_EQ(signStart(45), 30);

  EXPECT_EQ(roundHalfAway(2.5), 3);
  EXPECT_EQ(roundHalfAway(-2.5), -3);
  EXPECT_EQ(roundHalfAway(std::nan("")), 0);
  EXPECT_EQ(modKeep(24, 12), 12);
  EXPECT_EQ(modKeep(0, 12), 0);
  EXPECT_EQ(modKeep(13, 12), 1);
  EXPECT_EQ(wrap12(-1), 11);
  EXPECT_EQ(wrap12(13), 1);
  EXPECT_EQ(wrap12(12), 12);
  EXPECT_EQ(modInt(5, 7), 5);
  EXPECT_EQ(modInt(15, 7), 1);
  EXPECT_EQ(modInt(-1, 12), 11);
  EXPECT_EQ(modInt(5, 0), 5);
  EXPECT_EQ(groupOf(0, 3), 0);
  EXPECT_EQ(groupOf(7, 3), 2);
  EXPECT_EQ(groupOf(7, 0), 0);
  EXPECT_EQ(clampPercent(140), 100);
  EXPECT_EQ(clampPercent(-3), 0);
  EXPECT_EQ(percentOfInt(7, 50), 4);
  EXPECT_TRUE(inRange(10, 5, 7));
  EXPECT_FALSE(inRange(5, 10, 11));
}

TEST(Angles, RomanNumerals) {
  const std::pair<int, const char*> cases[] = {
      {1, "I"}, {4, "IV"}, {9, "IX"}, {12, "XII"}, {40, "XL"}, {1999, "MCMXCIX"}, {0, ""}, {-3, ""}};
  for (auto [n, want] : cases) EXPECT_EQ(roman(n), want) << n;
}

TEST(Angles, ParseAngleReadsCoordinatesHoursAndZones) {
  const std::pair<const char*, double> cases[] = {
      {"046.38.00 W", 46.0 + 38.0 / 60},
      {"23.33.00 S", -23.55},
      {"23.33.00 N", 23.55},
      {"046.38.00 E", -(46.0 + 38.0 / 60)},
      {"+03.00.00", 3.0},
      {"-05.30.00", -5.5},
      {"12:30:15", 12.5 + 15.0 / 3600},
      {"179.59.59 w", 179.0 + 59.0 / 60 + 59.0 / 3600},
      {"", 0},
      {"S", 0},
  };
  for (auto [text, want] : cases) EXPECT_NEAR(parseAngle(text), want, 1e-12) << text;
}

TEST(Angles, ValidCoordinateRefusesWhatIsNoPlace) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"LT", "23.33.00 S", true},
      {"LT", "90.00.00 N", true},
      {"LT", "91.00.00 N", false},
      {"LT", "23.60.00 S", false},
      {"LT", "23.33.60 S", false},
      {"LT", "90.30.00 N", false},   // beyond the pole
      {"LT", "23.33.00 W", false},
      {"LT", "23.33.00", false},
      {"LT", "2a.33.00 S", false},
      {"lt", "23.33.00 s", true},
      {"LG", "046.38.00 W", true},
      {"LG", "180.00.00 E", true},
      {"LG", "180.59.00 W", false},  // beyond the antimeridian
      {"LG", "181.00.00 W", false},
      {"LG", "046.38.00 N", false},
      {"LG", "046.38.00 X", false},
      {"LG", "", false},
      {"XX", "046.38.00 W", false},
  };
  for (auto [kind, text, want] : cases)
    EXPECT_EQ(validCoordinate(kind, text), want) << kind << " " << text;
}

TEST(Angles, FormatAnglePatterns) {
  const std::tuple<const char*, double, double, const char*> cases[] = {
      {"g.m.s Y", -23.55, 0, "23.33.00 S"},
      {"G.m.s X", 46.6333333, 0, "046.38.00 W"},
      {"G.m.s X", -46.6333333, 0, "046.38.00 E"},
      {"gPm'sr", 45.5, -0.2, "15B30'00R"},
      {"gPm'sr", 45.5, 0.0001, "15B30'00St"},
      {"gPm'sr", 45.5, 0.5, "15B30'00"},
      {"gPm'sr", 29.0 + 59.0 / 60 + 59.6 / 3600, 1, "00B00'00"},
      {"h:m:s", 13.5, 0, "13:30:00"},
      {"+h.m", -5.5, 0, "-05.30"},
      {"+h.m", 3, 0, "+03.00"},
      {" g Y m", -7.25, 0, "07 S 15"},
      {"g S m", 100.5, 0, "10 Câ 30"},
      {"g°m'", 12.999, 0, "12°59'"},
  };
  for (auto [pattern, x, speed, want] : cases)
    EXPECT_EQ(formatAngle(pattern, x, speed), want) << pattern << " " << x;
  EXPECT_EQ(latitudeText(-23.55), "23.33.00 S");
  EXPECT_EQ(longitudeText(46.6333333), "046.38.00 W");
  // Values that are no angle format as zero, never as garbage.
  EXPECT_EQ(formatAngle("g.m.s", std::nan("")), "00.00.00");
  EXPECT_EQ(formatAngle("g.m.s", 1e300), "00.00.00");
}

}  // namespace
}  // namespace velorin
