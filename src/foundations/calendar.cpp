#include "foundations/calendar.h"

#include <swephexp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <vector>

#include "foundations/angles.h"
#include "foundations/domain_texts.h"
#include "foundations/text.h"

namespace velorin {

namespace {

// 1-based positions of day, month and year within the ten characters after the sign.
struct FieldPositions {
  int day, month, year;
};
constexpr std::array<FieldPositions, 6> kOrders = {
    {{1, 4, 7}, {4, 1, 7}, {9, 6, 1}, {1, 9, 4}, {9, 1, 4}, {6, 9, 1}}};

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string twoDigits(int v) { return formatInt(2, '0', v); }
std::string fourDigits(int v) { return formatInt(4, '0', v); }

// Text of `count` characters starting at 1-based `from`; empty when out of bounds.
std::string_view at(std::string_view text, std::size_t from, std::size_t count) {
  if (from < 1 || from - 1 >= text.size()) return {};
  return text.substr(from - 1, count);
}

// The library's calendar flag for our calendar flag.
int libraryCalendar(int calendar) { return calendar == kJulianCalendar ? SE_JUL_CAL : SE_GREG_CAL; }

std::tm localNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

}  // namespace

EphemerisRange& ephemerisRange() {
  static EphemerisRange range;
  return range;
}

std::optional<CivilDate> parseDate(int order, std::string_view input) {
  if (order < 1 || order > 6) return std::nullopt;
  std::string text(input);
  if (text.size() == 10 && text.front() != '-' && text.front() != '+') text.insert(0, "+");
  if (text.size() != 11) return std::nullopt;
  for (char& c : text)
    if (c != '+' && c != '-' && (c < '0' || c > '9')) c = '.';
  if (text.front() != '+' && text.front() != '-') return std::nullopt;
  bool pointAt4 = order == 1 || order == 2 || order == 4 || order == 5;
  bool pointAt7 = order == 1 || order == 2;
  if ((pointAt4 ? text[3] : text[5]) != '.') return std::nullopt;
  if ((pointAt7 ? text[6] : text[8]) != '.') return std::nullopt;
  std::string_view body = std::string_view(text).substr(1);
  const FieldPositions& p = kOrders[order - 1];
  std::string_view d = at(body, p.day, 2), m = at(body, p.month, 2), y = at(body, p.year, 4);
  // Each field holds digits only: a stray sign or blank inside a field is no date.
  if (!allDigits(d) || !allDigits(m) || !allDigits(y)) return std::nullopt;
  CivilDate date{static_cast<int>(parseInt(d)), static_cast<int>(parseInt(m)),
                 static_cast<int>(parseInt(y))};
  if (text.front() == '-') date.year = -date.year;
  return date;
}

bool isCalendarDate(int day, int month, int year, int calendar) {
  if (year == 0) return false;
  int flag = libraryCalendar(calendar);
  double jd = swe_julday(astronomicalYear(year), month, day, 0, flag);
  int d = 0, m = 0, y = 0;
  double h = 0;
  swe_revjul(jd, flag, &y, &m, &d, &h);
  return d == day && m == month && y == astronomicalYear(year);
}

std::string addCalendarMonths(std::string_view dateText, int months) {
  const std::optional<CivilDate> d = parseDate(1, dateText);
  if (!d || !isCalendarDate(d->day, d->month, d->year)) return {};
  // Months counted on the astronomical year, which has a year 0, so that 1 BC follows AD 1.
  const long index = static_cast<long>(astronomicalYear(d->year)) * 12 + (d->month - 1) + months;
  const int year = historicalYear(static_cast<int>(index >= 0 ? index / 12 : (index - 11) / 12));
  const int month = static_cast<int>(index - (static_cast<long>(astronomicalYear(year)) * 12)) + 1;
  int day = d->day;
  while (day > 28 && !isCalendarDate(day, month, year)) --day;
  return std::string(year < 0 ? "-" : "+") + formatInt(2, '0', day) + "." + formatInt(2, '0', month) +
         "." + formatInt(4, '0', year < 0 ? -year : year);
}

bool withinEphemeris(double jd) {
  const EphemerisRange& r = ephemerisRange();
  return r.first <= jd && jd <= r.last;
}

std::string ephemerisRangeText() {
  const EphemerisRange& r = ephemerisRange();
  return formatMoment("+d.m.a", "00.00 GMT", r.first) + " to " + formatMoment("+d.m.a", "00.00 GMT", r.last);
}

bool validDate(int day, int month, int year, int calendar) {
  return isCalendarDate(day, month, year, calendar) &&
         withinEphemeris(julianDayAt0h(day, month, year, calendar));
}

bool validDateText(std::string_view text, int order, int calendar) {
  auto date = parseDate(order, text);
  return date && validDate(date->day, date->month, date->year, calendar);
}

bool validTime(int hours, int minutes, int seconds) {
  return hours >= 0 && hours <= 23 && minutes >= 0 && minutes <= 59 && seconds >= 0 &&
         seconds <= 59;
}

std::optional<ClockTime> parseTime(int format, std::string_view input) {
  if (format < 1 || format > 4) return std::nullopt;
  const bool twelveHour = format == 2 || format == 4;
  const bool withSeconds = format == 1 || format == 2;
  // A mask's blanks ("_") count as spaces: "14:00:__" is 14:00 with the seconds left out.
  std::string text = upperAscii(input);
  for (char& c : text)
    if (c == '_') c = ' ';
  text = trim(text);
  char half = 0;
  if (twelveHour) {
    if (!text.empty() && text.back() == 'M') text.pop_back();
    if (text.empty() || (text.back() != 'A' && text.back() != 'P')) return std::nullopt;
    half = text.back();
    text = trim(text.substr(0, text.size() - 1));
  }
  // The groups of digits between separators: "14:00:00", "14:00", "14.00" or, without
  // separators, "1400" and "140000". Minutes are needed; seconds left out are 0.
  std::vector<std::string> groups;
  if (!text.empty() && allDigits(text) && (text.size() == 4 || text.size() == 6)) {
    for (std::size_t at = 0; at < text.size(); at += 2) groups.push_back(text.substr(at, 2));
  } else {
    std::string group;
    for (char c : text + ':') {
      if (c == ':' || c == '.') {
        groups.push_back(trim(group));
        group.clear();
      } else {
        group += c;
      }
    }
  }
  while (groups.size() > 2 && groups.back().empty()) groups.pop_back();
  if (groups.size() < 2 || groups.size() > (withSeconds ? 3u : 2u)) return std::nullopt;
  int values[3] = {0, 0, 0};
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const std::string& g = groups[i];
    if (g.empty() || g.size() > 2 || !allDigits(g)) return std::nullopt;
    values[i] = static_cast<int>(parseInt(g));
  }
  ClockTime t{values[0], values[1], values[2]};
  if (twelveHour) {
    if (t.hours < 1 || t.hours > 12) return std::nullopt;
    // 12 AM is midnight and 12 PM is noon; 1..11 PM add twelve.
    if (t.hours == 12) t.hours = 0;
    if (half == 'P') t.hours += 12;
  }
  return t;
}

std::string clockText(const ClockTime& t) {
  return formatInt(2, '0', t.hours) + ":" + formatInt(2, '0', t.minutes) + ":" +
         formatInt(2, '0', t.seconds);
}

bool validTimeText(std::string_view text, int format) {
  auto t = parseTime(format, text);
  return t && validTime(t->hours, t->minutes, t->seconds);
}

bool validZoneText(std::string_view text) {
  if (text == "00.00 GMT") return true;
  if (text.size() != 7 || text[2] != '.' || text[5] != ' ') return false;
  if (!allDigits(text.substr(0, 2)) || !allDigits(text.substr(3, 2))) return false;
  char letter = text[6];
  return (letter == 'W' || letter == 'E') && parseInt(text.substr(0, 2)) <= 23 &&
         parseInt(text.substr(3, 2)) <= 59;
}

bool countsFromBirth(int code) {
  static constexpr std::array<int, 17> kCodes = {20, 51, 53, 54, 55, 56, 60, 61, 62,
                                                 66, 67, 68, 69, 72, 73, 74, 119};
  return std::find(kCodes.begin(), kCodes.end(), code) != kCodes.end();
}

bool dateCheck(int code, const NatalAnchor& natal, std::string& dateText, int calendar) {
  // A date typed in the Julian calendar is checked by the Julian calendar's rules; the bounds
  // apply to the day itself, which is the same Julian day in either calendar.
  auto date = parseDate(1, dateText);
  if (!date || !isCalendarDate(date->day, date->month, date->year, calendar)) return false;
  double jd = julianDayAt0h(date->day, date->month, date->year, calendar);
  if (code == 1 || code == 40) return withinEphemeris(jd);
  double lowest = countsFromBirth(code) ? natal.jdUT : ephemerisRange().first;
  if (withinEphemeris(jd) && lowest <= jd) return true;
  double natal0h = julianDayOf(natal.dateText);
  if (!std::isfinite(natal0h)) return false;
  std::string substitute = formatMoment("+d.m.a", "00.00 W", natal0h + 3000);
  substitute.front() = substitute.front() == '-' ? 'x' : 'X';
  dateText = substitute;
  return false;
}

double julianDayAt0h(int day, int month, int year, int calendar) {
  return swe_julday(astronomicalYear(year), month, day, 0, libraryCalendar(calendar));
}

double julianDayOf(std::string_view dateText, std::string_view timeText,
                   std::string_view zoneText) {
  auto date = parseDate(1, dateText);
  if (!date) return std::nan("");
  double hour = parseAngle(timeText.empty() ? "00:00:00" : timeText) +
                zoneHours(zoneText.empty() ? "00.00 W" : zoneText);
  return swe_julday(astronomicalYear(date->year), date->month, date->day, hour, SE_GREG_CAL);
}

CivilMoment civilFromJulianDay(double jd, double offsetHours) {
  CivilMoment c;
  // Far beyond any calendar the library can count: no date at all rather than an overflow.
  if (!std::isfinite(jd - offsetHours / 24) || std::fabs(jd - offsetHours / 24) > 1e9) return c;
  int y = 0;
  swe_revjul(jd - offsetHours / 24, SE_GREG_CAL, &y, &c.date.month, &c.date.day, &c.hours);
  c.date.year = historicalYear(y);
  return c;
}

// Pattern letters: "+" the era sign, "d" day, "m" month, "M" month name, "a" four-digit year,
// "h" hours, "n" minutes, "s" seconds; anything else is copied. "|" separates the date, time
// and month parts that the chart pipeline splits.
std::string formatMoment(std::string_view format, std::string_view zoneText, double jd) {
  if (zoneText.empty()) zoneText = "00.00 W";
  // Round to the whole second first, so that 23:59:59.7 becomes 00:00:00 of the next day
  // instead of "24:00:00" on the same date.
  double local = jd - zoneHours(zoneText) / 24;
  if (std::isfinite(local)) local = std::round(local * 86400.0) / 86400.0;
  CivilMoment c = civilFromJulianDay(local, 0);
  std::string clock = formatAngle("h:m:s", c.hours);
  if (clock.size() < 8) clock = "00:00:00";

  std::string_view pattern = format;
  if (format == "DHM") pattern = "+d.M.a|h:n:s|m";
  else if (format == "dHM") pattern = "+d.m.a|h:n:s|m";
  else if (format == "DH") pattern = "+d.M.a|h:n:s";
  else if (format == "dH") pattern = "+d.m.a|h:n:s";
  else if (format == "H") pattern = "h:n:s";
  else if (format.empty()) pattern = "+d.m.a";

  std::string out;
  for (char ch : pattern) {
    switch (ch) {
      case '+': out += c.date.year < 0 ? '-' : '+'; break;
      case 'd': out += twoDigits(c.date.day); break;
      case 'm': out += twoDigits(c.date.month); break;
      case 'M': out += domainTexts().monthName(c.date.month); break;
      case 'a': out += fourDigits(std::abs(c.date.year)); break;
      case 'h': out += clock.substr(0, 2); break;
      case 'n': out += clock.substr(3, 2); break;
      case 's': out += clock.substr(6, 2); break;
      default: out += ch;
    }
  }
  return out;
}

std::int64_t dayNumber(int day, int month, int year) {
  return static_cast<std::int64_t>(std::floor(julianDayAt0h(day, month, year))) + 1;
}

std::int64_t dayCount(int day, int month, int year) { return dayNumber(day, month, year) - 2415020; }

CivilDate dateOfDayCount(std::int64_t n) {
  return civilFromJulianDay(static_cast<double>(n + 2415020)).date;
}

std::int64_t todayDayNumber() {
  std::tm tm = localNow();
  return dayNumber(tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
}

std::int64_t todayDayCount() { return todayDayNumber() - 2415020; }

int dayOfWeek(double jd) {
  if (!std::isfinite(jd) || std::fabs(jd) > 1e9) return 0;
  // The library counts 0 Monday .. 6 Sunday for the civil day that contains jd.
  int w = swe_day_of_week(jd) + 2;
  return w > 7 ? w - 7 : w;
}

int dayOfWeekOfDate(std::string_view dateText) { return dayOfWeek(julianDayOf(dateText)); }

ClockTime splitHours(double hours) {
  if (!std::isfinite(hours)) return {};
  // A whole second held as a binary fraction may fall a hair short of itself.
  hours += 1e-9;
  double h = std::floor(hours);
  double m = std::floor((hours - h) * 60);
  double s = std::floor(((hours - h) * 60 - m) * 60);
  return {static_cast<int>(h), static_cast<int>(m), static_cast<int>(s)};
}

std::string dateToInternal(int order, std::string_view text) {
  if (order == 1) return text.size() == 10 && text.front() != '-' && text.front() != '+'
                             ? "+" + std::string(text)
                             : std::string(text);
  auto date = parseDate(order, text);
  if (!date) return std::string(text);
  return std::string(date->year < 0 ? "-" : "+") + twoDigits(date->day) + "." +
         twoDigits(date->month) + "." + fourDigits(std::abs(date->year));
}

std::string dateFromInternal(int order, std::string_view text) {
  if (text.size() < 11) return std::string(text);
  std::string_view day = text.substr(1, 2);
  std::string_view rest = text.substr(4);
  std::string_view month = rest.substr(0, rest.find('.') == 3 ? 3 : 2);
  std::string_view year = text.substr(text.size() - 4);
  auto join = [](std::string_view a, std::string_view b, std::string_view c) {
    return std::string(a) + "." + std::string(b) + "." + std::string(c);
  };
  switch (order) {
    case 2: return join(month, day, year);
    case 3: return join(year, month, day);
    case 4: return join(day, year, month);
    case 5: return join(month, year, day);
    case 6: return join(year, day, month);
    default: return join(day, month, year);
  }
}

std::string todayText() {
  std::tm tm = localNow();
  return "+" + twoDigits(tm.tm_mday) + "." + twoDigits(tm.tm_mon + 1) + "." +
         fourDigits(tm.tm_year + 1900);
}

std::string calendarConvert(int fromCalendar, int toCalendar, std::string_view dateText) {
  auto date = parseDate(1, dateText);
  if (!date) return std::string(dateText);
  double jd = swe_julday(astronomicalYear(date->year), date->month, date->day, 0,
                         libraryCalendar(fromCalendar));
  int d = 0, m = 0, y = 0;
  double h = 0;
  swe_revjul(jd, libraryCalendar(toCalendar), &y, &m, &d, &h);
  y = historicalYear(y);
  return std::string(y < 0 ? "-" : "+") + twoDigits(d) + "." + twoDigits(m) + "." +
         fourDigits(std::abs(y));
}

std::string displayDate(std::string_view optionsIn, std::string_view dateText, int calendar) {
  std::string options = upperAscii(optionsIn);
  auto has = [&](char c) { return options.find(c) != std::string::npos; };
  std::string text = calendar == kJulianCalendar
                         ? calendarConvert(kGregorianCalendar, kJulianCalendar, dateText)
                         : std::string(dateText);
  if (text.size() == 10) text.insert(0, "+");
  if (text.size() < 11) return text;
  char sign = text.front();
  std::string month = text.substr(4, 2);
  if (has('M')) month = domainTexts().monthName(static_cast<int>(parseInt(month)));
  std::string out = text.substr(1, 2) + "." + month + "." + text.substr(7, 4);
  if (has('+')) out.insert(out.begin(), sign);
  if (has('A') && sign == '-') out += " " + domainTexts().text("AC");
  if (has('J') && calendar == kJulianCalendar) out += " " + domainTexts().text("J(uliano)");
  return out;
}

std::string shortMonthDate(std::string_view dateText) {
  if (dateText.size() < 11) return std::string(dateText);
  std::string out = std::string(dateText.substr(1, 2)) + "." +
                    domainTexts().monthName(static_cast<int>(parseInt(dateText.substr(4, 2)))) +
                    "." + std::string(dateText.substr(7, 4));
  if (dateText.front() == '-') out += domainTexts().text(" AC");
  return out;
}

std::string timeToInternal(int format, std::string_view input) {
  // A time that reads ("14:00", "1400", "02:30 PM") in its whole form; anything else as typed,
  // for the field check to refuse.
  if (auto t = parseTime(format, input)) return clockText(*t);
  if (format != 2 && format != 4) return std::string(input);
  std::string text = upperAscii(input);
  if (format == 4 && text.size() >= 5) text.insert(5, ":00");
  if (text.size() < 10) return text;
  int hour = static_cast<int>(parseInt(text.substr(0, 2)));
  if (hour == 12) hour = 0;
  if (text[9] == 'P') hour += 12;
  return twoDigits(hour) + text.substr(2, 6);
}

std::string timeFromInternal(int format, std::string_view text) {
  if (text.size() < 8) return std::string(text);
  if (format == 3) return std::string(text.substr(0, 5));
  if (format != 2 && format != 4) return std::string(text);
  int hour = static_cast<int>(parseInt(text.substr(0, 2)));
  std::string suffix = " AM";
  if (hour > 11) {
    suffix = " PM";
    hour -= 12;
  }
  if (hour == 0) hour = 12;
  std::string rest(text.substr(2, format == 4 ? 3 : 6));
  return twoDigits(hour) + rest + suffix;
}

std::string nowTimeText() {
  std::tm tm = localNow();
  return twoDigits(tm.tm_hour) + ":" + twoDigits(tm.tm_min) + ":" + twoDigits(tm.tm_sec);
}

double zoneHours(std::string_view zoneText) {
  std::string tail = trim(zoneText.size() > 6 ? zoneText.substr(6) : std::string_view{});
  char sign = (tail == "W" || tail == "GMT") ? '+' : '-';
  std::string value = std::string(1, sign) + std::string(zoneText.substr(0, 5)) + ".00";
  return parseAngle(value);
}

std::string zoneFromSigned(std::string_view text) {
  if (text.size() < 6) return "00.00 GMT";
  std::string_view body = text.substr(1, 5);
  if (body == "00.00") return "00.00 GMT";
  return std::string(body) + (text.front() == '-' ? " E" : " W");
}

std::string localMeanZone(std::string_view longitudeText) {
  return zoneTextOfHours(parseAngle(longitudeText) / 15);
}

std::string zoneTextOfHours(double hoursWest) {
  std::int64_t v = roundHalfAway(hoursWest * 1000);
  if (v == 0) return "00.00 GMT";
  std::string suffix = v < 0 ? " E" : " W";
  std::int64_t a = std::llabs(v);
  std::int64_t minutes = roundHalfAway(static_cast<double>(a % 1000) / 1000 * 60);
  return formatInt(2, '0', a / 1000) + "." + formatInt(2, '0', minutes) + suffix;
}

}  // namespace velorin
