// Exchange files of the chart table: export of 10,000 charts into AAF and CSV, and their import
// into an empty table and into the table that holds them already (goal: under 1 s each way).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>

#include "data/chart_database.h"
#include "data/chart_export.h"
#include "data/chart_import.h"

namespace {

using namespace velorin;

constexpr int kCharts = 10000;

// A chart folder holding 10,000 charts (one per benchmark: closed while Qt is still there) of varied names, places, moments, zones and notes.
struct ExchangeTable {
  QTemporaryDir dir;
  TaqMPP db;
  ExchangeTable() {
    const QString folder = dir.path() + "/_MPP/";
    TaqMPP::createFiles(folder, nullptr);
    db.open(folder);
    db.beginImport();
    const int group = db.addGroup("Clientes");
    for (int i = 0; i < kCharts; ++i) {
      StoredChart c;
      c.name = QString::fromUtf8("João \"%1\" da Silva, Jr.").arg(i);
      c.place = QString::fromUtf8("São Paulo, SP");
      c.julianDay = 2415020.5 + i * 3.7 + (i % 86400) / 86400.0;
      c.zone = i % 3 == 0 ? "03.00 W" : i % 3 == 1 ? "05.30 E" : "00.21 E";
      c.daylightSaving = i % 5 == 0;
      c.latitude = -23.55 + (i % 100) / 100.0;
      c.longitude = 46.6333 - (i % 50) / 10.0;
      c.comments = i % 10 == 0 ? "nota, com vírgula\nsegunda linha" : "";
      c.groupId = group;
      db.appendImported(c);
    }
    db.endImport();
  }
  QString file(ExchangeFormat f) const { return dir.path() + (f == ExchangeFormat::Aaf ? "/all.aaf" : "/all.csv"); }
};

ExchangeFormat formatOf(const benchmark::State& state) {
  return state.range(0) == 0 ? ExchangeFormat::Aaf : ExchangeFormat::Csv;
}

void ChartExportTenThousand(benchmark::State& state) {
  ExchangeTable t;
  for (auto _ : state) {
    const ExportReport r = exportChartFile(t.db, formatOf(state), 0, t.file(formatOf(state)));
    if (r.charts != kCharts) state.SkipWithError("export incomplete");
  }
  state.SetLabel(formatOf(state) == ExchangeFormat::Aaf ? "AAF" : "CSV");
}
BENCHMARK(ChartExportTenThousand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Into an empty table (range 1 = 0) or into the one the charts came from (range 1 = 1).
void ChartImportTenThousand(benchmark::State& state) {
  ExchangeTable t;
  const ExchangeFormat format = formatOf(state);
  exportChartFile(t.db, format, 0, t.file(format));
  const bool again = state.range(1) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    auto fresh = std::make_unique<TaqMPP>();
    if (!again) {
      TaqMPP::createFiles(dir.path() + "/_MPP/", nullptr);
      fresh->open(dir.path() + "/_MPP/");
    }
    TaqMPP& db = again ? t.db : *fresh;
    state.ResumeTiming();
    const ImportReport r = importChartFile(db, format, t.file(format));
    if (r.charts + r.alreadyThere != kCharts) state.SkipWithError("import incomplete");
  }
  state.SetLabel(std::string(format == ExchangeFormat::Aaf ? "AAF" : "CSV") +
                 (again ? ", all already there" : ", empty table"));
}
BENCHMARK(ChartImportTenThousand)
    ->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
