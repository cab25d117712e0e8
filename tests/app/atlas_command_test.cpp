// Places from the atlas on the command line: --place NAME alone takes the coordinates and the
// zone in force at the birth; `atlas find` lists the places of a name with that zone.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/command_line.h"
#include "app/program_folder_fixture.h"
#include "data/atlas.h"
#include "foundations/calendar.h"

namespace velorin {
namespace {

class AtlasCommand : public velorin::testing::ProgramFolder {
 protected:
  // The program folder with the shipped atlas.
  void SetUp() override {
    ProgramFolder::SetUp();
    std::filesystem::copy(std::filesystem::path(VELORIN_PROGRAM_DIR) / "_ATP", path("_ATP"));
  }
  struct Outcome {
    int code;
    std::string out, err;
    QJsonDocument json() const { return QJsonDocument::fromJson(QByteArray::fromStdString(out)); }
  };
  Outcome run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--home", home()});
    std::ostringstream out, err;
    const int code = runCommandLine(args, out, err);
    return {code, out.str(), err.str()};
  }
};

TEST_F(AtlasCommand, PlaceAloneTakesTheAtlasPlaceAndTheZoneInForce) {
  // Brazilian summer time in December 1985: two hours west, not the standard three.
  const Outcome atlas = run({"chart", "--place", "sao PAULO", "--date", "+15.12.1985", "--time", "14:00:00", "--json"});
  ASSERT_EQ(atlas.code, 0) << atlas.err;
  const QJsonObject chart = atlas.json().object();
  EXPECT_EQ(chart["zoneText"].toString(), "02.00 W");
  EXPECT_TRUE(chart["daylightSaving"].toBool());
  EXPECT_EQ(chart["latitudeText"].toString().left(3), "23.");
  EXPECT_TRUE(chart["latitudeText"].toString().endsWith(" S"));
  EXPECT_FALSE(chart.contains("zoneWarning"));
  // The same moment as the place and zone typed out.
  const Outcome typed = run({"chart", "--place", "São Paulo", "--date", "+15.12.1985", "--time", "14:00:00",
                             "--lat", chart["latitudeText"].toString().toStdString(), "--lon",
                             chart["longitudeText"].toString().toStdString(), "--zone", "02.00 W", "--json"});
  ASSERT_EQ(typed.code, 0) << typed.err;
  EXPECT_DOUBLE_EQ(typed.json().object()["jdUT"].toDouble(), chart["jdUT"].toDouble());
}

TEST_F(AtlasCommand, TypedZoneIsLeftAloneAndUnknownPlaceIsRefused) {
  const Outcome typed = run({"chart", "--place", "São Paulo", "--date", "+15.12.1985", "--time", "14:00:00",
                             "--zone", "03.00 W", "--json"});
  ASSERT_EQ(typed.code, 0) << typed.err;
  EXPECT_EQ(typed.json().object()["zoneText"].toString(), "03.00 W");

  const Outcome unknown = run({"chart", "--place", "Xyzzyville", "--date", "+15.12.1985", "--json"});
  EXPECT_EQ(unknown.code, 2);
  EXPECT_NE(unknown.err.find("no place named Xyzzyville"), std::string::npos) << unknown.err;
  EXPECT_TRUE(unknown.out.empty());
}

TEST_F(AtlasCommand, SkippedLocalTimeIsComputedWithTheEarlierReadingAndWarned) {
  const Outcome r = run({"chart", "--place", "Berlin", "--date", "+28.03.2021", "--time", "02:30:00", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const QJsonObject chart = r.json().object();
  EXPECT_EQ(chart["zoneText"].toString(), "01.00 E");
  EXPECT_EQ(chart["zoneWarning"].toString(), "local time skipped: 01.00 E or 02.00 E (daylight saving)");
}

TEST_F(AtlasCommand, FindListsThePlacesOfANameWithTheZoneInForce) {
  // Paris under German summer time in June 1941.
  const Outcome r = run({"atlas", "find", "paris", "--date", "15.06.1941", "--time", "12:00:00", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const QJsonArray rows = r.json().array();
  ASSERT_FALSE(rows.isEmpty());
  const QJsonObject first = rows[0].toObject();
  EXPECT_EQ(first["name"].toString(), "Paris");
  EXPECT_EQ(first["countryCode"].toString(), "FR");
  EXPECT_EQ(first["ianaZone"].toString(), "Europe/Paris");
  EXPECT_EQ(first["standardZone"].toString(), "01.00 E");
  EXPECT_EQ(first["zoneText"].toString(), "02.00 E");
  EXPECT_TRUE(first["daylightSaving"].toBool());

  // No place of that exact name: the places whose names begin with it, as text lines.
  const Outcome prefix = run({"atlas", "find", "sao pau"});
  ASSERT_EQ(prefix.code, 0) << prefix.err;
  EXPECT_NE(prefix.out.find("São Paulo\t"), std::string::npos) << prefix.out;
  EXPECT_NE(prefix.out.find("America/Sao_Paulo"), std::string::npos);

  EXPECT_EQ(run({"atlas", "find", "paris", "--date", "31.02.1941"}).code, 2);
  EXPECT_EQ(run({"atlas", "find"}).code, 2);
  EXPECT_EQ(run({"atlas", "lookup", "paris"}).code, 2);
}

// A place is found by its name in any of the seven languages, or by another name the gazetteer
// knows, and listed under its name in the interface language; the capital comes before the small
// places that bear the same name as their own.
TEST_F(AtlasCommand, PlacesAreFoundByTheirNamesInEveryLanguage) {
  const struct {
    const char* typed;
    const char* language;
    const char* shown;
    const char* country;
  } cases[] = {
      {"Lisboa", "0", "Lisboa", "PT"},      {"lisboa", "1", "Lisbon", "PT"},
      {"Londres", "4", "Londres", "GB"},    {"Londres", "2", "Londres", "GB"},
      {"München", "6", "München", "DE"},    {"MUNCHEN", "1", "Munich", "DE"},
      {"Munique", "0", "Munique", "DE"},    {"Nova Iorque", "4", "Nova Iorque", "US"},
      {"Nova York", "0", "Nova York", "US"}, {"nova york", "4", "Nova Iorque", "US"},
      {"Moscovo", "0", "Moscou", "RU"},     {"Nueva York", "3", "Nueva York", "US"},
      {"Roma", "5", "Roma", "IT"},          {"Rom", "6", "Rom", "IT"},
      {"Neu-Delhi", "6", "Neu-Delhi", "IN"}, {"Lissabon", "2", "Lisbonne", "PT"},
  };
  for (const auto& c : cases) {
    const Outcome r = run({"atlas", "find", c.typed, "--language", c.language, "--json"});
    ASSERT_EQ(r.code, 0) << c.typed << r.err;
    const QJsonArray rows = r.json().array();
    ASSERT_FALSE(rows.isEmpty()) << c.typed;
    EXPECT_EQ(rows[0].toObject()["name"].toString(), QString(c.shown)) << c.typed;
    EXPECT_EQ(rows[0].toObject()["countryCode"].toString(), QString(c.country)) << c.typed;
  }

  // --place takes the same names: New York on Independence Day 1976, in daylight saving.
  const Outcome chart = run({"chart", "--place", "Nova Iorque", "--date", "+04.07.1976", "--time", "12:00:00", "--json"});
  ASSERT_EQ(chart.code, 0) << chart.err;
  EXPECT_EQ(chart.json().object()["zoneText"].toString(), "04.00 W");
  EXPECT_TRUE(chart.json().object()["daylightSaving"].toBool());
}

// A birth under Brazilian summer time, its zone given as the clocks showed it then.
std::vector<std::string> summerBirth(std::vector<std::string> args, const char* zone = "02.00 W") {
  for (const char* a : {"--place", "São Paulo", "--date", "+15.12.1985", "--time", "14:00:00", "--zone",
                        zone, "--dst", "--lat", "23.33.00 S", "--lon", "046.38.00 W"})
    args.push_back(a);
  return args;
}

TEST_F(AtlasCommand, ThePredictionDateTakesTheZoneInForceAtItsPlaceUnlessGiven) {
  const struct {
    std::vector<std::string> prediction;
    const char* zone;  // at the birth
    const char* expected;
    bool daylight;
  } cases[] = {
      {{"--at", "13.12.2026"}, "02.00 W", "03.00 W", false},  // summer time abolished in 2019
      {{"--at", "15.12.1988"}, "02.00 W", "02.00 W", true},
      {{"--at", "15.12.1988", "--at-zone", "03.00 W"}, "02.00 W", "03.00 W", false},
      // Moved to Lisbon for a summer date: Lisbon's clocks then.
      {{"--at", "15.07.2026", "--at-lat", "38.43.00 N", "--at-lon", "009.08.00 W"}, "02.00 W", "01.00 E", true},
      // A birth zone other than the one in force then was typed by hand: it stays.
      {{"--at", "15.07.1988"}, "01.00 W", "01.00 W", true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"chart", "--technique", "progressions", "--json"};
    args.insert(args.end(), c.prediction.begin(), c.prediction.end());
    const Outcome r = run(summerBirth(args, c.zone));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.json().object()["zoneText"].toString().toStdString(), c.expected) << c.prediction[1];
    EXPECT_EQ(r.json().object()["daylightSaving"].toBool(), c.daylight) << c.prediction[1];
  }
}

TEST_F(AtlasCommand, AMomentFoundIsOnTheClocksOfItsDay) {
  // From 20 January 1989 in summer time, the Sun enters Pisces on 18 February, after the clocks
  // went back: 13:20 at 03.00 W, not 14:20 at the zone typed for the start.
  const Outcome r = run({"chart", "--technique", "ingress", "--param", "1", "--param2", "12", "--place",
                         "São Paulo", "--date", "+20.01.1989", "--time", "00:00:00", "--zone", "02.00 W",
                         "--dst", "--lat", "23.33.00 S", "--lon", "046.38.00 W", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const QJsonObject chart = r.json().object();
  EXPECT_EQ(chart["zoneText"].toString(), "03.00 W");
  EXPECT_FALSE(chart["daylightSaving"].toBool());
  EXPECT_EQ(chart["dateText"].toString() + "|" + chart["timeText"].toString(),
            QString::fromStdString(formatMoment("dH", "03.00 W", chart["jdUT"].toDouble())));
}

TEST_F(AtlasCommand, EventsAcrossTheEndOfSummerTimeAreOnTheClocksOfTheirDay) {
  // Summer time ended at São Paulo on 29 January 1989 at 02:00 UT.
  const double end = julianDayOf("+29.01.1989", "02:00:00", "00.00 GMT");
  const Outcome r = run(summerBirth({"events", "phases", "--from", "01.01.1989", "--to", "28.02.1989", "--json"}));
  ASSERT_EQ(r.code, 0) << r.err;
  const QJsonArray rows = r.json().object()["events"].toArray();
  ASSERT_GE(rows.size(), 7);
  int before = 0, after = 0;
  for (const QJsonValue& v : rows) {
    const QJsonObject row = v.toObject();
    const double jd = row["jdUT"].toDouble();
    const std::string zone = jd < end ? "02.00 W" : "03.00 W";
    (jd < end ? before : after)++;
    const std::string local = formatMoment("dH", zone, jd);
    EXPECT_EQ(row["date"].toString().toStdString() + "|" + row["time"].toString().toStdString(), local);
  }
  EXPECT_GT(before, 0);
  EXPECT_GT(after, 0);
}

}  // namespace
}  // namespace velorin
