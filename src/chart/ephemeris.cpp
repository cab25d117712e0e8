#include "chart/ephemeris.h"

#include <swephexp.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "chart/fictitious_bodies.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"

namespace velorin {

namespace {

constexpr int kDerived = 99;
constexpr double kPi = 3.14159265358979323846;

constexpr std::array<int, kBodySlots> kLibraryBodies = {
    kDerived,                       // 0: no body
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9,   // Sun .. Pluto
    kDerived, kDerived,             // Ascendant, Midheaven
    11,                             // North Node (true; the mean node is asked for as -13)
    kDerived,                       // Part of Fortune
    12,                             // Lilith, the mean lunar apogee
    kDerived, kDerived,             // East Point, Vertex
    15, 17, 18, 19, 20,             // Chiron, Ceres, Pallas, Juno, Vesta
    40, 41, 42, 43, 44, 45, 46, 47, // Cupido .. Poseidon
    48,                             // Isis
    kDerived,                       // South Node
};

// Zodiac mode 1..12 (the order of the configuration list) to the library's sidereal mode.
constexpr std::array<int, 13> kSiderealModes = {-1, 8, 2, 6, 0, 15, 12, 5, 1, 3, 16, 4, 7};

// The library keeps the sidereal mode and the topocentric place as state of each thread.
// Setting the sidereal mode discards the library's cached positions, so it is set only when it
// changes.
struct LibraryState {
  int siderealMode = -1;
  bool topoSet = false;
  double topoLon = 0, topoLat = 0, topoAlt = 0;
};
thread_local LibraryState applied;

void applySiderealMode(int mode) {
  if (applied.siderealMode == mode) return;
  swe_set_sid_mode(mode, 0, 0);
  applied.siderealMode = mode;
}

void applyTopo(double lonEast, double lat, double alt) {
  if (applied.topoSet && applied.topoLon == lonEast && applied.topoLat == lat &&
      applied.topoAlt == alt)
    return;
  swe_set_topo(lonEast, lat, alt);
  applied = {applied.siderealMode, true, lonEast, lat, alt};
}

bool usableMoment(double jd) { return std::isfinite(jd) && std::fabs(jd) < 1e8; }

// One body; `tropical` receives the tropical longitude (equal to the position's longitude
// unless the sidereal flag is set).
BodyPosition computeBody(std::int32_t flags, int b, double jd, double* tropical) {
  BodyPosition p;
  if (b < -32 || b > 32 || b == 0 || (b < 0 && b != kMeanNode) || !usableMoment(jd)) return p;
  int body = std::abs(b) == kNorthNode ? (b == kMeanNode ? SE_MEAN_NODE : SE_TRUE_NODE)
                                       : kLibraryBodies[static_cast<std::size_t>(b)];
  if (body == kDerived) return p;
  if ((flags & kFlagHelio) && body == SE_SUN) body = SE_EARTH;
  flags |= kFlagSpeed;
  if (flags == kFlagSpeed) {
    if (std::optional<BodyPosition> fast = fictitiousBody(body, jd)) {
      if (tropical) *tropical = fast->longitude;
      return *fast;
    }
  }

  double xx[6] = {};
  char serr[AS_MAXCH];
  std::int32_t rc = swe_calc_ut(jd, body, flags, xx, serr);
  p.computed = rc >= 0;
  p.longitude = norm360(xx[0]);
  p.signLongitude = norm30(xx[0]);
  p.latitude = xx[1];
  p.distance = xx[2];
  p.speed = xx[3];

  // Equatorial coordinates do not depend on the zodiac: in a sidereal chart they come from
  // the tropical position, not from the sidereal longitude.
  std::int32_t equatorialFlags = (flags & ~kFlagSidereal) | kFlagEquatorial;
  if (tropical) *tropical = p.longitude;
  if (flags & kFlagSidereal) {
    double tx[6] = {};
    swe_calc_ut(jd, body, flags & ~kFlagSidereal, tx, serr);
    if (tropical) *tropical = norm360(tx[0]);
  }
  double eq[6] = {};
  rc = swe_calc_ut(jd, body, equatorialFlags, eq, serr);
  if (rc < 0) p.computed = false;
  p.rightAscension = norm360(eq[0]);
  p.declination = eq[1];
  return p;
}

std::set<std::string> lowerCaseFileNames(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    names.insert(name);
  }
  return names;
}

}  // namespace

int libraryBody(int bodyIndex) {
  if (bodyIndex == kMeanNode) return SE_MEAN_NODE;
  if (bodyIndex < 0 || bodyIndex >= kBodySlots) return kDerived;
  return kLibraryBodies[static_cast<std::size_t>(bodyIndex)];
}

BodyPosition PositionBlock::at(int i) const {
  if (i < 0 || i >= kBodySlots) return {};
  auto k = static_cast<std::size_t>(i);
  return {longitude[k], latitude[k], speed[k], declination[k], rightAscension[k],
          distance[k],  signLongitude[k], computed[k]};
}

void PositionBlock::set(int i, const BodyPosition& p) {
  if (i < 0 || i >= kBodySlots) return;
  auto k = static_cast<std::size_t>(i);
  longitude[k] = p.longitude;
  latitude[k] = p.latitude;
  speed[k] = p.speed;
  declination[k] = p.declination;
  rightAscension[k] = p.rightAscension;
  distance[k] = p.distance;
  signLongitude[k] = p.signLongitude;
  computed[k] = p.computed;
}

BodyList standardBodyList(bool meanNode) {
  BodyList list{};
  for (int k = kSun; k <= kPluto; ++k) list[static_cast<std::size_t>(k)] = k;
  list[kNorthNode] = meanNode ? kMeanNode : kNorthNode;
  list[kLilith] = kLilith;
  for (int k = kChiron; k <= kIsis; ++k) list[static_cast<std::size_t>(k)] = k;
  return list;
}

void setEphemerisPath(const std::string& folder) {
  setenv("SE_EPHE_PATH", folder.c_str(), 1);
  setThreadEphemerisPath(folder);
}

void setThreadEphemerisPath(const std::string& folder) {
  std::vector<char> path(folder.begin(), folder.end());
  path.push_back('\0');
  swe_set_ephe_path(path.data());
  setFictitiousElementsFolder(folder);
}

void findEphemerisRange(const std::string& folder) {
  std::set<std::string> names = lowerCaseFileNames(folder);
  auto present = [&](const char* suffix) {
    for (const char* prefix : {"sepl", "semo", "seas"})
      if (!names.count(std::string(prefix) + suffix + ".se1")) return false;
    return true;
  };
  EphemerisRange range;  // the default span, whose files are not looked for
  static constexpr std::pair<const char*, double> kEnd[] = {
      {"_24", 2816786.5}, {"_30", 3035931.5}, {"_36", 3255077.5}, {"_42", 3474222.5},
      {"_48", 3693368.5}};
  static constexpr std::pair<const char*, double> kStart[] = {
      {"_12", 2159357.5}, {"_06", 1940207.5}, {"_00", 1721057.5}, {"m06", 1501907.5},
      {"m12", 1282757.5}, {"m18", 1063607.5}, {"m24", 844457.5},  {"m30", 625307.5},
      {"m36", 406157.5},  {"m42", 187007.5},  {"m48", -32142.5},  {"m54", -251292.5}};
  for (auto [suffix, last] : kEnd) {
    if (!present(suffix)) break;
    range.last = last;
  }
  for (auto [suffix, first] : kStart) {
    if (!present(suffix)) break;
    range.first = first;
  }
  ephemerisRange() = range;
}

void closeEphemeris() {
  swe_close();
  applied = {};
  setFictitiousElementsFolder("");
}

int siderealModeOf(int zodiacMode) {
  return zodiacMode >= 1 && zodiacMode <= 12 ? kSiderealModes[static_cast<std::size_t>(zodiacMode)]
                                             : -1;
}

std::int32_t calcFlags(const CalcSettings& s) {
  std::int32_t flags = kFlagSpeed;
  if (s.helio) flags |= kFlagHelio;
  if (s.truePositions) flags |= kFlagTruePos;
  if (s.topocentric) {
    applyTopo(-s.longitudeWest, s.latitude, 700.0);
    flags |= kFlagTopocentric;
  }
  int mode = siderealModeOf(s.zodiacMode);
  if (mode >= 0) {
    applySiderealMode(mode);
    flags |= kFlagSidereal;
  }
  return flags;
}

BodyPosition calcBody(std::int32_t flags, int bodyIndex, double jdUT) {
  return computeBody(flags, bodyIndex, jdUT, nullptr);
}

PositionBlock calcBodies(std::int32_t flags, const BodyList& list, double jdUT) {
  PositionBlock block;
  for (int k = 1; k < kBodySlots; ++k) {
    int b = list[static_cast<std::size_t>(k)];
    int index = std::abs(b);
    if (index < 1 || index > 32) continue;
    double tropical = 0;
    BodyPosition p = computeBody(flags, b, jdUT, &tropical);
    block.set(index, p);
    if (index == kNorthNode) {
      BodyPosition south = p;
      south.longitude = norm360(p.longitude + 180);
      Equatorial eq = eclipticToEquatorial(norm360(tropical + 180), p.latitude, jdUT);
      south.rightAscension = eq.rightAscension;
      south.declination = eq.declination;
      block.set(kSouthNode, south);
    }
  }
  return block;
}

double longitude(double jdUT, std::int32_t flags, int bodyIndex) {
  return calcBody(flags, bodyIndex, jdUT).longitude;
}

void longitudeAndSpeed(double jdUT, std::int32_t flags, int bodyIndex, double& lon,
                       double& speed) {
  BodyPosition p = calcBody(flags, bodyIndex, jdUT);
  lon = p.longitude;
  speed = p.speed;
}

double trueObliquity(double jdUT) {
  double xx[6] = {};
  char serr[AS_MAXCH];
  swe_calc_ut(jdUT, SE_ECL_NUT, 0, xx, serr);
  return xx[0];
}

double trueObliquityRadians(double jdUT) { return trueObliquity(jdUT) * kDegToRad; }

Equatorial eclipticToEquatorial(double lon, double lat, double jdUT) {
  return eclipticToEquatorialAt(lon, lat, trueObliquity(jdUT));
}

Equatorial eclipticToEquatorialAt(double lon, double lat, double obliquity) {
  double in[3] = {lon, lat, 0}, out[3] = {};
  swe_cotrans(in, out, -obliquity);
  return {norm360(out[0]), out[1]};
}

double calcRamc(double jdUT, double longitudeWest) {
  return norm360(swe_sidtime(jdUT) * 15 - longitudeWest) * kDegToRad;
}

double calcRamc1900(double jdUT, double hours, double longitudeWest) {
  double t = (jdUT - 2415020) / 36525;
  double s = 2.58e-5 * t * t + 2400.0513 * t + 6.6460656 + hours;
  double theta = norm360(s * 15 - longitudeWest) * kDegToRad;
  return theta == 0 ? 0.00001 : theta;
}

double rightAscensionOfPoint(double jdUT, double lon) {
  int quadrants = (lon >= 90) + (lon >= 180) + (lon >= 270);
  double f = lon * kDegToRad;
  if (lon == 90 || lon == 270) f += 1.7e-9;
  double a = std::atan(std::tan(f) * std::cos(trueObliquityRadians(jdUT)));
  // A plain modulo: the tolerant rounding of longitudes has no meaning for radians.
  a = std::fmod(a, kPi / 2);
  if (a < 0) a += kPi / 2;
  return quadrants * kPi / 2 + a;
}

double ayanamsa(int zodiacMode, double jdUT) {
  int mode = siderealModeOf(zodiacMode);
  if (mode < 0) return 0;
  applySiderealMode(mode);
  return swe_get_ayanamsa_ut(jdUT);
}

BodyPosition calcFixedStar(std::string& starName, std::int32_t flags, double jdUT) {
  BodyPosition p;
  char name[SE_MAX_STNAME + 1] = {};
  starName.copy(name, SE_MAX_STNAME);
  if (!usableMoment(jdUT)) return p;
  double xx[6] = {};
  char serr[AS_MAXCH];
  // The star list held in memory by the library: one file read for all stars, not one each.
  std::int32_t rc = swe_fixstar2_ut(name, jdUT, flags, xx, serr);
  p.computed = rc >= 0;
  p.longitude = norm360(xx[0]);
  p.signLongitude = norm30(xx[0]);
  p.latitude = xx[1];
  p.distance = xx[2];
  double eq[6] = {};
  swe_fixstar2_ut(name, jdUT, (flags & ~kFlagSidereal) | kFlagEquatorial, eq, serr);
  p.rightAscension = norm360(eq[0]);
  p.declination = eq[1];
  double next[6] = {};
  swe_fixstar2_ut(name, jdUT + 1, flags, next, serr);
  p.speed = std::remainder(next[0] - xx[0], 360.0);  // across 0° Aries too
  if (p.computed) starName = name;
  return p;
}

double fixedStarMagnitude(const std::string& starName) {
  char name[SE_MAX_STNAME + 1] = {};
  starName.copy(name, SE_MAX_STNAME);
  double mag = 0;
  char serr[AS_MAXCH];
  swe_fixstar2_mag(name, &mag, serr);
  return mag;
}

}  // namespace velorin

namespace velorin {

Eclipse nextEclipse(bool solar, double jdUT) {
  double tret[10] = {};
  char serr[AS_MAXCH];
  const int32 flags = solar ? swe_sol_eclipse_when_glob(jdUT, SEFLG_SWIEPH, 0, tret, 0, serr)
                            : swe_lun_eclipse_when(jdUT, SEFLG_SWIEPH, 0, tret, 0, serr);
  if (flags <= 0) return {};
  // A hybrid eclipse is annular on part of its path and total on the rest.
  const char* type = (flags & SE_ECL_ANNULAR_TOTAL) ? "hybrid"
                     : (flags & SE_ECL_TOTAL)       ? "total"
                     : (flags & SE_ECL_ANNULAR)     ? "annular"
                     : (flags & SE_ECL_PARTIAL)     ? "partial"
                     : (flags & SE_ECL_PENUMBRAL)   ? "penumbral"
                                                    : "";
  return {tret[0], solar, type};
}

Eclipse eclipseAtLunation(bool solar, double jdUT) {
  double geopos[10] = {}, attr[20] = {};
  char serr[AS_MAXCH];
  // The solar eclipse's central line is an answer (geopos); the lunar eclipse is asked without a
  // place, which would limit it to where the Moon is above the horizon.
  const int32 flags = solar ? swe_sol_eclipse_where(jdUT, SEFLG_SWIEPH, geopos, attr, serr)
                            : swe_lun_eclipse_how(jdUT, SEFLG_SWIEPH, nullptr, attr, serr);
  if (flags <= 0) return {};
  // Only a central eclipse whose Moon and Sun look almost the same size (diameter ratio attr[1]
  // within 1.5 % of one) can turn from annular to total along its path: only then is the
  // global search, far the slower, asked.
  if (solar && (flags & (SE_ECL_TOTAL | SE_ECL_ANNULAR)) && std::fabs(attr[1] - 1) < 0.015) {
    const Eclipse found = nextEclipse(true, jdUT - 1);
    if (found.jdUT > 0 && std::fabs(found.jdUT - jdUT) < 1) return found;
  }
  const char* type = (flags & SE_ECL_TOTAL)       ? "total"
                     : (flags & SE_ECL_ANNULAR)   ? "annular"
                     : (flags & SE_ECL_PARTIAL)   ? "partial"
                     : (flags & SE_ECL_PENUMBRAL) ? "penumbral"
                                                  : "";
  return {jdUT, solar, type};
}

}  // namespace velorin
