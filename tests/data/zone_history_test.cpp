#include "data/zone_history.h"

#include <gtest/gtest.h>

namespace velorin {
namespace {

using Kind = ZoneInForce::Kind;

// Births whose offset changed in history, with the readings the system's zoneinfo gives.
struct Birth {
  const char* what;
  const char* zone;
  const char* date;
  const char* time;
  double longitudeWest;
  Kind kind;
  const char* zoneText;
  bool daylight;
  const char* otherText;  // the second reading of a skipped or repeated time
  bool otherDaylight;
};

const Birth kBirths[] = {
    {"Brazilian summer time", "America/Sao_Paulo", "+15.12.1985", "14:00:00", 46.63,
     Kind::Single, "02.00 W", true, "", false},
    {"Brazil after summer time ended", "America/Sao_Paulo", "+15.01.2020", "12:00:00", 46.63,
     Kind::Single, "03.00 W", false, "", false},
    {"war time", "America/New_York", "+01.06.1943", "12:00:00", 74.0, Kind::Single, "04.00 W",
     true, "", false},
    {"double summer time", "Europe/London", "+15.06.1941", "12:00:00", 0.13, Kind::Single,
     "02.00 E", true, "", false},
    {"southern-hemisphere daylight saving", "Australia/Sydney", "+15.01.2000", "12:00:00",
     -151.2, Kind::Single, "11.00 E", true, "", false},
    {"minutes in the offset", "Asia/Kathmandu", "+20.05.1990", "06:00:00", -85.3, Kind::Single,
     "05.45 E", false, "", false},
    // Campinas lies west of São Paulo, the zone's reference city (LMT 3:06:28 W).
    {"before the first standard time", "America/Sao_Paulo", "+01.01.1900", "12:00:00", 47.06,
     Kind::LocalMean, "03.08 W", false, "", false},
    {"skipped, spring forward", "Europe/Berlin", "+28.03.2021", "02:30:00", -13.4,
     Kind::Skipped, "01.00 E", false, "02.00 E", true},
    {"repeated, fall back", "Europe/Berlin", "+31.10.2021", "02:30:00", -13.4, Kind::Repeated,
     "02.00 E", true, "01.00 E", false},
    {"skipped at Brazilian midnight", "America/Sao_Paulo", "+04.11.2018", "00:30:00", 46.63,
     Kind::Skipped, "03.00 W", false, "02.00 W", true},
    // Turkey kept its summer offset as standard time from 7 September 2016.
    {"summer time made standard the day before", "Europe/Istanbul", "+07.09.2016", "12:00:00",
     -28.97, Kind::Single, "03.00 E", false, "", false},
    {"just after the change", "Europe/Berlin", "+28.03.2021", "03:00:00", -13.4, Kind::Single,
     "02.00 E", true, "", false},
};

TEST(ZoneHistory, HistoricalBirthsReadTheOffsetInForce) {
  for (const Birth& b : kBirths) {
    SCOPED_TRACE(b.what);
    const ZoneInForce z = zoneInForce(b.zone, b.date, b.time, b.longitudeWest);
    EXPECT_EQ(z.kind, b.kind);
    EXPECT_EQ(z.zoneText(), b.zoneText);
    EXPECT_EQ(z.reading.daylight, b.daylight);
    if (z.ambiguous()) {
      EXPECT_EQ(z.other.zoneText(), b.otherText);
      EXPECT_EQ(z.other.daylight, b.otherDaylight);
    }
  }
}

TEST(ZoneHistory, UnknownZoneOrUnreadableDateGivesNoAnswer) {
  EXPECT_FALSE(zoneInForce("Nowhere/Atlantis", "+15.12.1985", "14:00:00", 0).known());
  EXPECT_FALSE(zoneInForce("", "+15.12.1985", "14:00:00", 0).known());
  EXPECT_FALSE(zoneInForce("America/Sao_Paulo", "+31.02.1985", "14:00:00", 0).known());
  EXPECT_FALSE(zoneInForce("America/Sao_Paulo", "+15.12.1985", "25:00:00", 0).known());
  // A valid zone after an unknown one: the cached zone follows the name.
  EXPECT_EQ(zoneInForce("Asia/Kolkata", "+15.08.1990", "12:00:00", 0).zoneText(), "05.30 E");
}

}  // namespace
}  // namespace velorin
