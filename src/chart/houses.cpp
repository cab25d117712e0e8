/*
 * Turns the library's cusps and angles for the chart's RAMC into the chart's house data, then
 * places each body among them. computeHouses drives the whole path: it asks the library for cusps,
 * falls back to Porphyry when the system fails or yields a house without width, and sets the
 * angles and Fortune as derived points. It then moves these into the sidereal zodiac when the
 * chart is sidereal, closes the cusp ring, and calls computeCuspZones and placeBodies in that
 * order. Entries 0 and 13 of the cusps and zones let each house read its neighbours without
 * wrapping an index. houseOf, housePosition, houseByOrb and quadrant all test membership with
 * inArc's half-open circular arc.
 */
#include "chart/houses.h"

#include <swephexp.h>

#include "foundations/angles.h"

namespace velorin {

namespace {

constexpr char kLetters[] = "TCAKXMPORTVHBTWU";  // codes 0..15
constexpr double kAngleSpeed = 30.0;  // nominal daily motion of angles and derived points

// [lo, hi) on the circle; a zero-width interval holds nothing.
bool inArc(double lo, double hi, double x) {
  // The arc crosses 0°: with lo 350 and hi 20, both 355 and 5 are inside, while 20 is not.
  if (hi < lo) return (lo <= x && x < 360) || (0 <= x && x < hi);
  return lo <= x && x < hi;
}

// A derived point lies on the ecliptic (latitude 0) and gets a fixed nominal speed, not a computed
// one.
void setDerivedPoint(ChartRecord& chart, int body, double lon, double obliquity) {
  Equatorial eq = eclipticToEquatorialAt(lon, 0, obliquity);
  BodyPosition p;
  p.longitude = norm360(lon);
  p.signLongitude = norm30(lon);
  p.speed = kAngleSpeed;
  p.rightAscension = eq.rightAscension;
  p.declination = eq.declination;
  p.computed = true;
  chart.positions.set(body, p);
}

// Whether every house of the library's cusps 1..12 has some width.
bool hasWidth(const double (&cusps)[13]) {
  for (int i = 1; i <= 12; ++i) {
    // House 12 closes on cusp 1. The negated test also rejects a NaN width.
    const double width = norm360(cusps[i % 12 + 1] - cusps[i]);
    if (!(width > 1e-6)) return false;
  }
  return true;
}

}  // namespace

char houseSystemLetter(int code) { return code >= 0 && code <= 15 ? kLetters[code] : 'T'; }

void computeHouses(ChartRecord& chart, double latitude, const TechniqueSettings& settings) {
  double cusps[13] = {}, ascmc[10] = {};
  const double obliquity = trueObliquity(chart.jdUT);
  // The stored RAMC is divided by kDegToRad because the library takes it in degrees.
  const double armc = chart.ramc / kDegToRad;
  // The library itself turns to Porphyry where a system fails inside the polar circles and
  // says so; some systems instead return houses without width at a pole.
  chart.fallbackHouseSystem = -1;
  if (swe_houses_armc(armc, latitude, obliquity, houseSystemLetter(chart.houseSystem), cusps, ascmc) < 0 ||
      !hasWidth(cusps)) {
    chart.fallbackHouseSystem = kPorphyryHouses;
    swe_houses_armc(armc, latitude, obliquity, houseSystemLetter(kPorphyryHouses), cusps, ascmc);
  }
  for (int i = 1; i <= 12; ++i) {
    auto k = static_cast<std::size_t>(i);
    chart.cusp[k] = norm360(cusps[i]);
    Equatorial eq = eclipticToEquatorialAt(chart.cusp[k], 0, obliquity);
    chart.cuspRightAscension[k] = eq.rightAscension;
    chart.cuspDeclination[k] = eq.declination;
  }
  setDerivedPoint(chart, kAscendant, ascmc[SE_ASC], obliquity);
  setDerivedPoint(chart, kMidheaven, ascmc[SE_MC], obliquity);
  setDerivedPoint(chart, kVertex, ascmc[SE_VERTEX], obliquity);
  setDerivedPoint(chart, kEastPoint, ascmc[SE_EQUASC], obliquity);

  // Fortune = Ascendant + Moon - Sun, day and night alike, from tropical longitudes.
  const BodyValues& lon = chart.positions.longitude;
  // A sidereal chart's Sun and Moon are moved back to tropical to match the library's tropical
  // Ascendant.
  double shift = chart.zodiacMode > 0 ? chart.ayanamsa : 0;
  double sun = lon[kSun] + shift, moon = lon[kMoon] + shift;
  setDerivedPoint(chart, kFortune, moon + lon[kAscendant] - sun, obliquity);
  // setDerivedPoint marks Fortune computed, so this overrides it: Fortune only counts when both
  // the Sun and the Moon were computed.
  chart.positions.computed[kFortune] =
      chart.positions.computed[kSun] && chart.positions.computed[kMoon];

  if (chart.zodiacMode >= 1) {
    // Longitudes only: right ascension and declination do not depend on the zodiac.
    for (int i = 1; i <= 12; ++i)
      chart.cusp[static_cast<std::size_t>(i)] = norm360(chart.cusp[static_cast<std::size_t>(i)] - chart.ayanamsa);
    for (int b : {kAscendant, kMidheaven, kVertex, kEastPoint, kFortune}) {
      auto k = static_cast<std::size_t>(b);
      chart.positions.longitude[k] = norm360(chart.positions.longitude[k] - chart.ayanamsa);
      chart.positions.signLongitude[k] = norm30(chart.positions.longitude[k]);
    }
  }
  // computeCuspZones reads cusp[k - 1] and houseOf reads cusp[h + 1], so the ring must be closed
  // before either runs.
  chart.cusp[0] = chart.cusp[12];
  chart.cusp[13] = chart.cusp[1];
  computeCuspZones(chart, settings.cuspInnerPercent, settings.cuspOrbPercent);
  placeBodies(chart);
}

void computeCuspZones(ChartRecord& chart, int innerPercent, const std::array<int, 13>& orbPercent) {
  for (int i = 1; i <= 12; ++i) {
    auto k = static_cast<std::size_t>(i);
    // The orb is a share of the house before the cusp. With cusp 12 at 70, cusp 1 at 100 and 10%,
    // the orb is 3 and the outer edge is 97. An inner percent of 50 puts the inner edge at 98.5.
    double size = norm360(chart.cusp[k] - chart.cusp[k - 1]);
    double orb = orbPercent[k] * size / 100;
    chart.cuspZone[k].outer = norm360(chart.cusp[k] - orb);
    chart.cuspZone[k].inner =
        innerPercent != 0 ? norm360(chart.cusp[k] - orb * innerPercent / 100) : chart.cuspZone[k].outer;
  }
  chart.cuspZone[0] = chart.cuspZone[12];
  chart.cuspZone[13] = chart.cuspZone[1];
}

void placeBodies(ChartRecord& chart) {
  for (int b = 1; b < kBodySlots; ++b) {
    auto k = static_cast<std::size_t>(b);
    if (!chart.positions.computed[k]) {
      chart.house[k] = chart.houseByOrb[k] = 0;
      chart.housePosition[k] = 0;
      continue;
    }
    double x = chart.positions.longitude[k];
    chart.housePosition[k] = housePosition(chart.cusp, x);
    chart.house[k] = houseOf(chart.cusp, x);
    chart.houseByOrb[k] = houseByOrb(chart.cuspZone, x);
  }
}

int houseOf(const Cusps& cusps, double x) {
  for (int h = 1; h <= 12; ++h)
    if (inArc(cusps[static_cast<std::size_t>(h)], cusps[static_cast<std::size_t>(h + 1)], x)) return h;
  return 0;
}

double housePosition(const Cusps& cusps, double x) {
  auto h = static_cast<std::size_t>(houseOf(cusps, x));
  double a = x - cusps[h];
  if (a < 0) a += 360;
  double w = cusps[h + 1] - cusps[h];
  if (w < 0) w += 360;
  // Zero width only comes from two equal cusps, since a negative width was already turned
  // positive.
  if (w <= 0) return 0;
  double f = a / w;
  return f < 1 ? f : 0;
}

int houseByOrb(const CuspZones& zones, double x) {
  // The boundaries as one circular sequence: Z[2i-1] = outer[i], Z[2i] = inner[i],
  // Z[0] = inner[12], Z[25] = outer[1].
  std::array<double, 26> z{};
  z[0] = zones[0].inner;
  for (std::size_t i = 1; i <= 12; ++i) {
    z[2 * i - 1] = zones[i].outer;
    z[2 * i] = zones[i].inner;
  }
  z[25] = zones[13].outer;
  // innerPercent is shared by all cusps, so cusp 1 alone shows whether the inner zones have any
  // width.
  const bool noInnerZones = z[2] == z[1];
  // With inner zones, odd c spans outer[i]..inner[i] and even c spans inner[i]..outer[i+1].
  // Without them, step 2 checks outer[i]..outer[i+1], which yields the even codes only.
  const int step = noInnerZones ? 2 : 1;
  // One pass over the zones; all-zero zones (a chart never computed) match nothing.
  for (int c = step; c <= 24; c += step) {
    int n = c + step;
    // With step 2 the last zone runs from cusp 12's edge to z[2], which equals cusp 1's edge.
    if (n >= 26) n = 2;
    if (inArc(z[static_cast<std::size_t>(c)], z[static_cast<std::size_t>(n)], x)) return c;
  }
  return 0;
}

int quadrant(int body, const BodyValues& angles) {
  if (body == kAscendant) return 1;
  if (body == kMidheaven) return 4;
  if (body < 0 || body >= kBodySlots) return 0;
  double asc = angles[kAscendant], mc = angles[kMidheaven];
  // a[1..4] are the Ascendant, IC, Descendant and Midheaven, so quadrant 1 runs from the Ascendant
  // down to the IC.
  const double a[5] = {0, asc, norm360(mc + 180), norm360(asc + 180), mc};
  double x = angles[static_cast<std::size_t>(body)];
  for (int k = 1; k <= 4; ++k)
    if (inArc(a[k], a[k % 4 + 1], x)) return k;
  return 0;
}

BodyInts quadrants(const BodyValues& angles) {
  BodyInts q{};
  for (int b = 1; b < kBodySlots; ++b) q[static_cast<std::size_t>(b)] = quadrant(b, angles);
  return q;
}

double midheavenAt(double jdUT, double latitude, double longitudeWest) {
  double cusps[13] = {}, ascmc[10] = {};
  // The library takes geographic longitude as positive east, hence the sign change of the west
  // longitude.
  swe_houses(jdUT, latitude, -longitudeWest, 'P', cusps, ascmc);
  return ascmc[SE_MC];
}

AscMc angleFromRamc(double jdUT, double ramc, double latitude) {
  double cusps[13] = {}, ascmc[10] = {};
  swe_houses_armc(ramc / kDegToRad, latitude, trueObliquity(jdUT), 'P', cusps, ascmc);
  return {ascmc[SE_ASC], ascmc[SE_MC]};
}

}  // namespace velorin
