#pragma once
// Civil date, clock time and time zones, and their conversion to and from the Julian day.
//
// Internal texts: date "+dd.mm.yyyy" (Gregorian; "-" marks a year before Christ, historical
// numbering without a year 0), time "hh:mm:ss" (24-hour), zone "hh.mm W" (UT = local + offset),
// "hh.mm E" or "00.00 GMT".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velorin {

inline constexpr int kJulianCalendar = 0;
inline constexpr int kGregorianCalendar = 1;

// The Julian days (UT) that the installed ephemeris files cover. Process-wide: the ephemeris
// module finds it once at start-up; the date checks read it.
struct EphemerisRange {
  double first = 2378496.5;  // 1 January 1800
  double last = 2597640.5;   // 31 December 2399
};
EphemerisRange& ephemerisRange();

struct CivilDate {
  int day = 0;
  int month = 0;
  int year = 0;  // historical: -1 is 1 BC
};

struct ClockTime {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
};

struct CivilMoment {
  CivilDate date;
  double hours = 0;  // decimal hours of the day
};

// Historical year <-> the library's astronomical year (1 BC = 0).
constexpr int astronomicalYear(int historical) { return historical < 0 ? historical + 1 : historical; }
constexpr int historicalYear(int astronomical) { return astronomical <= 0 ? astronomical - 1 : astronomical; }

// Date order 1..6: d-m-y, m-d-y, y-m-d, d-y-m, m-y-d, y-d-m. Time format 1..4: 24-hour,
// 12-hour with " AM"/" PM", and both without seconds.
std::optional<CivilDate> parseDate(int order, std::string_view text);
// A time reads with or without its seconds ("14:00", "1400", "14:00:__" from a half-filled
// mask: 14:00:00) in every format.
std::optional<ClockTime> parseTime(int format, std::string_view text);
// "hh:mm:ss", 24-hour.
std::string clockText(const ClockTime& time);

// An internal date text ("+dd.mm.yyyy", "-" before Christ) moved by whole calendar months: the
// same day of the month, or the month's last day when it is shorter (31.01 + 1 month is 28.02
// or 29.02), in the Gregorian calendar; the year before 1 is 1 before Christ. Empty when the
// text is no date.
std::string addCalendarMonths(std::string_view dateText, int months);

// A real day of the calendar (no year 0, no 31 April), wherever it lies.
bool isCalendarDate(int day, int month, int year, int calendar = kGregorianCalendar);
bool withinEphemeris(double jdUT);
// The first and last day of the ephemeris range as Gregorian date texts, for messages:
// "-19.11.5402 to +31.12.5399".
std::string ephemerisRangeText();
// A real day within the ephemeris range.
bool validDate(int day, int month, int year, int calendar = kGregorianCalendar);
bool validDateText(std::string_view text, int order, int calendar = kGregorianCalendar);
bool validTime(int hours, int minutes, int seconds);
bool validTimeText(std::string_view text, int format);
// "hh.mm W", "hh.mm E" (hours 0..23, minutes 0..59) or "00.00 GMT".
bool validZoneText(std::string_view text);

// The chart a date check measures against: slot 1's Julian day and date text.
struct NatalAnchor {
  double jdUT = 0;
  std::string dateText;
};
// The date check of the date fields. The date (typed in `calendar`) must be a real date within
// the ephemeris range; for techniques that count from the birth it may not precede the birth.
// Out of bounds, the text is replaced by a substitute date marked "X" (for "+") or "x" (for "-").
bool dateCheck(int techniqueCode, const NatalAnchor& natal, std::string& dateText,
               int calendar = kGregorianCalendar);
bool countsFromBirth(int techniqueCode);

double julianDayAt0h(int day, int month, int year, int calendar = kGregorianCalendar);
// Julian day UT of an internal date, time and zone; NaN when the date cannot be read.
double julianDayOf(std::string_view dateText, std::string_view timeText = {},
                   std::string_view zoneText = {});
CivilMoment civilFromJulianDay(double jd, double offsetHours = 0);
// "DHM", "dHM", "DH", "dH", "H", "" or a pattern of "+ d m M a h n s" (see calendar.cpp).
std::string formatMoment(std::string_view format, std::string_view zoneText, double jd);

std::int64_t dayNumber(int day, int month, int year);
std::int64_t dayCount(int day, int month, int year);
CivilDate dateOfDayCount(std::int64_t n);
std::int64_t todayDayNumber();
std::int64_t todayDayCount();
// 1 Sunday .. 7 Saturday; 0 for a Julian day that is no moment.
int dayOfWeek(double jd);
int dayOfWeekOfDate(std::string_view dateText);
ClockTime splitHours(double hours);

std::string dateToInternal(int order, std::string_view text);
std::string dateFromInternal(int order, std::string_view text);
std::string todayText();
std::string calendarConvert(int fromCalendar, int toCalendar, std::string_view dateText);
// Options: "M" month name, "+" the sign, "A" era suffix before Christ, "J" Julian mark.
std::string displayDate(std::string_view options, std::string_view dateText, int calendar);
std::string shortMonthDate(std::string_view dateText);

std::string timeToInternal(int format, std::string_view text);
std::string timeFromInternal(int format, std::string_view text);
std::string nowTimeText();

double zoneHours(std::string_view zoneText);
std::string zoneFromSigned(std::string_view text);
std::string localMeanZone(std::string_view longitudeText);
// The zone text of an offset in hours, west positive, to the minute ("03.30 W", "00.00 GMT").
std::string zoneTextOfHours(double hoursWest);

}  // namespace velorin
