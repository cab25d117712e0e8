// The zone in force at every date of a place: a chart born under Brazilian summer time (São
// Paulo, December 1985, 02.00 W) meets dates at which São Paulo keeps 03.00 W all year, in the
// prediction date, the partner's entry and the events of the sky, and the window casts the
// chart the command line casts for the same data.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTableWidget>
#include <QTest>

#include "technique_tab_fixture.h"
#include "ui/data_entry.h"
#include "ui/events_window.h"

namespace velorin {
namespace {

const std::vector<std::string> kBirthOptions = {
    "--name",      "Maria",  "--place",    "São Paulo", "--date",
    "+15.12.1985", "--time", "14:00:00",   "--zone",    "02.00 W",
    "--dst",       "--lat",  "23.33.00 S", "--lon",     "046.38.00 W"};

class ZoneInForce : public velorin::testing::TechniqueTab {
 protected:
  void SetUp() override {
    TechniqueTab::SetUp();
    BirthEntry e;
    e.name = "Maria";
    e.place = "São Paulo";
    e.date = "15.12.1985";
    e.time = "14:00:00";
    e.zone = "02.00 W";
    e.daylightSaving = true;
    e.latitude = "23.33.00 S";
    e.longitude = "046.38.00 W";
    ASSERT_EQ(window->showNatal(e), EntryRefusal::None);
    for (int slot = 2; slot <= 4; ++slot) ws->workspace->copyBirthData(1, slot);
  }

  // `velorin` on this program folder, its JSON answer.
  QJsonObject command(const std::vector<std::string>& args) {
    QStringList list{"--home", QString::fromStdString(home.folder())};
    for (const std::string& a : args) list << QString::fromStdString(a);
    QProcess p;
    p.start(VELORIN_EXECUTABLE, list);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
  }
  QJsonObject chartCommand(std::vector<std::string> tail) {
    std::vector<std::string> args{"chart"};
    args.insert(args.end(), kBirthOptions.begin(), kBirthOptions.end());
    args.insert(args.end(), tail.begin(), tail.end());
    return command(args);
  }

  // The prediction date typed as the user does: a double click on the date, the digits, Enter.
  void typePredictionDate(const char* digits) {
    QTest::mouseDClick(dateBar<QLabel>("LBDataPrev"), Qt::LeftButton);
    auto* edit = dateBar<QLineEdit>("EDDataPrev");
    edit->selectAll();
    QTest::keyClicks(edit, digits);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  const BirthData& predicted() { return ws->workspace->slot(2).birth; }
  // A field of the main window's date bar (the conjunction development has a bar of its own).
  template <class T>
  T* dateBar(const char* name) {
    T* found = prediction()->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
};

TEST_F(ZoneInForce, ThePredictionDateTakesTheZoneOfItsDateAsTheCommandLineDoes) {
  clickTab(kProgressionsTechnique);
  ASSERT_EQ(window->techniqueCode(), kProgressionsTechnique);
  // A summer a month after the birth: still 02.00 W; 2026: 03.00 W, summer time abolished.
  const struct {
    const char* typed;
    const char* at;
    const char* zone;
    bool daylight;
  } cases[] = {{"15011986", "15.01.1986", "02.00 W", true},
               {"13122026", "13.12.2026", "03.00 W", false},
               {"15071988", "15.07.1988", "03.00 W", false}};
  for (const auto& c : cases) {
    typePredictionDate(c.typed);
    EXPECT_EQ(predicted().zoneText, c.zone) << c.at;
    EXPECT_EQ(predicted().daylightSaving, c.daylight) << c.at;
    // The date bar names the zone and the history it follows (in its tool tip where its words
    // are cut for room).
    const QString shown = dateBar<QLabel>("LBDataPrev")->toolTip();
    EXPECT_TRUE(shown.contains(c.zone) && shown.contains("America/Sao_Paulo"))
        << shown.toStdString();
    const QJsonObject cli = chartCommand({"--technique", "progressions", "--at", c.at, "--json"});
    EXPECT_EQ(cli["zoneText"].toString().toStdString(), c.zone) << c.at;
    EXPECT_NEAR(cli["jdUT"].toDouble(), ws->workspace->slot(2).jdUT, 1e-7) << c.at;  // JSON digits
  }
  look("zone-in-force-prediction");
}

TEST_F(ZoneInForce, AZoneChosenForTheTransitsStaysAtEveryDate) {
  clickTab(kDailyTransits);
  ASSERT_EQ(window->techniqueCode(), kDailyTransits);
  typePredictionDate("15011986");
  EXPECT_EQ(predicted().zoneText, "02.00 W");
  // The user picks 03.00 W for a summer date: it stays, through a typed date and a step.
  auto* zones = dateBar<QComboBox>("EDFusoPrev");
  const int chosen = zones->findText("03.00 W");
  ASSERT_GT(chosen, 0);
  zones->setCurrentIndex(chosen);
  emit zones->activated(chosen);
  typePredictionDate("20011986");
  EXPECT_EQ(predicted().zoneText, "03.00 W");
  EXPECT_FALSE(predicted().daylightSaving);
  prediction()->step(1);
  EXPECT_EQ(predicted().zoneText, "03.00 W");
  EXPECT_EQ(predicted().dateText, "+21.01.1986");
}

TEST_F(ZoneInForce, ThePartnerEntryZoneFollowsTheDateTypedUnlessChosen) {
  TfEntDados entry(*ws, *window, kSynastryTechnique, 2);
  entry.show();
  auto* zone = entry.findChild<QComboBox*>("EDFuso");
  auto* daylight = entry.findChild<QCheckBox*>("CHBHorVerao");
  auto* date = entry.findChild<QLineEdit*>("EDData");
  // Prefilled with today's date: São Paulo has kept 03.00 W all year since 2019.
  ASSERT_GE(todayText().substr(7), "2020");
  EXPECT_EQ(zone->currentText(), "03.00 W");
  EXPECT_FALSE(daylight->isChecked());
  const struct {
    const char* digits;
    const char* zone;
    bool daylight;
  } cases[] = {{"15071988", "03.00 W", false}, {"15121988", "02.00 W", true}};
  for (const auto& c : cases) {
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, c.digits);
    EXPECT_EQ(zone->currentText(), c.zone) << c.digits;
    EXPECT_EQ(daylight->isChecked(), c.daylight) << c.digits;
  }
  // A zone chosen by hand stays when the date changes.
  const int chosen = zone->findText("03.00 W");
  zone->setCurrentIndex(chosen);
  emit zone->activated(chosen);
  date->selectAll();
  QTest::keyClicks(date, "16121988");
  EXPECT_EQ(zone->currentText(), "03.00 W");
}

TEST_F(ZoneInForce, TheEventsOfTheSkyAreOnTheClocksOfTheNatalPlace) {
  TfEventos events(*ws);
  events.show();
  events.findChild<QComboBox*>("CBXTipoEvento")
      ->setCurrentIndex(static_cast<int>(EventKind::Phases));
  events.findChild<QLineEdit*>("EDDe")->setText("06.01.2027");
  events.findChild<QLineEdit*>("EDAte")->setText("08.01.2027");
  ASSERT_TRUE(events.calculate());
  QElapsedTimer clock;
  clock.start();
  while (events.searching() && clock.elapsed() < 60000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  auto* list = events.findChild<QTableWidget*>("DGEventos");
  ASSERT_EQ(list->rowCount(), 1);
  // The new Moon at 20:24 UT: 17:24 on São Paulo's clocks.
  EXPECT_EQ(list->item(0, 0)->text(), "07.01.2027 17:24");
  const auto* zoneName = events.findChild<QLabel*>("LBFusoEventos");
  ASSERT_NE(zoneName, nullptr);
  EXPECT_TRUE(zoneName->text().contains("America/Sao_Paulo"));

  std::vector<std::string> args{"events", "phases",     "--from", "06.01.2027",
                                "--to",   "08.01.2027", "--json"};
  args.insert(args.end(), kBirthOptions.begin(), kBirthOptions.end());
  const QJsonArray rows = command(args)["events"].toArray();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].toObject()["date"].toString(), "+07.01.2027");
  EXPECT_EQ(rows[0].toObject()["time"].toString().left(5), "17:24");
}

}  // namespace
}  // namespace velorin
