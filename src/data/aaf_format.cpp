#include "data/aaf_format.h"

#include "foundations/text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundations/angles.h"
#include "foundations/calendar.h"

namespace velorin {

namespace {

// A comma inside a field is written as the low single quote U+201A, which looks like one.
constexpr std::string_view kCommaStandIn = "\xE2\x80\x9A";

std::string replaced(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The fields of a chunk, trimmed; "*" (unknown) becomes empty.
std::vector<std::string> fieldsOf(std::string_view data) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = data.find(',', start);
    std::string f = trim(data.substr(start, comma == std::string_view::npos ? data.npos : comma - start));
    out.push_back(f == "*" ? std::string() : replaced(f, kCommaStandIn, ","));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

// A field as written: commas stand in, line breaks become blanks, an empty field is "*".
std::string fieldText(const std::string& text) {
  std::string f = replaced(text, ",", kCommaStandIn);
  for (char& c : f)
    if (c == '\n' || c == '\r') c = ' ';
  f = trim(f);
  return f.empty() ? "*" : f;
}

bool digitsOnly(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<int> integer(std::string_view s) {
  const bool negative = !s.empty() && s.front() == '-';
  if (negative || (!s.empty() && s.front() == '+')) s.remove_prefix(1);
  if (!digitsOnly(s) || s.size() > 6) return std::nullopt;
  const int v = std::atoi(std::string(s).c_str());
  return negative ? -v : v;
}

// Splits "a<sep>b<sep>c" at any of the separators.
std::vector<std::string_view> parts(std::string_view s, std::string_view separators) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = s.find_first_of(separators, start);
    out.push_back(s.substr(start, at == std::string_view::npos ? s.npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

struct AafDate {
  int day = 0, month = 0, year = 0;  // astronomical year: 0 is 1 BC
};

// "d.m.y" (or with "/" or "-" between), the year astronomical and possibly negative.
std::optional<AafDate> dateOf(const std::string& text) {
  std::string t = text;
  bool negativeYear = false;
  // "27.9.-43": the sign belongs to the year.
  const std::size_t minus = t.find(".-");
  if (minus != std::string::npos) {
    negativeYear = true;
    t.erase(minus + 1, 1);
  }
  const auto p = parts(t, "./");
  if (p.size() != 3 || !digitsOnly(p[0]) || !digitsOnly(p[1]) || !digitsOnly(p[2]) || p[2].size() > 5)
    return std::nullopt;
  AafDate d{*integer(p[0]), *integer(p[1]), *integer(p[2])};
  if (negativeYear) d.year = -d.year;
  return d;
}

struct AafTime {
  int hours = 0, minutes = 0, seconds = 0;
  bool hasSeconds = false;
};

// "h:mm", "h:mm:ss" or "h.mm".
std::optional<AafTime> timeOf(const std::string& text) {
  const auto p = parts(text, ":.");
  if (p.size() < 2 || p.size() > 3) return std::nullopt;
  for (std::string_view s : p)
    if (!digitsOnly(s) || s.size() > 2) return std::nullopt;
  AafTime t{*integer(p[0]), *integer(p[1]), p.size() == 3 ? *integer(p[2]) : 0, p.size() == 3};
  if (!validTime(t.hours, t.minutes, t.seconds)) return std::nullopt;
  return t;
}

// "49n05", "49n05:30", "8e11", "46w38:10": degrees, the direction, minutes and seconds; as
// signed degrees, north and west positive.
std::optional<double> coordinateOf(const std::string& text, bool latitude) {
  const std::size_t at = text.find_first_of(latitude ? "nsNS" : "ewEW");
  if (at == std::string::npos) return std::nullopt;
  const std::string_view degrees = std::string_view(text).substr(0, at);
  const auto rest = parts(std::string_view(text).substr(at + 1), ":");
  if (!digitsOnly(degrees) || degrees.size() > 3 || rest.size() > 2) return std::nullopt;
  for (std::string_view s : rest)
    if (!digitsOnly(s) || s.size() > 2) return std::nullopt;
  const int d = *integer(degrees), m = *integer(rest[0]), s = rest.size() == 2 ? *integer(rest[1]) : 0;
  if (m > 59 || s > 59) return std::nullopt;
  const double value = d + m / 60.0 + s / 3600.0;
  if (value > (latitude ? 90.0 : 180.0)) return std::nullopt;
  const char dir = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
  return dir == 's' || dir == 'e' ? -value : value;
}

// The standard zone "1he00", "1he", "5hw30", "0e21:48" (hours, "h", east or west, minutes,
// seconds), "0" or "0h" for Greenwich, or a meridian "m21e15" (degrees east or west, minutes):
// hours east of Greenwich.
std::optional<double> zoneOf(const std::string& textIn) {
  std::string text = textIn;
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool meridian = !text.empty() && text.front() == 'm';
  if (meridian) text.erase(0, 1);
  if (!meridian && (text == "0" || text == "0h")) return 0.0;
  const std::size_t at = text.find_first_of("ew");
  if (at == std::string::npos) return std::nullopt;
  std::string_view whole = std::string_view(text).substr(0, at);
  if (!meridian && !whole.empty() && whole.back() == 'h') whole.remove_suffix(1);
  const std::string_view tail = std::string_view(text).substr(at + 1);
  const auto rest = tail.empty() ? std::vector<std::string_view>{} : parts(tail, ":");
  if (!digitsOnly(whole) || whole.size() > 3 || rest.size() > 2) return std::nullopt;
  for (std::string_view s : rest)
    if (!digitsOnly(s) || s.size() > 2) return std::nullopt;
  const int m = rest.empty() ? 0 : *integer(rest[0]), s = rest.size() == 2 ? *integer(rest[1]) : 0;
  if (m > 59 || s > 59) return std::nullopt;
  double hours = *integer(whole) + m / 60.0 + s / 3600.0;
  if (meridian) hours /= 15;
  if (hours > 24) return std::nullopt;
  return text[at] == 'w' ? -hours : hours;
}

// The default calendar of a written date: Julian before 15 October 1582.
int calendarOf(const AafDate& d) {
  const bool before = d.year < 1582 || (d.year == 1582 && (d.month < 10 || (d.month == 10 && d.day < 15)));
  return before ? kJulianCalendar : kGregorianCalendar;
}

// The local clock as a Julian day (no zone), NaN when it is no date of the calendar.
double localDay(const AafDate& d, const AafTime& t, int calendar) {
  const int year = historicalYear(d.year);
  if (year < -9999 || year > 9999 || !isCalendarDate(d.day, d.month, year, calendar))
    return std::nan("");
  return julianDayAt0h(d.day, d.month, year, calendar) +
         (t.hours + t.minutes / 60.0 + t.seconds / 3600.0) / 24;
}

// One chunk: its name ("A93", "COM") and its data with continuation lines.
struct Chunk {
  std::string id;
  std::string data;
};

struct RawRecord {
  int line = 0;
  std::vector<Chunk> chunks;
};

bool textChunk(const std::string& id) { return id == "COM" || id == "SRC" || id == "VIA"; }

std::vector<RawRecord> recordsOf(const std::string& text) {
  std::vector<RawRecord> records;
  Chunk* current = nullptr;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t colon = line.find(':');
    if (!line.empty() && line.front() == '#') {
      current = nullptr;
      if (colon == std::string::npos || colon == 1) continue;  // "#:" comments
      const std::string id = line.substr(1, colon - 1);
      if (id == "A93") records.push_back({lineNumber, {}});
      if (records.empty()) continue;
      records.back().chunks.push_back({id, line.substr(colon + 1)});
      current = &records.back().chunks.back();
    } else if (current) {
      // Field chunks run on across lines; text chunks keep their lines.
      if (textChunk(current->id)) {
        if (line.rfind(" #", 0) == 0) line.erase(0, 1);
        current->data += "\n" + line;
      } else {
        current->data += line;
      }
    }
  }
  return records;
}

const Chunk* chunkOf(const RawRecord& r, std::string_view id) {
  for (const Chunk& c : r.chunks)
    if (c.id == id) return &c;
  return nullptr;
}

// The chart of one record, or why there is none.
std::optional<ImportedChart> chartOf(const RawRecord& r, const AafPlaceLookup& lookup, std::string& error) {
  const std::vector<std::string> a = fieldsOf(chunkOf(r, "A93")->data);
  if (a.size() < 5) {
    error = "missing field in #A93 (name, first name, kind, date, time, place, country)";
    return std::nullopt;
  }
  ImportedChart c;
  c.name = a[1].empty() ? a[0] : a[0].empty() ? a[1] : a[0] + ", " + a[1];
  c.place = a.size() > 5 ? a[5] : std::string();
  const std::string country = a.size() > 6 ? a[6] : std::string();
  if (!country.empty()) c.place += (c.place.empty() ? "" : ", ") + country;
  const auto date = dateOf(a[3]);
  if (!date || (!isCalendarDate(date->day, date->month, historicalYear(date->year), kGregorianCalendar) &&
                !isCalendarDate(date->day, date->month, historicalYear(date->year), kJulianCalendar))) {
    error = "bad date " + quotedValue(a[3]);
    return std::nullopt;
  }
  const auto time = timeOf(a[4]);
  if (!time) {
    error = "bad time " + quotedValue(a[4]);
    return std::nullopt;
  }

  std::optional<double> jd, latitude, longitude, eastHours;
  double daylight = 0;
  if (const Chunk* bChunk = chunkOf(r, "B93")) {
    const std::vector<std::string> b = fieldsOf(bChunk->data);
    if (b.size() < 3) {
      error = "missing field in #B93 (Julian day, latitude, longitude, zone, daylight saving)";
      return std::nullopt;
    }
    auto check = [&](std::optional<double>& value, const std::string& text, const char* what,
                     std::optional<double> parsed) {
      if (text.empty()) return true;
      value = parsed;
      if (!value) error = std::string("bad ") + what + " " + quotedValue(text);
      return value.has_value();
    };
    if (!check(jd, b[0], "Julian day", parseExactReal(b[0])) ||
        !check(latitude, b[1], "latitude", coordinateOf(b[1], true)) ||
        !check(longitude, b[2], "longitude", coordinateOf(b[2], false)) ||
        (b.size() > 3 && !check(eastHours, b[3], "zone", zoneOf(b[3]))))
      return std::nullopt;
    if (jd && std::fabs(*jd) > 1e8) {
      error = "bad Julian day " + quotedValue(b[0]);
      return std::nullopt;
    }
    // Daylight saving: hours added to the standard zone; a letter (local mean time) is none.
    if (b.size() > 4) {
      const auto hours = parseExactReal(b[4]);
      if (hours && (*hours < 0 || *hours > 3)) {
        error = "bad daylight saving " + quotedValue(b[4]);
        return std::nullopt;
      }
      daylight = hours.value_or(0);
    }
  }

  // The calendar the date was written in: the one in which the Julian day agrees with it.
  const int firstCalendar = calendarOf(*date);
  int calendar = firstCalendar;
  double local = localDay(*date, *time, calendar);
  if (!std::isfinite(local)) {
    calendar = 1 - firstCalendar;
    local = localDay(*date, *time, calendar);
  }
  if (!std::isfinite(local)) {
    error = "bad date " + quotedValue(a[3]);
    return std::nullopt;
  }
  std::optional<double> offsetEast;  // hours, daylight saving included
  if (eastHours) offsetEast = *eastHours + daylight;

  if (jd && offsetEast) {
    // The clock the Julian day gives through the zone must be the one written, to the second
    // (to the minute when the time has no seconds).
    const double tolerance = (time->hasSeconds ? 1.5 : 60.5) / 86400;
    const double clock = *jd + *offsetEast / 24;
    bool agrees = std::fabs(clock - local) <= tolerance;
    if (!agrees) {
      const double other = localDay(*date, *time, 1 - firstCalendar);
      if (std::isfinite(other) && std::fabs(clock - other) <= tolerance) {
        agrees = true;
        calendar = 1 - firstCalendar;
      }
    }
    if (!agrees) {
      error = "the Julian day contradicts the date, time and zone";
      return std::nullopt;
    }
    local = std::round(clock * 86400) / 86400;
  } else if (jd) {
    // No zone: the one the Julian day and the clock imply, to the minute.
    offsetEast = std::round((local - *jd) * 1440) / 60;
    if (std::fabs(*offsetEast) > 24) {
      error = "the Julian day contradicts the date and time";
      return std::nullopt;
    }
  }
  c.gregorian = calendar == kGregorianCalendar;
  if (!setClockOf(c, local)) {
    error = "bad date " + quotedValue(a[3]);
    return std::nullopt;
  }

  if (!latitude || !longitude || !offsetEast) {
    const std::string place = a.size() > 5 ? a[5] : std::string();
    std::optional<AafPlace> found;
    if (lookup && !place.empty()) found = lookup(place, country, c.dateText, c.timeText, c.gregorian);
    if (!found) {
      error =
          place.empty() ? "no coordinates and no place" : "place not found: " + shownValue(place);
      return std::nullopt;
    }
    if (!latitude) latitude = found->latitude;
    if (!longitude) longitude = found->longitude;
    if (!offsetEast) {
      if (!validZoneText(found->zoneText)) {
        error = "no zone for " + shownValue(place);
        return std::nullopt;
      }
      offsetEast = -zoneHours(found->zoneText);
      daylight = found->daylightSaving ? 1 : 0;
    }
  }
  if (std::fabs(*latitude) > 90 || std::fabs(*longitude) > 180) {
    error = "impossible coordinates";
    return std::nullopt;
  }
  c.latitude = *latitude;
  c.longitude = *longitude;
  c.zoneText = zoneTextOfHours(-*offsetEast);
  if (!validZoneText(c.zoneText)) {
    error = "impossible zone";
    return std::nullopt;
  }
  c.daylightSaving = daylight != 0;
  if (const Chunk* com = chunkOf(r, "COM")) c.comments = trim(com->data);
  return c;
}

std::string twoDigits(long v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02ld", v);
  return buf;
}

// "23s33", "46w38:10": degrees, direction, minutes, seconds when there are any.
std::string coordinateField(double value, char positive, char negative) {
  const long total = std::lround(std::fabs(value) * 3600);
  std::string s = std::to_string(total / 3600) + (value < 0 ? negative : positive) + twoDigits(total / 60 % 60);
  if (total % 60 != 0) s += ":" + twoDigits(total % 60);
  return s;
}

// "1he00", "3hw00": hours east of Greenwich.
std::string zoneField(double hoursEast) {
  const long minutes = std::lround(std::fabs(hoursEast) * 60);
  return std::to_string(minutes / 60) + "h" + (hoursEast < 0 ? "w" : "e") + twoDigits(minutes % 60);
}

// The text of a chunk over several lines; a line that would start a chunk gets a blank.
std::string textLines(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (start > 0) out += line.rfind('#', 0) == 0 ? "\n " : "\n";
    out += line;
    start = end + 1;
  }
  return out;
}

}  // namespace

ExchangeFile readAaf(std::string_view bytes, const AafPlaceLookup& lookup) {
  ExchangeFile file;
  for (const RawRecord& raw : recordsOf(utf8OrLatin1(bytes))) {
    ExchangeRecord record;
    record.line = raw.line;
    record.chart = chartOf(raw, lookup, record.error);
    if (record.chart) record.error.clear();
    file.records.push_back(std::move(record));
  }
  return file;
}

std::string writeAaf(const std::vector<ImportedChart>& charts) {
  std::string out;
  for (const ImportedChart& c : charts) {
    // The date as the chart shows it (its own calendar), the year astronomical.
    const std::string shown =
        c.gregorian ? c.dateText : calendarConvert(kGregorianCalendar, kJulianCalendar, c.dateText);
    const auto date = parseDate(1, shown);
    if (!date) continue;
    // A name "Surname, First name" fills both fields; any other comma stands in.
    std::string last = c.name, first;
    const std::size_t split = c.name.find(", ");
    if (split != std::string::npos && c.name.find(',', split + 1) == std::string::npos &&
        c.name.find(',') == split && split > 0 && split + 2 < c.name.size() &&
        c.name[split + 2] != ' ' && c.name[split - 1] != ' ' && c.name.back() != ' ') {
      last = c.name.substr(0, split);
      first = c.name.substr(split + 2);
    }
    const double jdUT = julianDayOf(c.dateText, c.timeText, c.zoneText);
    const double eastHours = -zoneHours(c.zoneText) - (c.daylightSaving ? 1 : 0);
    char jd[40];
    std::snprintf(jd, sizeof jd, "%.6f", jdUT);
    out += "\n#A93:" + fieldText(last) + "," + (first.empty() ? "*" : fieldText(first)) + ",*," +
           std::to_string(date->day) + "." + std::to_string(date->month) + "." +
           std::to_string(astronomicalYear(date->year)) + "," + c.timeText + "," +
           fieldText(c.place) + ",*\n";
    out += "#B93:" + std::string(jd) + "," + coordinateField(c.latitude, 'n', 's') + "," +
           coordinateField(c.longitude, 'w', 'e') + "," + zoneField(eastHours) + "," +
           (c.daylightSaving ? "1" : "0") + "\n";
    if (!trim(c.comments).empty()) out += "#COM:" + textLines(trim(c.comments)) + "\n";
  }
  return out;
}

}  // namespace velorin
