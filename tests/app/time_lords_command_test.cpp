// The time lords on the command line: the JSON contract of profections, firdaria and releasing,
// their variants from --set, and the refusals.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <sstream>

#include "app/command_line.h"
#include "app/program_folder_fixture.h"
#include "foundations/calendar.h"

namespace velorin {
namespace {

// Each run calls runCommandLine in-process against the fixture's home folder, so output and exit
// code are captured without starting the program; only pdftotext runs as a separate process.
class TimeLordsCommand : public velorin::testing::ProgramFolder {
 protected:
  // tables() parses standard output as JSON and returns the object under "tables". When the output
  // is not a JSON object it returns an empty object, so a failed run shows up as failed
  // expectations rather than a crash.
  struct Outcome {
    int code;
    std::string out, err;
    QJsonObject tables() const {
      return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object()["tables"].toObject();
    }
  };
  // Ana, São Paulo 15 March 1985: a day birth at 14:30, a night birth at 02:30.
  Outcome run(std::vector<std::string> args, const std::string& time = "14:30:00") {
    const std::vector<std::string> birth = {"--name", "Ana", "--date", "15.03.1985", "--time", time, "--zone",
                                            "03.00 W", "--lat", "23.33.00 S", "--lon", "046.38.00 W"};
    // The birth options go after the caller's, and --home goes first. Every command line therefore
    // reads --home HOME, then the caller's command and options, then the birth.
    args.insert(args.end(), birth.begin(), birth.end());
    args.insert(args.begin(), {"--home", home()});
    std::ostringstream out, err;
    const int code = runCommandLine(args, out, err);
    return {code, out.str(), err.str()};
  }
  // The rows of a table, each checked to hold the keys of the contract.
  static std::vector<QJsonObject> rows(const QJsonObject& tables, const char* name,
                                       std::initializer_list<const char*> keys) {
    std::vector<QJsonObject> list;
    for (const QJsonValue& v : tables[name].toArray()) {
      const QJsonObject row = v.toObject();
      for (const char* key : keys) EXPECT_TRUE(row.contains(key)) << name << " lacks " << key;
      // A row must have exactly the listed keys, not just contain them, so an extra field in the
      // JSON fails the contract too.
      EXPECT_EQ(row.size(), static_cast<qsizetype>(keys.size())) << name;
      list.push_back(row);
    }
    EXPECT_FALSE(list.empty()) << name;
    return list;
  }
};

// The moment that rows in force are checked against: 1 June 2026 at the day birth's time in zone
// 03.00 W, the date every --at below names.
const double kAt = julianDayOf("+01.06.2026", "14:30:00", "03.00 W");

TEST_F(TimeLordsCommand, ProfectionsToTheYearAfterTheDateAndTheMonthsOfItsYear) {
  // Both month schemes must give the same yearly rows and twelve months that fill the current
  // year.
  for (const char* months : {"equal", "solar"}) {
    const Outcome r = run({"chart", "--technique", "profections", "--param", "14", "--at", "01.06.2026", "--set",
                           std::string("Técnica:MesesProfeccao=") + months, "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto years = rows(r.tables(), "profections", {"age", "start", "end", "sign", "house", "lord"});
    ASSERT_EQ(years.size(), 43u);  // ages 0..41 + 1: the year of 1 June 2026 is the 42nd
    // Born 15 March 1985, on 1 June 2026 Ana has passed 41 birthdays, so index 41 is the year in
    // force and index 42 is the one after it.
    const QJsonObject& current = years[41];
    // A year holds the moment when start ≤ kAt < end, so adjacent years do not both claim a
    // boundary instant.
    EXPECT_LE(current["start"].toDouble(), kAt);
    EXPECT_GT(current["end"].toDouble(), kAt);
    for (const QJsonObject& y : years) {
      EXPECT_GE(y["sign"].toInt(), 1);
      EXPECT_LE(y["house"].toInt(), 12);
      EXPECT_TRUE(y["lord"].isString());
    }
    const auto monthRows = rows(r.tables(), "monthlyProfections", {"month", "start", "end", "sign", "lord"});
    ASSERT_EQ(monthRows.size(), 12u);
    // The months tile the current year exactly: the first starts with it, the last ends with it,
    // and the first month's sign is the year's sign.
    EXPECT_EQ(monthRows.front()["start"].toDouble(), current["start"].toDouble());
    EXPECT_EQ(monthRows.back()["end"].toDouble(), current["end"].toDouble());
    EXPECT_EQ(monthRows.front()["sign"].toInt(), current["sign"].toInt());
  }
}

TEST_F(TimeLordsCommand, FirdariaOfEachSectAndVariant) {
  struct Case {
    const char* time;
    const char* variant;
    bool diurnal;
    std::vector<QString> majors;
  };
  // Same place and date, with 14:30 giving the diurnal chart and 02:30 the nocturnal one. In the
  // standard order the nodes close both sequences; in the bonatti night sequence they come right
  // after mars, before the sun.
  const Case cases[] = {
      {"14:30:00", "standard", true,
       {"sun", "venus", "mercury", "moon", "saturn", "jupiter", "mars", "north-node", "south-node"}},
      {"02:30:00", "standard", false,
       {"moon", "saturn", "jupiter", "mars", "sun", "venus", "mercury", "north-node", "south-node"}},
      {"02:30:00", "bonatti", false,
       {"moon", "saturn", "jupiter", "mars", "north-node", "south-node", "sun", "venus", "mercury"}},
  };
  for (const Case& c : cases) {
    // The firdaria year is fixed at 365.2422 days so the span check below has an exact length to
    // compare with.
    const Outcome r = run({"chart", "--technique", "firdaria", "--set", std::string("Técnica:VarianteFirdaria=") + c.variant,
                           "--set", "Técnica:AnoFirdaria=365.2422", "--json"},
                          c.time);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.tables()["diurnal"].toBool(), c.diurnal) << c.time;
    std::vector<QString> majors;
    double first = 0, last = 0;
    // Only level-1 rows are major periods. The first one's start and the last one's end bound the
    // whole sequence.
    for (const QJsonObject& p : rows(r.tables(), "firdaria", {"level", "lord", "start", "end"}))
      if (p["level"].toInt() == 1) {
        if (majors.empty()) first = p["start"].toDouble();
        majors.push_back(p["lord"].toString());
        last = p["end"].toDouble();
      }
    EXPECT_EQ(majors, c.majors) << c.time << " " << c.variant;
    // The nine majors span 75 years in every case, whatever their order: 75 × 365.2422 = 27393.165
    // days.
    EXPECT_NEAR(last - first, 75 * 365.2422, 1e-6);
  }
}

TEST_F(TimeLordsCommand, ReleasingLevelsOneAndTwoForLifeAndThreeAndFourAtTheDate) {
  const Outcome r = run({"chart", "--technique", "releasing", "--at", "01.06.2026", "--set", "Técnica:AnoLiberacao=365.25", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Counts rows per (lot, level) so that each of the four levels can be required for both lots.
  std::map<std::pair<QString, int>, int> counts;
  bool loosing = false;
  for (const QJsonObject& p : rows(r.tables(), "releasing", {"lot", "level", "sign", "start", "end", "angle", "loosing"})) {
    const int level = p["level"].toInt();
    ++counts[{p["lot"].toString(), level}];
    loosing = loosing || p["loosing"].toBool();
    const QJsonValue angle = p["angle"];
    // A given angle satisfies n % 3 == 1, for example 1, 4, 7 or 10; a null angle passes.
    EXPECT_TRUE(angle.isNull() || angle.toInt() % 3 == 1) << angle.toInt();
    // Levels 3 and 4 only inside the level-2 period in force at the date.
    if (level >= 3) {
      // 365.25 × 31 / 12 = 943.5625 days on either side of kAt. Any level-3 or level-4 row must
      // overlap that window around the date.
      EXPECT_LT(p["start"].toDouble(), kAt + 365.25 * 31 / 12);
      EXPECT_GT(p["end"].toDouble(), kAt - 365.25 * 31 / 12);
    }
  }
  for (const char* lot : {"fortune", "spirit"}) {
    for (int level = 1; level <= 4; ++level) EXPECT_GT((counts[{lot, level}]), 0) << lot << level;
    EXPECT_GE((counts[{lot, 3}]), 2);
  }
  EXPECT_TRUE(loosing);  // some level-2 round within 120 years looses the bond
}

TEST_F(TimeLordsCommand, RefusalsOfPointsAndVariants) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Each refusal is matched by a fragment of its message, so the message text can grow without
  // breaking the test.
  const Case cases[] = {
      {{"chart", "--technique", "profections", "--param", "3"}, "invalid param: 3"},
      {{"chart", "--technique", "firdaria", "--param", "11"}, "invalid param"},
      {{"chart", "--technique", "firdaria", "--set", "Técnica:VarianteFirdaria=persian"}, "standard or bonatti"},
      {{"chart", "--technique", "releasing", "--set", "Técnica:AnoLiberacao=365"}, "360 or 365.25"},
      {{"chart", "--technique", "profections", "--set", "Técnica:MesesProfeccao=lunar"}, "equal or solar"},
      {{"chart", "--technique", "firdaria", "--set", "Técnica:AnoFirdaria=365"}, "365.25 or 365.2422"},
  };
  for (const Case& c : cases) {
    const Outcome r = run(c.args);
    // Refusals exit with code 2, not 1, and the reason goes to standard error.
    EXPECT_EQ(r.code, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// The printed pages, read back as text: the title, the variant named beside the wheel and the
// rows in force marked.
TEST_F(TimeLordsCommand, PrintAndRenderTheirPages) {
  struct Case {
    const char* command;
    const char* technique;
    const char* language;
    std::vector<QString> words;
  };
  // Language "0" yields the Portuguese words and "1" the English ones, as the expected words show.
  // "» " marks the row in force at --at.
  const Case cases[] = {
      {"print", "profections", "0", {"Profecções", "Ponto de partida: Ascendente", "» 41", "Meses da profecção"}},
      {"print", "firdaria", "0", {"Firdaria", "Mapa diurno", "Ordem padrão", "» Saturno"}},
      {"render", "releasing", "1", {"Zodiacal releasing", "Year of 360 days", "Fortune", "Spirit", "Peak"}},
  };
  // The pages' words come from the language table.
  std::filesystem::copy(std::filesystem::path(VELORIN_PROGRAM_DIR) / "_LNG", path("_LNG"));
  for (const Case& c : cases) {
    // The PDF is written into the home folder and named after the technique, so each case gets its
    // own file.
    const std::string pdf = (std::filesystem::path(home()) / (std::string(c.technique) + ".pdf")).string();
    const Outcome r = run({c.command, "--technique", c.technique, "--at", "01.06.2026", "--language", c.language, "--pdf", pdf});
    ASSERT_EQ(r.code, 0) << r.err;
    QProcess text;
    // pdftotext with "-layout" keeps columns on their lines, and "-" sends the text to standard
    // output.
    text.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    // Waits up to 60 seconds. If pdftotext is missing or hangs, the assertion stops this test
    // before the words are read.
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& w : c.words) EXPECT_TRUE(words.contains(w)) << c.technique << " lacks " << w.toStdString();
  }
  // A picture of them is the page: a PNG is refused with the reason.
  const Outcome png = run({"render", "--technique", "firdaria", "--png", home() + "/f.png"});
  EXPECT_EQ(png.code, 2);
  EXPECT_NE(png.err.find("--pdf"), std::string::npos) << png.err;
}

}  // namespace
}  // namespace velorin
