/*
 * Finds atlas places by name and turns the atlas's current city into either birth-entry fields or
 * listing rows. pickPlace and atlasFindRows move the atlas with moveTo, while zoneAtBirth and
 * placeEntry read whatever city the atlas is on, so the atlas must be positioned first. zoneAt is
 * the shared step that gets the zone in force from the city's IANA zone and longitude.
 * atlasFindText flattens the rows of atlasFindRows into tab-separated text.
 */
#include "app/atlas_place.h"

#include <QJsonObject>
#include <algorithm>

#include "data/atlas.h"

namespace velorin {

bool pickPlace(Atlas& atlas, const QString& name) {
  // Only the first id is used, so of several places with the name the atlas lands on the first one
  // citiesNamed returns.
  const std::vector<int> ids = atlas.citiesNamed(name, false, 1);
  return !ids.empty() && atlas.moveTo(ids.front());
}

namespace {

ZoneInForce zoneAt(const AtlasCity& city, const std::string& dateText, const std::string& timeText,
                   int calendar) {
  // A city without an IANA zone gets the default ZoneInForce, which callers test with known().
  if (city.ianaZone.isEmpty()) return {};
  return zoneInForce(city.ianaZone.toUtf8(), dateText, timeText, city.longitude, calendar);
}

}  // namespace

ZoneInForce zoneAtBirth(const Atlas& atlas, const BirthEntry& entry) {
  // The stored date has no sign, so one is prefixed from the era flag: "15.03.1985" becomes
  // "+15.03.1985", and "-15.03.0044" when beforeChrist.
  return zoneAt(atlas.city(), (entry.beforeChrist ? "-" : "+") + entry.date, entry.time,
                entry.gregorian ? kGregorianCalendar : kJulianCalendar);
}

std::string placeEntry(const Atlas& atlas, BirthEntry& entry) {
  const AtlasPlace place = atlas.currentPlace();
  entry.latitude = place.latitudeText();
  entry.longitude = place.longitudeText();
  const ZoneInForce zone = zoneAtBirth(atlas, entry);
  // When the zone is unknown this falls back to the place's standard zone, and daylight saving is
  // then always false.
  entry.zone = zone.known() ? zone.zoneText() : place.zone.toStdString();
  entry.daylightSaving = zone.known() && zone.reading.daylight;
  return zoneWarning(zone);
}

QJsonArray atlasFindRows(Atlas& atlas, const QString& name, const std::string& dateText,
                         const std::string& timeText, int language) {
  std::vector<int> ids = atlas.citiesNamed(name);
  // The wider search, capped at 20 ids, runs only when the first search found nothing.
  if (ids.empty()) ids = atlas.citiesNamed(name, true, 20);
  QJsonArray rows;
  for (int id : ids) {
    // An id the atlas cannot move to is dropped without a row.
    if (!atlas.moveTo(id)) continue;
    const AtlasPlace place = atlas.currentPlace();
    QJsonObject row{{"name", atlas.localName()},
                    {"atlasName", atlas.city().name},
                    {"state", atlas.state().name},
                    {"country", atlas.country().names[std::clamp(language, 0, 6)]},
                    {"countryCode", atlas.country().iso2},
                    {"latitude", place.latitude},
                    {"longitude", place.longitude},
                    {"latitudeText", QString::fromStdString(place.latitudeText())},
                    {"longitudeText", QString::fromStdString(place.longitudeText())},
                    {"ianaZone", atlas.city().ianaZone},
                    {"standardZone", place.zone}};
    if (!dateText.empty()) {
      // Unlike zoneAtBirth, this always reads the date as Gregorian.
      const ZoneInForce zone = zoneAt(atlas.city(), dateText, timeText, kGregorianCalendar);
      row["zoneText"] = QString::fromStdString(zone.known() ? zone.zoneText() : place.zone.toStdString());
      row["daylightSaving"] = zone.known() && zone.reading.daylight;
      if (zone.ambiguous()) row["zoneWarning"] = QString::fromStdString(zoneWarning(zone));
    }
    rows.append(row);
  }
  return rows;
}

std::string atlasFindText(const QJsonArray& rows) {
  std::string text;
  for (const QJsonValue& v : rows) {
    const QJsonObject r = v.toObject();
    // The seven fixed columns always appear; a known date adds the zone as an eighth column, with
    // " DST" appended, and a warning as a ninth.
    QString line = r["name"].toString() + '\t' + r["state"].toString() + '\t' +
                   r["country"].toString() + '\t' + r["latitudeText"].toString() + '\t' +
                   r["longitudeText"].toString() + '\t' + r["ianaZone"].toString() + '\t' +
                   r["standardZone"].toString();
    if (r.contains("zoneText")) {
      line += '\t' + r["zoneText"].toString();
      if (r["daylightSaving"].toBool()) line += " DST";
      if (r.contains("zoneWarning")) line += "\t" + r["zoneWarning"].toString();
    }
    text += line.toStdString() + '\n';
  }
  return text;
}

}  // namespace velorin
