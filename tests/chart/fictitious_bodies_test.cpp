#include "chart/fictitious_bodies.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace velorin {
namespace {

namespace fs = std::filesystem;

constexpr double kArcSecond = 1.0 / 3600;

class FictitiousBodies : public ::testing::Test {
 protected:
  void SetUp() override { use(VELORIN_EPHE_DIR); }
  void TearDown() override {
    use(VELORIN_EPHE_DIR);
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  static void use(const std::string& folder) {
    swe_set_ephe_path(const_cast<char*>(folder.c_str()));
    setFictitiousElementsFolder(folder);
  }
  // A folder with the ephemeris files and an elements file of the given text.
  std::string folderWithElements(const std::string& text) {
    folder_ = fs::temp_directory_path() / ("velorin-elements-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const auto& entry : fs::directory_iterator(VELORIN_EPHE_DIR))
      if (entry.path().extension() == ".se1") fs::create_symlink(entry.path(), folder_ / entry.path().filename());
    std::ofstream(folder_ / "seorbel.txt") << text;
    return folder_.string();
  }
  fs::path folder_;
};

double libraryLongitude(double jdUT, int body) {
  double xx[6];
  char serr[AS_MAXCH];
  swe_calc_ut(jdUT, body, 0, xx, serr);
  return xx[0];
}

// The Uranian bodies and Isis against the library over moments spread across 1600..2500:
// positions to a thousandth of an arc-second; the speed to a few thousandths of an arc-second a day.
TEST_F(FictitiousBodies, AgreeWithTheLibrary) {
  double worst[6] = {};  // longitude, latitude, right ascension, declination, speed, rate
  int computed = 0;
  for (int n = 0; n < 1500; ++n) {
    const double jd = 2305447.5 + n * 219.37 + 0.123 * (n % 7);
    for (int body = 40; body <= 48; ++body) {
      const std::optional<BodyPosition> ours = fictitiousBody(body, jd);
      if (!ours) continue;
      ++computed;
      double xx[6], eq[6];
      char serr[AS_MAXCH];
      ASSERT_GE(swe_calc_ut(jd, body, SEFLG_SPEED, xx, serr), 0);
      ASSERT_GE(swe_calc_ut(jd, body, SEFLG_SPEED | SEFLG_EQUATORIAL, eq, serr), 0);
      constexpr double h = 0.001;
      const double rate =
          std::remainder(libraryLongitude(jd + h, body) - libraryLongitude(jd - h, body), 360.0) / (2 * h);
      const double found[6] = {std::remainder(ours->longitude - xx[0], 360.0), ours->latitude - xx[1],
                               std::remainder(ours->rightAscension - eq[0], 360.0), ours->declination - eq[1],
                               ours->speed - xx[3], ours->speed - rate};
      for (int k = 0; k < 6; ++k) worst[k] = std::max(worst[k], std::fabs(found[k]) / kArcSecond);
      ASSERT_NEAR(ours->distance, xx[2], 1e-7) << body << " at " << jd;
    }
  }
  EXPECT_GT(computed, 1500 * 9 * 95 / 100);  // only Sun-grazing bodies and eclipses are left
  for (int k = 0; k < 4; ++k) EXPECT_LT(worst[k], 0.001) << "coordinate " << k;
  // The library's own speed departs from the rate of its positions by up to 0.0015"/day.
  EXPECT_LT(worst[4], 0.0025) << "speed against the library's speed, \"/day";
  EXPECT_LT(worst[5], 0.0025) << "speed against the rate of the library's positions, \"/day";
}

// What the library must compute itself: a body next to the Sun (the library takes the Sun as
// a disc there), a body whose elements carry time terms, and every body when there is no
// elements file.
TEST_F(FictitiousBodies, LeaveToTheLibraryWhatTheyCannotMatch) {
  // A moment when Cupido stands within a degree of the Sun.
  double grazing = 0;
  for (double jd = 2451545.0; jd < 2451545.0 + 366 && !grazing; jd += 0.25) {
    double sun[6], body[6];
    char serr[AS_MAXCH];
    swe_calc_ut(jd, SE_SUN, 0, sun, serr);
    swe_calc_ut(jd, 40, 0, body, serr);
    if (std::fabs(std::remainder(sun[0] - body[0], 360.0)) < 0.3) grazing = jd;
  }
  ASSERT_GT(grazing, 0);
  EXPECT_FALSE(fictitiousBody(40, grazing));
  EXPECT_TRUE(fictitiousBody(41, grazing));

  std::ifstream original(std::string(VELORIN_EPHE_DIR) + "/seorbel.txt");
  std::stringstream text;
  text << original.rdbuf();
  std::string elements = text.str();
  const std::string hades = "161.3339";
  ASSERT_NE(elements.find(hades), std::string::npos);
  elements.replace(elements.find(hades), hades.size(), "161.3339 + 1.4 * T");  // a moving node
  use(folderWithElements(elements));
  EXPECT_TRUE(fictitiousBody(40, 2451545.0));
  EXPECT_FALSE(fictitiousBody(41, 2451545.0));
  EXPECT_TRUE(fictitiousBody(42, 2451545.0));

  fs::remove(folder_ / "seorbel.txt");
  use(folder_.string());
  for (int body = 40; body <= 48; ++body) EXPECT_FALSE(fictitiousBody(body, 2451545.0)) << body;
  EXPECT_FALSE(fictitiousBody(39, 2451545.0));
  EXPECT_FALSE(fictitiousBody(49, 2451545.0));
}

}  // namespace
}  // namespace velorin
