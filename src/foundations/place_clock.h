#pragma once
// The clocks of a place through time: which zone they kept at a local date and clock time, and
// at an instant. A chart holds only a zone text and a daylight-saving flag, right for its own
// date; another date at the same place (a prediction date, a return, a list of lunations) asks
// the place's clock. The data layer makes a clock that follows the zone history of the place's
// IANA zone; without one the clocks keep the chart's zone at every date, as typed.
//
//   PlaceClock clock = placeClockOf(atlas, natal.birth);   // data layer
//   clock.atLocal("+13.12.2026", "14:00:00").text;          // "03.00 W" at São Paulo
//   clock.moment("dH", jdUT);                               // the local date and time then
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velorin {

struct ClockZone {
  std::string text = "00.00 GMT";  // "02.00 W"
  bool daylight = false;
  bool operator==(const ClockZone&) const = default;
};

class PlaceClock {
 public:
  // The zone in force at a local Gregorian date ("+dd.mm.yyyy") and clock time ("hh:mm:ss");
  // nothing when the history cannot answer (an unreadable date): the fixed zone stands.
  using LocalRule = std::function<std::optional<ClockZone>(const std::string&, const std::string&)>;
  // The zone in force at an instant (Julian day UT).
  using InstantRule = std::function<ClockZone(double)>;

  PlaceClock() = default;
  // Clocks that keep one zone at every date.
  explicit PlaceClock(ClockZone fixed) : fixed_(std::move(fixed)) {}
  // Clocks that follow a zone history named `historyName` ("America/Sao_Paulo").
  PlaceClock(ClockZone fixed, std::string historyName, LocalRule local, InstantRule instant)
      : fixed_(std::move(fixed)),
        name_(std::move(historyName)),
        local_(std::move(local)),
        instant_(std::move(instant)) {}

  bool followsHistory() const { return static_cast<bool>(local_) && static_cast<bool>(instant_); }
  // The zone history's name; empty for clocks that keep one zone.
  const std::string& historyName() const { return name_; }
  // The one zone of clocks without a history.
  const ClockZone& fixedZone() const { return fixed_; }
  // What a list of times names as their zone: the history's name, else the one zone's text.
  const std::string& zoneName() const { return followsHistory() ? name_ : fixed_.text; }

  ClockZone atLocal(const std::string& dateText, const std::string& timeText) const;
  ClockZone atInstant(double jdUT) const;
  // formatMoment of the instant in the zone in force then.
  std::string moment(std::string_view format, double jdUT) const;

 private:
  ClockZone fixed_;
  std::string name_;
  LocalRule local_;
  InstantRule instant_;
};

}  // namespace velorin
