// The great conjunctions on the command line: the conjunction chart looked up in the shipped
// table, the conjunctions of a span found on the ephemeris, the development of the slow planets,
// and the pack of the table, which the generator rebuilds byte for byte.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "app/command_line.h"
#include "app/program_folder_fixture.h"

namespace velorin {
namespace {

class ConjunctionsCommand : public velorin::testing::ProgramFolder {
 protected:
  // The program folder with the shipped conjunction table.
  void SetUp() override {
    ProgramFolder::SetUp();
    std::filesystem::create_directories(path("_CNJ"));
    std::filesystem::copy_file(std::filesystem::path(VELORIN_PROGRAM_DIR) / "_CNJ" / "GdCj.DB", path("_CNJ/GdCj.DB"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  struct Outcome {
    int code;
    std::string out, err;
    QJsonObject json() const { return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object(); }
  };
  Outcome run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--home", home()});
    std::ostringstream out, err;
    const int code = runCommandLine(args, out, err);
    return {code, out.str(), err.str()};
  }
  static double jdOf(const Outcome& r) { return r.json()["jdUT"].toDouble(); }
};

TEST_F(ConjunctionsCommand, ChartOfTheStoredConjunctionAndItsNeighbours) {
  // Jupiter-Saturn (key 103): the nearest to 1 December 2020 is that of 21 December at 0°29'
  // Aquarius. The arrows move the chart 20 days and take the conjunction on that side: 20 days
  // before it backwards that of 2000, 20 days after it forwards that of 2040.
  const Outcome nearest = run({"chart", "--technique", "conjunction", "--param", "103", "--at", "01.12.2020", "--json"});
  ASSERT_EQ(nearest.code, 0) << nearest.err;
  const QJsonObject chart = nearest.json();
  EXPECT_EQ(chart["dateText"].toString(), "+21.12.2020");
  const QJsonArray bodies = chart["bodies"].toArray();
  EXPECT_NEAR(bodies[5].toObject()["longitude"].toDouble(), 300 + 29.0 / 60, 1.0 / 60);
  EXPECT_NEAR(bodies[5].toObject()["longitude"].toDouble(), bodies[6].toObject()["longitude"].toDouble(), 1e-4);
  // The moment to the second, as the span's search finds it.
  const Outcome span = run({"events", "conjunctions", "--from", "01.12.2020", "--to", "31.12.2020", "--pair", "6-7", "--json"});
  ASSERT_EQ(span.code, 0) << span.err;
  const QJsonArray rows = span.json()["events"].toArray();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_NEAR(rows[0]["jdUT"].toDouble(), jdOf(nearest), 1e-5);

  const Outcome before = run({"chart", "--technique", "conjunction", "--param", "103", "--param2", "1", "--at", "01.12.2020", "--json"});
  const Outcome after = run({"chart", "--technique", "conjunction", "--param", "103", "--param2", "2", "--at", "10.01.2021", "--json"});
  ASSERT_EQ(before.code, 0) << before.err;
  ASSERT_EQ(after.code, 0) << after.err;
  EXPECT_EQ(before.json()["dateText"].toString().right(4), "2000");
  EXPECT_EQ(after.json()["dateText"].toString().right(4), "2040");
}

TEST_F(ConjunctionsCommand, EventsRowsAndThePairOption) {
  const Outcome r = run({"events", "conjunctions", "--from", "01.01.1940", "--to", "31.12.1941", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const QJsonArray rows = r.json()["events"].toArray();
  int jupiterSaturn = 0;
  for (const QJsonValue& row : rows) {
    for (const char* key : {"jdUT", "bodies", "longitude", "motion"}) EXPECT_TRUE(row.toObject().contains(key)) << key;
    const QJsonArray b = row["bodies"].toArray();
    EXPECT_LT(b[0].toInt(), b[1].toInt());
    if (b[0].toInt() == 6 && b[1].toInt() == 7) {
      // The triple pass: direct, both retrograde, direct.
      EXPECT_EQ(row["motion"].toString(), jupiterSaturn == 1 ? "RR" : "DD");
      ++jupiterSaturn;
    }
  }
  EXPECT_EQ(jupiterSaturn, 3);
  const Outcome pair = run({"events", "conjunctions", "--from", "01.01.1940", "--to", "31.12.1941", "--pair", "7-6", "--json"});
  ASSERT_EQ(pair.code, 0) << pair.err;
  EXPECT_EQ(pair.json()["events"].toArray().size(), 3);
}

TEST_F(ConjunctionsCommand, DevelopmentTable) {
  const Outcome daily = run({"chart", "--technique", "development", "--param", "1", "--at", "10.12.2020", "--json"});
  ASSERT_EQ(daily.code, 0) << daily.err;
  const QJsonArray rows = daily.json()["tables"].toObject()["development"].toArray();
  ASSERT_EQ(rows.size(), 31);
  EXPECT_EQ(rows[0]["date"].toString(), "+10.12.2020");
  EXPECT_EQ(rows[0]["bodies"].toArray().size(), 6);
  ASSERT_EQ(rows[0]["aspects"].toArray().size(), 15);
  // Row 10 of the pairs is Jupiter-Saturn, in conjunction on the 21st; the new Moon of
  // 14 December 2020 marks its day.
  const QJsonObject js = rows[11]["aspects"].toArray()[9].toObject();
  EXPECT_EQ(js["bodies"].toArray()[0].toInt(), 6);
  EXPECT_EQ(js["kind"].toInt(), 1);
  EXPECT_EQ(rows[4]["phase"].toInt(), 1);
  const Outcome monthly = run({"chart", "--technique", "development", "--param", "30", "--at", "01.01.2020", "--json"});
  ASSERT_EQ(monthly.code, 0) << monthly.err;
  const QJsonArray months = monthly.json()["tables"].toObject()["development"].toArray();
  EXPECT_NEAR(months[30]["jdUT"].toDouble() - months[0]["jdUT"].toDouble(), 30 * 30.5, 1e-6);
  for (const QJsonValue& row : months) EXPECT_EQ(row["phase"].toInt(), 0);
}

TEST_F(ConjunctionsCommand, BadInputIsRefused) {
  const std::vector<std::vector<std::string>> cases = {
      {"chart", "--technique", "conjunction", "--param", "100", "--at", "01.12.2020"},  // Jupiter-Jupiter
      {"chart", "--technique", "conjunction", "--param", "103", "--param2", "3", "--at", "01.12.2020"},
      {"chart", "--technique", "development", "--param", "5", "--at", "01.12.2020"},
      {"events", "conjunctions", "--from", "01.01.2000", "--to", "01.01.2001", "--pair", "4-6"},
      {"events", "conjunctions", "--from", "01.01.2000", "--to", "01.01.2001", "--pair", "six"},
      {"events", "phases", "--from", "01.01.2000", "--to", "01.01.2001", "--pair", "6-7"},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c);
    EXPECT_EQ(r.code, 2) << c[3] << " " << c[4];
    EXPECT_FALSE(r.err.empty());
  }
}

TEST(ConjunctionPack, TheGeneratorGivesTheSameBytesAgain) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto make = [&](const QString& name) {
    QProcess p;
    p.start(VELORIN_MAKE_CONJUNCTIONS, {"--from", "1990", "--to", "2000", dir.filePath(name)});
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile f(dir.filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray first = make("a.tar.xz"), second = make("b.tar.xz");
  ASSERT_FALSE(first.isEmpty());
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace velorin
