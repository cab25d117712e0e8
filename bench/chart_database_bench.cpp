// The chart database: the nearest-name search as the user types, over 100,000 stored charts
// (goal: under 10 ms a keystroke), and the conversion of 10,000 records of legacy format A
// (goal: under 2 s).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>
#include <vector>

#include "data/chart_database.h"
#include "data/chart_import.h"
#include "data/import_fixtures.h"
#include "data/table_schemas.h"
#include "data/tables.h"

namespace {

using namespace velorin;

void makeChartFolder(const QString& folder) {
  QDir().mkpath(folder);
  for (const TableSchema* s : {&mapasSchema(), &identSchema(), &retifSchema(), &fatosSchema()})
    createTable(folder + s->fileName, *s, nullptr);
}

// Names of people: first name, one or two family names, a number to keep them apart.
QString personName(std::mt19937& rng, int n) {
  static const char* const first[] = {"Ana", "Bruno", "Carla", "Daniel", "Eduarda", "Fábio",
                                      "Gabriela", "Hugo", "Isabel", "João", "Karina", "Lucas",
                                      "Maria", "Nuno", "Olga", "Paulo", "Rita", "Sérgio",
                                      "Tânia", "Vítor", "Zélia"};
  static const char* const family[] = {"Silva", "Santos", "Oliveira", "Souza", "Lima",
                                       "Pereira", "Costa", "Almeida", "Ferreira", "Rocha"};
  std::uniform_int_distribution<std::size_t> f(0, std::size(first) - 1), s(0, std::size(family) - 1);
  return QString::fromUtf8(first[f(rng)]) + " " + family[s(rng)] + " " + family[s(rng)] + " " +
         QString::number(n);
}

void ChartNearestNamePerKeystroke(benchmark::State& state) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/_MPP/";
  makeChartFolder(folder);
  {
    // Filled in one transaction: the search is measured, not the filling.
    TableFile mapas(folder + "Mapas.DB");
    mapas.database().transaction();
    std::mt19937 rng(7);
    for (int i = 0; i < 100000; ++i)
      mapas.exec("INSERT INTO \"Mapas\" (\"Marca\", \"Nome\", \"DJ\", \"Greg\", \"Fuso\", "
                 "\"LatD\", \"LongD\", \"CodId\") VALUES (1, ?, 2446000.5, 1, '03.00 W', -23.5, "
                 "46.6, 1)",
                 {personName(rng, i)});
    mapas.database().commit();
  }
  TaqMPP db;
  if (!db.open(folder)) {
    state.SkipWithError("cannot open the chart database");
    return;
  }
  std::vector<QString> typed;
  for (const char* name : {"maria silva", "Sérgio Costa", "zélia", "paulo rocha", "ana lima"}) {
    const QString text = QString::fromUtf8(name);
    for (qsizetype n = 1; n <= text.size(); ++n) typed.push_back(text.left(n));
  }
  const std::vector<ChartName> names = db.names();  // the grid's list, read once
  const bool onTable = state.range(0) == 1;
  std::size_t i = 0;
  for (auto _ : state) {
    if (onTable) {
      // The table alone: the nearest chart and its place in the order.
      const int id = db.findNearest(typed[i]);
      benchmark::DoNotOptimize(db.rowOf(id));
    } else {
      // What the charts page does per keystroke: the row in its list, then the chart's fields.
      const int row = nearestRow(names, typed[i]);
      benchmark::DoNotOptimize(db.chart(names[static_cast<std::size_t>(row)].id));
    }
    i = (i + 1) % typed.size();
  }
  state.counters["charts"] = static_cast<double>(names.size());
}
// Argument 0: the file window's search; 1: the same through table queries only.
BENCHMARK(ChartNearestNamePerKeystroke)->Arg(0)->Arg(1)->Iterations(500)->Unit(benchmark::kMillisecond);

void ChartImportLegacyA10000(benchmark::State& state) {
  std::vector<velorin::testing::LegacyARecord> records;
  for (int i = 0; i < 10000; ++i)
    records.push_back({"NOME DA PESSOA " + std::to_string(i), "SAO PAULO. SP", 1 + i % 28,
                       1 + i % 12, i % 24, i % 60, i % 60, 1900 + i % 120, 300, -2355, 4663});
  const std::string bytes = velorin::testing::legacyAFile(records);
  QTemporaryDir dir;
  const QString source = dir.path() + "/source/";
  QDir().mkpath(source);
  {
    QFile f(source + "CLIENTES.MPP");
    f.open(QIODevice::WriteOnly);
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QString folder = dir.path() + "/_MPP" + QString::number(run++) + "/";
    makeChartFolder(folder);
    auto db = std::make_unique<TaqMPP>();
    db->open(folder);
    state.ResumeTiming();
    const ImportReport r = importCharts(*db, ImportFormat::LegacyA, source, true);
    if (r.charts != 10000) state.SkipWithError("not every chart was converted");
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(ChartImportLegacyA10000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
