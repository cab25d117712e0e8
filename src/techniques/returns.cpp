#include "techniques/returns.h"

#include <algorithm>
#include <cmath>

#include "chart/ephemeris.h"
#include "chart/pipeline.h"
#include "foundations/angles.h"
#include "techniques/longitude_search.h"

namespace velorin {

namespace {

constexpr int kMaxSteps = 60;
// Newton steps stop below this (a tenth of a second), so the moment found is good to a second.
constexpr double kSettled = kOneSecond / 10;

// The crossings of `target` by `body` in [from, to], to a second.
void scanCrossings(int body, std::int32_t flags, double target, double from, double to,
                   const std::function<void(double)>& found,
                   const std::function<void(double)>& progress = {},
                   const std::atomic<bool>* cancel = nullptr) {
  LongitudeSearch search(bodyMotion(body, flags));
  search.scan(
      from, to, scanStep(body),
      [&](const LongitudeSample& a, const LongitudeSample& b) {
        if (passes(a, b, target)) found(search.crossing(a, b, target, kOneSecond / 2));
      },
      progress, cancel);
}

}  // namespace

double returnPeriod(int body) {
  switch (body) {
    case kSun: return 365.2422;
    case kMoon: return 27.321582;
    case kMercury: case kVenus: return 365.0;
    case kMars: return 686.9951;
    case kJupiter: return 4332.6795;
    case kSaturn: return 10759.4322;
    case kUranus: return 30687.9398;
    case kNeptune: return 60191.0085;
    case kPluto: return 90467.3115;
    default: return 0;
  }
}

double returnSearch(int body, std::int32_t flags, double natalJd, double currentJd, double target) {
  const double period = returnPeriod(body);
  if (period == 0) return NAN;
  const double k = std::max(1.0, std::round((currentJd - natalJd) / period));
  const double start = natalJd + k * period;
  auto gapAt = [&](double t, double* speed = nullptr) {
    double lon = 0, v = 0;
    longitudeAndSpeed(t, flags, body, lon, v);
    if (speed) *speed = v;
    return signedGap(lon, target);
  };
  // First at the mean motion, which never steps more than half a period: into the cycle asked
  // and near the target, whatever loops the planet makes on the way.
  const double meanMotion = 360 / period;
  double t = start;
  for (int i = 0; i < kMaxSteps; ++i) {
    const double gap = gapAt(t);
    if (std::fabs(gap) < 5) break;
    t -= gap / meanMotion;
  }
  // Then Newton steps on the true motion, each bounded to the time of a few degrees at the mean
  // motion: a planet slowed near a station cannot throw the search away.
  const double bound = 3 / meanMotion;
  double near = t;
  // Newton settles in a few steps or not at all: beyond a dozen it is circling a station.
  for (int i = 0; i < 12; ++i) {
    double speed = 0;
    const double gap = gapAt(t, &speed);
    const double step = std::fabs(speed) < 1e-9 ? bound : std::clamp(gap / speed, -bound, bound);
    t -= step;
    if (std::fabs(step) <= kSettled) {
      if (std::fabs(t - start) <= period / 2) return t;
      break;
    }
  }
  // Not settled (a station on the target): the crossing nearest the estimate, bracketed on the
  // ephemeris around it, then over the whole cycle.
  double best = NAN;
  auto nearest = [&](double jd) {
    if (std::isnan(best) || std::fabs(jd - near) < std::fabs(best - near)) best = jd;
  };
  const double loop = std::min(period / 2, 12 / meanMotion);
  scanCrossings(body, flags, target, near - loop, near + loop, nearest);
  if (std::isnan(best)) scanCrossings(body, flags, target, start - period / 2, start + period / 2, nearest);
  return best;
}

std::vector<double> findReturns(int body, std::int32_t flags, double target, double from, double to,
                                const std::function<void(double)>& progress,
                                const std::atomic<bool>* cancel) {
  std::vector<double> found;
  if (returnPeriod(body) == 0 || !(to > from)) return found;
  scanCrossings(body, flags, target, from, to, [&](double jd) { found.push_back(jd); }, progress, cancel);
  std::sort(found.begin(), found.end());
  return found;
}

std::int32_t returnFlags(std::int32_t chartFlags, int zodiacMode, bool siderealReturns) {
  return zodiacMode != 0 && !siderealReturns ? chartFlags & ~kFlagSidereal : chartFlags;
}

double synodicSearch(double currentJd, std::int32_t flags, double natalSun, double natalMoon,
                     double natalJd) {
  // The natal phase, with a new-Moon birth at 360 rather than 0.
  const double f = signedGap(natalSun, natalMoon);
  const double phase = f >= 0 ? 360 - f : -f;
  const double years = (currentJd - natalJd) / 365.25;
  const double whole = std::floor(years), fraction = years - whole;
  double moments[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    double t = natalJd + (whole + i) * kMeanSynodicMonth;
    for (int n = 0; n < kMaxSteps; ++n) {
      double sun = 0, sunSpeed = 0, moon = 0, moonSpeed = 0;
      longitudeAndSpeed(t, flags, kSun, sun, sunSpeed);
      longitudeAndSpeed(t, flags, kMoon, moon, moonSpeed);
      const double r = signedGap(signedGap(sun, moon) + phase, 0);
      // The Moon always gains on the Sun; should a speed be wrong, its mean gain stands in.
      double gain = moonSpeed - sunSpeed;
      if (!(gain > 1)) gain = 360 / kMeanSynodicMonth;
      t += r / gain;
      if (std::fabs(r) < 0.00027) break;
    }
    moments[i] = t;
  }
  return moments[0] + (moments[1] - moments[0]) * fraction;
}

void registerReturnSearches(ChartPipeline& pipeline) {
  pipeline.setMomentSearch(kReturnTechnique, [](const ChartPipeline::SearchRequest& r) -> double {
    const int body = r.chart.techniqueParam;
    if (body < kSun || body > kPluto || r.natal.jdUT == 0) return NAN;
    const std::int32_t flags = returnFlags(r.flags, r.chart.zodiacMode, r.technique.siderealReturns);
    const double target = longitude(r.natal.jdUT, flags, body);
    return returnSearch(body, flags, r.natal.jdUT, r.chart.jdUT, target);
  });
  pipeline.setMomentSearch(kSynodicTechnique, [](const ChartPipeline::SearchRequest& r) -> double {
    if (r.natal.jdUT == 0) return NAN;
    return synodicSearch(r.chart.jdUT, r.flags, r.natal.longitude()[kSun],
                         r.natal.longitude()[kMoon], r.natal.jdUT);
  });
}

}  // namespace velorin
