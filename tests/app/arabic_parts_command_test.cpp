// chart --technique parts: the 105 Arabic parts of the natal chart with their term numbers, in the
// language of the settings or of --language, and the night reversal through --set.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "app/command_line.h"
#include "app/program_folder_fixture.h"

namespace velorin {
namespace {

// Each test runs the command in-process against the fixture's program folder, and run() appends
// one fixed birth, so the charts here differ only in clock time and options.
class PartsCommand : public velorin::testing::ProgramFolder {
 protected:
  // The program folder with the shipped parts table.
  void SetUp() override {
    ProgramFolder::SetUp();
    // copy_file does not create parent folders, so _PTA must exist before the parts table is
    // copied from the build's program folder.
    std::filesystem::create_directories(path("_PTA"));
    std::filesystem::copy_file(std::filesystem::path(VELORIN_PROGRAM_DIR) / "_PTA" / "PtAr.DB", path("_PTA/PtAr.DB"));
  }
  struct Outcome {
    int code;
    std::string out, err;
    // When out is not JSON, for example after a refused run, the document is null and this gives
    // an empty object, so later lookups read as defaults and the EXPECTs fail instead of crashing.
    QJsonObject json() const { return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object(); }
    QJsonArray parts() const { return json()["tables"].toObject()["arabicParts"].toArray(); }
  };
  // São Paulo, 15 March 1985 at a clock time.
  Outcome run(std::vector<std::string> args, const char* time = "14:30:00") {
    // The birth goes after the caller's options; only the clock time changes between runs, and it
    // defaults to the afternoon.
    const std::vector<std::string> birth = {"--date", "15.03.1985", "--time", time, "--zone", "03.00 W",
                                            "--lat", "23.33.00 S", "--lon", "046.38.00 W"};
    args.insert(args.end(), birth.begin(), birth.end());
    // --home is put first so that each run reads and writes the fixture's folder rather than the
    // user's settings.
    args.insert(args.begin(), {"--home", home()});
    std::ostringstream out, err;
    const int code = runCommandLine(args, out, err);
    return {code, out.str(), err.str()};
  }
  // This is a linear search by code. An absent code gives an empty object, whose fields then read
  // as 0, false or empty.
  static QJsonObject part(const QJsonArray& parts, int code) {
    for (const QJsonValue& p : parts)
      if (p["code"].toInt() == code) return p.toObject();
    return {};
  }
  static double body(const QJsonObject& chart, int index) {
    // Indexes are 1-based like a formula's term numbers, so term 11 of a formula reads bodies[10].
    return chart["bodies"].toArray()[index - 1].toObject()["longitude"].toDouble();
  }
};

TEST_F(PartsCommand, ThePartsWithTheirTermsInTheLanguageAsked) {
  const Outcome r = run({"chart", "--technique", "parts", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.json()["technique"].toObject()["code"].toInt(), 11);
  const QJsonArray parts = r.parts();
  ASSERT_EQ(parts.size(), 105);
  for (const QJsonValue& p : parts) {
    for (const char* key : {"code", "name", "longitude", "house", "formula"}) EXPECT_TRUE(p.toObject().contains(key)) << key;
    // Each formula has three terms, read as first + second - third.
    EXPECT_EQ(p["formula"].toArray().size(), 3);
  }
  // The Part of Fortune, Ascendant + Moon - Sun, in the settings' language (Portuguese).
  const QJsonObject fortune = part(parts, 1);
  EXPECT_EQ(fortune["name"].toString(), "Fortuna");
  // Terms 11, 2 and 1 are the body indexes of Ascendant, Moon and Sun, as the English formula text
  // below spells them.
  EXPECT_EQ(fortune["formula"].toArray(), (QJsonArray{11, 2, 1}));
  // The chart's body 14 must carry part 1's longitude, to within floating-point noise.
  EXPECT_NEAR(fortune["longitude"].toDouble(), body(r.json(), 14), 1e-9);

  const Outcome german = run({"chart", "--technique", "parts", "--language", "6", "--json"});
  ASSERT_EQ(german.code, 0) << german.err;
  EXPECT_EQ(part(german.parts(), 1)["name"].toString(), QString::fromUtf8("Glückspunkt"));
  EXPECT_EQ(part(german.parts(), 1)["formulaText"].toString(), "Aszendent + Mond - Sonne");

  // As text, the term numbers of a formula read as numbers.
  const Outcome text = run({"chart", "--technique", "parts", "--language", "1", "--csv"});
  ASSERT_EQ(text.code, 0) << text.err;
  // The terms are joined with "; " so that they stay inside one comma-separated field.
  EXPECT_NE(text.out.find(",11; 2; 1,Ascendant + Moon - Sun,"), std::string::npos) << text.out;

  // parts takes no parameter, so --param is refused with exit code 2 and this exact message.
  const Outcome refused = run({"chart", "--technique", "parts", "--param", "2"});
  EXPECT_EQ(refused.code, 2);
  EXPECT_EQ(refused.err, "invalid param: parts takes none\n");
}

TEST_F(PartsCommand, TheNightReversalThroughTheSettings) {
  // At 02:00 local time the birth is at night, yet without the setting the Fortune formula is not
  // reversed.
  const Outcome day = run({"chart", "--technique", "parts", "--json"}, "02:00:00");
  const Outcome night = run({"chart", "--technique", "parts", "--set", "Técnica:PtArabNoite=1", "--json"},
                            "02:00:00");
  ASSERT_EQ(night.code, 0) << night.err;
  const QJsonObject chart = night.json();
  // The reversed formula swaps Moon and Sun, giving Ascendant + Sun - Moon. The sum lies between
  // -360 and 720, so adding 720 keeps it positive before fmod. For example, 10 + 20 - 350 = -320,
  // plus 720 gives 400, and fmod gives 40.
  const double reversed = std::fmod(body(chart, 11) + body(chart, 1) - body(chart, 2) + 720, 360);
  EXPECT_TRUE(part(night.parts(), 1)["reversed"].toBool());
  EXPECT_NEAR(part(night.parts(), 1)["longitude"].toDouble(), reversed, 1e-9);
  EXPECT_FALSE(part(day.parts(), 1)["reversed"].toBool());
  // The day part equals the night run's body 14, so body 14 keeps the unreversed value even when
  // the setting is on.
  EXPECT_NEAR(part(day.parts(), 1)["longitude"].toDouble(), body(chart, 14), 1e-9);
}

}  // namespace
}  // namespace velorin
