// The timeline's events on the command line: the periods in orb with their passes, the
// retrograde shadows and the next or previous event, as JSON rows.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "app/command_line.h"
#include "app/program_folder_fixture.h"

namespace velorin {
namespace {

class TimelineCommand : public velorin::testing::ProgramFolder {
 protected:
  // The program folder with the shipped language table, for the pictures' captions.
  void SetUp() override {
    ProgramFolder::SetUp();
    // The recursive copy brings the whole _LNG folder into every test's home before any test runs.
    std::filesystem::copy(std::filesystem::path(VELORIN_PROGRAM_DIR) / "_LNG", path("_LNG"),
                          std::filesystem::copy_options::recursive);
  }
  struct Outcome {
    int code;
    std::string out, err;
    // The events commands put their rows under "events". Unparsable output gives an empty array.
    QJsonArray rows() const { return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object()["events"].toArray(); }
  };
  Outcome run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--home", home()});
    // The birth is appended after the caller's options, with the day time 14:30 fixed.
    for (const char* a : {"--date", "15.03.1985", "--time", "14:30:00", "--zone", "03.00 W", "--lat", "23.33.00 S",
                          "--lon", "046.38.00 W"})
      args.emplace_back(a);
    std::ostringstream out, err;
    const int code = runCommandLine(args, out, err);
    return {code, out.str(), err.str()};
  }
  // 1 January 2026 and the end of 31 December 2026 on the clocks of São Paulo (03.00 W).
  static constexpr double kFrom = 2461041.5 + 3.0 / 24, kTo = kFrom + 365;
};

TEST_F(TimelineCommand, PeriodsOfEveryTechniqueKeepTheirContract) {
  // "--technique all" with a 1.5° orb over a whole year must yield more than a hundred periods.
  const Outcome r = run({"events", "timeline", "--from", "01.01.2026", "--to", "31.12.2026", "--technique", "all",
                         "--orb", "1.5", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const QJsonArray rows = r.rows();
  ASSERT_GT(rows.size(), 100);
  std::set<std::string> techniques;
  std::set<int> angles;
  for (const QJsonValue& v : rows) {
    const QJsonObject o = v.toObject();
    // QJsonObject keeps its keys sorted, so the expected list is alphabetical and a row must have
    // exactly these eight.
    ASSERT_EQ(o.keys(), (QStringList{"aspect", "body", "entersOrb", "leavesOrb", "natal", "orb", "passes", "technique"}));
    const std::string technique = o["technique"].toString().toStdString();
    techniques.insert(technique);
    const int body = o["body"].toInt();
    EXPECT_GE(body, 1);
    // Transits stop at body 10. The other techniques also reach 11 and 12, which are collected in
    // the set named angles.
    EXPECT_LE(body, technique == "transits" ? 10 : 12);
    if (body > 10) angles.insert(body);
    EXPECT_GE(o["natal"].toInt(), 1);
    EXPECT_LE(o["natal"].toInt(), 12);
    EXPECT_DOUBLE_EQ(o["orb"].toDouble(), 1.5);
    // A null moment lies outside the span; a given one within it, in order with the passes.
    double last = kFrom;
    if (!o["entersOrb"].isNull()) last = o["entersOrb"].toDouble();
    EXPECT_GE(last, kFrom - 1e-9);
    // Each pass must come at or after the previous one and after entering orb, and its motion is
    // direct ("D") or retrograde ("R").
    for (const QJsonValue& p : o["passes"].toArray()) {
      EXPECT_GE(p["jdUT"].toDouble(), last);
      last = p["jdUT"].toDouble();
      EXPECT_TRUE(p["motion"] == "D" || p["motion"] == "R");
    }
    // A given leavesOrb follows the last pass and stays within kTo.
    if (!o["leavesOrb"].isNull()) {
      EXPECT_GE(o["leavesOrb"].toDouble(), last);
      EXPECT_LE(o["leavesOrb"].toDouble(), kTo + 1e-9);
    }
  }
  // "all" means exactly these three techniques, and each must contribute at least one row.
  EXPECT_EQ(techniques, (std::set<std::string>{"progressions", "solar-arc", "transits"}));
  EXPECT_FALSE(angles.empty());

  // The default: transits alone, with the context's orbs.
  const Outcome transits = run({"events", "timeline", "--from", "01.01.2026", "--to", "31.01.2026", "--json"});
  ASSERT_EQ(transits.code, 0) << transits.err;
  // Without --technique only transits are produced.
  for (const QJsonValue& v : transits.rows()) EXPECT_EQ(v["technique"], "transits");
}

TEST_F(TimelineCommand, ShadowsAndTheNextEventAcrossTheYearsEnd) {
  const Outcome shadows = run({"events", "shadows", "--from", "01.01.2026", "--to", "31.12.2026", "--json"});
  ASSERT_EQ(shadows.code, 0) << shadows.err;
  ASSERT_GE(shadows.rows().size(), 3);
  for (const QJsonValue& v : shadows.rows()) {
    // Each row runs in strict order: shadow begins, station retrograde, station direct, shadow
    // ends. The retrograde station lies on or after the span's start.
    EXPECT_LT(v["shadowBegins"].toDouble(), v["retrograde"].toDouble());
    EXPECT_LT(v["retrograde"].toDouble(), v["direct"].toDouble());
    EXPECT_LT(v["direct"].toDouble(), v["shadowEnds"].toDouble());
    EXPECT_GE(v["retrograde"].toDouble(), kFrom);
  }
  // 31 December 2025, 23:30 in the birth zone: 1 January 2026, 02:30 UT.
  const double at = kFrom - 0.5 / 24;
  for (const char* kind : {"transits", "ingresses", "stations"}) {
    const Outcome next = run({"events", "next", "--at", "31.12.2025", "--at-time", "23:30:00", "--kind", kind, "--json"});
    const Outcome previous = run({"events", "next", "--at", "31.12.2025", "--at-time", "23:30:00", "--kind", kind,
                                  "--previous", "--json"});
    ASSERT_EQ(next.code, 0) << next.err;
    ASSERT_EQ(previous.code, 0) << previous.err;
    // events next gives exactly one row, after the moment, or before it with --previous.
    ASSERT_EQ(next.rows().size(), 1) << kind;
    ASSERT_EQ(previous.rows().size(), 1) << kind;
    EXPECT_GT(next.rows()[0].toObject()["jdUT"].toDouble(), at) << kind;
    EXPECT_LT(previous.rows()[0].toObject()["jdUT"].toDouble(), at) << kind;
    EXPECT_TRUE(next.rows()[0].toObject().contains("date")) << kind;
  }
  // --at-zone moves the moment: an hour of UT earlier in a zone an hour further east.
  const Outcome east = run({"events", "next", "--at", "31.12.2025", "--at-time", "23:30:00", "--at-zone", "02.00 W",
                            "--kind", "ingresses", "--json"});
  ASSERT_EQ(east.code, 0) << east.err;
  // At 02.00 W, 23:30 local is 01:30 UT, which is at − 1/24. The next ingress must fall after that
  // earlier moment.
  EXPECT_GT(east.rows()[0].toObject()["jdUT"].toDouble(), at - 1.0 / 24);
}

TEST_F(TimelineCommand, PicturesAndPrintedSheets) {
  // A year of every technique and body: the rows continue over several landscape sheets, each
  // with the caption in the language asked for.
  const std::string pdf = path("timeline.pdf");
  const Outcome printed = run({"print", "--technique", "timeline", "--from", "01.01.2026", "--to", "31.12.2026",
                               "--bodies", "all", "--language", "0", "--pdf", pdf});
  ASSERT_EQ(printed.code, 0) << printed.err;
  QProcess text;
  text.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  ASSERT_TRUE(text.waitForFinished(60000));
  // pdftotext separates pages with form feeds, so splitting on '\f' gives one string per sheet.
  const QStringList sheets = QString::fromUtf8(text.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
  ASSERT_GE(sheets.size(), 3);
  for (const QString& sheet : sheets) EXPECT_TRUE(sheet.contains("Linha do tempo")) << sheet.left(200).toStdString();
  QProcess info;
  info.start("pdfinfo", {QString::fromStdString(pdf)});
  ASSERT_TRUE(info.waitForFinished(60000));
  EXPECT_TRUE(info.readAllStandardOutput().contains("842 x 595 pts"));  // A4 landscape
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--technique", "timeline", "--png", path("t.png")},
        std::vector<std::string>{"--technique", "graphic-ephemeris", "--param", "22.5", "--svg", path("g.svg")},
        std::vector<std::string>{"--technique", "graphic-ephemeris", "--declination", "--pdf", path("g.pdf")}}) {
    // Every picture covers two years in language 1. The technique options are appended, so the
    // output path is always the last argument.
    std::vector<std::string> all{"render", "--from", "01.01.2026", "--to", "31.12.2027", "--language", "1"};
    all.insert(all.end(), args.begin(), args.end());
    const Outcome r = run(all);
    ASSERT_EQ(r.code, 0) << r.err;
    // The file's size is read from the path given as the last argument. Over 1000 bytes shows that
    // something was drawn, not just an empty file.
    EXPECT_GT(std::filesystem::file_size(args.back()), 1000u) << args.back();
  }
}

TEST_F(TimelineCommand, OptionsOfOtherKindsAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"events", "shadows", "--from", "01.01.2026", "--to", "31.12.2026", "--orb", "2"}, "--orb goes with events timeline"},
      {{"events", "timeline", "--from", "01.01.2026", "--to", "31.12.2026", "--orb", "0"}, "invalid --orb"},
      {{"events", "timeline", "--from", "01.01.2026", "--to", "31.12.2026", "--technique", "primary"}, "invalid --technique"},
      {{"events", "next", "--from", "01.01.2026", "--to", "31.12.2026"}, "events next needs --at"},
      {{"events", "next", "--at", "01.01.2026", "--kind", "eclipses"}, "invalid --kind"},
      {{"events", "transits", "--at", "01.01.2026"}, "--at options go with events next"},
      {{"render", "--technique", "graphic-ephemeris", "--param", "60", "--from", "01.01.2026", "--to", "31.12.2026",
        "--png", "x.png"},
       "the modulus"},
      {{"render", "--technique", "timeline", "--png", "x.png"}, "timeline needs --from DATE and --to DATE"},
      {{"chart", "--technique", "timeline"}, "drawn by render and print"},
  };
  for (const Case& c : cases) {
    const Outcome r = run(c.args);
    // Only a nonzero exit is required here; the message fragment identifies which check refused.
    EXPECT_NE(r.code, 0) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace velorin
