/*
 * Moves and rebuilds the prediction date held in a technique's chart slot. Each way of moving it
 * (days, calendar months, an exact instant, a typed date) changes the slot's Julian day and its
 * date, time and month texts. Each lets the place's clock history pick the zone unless a zone the
 * user chose is held, and each sets changedByNavigation. rebuildTechniqueChart reads that flag and
 * predictionFlag to decide whether to keep the slot's date or start again from today. Tracking
 * only stores a step per tick, and the caller applies it.
 */
#include "techniques/prediction_date.h"

#include <cmath>

#include "chart/ephemeris.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "foundations/text.h"

namespace velorin {

// Starts from the StepSizes defaults (a calendar year and a calendar month), and only the codes
// below replace them with day counts and clear calendar. For example, code 73 without the Moon
// gives 30 and 5 days.
StepSizes stepSizesFor(int code, bool moonSelected, double interval) {
  StepSizes s;
  auto days = [&](double large, double small, const char* a, const char* b, const char* c, const char* d) {
    s.large = large;
    s.small = small;
    s.hints[0] = a;
    s.hints[1] = b;
    s.hints[2] = c;
    s.hints[3] = d;
    s.calendar = false;
  };
  if (code == 67 || code == 68 || code == 69 || code == 72 || (code == 73 && moonSelected))
    days(10, 1, "Volta dez dias", "Avanca dez dias", "Volta um dia", "Avanca um dia");
  else if (code == 73)
    days(30, 5, "Volta um mes", "Avanca um mes", "Volta cinco dias", "Avanca cinco dias");
  else if (code == 104) {
    // Interval 30 gives 915 days (30.5 × 30) and 30.5. Interval 7 gives 210 and 7, and interval 3
    // gives 90 and 3. These are the sizes trackingStep looks for under code 104.
    bool monthly = interval >= 30;
    days(monthly ? 30.5 * 30 : 30 * interval, monthly ? 30.5 : interval, "dtVoltaPeriodo",
         "dtAvancaPeriodo", "dtVoltaIntervalo", "dtAvancaIntervalo");
  }
  return s;
}

// Keeps the sign of the chosen step and swaps its size, so -365 becomes -10 and 30 becomes 5.
// Under code 104 an unlisted size (1 or 3) tracks by one day. Under other codes an unlisted size
// is kept as it is, and zero becomes 1.
double trackingStep(int code, double chosen) {
  const double size = std::fabs(chosen);
  const double sign = chosen < 0 ? -1 : 1;
  double step = 1;
  if (code == 104) {
    if (size == 7 || size == 30) step = 5;
    else if (size == 31 || size == 90) step = 10;
    else if (size == 210) step = 21;
    else if (size == 915) step = 30;
    // The monthly development's own step: a day at a time would take a month per date.
    else if (size == 30.5) step = 30.5;
  } else if (size == 5 || size == 10) {
    step = 2;
  } else if (size == 30) {
    step = 5;
  } else if (size == 365) {
    step = 10;
  } else {
    step = size > 0 ? size : 1;
  }
  return sign * step;
}

// Orders 1 and 2 put the year last, 4 and 5 in the middle, and every other order (3 included)
// first.
const char* dateEditMask(int order) {
  switch (order) {
    case 1: case 2: return "!00.00.0000;1";
    case 4: case 5: return "!00.0000.00;1";  // the year in the middle
    default: return "!0000.00.00;1";
  }
}

namespace {
// Takes the first three '|' fields of the moment formatted in the slot's zone as date, time and
// month. Code 104 writes midnight as the time text but leaves the Julian day as it is.
void writeMoment(ChartRecord& slot, int code) {
  std::string moment = formatMoment("dHM", slot.birth.zoneText, slot.jdUT);
  slot.birth.dateText = fieldN(moment, 1, '|');
  slot.birth.timeText = code == 104 ? "00:00:00" : fieldN(moment, 2, '|');
  slot.birth.month = static_cast<int>(parseInt(fieldN(moment, 3, '|')));
}

// A zone the user chose stays; otherwise the clocks of the place decide.
bool followsClock(const PlaceClock& clock, int code, const PredictionState& state) {
  return clock.followsHistory() && !(state.zoneByHand && holdsChosenZone(code));
}

void setZone(BirthData& b, const ClockZone& zone) {
  b.zoneText = zone.text;
  b.daylightSaving = zone.daylight;
}
}  // namespace

// Codes 66, 72, 73 and 74.
bool holdsChosenZone(int code) { return code == 66 || code == 72 || code == 73 || code == 74; }

void stepPredictionDate(ChartRecord& slot, double days, int code, PredictionState& state,
                        const PlaceClock& clock) {
  // The step is made in UT and the texts written in the old zone. When the clock follows its
  // history, that local time is read again on the new date in the zone then in force, and the
  // Julian day is recomputed, so a summer-time change keeps the clock time.
  slot.jdUT += days;
  writeMoment(slot, code);
  if (followsClock(clock, code, state)) {
    const std::string time = formatMoment("H", slot.birth.zoneText, slot.jdUT);
    setZone(slot.birth, clock.atLocal(slot.birth.dateText, time));
    slot.jdUT = julianDayOf(slot.birth.dateText, time, slot.birth.zoneText);
  }
  state.changedByNavigation = true;
}

void stepPredictionMonths(ChartRecord& slot, int months, int code, PredictionState& state,
                          const PlaceClock& clock) {
  const std::string date = addCalendarMonths(slot.birth.dateText, months);
  // An empty date means the month step cannot be made: the slot stays as it was and the navigation
  // flag is not set.
  if (date.empty()) return;
  const std::string time = slot.birth.timeText;
  // The zone is set before julianDayOf so that the new date is read in the zone in force on it.
  if (followsClock(clock, code, state)) setZone(slot.birth, clock.atLocal(date, time));
  slot.jdUT = julianDayOf(date, time, slot.birth.zoneText);
  writeMoment(slot, code);
  state.changedByNavigation = true;
}

void setPredictionMoment(ChartRecord& slot, double jdUT, int code, PredictionState& state,
                         const PlaceClock& clock) {
  slot.jdUT = jdUT;
  // The zone comes first so that writeMoment writes the texts in it.
  if (followsClock(clock, code, state)) setZone(slot.birth, clock.atInstant(jdUT));
  writeMoment(slot, code);
  state.changedByNavigation = true;
}

DateEdit applyEditedDate(ChartRecord& slot, const ChartRecord& natal, int code,
                         const std::string& typed, bool beforeChrist, int dateOrder,
                         const std::string& zoneText, PredictionState& state,
                         const PlaceClock& clock) {
  std::string date = dateToInternal(dateOrder, (beforeChrist ? "-" : "+") + typed);
  // dateCheck may rewrite its argument, so it works on a copy and the typed date stays as given.
  std::string checked = date;
  if (!dateCheck(code, {natal.jdUT, natal.birth.dateText}, checked)) return DateEdit::Refused;
  ClockZone zone{zoneText.empty() ? localMeanZone(natal.birth.longitudeText) : zoneText, false};
  if (!zoneText.empty() && !validZoneText(zoneText)) return DateEdit::Refused;
  if (followsClock(clock, code, state)) zone = clock.atLocal(date, slot.birth.timeText);
  // Nothing is touched, and the navigation flag is not set, when neither date nor zone differs.
  if (date == slot.birth.dateText && zone.text == slot.birth.zoneText) return DateEdit::Unchanged;
  slot.birth.dateText = date;
  // In the internal "+dd.mm.yyyy" form, characters 4..5 are the month.
  slot.birth.month = static_cast<int>(parseInt(date.substr(4, 2)));
  // A zone typed over another says nothing of summer time.
  if (followsClock(clock, code, state) || zone.text != slot.birth.zoneText) setZone(slot.birth, zone);
  slot.jdUT = julianDayOf(slot.birth.dateText, slot.birth.timeText, slot.birth.zoneText);
  state.changedByNavigation = true;
  return DateEdit::Applied;
}

void rebuildTechniqueChart(ChartRecord& slot, const ChartRecord& natal, int code,
                           PredictionState& state, const std::string& today,
                           const PlaceClock& clock) {
  const bool keepDate = state.changedByNavigation || state.predictionFlag;
  if (!keepDate) state.zoneByHand = false;  // a new prediction date: the place's zone again
  const std::string heldZone = slot.birth.zoneText;
  std::string date = keepDate && !slot.birth.dateText.empty() ? slot.birth.dateText : today;
  std::string checked = date;
  if (!dateCheck(code, {natal.jdUT, natal.birth.dateText}, checked)) {
    // The substitute of the check: the natal date plus 3000 days, its mark turned into the sign.
    if (!checked.empty() && (checked.front() == 'X' || checked.front() == 'x')) {
      checked.front() = checked.front() == 'X' ? '+' : '-';
      date = checked;
    }
    state.changedByNavigation = false;
  }
  BirthData b = natal.birth;
  b.dateText = date;
  b.month = static_cast<int>(parseInt(date.substr(4, 2)));
  // Noon for codes 67, 72 and 73, and midnight for 51, 60, 69 and 74. Other codes keep the natal
  // time.
  if (code == 67 || code == 72 || code == 73) b.timeText = "12:00:00";
  else if (code == 51 || code == 60 || code == 69 || code == 74) b.timeText = "00:00:00";
  // The held zone needs all four conditions; otherwise the clock history decides, and clocks
  // without a history leave the natal zone copied into b.
  if (holdsChosenZone(code) && keepDate && state.zoneByHand && !heldZone.empty()) {
    b.zoneText = heldZone;
    b.daylightSaving = slot.birth.daylightSaving;
  } else if (clock.followsHistory()) {
    setZone(b, clock.atLocal(b.dateText, b.timeText));
  }
  slot.birth = b;
  slot.jdUT = julianDayOf(b.dateText, b.timeText, b.zoneText);
  slot.ramc = calcRamc(slot.jdUT, parseAngle(b.longitudeText));
  // The ayanamsa is only computed for a non-zero zodiac mode, so a tropical chart holds 0.
  slot.ayanamsa = slot.zodiacMode != 0 ? ayanamsa(slot.zodiacMode, slot.jdUT) : 0;
}

void PredictionTracking::start(int code, double lastStep) {
  // A last step of 0 counts as one day forward before it is swapped for the tracking step.
  step_ = trackingStep(code, lastStep == 0 ? 1 : lastStep);
  active_ = true;
}

// Only reports the step; it moves no date itself.
std::optional<double> PredictionTracking::tick() const {
  if (!active_) return std::nullopt;
  return step_;
}

}  // namespace velorin
