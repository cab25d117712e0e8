// Drawing a natal wheel at 800 x 800 pixels, as the screen redraws it.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "chart/pipeline.h"
#include "drawing/colour_schemes.h"
#include "drawing/glyphs.h"
#include "drawing/wheel.h"

namespace {

using namespace velorin;

// The "Mandala" scheme's look: twelve sign colours on dark backgrounds.
ColourSet mandalaLike() {
  ColourSet s = defaultScheme("bench").screen;
  s.bandType = 1;
  s.colourCount = 12;
  s.anchored = false;
  for (int i = 1; i <= 12; ++i) s.stops.colour[static_cast<std::size_t>(i)] = makeColour(20 * i, 120, 240 - 15 * i);
  s.chartBackground = s.bodyBackground = s.aspectBackground = 0x241E1B;
  return s;
}

// A natal chart computed from its entry, with the glyph fonts registered for drawing it.
ChartRecord natalChart(const BirthEntry& entry) {
  registerGlyphFonts(VELORIN_GLYPH_FONT_DIR);
  setEphemerisPath(VELORIN_EPHE_DIR);
  DefaultChartSettings settings;
  Workspace ws;
  ChartPipeline pipeline(ws, settings);
  pipeline.computeNatal(entry);
  return ws.natal();
}

void DrawNatalWheel800(benchmark::State& state) {
  const ChartRecord natal = natalChart({"", "", "15.03.1985", false, true, "14:30:00", "03.00 W",
                                        false, "23.33.00 S", "046.38.00 W"});
  const ColourSet set = mandalaLike();
  const WheelOptions options = WheelOptions::defaults();
  QImage image(800, 800, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    Canvas canvas{painter, Surface::Screen};
    SymbolBoxes boxes = drawNatalWheel(canvas, {0, 0, 799, 799}, natal, set, options);
    benchmark::DoNotOptimize(boxes);
  }
}
BENCHMARK(DrawNatalWheel800)->Unit(benchmark::kMillisecond);

}  // namespace

// The placement of the body symbols alone, for a chart with a stellium (the Sun, Mercury,
// Venus, Mars, Jupiter, Saturn and the Moon of 4 February 1962 in Aquarius).
void ArrangeStelliumSymbols800(benchmark::State& state) {
  const ChartRecord natal = natalChart({"", "", "04.02.1962", false, true, "23:00:00", "00.00 GMT",
                                        false, "51.30.00 N", "000.07.00 W"});
  const WheelOptions options = WheelOptions::defaults();
  const GeometriaRoda g = MontaGeometria(1, {0, 0, 799, 799});
  const ListaExibicao list = DistribuiCorpos(natal, options.shown);
  QImage image(800, 800, QImage::Format_RGB32);
  QPainter painter(&image);
  Canvas canvas{painter, Surface::Screen};
  for (auto _ : state) {
    auto placed = arrangedSymbols(canvas, g, list, wheelReference(natal), 1, tabelaRotulos(1, 0), options);
    benchmark::DoNotOptimize(placed);
  }
}
BENCHMARK(ArrangeStelliumSymbols800)->Unit(benchmark::kMillisecond);
