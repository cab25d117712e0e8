#include "techniques/prediction_date.h"

#include <gtest/gtest.h>

#include "chart/ephemeris.h"
#include "foundations/calendar.h"
#include "foundations/text.h"

namespace velorin {
namespace {

ChartRecord natalChart() {
  ChartRecord n;
  n.birth = {"Ana", "São Paulo", "+15.03.1985", "14:30:00", 3, 1, "03.00 W", false, "23.33.00 S", "046.38.00 W", -1};
  n.jdUT = julianDayOf(n.birth.dateText, n.birth.timeText, n.birth.zoneText);
  return n;
}

TEST(PredictionDate, StepsAndTrackingStepsByTechnique) {
  struct Case {
    int code;
    bool moon;
    double large, small;
  };
  const Case cases[] = {{72, false, 10, 1}, {73, true, 10, 1}, {73, false, 30, 5},
                        {74, false, 365, 30}, {61, false, 365, 30}, {104, false, 210, 7}};
  for (const Case& c : cases) {
    StepSizes s = stepSizesFor(c.code, c.moon, 7);
    EXPECT_EQ(s.large, c.large) << c.code;
    EXPECT_EQ(s.small, c.small) << c.code;
  }
  EXPECT_STREQ(stepSizesFor(72, false).hints[1], "Avanca dez dias");
  EXPECT_EQ(trackingStep(72, 10), 2);  // daily transits track two days at a time
  EXPECT_EQ(trackingStep(72, -10), -2);
  EXPECT_EQ(trackingStep(1, 365), 10);
  EXPECT_EQ(trackingStep(1, 30), 5);
  EXPECT_EQ(trackingStep(104, 210), 21);
  EXPECT_EQ(trackingStep(104, 3), 1);
  EXPECT_EQ(trackingStep(104, -30.5), -30.5);  // the monthly development steps a month per tick
  PredictionTracking tracking;
  EXPECT_FALSE(tracking.tick());
  tracking.start(72, 0);  // no step button used yet: one day
  EXPECT_EQ(*tracking.tick(), 1);
  tracking.start(72, -10);
  EXPECT_EQ(*tracking.tick(), -2);
  tracking.stop();
  EXPECT_FALSE(tracking.tick());
}

TEST(PredictionDate, MaskFollowsTheDateOrder) {
  EXPECT_STREQ(dateEditMask(1), "!00.00.0000;1");
  EXPECT_STREQ(dateEditMask(3), "!0000.00.00;1");
  EXPECT_STREQ(dateEditMask(4), "!00.0000.00;1");
  EXPECT_STREQ(dateEditMask(5), "!00.0000.00;1");
}

TEST(PredictionDate, SteppingOverMonthEndsLeapDaysAndTheCalendarChange) {
  ChartRecord slot;
  slot.birth.zoneText = "00.00 GMT";
  struct Case {
    const char* from;
    double days;
    const char* to;
  };
  const Case cases[] = {{"+31.01.2024", 30, "+01.03.2024"}, {"+28.02.2023", 1, "+01.03.2023"},
                        {"+28.02.2024", 1, "+29.02.2024"}, {"+29.02.2024", 365, "+28.02.2025"},
                        {"+14.10.1582", 1, "+15.10.1582"}, {"+01.01.0001", -1, "-31.12.0001"}};
  PredictionState state;
  for (const Case& c : cases) {
    slot.jdUT = julianDayOf(c.from, "12:00:00", "00.00 GMT");
    stepPredictionDate(slot, c.days, 72, state);
    EXPECT_EQ(slot.birth.dateText, c.to) << c.from;
    EXPECT_EQ(slot.birth.timeText, "12:00:00") << c.from;
  }
  EXPECT_TRUE(state.changedByNavigation);
  stepPredictionDate(slot, 1, 104, state);
  EXPECT_EQ(slot.birth.timeText, "00:00:00");
}

TEST(PredictionDate, EditingTheDate) {
  ChartRecord natal = natalChart();
  ChartRecord slot = natal;
  PredictionState state;
  EXPECT_EQ(applyEditedDate(slot, natal, 72, "01.01.2030", false, 1, "03.00 W", state), DateEdit::Applied);
  EXPECT_EQ(slot.birth.dateText, "+01.01.2030");
  EXPECT_EQ(applyEditedDate(slot, natal, 72, "01.01.2030", false, 1, "03.00 W", state), DateEdit::Unchanged);
  EXPECT_EQ(applyEditedDate(slot, natal, 72, "31.04.2030", false, 1, "03.00 W", state), DateEdit::Refused);
  EXPECT_EQ(applyEditedDate(slot, natal, 72, "01.01.1970", false, 1, "03.00 W", state), DateEdit::Refused);
  EXPECT_EQ(slot.birth.dateText, "+01.01.2030");  // a refusal changes nothing
  // Before Christ with the box ticked, in a technique that does not count from the birth.
  EXPECT_EQ(applyEditedDate(slot, natal, 100, "01.01.0500", true, 1, "03.00 W", state), DateEdit::Applied);
  EXPECT_EQ(slot.birth.dateText, "-01.01.0500");
  // Year in the middle (order 4) and local mean time from the natal longitude.
  EXPECT_EQ(applyEditedDate(slot, natal, 100, "02.2031.03", false, 4, "", state), DateEdit::Applied);
  EXPECT_EQ(slot.birth.dateText, "+02.03.2031");
  EXPECT_EQ(slot.birth.zoneText, "03.07 W");
}

TEST(PredictionDate, TechniqueChartRebuild) {
  ChartRecord natal = natalChart();
  ChartRecord slot;
  PredictionState state;
  // Before any prediction date was entered: today's date, the code's time, the natal zone.
  rebuildTechniqueChart(slot, natal, 72, state, "+11.12.2026");
  EXPECT_EQ(slot.birth.dateText, "+11.12.2026");
  EXPECT_EQ(slot.birth.timeText, "12:00:00");
  EXPECT_EQ(slot.birth.zoneText, "03.00 W");
  EXPECT_EQ(slot.birth.name, "Ana");
  EXPECT_DOUBLE_EQ(slot.jdUT, julianDayOf("+11.12.2026", "12:00:00", "03.00 W"));
  EXPECT_NEAR(slot.ramc, calcRamc(slot.jdUT, 46.0 + 38.0 / 60), 1e-12);
  // A date stepped to and a zone chosen for transits are kept.
  state.changedByNavigation = true;
  state.zoneByHand = true;
  slot.birth.dateText = "+01.06.2027";
  slot.birth.zoneText = "02.00 W";
  rebuildTechniqueChart(slot, natal, 74, state, "+11.12.2026");
  EXPECT_EQ(slot.birth.dateText, "+01.06.2027");
  EXPECT_EQ(slot.birth.timeText, "00:00:00");
  EXPECT_EQ(slot.birth.zoneText, "02.00 W");
  rebuildTechniqueChart(slot, natal, 61, state, "+11.12.2026");
  EXPECT_EQ(slot.birth.timeText, "14:30:00");
  EXPECT_EQ(slot.birth.zoneText, "03.00 W");
  // A date before the birth takes the substitute: the natal date plus 3000 days.
  slot.birth.dateText = "+01.01.1970";
  rebuildTechniqueChart(slot, natal, 72, state, "+11.12.2026");
  EXPECT_EQ(slot.birth.dateText, "+01.06.1993");
  EXPECT_FALSE(state.changedByNavigation);
  // The ayanamsa of a sidereal slot.
  slot.zodiacMode = 8;
  rebuildTechniqueChart(slot, natal, 72, state, "+11.12.2026");
  EXPECT_NEAR(slot.ayanamsa, ayanamsa(8, slot.jdUT), 1e-12);
}

// Clocks of a southern place with summer time from October to January (02.00 W), 03.00 W the
// rest of the year: the months of the local date, or of the instant read at 03.00 W.
PlaceClock summerClock() {
  const auto zoneOfMonth = [](int month) {
    return month >= 10 || month == 1 ? ClockZone{"02.00 W", true} : ClockZone{"03.00 W", false};
  };
  return PlaceClock(
      {"03.00 W", false}, "Test/South",
      [=](const std::string& date, const std::string&) -> std::optional<ClockZone> {
        return zoneOfMonth(static_cast<int>(parseInt(date.substr(4, 2))));
      },
      [=](double jd) {
        return zoneOfMonth(static_cast<int>(parseInt(formatMoment("+d.m.a", "03.00 W", jd).substr(4, 2))));
      });
}

TEST(PredictionDate, TheZoneOfEachDateComesFromThePlacesClocksUnlessChosen) {
  const ChartRecord natal = natalChart();
  const PlaceClock clock = summerClock();
  PredictionState state;
  ChartRecord slot;
  // Today in summer: the zone of the date at the natal clock time, whatever the natal zone.
  rebuildTechniqueChart(slot, natal, 61, state, "+11.12.2026", clock);
  EXPECT_EQ(slot.birth.zoneText, "02.00 W");
  EXPECT_TRUE(slot.birth.daylightSaving);
  EXPECT_DOUBLE_EQ(slot.jdUT, julianDayOf("+11.12.2026", "14:30:00", "02.00 W"));

  // A step into winter keeps the clocks' reading: 14:30 on the new date, in its zone.
  state.predictionFlag = true;
  stepPredictionDate(slot, 60, 61, state, clock);
  EXPECT_EQ(slot.birth.dateText, "+09.02.2027");
  EXPECT_EQ(slot.birth.timeText, "14:30:00");
  EXPECT_EQ(slot.birth.zoneText, "03.00 W");
  EXPECT_FALSE(slot.birth.daylightSaving);
  EXPECT_DOUBLE_EQ(slot.jdUT, julianDayOf("+09.02.2027", "14:30:00", "03.00 W"));

  // A typed summer date: its own zone, not the one of the date before.
  EXPECT_EQ(applyEditedDate(slot, natal, 61, "15.11.2027", false, 1, slot.birth.zoneText, state, clock),
            DateEdit::Applied);
  EXPECT_EQ(slot.birth.zoneText, "02.00 W");
  EXPECT_DOUBLE_EQ(slot.jdUT, julianDayOf("+15.11.2027", "14:30:00", "02.00 W"));

  // An instant found (an exact transit) stays exact, shown on the clocks of its day.
  const double exact = julianDayOf("+20.03.2028", "15:00:00", "00.00 GMT");
  setPredictionMoment(slot, exact, 72, state, clock);
  EXPECT_DOUBLE_EQ(slot.jdUT, exact);
  EXPECT_EQ(slot.birth.zoneText, "03.00 W");
  EXPECT_EQ(slot.birth.timeText, "12:00:00");

  // A zone chosen by hand stays for the transits, through an edit, a step and a rebuild; the
  // other techniques take the place's zone again.
  state.zoneByHand = true;
  EXPECT_EQ(applyEditedDate(slot, natal, 72, "15.12.2027", false, 1, "03.00 W", state, clock),
            DateEdit::Applied);
  EXPECT_EQ(slot.birth.zoneText, "03.00 W");
  stepPredictionDate(slot, 1, 72, state, clock);
  EXPECT_EQ(slot.birth.zoneText, "03.00 W");
  rebuildTechniqueChart(slot, natal, 72, state, "+11.12.2026", clock);
  EXPECT_EQ(slot.birth.zoneText, "03.00 W");
  rebuildTechniqueChart(slot, natal, 61, state, "+11.12.2026", clock);
  EXPECT_EQ(slot.birth.zoneText, "02.00 W");
}

}  // namespace
}  // namespace velorin
