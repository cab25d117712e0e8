// velorin charts facts add|list|remove and chart --technique rectification on a stored chart.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sstream>

#include "app/command_line.h"
#include "app/program_folder_fixture.h"
#include "data/chart_database.h"

namespace velorin {
namespace {

struct Outcome {
  int code;
  std::string out, err;
  QJsonObject json() const { return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object(); }
};

// Each test starts from a fresh program folder holding one chart stored as "Maria"; `id` keeps its
// key so `marked()` can read the chart's row directly.
class RectificationCommand : public testing::ProgramFolder {
 protected:
  void SetUp() override {
    ProgramFolder::SetUp();
    id = storeSampleChart("Maria");
    // A key of 0 means the sample chart could not be stored, and a fatal assertion in SetUp stops
    // the test body from running.
    ASSERT_GT(id, 0);
  }
  Outcome run(std::vector<std::string> args) {
    // Puts `--home` and the test's own folder before the caller's arguments, so every command
    // reads and writes only this folder.
    args.insert(args.begin(), {"--home", home()});
    std::ostringstream out, err;
    const int code = runCommandLine(args, out, err);
    return {code, out.str(), err.str()};
  }
  QJsonArray facts() {
    // Gives the facts in the order they are listed, as the "events" array of the JSON output. A
    // failed listing is reported, and it yields an empty array because the output does not parse.
    const Outcome o = run({"charts", "facts", "list", "--stored", "Maria", "--json"});
    EXPECT_EQ(o.code, 0) << o.err;
    return o.json()["events"].toArray();
  }
  // Reads the chart's `hasFacts` flag straight from the chart table. This checks the stored
  // record, not the command's report.
  bool marked() {
    TaqMPP db;
    EXPECT_TRUE(db.open(QString::fromStdString(path("_MPP").string())));
    return db.chart(id)->hasFacts;
  }
  int id = 0;
};

TEST_F(RectificationCommand, FactsAreAddedScoredAndRemoved) {
  // The first angle aspect the fact date has: the cells without one are refused, writing nothing.
  std::string chosen;
  // Tries aspects "s:c:3" for s from 1 to 4 and c from 1 to 10, stopping at the first one
  // accepted. That is at most 40 tries. The trailing 3 is the weight checked on the listed aspect
  // further down.
  for (int s = 1; s <= 4 && chosen.empty(); ++s)
    for (int c = 1; c <= 10 && chosen.empty(); ++c) {
      const std::string aspect = std::to_string(s) + ":" + std::to_string(c) + ":3";
      const Outcome o = run({"charts", "facts", "add", "--stored", "Maria", "--fact", "Casamento",
                             "--date", "10.06.2010", "--importance", "3", "--aspect", aspect});
      // Every rejected try must carry the "no aspect" message. The count of two events later
      // confirms that rejected tries stored nothing.
      if (o.code == 0) chosen = aspect;
      else EXPECT_NE(o.err.find("has no aspect on that date"), std::string::npos) << o.err;
    }
  ASSERT_FALSE(chosen.empty());
  // This date is given with a leading "+" and no aspect. Both dates are listed back with the sign,
  // so a date entered without it is stored in the signed form.
  ASSERT_EQ(run({"charts", "facts", "add", "--stored", "Maria", "--fact", "Casamento", "--date", "+10.06.2011"}).code, 0);
  EXPECT_TRUE(marked());

  struct Refused {
    std::vector<std::string> args;
    const char* message;
  };
  // Each case must exit with 2 and its message. The duplicate repeats the stored fact and date.
  // "31.02.2010" is no calendar day. "5:1" is refused as an aspect. "Ninguém" is not stored. Index
  // 3 is past the two facts, and a listing needs a chart.
  for (const Refused& r : std::vector<Refused>{
           {{"add", "--stored", "Maria", "--fact", "Casamento", "--date", "10.06.2010"}, "duplicate fact"},
           {{"add", "--stored", "Maria", "--fact", "Casamento", "--date", "31.02.2010"}, "invalid date"},
           {{"add", "--stored", "Maria", "--fact", "Casamento", "--date", "1.1.2000", "--aspect", "5:1"}, "invalid aspect angle"},
           {{"add", "--stored", "Ninguém", "--fact", "Casamento", "--date", "1.1.2000"}, "no stored chart named"},
           {{"remove", "--stored", "Maria", "--index", "3"}, "no such fact"},
           {{"list"}, "needs --stored"}}) {
    std::vector<std::string> args{"charts", "facts"};
    args.insert(args.end(), r.args.begin(), r.args.end());
    const Outcome o = run(args);
    EXPECT_EQ(o.code, 2) << r.message;
    EXPECT_NE(o.err.find(r.message), std::string::npos) << o.err;
  }

  QJsonArray events = facts();
  ASSERT_EQ(events.size(), 2);
  const QJsonObject wedding = events[0].toObject();
  EXPECT_EQ(wedding["fact"].toString(), "Casamento");
  EXPECT_EQ(wedding["date"].toString(), "+10.06.2010");
  EXPECT_EQ(wedding["importance"].toInt(), 3);
  ASSERT_EQ(wedding["aspects"].toArray().size(), 1);
  EXPECT_EQ(wedding["aspects"].toArray()[0].toObject()["weight"].toInt(), 3);

  const Outcome chart = run({"chart", "--stored", "Maria", "--technique", "rectification", "--json"});
  ASSERT_EQ(chart.code, 0) << chart.err;
  const QJsonObject tables = chart.json()["tables"].toObject();
  EXPECT_EQ(tables["events"].toArray(), events);
  const QJsonArray trials = tables["trials"].toArray();
  // 81 trial times, the first at -40 minutes. Entry 40 is the middle one.
  ASSERT_EQ(trials.size(), 81);
  EXPECT_EQ(trials[0].toObject()["minutes"].toInt(), -40);
  EXPECT_TRUE(trials[40].toObject()["jdUT"].isDouble());
  EXPECT_GT(trials[40].toObject()["score"].toDouble(), 0);
  const QJsonObject best = tables["best"].toArray()[0].toObject();
  EXPECT_GT(best["score"].toDouble(), 0);
  // The chart printed with the rectification is the one at the best trial's time, agreeing to 1e-6
  // days.
  EXPECT_NEAR(chart.json()["jdUT"].toDouble(), best["jdUT"].toDouble(), 1e-6) << "the chart of the best time";

  // Removal by fact and date matches the stored "+10.06.2010" even though it is written here
  // without the sign.
  ASSERT_EQ(run({"charts", "facts", "remove", "--stored", "Maria", "--fact", "Casamento", "--date", "10.06.2010"}).code, 0);
  events = facts();
  ASSERT_EQ(events.size(), 1);
  EXPECT_EQ(events[0].toObject()["date"].toString(), "+10.06.2011");
  // Indices count from 1: with one fact left, index 1 removes it, while index 3 was refused when
  // there were two.
  ASSERT_EQ(run({"charts", "facts", "remove", "--stored", "Maria", "--index", "1"}).code, 0);
  EXPECT_TRUE(facts().isEmpty());
  EXPECT_FALSE(marked()) << "a chart without facts loses its mark";

  // Rectification reads facts from a stored chart, so without `--stored` it is refused with exit
  // 2.
  const Outcome unstored = run({"chart", "--technique", "rectification", "--json"});
  EXPECT_EQ(unstored.code, 2);
  EXPECT_EQ(unstored.err, "rectification needs --stored NAME\n");
}

// A fact longer than its 50 characters is cut between whole characters and the cut is said;
// thirty emoji fit whole (60 UTF-16 units, 30 characters).
TEST_F(RectificationCommand, LongFactsAreCutOnWholeCharactersAndSaidSo) {
  std::string emoji;
  // Each emoji is 4 UTF-8 bytes, 2 UTF-16 units and one character. Thirty of them make 120 bytes,
  // 60 units and 30 characters.
  for (int i = 0; i < 30; ++i) emoji += "\xF0\x9F\x98\x80";
  const Outcome whole =
      run({"charts", "facts", "add", "--stored", "Maria", "--fact", emoji, "--date", "10.06.2010"});
  ASSERT_EQ(whole.code, 0) << whole.err;
  EXPECT_EQ(whole.err, "");
  const std::string longFact = "x" + emoji + emoji;  // 61 characters
  const Outcome cut = run(
      {"charts", "facts", "add", "--stored", "Maria", "--fact", longFact, "--date", "11.06.2010"});
  ASSERT_EQ(cut.code, 0) << cut.err;
  // The kept text is "x" plus 49 whole emoji: 1 + 49 × 4 = 197 bytes and 50 characters. A cut at
  // 50 UTF-16 units would instead split the 25th emoji in half.
  const std::string kept = longFact.substr(0, 1 + 49 * 4);
  EXPECT_EQ(cut.err, "fact \"" + kept + "\" cut to 50 characters\n");
  TaqMPP db;
  ASSERT_TRUE(db.open(QString::fromStdString(path("_MPP").string())));
  // The facts come back in the order they were added, so the uncut emoji come first and the cut
  // text second.
  const std::vector<StoredFact> stored = db.facts(id);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].description.toStdString(), emoji);
  EXPECT_EQ(stored[1].description.toStdString(), kept);
}

}  // namespace
}  // namespace velorin
