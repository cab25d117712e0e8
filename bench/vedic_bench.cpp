// The Jyotish tables of one chart: the sidereal points, the Vimshottari periods (every
// mahadasha, antardasha and pratyantardasha of the tree, and the command line's rows), the
// sixteen vargas and the ashtakavarga; the command line's JSON tables; and an Indian chart
// drawn at 800 pixels.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "app/vedic_tables.h"
#include "bench_natal.h"
#include "drawing/glyphs.h"
#include "drawing/indian_chart.h"
#include "techniques/ashtakavarga.h"
#include "techniques/vargas.h"
#include "techniques/vimshottari.h"

namespace velorin {
namespace {

constexpr double kAt = 2461222.5;  // 1 July 2026

void JyotishTablesOfOneChart(benchmark::State& state) {
  const ChartRecord& natal = benchNatal();
  for (auto _ : state) {
    const VedicPoints points = vedicPoints(natal);
    const Vimshottari v = vimshottari(points.longitude[2], natal.jdUT, 365.25);
    int periods = 0;
    for (const DashaPeriod& md : v.mahadashas)
      for (const DashaPeriod& ad : subPeriods(md)) periods += static_cast<int>(subPeriods(ad).size());
    benchmark::DoNotOptimize(periods);
    benchmark::DoNotOptimize(dashaRows(v, kAt));
    benchmark::DoNotOptimize(vargaTable(points));
    benchmark::DoNotOptimize(ashtakavarga(points));
  }
}
BENCHMARK(JyotishTablesOfOneChart)->Unit(benchmark::kMicrosecond);

void JyotishJsonTables(benchmark::State& state) {
  const ChartRecord& natal = benchNatal();
  for (auto _ : state) {
    benchmark::DoNotOptimize(vimshottariTables(natal, kAt, 0));
    benchmark::DoNotOptimize(vargaTables(natal));
    benchmark::DoNotOptimize(ashtakavargaTables(natal));
  }
}
BENCHMARK(JyotishJsonTables)->Unit(benchmark::kMicrosecond);

void IndianChart800(benchmark::State& state) {
  registerGlyphFonts(VELORIN_GLYPH_FONT_DIR "/");
  IndianChart chart = indianChart(vedicPoints(benchNatal()), 9);
  chart.title = "D9 Navamsa";
  IndianChartLook look;
  look.style = state.range(0) == 0 ? IndianStyle::North : IndianStyle::South;
  QImage image(800, 800, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    benchmark::DoNotOptimize(drawIndianChart(painter, QRectF(0, 0, 800, 800), chart, look));
  }
}
BENCHMARK(IndianChart800)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velorin
