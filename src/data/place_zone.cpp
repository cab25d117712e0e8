#include "data/place_zone.h"

#include <QTimeZone>
#include <cmath>

#include "data/atlas.h"
#include "data/zone_history.h"
#include "foundations/angles.h"

namespace velorin {

namespace {

// A chart's coordinates are typed to the arc-minute, an atlas city's to the arc-second.
constexpr double kSamePlace = 3.0 / 60;  // degrees
// A place the atlas lacks takes the zone of a city this near: its clocks are the same.
constexpr double kNearPlace = 0.5;  // degrees

bool near(const AtlasCity& city, double latitude, double longitudeWest, double reach) {
  return std::fabs(city.latitude - latitude) <= reach &&
         std::fabs(city.longitude - longitudeWest) <= reach;
}

ClockZone clockZoneOf(const ZoneReading& r) { return {r.zoneText(), r.daylight}; }

}  // namespace

QByteArray ianaZoneOfPlace(const Atlas& atlas, const QString& place, double latitude,
                           double longitudeWest) {
  if (!atlas.isOpen() || !std::isfinite(latitude) || !std::isfinite(longitudeWest)) return {};
  if (!place.trimmed().isEmpty())
    for (int id : atlas.citiesNamed(place.trimmed()))
      if (const auto city = atlas.cityRow(id);
          city && !city->ianaZone.isEmpty() && near(*city, latitude, longitudeWest, kSamePlace))
        return city->ianaZone.toUtf8();
  for (const AtlasCity& city : atlas.citiesNear(latitude, longitudeWest, kNearPlace))
    if (!city.ianaZone.isEmpty()) return city.ianaZone.toUtf8();
  return {};
}

PlaceClock placeClockOf(const QByteArray& ianaZone, double longitudeWest, const ClockZone& fixed) {
  if (ianaZone.isEmpty() || !QTimeZone::isTimeZoneIdAvailable(ianaZone)) return PlaceClock(fixed);
  auto local = [ianaZone, longitudeWest](const std::string& date,
                                         const std::string& time) -> std::optional<ClockZone> {
    const ZoneInForce z = zoneInForce(ianaZone, date, time, longitudeWest);
    if (!z.known()) return std::nullopt;
    return clockZoneOf(z.reading);
  };
  auto instant = [ianaZone, longitudeWest, fixed](double jdUT) {
    const ZoneInForce z = zoneAtInstant(ianaZone, jdUT, longitudeWest);
    return z.known() ? clockZoneOf(z.reading) : fixed;
  };
  return PlaceClock(fixed, ianaZone.toStdString(), local, instant);
}

PlaceClock placeClockOf(const Atlas* atlas, const BirthData& chart) {
  const ClockZone fixed{chart.zoneText, chart.daylightSaving};
  if (!atlas) return PlaceClock(fixed);
  const double latitude = parseAngle(chart.latitudeText);
  const double longitudeWest = parseAngle(chart.longitudeText);
  PlaceClock clock = placeClockOf(
      ianaZoneOfPlace(*atlas, QString::fromStdString(chart.place), latitude, longitudeWest),
      longitudeWest, fixed);
  // A zone other than the one in force at the chart's own moment was typed by hand (local
  // mean time, a zone the user knew better): it stays at every date.
  if (clock.followsHistory() && !chart.dateText.empty() &&
      clock.atLocal(chart.dateText, chart.timeText).text != chart.zoneText)
    return PlaceClock(fixed);
  return clock;
}

}  // namespace velorin
