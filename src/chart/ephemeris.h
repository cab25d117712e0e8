#pragma once
// The one door to the Swiss Ephemeris for positions: body numbering, calculation flags,
// sidereal modes, obliquity, equatorial conversion, sidereal time and fixed stars.
#include <array>
#include <cstdint>
#include <string>

namespace velorin {

// Body indices: every per-body array has kBodySlots entries, index 0 names no body.
enum Body : int {
  kNoBody = 0,
  kSun = 1, kMoon, kMercury, kVenus, kMars, kJupiter, kSaturn, kUranus, kNeptune, kPluto,
  kAscendant = 11, kMidheaven = 12, kNorthNode = 13, kFortune = 14, kLilith = 15,
  kEastPoint = 16, kVertex = 17, kChiron = 18, kCeres, kPallas, kJuno, kVesta,
  kCupido = 23, kHades, kZeus, kKronos, kApollon, kAdmetos, kVulkanus, kPoseidon,
  kIsis = 31, kSouthNode = 32,
};
inline constexpr int kBodySlots = 33;
inline constexpr int kMeanNode = -13;

// The library's flag bits that the chart computation uses.
inline constexpr std::int32_t kFlagSpeed = 256;
inline constexpr std::int32_t kFlagHelio = 8;
inline constexpr std::int32_t kFlagTruePos = 16;
inline constexpr std::int32_t kFlagEquatorial = 2048;
inline constexpr std::int32_t kFlagTopocentric = 32768;
inline constexpr std::int32_t kFlagSidereal = 65536;

// The library's body number for a body index; 99 for derived points and index 0.
int libraryBody(int bodyIndex);

struct BodyPosition {
  double longitude = 0;
  double latitude = 0;
  double speed = 0;  // degrees per day, negative when retrograde
  double declination = 0;
  double rightAscension = 0;  // degrees
  double distance = 0;
  double signLongitude = 0;  // 0..30 within the sign
  bool computed = false;     // false when the library could not compute the body
};

using BodyValues = std::array<double, kBodySlots>;

// The seven quantities of every body index, each as one array, in this order.
struct PositionBlock {
  BodyValues longitude{};
  BodyValues latitude{};
  BodyValues speed{};
  BodyValues declination{};
  BodyValues rightAscension{};
  BodyValues distance{};
  BodyValues signLongitude{};
  // Which entries hold a position the library computed (derived points are set by their
  // computation); an entry left false is not drawn, listed or aspected.
  std::array<bool, kBodySlots> computed{};

  BodyPosition at(int index) const;
  void set(int index, const BodyPosition& p);
};

// Entry k: the body to compute for index k, or 0.
using BodyList = std::array<int, kBodySlots>;
// Sun..Pluto, the node (mean when meanNode), Lilith, Chiron..Isis.
BodyList standardBodyList(bool meanNode);

// The ephemeris folder and the date range its files cover.
void setEphemerisPath(const std::string& folder);
// The folder for the calling thread alone: the library keeps its state per thread, so each
// worker of a batch sets it before it computes (and calls closeEphemeris when done).
void setThreadEphemerisPath(const std::string& folder);
// Finds the range from the data files present (names matched without regard to case) and
// stores it in ephemerisRange().
void findEphemerisRange(const std::string& folder);
void closeEphemeris();

// What the calculation flags are built from: the technique settings and the chart's place.
struct CalcSettings {
  bool helio = false;
  bool truePositions = false;
  bool topocentric = false;
  int zodiacMode = 0;  // 0 tropical, 1..12 sidereal
  double latitude = 0;       // degrees North-positive
  double longitudeWest = 0;  // degrees West-positive
};
// Builds the flags and sets the library's topocentric place and sidereal mode for them.
std::int32_t calcFlags(const CalcSettings& settings);
// The library's sidereal mode of zodiac mode 1..12; -1 for others.
int siderealModeOf(int zodiacMode);

BodyPosition calcBody(std::int32_t flags, int bodyIndex, double jdUT);
// Positions of every body the list names; the node also gives the South Node (index 32).
PositionBlock calcBodies(std::int32_t flags, const BodyList& list, double jdUT);
double longitude(double jdUT, std::int32_t flags, int bodyIndex);
void longitudeAndSpeed(double jdUT, std::int32_t flags, int bodyIndex, double& lon, double& speed);

double trueObliquity(double jdUT);
double trueObliquityRadians(double jdUT);
struct Equatorial {
  double rightAscension = 0;  // degrees 0..360
  double declination = 0;
};
Equatorial eclipticToEquatorial(double longitude, double latitude, double jdUT);
// The same with the obliquity given, for callers that convert many points of one moment.
Equatorial eclipticToEquatorialAt(double longitude, double latitude, double obliquity);
// Right ascension of the midheaven, radians.
double calcRamc(double jdUT, double longitudeWest);
double calcRamc1900(double jdUT, double hours, double longitudeWest);
// Right ascension of an ecliptic longitude with zero latitude, radians.
double rightAscensionOfPoint(double jdUT, double longitude);
double ayanamsa(int zodiacMode, double jdUT);

// A fixed star by its catalogue number: `starName` holds the number on the way in and the
// star's name ("Aldebaran,alTau") on the way out.
BodyPosition calcFixedStar(std::string& starName, std::int32_t flags, double jdUT);

// An eclipse as the library finds it: the moment of greatest eclipse (UT) and its type,
// "total", "annular", "hybrid", "partial" or "penumbral"; jdUT 0 when none was found.
struct Eclipse {
  double jdUT = 0;
  bool solar = true;
  const char* type = "";
};
// The first solar (or lunar) eclipse after `jdUT`, anywhere on the Earth.
Eclipse nextEclipse(bool solar, double jdUT);
// The eclipse at a new (solar) or full (lunar) Moon at `jdUT`, if there is one: asked of the
// library at that moment, and of its global search only to tell a hybrid eclipse from a total
// or annular one.
Eclipse eclipseAtLunation(bool solar, double jdUT);
double fixedStarMagnitude(const std::string& starName);

}  // namespace velorin
