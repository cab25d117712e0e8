// Exchange of the chart table through AAF and CSV files, and what every import promises: one
// transaction, and a chart the table holds already is not added again.
#include <gtest/gtest.h>

#include <QDir>

#include "config/temp_folder.h"
#include "data/atlas.h"
#include "data/chart_database.h"
#include "data/chart_export.h"
#include "data/chart_import.h"
#include "data/import_fixtures.h"
#include "foundations/text.h"

namespace velorin {
namespace {

using testing::TempFolder;

StoredChart stored(const char* name, const char* place, const char* date, const char* time,
                   const char* zone, bool dst, double lat, double lon, bool gregorian = true,
                   const char* comments = "") {
  StoredChart c;
  c.name = QString::fromUtf8(name);
  c.place = QString::fromUtf8(place);
  c.julianDay = storedJulianDay(date, time);
  c.zone = zone;
  c.daylightSaving = dst;
  c.latitude = lat;
  c.longitude = lon;
  c.gregorian = gregorian;
  c.comments = QString::fromUtf8(comments);
  return c;
}

// Accents, commas, quotes, line breaks, Julian-calendar dates, years before Christ, half-hour
// and odd-minute zones, daylight saving, two groups.
std::vector<StoredChart> sampleCharts() {
  std::vector<StoredChart> charts = {
      stored("Maria da Silva", "São Paulo, SP", "+15.03.1985", "14:30:00", "02.00 W", true, -23.55,
             46.6333333333, true, "Obs: parto normal, \"cesárea\" não"),
      stored("Ferber, Tobias", "Kandel/Pfalz", "+27.09.1970", "11:04:07", "01.00 E", false,
             49.0833333333, -8.1833333333),
      stored("\"Zé\" D'Ávila, Jr.", "Zürich", "+29.02.2000", "23:59:59", "00.00 GMT", false, 47.375,
             -8.5, true, "first line\n#second line\n\nlast"),
      stored("Newton", "Woolsthorpe", "+04.01.1643", "01:38:00", "00.01 E", false, 52.8, 0.65,
             false),
      stored("Júlio César", "Roma", "-15.03.0044", "11:00:00", "00.50 E", false, 41.9, -12.5,
             false),
      stored("Kolkata", "Índia", "+15.08.1947", "00:00:00", "05.30 E", false, 22.5725, -88.3639),
      stored("Rio antigo", "Rio de Janeiro", "+10.05.1890", "08:00:00", "02.53 W", false, -22.9,
             43.2),
      stored("=HYPERLINK(\"x\")", "@Lisboa", "+01.01.1950", "12:00:00", "00.00 GMT", false, 38.7,
             9.1),
  };
  charts[0].address = "Rua A, 12";
  charts[0].email = "maria@example.org";
  charts[0].history = "linha 1\nlinha 2";
  charts.back().phone = "+351 21";
  return charts;
}

class ChartExchange : public ::testing::Test {
 protected:
  // An open chart database in a subfolder of the temporary folder.
  void open(TaqMPP& db, const char* name) {
    const QString folder = QString::fromStdString(temp.path()) + name + "/";
    QString error;
    ASSERT_TRUE(TaqMPP::createFiles(folder, &error)) << error.toStdString();
    ASSERT_TRUE(db.open(folder)) << db.lastError().toStdString();
  }
  void fill(TaqMPP& db) {
    const int clientes = db.addGroup("Clientes"), familia = db.addGroup("Família");
    int n = 0;
    for (StoredChart c : sampleCharts()) {
      c.groupId = n++ % 2 ? clientes : familia;
      ASSERT_GT(db.insertChart(c), 0) << db.lastError().toStdString();
    }
  }
  QString file(const char* name) const { return QString::fromStdString(temp.file(name)); }

  TempFolder temp;
};

TEST_F(ChartExchange, ExportThenImportGivesEveryChartBackAndASecondImportAddsNothing) {
  for (const ExchangeFormat format : {ExchangeFormat::Csv, ExchangeFormat::Aaf}) {
    const bool csv = format == ExchangeFormat::Csv;
    SCOPED_TRACE(csv ? "csv" : "aaf");
    TaqMPP from, to;
    open(from, csv ? "from-csv" : "from-aaf");
    open(to, csv ? "to-csv" : "to-aaf");
    fill(from);
    const ExportReport e = exportChartFile(from, format, 0, file(csv ? "all.csv" : "all.aaf"));
    ASSERT_TRUE(e.error.isEmpty()) << e.error.toStdString();
    ASSERT_EQ(e.charts, 8);
    const ImportReport r = importChartFile(to, format, file(csv ? "all.csv" : "all.aaf"));
    EXPECT_EQ(r.charts, 8);
    EXPECT_EQ(r.skipped, 0) << (r.refusals.empty() ? "" : r.refusals[0].second);
    const std::vector<StoredChart> a = from.charts(), b = to.charts();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      SCOPED_TRACE(a[i].name.toStdString());
      EXPECT_EQ(b[i].name, a[i].name);
      EXPECT_EQ(b[i].place, a[i].place);
      EXPECT_NEAR(b[i].julianDay, a[i].julianDay, 0.5 / 86400);
      EXPECT_EQ(b[i].gregorian, a[i].gregorian);
      EXPECT_EQ(b[i].zone, a[i].zone);
      EXPECT_EQ(b[i].daylightSaving, a[i].daylightSaving);
      EXPECT_NEAR(b[i].latitude, a[i].latitude, 0.5 / 3600);
      EXPECT_NEAR(b[i].longitude, a[i].longitude, 0.5 / 3600);
      EXPECT_EQ(b[i].comments, a[i].comments);
      if (csv) {
        // Every field of the table, the group by its name.
        EXPECT_EQ(to.groupName(b[i].groupId), from.groupName(a[i].groupId));
        EXPECT_EQ(b[i].address, a[i].address);
        EXPECT_EQ(b[i].email, a[i].email);
        EXPECT_EQ(b[i].phone, a[i].phone);
        EXPECT_EQ(b[i].history, a[i].history);
        EXPECT_EQ(b[i].julianDay, a[i].julianDay);
        EXPECT_EQ(b[i].latitude, a[i].latitude);
      }
    }
    // The same file again, and the file back into the table it came from: nothing new.
    for (TaqMPP* db : {&to, &from}) {
      const ImportReport again = importChartFile(*db, format, file(csv ? "all.csv" : "all.aaf"));
      EXPECT_EQ(again.charts, 0);
      EXPECT_EQ(again.alreadyThere, 8);
      EXPECT_EQ(db->chartCount(), 8);
    }
  }
}

TEST_F(ChartExchange, ExportOfOneGroupAndFilesThatCannotBeRead) {
  TaqMPP db;
  open(db, "db");
  fill(db);
  const int clientes = db.addGroup("Clientes");
  const ExportReport e = exportChartFile(db, ExchangeFormat::Csv, clientes, file("clientes.csv"));
  EXPECT_EQ(e.charts, 4);
  // Unwritable: an error and no file.
  EXPECT_FALSE(exportChartFile(db, ExchangeFormat::Aaf, 0, file("none/x.aaf")).error.isEmpty());

  temp.write("short.csv", "Nome,DJ,Fuso,LatD\nAna,2446140.1,03.00 W,1\n");
  temp.write("empty.aaf", "#: nothing\n");
  temp.write("open.csv", "Nome,DJ,Fuso,LatD,LongD\nAna,2446140.1,03.00 W,1,2\n\"Bia,2446140.1\n");
  temp.write("zeros.csv", std::string(3 << 20, '\0'));  // no text at all
  for (auto [name, format] : {std::pair{"short.csv", ExchangeFormat::Csv},
                              {"empty.aaf", ExchangeFormat::Aaf},
                              {"missing.aaf", ExchangeFormat::Aaf},
                              {"zeros.csv", ExchangeFormat::Csv}}) {
    const ImportReport r = importChartFile(db, format, file(name));
    EXPECT_FALSE(r.error.isEmpty()) << name;
    EXPECT_EQ(r.charts, 0) << name;
  }
  EXPECT_EQ(db.chartCount(), 8);
  // A quote that never closes refuses its row; the rows after it come in. So does a row beyond
  // the bound on a line's length, refused by its number.
  const ImportReport open = importChartFile(db, ExchangeFormat::Csv, file("open.csv"));
  EXPECT_EQ(open.charts, 1);
  ASSERT_EQ(open.refusals.size(), 1u);
  EXPECT_EQ(open.refusals[0].first, 3);
  temp.write("long.csv", "Nome,DJ,Fuso,LatD,LongD\n" + std::string(kMaxLineBytes + 1, 'x') +
                             "\nLonga,2446140.1,03.00 W,1,2\n");
  const ImportReport longLine = importChartFile(db, ExchangeFormat::Csv, file("long.csv"));
  EXPECT_EQ(longLine.charts, 1);
  ASSERT_EQ(longLine.refusals.size(), 1u);
  EXPECT_EQ(longLine.refusals[0].first, 2);
  EXPECT_EQ(longLine.refusals[0].second, "line 2 is longer than 1048576 bytes");

  // Refused records are counted with their lines; the rest come in.
  temp.write("mixed.aaf",
             "#A93:Ok,*,*,1.2.1990,10:00,Lisboa,P\n#B93:*,38n43,9w08,0hw00,0\n"
             "#A93:Bad,*,*,31.2.1990,10:00,Lisboa,P\n#B93:*,38n43,9w08,0hw00,0\n"
             "#A93:Wrong,*,*,1.2.1990,10:00,Lisboa,P\n#B93:2447923.958333,38n43,9w08,0hw00,0\n");
  const ImportReport mixed = importChartFile(db, ExchangeFormat::Aaf, file("mixed.aaf"));
  EXPECT_EQ(mixed.charts, 1);
  EXPECT_EQ(mixed.skipped, 2);
  ASSERT_EQ(mixed.refusals.size(), 2u);
  EXPECT_EQ(mixed.refusals[0].first, 3);
  EXPECT_EQ(mixed.refusals[1].first, 5);

  // A Julian day of the year 8977 reads as a date, but no chart could be cast for it.
  temp.write("far.csv",
             "Nome,DJ,Fuso,LatD,LongD\nFar,5000000,03.00 W,1,2\nNear,2446140.1,03.00 W,1,2\n");
  const ImportReport far = importChartFile(db, ExchangeFormat::Csv, file("far.csv"));
  EXPECT_EQ(far.charts, 1);
  ASSERT_EQ(far.refusals.size(), 1u);
  EXPECT_EQ(far.refusals[0].first, 2);
  EXPECT_NE(far.refusals[0].second.find("outside the ephemeris"), std::string::npos)
      << far.refusals[0].second;
  EXPECT_EQ(db.findByName("Far"), 0);
}

TEST_F(ChartExchange, AnImportIsOneTransactionThatAFlushDoesNotCut) {
  TaqMPP db, other;
  open(db, "db");
  ASSERT_TRUE(other.open(QString::fromStdString(temp.path()) + "db/"));
  ASSERT_TRUE(db.beginImport());
  StoredChart c = sampleCharts()[0];
  c.groupId = db.addGroup("");
  EXPECT_EQ(db.appendImported(c), TaqMPP::Appended::Added);
  EXPECT_EQ(db.appendImported(c), TaqMPP::Appended::AlreadyThere);  // twice in one file
  c.julianDay += 1.0 / 86400;  // a second later: another chart
  EXPECT_EQ(db.appendImported(c), TaqMPP::Appended::Added);
  db.flush();  // the launcher's timer
  EXPECT_EQ(other.chartCount(), 0);
  ASSERT_TRUE(db.endImport());
  EXPECT_EQ(other.chartCount(), 2);
  // Rolled back: nothing.
  ASSERT_TRUE(db.beginImport());
  c.name = "Outra";
  EXPECT_EQ(db.appendImported(c), TaqMPP::Appended::Added);
  db.endImport(false);
  EXPECT_EQ(other.chartCount(), 2);
}

// Another program holding the chart table's write lock: the import says why and adds nothing,
// instead of reporting an empty success.
TEST_F(ChartExchange, AnImportThatCannotTakeTheTableSaysSo) {
  TaqMPP db, other;
  open(db, "db");
  ASSERT_TRUE(other.open(QString::fromStdString(temp.path()) + "db/"));
  fill(db);
  ASSERT_TRUE(exportChartFile(db, ExchangeFormat::Csv, 0, file("all.csv")).error.isEmpty());
  QDir().mkpath(QString::fromStdString(temp.path()) + "old");
  temp.write("old/X.MPP", testing::legacyAFile({{"ANA", "RIO", 1, 1, 0, 0, 0, 1950, 300, -2290, 4317}}));
  ASSERT_TRUE(other.beginImport());
  db.setBusyTimeout(50);
  const ImportReport exchange = importChartFile(db, ExchangeFormat::Csv, file("all.csv"));
  const ImportReport old = importCharts(db, ImportFormat::LegacyA, QString::fromStdString(temp.path()) + "old", false);
  for (const ImportReport& r : {exchange, old}) {
    EXPECT_EQ(r.files, 0);
    EXPECT_EQ(r.charts, 0);
    EXPECT_TRUE(r.error.contains("in use")) << r.error.toStdString();
  }
  other.endImport(false);
  EXPECT_EQ(db.chartCount(), 8);
}

// AAF records without "#B93" take their place from the atlas the build makes, with the zone in
// force at the birth: Brazilian summer time in December 1985, standard time in July.
TEST_F(ChartExchange, RecordsWithoutCoordinatesTakeThemFromTheAtlas) {
  Atlas atlas;
  ASSERT_TRUE(atlas.open(VELORIN_BUILD_PROGRAM_DIR "_ATP/")) << atlas.lastError().toStdString();
  TaqMPP db;
  open(db, "db");
  temp.write("places.aaf",
             "#A93:Ana,*,f,15.12.1985,14:00,Sao Paulo,BR\n"
             "#A93:Bia,*,f,15.7.1985,14:00,S\xC3\xA3o Paulo,*\n"
             "#A93:Cida,*,f,15.7.1985,14:00,Nowhere Town Xyz,*\n");
  const ImportReport r = importChartFile(db, ExchangeFormat::Aaf, file("places.aaf"), atlasPlaceLookup(atlas));
  ASSERT_EQ(r.charts, 2);
  ASSERT_EQ(r.refusals.size(), 1u);
  EXPECT_EQ(r.refusals[0].first, 3);
  const StoredChart ana = *db.chart(db.findByName("Ana"));
  EXPECT_EQ(ana.zone, "02.00 W");
  EXPECT_TRUE(ana.daylightSaving);
  EXPECT_NEAR(ana.latitude, -23.55, 0.1);
  EXPECT_NEAR(ana.longitude, 46.63, 0.1);
  const StoredChart bia = *db.chart(db.findByName("Bia"));
  EXPECT_EQ(bia.zone, "03.00 W");
  EXPECT_FALSE(bia.daylightSaving);
}

// Recased or not, the same charts are the same: names compare without regard to case, as the
// table orders them, and so do the groups named after the file.
TEST_F(ChartExchange, TheOldFormatsAreNotImportedTwice) {
  TaqMPP db;
  open(db, "db");
  QDir().mkpath(QString::fromStdString(temp.path()) + "old");
  temp.write("old/CLIENTES.MPP",
             testing::legacyAFile(
                 {{"MARIA DA SILVA", "SAO PAULO. SP", 15, 3, 14, 30, 0, 1985, 300, -2355, 4663},
                  {"JO\xC3O DE SOUZA", "RECIFE. PE", 2, 8, 6, 5, 0, 1960, 300, -805, 3488}}));
  const QString old = QString::fromStdString(temp.path()) + "old";
  const ImportReport first = importCharts(db, ImportFormat::LegacyA, old, true);
  EXPECT_EQ(first.charts, 2);
  ASSERT_GT(db.findByName("Jo\u00E3o de Souza"), 0);
  for (const bool lowercase : {true, false}) {
    const ImportReport again = importCharts(db, ImportFormat::LegacyA, old, lowercase);
    EXPECT_EQ(again.charts, 0) << lowercase;
    EXPECT_EQ(again.alreadyThere, 2) << lowercase;
  }
  EXPECT_EQ(db.chartCount(), 2);
  EXPECT_EQ(db.groupNames(), QStringList{"Clientes"});
}

// Texts longer than their fields are cut on whole characters and every cut is reported with
// its line; the group is then found by the name the file gave it.
TEST_F(ChartExchange, AnImportReportsEveryTextItCuts) {
  TaqMPP db;
  open(db, "db");
  const std::string longName = "Maria " + std::string(40, 'x');   // 46 characters
  const std::string group = "Clientes de S\xC3\xA3o Paulo 2024";  // 26 characters
  temp.write("long.csv",
             "Nome,DJ,Fuso,LatD,LongD,Grupo\n"
             "Ana,2446140.1,03.00 W,1,2," +
                 group + "\n" + longName + ",2446140.1,03.00 W,1,2," + group + "\n");
  const ImportReport r = importChartFile(db, ExchangeFormat::Csv, file("long.csv"));
  EXPECT_EQ(r.charts, 2);
  ASSERT_EQ(r.cuts.size(), 2u);
  EXPECT_EQ(r.cuts[0].first, 2);
  EXPECT_NE(r.cuts[0].second.find("Grupo"), std::string::npos) << r.cuts[0].second;
  EXPECT_NE(r.cuts[0].second.find("20 characters"), std::string::npos) << r.cuts[0].second;
  EXPECT_EQ(r.cuts[1].first, 3);
  EXPECT_NE(r.cuts[1].second.find("Nome \"Maria xxx"), std::string::npos) << r.cuts[1].second;
  EXPECT_NE(r.cuts[1].second.find("40 characters"), std::string::npos) << r.cuts[1].second;
  const int code = db.findGroup(QString::fromStdString(group));
  ASSERT_GT(code, 0);
  EXPECT_EQ(db.charts(code).size(), 2u);
}

}  // namespace
}  // namespace velorin
