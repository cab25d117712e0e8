// Local space: the whole technique for the natal chart (directions, altitudes, aspects, slot 4),
// and the map picture of 1600 × 800 pixels with the lines of Sun..Pluto.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench_natal.h"
#include "chart/ephemeris.h"
#include "chart/pipeline.h"
#include "drawing/glyphs.h"
#include "drawing/local_space_map.h"
#include "techniques/local_space.h"

namespace velorin {
namespace {

void LocalSpaceTechnique(benchmark::State& state) {
  BenchNatal n;
  LocalSpaceRecord record;
  for (auto _ : state) {
    computeLocalSpace(n.pipeline, record);
    benchmark::DoNotOptimize(record.direction[1]);
  }
}
BENCHMARK(LocalSpaceTechnique)->Unit(benchmark::kMicrosecond);

void LocalSpaceMap1600(benchmark::State& state) {
  registerGlyphFonts(VELORIN_GLYPH_FONT_DIR "/");
  const LandRings land = readCoastlines(VELORIN_PROGRAM_DIR "/_ARQ/coastlines.txt");
  std::vector<LocalSpaceLine> lines;
  for (int b = 1; b <= 10; ++b) lines.push_back({b, 36.0 * b});
  for (auto _ : state) {
    QImage image(1600, 800, QImage::Format_RGB32);
    QPainter painter(&image);
    Canvas canvas{painter, Surface::Screen};
    drawLocalSpaceMap(canvas, image.rect(), land, -23.55, -46.63, lines);
  }
}
BENCHMARK(LocalSpaceMap1600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velorin
