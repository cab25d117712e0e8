// The technique triad on the command line for the transits: chart --technique with its tables,
// the prediction options, events transits, the hair-care tables and --elect, and the refusals.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/command_line.h"
#include "app/program_folder_fixture.h"
#include "chart/ephemeris.h"
#include "chart/hindu_tables.h"

#include <QImage>

namespace velorin {
namespace {

// Runs the command line inside the fixture's program folder and appends one fixed birth to every
// command. Every test therefore reads its expectations against the same natal chart, and only the
// birth zone can be changed per call.
class TechniqueCommand : public velorin::testing::ProgramFolder {
 protected:
  // What one run of the command line left behind: the exit code and the full text written to each
  // of the two streams.
  struct Outcome {
    int code;
    std::string out, err;
    // Parses the standard output as a JSON document and returns its top object. Output that is not
    // JSON, such as text or CSV, yields an empty object, so this is only meaningful after a --json
    // run.
    QJsonObject json() const { return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object(); }
  };
  // The zone defaults to three hours west. Example: run({"chart", "--json"}) becomes {"--home",
  // home, "chart", "--json", "--name", "Ana", ..., "--lon", "046.38.00 W"}, with the caller's
  // words between the home option and the birth.
  Outcome run(std::vector<std::string> args, const std::string& zone = "03.00 W") {
    // The birth options go after the caller's own words, so a test can never pass a different
    // birth date or place through this helper. The Hindu test that needs another date therefore
    // calls runCommandLine itself.
    const std::vector<std::string> birth = {"--name", "Ana", "--date", "15.03.1985", "--time",
                                            "14:30:00", "--zone", zone, "--lat",
                                            "23.33.00 S", "--lon", "046.38.00 W"};
    // Appended before --home is inserted at the front, so the order of these two inserts does not
    // change the result.
    args.insert(args.end(), birth.begin(), birth.end());
    // --home leads the list, ahead of the command word, so that every command reads and writes the
    // fixture's program folder.
    args.insert(args.begin(), {"--home", home()});
    std::ostringstream out, err;
    // The commands write to string streams passed in rather than to the process's own streams,
    // which is what lets each test read both outputs and the code together.
    const int code = runCommandLine(args, out, err);
    return {code, out.str(), err.str()};
  }
};

// The transit chart at a prediction date written with a leading plus, and its table: ten rows, one
// per body from 1 to 10 in order, each tied back to the chart's own numbers.
TEST_F(TechniqueCommand, DailyTransitsAsJson) {
  Outcome r = run({"chart", "--technique", "transits", "--at", "+15.03.2027", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const QJsonObject o = r.json();
  // The technique is reported twice, by number and by name. The number is checked as it stands.
  EXPECT_EQ(o["technique"].toObject()["code"].toInt(), 72);
  EXPECT_EQ(o["technique"].toObject()["name"].toString(), "transits");
  EXPECT_EQ(o["dateText"].toString(), "+15.03.2027");  // the prediction chart
  EXPECT_EQ(o["timeText"].toString(), "14:30:00");      // at the birth clock time
  const QJsonArray rows = o["tables"].toObject()["transits"].toArray();
  // Row i is body i + 1, so the size check must pass before the loop indexes rows and bodies by i.
  ASSERT_EQ(rows.size(), 10);
  for (int i = 0; i < 10; ++i) {
    const QJsonObject row = rows[i].toObject();
    for (const char* key : {"row", "jdUT", "body", "longitude", "declination", "speed", "house", "aspects"})
      EXPECT_TRUE(row.contains(key)) << key;
    EXPECT_EQ(row["body"].toInt(), i + 1);
    // The chart's own numbers are printed to 15 digits.
    EXPECT_NEAR(row["jdUT"].toDouble(), o["jdUT"].toDouble(), 1e-8);
    // The Julian day of a row may differ from the chart's by 1e-8 and a longitude by only 1e-10. A
    // Julian day near 2.46 million, printed to 15 digits, keeps only about nine decimals, while a
    // longitude below 360 keeps twelve.
    EXPECT_NEAR(row["longitude"].toDouble(), o["bodies"].toArray()[i].toObject()["longitude"].toDouble(), 1e-10);
    // Each aspect names a natal point from 1 to 12, a kind from 1 upward and a strength of at most
    // 5. A row with no aspects simply skips this loop.
    for (const QJsonValue& a : row["aspects"].toArray()) {
      EXPECT_GE(a["natal"].toInt(), 1);
      EXPECT_LE(a["natal"].toInt(), 12);
      EXPECT_GE(a["kind"].toInt(), 1);
      EXPECT_LE(a["strength"].toInt(), 5);
    }
  }
}

// Case holds the technique, the body passed as --param, the expected number of rows and the
// expected step in days between consecutive rows.
TEST_F(TechniqueCommand, FastAndSlowTransitsGiveTheBodysRows) {
  struct Case {
    const char* name;
    const char* param;
    int rows;
    double step;
  };
  // The third case gives the technique by its number instead of its name and must yield body 5 in
  // 15 rows two days apart. Slow transits of body 7 give 13 rows 30.5 days apart.
  for (const Case& c : {Case{"fast-transits", "2", 15, 1.0}, Case{"slow-transits", "7", 13, 30.5},
                        Case{"73", "5", 15, 2.0}}) {
    Outcome r = run({"chart", "--technique", c.name, "--param", c.param, "--at", "01.06.2027", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const QJsonArray rows = r.json()["tables"].toObject()["transits"].toArray();
    ASSERT_EQ(rows.size(), c.rows) << c.name;
    // The first row belongs to the body chosen with --param, read back as a number from the case's
    // text.
    EXPECT_EQ(rows[0]["body"].toInt(), std::stoi(c.param));
    // Only the first two rows are compared, so the step is checked once per case, to 1e-9 of a
    // day.
    EXPECT_NEAR(rows[1]["jdUT"].toDouble() - rows[0]["jdUT"].toDouble(), c.step, 1e-9) << c.name;
  }
  // CSV: the table's name, its header, one line per row.
  Outcome csv = run({"chart", "--technique", "slow-transits", "--at", "01.06.2027", "--csv"});
  // This run gives no --param, so the CSV holds the default body's slow transits.
  ASSERT_EQ(csv.code, 0) << csv.err;
  // rfind at position 0 is a starts-with test: the output must open with the table's name line.
  EXPECT_EQ(csv.out.rfind("transits\n", 0), 0u);
  // 15 newlines: the name line, the header line and 13 rows, matching the 13 rows of the JSON case
  // above.
  EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 2 + 13);
}

// Exact transits to the natal chart over March 2027. Each event carries its moment, its motion and
// the moments its orb begins and ends.
TEST_F(TechniqueCommand, ExactTransitEvents) {
  Outcome r = run({"events", "transits", "--from", "01.03.2027", "--to", "31.03.2027", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const QJsonArray events = r.json()["events"].toArray();
  ASSERT_GT(events.size(), 50);  // the Moon alone makes dozens a month
  // Starting at 0 lets the first event pass the order check, since every Julian day here is
  // positive.
  double previous = 0;
  for (const QJsonValue& e : events) {
    for (const char* key : {"jdUT", "body", "natal", "aspect", "motion", "entersOrb", "leavesOrb", "date", "time"})
      EXPECT_TRUE(e.toObject().contains(key)) << key;
    EXPECT_GE(e["jdUT"].toDouble(), previous);
    previous = e["jdUT"].toDouble();
    // Motion is given as one of two letters, D or R.
    EXPECT_TRUE(e["motion"].toString() == "D" || e["motion"].toString() == "R");
    // entersOrb may be null rather than a number. It is only compared, and must come before the
    // exact moment, when a number is present.
    if (e["entersOrb"].isDouble()) {
      EXPECT_LT(e["entersOrb"].toDouble(), e["jdUT"].toDouble());
    }
  }
  // The comparison is on text. Within one month and year the day field leads, so "+01.03.2027" is
  // the least date this span can give.
  EXPECT_GE(events.first()["date"].toString().toStdString(), "+01.03.2027");
}

// Each kind of sky event is listed over its own span. Each Case gives the span's end, the keys the
// kind adds to the five every event has, and the least number of events expected.
TEST_F(TechniqueCommand, SkyEventsOfEveryKind) {
  struct Case {
    const char* kind;
    const char* to;
    std::vector<const char*> keys;
    int atLeast;
  };
  // Stations and eclipses get the whole year 2027, since a single month may hold too few of them
  // for the minimum.
  const Case cases[] = {{"phases", "31.03.2027", {"phase", "longitude"}, 4},
                        {"ingresses", "31.03.2027", {"sign", "motion"}, 12},
                        {"stations", "31.12.2027", {"motion", "longitude"}, 8},
                        {"eclipses", "31.12.2027", {"type", "solar"}, 2},
                        {"void-moon", "31.03.2027", {"end", "endDate", "endTime", "sign", "lastAspectBody", "lastAspect"}, 12}};
  for (const Case& c : cases) {
    Outcome r = run({"events", c.kind, "--from", "01.03.2027", "--to", c.to, "--json"});
    ASSERT_EQ(r.code, 0) << c.kind << ": " << r.err;
    const QJsonArray events = r.json()["events"].toArray();
    EXPECT_GE(events.size(), c.atLeast) << c.kind;
    double previous = 0;
    for (const QJsonValue& e : events) {
      // The five keys shared by every kind come first, then the kind's own.
      std::vector<const char*> keys = {"kind", "jdUT", "date", "time", "body"};
      keys.insert(keys.end(), c.keys.begin(), c.keys.end());
      for (const char* key : keys) EXPECT_TRUE(e.toObject().contains(key)) << c.kind << ": " << key;
      // Void-of-course Moon events are not checked for order. previous is still advanced for every
      // event.
      if (std::string(c.kind) != "void-moon") {
        EXPECT_GE(e["jdUT"].toDouble(), previous) << c.kind;
      }
      previous = e["jdUT"].toDouble();
    }
  }
}

// A list of thousands of rows is written a thousand at a time: still one JSON document, every
// row once and in order across the parts, the same rows the text gives.
TEST_F(TechniqueCommand, ALongEventListIsOneDocumentAcrossItsParts) {
  // A full century of lunar phases, long enough to be written in several parts, as the comment
  // above the test says.
  Outcome json = run({"events", "phases", "--from", "01.01.1900", "--to", "31.12.1999", "--json"});
  ASSERT_EQ(json.code, 0) << json.err;
  const QJsonArray events = json.json()["events"].toArray();
  // 1237 lunar months of four quarters each.
  ASSERT_GT(events.size(), 4900);
  // Checked from the second event on: each event is strictly later than the last, and the phases
  // cycle 0, 1, 2, 3 and back, for example 3 then (3 + 1) % 4 = 0. A missing or repeated row at a
  // part's seam breaks this.
  for (qsizetype i = 1; i < events.size(); ++i) {
    ASSERT_GT(events[i]["jdUT"].toDouble(), events[i - 1]["jdUT"].toDouble()) << i;
    ASSERT_EQ(events[i]["phase"].toInt(), (events[i - 1]["phase"].toInt() + 1) % 4) << i;
  }
  Outcome text = run({"events", "phases", "--from", "01.01.1900", "--to", "31.12.1999"});
  ASSERT_EQ(text.code, 0) << text.err;
  // The text form must hold the same number of events as the JSON, one line each.
  EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), events.size() + 2);  // name, header
}

TEST_F(TechniqueCommand, PhaseIngressAndLunationCharts) {
  // From the birth moment (15 March 1985): the nearest full Moon, and the Sun's entry into Cancer.
  Outcome phase = run({"chart", "--technique", "phase", "--param", "2", "--json"});
  // --param 2 chooses the phase, and the chart lands on its nearest date to the birth, 6 March
  // 1985, before the birthday itself.
  ASSERT_EQ(phase.code, 0) << phase.err;
  EXPECT_EQ(phase.json()["technique"].toObject()["code"].toInt(), 100);
  EXPECT_EQ(phase.json()["dateText"].toString().toStdString(), "+06.03.1985");
  // --param names the body and --param2 the sign: the Sun (1) into the fourth sign.
  Outcome ingress = run({"chart", "--technique", "ingress", "--param", "1", "--param2", "4", "--json"});
  ASSERT_EQ(ingress.code, 0) << ingress.err;
  EXPECT_EQ(ingress.json()["dateText"].toString().toStdString(), "+21.06.1985");
  // The fourth sign begins 3 × 30 = 90 degrees from 0 Aries, so at the ingress the Sun stands at
  // 90 to within 1e-4 of a degree.
  EXPECT_NEAR(ingress.json()["bodies"].toArray()[0].toObject()["longitude"].toDouble(), 90, 1e-4);

  // Lunations from 1 October 2023: 24 rows, the first twelve of phase 0 and the last twelve of
  // phase 2.
  Outcome lunations = run({"chart", "--technique", "lunations", "--at", "01.10.2023", "--json"});
  ASSERT_EQ(lunations.code, 0) << lunations.err;
  const QJsonArray rows = lunations.json()["tables"].toObject()["lunations"].toArray();
  ASSERT_EQ(rows.size(), 24);
  for (int i = 0; i < 24; ++i) {
    const QJsonObject row = rows[i].toObject();
    for (const char* key : {"phase", "jdUT", "longitude", "latitude", "house", "eclipse"})
      EXPECT_TRUE(row.contains(key)) << key;
    // The table is grouped by phase, not interleaved by date.
    EXPECT_EQ(row["phase"].toInt(), i < 12 ? 0 : 2);
  }
  EXPECT_EQ(rows[0]["eclipse"].toString(), "annular");  // 14 October 2023
  // A lunation with no eclipse holds null rather than an empty string.
  EXPECT_TRUE(rows[1]["eclipse"].isNull());
}

// Progressions dated 40 years after the birth: the chart gives the progressed places, with a
// 28-row Moon table, a 22-row body table and a list of perfections.
TEST_F(TechniqueCommand, ProgressionsGiveTheProgressedChartAndItsTables) {
  Outcome r = run({"chart", "--technique", "progressions", "--at", "+15.03.2025", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const QJsonObject o = r.json();
  EXPECT_EQ(o["dateText"].toString(), "+15.03.2025");
  const QJsonObject tables = o["tables"].toObject();
  const QJsonArray moon = tables["progressedMoon"].toArray();
  const QJsonArray bodies = tables["progressedBodies"].toArray();
  // Both sizes are asserted because the rows below are indexed directly, up to moon[14] and
  // bodies[1].
  ASSERT_EQ(moon.size(), 28);
  ASSERT_EQ(bodies.size(), 22);
  // The chart's bodies are the progressed places; the first Moon row is the progressed Moon.
  EXPECT_NEAR(moon[0].toObject()["longitude"].toDouble(), o["bodies"].toArray()[1].toObject()["longitude"].toDouble(), 1e-9);
  EXPECT_EQ(bodies[1].toObject()["body"].toInt(), 11);
  // Each Moon row is dated a month after the last, starting at the prediction date.
  EXPECT_EQ(moon[0].toObject()["date"].toString(), "+15.03.2025");
  // mid(4, 2) of "+DD.MM.YYYY" is the month: "03" in row 0 becomes "04" in row 1.
  EXPECT_EQ(moon[1].toObject()["date"].toString().mid(4, 2), "04");
  // The half field turns from "pro" to "pre" between rows 13 and 14.
  EXPECT_EQ(moon[13].toObject()["half"].toString(), "pro");
  EXPECT_EQ(moon[14].toObject()["half"].toString(), "pre");
  double last = 0;
  // Perfections come sorted by moment. An empty list leaves this loop without checks.
  for (const QJsonValue& p : tables["perfections"].toArray()) {
    EXPECT_GE(p.toObject()["jdUT"].toDouble(), last);
    last = p.toObject()["jdUT"].toDouble();
    for (const char* key : {"date", "time", "body", "natal", "kind", "aspect"}) EXPECT_TRUE(p.toObject().contains(key)) << key;
  }
}

// The natal chart, and the Naibod direction 40 years on, taken forward and converse.
TEST_F(TechniqueCommand, SymbolicDirectionsBothWaysAndTheirArcs) {
  Outcome natal = run({"chart", "--json"});
  Outcome direct = run({"chart", "--technique", "naibod", "--at", "+15.03.2025", "--json"});
  Outcome converse = run({"chart", "--technique", "naibod", "--converse", "--at", "+15.03.2025", "--json"});
  ASSERT_EQ(direct.code, 0) << direct.err;
  ASSERT_EQ(converse.code, 0) << converse.err;
  const QJsonArray arcs = direct.json()["tables"].toObject()["arcs"].toArray();
  // Four arcs are offered, and the fourth, the Naibod one, is marked as the one in use.
  ASSERT_EQ(arcs.size(), 4);
  EXPECT_EQ(arcs[3].toObject()["key"].toString(), "naibod");
  EXPECT_TRUE(arcs[3].toObject()["inUse"].toBool());
  const double arc = arcs[3].toObject()["arc"].toDouble();
  // 40 years at the Naibod rate of 0.98564722 degrees a year give about 39.43 degrees, to within
  // 0.01.
  EXPECT_NEAR(arc, 40 * 0.98564722, 0.01);
  for (int b = 0; b < 10; ++b) {
    const double n = natal.json()["bodies"].toArray()[b].toObject()["longitude"].toDouble();
    auto gap = [&](const Outcome& o) {
      // std::remainder folds the difference into -180..180, so a body that crosses 0 Aries still
      // reads right. Example: natal 350, directed 29.43, difference -320.57, folded to 39.43.
      return std::remainder(o.json()["bodies"].toArray()[b].toObject()["longitude"].toDouble() - n, 360.0);
    };
    EXPECT_NEAR(gap(direct), arc, 1e-9) << b;
    // All ten bodies move by the same arc, forward for direct and backward for converse, to 1e-9.
    EXPECT_NEAR(gap(converse), -arc, 1e-9) << b;
  }
}

// The solar return after a given date, its ascendant table, and the year's Moon returns as events.
TEST_F(TechniqueCommand, ReturnsAsAChartAndAsEvents) {
  Outcome natal = run({"chart", "--json"});
  Outcome r = run({"chart", "--technique", "return", "--at", "+01.01.2030", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const QJsonObject o = r.json();
  // The solar return of March 2030: the Sun on its natal place, the date that of the return.
  EXPECT_EQ(o["dateText"].toString().mid(4, 7), "03.2030");
  EXPECT_NEAR(std::remainder(o["bodies"].toArray()[0].toObject()["longitude"].toDouble() -
                                 natal.json()["bodies"].toArray()[0].toObject()["longitude"].toDouble(), 360.0),
              0, 1e-5);
  const QJsonArray ascendant = o["tables"].toObject()["returnAscendant"].toArray();
  // 96 rows, as 12 times 8.
  ASSERT_EQ(ascendant.size(), 12 * 8);  // the return context's five kinds by default
  // The first ascendant row lies within 31 days of the return moment.
  EXPECT_NEAR(ascendant[0].toObject()["jdUT"].toDouble(), o["jdUT"].toDouble(), 31);
  // Every Moon return of a year, each at the natal Moon.
  Outcome events = run({"events", "returns", "--param", "2", "--from", "01.01.2026", "--to", "31.12.2026", "--json"});
  // --param 2 takes the Moon. In one year it returns 13 times, since 365 days divided by a month
  // of about 27.3 days gives 13.4.
  ASSERT_EQ(events.code, 0) << events.err;
  const QJsonArray rows = events.json()["events"].toArray();
  EXPECT_EQ(rows.size(), 13);
  const double moon = natal.json()["bodies"].toArray()[1].toObject()["longitude"].toDouble();
  for (const QJsonValue& row : rows) EXPECT_NEAR(std::remainder(row.toObject()["longitude"].toDouble() - moon, 360.0), 0, 2e-4);  // a second of the Moon
}

// The partner's birth is given by options. Each technique below is run with them, and its charts
// are compared with the natal chart of the fixed birth.
TEST_F(TechniqueCommand, SynastryCompositeAndRelationshipWithAPartner) {
  const std::vector<std::string> partner = {"--partner-name", "Bruno", "--partner-date", "20.07.1987",
                                            "--partner-time", "08:15:00", "--partner-zone", "05.00 W",
                                            "--partner-lat", "40.43.00 N", "--partner-lon", "074.00.00 W"};
  // Checked with EXPECT, not ASSERT: a gtest ASSERT cannot be used in a lambda that returns a
  // value.
  auto chart = [&](const char* technique) {
    std::vector<std::string> args = {"chart", "--technique", technique, "--json"};
    args.insert(args.end(), partner.begin(), partner.end());
    Outcome r = run(args);
    EXPECT_EQ(r.code, 0) << r.err;
    return r.json();
  };
  const QJsonObject natal = run({"chart", "--json"}).json();
  const QJsonObject synastry = chart("synastry");
  // The synastry chart printed is the partner's own chart, by name and birth date.
  EXPECT_EQ(synastry["name"].toString(), "Bruno");
  EXPECT_EQ(synastry["dateText"].toString(), "+20.07.1987");
  // The inter-aspects: person 1's body first, each within the synastry orbs of its kind.
  const QJsonObject tables = synastry["tables"].toObject();
  const QJsonArray aspects = tables["interAspects"].toArray();
  ASSERT_FALSE(aspects.isEmpty());
  for (const QJsonValue& v : aspects) {
    const QJsonObject a = v.toObject();
    const int body = a["body"].toInt(), partnerBody = a["partnerBody"].toInt(), kind = a["kind"].toInt();
    // Only rows whose bodies lie within the first twelve and whose kind lies in 1..15 can be
    // checked against the angle table below. Other rows are skipped.
    if (body > 12 || partnerBody > 12 || kind < 1 || kind > 15) continue;
    // The separation is folded into 0..180: the natal body of person 1 against the partner's body
    // in the synastry chart.
    const double sep = std::fabs(std::remainder(natal["bodies"].toArray()[body - 1].toObject()["longitude"].toDouble() -
                                                synastry["bodies"].toArray()[partnerBody - 1].toObject()["longitude"].toDouble(), 360.0));
    // Indexed by kind, so index 0 is never read. Example: kind 2 expects 180, kind 4 expects 90.
    const double angles[] = {0, 0, 180, 60, 90, 120, 150, 30, 45, 135, 18, 24, 36, 72, 108, 144};
    // 12 degrees is a loose bound within which any row's own orb is expected to fall.
    EXPECT_LT(std::fabs(sep - angles[kind]), 12) << body << " " << partnerBody;
  }
  const QJsonArray overlays = tables["overlays"].toArray();
  // Overlays list person 1's rows first and person 2's last.
  EXPECT_EQ(overlays.first().toObject()["person"].toInt(), 1);
  EXPECT_EQ(overlays.last().toObject()["person"].toInt(), 2);
  // The composite: the Sun at the near midpoint of the two Suns.
  const QJsonObject composite = chart("composite");
  // Taken from the natal chart and from the synastry chart, which is the partner's.
  const double s1 = natal["bodies"].toArray()[0].toObject()["longitude"].toDouble();
  const double s2 = synastry["bodies"].toArray()[0].toObject()["longitude"].toDouble();
  // When the Suns lie more than 180 apart the plain average falls on the far side, so 180 is
  // added. Example: 350 and 10 average to 180, their gap 340 exceeds 180, and 360 mod 360 gives 0.
  const double mid = std::fmod((s1 + s2) / 2 + (std::fabs(s1 - s2) > 180 ? 180 : 0), 360.0);
  EXPECT_NEAR(composite["bodies"].toArray()[0].toObject()["longitude"].toDouble(), mid, 1e-9);
  // The relationship chart: the mean zone of 3 W and 5 W.
  EXPECT_EQ(chart("relationship")["zoneText"].toString(), "04.00 W");
}

// Primary directions at age 40: a 12-row mirror table and the directions falling within the
// window. The events command then lists every direction over ninety years.
TEST_F(TechniqueCommand, PrimaryDirectionsOfTheWindowAndOfASpan) {
  Outcome r = run({"chart", "--technique", "primary", "--at", "+15.03.2025", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const QJsonObject tables = r.json()["tables"].toObject();
  const QJsonArray mirror = tables["mirror"].toArray();
  ASSERT_EQ(mirror.size(), 12);
  EXPECT_EQ(mirror[11].toObject()["house"].toInt(), 10);  // the Midheaven in its own tenth
  const QJsonArray directions = tables["directions"].toArray();
  ASSERT_FALSE(directions.isEmpty());
  for (const QJsonValue& v : directions) {
    const QJsonObject d = v.toObject();
    // Each direction names its list, the significator, the promissor, the aspect, the house,
    // whether it is direct, and its arc and date.
    for (const char* key : {"list", "significator", "promissor", "aspect", "house", "direct", "arc", "jdUT", "date", "timing"})
      EXPECT_TRUE(d.contains(key)) << key;
    EXPECT_NEAR(d["arc"].toDouble(), 40, 1.5 + 1e-9);  // within the window about the age of 40
  }
  // Every direction of ninety years, by date.
  Outcome events = run({"events", "directions", "--from", "15.03.1985", "--to", "15.03.2075", "--json"});
  // The span runs from the birth date to ninety years after it.
  ASSERT_EQ(events.code, 0) << events.err;
  const QJsonArray rows = events.json()["events"].toArray();
  // More than 300 directions, checked to be in non-decreasing order of moment.
  EXPECT_GT(rows.size(), 300);
  for (int i = 1; i < rows.size(); ++i)
    EXPECT_LE(rows[i - 1].toObject()["jdUT"].toDouble(), rows[i].toObject()["jdUT"].toDouble());
}

TEST_F(TechniqueCommand, MidpointsHarmonicAndStars) {
  const QJsonObject natal = run({"chart", "--json"}).json();
  // Body numbers start at 1, while the JSON list starts at 0.
  auto longitudeOf = [](const QJsonObject& chart, int body) {
    return chart["bodies"].toArray()[body - 1].toObject()["longitude"].toDouble();
  };
  // --param 1 fixes the focus point on the Sun and yields 12 rows.
  Outcome focus = run({"chart", "--technique", "midpoints", "--param", "1", "--json"});
  ASSERT_EQ(focus.code, 0) << focus.err;
  const QJsonArray rows = focus.json()["tables"].toObject()["midpoints"].toArray();
  ASSERT_EQ(rows.size(), 12);
  EXPECT_NEAR(rows[0].toObject()["longitude"].toDouble(), longitudeOf(natal, 1), 1e-9);  // the Sun with itself
  // Without a focus the full midpoint list is given, 496 rows.
  EXPECT_EQ(run({"chart", "--technique", "midpoints", "--json"}).json()["tables"].toObject()["midpoints"].toArray().size(), 496);
  // The harmonic chart of order 7: every place multiplied by seven.
  const QJsonObject h7 = run({"chart", "--technique", "harmonic", "--param", "7", "--json"}).json();
  // Example: a Sun at 354.9 gives 7 × 354.9 = 2484.3, which is 324.3 after fmod by 360.
  EXPECT_NEAR(longitudeOf(h7, 1), std::fmod(7 * longitudeOf(natal, 1), 360.0), 1e-9);
  // The shipped stars, named in the language asked for.
  Outcome stars = run({"chart", "--technique", "stars", "--language", "6", "--json"});
  // With --language the star names follow the language asked for, so the names checked below are
  // those of that language.
  ASSERT_EQ(stars.code, 0) << stars.err;
  const QJsonArray list = stars.json()["tables"].toObject()["fixedStars"].toArray();
  EXPECT_GT(list.size(), 100);
  QStringList names;
  for (const QJsonValue& v : list) names << v.toObject()["name"].toString();
  EXPECT_TRUE(names.contains("Beteigeuze"));
  EXPECT_TRUE(names.contains("Aldebaran"));
  // The list keeps its shipped order, led by a star of Eridanus.
  EXPECT_EQ(list[0].toObject()["constellation"].toString(), "Eridanus");
}

// The dial: each row of the pointer table stands within the orb of the pointer or of its
// opposite in the modulus; the tree's rows of the focus within the orb, sorted; the defaults.
TEST_F(TechniqueCommand, DialPointerAndMidpointTree) {
  // A 90-degree dial with the pointer at 100 degrees and the focus on body 2.
  Outcome r = run({"chart", "--technique", "dial", "--param", "90", "--pointer", "100", "--focus", "2", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const QJsonObject o = r.json();
  EXPECT_EQ(o["technique"].toObject()["code"].toInt(), 231);
  EXPECT_EQ(o["technique"].toObject()["name"].toString(), "dial");
  const QJsonArray bodies = o["bodies"].toArray();
  // Bodies are numbered from 1. A null body reads as 0, so a row's unused b or c drops out of the
  // sums below.
  auto lon = [&](const QJsonValue& body) { return body.isNull() ? 0.0 : bodies[body.toInt() - 1].toObject()["longitude"].toDouble(); };
  const QJsonObject tables = o["tables"].toObject();
  const QJsonObject dial = tables["dial"].toObject();
  EXPECT_EQ(dial["modulus"].toDouble(), 90);
  // The pointer is reduced into the modulus: 100 mod 90 = 10.
  EXPECT_NEAR(dial["pointer"].toDouble(), 10, 1e-12);  // in degrees of the modulus
  EXPECT_EQ(dial["focus"].toInt(), 2);
  EXPECT_EQ(dial["orb"].toDouble(), 1.5);
  const QJsonArray pointer = tables["pointer"].toArray();
  ASSERT_GT(pointer.size(), 10);
  int midpoints = 0, pictures = 0;
  double last = 0;
  for (const QJsonValue& v : pointer) {
    const QJsonObject row = v.toObject();
    for (const char* key : {"a", "b", "c", "orb"}) ASSERT_TRUE(row.contains(key)) << key;
    // A row with b null is a single point, a row with only c null is a midpoint of a and b, and a
    // row with all three is a picture a + b - c. A row never has c without b.
    const bool point = row["b"].isNull(), midpoint = !point && row["c"].isNull();
    EXPECT_FALSE(point && !row["c"].isNull());
    if (!point) (midpoint ? midpoints : pictures) += 1;
    // Where it stands: a point, the half-sum of a pair (either midpoint), a + b - c.
    const double place = point ? lon(row["a"]) : midpoint ? (lon(row["a"]) + lon(row["b"])) / 2
                                                          : lon(row["a"]) + lon(row["b"]) - lon(row["c"]);
    // Measured from the pointer modulo 45, half the dial, so a place and its opposite on the dial
    // count alike. The second fmod turns negatives positive. Example: place 60 gives -40, then 5.
    // Place 147 gives 47, then 2.
    const double off = std::fmod(std::fmod(place - 100, 45) + 45, 45);
    // The nearer of the two ways round gives the orb. For place 147 that is min(2, 43) = 2.
    EXPECT_NEAR(std::min(off, 45 - off), row["orb"].toDouble(), 1e-9);
    EXPECT_LE(row["orb"].toDouble(), 1.5);
    // Rows come sorted by rising orb, and none exceeds the 1.5-degree default.
    EXPECT_GE(row["orb"].toDouble(), last);
    last = row["orb"].toDouble();
  }
  // Both midpoints and pictures must appear, so that each of their place formulas is exercised.
  EXPECT_GT(midpoints, 0);
  EXPECT_GT(pictures, 0);
  const QJsonArray tree = tables["midpointTree"].toArray();
  ASSERT_GT(tree.size(), 0);
  for (const QJsonValue& v : tree) {
    const QJsonObject row = v.toObject();
    EXPECT_EQ(row["focus"].toInt(), 2);
    EXPECT_LT(row["a"].toInt(), row["b"].toInt());
    // Tree rows are the midpoints of a and b, with a < b, measured against the focus body 2 modulo
    // the full 90-degree dial, not modulo its half.
    const double off = std::fmod(std::fmod((lon(row["a"]) + lon(row["b"])) / 2 - lon(2), 90) + 90, 90);
    EXPECT_NEAR(std::min(off, 90 - off), row["orb"].toDouble(), 1e-9);
  }
  // By default the Sun's tree in the 90° dial with the pointer on the Sun; a narrower orb keeps fewer rows.
  const QJsonObject sun = run({"chart", "--technique", "dial", "--json"}).json()["tables"].toObject();
  // With no options the focus is the Sun and the pointer is the Sun's place reduced into 90.
  EXPECT_EQ(sun["dial"].toObject()["focus"].toInt(), 1);
  EXPECT_NEAR(sun["dial"].toObject()["pointer"].toDouble(), std::fmod(lon(1), 90), 1e-9);
  EXPECT_EQ(sun["midpointTree"].toArray()[0].toObject()["focus"].toInt(), 1);
  const QJsonObject narrow = run({"chart", "--technique", "dial", "--orb", "0.5", "--json"}).json()["tables"].toObject();
  // An orb of 0.5 must keep strictly fewer rows in both tables than the default orb.
  EXPECT_LT(narrow["pointer"].toArray().size(), sun["pointer"].toArray().size());
  EXPECT_LT(narrow["midpointTree"].toArray().size(), sun["midpointTree"].toArray().size());
  // The 22.5° dial and the text form.
  EXPECT_EQ(run({"chart", "--technique", "dial", "--param", "22.5", "--json"}).json()["tables"].toObject()["dial"]
                .toObject()["modulus"].toDouble(), 22.5);
  // The text form prints the tree under its table name.
  Outcome text = run({"chart", "--technique", "dial"});
  ASSERT_EQ(text.code, 0) << text.err;
  EXPECT_NE(text.out.find("midpointTree"), std::string::npos);
}

// Sensitive points at age 40: the chart time reads 00:00:00, and six named points follow in a
// fixed order, each at an age within 0.01 of 40.
TEST_F(TechniqueCommand, SensitivePointsAndTheAgePointsDates) {
  Outcome r = run({"chart", "--technique", "sensitive", "--at", "+15.03.2025", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const QJsonObject o = r.json();
  EXPECT_EQ(o["timeText"].toString(), "00:00:00");
  const QJsonArray points = o["tables"].toObject()["sensitivePoints"].toArray();
  ASSERT_EQ(points.size(), 6);
  const char* names[] = {"fatum", "lifeTime", "proLuna", "agePoint", "balancePoint", "lowPoint"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(points[i].toObject()["point"].toString(), names[i]);
    EXPECT_NEAR(points[i].toObject()["age"].toDouble(), 40, 0.01);
  }
  // At 40 the Age Point is in its seventh house (36 to 42 years).
  EXPECT_EQ(points[3].toObject()["house"].toInt(), 7);
  // 36 dates of the Age Point. Row 18 is the cusp of the seventh house.
  const QJsonArray dates = o["tables"].toObject()["agePointDates"].toArray();
  ASSERT_EQ(dates.size(), 36);
  EXPECT_EQ(dates[18].toObject()["house"].toInt(), 7);
  EXPECT_EQ(dates[18].toObject()["kind"].toString(), "cusp");
  // mid(7, 4) of "+DD.MM.YYYY" is the year. Entering the seventh house at 36 gives 1985 + 36 =
  // 2021.
  EXPECT_EQ(dates[18].toObject()["date"].toString().mid(7, 4), "2021");  // at 36
}

// Every refusal must exit with 2 and write a single line to the error stream, starting with the
// expected text.
TEST_F(TechniqueCommand, RefusalsExitWithTwoAndOneLine) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Several messages are prefixes only, such as "invalid technique" for hair-care, since the check
  // below accepts any further text on the line.
  const Case cases[] = {
      {{"chart", "--technique", "horary"}, "invalid technique: horary"},
      {{"chart", "--technique", "rectification"}, "rectification needs --stored NAME"},
      {{"chart", "--technique", "phase", "--param", "4"}, "invalid param: 4 (phase takes 0..3)"},
      {{"chart", "--technique", "ingress", "--param2", "13"}, "invalid param2: 13"},
      {{"chart", "--technique", "fast-transits", "--param", "7"}, "invalid param: 7"},
      {{"chart", "--technique", "transits", "--param", "3"}, "invalid param: transits takes no body"},
      {{"chart", "--technique", "transits", "--at", "01.01.1900"}, "invalid --at: 01.01.1900"},
      {{"chart", "--technique", "transits", "--at-time", "25:00:00"}, "invalid --at-time: 25:00:00"},
      {{"events", "transits", "--from", "01.02.2027", "--to", "01.01.2027"}, "invalid span"},
      {{"events", "transits", "--from", "31.02.2027", "--to", "01.03.2027"}, "invalid --from: 31.02.2027"},
      {{"events", "transits", "--from", "01.02.2027"}, "events needs --from DATE and --to DATE"},
      {{"events", "comets", "--from", "01.02.2027", "--to", "01.03.2027"}, "unknown event kind: comets"},
      {{"chart", "--technique", "progressions", "--param", "3"}, "invalid param: progressions takes none"},
      {{"chart", "--technique", "natal", "--converse"}, "--converse goes with degree-per-year"},
      {{"chart", "--technique", "return", "--param", "11"}, "invalid param: 11 (return takes a body 1..10)"},
      {{"chart", "--technique", "fatum", "--at", "01.01.1980"}, "invalid --at: 01.01.1980"},
      {{"events", "returns", "--param", "13", "--from", "01.02.2027", "--to", "01.03.2027"}, "invalid param: 13"},
      {{"events", "phases", "--param", "2", "--from", "01.02.2027", "--to", "01.03.2027"}, "invalid param: events phases takes none"},
      {{"chart", "--technique", "synastry"}, "synastry, composite and relationship need --partner NAME or --partner-date DATE"},
      {{"chart", "--partner-date", "01.01.2000"}, "--partner options go with synastry"},
      {{"chart", "--technique", "composite", "--partner-date", "31.02.2000"}, "invalid partner date: 31.02.2000"},
      {{"chart", "--technique", "relationship", "--partner", "Nobody"}, "no stored chart named: Nobody"},
      {{"chart", "--technique", "harmonic", "--param", "1"}, "invalid param: 1 (harmonic takes 2..360)"},
      {{"chart", "--technique", "midpoints", "--param", "13"}, "invalid param: 13 (midpoints take a focus point 1..12)"},
      {{"chart", "--technique", "stars", "--param", "2"}, "invalid param: stars takes none"},
      {{"chart", "--technique", "dial", "--param", "30"}, "invalid param: 30 (the dial's modulus: 360, 90, 45 or 22.5)"},
      {{"chart", "--technique", "dial", "--focus", "33"}, "invalid --focus: 33"},
      {{"chart", "--technique", "dial", "--focus", "0"}, "invalid --focus: 0"},
      {{"chart", "--technique", "dial", "--pointer", "360"}, "invalid --pointer: 360"},
      {{"chart", "--technique", "dial", "--pointer", "1x"}, "invalid --pointer: 1x"},
      {{"chart", "--technique", "dial", "--orb", "0"}, "invalid --orb: 0"},
      {{"chart", "--pointer", "10"}, "--pointer, --focus and --orb go with chart --technique dial"},
      {{"chart", "--technique", "midpoints", "--orb", "2"}, "--pointer, --focus and --orb go with chart --technique dial"},
      {{"render", "--technique", "dial", "--png", "x.png"}, "invalid technique: 231"},
      {{"chart", "--technique", "hair-care", "--param", "3"}, "invalid param: 3 (hair-care takes 4, 5, 6, 7 or 10)"},
      {{"chart", "--technique", "hair-care", "--at", "31.02.2027"}, "invalid --at: +31.02.2027"},
      {{"chart", "--technique", "hair-care", "--at-zone", "xx"}, "invalid --at-zone: xx"},
      {{"render", "--technique", "hair-care", "--png", "x.png"}, "invalid technique"},
      {{"chart", "--elect", "11=10"}, "invalid --elect: 11=10"},
      {{"chart", "--elect", "1=360"}, "invalid --elect: 1=360"},
      {{"chart", "--elect", "1=1x"}, "invalid --elect: 1=1x"},
      {{"chart", "--elect", "1"}, "invalid --elect: 1"},
  };
  // The fixed birth is appended to each case too, so only the option named in the case is wrong.
  for (const Case& c : cases) {
    Outcome r = run(c.args);
    EXPECT_EQ(r.code, 2) << c.message;
    // rfind at position 0 is a starts-with test.
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
    // Exactly one newline: one message and no further lines, such as a usage text.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

}  // namespace
}  // namespace velorin

namespace velorin {
namespace {

// The Hindu tables with --zodiac 8: 14 nakshatra rows and 132 friendship rows. A plain chart then
// gets the framing list, and the dial is checked as a picture.
TEST_F(TechniqueCommand, HinduTablesAndTheFramingList) {
  Outcome r = run({"chart", "--technique", "hindu", "--zodiac", "8", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const QJsonObject o = r.json();
  EXPECT_EQ(o["zodiacMode"].toInt(), 8);  // Lahiri, the Hindu zodiac type's own setting
  const QJsonObject tables = o["tables"].toObject();
  const QJsonArray nakshatras = tables["nakshatras"].toArray();
  ASSERT_EQ(nakshatras.size(), 14);
  const double sun = o["bodies"].toArray()[0].toObject()["longitude"].toDouble();
  // The expected nakshatra, pada and lord come from the library's own nakshatraOf, applied to the
  // Sun's printed longitude.
  const Nakshatra n = nakshatraOf(sun);
  EXPECT_EQ(nakshatras[0].toObject()["body"].toInt(), 1);
  EXPECT_EQ(nakshatras[0].toObject()["nakshatra"].toInt(), n.nakshatra);
  EXPECT_EQ(nakshatras[0].toObject()["pada"].toInt(), n.pada);
  EXPECT_EQ(nakshatras[0].toObject()["lord"].toInt(), n.lord);
  EXPECT_EQ(nakshatras[13].toObject()["body"].toInt(), 32);  // Ketu closes the list
  const QJsonArray friendship = tables["friendship"].toArray();
  ASSERT_EQ(friendship.size(), 12 * 11);
  for (const QJsonValue& v : friendship) {
    const QJsonObject f = v.toObject();
    // In every friendship row the compound value is the sum of the natural and temporal ones.
    EXPECT_EQ(f["compound"].toInt(), f["natural"].toInt() + f["temporal"].toInt());
  }
  // The framing list: bodies 1..15 and Chiron by longitude, in every chart's tables.
  Outcome natal = run({"chart", "--json"});
  const QJsonArray framing = natal.json()["tables"].toObject()["framing"].toArray();
  // 16 rows, as the comment above says, sorted by longitude in non-decreasing order.
  ASSERT_EQ(framing.size(), 16);
  for (int i = 1; i < framing.size(); ++i)
    EXPECT_LE(framing[i - 1].toObject()["longitude"].toDouble(), framing[i].toObject()["longitude"].toDouble());
  // Zodiac 13 is refused with exit code 2.
  EXPECT_EQ(run({"chart", "--technique", "hindu", "--zodiac", "13", "--json"}).code, 2);
  // The dial strip as a picture.
  const std::string png = path("dial.png").string();
  // The file written must load as an image.
  EXPECT_EQ(run({"render", "--dial", "--png", png}).code, 0);
  EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());
  // Asking for the dial together with a technique is refused with exit code 2.
  EXPECT_EQ(run({"render", "--dial", "--technique", "transits", "--png", png}).code, 2);
}

// The Hindu tables of a chart asked in the tropical zodiac are still read in Lahiri's: the Sun of
// 21 March is in Uttara Bhadrapada, not in Ashwini, as the main window's panel shows it.
TEST_F(TechniqueCommand, TropicalHinduTablesAreReadInLahirisZodiac) {
  // Calls runCommandLine directly because run would append the fixed 1985 birth. This chart needs
  // 21 March 2000 at noon.
  std::ostringstream out, err;
  ASSERT_EQ(runCommandLine({"--home", home(), "chart", "--technique", "hindu", "--zodiac", "0", "--date",
                            "21.03.2000", "--time", "12:00:00", "--zone", "03.00 W", "--lat", "23.33.00 S",
                            "--lon", "046.38.00 W", "--json"},
                           out, err),
            0)
      << err.str();
  const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object();
  ASSERT_EQ(o["zodiacMode"].toInt(), 0);
  const double sun = o["bodies"].toArray()[0].toObject()["longitude"].toDouble();
  // The tropical Sun stands just past 0 Aries, below 2 degrees.
  ASSERT_LT(sun, 2.0);
  // Sidereal place = tropical - ayanamsa + 360. The 360 keeps it positive, because the Sun is
  // below 2 while Lahiri's ayanamsa here is about 23.9. Example: 0.6 - 23.9 + 360 = 336.7, and
  // 336.7 / 13.333 = 25.25, which is the 26th nakshatra.
  const Nakshatra n = nakshatraOf(sun - ayanamsa(kLahiriZodiac, o["jdUT"].toDouble()) + 360);
  const QJsonObject row = o["tables"].toObject()["nakshatras"].toArray()[0].toObject();
  EXPECT_EQ(row["nakshatra"].toInt(), 26);
  EXPECT_EQ(row["nakshatra"].toInt(), n.nakshatra);
  EXPECT_EQ(row["pada"].toInt(), n.pada);
}

// The longitude of body index `body` in a chart printed as JSON.
double bodyLongitudeOf(const QJsonObject& chart, int body) {
  // Found by the index field, not by position in the list. When no body has that index the result
  // is -1, which no longitude range accepts.
  for (const QJsonValue& b : chart["bodies"].toArray())
    if (b["index"].toInt() == body) return b["longitude"].toDouble();
  return -1;
}

// Hair-care tables for --param 5 and 10. Each Case lists the aspect classes its table may hold.
TEST_F(TechniqueCommand, HairCareTablesOfEachKind) {
  struct Case {
    const char* param;
    std::vector<int> aspects;  // the aspect classes the table may hold
  };
  for (const Case& c : {Case{"5", {1, 3}}, Case{"10", {2, 4}}}) {
    Outcome r = run({"chart", "--technique", "hair-care", "--at", "01.01.2027", "--param", c.param, "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const QJsonObject o = r.json();
    EXPECT_EQ(o["technique"].toObject()["code"].toInt(), 40);
    const QJsonArray rows = o["tables"].toObject()["lunarAspects"].toArray();
    // Between 36 and 80 rows in each table.
    ASSERT_GT(rows.size(), 35) << c.param;
    ASSERT_LE(rows.size(), 80);
    const double start = rows[0]["jdUT"].toDouble();
    EXPECT_GE(start, 2461406.5);  // 1 January 2027, 0 h UT
    // The first row falls within 14 days after the start date.
    EXPECT_LT(start, 2461406.5 + 14);
    for (const QJsonValue& row : rows) {
      EXPECT_NE(std::find(c.aspects.begin(), c.aspects.end(), row["aspect"].toInt()), c.aspects.end());
      EXPECT_GE(row["weekday"].toInt(), 1);
      EXPECT_LE(row["weekday"].toInt(), 7);
      // 11 characters, the length of "+DD.MM.YYYY".
      EXPECT_EQ(row["date"].toString().size(), 11);
    }
  }
}

TEST_F(TechniqueCommand, HairCareTimesInTheChartsZoneOrTheOneChosen) {
  // The local time of a row: its moment in UT less the zone's hours west.
  const auto minutesWest = [](const QJsonObject& row, int west) {
    const QString t = row["time"].toString();
    const double ut = std::fmod(row["jdUT"].toDouble() + 0.5, 1.0) * 1440;
    const int local = t.mid(0, 2).toInt() * 60 + t.mid(3, 2).toInt();
    return std::fabs(std::remainder(ut - west - local, 1440.0));
  };
  // A chart in a zone of its own (the local mean time of São Paulo): that zone, not Greenwich.
  Outcome own = run({"chart", "--technique", "hair-care", "--at", "01.01.2027", "--json"}, "03.07 W");
  // 03.07 W is 3 × 60 + 7 = 187 minutes west, the value passed to the check below.
  ASSERT_EQ(own.code, 0) << own.err;
  // Another zone chosen for the times.
  Outcome chosen = run({"chart", "--technique", "hair-care", "--at", "01.01.2027", "--at-zone", "05.30 E", "--json"});
  // --at-zone 05.30 E is 330 minutes east, hence -330 minutes west below.
  ASSERT_EQ(chosen.code, 0) << chosen.err;
  for (const QJsonValue& row : own.json()["tables"].toObject()["lunarAspects"].toArray())
    EXPECT_LT(minutesWest(row.toObject(), 187), 1.01);
  for (const QJsonValue& row : chosen.json()["tables"].toObject()["lunarAspects"].toArray())
    EXPECT_LT(minutesWest(row.toObject(), -330), 1.01);
}

TEST_F(TechniqueCommand, ElectMovesTheChartToTheMomentFound) {
  // The Sun from 24°56' Pisces to 10° Aries: about 15 days later; the Midheaven within its sidereal day.
  Outcome sun = run({"chart", "--elect", "1=10", "--json"});
  // The Sun is elected to exactly 10 degrees, to 0.001.
  ASSERT_EQ(sun.code, 0) << sun.err;
  EXPECT_NEAR(bodyLongitudeOf(sun.json(), 1), 10, 0.001);
  // The first six characters, "+DD.MM", give the day the Sun reaches that place.
  EXPECT_EQ(sun.json()["dateText"].toString().mid(0, 6), "+30.03");
  Outcome mc = run({"chart", "--elect", "12=200.5", "--zodiac", "8", "--json"});
  // Body 12 is elected to 200.5 degrees, in zodiac 8.
  ASSERT_EQ(mc.code, 0) << mc.err;
  EXPECT_NEAR(bodyLongitudeOf(mc.json(), 12), 200.5, 0.07);
  // The moment found lies within one day of the given Julian day.
  EXPECT_LT(std::fabs(mc.json()["jdUT"].toDouble() - 2446140.2291667), 1.0);
}

}  // namespace
}  // namespace velorin
