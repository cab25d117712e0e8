// The printed chart page to a PDF file through QPrinter: the page frame, the wheel and the band
// of tables, beside the wheel alone on a PDF page as the baseline of the same run.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPrinter>

#include "bench_natal.h"
#include "drawing/composer.h"
#include "drawing/glyphs.h"
#include "printing/print_job.h"

namespace {

using namespace velorin;

void preparePdf(QPrinter& printer) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName("/tmp/velorin-print-bench.pdf");
  printer.setPageSize(QPageSize(QPageSize::A4));
}

void PrintChartPageToPdf(benchmark::State& state) {
  registerGlyphFonts(VELORIN_GLYPH_FONT_DIR);
  static BenchNatal natal;
  const IniVelo settings = defaultIniVelo();
  const tCoresZod scheme = defaultScheme("bench");
  PrintJob job;
  job.workspace = &natal.ws;
  job.settings = &settings;
  job.scheme = &scheme;
  for (auto _ : state) {
    QPrinter printer(QPrinter::HighResolution);
    preparePdf(printer);
    benchmark::DoNotOptimize(printPage(printer, job));
  }
}
BENCHMARK(PrintChartPageToPdf)->Unit(benchmark::kMillisecond);

// The baseline: the same wheel alone on a PDF page.
void PrintWheelAloneToPdf(benchmark::State& state) {
  registerGlyphFonts(VELORIN_GLYPH_FONT_DIR);
  static BenchNatal natal;
  const IniVelo settings = defaultIniVelo();
  PaperDrawing d;
  d.central = &natal.ws.natal();
  d.paperSet = defaultScheme("bench").paper;
  d.options = wheelOptionsOf(settings);
  for (auto _ : state) {
    QPrinter printer(QPrinter::HighResolution);
    preparePdf(printer);
    QPainter painter(&printer);
    Canvas canvas{painter, Surface::Paper};
    d.box = {400, 400, 8000, 8000};
    benchmark::DoNotOptimize(drawPaper(canvas, d));
    painter.end();
  }
}
BENCHMARK(PrintWheelAloneToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
