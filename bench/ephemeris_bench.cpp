// The ephemeris wrapper against the same library calls made bare. Each iteration moves the
// moment a little, so the library's cache of the last position per body does not flatter
// either side.
#include <benchmark/benchmark.h>
#include <swephexp.h>

#include "chart/ephemeris.h"

namespace {

using namespace velorin;

constexpr double kStart = 2451545.0;
constexpr double kStep = 0.0137;

void setUp() {
  setEphemerisPath(VELORIN_EPHE_DIR);
  findEphemerisRange(VELORIN_EPHE_DIR);
}

void CalcBodiesStandardList(benchmark::State& state) {
  setUp();
  std::int32_t flags = calcFlags({});
  BodyList list = standardBodyList(false);
  double jd = kStart;
  for (auto _ : state) {
    PositionBlock block = calcBodies(flags, list, jd);
    benchmark::DoNotOptimize(block);
    jd += kStep;
  }
}
BENCHMARK(CalcBodiesStandardList)->Iterations(2000);

// The calls calcBodies makes: ecliptic and equatorial position of each body of the standard
// list, and the South Node's equatorial coordinates from the obliquity.
void BareLibraryCalls(benchmark::State& state) {
  setUp();
  const int bodies[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, SE_TRUE_NODE, SE_MEAN_APOG,
                        15, 17, 18, 19, 20, 40, 41, 42, 43, 44, 45, 46, 47, 48};
  double jd = kStart;
  char serr[AS_MAXCH];
  for (auto _ : state) {
    double xx[6], eq[6], node = 0, nodeLat = 0;
    for (int body : bodies) {
      swe_calc_ut(jd, body, SEFLG_SPEED, xx, serr);
      swe_calc_ut(jd, body, SEFLG_SPEED | SEFLG_EQUATORIAL, eq, serr);
      benchmark::DoNotOptimize(xx);
      benchmark::DoNotOptimize(eq);
      if (body == SE_TRUE_NODE) {
        node = xx[0];
        nodeLat = xx[1];
      }
    }
    double nut[6];
    swe_calc_ut(jd, SE_ECL_NUT, 0, nut, serr);
    double in[3] = {node + 180, nodeLat, 0}, out[3];
    swe_cotrans(in, out, -nut[0]);
    benchmark::DoNotOptimize(out);
    jd += kStep;
  }
}
BENCHMARK(BareLibraryCalls)->Iterations(2000);

// One Uranian body at a new moment each time, as a search over time asks it: computed from its
// elements (arg 1) against the library's two calls (arg 0).
void OneUranianBody(benchmark::State& state) {
  setUp();
  const std::int32_t flags = calcFlags({});
  double jd = kStart;
  char serr[AS_MAXCH];
  for (auto _ : state) {
    if (state.range(0)) {
      benchmark::DoNotOptimize(calcBody(flags, kKronos, jd));
    } else {
      double xx[6], eq[6];
      swe_calc_ut(jd, 43, SEFLG_SPEED, xx, serr);
      swe_calc_ut(jd, 43, SEFLG_SPEED | SEFLG_EQUATORIAL, eq, serr);
      benchmark::DoNotOptimize(xx);
      benchmark::DoNotOptimize(eq);
    }
    jd += kStep;
  }
}
BENCHMARK(OneUranianBody)->Arg(0)->Arg(1)->Iterations(4000);

}  // namespace


