#pragma once
// The prediction date: the moment every predictive technique works on, held in the technique's
// chart slot. Its step sizes per technique, stepping, editing, tracking, and the rebuild of the
// technique chart from the natal chart and that date. The panels of the main window drive it.
#include <optional>
#include <string>

#include "chart/chart_record.h"
#include "foundations/place_clock.h"

namespace velorin {

// Large and small steps in days of a technique, with the language keys of the four buttons'
// hints (large back, large forward, small back, small forward).
struct StepSizes {
  double large = 365, small = 30;
  // The steps are a calendar year and a calendar month (13 December to 13 January), the day
  // counts above standing for them while tracking.
  bool calendar = true;
  const char* hints[4] = {"Volta um ano", "Avanca um ano", "Volta um mes", "Avanca um mes"};
};
// `interval` is the conjunction development's interval in days (1, 3, 7 or 30).
StepSizes stepSizesFor(int techniqueCode, bool moonSelected, double interval = 1);
// The step used while tracking in place of the chosen one.
double trackingStep(int techniqueCode, double chosenStep);

// The mask of the date edit for a date order: the year's place follows the order.
const char* dateEditMask(int dateOrder);

// What the prediction date remembers between techniques.
struct PredictionState {
  bool changedByNavigation = false;  // a step or an edit set the date
  bool predictionFlag = false;       // a predictive technique was shown since the last reset
  bool zoneByHand = false;           // the user chose the zone of the prediction date
};

// The prediction date of the lunations and the transits keeps a zone the user chose; the other
// techniques take the natal place's zone at the prediction date.
bool holdsChosenZone(int techniqueCode);

// Moves the slot's moment by `days` and rewrites its date, time and month texts in its zone
// (for the conjunction development, code 104, the time becomes midnight, "00:00:00", in the
// form of every other time). With `clock` following a zone history (and no zone chosen by
// hand), the clocks read the same time on the new date: the zone becomes the one in force then,
// and the moment moves with it.
void stepPredictionDate(ChartRecord& slot, double days, int techniqueCode, PredictionState& state,
                        const PlaceClock& clock = {});
// Moves the prediction date by whole calendar months at the same clock time, the zone as
// stepPredictionDate gives it.
void stepPredictionMonths(ChartRecord& slot, int months, int techniqueCode, PredictionState& state,
                          const PlaceClock& clock = {});
// Sets the slot's moment to an instant found (an exact transit), its texts in the zone the
// clocks kept then (or in its zone when the user chose one).
void setPredictionMoment(ChartRecord& slot, double jdUT, int techniqueCode,
                         PredictionState& state, const PlaceClock& clock = {});

enum class DateEdit { Refused, Unchanged, Applied };
// Applies a typed date (in the user's order, without sign) and zone to the slot. A date the
// technique cannot use is refused and nothing changes. `zoneText` empty means local mean time
// of the natal longitude. Unless the user chose the zone (state.zoneByHand), clocks following a
// zone history give the zone in force at the new date and the slot's time.
DateEdit applyEditedDate(ChartRecord& slot, const ChartRecord& natal, int techniqueCode,
                         const std::string& typed, bool beforeChrist, int dateOrder,
                         const std::string& zoneText, PredictionState& state,
                         const PlaceClock& clock = {});

// Rebuilds the technique chart's header in `slot` from the natal chart and the prediction date,
// and its Julian day, sidereal time and ayanamsa. `today` is "+dd.mm.yyyy". The zone is the one
// `clock` (the clocks of the natal place) gives at the prediction date and time, unless the
// user chose one for a technique that holds it; clocks without a history keep the natal zone.
void rebuildTechniqueChart(ChartRecord& slot, const ChartRecord& natal, int techniqueCode,
                           PredictionState& state, const std::string& today,
                           const PlaceClock& clock = {});

// Tracking, one step per timer tick: the timer drives it, and every way out stops it.
class PredictionTracking {
 public:
  void start(int techniqueCode, double lastStep);
  void stop() { active_ = false; }
  bool active() const { return active_; }
  // The step of this tick, or nothing when tracking is off.
  std::optional<double> tick() const;
  double step() const { return step_; }

 private:
  bool active_ = false;
  double step_ = 1;
};

}  // namespace velorin
