#pragma once
// The rows of the timeline's events as the command line gives them: the periods in orb with
// their passes, the retrograde shadows, and the one next (or previous) event.
#include <QJsonArray>
#include <vector>

#include "foundations/place_clock.h"
#include "techniques/timeline.h"

namespace velorin {

// "events" of `events timeline`: `{technique, body, natal, aspect, orb, entersOrb, leavesOrb,
// passes: [{jdUT, motion}]}`, the moments jdUT or null outside the span.
QJsonArray timelinePeriodRows(const std::vector<TimelinePeriod>& periods);
// "events" of `events shadows`: `{body, shadowBegins, retrograde, direct, shadowEnds}` (jdUT).
QJsonArray shadowRows(const std::vector<RetrogradeShadow>& shadows);
// "events" of `events next`: the event as the transits or sky events lists give it (a transit's
// orb moments are not searched: null).
QJsonArray nextEventRows(const NextEvent& event, const PlaceClock& clock);

}  // namespace velorin
