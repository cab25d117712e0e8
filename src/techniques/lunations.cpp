#include "techniques/lunations.h"

#include <algorithm>
#include <cmath>

#include "chart/aspects.h"
#include "chart/ephemeris.h"
#include "chart/houses.h"
#include "chart/pipeline.h"
#include "foundations/angles.h"
#include "techniques/longitude_search.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr int kMaxSteps = 100;

// Beyond this latitude of the Moon at a new or full Moon no eclipse of any kind occurs.
constexpr double kEclipseLatitudeLimit = 1.6;

}  // namespace

double phaseSearch(int phase, double start, std::int32_t flags) {
  double x = start;
  for (int i = 0; i < kMaxSteps; ++i) {
    double sun = 0, sunSpeed = 0, moon = 0, moonSpeed = 0;
    longitudeAndSpeed(x, flags, kSun, sun, sunSpeed);
    longitudeAndSpeed(x, flags, kMoon, moon, moonSpeed);
    const double c = signedGap(phase * 90.0 + signedGap(sun, moon), 0);
    // The Moon always gains on the Sun; should a speed be wrong, its mean gain stands in.
    double gain = moonSpeed - sunSpeed;
    if (!(gain > 1)) gain = 360 / kSynodicMonth;
    x += c / gain;
    if (std::fabs(c) < 0.00027) break;
  }
  return x;
}

double ingressSearch(int body, int sign, double start, std::int32_t flags) {
  // The Aries ingress is sought half a circle away, clear of the 0/360 seam; every difference is
  // folded, so that from any start the steps go the short way to the cusp.
  const double shift = sign == 1 ? 180 : 0;
  const double target = (sign - 1) * 30.0 + shift;
  double x = start;
  for (int i = 0; i < kMaxSteps; ++i) {
    double lon = 0, speed = 0;
    longitudeAndSpeed(x, flags, body, lon, speed);
    const double gap = signedGap(norm360(shift + lon), target);
    if (std::fabs(speed) < 1e-6) {
      x += 1;  // standing still: a day on, where it moves again
      continue;
    }
    // Bounded steps: near a station a small speed must not throw the search a cycle away.
    const double step = std::clamp(gap / speed, -30.0, 30.0);
    x -= step;
    if (std::fabs(step) <= 0.00005 / 10) break;
  }
  return x;
}

void registerLunationSearches(ChartPipeline& pipeline) {
  pipeline.setMomentSearch(kPhaseTechnique, [](const ChartPipeline::SearchRequest& r) {
    const int phase = r.chart.techniqueParam;
    return phase >= 0 && phase <= 3 ? phaseSearch(phase, r.chart.jdUT, r.flags) : NAN;
  });
  pipeline.setMomentSearch(kIngressTechnique, [](const ChartPipeline::SearchRequest& r) {
    const int body = r.chart.techniqueParam, sign = r.chart.techniqueParam2;
    return body >= kSun && body <= kPluto && sign >= 1 && sign <= 12
               ? ingressSearch(body, sign, r.chart.jdUT, r.flags)
               : NAN;
  });
}

LunationTable annualLunations(double start, std::int32_t flags, const ChartRecord& natal,
                              const AspectSettings& aspects) {
  LunationTable table{};
  const ContextInUse ctx = contextOf(aspects, 24);
  const AspectList list = buildAspectList(ctx.record);
  const PointSet natalPoints = bodyPoints(natal);  // the columns: natal points 1..12
  for (int half = 0; half < 2; ++half) {
    // Each lunation is sought a month after the one before, from a month before the start.
    double x = start - kSynodicMonth + (half == 1 ? kSynodicMonth / 2 : 0);
    PointSet moons;
    for (int n = 0; n < 12; ++n) {
      x = phaseSearch(half * 2, x + kSynodicMonth, flags);
      const BodyPosition moon = calcBody(flags, kMoon, x);
      Lunation& l = table[at(half)][at(n)];
      l.jdUT = x;
      l.longitude = moon.longitude;
      l.latitude = moon.latitude;
      l.house = houseByOrb(natal.cuspZone, moon.longitude);
      // An eclipse at this lunation, as the library finds it. Only a lunation near a node can
      // have one (the Moon within the ecliptic limits, under 1.6° of latitude): the others are
      // not asked.
      if (std::fabs(moon.latitude) < kEclipseLatitudeLimit) l.eclipse = eclipseAtLunation(half == 0, x).type;
      moons.longitude[at(n + 1)] = moon.longitude;
      moons.declination[at(n + 1)] = moon.declination;
      moons.computed[at(n + 1)] = true;
    }
    AspectTable found;
    findAspects(false, 12, 12, found, moons, natalPoints, list, ctx.percent);
    for (int n = 0; n < 12; ++n)
      for (int k = 1; k <= 12; ++k) {
        table[at(half)][at(n)].kind[at(k)] = found.kind[at(n + 1)][at(k)];
        table[at(half)][at(n)].strength[at(k)] = found.strength[at(n + 1)][at(k)];
      }
  }
  return table;
}

}  // namespace velorin
