// Positions of a few moments checked against the library's own test program, swetest, run on
// the same data files: a wrong flag, sign, body number or calendar convention shows up here.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "chart/ephemeris.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"

namespace velorin {
namespace {

// One row of swetest output: Julian day, longitude, latitude, speed, RA, declination, distance.
using Row = std::array<double, 7>;

std::vector<Row> swetest(const std::string& args) {
  std::string command = "swetest " + args + " -head -fJlbsadR -edir" VELORIN_EPHE_DIR " 2>&1";
  std::vector<Row> rows;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return rows;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    std::istringstream in(line);
    Row r{};
    for (double& v : r) in >> v;
    if (in) rows.push_back(r);
  }
  pclose(pipe);
  return rows;
}

void expectMatches(const BodyPosition& p, const Row& r, bool checkEquatorial,
                   const std::string& what) {
  EXPECT_TRUE(p.computed) << what;
  EXPECT_NEAR(separation(p.longitude - r[1]), 0, 2e-7) << what << " longitude";
  EXPECT_NEAR(p.latitude, r[2], 2e-7) << what << " latitude";
  EXPECT_NEAR(p.speed, r[3], 2e-7) << what << " speed";
  if (checkEquatorial) {
    EXPECT_NEAR(separation(p.rightAscension - r[4]), 0, 2e-7) << what << " right ascension";
    EXPECT_NEAR(p.declination, r[5], 2e-7) << what << " declination";
  }
  EXPECT_NEAR(p.distance, r[6], 2e-9 * std::max(1.0, r[6])) << what << " distance";
  EXPECT_NEAR(p.signLongitude, norm30(r[1]), 2e-7) << what << " longitude in sign";
}

// Every body of the standard list and both nodes, at J2000 noon.
TEST(SwetestReference, EveryBodyGeocentric) {
  const std::string letters = "0123456789tmADFGHIJKLMNOPQR";
  const int bodies[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 13, -13, 15, 18,
                        19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
  auto rows = swetest("-bj2451545 -ut -p" + letters);
  ASSERT_EQ(rows.size(), std::size(bodies)) << "is swetest installed?";
  std::int32_t flags = calcFlags({});
  for (std::size_t i = 0; i < rows.size(); ++i)
    expectMatches(calcBody(flags, bodies[i], 2451545.0), rows[i], true,
                  "body " + std::to_string(bodies[i]));
}

TEST(SwetestReference, TopocentricMoonAtSaoPaulo) {
  double jd = julianDayOf("+15.06.1990", "10:30:00", "00.00 GMT");
  CalcSettings s;
  s.topocentric = true;
  s.latitude = parseAngle("23.33.00 S");
  s.longitudeWest = parseAngle("046.38.00 W");
  std::int32_t flags = calcFlags(s);
  char args[200];
  std::snprintf(args, sizeof args, "-bj%.8f -ut -p1 -topo%.10f,%.10f,700", jd, -s.longitudeWest,
                s.latitude);
  auto rows = swetest(args);
  ASSERT_EQ(rows.size(), 1u);
  expectMatches(calcBody(flags, kMoon, jd), rows[0], true, "topocentric Moon");
  // The geocentric Moon is far from it: the flag did reach the library.
  EXPECT_GT(separation(calcBody(kFlagSpeed, kMoon, jd).longitude - rows[0][1]), 0.1);
}

TEST(SwetestReference, SiderealLahiriKeepsTropicalEquatorialCoordinates) {
  const double jd = 2447000.25;
  CalcSettings s;
  s.zodiacMode = 8;  // Lahiri
  std::int32_t flags = calcFlags(s);
  auto sidereal = swetest("-bj2447000.25 -ut -p0145t -sid1");
  auto tropical = swetest("-bj2447000.25 -ut -p0145t");
  ASSERT_EQ(sidereal.size(), 5u);
  ASSERT_EQ(tropical.size(), 5u);
  const int bodies[] = {kSun, kMoon, kMars, kJupiter, kNorthNode};
  for (std::size_t i = 0; i < 5; ++i) {
    BodyPosition p = calcBody(flags, bodies[i], jd);
    std::string what = "sidereal body " + std::to_string(bodies[i]);
    expectMatches(p, sidereal[i], false, what);
    // Right ascension and declination are those of the tropical position.
    EXPECT_NEAR(separation(p.rightAscension - tropical[i][4]), 0, 2e-7) << what;
    EXPECT_NEAR(p.declination, tropical[i][5], 2e-7) << what;
  }
  // The sidereal longitudes also carry nutation; the mean ayanamsa differs by seconds.
  EXPECT_NEAR(ayanamsa(8, jd), separation(tropical[0][1] - sidereal[0][1]), 0.01);
}

TEST(SwetestReference, HeliocentricSunIsTheEarth) {
  std::int32_t flags = calcFlags({.helio = true});
  auto rows = swetest("-bj2451545 -ut -pC4 -hel");
  ASSERT_EQ(rows.size(), 2u);
  expectMatches(calcBody(flags, kSun, 2451545.0), rows[0], true, "Earth");
  expectMatches(calcBody(flags, kMars, 2451545.0), rows[1], true, "heliocentric Mars");
}

TEST(SwetestReference, BeforeChristInTheGregorianCalendar) {
  // 15 March 44 BC (Gregorian), noon UT: astronomical year -43 for the library.
  double jd = julianDayOf("-15.03.0044", "12:00:00", "00.00 GMT");
  auto rows = swetest("-b15.3.-43greg -ut12:00 -p0123456789");
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_NEAR(rows[0][0], jd, 1e-6) << "Julian day of the date";
  std::int32_t flags = calcFlags({});
  for (int b = kSun; b <= kPluto; ++b)
    expectMatches(calcBody(flags, b, jd), rows[static_cast<std::size_t>(b - 1)], true,
                  "44 BC body " + std::to_string(b));
}

}  // namespace
}  // namespace velorin
