// The timeline: every transit period of a year (to set beside ExactTransitsOneYear, the exact
// transits of the same year, bodies and aspects), the timeline picture of a year at 1600 x 1000,
// the graphic ephemeris of ten years (sampled and drawn), and the next exact transit.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench_natal.h"
#include "chart/aspects.h"
#include "drawing/glyphs.h"
#include "drawing/timeline_view.h"
#include "techniques/timeline.h"

namespace velorin {
namespace {

constexpr double kYearStart = 2461406.5;  // 1 January 2027, 0h UT

// Spans 365 days from kYearStart, which is why this and ExactTransitsOneYear cover the same year.
// Techniques keep their defaults unless everyTechnique sets all three flags.
TimelineRequest yearRequest(bool everyTechnique) {
  TimelineRequest r;
  r.from = kYearStart;
  r.to = kYearStart + 365;
  r.natal = &benchNatal();
  r.flags = kFlagSpeed;
  r.aspects = defaultAspectSettings();
  if (everyTechnique) r.techniques = {true, true, true};
  return r;
}

void TimelineTransitPeriodsOneYear(benchmark::State& state) {
  const TimelineRequest request = yearRequest(false);
  std::size_t count = 0;
  for (auto _ : state) {
    // found is replaced on every iteration, so count holds the size of one search and not the sum
    // over the three fixed iterations.
    auto found = findTimelinePeriods(request);
    count = found.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["periods"] = static_cast<double>(count);
}
BENCHMARK(TimelineTransitPeriodsOneYear)->Unit(benchmark::kMillisecond)->Iterations(3);

void TimelinePictureOneYear1600x1000(benchmark::State& state) {
  registerGlyphFonts(VELORIN_GLYPH_FONT_DIR "/");
  // The periods are found once, before the loop, so only row building, layout and drawing are
  // timed.
  const std::vector<TimelinePeriod> periods = findTimelinePeriods(yearRequest(true));
  const TimelineSpan span{kYearStart, kYearStart + 365, kYearStart + 100, kYearStart + 200};
  // The empty first entry lets month numbers 1 to 12 index their names directly.
  const TimelineTexts texts{"Linha do tempo", {"", "Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"}};
  std::size_t rows = 0;
  for (auto _ : state) {
    // A fresh image and painter on each iteration; the painter, declared second, is destroyed
    // before its image.
    QImage image(1600, 1000, QImage::Format_RGB32);
    QPainter painter(&image);
    Canvas canvas{painter, Surface::Screen};
    const std::vector<TimelineRow> r = timelineRows(periods, span.from);
    rows = r.size();
    drawTimeline(canvas, timelineLayout(image.rect(), span, static_cast<int>(r.size())), span, texts, r);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(TimelinePictureOneYear1600x1000)->Unit(benchmark::kMillisecond);

void GraphicEphemerisTenYears(benchmark::State& state) {
  registerGlyphFonts(VELORIN_GLYPH_FONT_DIR "/");
  const TimelineSpan span{kYearStart, kYearStart + 3652.5, std::nullopt, std::nullopt};
  const TimelineTexts texts{"Efeméride gráfica", {"", "Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"}};
  const auto natal = exactTransitRequest(benchNatal(), kFlagSpeed, defaultAspectSettings(), 0, 0).natal;
  for (auto _ : state) {
    // Sampling is inside the loop, so it is timed along with drawing; 600 samples over 3652.5 days
    // come to about one every 6.09 days.
    const GraphicEphemeris g = sampleGraphicEphemeris(span.from, span.to, 600, kFlagSpeed, 45, false, false);
    QImage image(1600, 1000, QImage::Format_RGB32);
    QPainter painter(&image);
    Canvas canvas{painter, Surface::Screen};
    drawGraphicEphemeris(canvas, image.rect(), span, texts, g, natal);
  }
}
BENCHMARK(GraphicEphemerisTenYears)->Unit(benchmark::kMillisecond);

void NextExactTransit(benchmark::State& state) {
  NextEventRequest r;
  // Only the natal part of the request is kept; its zero bounds are never used.
  r.natal = exactTransitRequest(benchNatal(), kFlagSpeed, defaultAspectSettings(), 0, 0).natal;
  r.flags = kFlagSpeed;
  r.aspects = defaultAspectSettings();
  r.previous = state.range(0) != 0;
  double at = kYearStart;
  for (auto _ : state) {
    // The moment moves 3.7 days before each search, so the first search starts at kYearStart +
    // 3.7. Arg 1 sets previous, and the search then looks backward from that moment.
    r.jdUT = at += 3.7;  // a new moment each time
    benchmark::DoNotOptimize(findNextEvent(r));
  }
}
BENCHMARK(NextExactTransit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velorin
