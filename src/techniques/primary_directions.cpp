#include "techniques/primary_directions.h"

#include <algorithm>
#include <cmath>

#include "chart/ephemeris.h"
#include "chart/houses.h"
#include "foundations/angles.h"
#include "foundations/gap_sort.h"
#include "techniques/longitude_search.h"
#include "techniques/progressions.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr double kRadToDeg = 57.295779513082320876;

// The mundane aspects as whole houses from the significator, with their aspect codes, in the
// order the directions are appended.
struct HouseOffset {
  int houses, aspect;
};
constexpr HouseOffset kOffsets[] = {{0, 1}, {2, 3}, {10, 3}, {3, 4}, {9, 4}, {4, 5}, {8, 5}, {6, 2}};

bool isLuminaryOrAngle(int body) {
  return body == kSun || body == kMoon || body == kAscendant || body == kMidheaven;
}

// Arcs and years under a key. The solar arc is the true motion of the Sun in the days after
// birth, a day for a year, counted over all its turns.
class KeyScale {
 public:
  KeyScale(PrimaryKey key, const ChartRecord& natal, std::int32_t flags)
      : key_(key), natalJd_(natal.jdUT), flags_(flags) {
    if (key_ == PrimaryKey::SolarArc) sun0_ = longitude(natalJd_, flags_, kSun);
  }

  double arcOfAge(double years) const {
    switch (key_) {
      case PrimaryKey::Naibod: return years * kNaibodRate;
      case PrimaryKey::SolarArc: {
        const double mean = years * kNaibodRate;
        return mean + signedGap(longitude(natalJd_ + years, flags_, kSun) - sun0_, mean);
      }
      default: return years;
    }
  }

  double ageOfArc(double arc) const {
    switch (key_) {
      case PrimaryKey::Naibod: return arc / kNaibodRate;
      case PrimaryKey::SolarArc: {
        double years = arc / kNaibodRate;
        for (int i = 0; i < 8; ++i) {
          double sun = 0, speed = 0;
          longitudeAndSpeed(natalJd_ + years, flags_, kSun, sun, speed);
          const double mean = years * kNaibodRate;
          const double gap = mean + signedGap(sun - sun0_, mean) - arc;
          const double step = gap / (speed > 0.5 ? speed : kNaibodRate);
          years -= step;
          if (std::fabs(step) < 1e-7) break;
        }
        return years;
      }
      default: return arc;
    }
  }

 private:
  PrimaryKey key_;
  double natalJd_;
  std::int32_t flags_;
  double sun0_ = 0;
};

// The arc of right ascension from promissor i to the place of significator j moved `houses`
// houses on, in i's own system: 0..360.
double directionArc(const MirrorRow& i, const MirrorRow& j, int houses) {
  int n = j.house + houses;
  if (n > 12) n -= 12;
  const double third = (n >= 7 ? i.diurnalSemiArc : i.nocturnalSemiArc) / 3;
  return norm360(i.rightAscension - (i.cusps[at(n)] + third * j.position));
}

// Calls `found(promissor, significator, offset, arc)` for every pair and mundane aspect that
// gives a direction at all: the arc not nought (a body is never directed to its own place), and
// no semi-arc of a circumpolar body in it — the promissor's own system always counts, the
// significator's only for its proportional place, which the angles do not have.
template <class Found>
void eachDirection(const std::array<MirrorRow, 13>& mirror, Found found) {
  for (int i = 1; i <= 12; ++i)
    for (int j = 1; j <= 12; ++j) {
      const bool angle = j == kAscendant || j == kMidheaven;
      if (mirror[at(i)].circumpolar || (mirror[at(j)].circumpolar && !angle)) continue;
      for (const HouseOffset& k : kOffsets) {
        const double w = directionArc(mirror[at(i)], mirror[at(j)], k.houses);
        if (w > 0.002 && w < 359.999) found(i, j, k, w);
      }
    }
}

PrimaryDirection makeDirection(const ChartRecord& natal, const std::array<MirrorRow, 13>& mirror,
                               const KeyScale& scale, int i, int j, const HouseOffset& k,
                               bool direct, double arc) {
  PrimaryDirection d;
  d.arc = arc;
  d.age = scale.ageOfArc(arc);
  d.jdUT = natal.jdUT + d.age * kTropicalYear;
  d.promissor = i;
  d.significator = j;
  d.aspect = k.aspect;
  int n = mirror[at(j)].house + k.houses;
  d.house = n > 12 ? n - 12 : n;
  d.direct = direct;
  d.list = isLuminaryOrAngle(i) || isLuminaryOrAngle(j) ? 1 : 2;
  return d;
}

}  // namespace

PrimaryKey primaryKeyOf(int setting) {
  return setting == 1 ? PrimaryKey::Naibod : setting == 2 ? PrimaryKey::SolarArc : PrimaryKey::Ptolemy;
}

std::array<MirrorRow, 13> primaryMirror(const ChartRecord& natal) {
  std::array<MirrorRow, 13> mirror{};
  const PositionBlock& p = natal.positions;
  const double latitude = parseAngle(natal.birth.latitudeText);
  const double ramc = p.rightAscension[kMidheaven], raic = norm360(ramc + 180);
  BodyValues ra{};
  for (int b = 1; b <= 12; ++b) ra[at(b)] = p.rightAscension[at(b)];

  for (int b = 1; b <= 12; ++b) {
    MirrorRow& m = mirror[at(b)];
    m.body = b;
    m.longitude = p.longitude[at(b)];
    m.rightAscension = ra[at(b)];
    m.quadrant = quadrant(b, ra);
    switch (m.quadrant) {
      case 1: m.meridianDistance = raic - m.rightAscension; break;
      case 2: m.meridianDistance = m.rightAscension - raic; break;
      case 3: m.meridianDistance = ramc - m.rightAscension; break;
      default: m.meridianDistance = m.rightAscension - ramc; break;
    }
    if (m.meridianDistance < 0) m.meridianDistance += 360;

    // Semi-arcs. Beyond the polar circle a body may never rise or set (|tan δ tan φ| ≥ 1); the
    // fractional part keeps a number in the mirror, and the body is marked.
    const double declination = p.declination[at(b)];
    double x = std::fabs(std::tan(declination * kDegToRad) * std::tan(latitude * kDegToRad));
    if (x >= 1) {
      m.circumpolar = true;
      x -= std::floor(x);
    }
    const double a = std::acos(x) * kRadToDeg;
    const bool sameSign = declination * latitude > 0;
    m.diurnalSemiArc = sameSign ? 180 - a : a;
    m.nocturnalSemiArc = sameSign ? a : 180 - a;
    const double quadrantArc = m.quadrant <= 2 ? m.nocturnalSemiArc : m.diurnalSemiArc;
    m.horaryArc = std::fabs(quadrantArc - m.meridianDistance);

    // Its own mundane cusps in right ascension, from the meridian by thirds of its semi-arcs.
    const double d3 = m.diurnalSemiArc / 3, n3 = m.nocturnalSemiArc / 3;
    const double first = ramc + m.diurnalSemiArc;
    const double own[13] = {0,         first,      first + n3,      first + 2 * n3, raic,
                            raic + n3, raic + 2 * n3, raic + m.nocturnalSemiArc, ramc - 2 * d3,
                            ramc - d3, ramc,       ramc + d3,       ramc + 2 * d3};
    for (int h = 1; h <= 12; ++h) m.cusps[at(h)] = norm360(own[h]);
    m.cusps[0] = m.cusps[12];
    m.cusps[13] = m.cusps[1];

    if (b == kAscendant || b == kMidheaven) {
      m.house = b == kAscendant ? 1 : 10;
      continue;  // on their own cusps: distance and place nought
    }
    m.house = houseOf(m.cusps, m.rightAscension);
    m.cuspDistance = norm360(m.rightAscension - m.cusps[at(m.house)]);
    const double houseArc = m.house <= 6 ? m.nocturnalSemiArc : m.diurnalSemiArc;
    m.position = houseArc > 0 ? m.cuspDistance / (houseArc / 3) : 0;
    m.ratio = quadrantArc > 0 ? m.cuspDistance / quadrantArc : 0;
  }
  return mirror;
}

PrimaryDirections computePrimaryDirections(const ChartRecord& natal, double predictionJd,
                                           PrimaryKey key, std::int32_t flags) {
  PrimaryDirections r;
  r.mirror = primaryMirror(natal);
  const KeyScale scale(key, natal, flags);
  r.age = progressionYears(predictionJd, natal.jdUT);
  // The window of three years about the age, as arcs within the current cycle of 360°.
  const double cycles = 360 * std::trunc(scale.arcOfAge(r.age) / 360);
  const double low = scale.arcOfAge(r.age - 1.5) - cycles, high = scale.arcOfAge(r.age + 1.5) - cycles;

  eachDirection(r.mirror, [&](int i, int j, const HouseOffset& k, double w) {
    const bool direct = low <= w && w <= high;
    if (!direct && !(360 - high <= w && w <= 360 - low)) return;
    PrimaryDirection d = makeDirection(natal, r.mirror, scale, i, j, k, direct, (direct ? w : 360 - w) + cycles);
    // Its place in the window, from the age itself (an arc that still held the whole cycles
    // would put every direction of a chart over 360 years old at the window's start).
    double g = d.age - (r.age - 1.5) + 0.08;
    if (g < 0) g += 360;
    if (g > 180) g = 360 - g;
    d.timing = std::clamp(static_cast<int>(std::lround(g / 3 * 5)), 1, 5);
    std::vector<PrimaryDirection>& list = r.lists[at(d.list - 1)];
    if (static_cast<int>(list.size()) < kPrimaryListCapacity) list.push_back(d);
  });
  for (auto& list : r.lists) gapSort(list, [](const PrimaryDirection& d) { return d.arc; });
  return r;
}

std::vector<PrimaryDirection> primaryDirectionsBetween(const ChartRecord& natal, double fromJd,
                                                       double toJd, PrimaryKey key,
                                                       std::int32_t flags) {
  std::vector<PrimaryDirection> found;
  const std::array<MirrorRow, 13> mirror = primaryMirror(natal);
  const KeyScale scale(key, natal, flags);
  const double lowArc = scale.arcOfAge(progressionYears(fromJd, natal.jdUT));
  const double highArc = scale.arcOfAge(progressionYears(toJd, natal.jdUT));
  eachDirection(mirror, [&](int i, int j, const HouseOffset& k, double w) {
    for (bool direct : {true, false}) {
      const double base = direct ? w : 360 - w;
      // Every turn of the arc that falls within the span, after birth.
      for (double n = std::ceil((lowArc - base) / 360); base + 360 * n <= highArc; ++n) {
        const double arc = base + 360 * n;
        if (arc <= 0) continue;
        PrimaryDirection d = makeDirection(natal, mirror, scale, i, j, k, direct, arc);
        if (d.jdUT >= fromJd && d.jdUT <= toJd) found.push_back(d);
      }
    }
  });
  std::stable_sort(found.begin(), found.end(),
                   [](const PrimaryDirection& a, const PrimaryDirection& b) { return a.jdUT < b.jdUT; });
  return found;
}

}  // namespace velorin
