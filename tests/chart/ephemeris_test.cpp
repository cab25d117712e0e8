#include "chart/ephemeris.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "foundations/angles.h"
#include "foundations/calendar.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

// A temporary ephemeris folder in which data files are made present or absent.
class EphemerisFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("velorin-ephe-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    saved_ = ephemerisRange();
  }
  void TearDown() override {
    ephemerisRange() = saved_;
    fs::remove_all(folder_);
  }
  void touch(const std::string& name) { std::ofstream(folder_ / name) << "x"; }
  void triple(const std::string& suffix, bool upper = false) {
    for (std::string prefix : {"sepl", "semo", "seas"}) {
      std::string name = prefix + suffix + ".se1";
      if (upper)
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      touch(name);
    }
  }
  EphemerisRange find() {
    findEphemerisRange(folder_.string());
    return ephemerisRange();
  }

  fs::path folder_;
  EphemerisRange saved_;
};

TEST_F(EphemerisFolder, DefaultSpanWhenNothingElseIsPresent) {
  triple("_18");
  EphemerisRange r = find();
  EXPECT_EQ(r.first, 2378496.5);
  EXPECT_EQ(r.last, 2597640.5);
}

TEST_F(EphemerisFolder, EachSideStopsAtTheFirstMissingTriple) {
  triple("_24");
  triple("_36");  // not reached: "_30" is missing
  triple("_06");  // not reached: "_12" is missing
  EphemerisRange r = find();
  EXPECT_EQ(r.last, 2816786.5);
  EXPECT_EQ(r.first, 2378496.5);
}

TEST_F(EphemerisFolder, TwoFilesOfThreeCountAsAbsent) {
  touch("sepl_24.se1");
  touch("semo_24.se1");
  EXPECT_EQ(find().last, 2597640.5);
}

TEST_F(EphemerisFolder, NamesMatchWithoutRegardToCase) {
  triple("_24", true);
  triple("_12", true);
  triple("m06");  // "_06" and "_00" are missing, so this is not reached
  EphemerisRange r = find();
  EXPECT_EQ(r.last, 2816786.5);
  EXPECT_EQ(r.first, 2159357.5);
}

TEST_F(EphemerisFolder, MissingFolderKeepsTheDefaults) {
  fs::remove_all(folder_);
  EphemerisRange r = find();
  EXPECT_EQ(r.first, 2378496.5);
  EXPECT_EQ(r.last, 2597640.5);
}

TEST(Ephemeris, InstalledDataCoverTheWholeRange) {
  findEphemerisRange(VELORIN_EPHE_DIR);
  EXPECT_EQ(ephemerisRange().first, -251292.5);
  EXPECT_EQ(ephemerisRange().last, 3693368.5);
}

TEST(Ephemeris, BodyTableAndStandardList) {
  EXPECT_EQ(libraryBody(kSun), 0);
  EXPECT_EQ(libraryBody(kNorthNode), 11);
  EXPECT_EQ(libraryBody(kMeanNode), 10);
  EXPECT_EQ(libraryBody(kLilith), 12);
  EXPECT_EQ(libraryBody(kChiron), 15);
  EXPECT_EQ(libraryBody(kCupido), 40);
  EXPECT_EQ(libraryBody(kIsis), 48);
  for (int derived : {0, 11, 12, 14, 16, 17, 32, 33, -1}) EXPECT_EQ(libraryBody(derived), 99);
  BodyList list = standardBodyList(true);
  EXPECT_EQ(list[13], -13);
  EXPECT_EQ(standardBodyList(false)[13], 13);
  for (int k : {0, 11, 12, 14, 16, 17, 32}) EXPECT_EQ(list[static_cast<std::size_t>(k)], 0) << k;
  for (int k : {1, 10, 15, 18, 31}) EXPECT_EQ(list[static_cast<std::size_t>(k)], k) << k;
}

TEST(Ephemeris, CalcBodyNodesAndOutOfRangeIndices) {
  const double jd = 2451545.0;
  BodyPosition mean = calcBody(kFlagSpeed, kMeanNode, jd);
  BodyPosition truth = calcBody(kFlagSpeed, kNorthNode, jd);
  EXPECT_TRUE(mean.computed);
  EXPECT_TRUE(truth.computed);
  EXPECT_GT(std::fabs(mean.longitude - truth.longitude), 1e-3);
  for (int b : {0, 33, -33, -1, int{kAscendant}, int{kFortune}, int{kSouthNode}}) {
    BodyPosition p = calcBody(kFlagSpeed, b, jd);
    EXPECT_FALSE(p.computed) << b;
    EXPECT_EQ(p.longitude, 0) << b;
    EXPECT_EQ(p.distance, 0) << b;
  }
  EXPECT_FALSE(calcBody(kFlagSpeed, kSun, std::nan("")).computed);
}

TEST(Ephemeris, CalcBodiesFillsTheSouthNode) {
  const double jd = 2451545.0;
  for (bool meanNode : {false, true}) {
    PositionBlock block = calcBodies(kFlagSpeed, standardBodyList(meanNode), jd);
    EXPECT_NEAR(block.longitude[kSouthNode], norm360(block.longitude[kNorthNode] + 180), 1e-12);
    EXPECT_DOUBLE_EQ(block.signLongitude[kSouthNode], block.signLongitude[kNorthNode]);
    EXPECT_DOUBLE_EQ(block.speed[kSouthNode], block.speed[kNorthNode]);
    EXPECT_NEAR(separation(block.rightAscension[kSouthNode] - block.rightAscension[kNorthNode]),
                180, 1e-6);
    EXPECT_NEAR(block.declination[kSouthNode], -block.declination[kNorthNode], 1e-6);
    EXPECT_TRUE(block.computed[kSouthNode]);
    for (int k : {kAscendant, kMidheaven, kFortune, kEastPoint, kVertex}) {
      EXPECT_EQ(block.longitude[static_cast<std::size_t>(k)], 0) << k;
      EXPECT_FALSE(block.computed[static_cast<std::size_t>(k)]) << k;
    }
  }
}

TEST(Ephemeris, SouthNodeEquatorialCoordinatesIgnoreTheZodiac) {
  const double jd = 2451545.0;
  PositionBlock tropical = calcBodies(calcFlags({}), standardBodyList(false), jd);
  PositionBlock sidereal = calcBodies(calcFlags({.zodiacMode = 8}), standardBodyList(false), jd);
  EXPECT_GT(separation(tropical.longitude[kSouthNode] - sidereal.longitude[kSouthNode]), 20);
  EXPECT_NEAR(sidereal.rightAscension[kSouthNode], tropical.rightAscension[kSouthNode], 1e-7);
  EXPECT_NEAR(sidereal.declination[kSouthNode], tropical.declination[kSouthNode], 1e-7);
}

TEST(Ephemeris, BodyOutsideItsEphemerisIsMarkedNotComputed) {
  // Chiron's orbit is known only from the seventh century on.
  double jd = julianDayAt0h(1, 1, 300);
  EXPECT_FALSE(calcBody(kFlagSpeed, kChiron, jd).computed);
  EXPECT_TRUE(calcBody(kFlagSpeed, kSaturn, jd).computed);
  PositionBlock block = calcBodies(kFlagSpeed, standardBodyList(false), jd);
  EXPECT_FALSE(block.computed[kChiron]);
  EXPECT_TRUE(block.computed[kSun]);
}

TEST(Ephemeris, ObliquityAndEquatorialConversion) {
  const double jd = 2451545.0;
  EXPECT_NEAR(trueObliquity(jd), 23.4377, 1e-3);
  EXPECT_NEAR(trueObliquityRadians(jd), trueObliquity(jd) * kDegToRad, 1e-15);
  BodyPosition sun = calcBody(kFlagSpeed, kSun, jd);
  Equatorial eq = eclipticToEquatorial(sun.longitude, sun.latitude, jd);
  EXPECT_NEAR(eq.rightAscension, sun.rightAscension, 1e-6);
  EXPECT_NEAR(eq.declination, sun.declination, 1e-6);
}

TEST(Ephemeris, SiderealTimeAndRightAscensionOfPoints) {
  const double jd = 2451545.0;
  // Greenwich sidereal time at J2000 noon is about 18h41m50s.
  EXPECT_NEAR(calcRamc(jd, 0) / kDegToRad, 280.46, 0.01);
  EXPECT_NEAR(calcRamc(jd, 46.6333) / kDegToRad, 280.46 - 46.6333, 0.01);
  // The 1900 formula gives sidereal time at 0h UT of the date; the caller adds the hours.
  EXPECT_NEAR(calcRamc1900(2451544.5, 0, 0) / kDegToRad, 99.968, 0.001);
  // s is a whole number of turns here: the result is nudged off zero.
  for (double hours = -30; hours < 30; hours += 0.25) EXPECT_NE(calcRamc1900(2415020, hours, 0), 0);
  EXPECT_EQ(calcRamc1900(2415020, -6.6460656, 0), 0.00001);

  const double pi = std::acos(-1.0);
  EXPECT_NEAR(rightAscensionOfPoint(jd, 90), pi / 2, 1e-8);
  EXPECT_NEAR(rightAscensionOfPoint(jd, 270), 3 * pi / 2, 1e-8);
  EXPECT_NEAR(rightAscensionOfPoint(jd, 0), 0, 1e-12);
  for (double lon : {10.0, 120.0, 200.0, 300.0}) {
    Equatorial eq = eclipticToEquatorial(lon, 0, jd);
    EXPECT_NEAR(rightAscensionOfPoint(jd, lon) / kDegToRad, eq.rightAscension, 1e-7) << lon;
  }
}

TEST(Ephemeris, AyanamsaModes) {
  const double jd = 2451545.0;
  EXPECT_EQ(ayanamsa(0, jd), 0);
  EXPECT_EQ(ayanamsa(13, jd), 0);
  EXPECT_NEAR(ayanamsa(8, jd), 23.857, 0.01);  // Lahiri
  EXPECT_NEAR(ayanamsa(4, jd), 24.74, 0.01);   // Fagan/Bradley
  EXPECT_EQ(siderealModeOf(1), 8);
  EXPECT_EQ(siderealModeOf(12), 7);
  EXPECT_EQ(siderealModeOf(0), -1);
  EXPECT_EQ(calcFlags({.zodiacMode = 0}) & kFlagSidereal, 0);
  EXPECT_NE(calcFlags({.zodiacMode = 5}) & kFlagSidereal, 0);
  std::int32_t all = calcFlags({.helio = true, .truePositions = true, .topocentric = true});
  EXPECT_EQ(all, kFlagSpeed | kFlagHelio | kFlagTruePos | kFlagTopocentric);
}

TEST(Ephemeris, FixedStarByCatalogueNumber) {
  std::string name = "1";
  BodyPosition star = calcFixedStar(name, 0, 2451545.0);
  EXPECT_TRUE(star.computed);
  EXPECT_NE(name, "1");
  EXPECT_NE(name.find(','), std::string::npos) << name;
  EXPECT_GE(star.longitude, 0);
  EXPECT_LT(star.longitude, 360);
  EXPECT_NEAR(star.speed, 0, 0.001);  // about 50" a year
  double magnitude = fixedStarMagnitude(name);
  EXPECT_GT(magnitude, -2);
  EXPECT_LT(magnitude, 8);

  std::string aldebaran = "Aldebaran";
  BodyPosition a = calcFixedStar(aldebaran, 0, 2451545.0);
  EXPECT_NEAR(a.longitude, 69.79, 0.05);
  EXPECT_NEAR(fixedStarMagnitude(aldebaran), 0.86, 0.1);

  std::string nothing = "no such star";
  EXPECT_FALSE(calcFixedStar(nothing, 0, 2451545.0).computed);
  EXPECT_EQ(nothing, "no such star");
}

}  // namespace
}  // namespace velorin
