#pragma once
// The clocks of a chart's place: the chart keeps only a zone text and a daylight-saving flag,
// so its place is looked up in the atlas for the IANA zone whose history says which zone the
// clocks kept at any other date.
//
//   PlaceClock clock = placeClockOf(ws.atlas, natal.birth);
//   clock.atLocal("+13.12.2026", "14:00:00");   // {"03.00 W", false} at São Paulo
#include <QByteArray>
#include <QString>

#include "chart/chart_record.h"
#include "foundations/place_clock.h"

namespace velorin {

class Atlas;

// The IANA zone of a place: the atlas city of that name whose coordinates agree with the
// place's within a few arc-minutes, else the city nearest to the coordinates within half a
// degree; empty when there is none (the place keeps the zone it was given). Latitude north
// positive, longitude west positive, in degrees.
QByteArray ianaZoneOfPlace(const Atlas& atlas, const QString& place, double latitude,
                           double longitudeWest);

// Clocks that follow the IANA zone's history (the local mean time of `longitudeWest` before its
// first standard time); clocks keeping `fixed` when the zone is empty or unknown.
PlaceClock placeClockOf(const QByteArray& ianaZone, double longitudeWest, const ClockZone& fixed);
// The clocks of a chart's place; without an atlas, at a place the atlas lacks, or when the
// chart's zone is not the one in force at its own date and time (a zone typed by hand), they
// keep the chart's zone and daylight-saving flag at every date.
PlaceClock placeClockOf(const Atlas* atlas, const BirthData& chart);

}  // namespace velorin
