#include "techniques/rectification.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/aspects.h"
#include "chart/houses.h"
#include "chart/pipeline.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "techniques/progressions.h"
#include "techniques/sky_fixtures.h"

namespace velorin {
namespace {

using velorin::testing::longitudeGap;
using velorin::testing::ZodiacSettings;

// A birth chart at São Paulo on 15 March 1985 at a given clock time and zodiac.
struct Birth {
  Workspace ws;
  ZodiacSettings settings;
  ChartPipeline pipeline{ws, settings};
  Birth(const char* time, int zodiac = 0) : settings(zodiac) {
    EXPECT_EQ(pipeline.computeNatal({"", "", "15.03.1985", false, true, time, "03.00 W", false,
                                     "23.33.00 S", "046.38.00 W"}),
              EntryRefusal::None);
  }
  const ChartRecord& natal() { return ws.natal(); }
  std::int32_t flags() { return pipeline.calcFlagsOf(1); }
  AspectSettings aspects() { return settings.aspects(); }
};

// A life event timed by an exact aspect of a progressed angle to a natal body of the true chart.
struct GeneratedEvent {
  std::string date;
  int angle = 0;  // 1..4: Asc Pr, Asc PN, MC Pr, MC PN
  int body = 0;
};

// The tropical longitude of a progressed angle of the true chart after `years`.
double trueAngle(const ChartRecord& natal, int s, double years) {
  const double t = natal.jdUT + (s == 1 || s == 3 ? years : -years);
  const AscMc a = angleFromRamc(t, progressedRamc(natal, t), parseAngle(natal.birth.latitudeText));
  return s <= 2 ? a.ascendant : a.midheaven;
}

// Every moment between 5 and 60 years of age at which angle `s` of the true chart perfects a major
// aspect to one of the bodies, found by stepping a quarter year and halving.
std::vector<GeneratedEvent> eventsOf(const ChartRecord& natal, int s, const std::vector<int>& bodies) {
  std::vector<GeneratedEvent> out;
  const double tropical = natal.zodiacMode != 0 ? natal.ayanamsa : 0;
  for (int c : bodies)
    for (double aspect : {0.0, 60.0, 90.0, 120.0, 180.0, -60.0, -90.0, -120.0}) {
      const double target = natal.longitude()[c] + tropical + aspect;
      auto gap = [&](double y) { return longitudeGap(trueAngle(natal, s, y), target); };
      for (double y = 5; y < 60; y += 0.25) {
        double a = y, b = y + 0.25;
        if (gap(a) * gap(b) > 0 || std::fabs(gap(a)) > 20) continue;
        for (int i = 0; i < 40; ++i) {
          const double m = (a + b) / 2;
          (gap(a) * gap(m) <= 0 ? b : a) = m;
        }
        const double jd = natal.jdUT + a * kTropicalYear;
        out.push_back({formatMoment("+d.m.a", natal.birth.zoneText, jd), s, c});
      }
    }
  return out;
}

// Facts of the events for the recorded chart, each selecting the aspect that timed it.
std::vector<Fact> factsOf(Birth& recorded, const std::vector<GeneratedEvent>& events) {
  std::vector<Fact> facts;
  int n = 0;
  for (const GeneratedEvent& e : events) {
    EXPECT_EQ(addFact(facts, recorded.natal(), "Evento " + std::to_string(++n), e.date,
                      recorded.flags(), recorded.aspects()),
              FactRefusal::None);
    EXPECT_TRUE(selectAspect(facts.back(), e.angle, e.body)) << e.date << " " << e.angle << " " << e.body;
  }
  return facts;
}

// The chart is recorded some minutes off its true time; the events of the true chart bring the
// search back to it, in either direction and in a sidereal zodiac too. The Midheaven's events
// alone all vote for the same signed orb: about a degree for every four minutes, negative when
// the recorded time is late (the angles have passed exactness), positive when it is early.
TEST(Rectification, EventsOfTheTrueChartFindItsTime) {
  struct Case {
    const char* recordedTime;
    int zodiac;
    int trueMinutes;  // the true time from the recorded one
    int midheavenOrb;
  };
  for (const Case& k : {Case{"14:42:00", 0, -12, -3}, Case{"14:18:00", 0, 12, 3},
                        Case{"14:50:00", 1, -20, -5}}) {
    Birth truth("14:30:00", k.zodiac);
    Birth recorded(k.recordedTime, k.zodiac);
    std::vector<GeneratedEvent> events = eventsOf(truth.natal(), 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_GE(events.size(), 6u);
    const std::vector<Fact> midheaven = factsOf(recorded, events);
    const RectificationHistogram h = scoreHistogram(midheaven);
    EXPECT_EQ(h.peak(), k.midheavenOrb + kScoreSpanDegrees) << k.recordedTime;

    // Ascendant events both ways join them.
    for (int s : {1, 2})
      for (const GeneratedEvent& e : eventsOf(truth.natal(), s, {1, 6, 10})) events.push_back(e);
    const std::vector<Fact> facts = factsOf(recorded, events);
    const RectificationSearch search =
        searchBirthTime(recorded.natal(), facts, recorded.flags(), recorded.aspects());
    ASSERT_EQ(search.trials.size(), 2u * kTrialSpanMinutes + 1);
    ASSERT_GE(search.best, 0);
    EXPECT_NEAR(search.trials[static_cast<std::size_t>(search.best)].minutes, k.trueMinutes, 1) << k.recordedTime;
    EXPECT_NEAR(search.trials.front().jdUT, recorded.natal().jdUT - kTrialSpanMinutes / 1440.0, 1e-9);
  }
}

// A fact on the birth day itself: every progressed point stands where the natal one does.
TEST(Rectification, FactOnTheBirthDayKeepsTheNatalPoints) {
  Birth b("14:30:00");
  const ChartRecord& n = b.natal();
  const FactAnalysis a = analyseFact(n, n.jdUT, b.flags(), b.aspects());
  const double expected[7] = {0, n.longitude()[kSun], n.longitude()[kSun], n.longitude()[kAscendant],
                              n.longitude()[kAscendant], n.longitude()[kMidheaven], n.longitude()[kMidheaven]};
  for (int p = 1; p <= kFactPoints; ++p) EXPECT_NEAR(longitudeGap(a.longitude[p], expected[p]), 0, 1e-6) << p;
  // The Sun points are conjunct the natal Sun, exactly.
  EXPECT_EQ(a.kind[1][kSun], kConjunction);
  EXPECT_EQ(a.kind[2][kSun], kConjunction);
}

// Editing: only a cell with an aspect can be selected, at most 14 selections and 100 facts, and
// no two facts of the same description and day.
TEST(Rectification, EditingRefusesEmptyCellsDuplicatesAndOverflow) {
  Birth b("14:30:00");
  std::vector<Fact> facts;
  ASSERT_EQ(addFact(facts, b.natal(), "Casamento", "+10.06.2010", b.flags(), b.aspects()), FactRefusal::None);
  EXPECT_EQ(addFact(facts, b.natal(), "Casamento", "+10.06.2010", b.flags(), b.aspects()), FactRefusal::Duplicate);
  EXPECT_EQ(addFact(facts, b.natal(), "Casamento", "+11.06.2010", b.flags(), b.aspects()), FactRefusal::None);
  EXPECT_EQ(addFact(facts, b.natal(), "Casamento", "+31.02.2010", b.flags(), b.aspects()), FactRefusal::BadDate);
  EXPECT_EQ(facts.size(), 2u);

  Fact& f = facts[0];
  int aspects = 0;
  for (int s = 1; s <= kAnglePoints; ++s)
    for (int c = 1; c <= kFactBodies; ++c) {
      const bool cell = f.analysis.kind[factPointOfAngle(s)][c] != 0;
      EXPECT_EQ(selectAspect(f, s, c), cell && aspects < kMaxSelections) << s << " " << c;
      aspects += cell;
    }
  EXPECT_EQ(static_cast<int>(f.selected.size()), std::min(aspects, kMaxSelections));
  EXPECT_FALSE(selectAspect(f, 0, 1));
  EXPECT_FALSE(selectAspect(f, 1, 11));
  const int first = f.selected.front();
  EXPECT_TRUE(unselectAspect(f, selectionPoint(first), selectionBody(first)));
  EXPECT_FALSE(unselectAspect(f, selectionPoint(first), selectionBody(first)));

  for (int i = static_cast<int>(facts.size()); i < kMaxFacts; ++i)
    ASSERT_EQ(addFact(facts, b.natal(), "Fato", factDateText(2455000 + i), b.flags(), b.aspects()), FactRefusal::None);
  EXPECT_EQ(addFact(facts, b.natal(), "Fato", "+01.01.2020", b.flags(), b.aspects()), FactRefusal::Full);
}

// The stored "Asp" text: positions (s - 1) x 10 + c, "1" + weight; read back within bounds.
TEST(Rectification, StoredSelectionsDecodeWithinBounds) {
  Fact f;
  f.selected = {selectionCode(3, 10), selectionCode(1, 1), selectionCode(4, 2)};
  f.weight[3][10] = 3;
  f.weight[1][1] = 0;
  const std::string text = encodeSelections(f);
  EXPECT_EQ(text, "1000000000" "0000000000" "0000000004" "0200000000");

  Fact back;
  decodeSelections(text, back);
  EXPECT_EQ(back.mask(1), 1);
  EXPECT_EQ(back.mask(3), 1 << 9);
  EXPECT_EQ(back.mask(4), 2);
  EXPECT_EQ(back.weight[3][10], 3);
  EXPECT_EQ(back.weight[1][1], 0);
  EXPECT_EQ(back.weight[2][5], 1);

  struct Case {
    std::string text;
    std::size_t selections;
  };
  for (const Case& k : {Case{text.substr(1), 0}, Case{text + "0", 0}, Case{std::string(40, '2'), 14},
                        Case{std::string(40, '9'), 0}, Case{std::string(40, 'x'), 0}}) {
    Fact d;
    d.selected = {selectionCode(1, 1)};
    decodeSelections(k.text, d);
    EXPECT_EQ(d.selected.size(), k.selections) << k.text;
  }
  EXPECT_EQ(clampImportance(7), 3);
  EXPECT_EQ(clampImportance(-2), 0);
  EXPECT_EQ(factDateText(factDayNumber("+10.06.2010")), "+10.06.2010");
  EXPECT_EQ(factDayNumber("+10.06.2010"), 2455358);
  EXPECT_EQ(factDateText(factDayNumber("-15.03.0044")), "-15.03.0044");
}

// Votes: weight x importance into the bucket of the signed orb; weight 0, importance 0, an empty
// cell and an orb beyond the graph add nothing.
TEST(Rectification, HistogramVotes) {
  Fact f;
  f.importance = 3;
  f.analysis.kind[3][1] = kSquare;
  f.analysis.orb[1][1] = -2;
  f.analysis.kind[4][2] = kTrine;
  f.analysis.orb[2][2] = 4;
  f.analysis.kind[5][3] = kTrine;
  f.analysis.orb[3][3] = 12;
  f.selected = {selectionCode(1, 1), selectionCode(2, 2), selectionCode(3, 3), selectionCode(4, 4)};
  f.weight[2][2] = 2;
  RectificationHistogram h = scoreHistogram({f});
  EXPECT_EQ(h.bucket[8], 3);
  EXPECT_EQ(h.bucket[14], 6);
  EXPECT_EQ(h.bucket[10], 0) << "a selection without an aspect votes for nothing";
  EXPECT_EQ(h.largest, 6);
  EXPECT_EQ(h.peak(), 14);
  f.weight[2][2] = 0;
  f.weight[1][1] = 2;
  h = scoreHistogram({f});
  EXPECT_EQ(h.bucket[14], 0);
  EXPECT_EQ(h.peak(), 8);
  f.importance = 0;
  h = scoreHistogram({f});
  EXPECT_EQ(h.largest, 1);
  EXPECT_EQ(h.peak(), -1);
}

// A selection votes only at the trial times where its aspect is within orb; the search stops when
// cancelled and reports its progress.
TEST(Rectification, SearchVotesWithinOrbAndStopsWhenCancelled) {
  Birth truth("14:30:00");
  Birth recorded("14:30:00");
  std::vector<GeneratedEvent> events = eventsOf(truth.natal(), 3, {1});
  ASSERT_FALSE(events.empty());
  events.resize(1);
  const std::vector<Fact> facts = factsOf(recorded, events);
  const RectificationSearch all = searchBirthTime(recorded.natal(), facts, recorded.flags(), recorded.aspects());
  // The orb of 8° of the angles is about 32 minutes: the ends of the span get no vote.
  EXPECT_EQ(all.trials.front().score, 0);
  EXPECT_EQ(all.trials.back().score, 0);
  EXPECT_NEAR(all.trials[kTrialSpanMinutes].score, 2, 0.01);  // weight 1 x importance 2, exact
  EXPECT_EQ(all.trials[static_cast<std::size_t>(all.best)].minutes, 0);

  std::atomic<bool> cancel{false};
  int calls = 0;
  const RectificationSearch part = searchBirthTime(
      recorded.natal(), facts, recorded.flags(), recorded.aspects(),
      [&](int done, int total) {
        ++calls;
        EXPECT_EQ(total, 2 * kTrialSpanMinutes + 1);
        if (done == 10) cancel = true;
      },
      &cancel);
  EXPECT_TRUE(part.cancelled);
  EXPECT_EQ(part.trials.size(), 10u);
  EXPECT_EQ(calls, 10);

  const RectificationSearch none = searchBirthTime(recorded.natal(), {}, recorded.flags(), recorded.aspects());
  EXPECT_EQ(none.trials[static_cast<std::size_t>(none.best)].minutes, 0) << "with no votes the given time stays";
}

// The chart under test keeps the natal zone; its clock moves across midnight into the next day.
TEST(Rectification, TrialBirthDataMovesTheClock) {
  Birth b("23:50:00");
  const BirthData t = trialBirthData(b.natal(), 25);
  EXPECT_EQ(t.dateText, "+16.03.1985");
  EXPECT_EQ(t.timeText, "00:15:00");
  EXPECT_EQ(t.zoneText, "03.00 W");
  EXPECT_EQ(t.chartId, -1);
}

// Rows for a list or a printed page: each fact's selected aspects under their angle.
TEST(Rectification, FactRowsListTheSelectionsByAngle) {
  Fact f;
  f.description = "Casamento";
  f.dateText = "+10.06.2010";
  f.importance = 3;
  f.analysis.kind[5][4] = kTrine;
  f.analysis.orb[3][4] = -2;
  f.analysis.kind[3][1] = kSquare;
  f.analysis.orb[1][1] = 1;
  f.selected = {selectionCode(3, 4), selectionCode(1, 1)};
  f.weight[3][4] = 2;
  const std::vector<FactRow> rows = factRows({f});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].description, "Casamento");
  EXPECT_EQ(rows[0].importance, 3);
  ASSERT_EQ(rows[0].aspects[3].size(), 1u);
  EXPECT_EQ(rows[0].aspects[3][0].kind, kTrine);
  EXPECT_EQ(rows[0].aspects[3][0].body, 4);
  EXPECT_EQ(rows[0].aspects[3][0].orb, -2);
  EXPECT_EQ(rows[0].aspects[3][0].weight, 2);
  ASSERT_EQ(rows[0].aspects[1].size(), 1u);
  EXPECT_TRUE(rows[0].aspects[2].empty());
}

}  // namespace
}  // namespace velorin
