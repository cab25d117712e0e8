// Transits: the daily transit table, and the exact-transit list of one year against a bare scan
// of the same bodies and aspects with the library alone (hourly samples of Sun..Pluto, each
// sample checked against every target, which only brackets the moments to the hour).
#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <cmath>

#include "bench_natal.h"
#include "chart/aspects.h"
#include "chart/ephemeris.h"
#include "chart/pipeline.h"
#include "techniques/lunations.h"
#include "techniques/sky_events.h"
#include "techniques/transits.h"

namespace {

using namespace velorin;

constexpr double kYearStart = 2461406.5;  // 1 January 2027, 0h UT

void DailyTransitTable(benchmark::State& state) {
  const ChartRecord& natal = benchNatal();
  const AspectSettings aspects = defaultAspectSettings();
  ChartRecord prediction = natal;
  prediction.jdUT = kYearStart;
  TransitTable table;
  for (auto _ : state) {
    prediction.jdUT += 0.37;  // a new moment each time: no cached position helps
    computeTransits({natal, kFlagSpeed, aspects}, 0, prediction, table);
    benchmark::DoNotOptimize(table[0]);
  }
}
BENCHMARK(DailyTransitTable)->Unit(benchmark::kMicrosecond);

void ExactTransitsOneYear(benchmark::State& state) {
  const ExactTransitRequest request = exactTransitRequest(
      benchNatal(), kFlagSpeed, defaultAspectSettings(), kYearStart, kYearStart + 365);
  std::size_t count = 0;
  for (auto _ : state) {
    auto found = findExactTransits(request);
    count = found.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["transits"] = static_cast<double>(count);
}
BENCHMARK(ExactTransitsOneYear)->Unit(benchmark::kMillisecond)->Iterations(3);

void BareHourlyScanOneYear(benchmark::State& state) {
  const ChartRecord& natal = benchNatal();
  const AspectList list = buildAspectList(contextOf(defaultAspectSettings(), 20).record);
  std::vector<double> targets;
  for (int k = 1; k <= 12; ++k)
    for (int i = 0; i < list.count; ++i) {
      const double natalLongitude = natal.positions.longitude[static_cast<std::size_t>(k)];
      const double angle = list.entries[static_cast<std::size_t>(i)].angle;
      targets.push_back(natalLongitude + angle);
      if (angle != 0 && angle != 180) targets.push_back(natalLongitude - angle);
    }
  const int bodies[] = {SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS,
                        SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO};
  char serr[AS_MAXCH];
  std::size_t brackets = 0;
  for (auto _ : state) {
    brackets = 0;
    for (int body : bodies) {
      double previous[6];
      swe_calc_ut(kYearStart, body, SEFLG_SPEED, previous, serr);
      for (double jd = kYearStart + 1.0 / 24; jd <= kYearStart + 365; jd += 1.0 / 24) {
        double xx[6];
        swe_calc_ut(jd, body, SEFLG_SPEED, xx, serr);
        for (double t : targets) {
          const double a = std::remainder(previous[0] - t, 360.0), b = std::remainder(xx[0] - t, 360.0);
          if ((a < 0) != (b < 0) && std::fabs(a - b) < 180) ++brackets;
        }
        previous[0] = xx[0];
      }
    }
    benchmark::DoNotOptimize(brackets);
  }
  state.counters["brackets"] = static_cast<double>(brackets);
}
BENCHMARK(BareHourlyScanOneYear)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// A hundred years of Moon phases and of the Sun's and Moon's sign ingresses, against loops of
// the library's own crossing functions for the same ingresses in the same run.
constexpr double kCenturyStart = 2451545.0, kCenturyEnd = 2451545.0 + 36525;

void EventsPhasesCentury(benchmark::State& state) {
  std::size_t count = 0;
  for (auto _ : state) count = findMoonPhases(kCenturyStart, kCenturyEnd, kFlagSpeed).size();
  state.counters["phases"] = static_cast<double>(count);
}
BENCHMARK(EventsPhasesCentury)->Unit(benchmark::kMillisecond)->Iterations(3);

void EventsSunMoonIngressesCentury(benchmark::State& state) {
  std::size_t count = 0;
  for (auto _ : state) count = findIngresses(kCenturyStart, kCenturyEnd, kFlagSpeed, kSun, kMoon).size();
  state.counters["ingresses"] = static_cast<double>(count);
}
BENCHMARK(EventsSunMoonIngressesCentury)->Unit(benchmark::kMillisecond)->Iterations(3);

void LibraryCrossingsCentury(benchmark::State& state) {
  char serr[AS_MAXCH];
  std::size_t count = 0;
  for (auto _ : state) {
    count = 0;
    // Each crossing function finds the next passage of a longitude after a moment.
    for (double jd = kCenturyStart;;) {
      double next = 1e12;
      for (int sign = 0; sign < 12; ++sign) next = std::min(next, swe_solcross_ut(sign * 30.0, jd, SEFLG_SWIEPH, serr));
      if (next >= kCenturyEnd) break;
      ++count;
      jd = next + 1;
    }
    for (double jd = kCenturyStart;;) {
      double lon[6];
      swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH, lon, serr);
      const double cusp = std::fmod(std::floor(lon[0] / 30) * 30 + 30, 360.0);
      const double next = swe_mooncross_ut(cusp, jd, SEFLG_SWIEPH, serr);
      if (next >= kCenturyEnd) break;
      ++count;
      jd = next + 0.01;
    }
  }
  state.counters["ingresses"] = static_cast<double>(count);
}
BENCHMARK(LibraryCrossingsCentury)->Unit(benchmark::kMillisecond)->Iterations(3);

// The annual lunation table against a natal chart: 24 phase searches, the Moon's places, the
// eclipse search at each lunation and the aspects.
void AnnualLunationTable(benchmark::State& state) {
  const ChartRecord& natal = benchNatal();
  const AspectSettings aspects = defaultAspectSettings();
  double start = kYearStart;
  for (auto _ : state) {
    start += 3.7;  // a new moment each time
    LunationTable table = annualLunations(start, kFlagSpeed, natal, aspects);
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(AnnualLunationTable)->Unit(benchmark::kMillisecond);
