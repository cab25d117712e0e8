// What the command line answers must be true: the date of a Julian chart as it was entered,
// moments outside the ephemeris refused, settings outside their range refused or replaced,
// houses that cannot be cast at a latitude named, every option checked.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "app/program_folder_fixture.h"

namespace velorin {
namespace {

struct Outcome {
  int code;
  std::string out, err;
  QJsonObject json() const {
    return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object();
  }
};

class TrueAnswers : public velorin::testing::ProgramFolder {
 protected:
  Outcome run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--home", home()});
    std::ostringstream out, err;
    const int code = runCommandLine(args, out, err);
    return {code, out.str(), err.str()};
  }
  std::string write(const std::string& name, const std::string& text) {
    const std::string file = path(name).string();
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  std::string read(const std::string& name) {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The settings file as a first run makes it, with `from` replaced by `to` (once).
  void editSettings(const std::string& from, const std::string& to) {
    ASSERT_EQ(run({"chart"}).code, 0);
    std::string text = read("_CFG/V0.INI");
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    write("_CFG/V0.INI", text.replace(at, from.size(), to));
  }
  static std::size_t lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  }
};

// The JSON gives a Julian date as it was entered, as the text output does, with its calendar.
TEST_F(TrueAnswers, AJulianChartKeepsItsDateInJson) {
  const std::vector<std::string> birth = {"--date",     "+01.01.1000", "--julian",   "--time",
                                          "12:00:00",   "--zone",      "00.00 GMT",  "--lat",
                                          "41.54.00 N", "--lon",       "012.29.00 E"};
  std::vector<std::string> args = {"chart"};
  args.insert(args.end(), birth.begin(), birth.end());
  Outcome text = run(args);
  ASSERT_EQ(text.code, 0) << text.err;
  EXPECT_NE(text.out.find("\n01.01.1000 J  12:00:00"), std::string::npos)
      << text.out.substr(0, 200);
  args.push_back("--json");
  Outcome json = run(args);
  ASSERT_EQ(json.code, 0) << json.err;
  EXPECT_EQ(json.json()["dateText"].toString(), "+01.01.1000");
  EXPECT_EQ(json.json()["calendar"].toInt(), 0);
  // The batch prints the same record.
  const std::string file =
      write("julian.csv",
            "name,date,time,zone,lat,lon,place,julian,dst\n"
            "A,+01.01.1000,12:00:00,00.00 GMT,41.54.00 N,012.29.00 E,Roma,1,\n");
  Outcome batch = run({"chart", "--batch", file, "--json"});
  ASSERT_EQ(batch.code, 0) << batch.err;
  EXPECT_NE(batch.out.find("\"dateText\":\"+01.01.1000\""), std::string::npos)
      << batch.out.substr(0, 200);
  EXPECT_NE(batch.out.find("\"calendar\":0"), std::string::npos);
}

// A search that runs off either end of the ephemeris finds a moment without bodies: refused.
TEST_F(TrueAnswers, MomentsFoundBeyondTheEphemerisAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--technique", "phase", "--param", "0", "--date", "-20.11.5402"},
       "invalid date: the moment found, -13.11.5402"},
      {{"--technique", "ingress", "--param", "10", "--param2", "1", "--date", "+31.12.5399"},
       "invalid date: the moment found, +09.05.5400"},
      {{"--technique", "return", "--param", "1", "--at", "+30.12.5399"},
       "invalid --at: nothing found from +30.12.5399"},
      {{"--technique", "lunations", "--at", "+01.06.5399"},
       "invalid --at: the lunations table reaches +"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"chart", "--json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome r = run(args);
    EXPECT_EQ(r.code, 2) << c.message;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
    EXPECT_NE(r.err.find("the ephemeris (-19.11.5402 to +31.12.5399)\n"), std::string::npos)
        << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  // A phase found inside the range is a chart with its bodies.
  const Outcome inside =
      run({"chart", "--json", "--technique", "phase", "--param", "0", "--date", "-20.12.5402"});
  ASSERT_EQ(inside.code, 0) << inside.err;
  EXPECT_TRUE(inside.json()["bodies"].toArray()[0].toObject()["computed"].toBool());
}

// On the command line a value outside its key's range is refused, naming the key.
TEST_F(TrueAnswers, SettingValuesOutsideTheirRangeAreRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"Técnica:SCMapa=999999", "SCMapa takes 0..15"}, {"Técnica:SCMapa=-1", "SCMapa takes 0..15"},
      {"Técnica:SCMapa=abc", "SCMapa takes 0..15"},    {"Técnica:SCMapa=NaN", "SCMapa takes 0..15"},
      {"Técnica:ZodOc=13", "ZodOc takes 0..12"},       {"Técnica:Helio=yes", "Helio takes 0 or 1"},
  };
  for (const auto& [setting, why] : cases) {
    const Outcome r = run({"chart", "--json", "--set", setting});
    EXPECT_EQ(r.code, 2) << setting;
    EXPECT_EQ(r.err, "invalid setting: " + std::string(setting) + " (" + why + ")\n");
    EXPECT_TRUE(r.out.empty());
  }
  EXPECT_EQ(run({"chart", "--json", "--set", "Técnica:SCMapa=15"}).code, 0);
}

// Read from V0.INI, such a value gives way to the default, and a warning names the file, the
// key and the value; a chart text that does not read no longer stops every chart.
TEST_F(TrueAnswers, SettingValuesOutOfRangeInTheFileFallBackWithAWarning) {
  editSettings("SCMapa=9", "SCMapa=999999");
  editSettings("Hora=08:45:00", "Hora=-9999999999");
  const Outcome r = run({"chart", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.json()["houseSystem"].toInt(), 9);
  EXPECT_EQ(r.json()["timeText"].toString(), "08:45:00");
  const std::string file = path("_CFG/V0.INI").string();
  EXPECT_NE(r.err.find("velorin: warning: " + file +
                       ": [Técnica] SCMapa=999999 is not 0..15; 9 is used instead\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find(file + ": [Mapa Padrão] Hora=-9999999999 is not a time as hh:mm:ss"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(lines(r.err), 2u) << r.err;
  // The file keeps what the user wrote.
  EXPECT_NE(read("_CFG/V0.INI").find("SCMapa=999999"), std::string::npos);
}

// A damaged V0.INI: a copy is kept, the defaults stand for what cannot be read, what can be
// read stays, and a warning says so; the chart is computed on the shipped ephemeris folder.
TEST_F(TrueAnswers, ADamagedSettingsFileIsKeptAndRepaired) {
  std::string damaged = "[Técnica]\nSCMapa=3\n";
  for (int i = 0; i < 600; ++i) damaged += static_cast<char>((i * 37) % 256);
  damaged += "\nno settings here\n\x01\x02\n";
  write("_CFG/V0.INI", damaged);
  const Outcome r = run({"chart", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.json()["houseSystem"].toInt(), 3);
  EXPECT_TRUE(r.json()["bodies"].toArray()[0].toObject()["computed"].toBool());
  const std::string copy = path("_CFG/V0.INI.unreadable").string();
  EXPECT_EQ(read("_CFG/V0.INI.unreadable"), damaged);
  EXPECT_EQ(r.err.rfind("velorin: warning: " + path("_CFG/V0.INI").string() + ": ", 0), 0u)
      << r.err;
  EXPECT_NE(
      r.err.find(
          "unreadable lines; the defaults stand for them, and the file as it was is kept as " +
          copy + "\n"),
      std::string::npos)
      << r.err;
  EXPECT_EQ(lines(r.err), 1u) << r.err;
  // Repaired once: the next run has nothing to say.
  const Outcome again = run({"chart", "--json"});
  EXPECT_EQ(again.code, 0);
  EXPECT_EQ(again.err, "");
}

// Where the house system cannot be cast at the latitude, the JSON and the text say which
// system's cusps stand.
TEST_F(TrueAnswers, PolarHousesSayWhichSystemStands) {
  const std::vector<std::string> polar = {"chart", "--lat", "80.00.00 N", "--house-system", "6"};
  std::vector<std::string> args = polar;
  args.push_back("--json");
  const Outcome json = run(args);
  ASSERT_EQ(json.code, 0) << json.err;
  EXPECT_EQ(json.json()["houseSystem"].toInt(), 6);
  EXPECT_EQ(json.json()["houseWarning"].toString(),
            "house system 6 cannot be cast at latitude 80.00.00 N; the cusps are Porphyry's (7)");
  const Outcome text = run(polar);
  ASSERT_EQ(text.code, 0) << text.err;
  EXPECT_NE(
      text.out.find(
          "\nhouse system 6 cannot be cast at latitude 80.00.00 N; the cusps are Porphyry's (7)\n"),
      std::string::npos)
      << text.out;
  const Outcome home = run({"chart", "--house-system", "6", "--json"});
  EXPECT_FALSE(home.json().contains("houseWarning"));
}

// Every option is checked, whether the command or the technique uses it or not.
TEST_F(TrueAnswers, EveryOptionIsChecked) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"chart", "--date", "01/01/2000"}, "invalid date: 01/01/2000\n"},
      {{"chart", "--at", "garbage"}, "invalid --at: garbage\n"},
      {{"chart", "--at-time", "25:00:00"}, "invalid --at-time: 25:00:00\n"},
      {{"chart", "--at-zone", "x"}, "invalid --at-zone: x\n"},
      {{"chart", "--at-lat", "x"}, "invalid --at-lat: x\n"},
      {{"chart", "--technique", "synastry", "--partner-date", "1.1.2000"},
       "invalid partner date: 1.1.2000\n"},
      {{"chart", "--batch", "", "--json"}, "invalid --batch: an empty file name\n"},
      {{"events", "conjunctions", "--from", "01.01.2000", "--to", "01.01.2001", "--pair", ""},
       "invalid --pair: "},
      {{"events", "phases", "--from", "2000-01-01", "--to", "01.01.2001"},
       "invalid --from: 2000-01-01\n"},
      {{"atlas", "find", "Lisboa", "--date", ""}, "invalid date: \n"},
      {{"charts", "facts", "add", "--stored", "Ana", "--fact", " ", "--date", "01.01.2000"},
       "invalid fact: an empty text\n"},
      {{"--screenshot", ""}, "invalid --screenshot: an empty file name\n"},
  };
  for (const auto& [args, message] : cases) {
    const Outcome r = run(args);
    EXPECT_EQ(r.code, 2) << message;
    EXPECT_EQ(r.err.rfind(message, 0), 0u) << r.err;
    EXPECT_EQ(lines(r.err), 1u) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

// The drawing commands need no display: with one named that cannot be reached they draw
// offscreen; a platform that cannot start is said in one line, exit code 1, as the
// workstation says when it has no display.
TEST_F(TrueAnswers, DrawingNeedsNoDisplay) {
  auto velorin = [&](const QStringList& args, const QMap<QString, QString>& env) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) e.remove(name);
    for (auto it = env.begin(); it != env.end(); ++it) e.insert(it.key(), it.value());
    QProcess p;
    p.setProcessEnvironment(e);
    p.start(VELORIN_EXECUTABLE, QStringList{"--home", QString::fromStdString(home())} + args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return Outcome{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                   p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
  };
  const QString png = QString::fromStdString(path("wheel.png").string());
  const QString pdf = QString::fromStdString(path("page.pdf").string());
  const QMap<QString, QString> unreachable{{"DISPLAY", ":97531"}};
  Outcome render = velorin({"render", "--png", png}, unreachable);
  EXPECT_EQ(render.code, 0) << render.err;
  EXPECT_TRUE(std::filesystem::file_size(path("wheel.png")) > 1000);
  Outcome print = velorin({"print", "--pdf", pdf}, unreachable);
  EXPECT_EQ(print.code, 0) << print.err;
  EXPECT_TRUE(std::filesystem::exists(path("page.pdf")));
  const std::pair<QStringList, QMap<QString, QString>> refused[] = {
      {{"render", "--png", png}, {{"QT_QPA_PLATFORM", "bogus"}}},
      {{}, unreachable},
  };
  for (const auto& [args, env] : refused) {
    const Outcome r = velorin(args, env);
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.err.rfind("velorin: no display: ", 0), 0u) << r.err;
    EXPECT_EQ(lines(r.err), 1u) << r.err;
  }
}

}  // namespace
}  // namespace velorin
