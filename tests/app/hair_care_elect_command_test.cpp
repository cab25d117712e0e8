// The hair-care tables (chart --technique hair-care) and the election of a moment (chart --elect)
// on the command line, with their refusals.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/command_line.h"
#include "app/program_folder_fixture.h"

namespace velorin {
namespace {

// Each test gets a ProgramFolder of its own, and `home()` points every command at it through
// `--home`.
class HairCareElect : public velorin::testing::ProgramFolder {
 protected:
  struct Outcome {
    int code;
    std::string out, err;
    QJsonObject json() const { return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object(); }
  };
  // The caller's arguments come first, then the birth options of one fixed chart, and `--home`
  // goes at the very front. `zone` replaces only the chart's zone, so a test can give the chart a
  // zone of its own while the other birth data stay the same.
  Outcome run(std::vector<std::string> args, const std::string& zone = "03.00 W") {
    const std::vector<std::string> birth = {"--name", "Ana", "--date", "15.03.1985", "--time",
                                            "14:30:00", "--zone", zone, "--lat",
                                            "23.33.00 S", "--lon", "046.38.00 W"};
    args.insert(args.end(), birth.begin(), birth.end());
    args.insert(args.begin(), {"--home", home()});
    std::ostringstream out, err;
    const int code = runCommandLine(args, out, err);
    return {code, out.str(), err.str()};
  }
  // Looks up a body by its "index" field, not by its place in the array. It returns -1 when the
  // index is missing, and no longitude checked here is near -1, so a missing body fails the
  // comparison.
  static double bodyLongitude(const QJsonObject& chart, int body) {
    for (const QJsonValue& b : chart["bodies"].toArray())
      if (b["index"].toInt() == body) return b["longitude"].toDouble();
    return -1;
  }
};

TEST_F(HairCareElect, HairCareTablesOfEachKind) {
  struct Case {
    const char* param;
    std::vector<int> aspects;  // the aspect classes the table may hold
  };
  // Each hair-care parameter admits its own aspect classes: parameter 5 may hold classes 1 and 3,
  // parameter 10 classes 2 and 4.
  for (const Case& c : {Case{"5", {1, 3}}, Case{"10", {2, 4}}}) {
    Outcome r = run({"chart", "--technique", "hair-care", "--at", "01.01.2027", "--param", c.param, "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const QJsonObject o = r.json();
    EXPECT_EQ(o["technique"].toObject()["code"].toInt(), 40);
    const QJsonArray rows = o["tables"].toObject()["lunarAspects"].toArray();
    ASSERT_GT(rows.size(), 35) << c.param;
    ASSERT_LE(rows.size(), 80);
    const double start = rows[0]["jdUT"].toDouble();
    // The table starts within two weeks of `--at`; 2461406.5 is the Julian day of the midnight
    // that opens 1 January 2027.
    EXPECT_GE(start, 2461406.5);  // 1 January 2027, 0 h UT
    EXPECT_LT(start, 2461406.5 + 14);
    for (const QJsonValue& row : rows) {
      EXPECT_NE(std::find(c.aspects.begin(), c.aspects.end(), row["aspect"].toInt()), c.aspects.end());
      EXPECT_GE(row["weekday"].toInt(), 1);
      EXPECT_LE(row["weekday"].toInt(), 7);
      // The date has a sign, such as "+01.01.2027", which is 11 characters.
      EXPECT_EQ(row["date"].toString().size(), 11);
    }
  }
}

TEST_F(HairCareElect, HairCareTimesInTheChartsZoneOrTheOneChosen) {
  // The local time of a row: its moment in UT less the zone's hours west.
  const auto minutesWest = [](const QJsonObject& row, int west) {
    const QString t = row["time"].toString();
    // A Julian day begins at noon, so the fraction of jdUT + 0.5 is the UT time of day. For
    // example, jdUT ...406.75 gives 0.25, which is 360 minutes (06:00 UT). `remainder` folds the
    // difference into ±720 minutes, so 23:59 against 00:00 counts as 1 minute, not 1439.
    const double ut = std::fmod(row["jdUT"].toDouble() + 0.5, 1.0) * 1440;
    const int local = t.mid(0, 2).toInt() * 60 + t.mid(3, 2).toInt();
    return std::fabs(std::remainder(ut - west - local, 1440.0));
  };
  // A chart in a zone of its own (the local mean time of São Paulo): that zone, not Greenwich.
  Outcome own = run({"chart", "--technique", "hair-care", "--at", "01.01.2027", "--json"}, "03.07 W");
  ASSERT_EQ(own.code, 0) << own.err;
  // Another zone chosen for the times.
  Outcome chosen = run({"chart", "--technique", "hair-care", "--at", "01.01.2027", "--at-zone", "05.30 E", "--json"});
  ASSERT_EQ(chosen.code, 0) << chosen.err;
  for (const QJsonValue& row : own.json()["tables"].toObject()["lunarAspects"].toArray())
    EXPECT_LT(minutesWest(row.toObject(), 187), 1.01);
  for (const QJsonValue& row : chosen.json()["tables"].toObject()["lunarAspects"].toArray())
    EXPECT_LT(minutesWest(row.toObject(), -330), 1.01);
}

TEST_F(HairCareElect, ElectMovesTheChartToTheMomentFound) {
  // The Sun from 24°56' Pisces to 10° Aries: about 15 days later; the Midheaven within its sidereal day.
  Outcome sun = run({"chart", "--elect", "1=10", "--json"});
  ASSERT_EQ(sun.code, 0) << sun.err;
  EXPECT_NEAR(bodyLongitude(sun.json(), 1), 10, 0.001);
  EXPECT_EQ(sun.json()["dateText"].toString().mid(0, 6), "+30.03");
  // Body 12 is elected in the sidereal zodiac (mode 8). The moment found stays within one day of
  // the birth chart's jdUT.
  Outcome mc = run({"chart", "--elect", "12=200.5", "--zodiac", "8", "--json"});
  ASSERT_EQ(mc.code, 0) << mc.err;
  EXPECT_NEAR(bodyLongitude(mc.json(), 12), 200.5, 0.07);
  EXPECT_LT(std::fabs(mc.json()["jdUT"].toDouble() - 2446140.2291667), 1.0);
}

TEST_F(HairCareElect, RefusalsExitWithTwoAndOneLine) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"chart", "--technique", "hair-care", "--param", "3"}, "invalid param: 3 (hair-care takes 4, 5, 6, 7 or 10)"},
      {{"chart", "--technique", "hair-care", "--at", "31.02.2027"}, "invalid --at: +31.02.2027"},
      {{"chart", "--technique", "hair-care", "--at-zone", "xx"}, "invalid --at-zone: xx"},
      {{"chart", "--elect", "11=10"}, "invalid --elect: 11=10"},
      {{"chart", "--elect", "1=360"}, "invalid --elect: 1=360"},
      {{"chart", "--elect", "1=1x"}, "invalid --elect: 1=1x"},
      {{"chart", "--elect", "1"}, "invalid --elect: 1"},
      {{"render", "--technique", "hair-care", "--png", "x.png"}, "invalid technique"},
  };
  // `rfind(message, 0) == 0` checks that stderr starts with the message. The newline count checks
  // that the refusal is a single line.
  for (const Case& c : cases) {
    Outcome r = run(c.args);
    EXPECT_EQ(r.code, 2) << c.message;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

}  // namespace
}  // namespace velorin
