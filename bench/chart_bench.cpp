// A natal chart end to end against the bare library calls it is made of: the positions of the
// standard list and the houses. Each iteration moves the moment, so no cached position helps.
#include <benchmark/benchmark.h>
#include <swephexp.h>

#include "chart/ephemeris.h"
#include "chart/pipeline.h"
#include "foundations/angles.h"

namespace {

using namespace velorin;

constexpr double kStep = 0.0137;

void ComputeNatalChart(benchmark::State& state) {
  setEphemerisPath(VELORIN_EPHE_DIR);
  DefaultChartSettings settings;
  Workspace ws;
  ChartPipeline pipeline(ws, settings);
  BirthEntry e{"", "", "15.03.1985", false, true, "14:30:00", "03.00 W", false, "23.33.00 S",
               "046.38.00 W"};
  pipeline.computeNatal(e);
  ChartRecord& chart = ws.natal();
  const double longitudeWest = parseAngle(chart.birth.longitudeText);
  for (auto _ : state) {
    chart.jdUT += kStep;
    chart.ramc = calcRamc(chart.jdUT, longitudeWest);
    pipeline.computeChart(1, 1);
    benchmark::DoNotOptimize(chart.aspects);
  }
}
BENCHMARK(ComputeNatalChart)->Iterations(2000);

// The library calls of the same chart: two positions per body of the standard list, the South
// Node's equatorial coordinates, and the houses.
void BareEphemerisAndHouses(benchmark::State& state) {
  setEphemerisPath(VELORIN_EPHE_DIR);
  const int bodies[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, SE_TRUE_NODE, SE_MEAN_APOG,
                        15, 17, 18, 19, 20, 40, 41, 42, 43, 44, 45, 46, 47, 48};
  const double latitude = parseAngle("23.33.00 S"), longitudeWest = parseAngle("046.38.00 W");
  double jd = 2446140.229166667;
  char serr[AS_MAXCH];
  for (auto _ : state) {
    jd += kStep;
    double xx[6], eq[6];
    for (int body : bodies) {
      swe_calc_ut(jd, body, SEFLG_SPEED, xx, serr);
      swe_calc_ut(jd, body, SEFLG_SPEED | SEFLG_EQUATORIAL, eq, serr);
      benchmark::DoNotOptimize(xx);
      benchmark::DoNotOptimize(eq);
    }
    double nut[6];
    swe_calc_ut(jd, SE_ECL_NUT, 0, nut, serr);
    double armc = swe_sidtime(jd) * 15 - longitudeWest;
    double cusps[13], ascmc[10];
    swe_houses_armc(armc, latitude, nut[0], 'T', cusps, ascmc);
    benchmark::DoNotOptimize(cusps);
  }
}
BENCHMARK(BareEphemerisAndHouses)->Iterations(2000);

}  // namespace
