#pragma once
// The birth place taken from the atlas by name on the command line, with the zone in force at
// the birth, and the listing of `velorin atlas find`.
#include <QJsonArray>
#include <string>

#include "chart/pipeline.h"
#include "data/zone_history.h"

namespace velorin {

class Atlas;

// Positions the atlas on the place named by any of its names in any language (accents and case
// ignored; of several with that name, the first ranked: capitals, then the most populous). False
// when none has it.
bool pickPlace(Atlas& atlas, const QString& name);

// The zone in force at the entry's date and time in the current city of the atlas; Unknown when
// the city has no IANA zone or the date or time cannot be read.
ZoneInForce zoneAtBirth(const Atlas& atlas, const BirthEntry& entry);

// Fills the entry's coordinates, zone and daylight-saving flag from the current city of the
// atlas: the zone in force at the birth, else the state's standard zone. The warning of a
// skipped or repeated local time, empty otherwise.
std::string placeEntry(const Atlas& atlas, BirthEntry& entry);

// The places of the atlas matching the name (every place of that name, else the first 20 whose
// names begin with it), as rows of `atlas find`: the name in the interface language
// ("atlasName" the atlas's own), the country in that language; with a date and time, the zone
// in force then.
QJsonArray atlasFindRows(Atlas& atlas, const QString& name, const std::string& dateText,
                         const std::string& timeText, int language);
std::string atlasFindText(const QJsonArray& rows);

}  // namespace velorin
