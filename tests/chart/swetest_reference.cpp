// Positions of a few moments checked against the library's own test program, swetest, run on
// the same data files: a wrong flag, sign, body number or calendar convention shows up here.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "chart/ephemeris.h"
#include "chart/pipeline.h"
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

// Angles (and speeds, per day) within `tolerance` degrees; the distance relatively closer.
void expectMatches(const BodyPosition& p, const Row& r, bool checkEquatorial,
                   const std::string& what, double tolerance = 2e-7, double speedTolerance = 0) {
  EXPECT_TRUE(p.computed) << what;
  EXPECT_NEAR(separation(p.longitude - r[1]), 0, tolerance) << what << " longitude";
  EXPECT_NEAR(p.latitude, r[2], tolerance) << what << " latitude";
  EXPECT_NEAR(p.speed, r[3], speedTolerance > 0 ? speedTolerance : tolerance) << what << " speed";
  if (checkEquatorial) {
    EXPECT_NEAR(separation(p.rightAscension - r[4]), 0, tolerance) << what << " right ascension";
    EXPECT_NEAR(p.declination, r[5], tolerance) << what << " declination";
  }
  EXPECT_NEAR(p.distance, r[6], 2e-9 * std::max(1.0, r[6])) << what << " distance";
  EXPECT_NEAR(p.signLongitude, norm30(r[1]), tolerance) << what << " longitude in sign";
}

// Every body of the standard list and both nodes, at J2000 noon.
TEST(SwetestReference, EveryBodyGeocentric) {
  const std::string letters = "0123456789tmADFGHIJKLMNOPQR";
  const int bodies[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 13, -13, 15, 18,
                        19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
  auto rows = swetest("-bj2451545 -ut -p" + letters);
  ASSERT_EQ(rows.size(), std::size(bodies)) << "is swetest installed?";
  std::int32_t flags = calcFlags({});
  // The Uranian bodies and Isis are computed from their elements: their speeds agree with the
  // library's to 0.002"/day (the library's own speed departs from the rate of its positions by
  // as much), which is more than the 7 decimals of a degree the reference prints.
  for (std::size_t i = 0; i < rows.size(); ++i)
    expectMatches(calcBody(flags, bodies[i], 2451545.0), rows[i], true,
                  "body " + std::to_string(bodies[i]), 2e-7, bodies[i] >= kCupido && bodies[i] <= kIsis ? 1e-6 : 2e-7);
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

// Technique settings of one chart; the aspect settings are the defaults.
class FixedSettings : public ChartSettingsSource {
 public:
  explicit FixedSettings(TechniqueSettings t) : t_(t) {}
  TechniqueSettings technique() override { return t_; }
  AspectSettings aspects() override { return defaultAspectSettings(); }

 private:
  TechniqueSettings t_;
};

// Whole natal charts as the data-entry dialog computes them, sidereal and topocentric: every
// body the chart takes from the library against one swetest run of the same moment, zodiac and
// place. The same library on the same files agrees to within 2e-7 degrees, far inside the
// arc-second allowed, so any excess is a wrong flag, body number, zodiac or place. (A wrong
// altitude moves the angles by less than that; the distances show it.)
TEST(SwetestReference, WholeChartsSiderealAndTopocentric) {
  constexpr double kArcSecond = 1.0 / 3600;
  struct Case {
    const char* what;
    BirthEntry entry;
    int zodiacMode;  // 8 Lahiri: the library's sidereal mode 1
    bool topocentric;
  };
  const Case cases[] = {
      {"sidereal Lahiri, New Delhi",
       {"A", "New Delhi", "02.10.1969", false, true, "06:40:00", "05.30 E", false, "28.36.00 N",
        "077.12.00 E"},
       8, false},
      {"topocentric, Sao Paulo",
       {"B", "Sao Paulo", "15.03.1985", false, true, "14:30:00", "03.00 W", false, "23.33.00 S",
        "046.38.00 W"},
       0, true},
      {"sidereal and topocentric, Reykjavik",
       {"C", "Reykjavik", "21.12.2012", false, true, "23:55:00", "00.00 GMT", false,
        "64.08.00 N", "021.56.00 W"},
       8, true},
  };
  // Chart index and swetest's letter: Sun..Pluto, true node, Lilith (the mean apogee),
  // Chiron, Ceres..Vesta, Cupido..Poseidon and Isis.
  const std::pair<int, char> kBodies[] = {
      {kSun, '0'},     {kMoon, '1'},    {kMercury, '2'}, {kVenus, '3'},   {kMars, '4'},
      {kJupiter, '5'}, {kSaturn, '6'},  {kUranus, '7'},  {kNeptune, '8'}, {kPluto, '9'},
      {kNorthNode, 't'}, {kLilith, 'A'}, {kChiron, 'D'}, {kCeres, 'F'},   {kPallas, 'G'},
      {kJuno, 'H'},    {kVesta, 'I'},   {kCupido, 'J'},  {kHades, 'K'},   {kZeus, 'L'},
      {kKronos, 'M'},  {kApollon, 'N'}, {kAdmetos, 'O'}, {kVulkanus, 'P'}, {kPoseidon, 'Q'},
      {kIsis, 'R'}};
  // Chiron and the four asteroids need the asteroid file of the chart's century span.
  const bool asteroids = std::filesystem::exists(VELORIN_EPHE_DIR "/seas_18.se1");
  auto needsAsteroidFile = [](int b) { return b >= kChiron && b <= kVesta; };

  for (const Case& c : cases) {
    TechniqueSettings t = defaultTechniqueSettings();
    t.westernZodiac = c.zodiacMode;
    t.topocentric = c.topocentric;
    FixedSettings settings(t);
    Workspace ws;
    ChartPipeline pipeline(ws, settings);
    ASSERT_EQ(pipeline.computeNatal(c.entry), EntryRefusal::None) << c.what;
    const ChartRecord& chart = ws.natal();

    std::vector<int> asked;
    std::string letters;
    for (auto [body, letter] : kBodies)
      if (asteroids || !needsAsteroidFile(body)) {
        asked.push_back(body);
        letters += letter;
      }
    char moment[160];
    std::snprintf(moment, sizeof moment, "-bj%.10f -ut -p%s", chart.jdUT, letters.c_str());
    std::string place;
    if (c.topocentric) {
      char topo[100];
      std::snprintf(topo, sizeof topo, " -topo%.10f,%.10f,700",
                    -parseAngle(c.entry.longitude), parseAngle(c.entry.latitude));
      place = topo;
    }
    // Ecliptic positions in the chart's zodiac; right ascension and declination are tropical.
    auto rows = swetest(moment + place + (c.zodiacMode ? " -sid1" : ""));
    auto equatorial = c.zodiacMode ? swetest(moment + place) : rows;
    ASSERT_EQ(rows.size(), asked.size()) << c.what << ": is swetest installed?";
    ASSERT_EQ(equatorial.size(), asked.size()) << c.what;

    for (std::size_t i = 0; i < asked.size(); ++i) {
      BodyPosition p = chart.positions.at(asked[i]);
      std::string what = std::string(c.what) + ", body " + std::to_string(asked[i]);
      expectMatches(p, rows[i], false, what, kArcSecond);
      EXPECT_NEAR(separation(p.rightAscension - equatorial[i][4]), 0, kArcSecond) << what;
      EXPECT_NEAR(p.declination, equatorial[i][5], kArcSecond) << what;
    }
    // The South Node is the true node's opposite point.
    ASSERT_EQ(asked[10], kNorthNode);
    const Row& node = rows[10];
    EXPECT_NEAR(separation(chart.positions.longitude[kSouthNode] - node[1] - 180), 0, kArcSecond)
        << c.what;
    // Without the asteroid file those bodies are left out of the chart, not put at 0 Aries.
    if (!asteroids) {
      for (int b = kChiron; b <= kVesta; ++b)
        EXPECT_FALSE(chart.positions.computed[static_cast<std::size_t>(b)]) << c.what << b;
    }
  }
}

}  // namespace
}  // namespace velorin
