#include "chart/fictitious_bodies.h"

#include <swephexp.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <strings.h>

#include "foundations/angles.h"
#include "foundations/text.h"

namespace velorin {

namespace {

using Vec = std::array<double, 3>;

Vec operator+(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec operator-(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec operator*(double k, const Vec& a) { return {k * a[0], k * a[1], k * a[2]}; }
double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double length(const Vec& a) { return std::sqrt(dot(a, a)); }
Vec cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec unit(const Vec& a) { return (1 / length(a)) * a; }

// Rows of a rotation; `apply` gives the rotated vector.
using Matrix = std::array<Vec, 3>;
Vec apply(const Matrix& m, const Vec& v) { return {dot(m[0], v), dot(m[1], v), dot(m[2], v)}; }

constexpr double kDegToRadLib = 0.0174532925199433;  // the library's own rounding of pi/180
constexpr double kGauss = 0.01720209895;               // Gaussian gravitational constant
constexpr double kDailyMotion = 0.9856076686;          // kGauss in degrees
constexpr double kLightSpeed = 299792458.0;            // m/s
constexpr double kAu = 1.49597870700e11;               // m
constexpr double kSunGravity = 1.32712440017987e20;    // GM of the Sun, m^3/s^2
constexpr double kLightAuPerDay = kLightSpeed * 86400.0 / kAu;
constexpr double kJ2000 = 2451545.0;
constexpr double kSunMoonMassRatio = 332946.050895 * 81.30056907;

// A body's elements as the elements file gives them, angles in radians.
struct Elements {
  double epoch = 0, meanAnomaly = 0, semiAxis = 0, eccentricity = 0;
};

// Position and velocity in the orbit's plane, perihelion on the first axis.
struct PlaneState {
  double x = 0, y = 0, vx = 0, vy = 0;
};

PlaneState planeState(const Elements& e, double jdTT) {
  const double motion = kDailyMotion * kDegToRadLib / e.semiAxis / std::sqrt(e.semiAxis);
  const double mean = std::fmod(e.meanAnomaly + (jdTT - e.epoch) * motion, 2 * M_PI);
  double ecc = mean;  // eccentric anomaly, Newton's method on Kepler's equation
  for (int i = 0; i < 50; ++i) {
    const double step = (ecc - e.eccentricity * std::sin(ecc) - mean) / (1 - e.eccentricity * std::cos(ecc));
    ecc -= step;
    if (std::fabs(step) < 1e-15) break;
  }
  const double c = std::cos(ecc), s = std::sin(ecc);
  const double k = kGauss / std::sqrt(e.semiAxis);
  const double flat = std::sqrt((1 - e.eccentricity) * (1 + e.eccentricity));
  const double rho = 1 - e.eccentricity * c;
  return {e.semiAxis * (c - e.eccentricity), e.semiAxis * flat * s, -k * s / rho, k * flat * c / rho};
}

// One field of the elements file as a plain number. A sign or a "T" makes the library read the
// field as terms in time; such a field, like an equinox of date or a geocentric orbit, leaves
// the body to the library.
std::optional<double> plainNumber(const std::string& field) {
  const std::string text = trim(field);
  if (text.empty() || text.find_first_of("+-tT") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return v;
}

std::optional<double> epochField(const std::string& field) {
  const std::string key = trim(field).substr(0, 5);
  auto is = [&](const char* k) { return strncasecmp(key.c_str(), k, 5) == 0; };
  if (is("j2000")) return kJ2000;
  if (is("b1950")) return 2433282.42345905;
  if (is("j1900")) return 2415020.0;
  return plainNumber(field);
}

std::vector<std::string> split(const std::string& s, char c) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = s.find(c, from)) != std::string::npos; from = at + 1) parts.push_back(s.substr(from, at - from));
  parts.push_back(s.substr(from));
  return parts;
}

// The first nine records of the elements file, in order; a record that is not plain is empty.
std::array<std::optional<Elements>, kFictitiousCount> readElements(const std::string& folder) {
  std::array<std::optional<Elements>, kFictitiousCount> out;
  std::ifstream file(folder + "/seorbel.txt");
  std::string line;
  for (std::size_t record = 0; record < out.size() && std::getline(file, line);) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#' || line[first] == '\r') continue;
    line = line.substr(first, line.find('#') - first);
    const std::vector<std::string> f = split(line, ',');
    if (f.size() < 9) break;
    const auto epoch = epochField(f[0]), equinox = epochField(f[1]), mean = plainNumber(f[2]),
               axis = plainNumber(f[3]), ecc = plainNumber(f[4]);
    const bool geocentric = f.size() > 9 && !trim(f[9]).empty();
    if (epoch && equinox && mean && axis && ecc && *axis > 0 && *ecc >= 0 && *ecc < 0.9 && !geocentric &&
        plainNumber(f[5]) && plainNumber(f[6]) && plainNumber(f[7]))
      out[record] = Elements{*epoch, std::fmod(*mean, 360.0) * kDegToRadLib, *axis, *ecc};
    ++record;
  }
  return out;
}

constexpr std::int32_t kIcrsXyz = SEFLG_SWIEPH | SEFLG_J2000 | SEFLG_ICRS | SEFLG_NONUT | SEFLG_EQUATORIAL |
                                  SEFLG_XYZ | SEFLG_SPEED;

// Position and velocity from the library, false when it fails or falls back on another ephemeris.
bool library(double jdTT, int body, std::int32_t flags, Vec& position, Vec& velocity) {
  double xx[6];
  char serr[AS_MAXCH];
  const std::int32_t rc = swe_calc(jdTT, body, flags, xx, serr);
  if (rc < 0 || (rc & SEFLG_SWIEPH) == 0) return false;
  position = {xx[0], xx[1], xx[2]};
  velocity = {xx[3], xx[4], xx[5]};
  return true;
}

// A body's orbit in the J2000 frame: the images of the plane's two axes.
struct Orbit {
  Elements elements;
  Vec axisX{}, axisY{};
  Vec position(const PlaneState& s) const { return s.x * axisX + s.y * axisY; }
  Vec velocity(const PlaneState& s) const { return s.vx * axisX + s.vy * axisY; }
};

// The orbit's axes from the library's heliocentric positions at two moments a quarter of a
// revolution apart, confirmed at a third moment; empty when they disagree.
std::optional<Orbit> calibrate(int body, const Elements& e) {
  constexpr std::int32_t kHelio = kIcrsXyz | SEFLG_HELCTR | SEFLG_TRUEPOS;
  const double period = 2 * M_PI / (kDailyMotion * kDegToRadLib) * e.semiAxis * std::sqrt(e.semiAxis);
  const double t1 = kJ2000, t2 = kJ2000 + period / 4, t3 = kJ2000 - period / 7;
  Vec p1, p2, p3, v;
  if (!library(t1, body, kHelio, p1, v) || !library(t2, body, kHelio, p2, v) || !library(t3, body, kHelio, p3, v))
    return std::nullopt;
  const PlaneState s1 = planeState(e, t1), s2 = planeState(e, t2), s3 = planeState(e, t3);
  const double det = s1.x * s2.y - s2.x * s1.y;
  if (std::fabs(det) < 1e-6 * e.semiAxis * e.semiAxis) return std::nullopt;
  Orbit o{e, {}, {}};
  o.axisX = (1 / det) * (s2.y * p1 - s1.y * p2);
  o.axisY = (1 / det) * (s1.x * p2 - s2.x * p1);
  if (length(o.position(s3) - p3) > 1e-11 * e.semiAxis || length(o.velocity(s3) - v) > 1e-13) return std::nullopt;
  return o;
}

// What the library gives for one moment: the Earth and the Sun about the barycentre, and the
// rotation from the J2000 frame to the true ecliptic of date with its rate.
struct Frame {
  double jdTT = 0;
  Vec earth{}, earthVelocity{}, sun{}, sunVelocity{};
  Matrix rotation{};
  Vec spin{};  // the rotation's angular velocity, in the ecliptic of date, radians per day
  // The Earth's acceleration toward the Sun and the Moon: over the small step of the speeds the
  // change of the Earth's velocity changes the aberration.
  Vec earthAcceleration{};
  double obliquity = 0;
};

// Rows of the rotation that takes the pair (a, b) onto the pair (a2, b2).
Matrix rotationBetween(const Vec& a, const Vec& b, const Vec& a2, const Vec& b2) {
  const Vec u1 = unit(a), u2 = unit(cross(a, b)), u3 = cross(u1, u2);
  const Vec w1 = unit(a2), w2 = unit(cross(a2, b2)), w3 = cross(w1, w2);
  Matrix m;
  for (int i = 0; i < 3; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    m[k] = w1[k] * u1 + w2[k] * u2 + w3[k] * u3;
  }
  return m;
}

std::optional<Frame> frameAt(double jdUT) {
  Frame f;
  char serr[AS_MAXCH];
  f.jdTT = jdUT + swe_deltat_ex(jdUT, SEFLG_SWIEPH, serr);
  constexpr std::int32_t kBary = kIcrsXyz | SEFLG_BARYCTR | SEFLG_TRUEPOS;
  constexpr std::int32_t kJ2000Xyz = kIcrsXyz & ~SEFLG_ICRS;
  constexpr std::int32_t kDate = SEFLG_SWIEPH | SEFLG_XYZ | SEFLG_SPEED;
  Vec sunJ2000, sunJ2000Speed, moonJ2000, moonJ2000Speed, sunDate, sunDateSpeed, moonDate, moonDateSpeed;
  if (!library(f.jdTT, SE_EARTH, kBary, f.earth, f.earthVelocity) ||
      !library(f.jdTT, SE_SUN, kBary, f.sun, f.sunVelocity) ||
      !library(f.jdTT, SE_SUN, kJ2000Xyz, sunJ2000, sunJ2000Speed) ||
      !library(f.jdTT, SE_MOON, kJ2000Xyz, moonJ2000, moonJ2000Speed) ||
      !library(f.jdTT, SE_SUN, kDate, sunDate, sunDateSpeed) ||
      !library(f.jdTT, SE_MOON, kDate, moonDate, moonDateSpeed))
    return std::nullopt;
  // The rotation is fixed by the Sun and the Moon as the library gives them in both frames. Their
  // J2000 vectors, not the ICRS ones, are taken: the library leaves the frame bias out of these
  // bodies' way to the ecliptic of date, as the rotation then does. Near an eclipse the Sun and
  // the Moon are too nearly in line to fix it.
  if (length(cross(unit(sunJ2000), unit(moonJ2000))) < 1e-4) return std::nullopt;
  f.rotation = rotationBetween(sunJ2000, moonJ2000, sunDate, moonDate);
  // What the frame's turning adds to each velocity: w = spin x position, for both bodies.
  const Vec ws = sunDateSpeed - apply(f.rotation, sunJ2000Speed);
  const Vec wm = moonDateSpeed - apply(f.rotation, moonJ2000Speed);
  const Vec across = (1 / dot(sunDate, sunDate)) * cross(sunDate, ws);
  const Vec both = cross(sunDate, moonDate);
  const double along = dot(wm - cross(across, moonDate), both) / dot(both, both);
  f.spin = across + along * sunDate;
  const Vec helio = f.earth - f.sun;
  const double r = length(helio), m = length(moonJ2000);
  const double gm = kGauss * kGauss;
  f.earthAcceleration = (-gm / (r * r * r)) * helio + (gm / kSunMoonMassRatio / (m * m * m)) * moonJ2000;
  f.obliquity = trueObliquity(jdUT);
  return f;
}

// Apparent direction and distance of the body as seen from the Earth at `t` in the J2000
// frame: light-time, deflection of the light by the Sun, annual aberration. The Earth and the
// Sun come from the frame's moment, carried to `t` along their paths.
Vec apparent(const Orbit& o, const Frame& f, double t) {
  const double dt = t - f.jdTT;
  const Vec earth = f.earth + dt * f.earthVelocity + (dt * dt / 2) * f.earthAcceleration;
  const Vec earthVelocity = f.earthVelocity + dt * f.earthAcceleration;
  const Vec sun = f.sun + dt * f.sunVelocity;

  // Light-time: the body where it was when the light left it.
  const PlaneState now = planeState(o.elements, t);
  const Vec bodyNow = o.position(now) + sun, bodyVelocity = o.velocity(now) + f.sunVelocity;
  double tau = 0;
  Vec geo = bodyNow - earth;
  for (int i = 0; i < 3; ++i) {
    tau = length(geo) / kLightAuPerDay;
    geo = bodyNow - tau * bodyVelocity - earth;
  }
  const double distance = length(geo);

  // Deflection by the Sun.
  const Vec u = (1 / distance) * geo;
  const Vec sunThen = sun - tau * f.sunVelocity;
  const Vec q = unit(bodyNow - tau * bodyVelocity - sunThen);
  const Vec e = unit(earth - sun);
  const double re = length(earth - sun);
  const double g1 = 2.0 * kSunGravity / kLightSpeed / kLightSpeed / kAu / re;
  const double g2 = 1.0 + dot(q, e);
  const Vec bent = distance * (u + (g1 / g2) * (dot(u, q) * e - dot(u, e) * q));

  // Annual aberration, relativistic.
  const Vec v = (1 / kLightAuPerDay) * earthVelocity;
  const double ru = length(bent);
  const double b1 = std::sqrt(1 - dot(v, v));
  const double f1 = dot(bent, v) / ru;
  const double f2 = 1.0 + f1 / (1.0 + b1);
  return (1 / (1.0 + f1)) * (b1 * bent + (f2 * ru) * v);
}

BodyPosition polar(const Vec& x, const Vec& v, double obliquity) {
  BodyPosition p;
  const double rxy2 = x[0] * x[0] + x[1] * x[1], rxy = std::sqrt(rxy2), r = length(x);
  constexpr double kRadToDeg = 180.0 / M_PI;
  p.longitude = norm360(std::atan2(x[1], x[0]) * kRadToDeg);
  p.latitude = std::atan2(x[2], rxy) * kRadToDeg;
  p.distance = r;
  p.speed = (x[0] * v[1] - x[1] * v[0]) / rxy2 * kRadToDeg;
  p.signLongitude = norm30(p.longitude);
  const Equatorial eq = eclipticToEquatorialAt(p.longitude, p.latitude, obliquity);
  p.rightAscension = eq.rightAscension;
  p.declination = eq.declination;
  p.computed = true;
  return p;
}

// Behind the Sun's limb the library bends the light by a Sun taken as a disc, not a point; a
// body within about a degree of the Sun is left to it.
constexpr double kSunGrazing = 0.02;  // radians

std::optional<BodyPosition> bodyAt(const Orbit& o, const Frame& f) {
  const Vec x = apparent(o, f, f.jdTT);
  if (length(cross(unit(x), unit(f.sun - f.earth))) < kSunGrazing && dot(x, f.sun - f.earth) > 0) return std::nullopt;
  // The speed: the apparent motion over a minute and a half on either side, turned into the
  // frame of date, plus the frame's own turning (precession and nutation).
  constexpr double h = 1e-3;  // days
  const Vec speed = (1 / (2 * h)) * (apparent(o, f, f.jdTT + h) - apparent(o, f, f.jdTT - h));
  const Vec date = apply(f.rotation, x);
  const Vec dateSpeed = apply(f.rotation, speed) + cross(f.spin, date);
  return polar(date, dateSpeed, f.obliquity);
}

struct ThreadState {
  std::string folder;
  bool loaded = false;
  std::array<std::optional<Orbit>, kFictitiousCount> orbits;
  // The last moment asked: its frame, and each body once it has been asked for.
  double jdUT = NAN;
  std::optional<Frame> frame;
  std::array<bool, kFictitiousCount> done{};
  std::array<std::optional<BodyPosition>, kFictitiousCount> positions;
};
thread_local ThreadState state;

void load() {
  state.loaded = true;
  const auto elements = readElements(state.folder);
  for (std::size_t i = 0; i < elements.size(); ++i)
    state.orbits[i] = elements[i] ? calibrate(kFirstFictitious + static_cast<int>(i), *elements[i]) : std::nullopt;
}

}  // namespace

void setFictitiousElementsFolder(const std::string& folder) {
  // Only the path's first folder is read; elements found elsewhere leave the bodies to the
  // library, which looks through the whole path.
  state = ThreadState{};
  state.folder = folder.substr(0, folder.find_first_of(":;"));
}

std::optional<BodyPosition> fictitiousBody(int libraryBody, double jdUT) {
  const int i = libraryBody - kFirstFictitious;
  if (i < 0 || i >= kFictitiousCount || state.folder.empty()) return std::nullopt;
  if (!state.loaded) load();
  const auto k = static_cast<std::size_t>(i);
  if (!state.orbits[k]) return std::nullopt;
  if (!(jdUT == state.jdUT)) {
    state.jdUT = jdUT;
    state.frame = frameAt(jdUT);
    state.done = {};
  }
  if (!state.done[k]) {
    state.done[k] = true;
    state.positions[k] = state.frame ? bodyAt(*state.orbits[k], *state.frame) : std::nullopt;
  }
  return state.positions[k];
}

}  // namespace velorin
