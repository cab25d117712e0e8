#include "foundations/place_clock.h"

#include "foundations/calendar.h"

namespace velorin {

ClockZone PlaceClock::atLocal(const std::string& dateText, const std::string& timeText) const {
  if (!followsHistory()) return fixed_;
  return local_(dateText, timeText).value_or(fixed_);
}

ClockZone PlaceClock::atInstant(double jdUT) const {
  return followsHistory() ? instant_(jdUT) : fixed_;
}

std::string PlaceClock::moment(std::string_view format, double jdUT) const {
  return formatMoment(format, atInstant(jdUT).text, jdUT);
}

}  // namespace velorin
