#pragma once
// The zone in force at a birth: the offset from UT that a place's clocks showed on a local date
// and time, from the zone history of the system's time-zone database (standard time, daylight
// saving, war time, double summer time and the older standards).
//
//   ZoneInForce z = zoneInForce("America/Sao_Paulo", {15, 12, 1985}, {14, 0, 0}, 46.63);
//   z.zoneText();   // "02.00 W", z.reading.daylight true
//
// A local time that the clocks skipped (spring forward) or showed twice (fall back) has two
// readings: `reading` is the offset in force before the change, `other` the one after it.
// Before the zone's first standard time the clocks showed the local mean time of the place
// itself, so the answer is the mean time of the birth longitude, not of the zone's reference city.
#include <QByteArray>
#include <string>

#include "foundations/calendar.h"

namespace velorin {

struct ZoneReading {
  double hoursWest = 0;  // UT = local + hoursWest
  bool daylight = false;
  std::string zoneText() const;  // "02.00 W", "05.30 E", "00.00 GMT"
};

struct ZoneInForce {
  enum class Kind {
    Unknown,    // no such zone in the database (or no date)
    Single,     // one reading
    Skipped,    // the local time never showed on the clocks
    Repeated,   // the local time showed twice
    LocalMean,  // before the zone's first standard time
  };
  Kind kind = Kind::Unknown;
  ZoneReading reading;  // the offset used
  ZoneReading other;    // the second reading of a skipped or repeated time

  bool known() const { return kind != Kind::Unknown; }
  bool ambiguous() const { return kind == Kind::Skipped || kind == Kind::Repeated; }
  std::string zoneText() const { return reading.zoneText(); }
};

// The zone in force in the IANA zone (e.g. "Europe/Lisbon") at a local Gregorian date and
// clock time; `longitudeWest` (degrees, west positive) gives the local mean time before the
// zone's first standard time.
ZoneInForce zoneInForce(const QByteArray& ianaZone, const CivilDate& date, const ClockTime& time,
                        double longitudeWest);
// The same for the internal date and time texts ("+15.12.1985", "14:00:00"), the date in the
// calendar given; Unknown when either cannot be read.
ZoneInForce zoneInForce(const QByteArray& ianaZone, std::string_view dateText,
                        std::string_view timeText, double longitudeWest,
                        int calendar = kGregorianCalendar);
// The zone in force in the IANA zone at an instant (Julian day UT): one reading, Single or
// LocalMean; Unknown for no such zone.
ZoneInForce zoneAtInstant(const QByteArray& ianaZone, double jdUT, double longitudeWest);
// The warning of a skipped or repeated local time naming both readings, e.g.
// "local time skipped: 03.00 W or 02.00 W (daylight saving)"; empty for one reading.
std::string zoneWarning(const ZoneInForce& zone);

}  // namespace velorin
