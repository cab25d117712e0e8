#include "app/command_line.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "app/program_folder_fixture.h"

namespace velorin {
namespace {

struct Outcome {
  int code;
  std::string out, err;
};

class CommandLine : public velorin::testing::ProgramFolder {
 protected:
  Outcome run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--home", home()});
    std::ostringstream out, err;
    int code = runCommandLine(args, out, err);
    return {code, out.str(), err.str()};
  }
  // The birth options of a known chart, with some replaced or added.
  static std::vector<std::string> chart(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"chart", "--name", "Ana", "--date", "15.03.1985",
                                     "--time", "14:30:00", "--zone", "03.00 W",
                                     "--lat", "23.33.00 S", "--lon", "046.38.00 W"};
    for (std::size_t i = 0; i < extra.size(); ++i) {
      bool valued = i + 1 < extra.size() && extra[i + 1].rfind("--", 0) != 0;
      auto at = std::find(args.begin(), args.end(), extra[i]);
      if (at != args.end() && valued) {
        *(at + 1) = extra[++i];
      } else {
        args.push_back(extra[i]);
        if (valued) args.push_back(extra[++i]);
      }
    }
    return args;
  }
  std::string settingsText() {
    std::ifstream in(path("_CFG/V0.INI"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(CommandLine, ChartAsJson) {
  Outcome r = run(chart({"--json"}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.err.empty());
  for (const char* field :
       {"\"name\":\"Ana\"", "\"dateText\":\"+15.03.1985\"", "\"timeText\":\"14:30:00\"",
        "\"zoneText\":\"03.00 W\"", "\"calendar\":1", "\"jdUT\":2446140.22916667",
        "\"houseSystem\":9", "\"cusps\":[", "\"bodies\":[{\"index\":1,", "\"index\":32,",
        "\"aspects\":[{\"a\":", "\"elementSums\":[", "\"dignityMarks\":[", "\"houseWeights\":["})
    EXPECT_NE(r.out.find(field), std::string::npos) << field;
  // The first run made the settings file from the shipped defaults.
  EXPECT_NE(settingsText().find("[Técnica]"), std::string::npos);
}

// The aspect patterns among the Sun..Pluto and the bodies out of bounds in `chart --json`: the
// seven bodies in Aquarius of 4 February 1962, and on 15 September 2006 the T-square of Saturn and
// Neptune with Jupiter at its apex while the Moon ran near its greatest declination.
TEST_F(CommandLine, ChartJsonCarriesPatternsAndOutOfBounds) {
  auto json = [&](const std::string& date) {
    Outcome r = run(chart({"--date", date, "--time", "12:00:00", "--zone", "00.00 GMT", "--json"}));
    EXPECT_EQ(r.code, 0) << r.err;
    return r;
  };
  auto patterns = [](const Outcome& r) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object()["tables"].toObject()["patterns"].toArray();
  };
  const QJsonObject stellium{{"pattern", "stellium"}, {"bodies", QJsonArray{1, 2, 3, 4, 5, 6, 7}}, {"apex", QJsonValue()}};
  EXPECT_EQ(patterns(json("04.02.1962")), QJsonArray{stellium});

  const Outcome r = json("15.09.2006");
  const QJsonObject tSquare{{"pattern", "t-square"}, {"bodies", QJsonArray{6, 7, 9}}, {"apex", 6}};
  EXPECT_TRUE(patterns(r).contains(tSquare)) << r.out;
  // Every body carries the mark, after the keys it had before; a body well inside the obliquity
  // (about 23.44 degrees in these years) is never out of bounds, one well beyond always is.
  EXPECT_TRUE(std::regex_search(r.out, std::regex(R"(\{"index":1,"computed":true,"longitude":[^{}]*,"signLongitude":[^{}]*,"house":\d+,"houseByOrb":\d+,"housePosition":[^,]*,"outOfBounds":false\},\{"index":2,)")));
  const QJsonArray bodies = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object()["bodies"].toArray();
  ASSERT_EQ(bodies.size(), 32);
  for (const QJsonValue& v : bodies) {
    const QJsonObject b = v.toObject();
    ASSERT_TRUE(b["outOfBounds"].isBool()) << b["index"].toInt();
    const double declination = std::fabs(b["declination"].toDouble());
    if (b["computed"].toBool() && std::fabs(declination - 23.44) > 0.01) {
      EXPECT_EQ(b["outOfBounds"].toBool(), declination > 23.44) << b["index"].toInt();
    }
  }
  EXPECT_TRUE(bodies[1].toObject()["outOfBounds"].toBool());  // the Moon at 28.6 degrees North

  // An aspect that holds in declination says whether it is a parallel or a contra-parallel; the
  // others carry no such key.
  std::set<QString> seen;
  for (const QJsonValue& v : QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object()["aspects"].toArray()) {
    const QJsonObject a = v.toObject();
    if (a["kind"].toInt() < 16) {
      EXPECT_FALSE(a.contains("declination"));
      continue;
    }
    const double da = bodies[a["a"].toInt() - 1].toObject()["declination"].toDouble();
    const double db = bodies[a["b"].toInt() - 1].toObject()["declination"].toDouble();
    if (std::fabs(da) < 1 || std::fabs(db) < 1) continue;  // near the equator either reading may be the nearer
    EXPECT_EQ(a["declination"].toString(), (da > 0) == (db > 0) ? "parallel" : "contra-parallel")
        << a["a"].toInt() << "-" << a["b"].toInt();
    seen.insert(a["declination"].toString());
  }
  EXPECT_EQ(seen, (std::set<QString>{"parallel", "contra-parallel"}));
  // The readable chart names them apart, as many of each as the JSON holds.
  std::map<QString, int> named;
  for (const QJsonValue& v : QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object()["aspects"].toArray())
    if (v.toObject().contains("declination")) ++named[v.toObject()["declination"].toString()];
  const Outcome text = run(chart({"--date", "15.09.2006", "--time", "12:00:00", "--zone", "00.00 GMT"}));
  std::map<QString, int> lines;
  std::istringstream in(text.out);
  for (std::string line; std::getline(in, line);) {
    if (line.find("Contraparalelo") != std::string::npos) ++lines["contra-parallel"];
    if (line.find("Paralelo") != std::string::npos) ++lines["parallel"];
  }
  EXPECT_EQ(lines, named) << text.out;
  // In English, from the language table.
  std::filesystem::copy(std::filesystem::path(VELORIN_PROGRAM_DIR) / "_LNG", path("_LNG"));
  const Outcome english =
      run(chart({"--date", "15.09.2006", "--time", "12:00:00", "--zone", "00.00 GMT", "--language", "1"}));
  EXPECT_NE(english.out.find("Contra-parallel"), std::string::npos) << english.out;
}

TEST_F(CommandLine, ChartAsTable) {
  Outcome r = run(chart());
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("Sol               25 Peixes 04'41\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Vênus             22 Áries 13'03\" R"), std::string::npos) << r.out;
}

TEST_F(CommandLine, MissingFieldsComeFromTheDefaultChart) {
  Outcome r = run({"chart", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("\"place\":\"São Paulo. SP\""), std::string::npos) << r.out.substr(0, 300);
}

TEST_F(CommandLine, SettingsFileAndOverrides) {
  ASSERT_EQ(run(chart()).code, 0);
  const std::string before = settingsText();
  // A hand-edited house system changes the next chart's cusps.
  {
    std::string text = before;
    auto at = text.find("SCMapa=9");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 8, "SCMapa=6");
    std::ofstream(path("_CFG/V0.INI")) << text;
  }
  Outcome placidus = run(chart({"--json"}));
  ASSERT_EQ(placidus.code, 0) << placidus.err;
  EXPECT_NE(placidus.out.find("\"houseSystem\":6"), std::string::npos);
  const std::string edited = settingsText();
  // --set and the technique options hold for this run only; the file stays as it was.
  Outcome koch = run(chart({"--set", "Técnica:SCMapa=3", "--json"}));
  EXPECT_NE(koch.out.find("\"houseSystem\":3"), std::string::npos);
  Outcome sidereal = run(chart({"--zodiac", "8", "--house-system", "1", "--json"}));
  ASSERT_EQ(sidereal.code, 0) << sidereal.err;
  EXPECT_NE(sidereal.out.find("\"zodiacMode\":8"), std::string::npos);
  EXPECT_NE(sidereal.out.find("\"houseSystem\":1"), std::string::npos);
  EXPECT_EQ(settingsText(), edited);
}

TEST_F(CommandLine, EachBadFieldExitsWithTwoAndOneLine) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--date", "31.04.2001"}, "invalid date: 31.04.2001\n"},
      {{"--date", "01.01.6000"}, "invalid date: 01.01.6000 (outside the ephemeris"},
      {{"--time", "25:10:00"}, "invalid time: 25:10:00\n"},
      {{"--lat", "91.00.00 N"}, "invalid latitude: 91.00.00 N\n"},
      {{"--lon", "046.38.00 N"}, "invalid longitude: 046.38.00 N\n"},
      {{"--zone", "3 W"}, "invalid zone: 3 W\n"},
      {{"--house-system", "16"}, "invalid house system: 16\n"},
      {{"--zodiac", "x"}, "invalid zodiac: x\n"},
      {{"--set", "Técnica:Nada=1"}, "invalid setting: Técnica:Nada=1\n"},
      {{"--set", "SCMapa=1"}, "invalid setting: SCMapa=1\n"},
      {{"--bogus"}, "unknown option: --bogus\n"},
  };
  for (const auto& [extra, message] : cases) {
    Outcome r = run(chart(extra));
    EXPECT_EQ(r.code, 2) << message;
    EXPECT_EQ(r.err.rfind(message, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  Outcome missing = run({"chart", "--date"});
  EXPECT_EQ(missing.code, 2);
  EXPECT_EQ(missing.err, "missing value for --date\n");
  EXPECT_EQ(run({"frobnicate"}).code, 2);
  EXPECT_EQ(run({"--version"}).code, 0);
}

TEST_F(CommandLine, AProgramFolderWithoutDefaultsFails) {
  std::filesystem::remove(path("_CFG/V0Def.INI"));
  Outcome r = run(chart());
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("V0Def.INI"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace velorin
