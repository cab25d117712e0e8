// The Jyotish tables on the command line: the JSON contract of vimshottari, vargas and
// ashtakavarga, the zodiac they are read in, and the refusals.
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

#include "app/command_line.h"
#include "app/program_folder_fixture.h"
#include "techniques/ashtakavarga.h"
#include "techniques/vimshottari.h"

namespace velorin {
namespace {

// Runs the command-line entry point in-process against a fixture home folder for one fixed birth,
// and checks the JSON, text, PNG and PDF outputs of the vimshottari, vargas and ashtakavarga
// techniques. run adds the birth options and a leading --home, so each test passes only the
// command and its own options. Outcome keeps the exit code and both streams and parses the
// standard output as JSON on demand. bodyLongitude finds a body by index in the chart's bodies
// array. Exit code 2 is the refusal every rejected call is checked for.
class VedicCommand : public velorin::testing::ProgramFolder {
 protected:
  // With the language table, for the names on the printed page.
  void SetUp() override {
    // The base setup runs before the copy, because the copy's target is home().
    ProgramFolder::SetUp();
    std::filesystem::copy(std::filesystem::path(VELORIN_PROGRAM_DIR) / "_LNG", std::filesystem::path(home()) / "_LNG",
                          std::filesystem::copy_options::recursive);
  }
  struct Outcome {
    int code;
    std::string out, err;
    // If the output is not a JSON object, Qt gives an empty object, so a field read from it is
    // undefined and the expectations on it fail.
    QJsonObject json() const { return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object(); }
  };
  // São Paulo, 15 March 1985, 14:30, in the settings' zodiac (tropical) unless told.
  Outcome run(std::vector<std::string> args) {
    const std::vector<std::string> birth = {"--date", "15.03.1985", "--time", "14:30:00", "--zone", "03.00 W",
                                            "--lat",  "23.33.00 S", "--lon",  "046.38.00 W"};
    // The caller's arguments come first and the birth options last; then --home and its folder are
    // put in front of all of them.
    args.insert(args.end(), birth.begin(), birth.end());
    args.insert(args.begin(), {"--home", home()});
    std::ostringstream out, err;
    const int code = runCommandLine(args, out, err);
    return {code, out.str(), err.str()};
  }
  static double bodyLongitude(const QJsonObject& chart, int body) {
    for (const QJsonValue& b : chart["bodies"].toArray())
      if (b["index"].toInt() == body) return b["longitude"].toDouble();
    // NaN makes any EXPECT_NEAR against a missing body fail instead of comparing with zero.
    return NAN;
  }
};

TEST_F(VedicCommand, VimshottariPeriodsFromTheMoonInLahiri) {
  const Outcome r = run({"chart", "--technique", "vimshottari", "--at", "01.07.2026", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const QJsonObject o = r.json();
  EXPECT_EQ(o["technique"].toObject()["code"].toInt(), 211);
  EXPECT_EQ(o["zodiacMode"].toInt(), 8);  // the tropical settings give way to Lahiri
  const QJsonObject tables = o["tables"].toObject();
  const QJsonObject balance = tables["dashaBalance"].toObject();
  // The balance is recomputed from body 2's longitude in the same output, the index the vargas
  // test pairs with the Moon, so the test follows the zodiac the command chose.
  const DashaBalance expected = dashaBalance(bodyLongitude(o, 2));
  EXPECT_EQ(balance["lord"].toString(), dashaLordKey(expected.lord));
  EXPECT_NEAR(balance["years"].toDouble(), expected.years, 1e-9);
  // With no AnoDasha setting, a dasha year is 365.25 days.
  EXPECT_EQ(balance["yearDays"].toDouble(), 365.25);

  const QJsonArray rows = tables["dashas"].toArray();
  const std::set<QString> lords{"ketu", "venus", "sun", "moon", "mars", "rahu", "jupiter", "saturn", "mercury"};
  const double birth = o["jdUT"].toDouble(), at = 2461222.5;  // 1 July 2026
  double lastEnd = 0;
  int mahadashas = 0, inForce = 0, pratyantar = 0;
  for (const QJsonValue& v : rows) {
    const QJsonObject row = v.toObject();
    EXPECT_TRUE(lords.count(row["lord"].toString())) << row["lord"].toString().toStdString();
    EXPECT_LT(row["start"].toDouble(), row["end"].toDouble());
    if (row["level"].toInt() == 1) {
      // The post-increment makes this branch run only for the first level-1 row.
      if (mahadashas++ == 0) {
        // The first began the part of its years that the Moon had crossed before birth.
        EXPECT_EQ(row["lord"].toString(), balance["lord"].toString());
        // The first period ends once the balance has run out: a balance of 3.2 years ends 3.2 ×
        // 365.25 = 1168.8 days after birth.
        EXPECT_NEAR(row["end"].toDouble(), birth + balance["years"].toDouble() * 365.25, 1e-6);
      } else {
        // Each later mahadasha starts where the one before it ended, with no gap or overlap.
        EXPECT_NEAR(row["start"].toDouble(), lastEnd, 1e-6);
      }
      lastEnd = row["end"].toDouble();
    }
    // Exactly one level-2 period may contain the moment given by --at.
    if (row["level"].toInt() == 2 && row["start"].toDouble() <= at && at < row["end"].toDouble()) ++inForce;
    if (row["level"].toInt() == 3) {
      ++pratyantar;
      // Level-3 rows must begin within 2000 days of --at, not over the whole 120 years.
      EXPECT_LT(row["start"].toDouble() - at, 2000);
    }
  }
  EXPECT_EQ(mahadashas, 10);  // nine lords and the first again by the 120th year
  // The ten mahadashas together must reach past 120 Julian years after birth.
  EXPECT_GT(lastEnd, birth + 120 * 365.25);
  EXPECT_EQ(inForce, 1);
  EXPECT_EQ(pratyantar, 9);

  // Another sidereal mode and another year are the chart's and the settings' choice.
  const Outcome other = run({"chart", "--technique", "vimshottari", "--zodiac", "3", "--set", "Técnica:AnoDasha=2", "--json"});
  ASSERT_EQ(other.code, 0) << other.err;
  EXPECT_EQ(other.json()["zodiacMode"].toInt(), 3);
  EXPECT_EQ(other.json()["tables"].toObject()["dashaBalance"].toObject()["yearDays"].toDouble(), 360);
}

TEST_F(VedicCommand, VargasAndAshtakavargaTables) {
  const Outcome r = run({"chart", "--technique", "vargas", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const QJsonObject o = r.json();
  const QJsonArray vargas = o["tables"].toObject()["vargas"].toArray();
  ASSERT_EQ(vargas.size(), 10);
  const char* points[] = {"ascendant", "sun", "moon", "mars", "mercury", "jupiter", "venus", "saturn", "rahu", "ketu"};
  // Nine indices match the first nine points; ketu has none and is checked against rahu after the
  // loop.
  const int bodies[] = {11, 1, 2, 5, 3, 6, 4, 7, 13};
  for (int i = 0; i < 10; ++i) {
    const QJsonObject row = vargas[i].toObject();
    EXPECT_EQ(row["point"].toString(), points[i]);
    const double longitude = row["longitude"].toDouble();
    if (i < 9) {
      EXPECT_NEAR(longitude, bodyLongitude(o, bodies[i]), 1e-9);  // the chart is sidereal
    }
    // d1 is the 1-based sign of the sidereal longitude: 45° gives 45/30 = 1, plus 1 is sign 2.
    EXPECT_EQ(row["d1"].toInt(), static_cast<int>(longitude / 30) + 1);
    for (int d : {1, 2, 3, 4, 7, 9, 10, 12, 16, 20, 24, 27, 30, 40, 45, 60}) {
      const int sign = row[QString("d%1").arg(d)].toInt();
      EXPECT_TRUE(sign >= 1 && sign <= 12) << points[i] << " d" << d;
    }
  }
  // Adding 360 before fmod keeps the difference positive when ketu's longitude is below rahu's.
  EXPECT_NEAR(std::fmod(vargas[9]["longitude"].toDouble() - vargas[8]["longitude"].toDouble() + 360, 360), 180, 1e-9);

  const Outcome a = run({"chart", "--technique", "ashtakavarga", "--json"});
  ASSERT_EQ(a.code, 0) << a.err;
  const QJsonObject tables = a.json()["tables"].toObject();
  const QJsonArray planets = tables["ashtakavarga"].toArray();
  // The seven rows are matched by position against kAshtakaTotals.
  ASSERT_EQ(planets.size(), 7);
  int sarva = 0;
  for (int p = 0; p < 7; ++p) {
    int total = 0;
    for (const QJsonValue& b : planets[p]["bindus"].toArray()) total += b.toInt();
    EXPECT_EQ(total, kAshtakaTotals[static_cast<std::size_t>(p)]) << planets[p]["planet"].toString().toStdString();
  }
  for (const QJsonValue& s : tables["sarvashtakavarga"].toArray()) sarva += s.toInt();
  EXPECT_EQ(tables["sarvashtakavarga"].toArray().size(), 12);
  // The twelve sarvashtakavarga signs must add up to 337.
  EXPECT_EQ(sarva, 337);

  // Refusals: a division that is not one of the sixteen, a param where none is taken.
  EXPECT_EQ(run({"chart", "--technique", "vargas", "--param", "5", "--json"}).code, 2);
  EXPECT_EQ(run({"chart", "--technique", "ashtakavarga", "--param", "9", "--json"}).code, 2);
  // The text form prints the one-row tables too.
  const Outcome text = run({"chart", "--technique", "ashtakavarga", "--language", "1"});
  ASSERT_EQ(text.code, 0);
  // The text form prints the table's name followed by a single row labelled values.
  EXPECT_NE(text.out.find("sarvashtakavarga\nvalues\n"), std::string::npos);
}

TEST_F(VedicCommand, RendersAVargaInBothStyles) {
  for (const char* style : {"north", "south"}) {
    const std::string file = home() + "/d9-" + style + ".png";
    // Both styles must write a 400 by 400 PNG for the ninth division.
    const Outcome r = run({"render", "--technique", "vargas", "--param", "9", "--style", style, "--size", "400", "--png", file});
    ASSERT_EQ(r.code, 0) << r.err;
    const QImage image(QString::fromStdString(file));
    EXPECT_EQ(image.size(), QSize(400, 400));
  }
  // "east" is not an accepted chart style.
  EXPECT_EQ(run({"render", "--technique", "vargas", "--style", "east", "--png", home() + "/x.png"}).code, 2);
  // A natal chart is refused with the north style.
  EXPECT_EQ(run({"render", "--technique", "natal", "--style", "north", "--png", home() + "/x.png"}).code, 2);
  // The dasha technique cannot be rendered as a picture.
  EXPECT_EQ(run({"render", "--technique", "vimshottari", "--png", home() + "/x.png"}).code, 2);
}

// The printed page in English: D1 and D9, the dasha in force at --at with the balance at birth,
// the ashtakavarga's totals; read back from the PDF's text.
TEST_F(VedicCommand, PrintsTheDashaInForceAndTheAshtakavarga) {
  const std::string pdf = home() + "/jyotish.pdf";
  const Outcome r = run({"print", "--technique", "vimshottari", "--at", "01.07.2026", "--language", "1", "--pdf", pdf});
  ASSERT_EQ(r.code, 0) << r.err;
  QProcess text;
  // pdftotext must be found on the PATH; "-" sends the text to standard output, and -layout keeps
  // each label on the same line as its value.
  text.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  // Waits up to 60 seconds for pdftotext to finish.
  ASSERT_TRUE(text.waitForFinished(60000));
  const QString page = QString::fromUtf8(text.readAllStandardOutput());
  for (const char* words : {"D1 Rasi", "D9 Navamsa", "Balance at birth", "Mahadasha", "Antardasha", "Pratyantardasha",
                            "337", "(year of 365.25 days)"})
    EXPECT_TRUE(page.contains(words)) << words;
  // The mahadasha in force, as the table gives it.
  const QJsonObject chart = run({"chart", "--technique", "vimshottari", "--at", "01.07.2026", "--json"}).json();
  QString lord;
  for (const QJsonValue& row : chart["tables"].toObject()["dashas"].toArray())
    if (row["level"].toInt() == 1 && row["start"].toDouble() <= 2461222.5 && 2461222.5 < row["end"].toDouble())
      lord = row["lord"].toString();
  ASSERT_FALSE(lord.isEmpty());
  // The JSON keys are lowercase and the English page capitalises them, so "venus" is looked for as
  // "Venus".
  lord[0] = lord[0].toUpper();
  // \s+ allows for however much space the layout puts between the heading and the lord's name.
  EXPECT_TRUE(QRegularExpression("Mahadasha\\s+" + lord).match(page).hasMatch()) << lord.toStdString() << "\n" << page.toStdString();
}

}  // namespace
}  // namespace velorin
