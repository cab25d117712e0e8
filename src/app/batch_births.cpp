#include "app/batch_births.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <istream>

#include "chart/chart_record.h"
#include "data/csv_format.h"
#include "data/importers.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "foundations/text.h"

namespace velorin {

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The birth of a chart read from an exchange file, entered as the data-entry dialog would.
BirthEntry entryOfChart(const ImportedChart& c) {
  BirthData b;
  b.name = c.name;
  b.place = c.place;
  b.dateText = c.dateText;  // Gregorian, as stored; entryOf shows it in the chart's calendar
  b.timeText = c.timeText;
  b.calendar = c.gregorian ? kGregorianCalendar : kJulianCalendar;
  b.zoneText = c.zoneText;
  b.daylightSaving = c.daylightSaving;
  b.latitudeText = latitudeText(c.latitude);
  b.longitudeText = longitudeText(c.longitude);
  return entryOf(b);
}

// A file error after some records were read (a quoted field that never closes) is one more
// refused record at the end; before any, the file cannot be read.
void endWith(BatchBirths& births, const std::string& error) {
  if (error.empty()) return;
  if (births.records.empty()) births.error = error;
  else births.records.push_back({0, std::nullopt, error});
}

BatchBirths fromExchange(const ExchangeFile& file) {
  BatchBirths births;
  for (const ExchangeRecord& r : file.records)
    births.records.push_back({r.line, r.chart ? std::optional(entryOfChart(*r.chart)) : std::nullopt, r.error});
  endWith(births, file.error);
  return births;
}

// "1", "true", "yes" or "0", "false", "no", "" (without regard to case).
std::optional<bool> flag(const std::string& text) {
  const std::string t = lower(trim(text));
  if (t.empty() || t == "0" || t == "false" || t == "no") return false;
  if (t == "1" || t == "true" || t == "yes") return true;
  return std::nullopt;
}

// The CSV of birth options: the header names the columns, in any order.
constexpr std::array<const char*, 9> kColumns = {"name", "date", "time", "zone", "lat", "lon",
                                                 "place", "julian", "dst"};
constexpr std::size_t kRequired = 6;  // the first six

// The Gregorian date text ("+dd.mm.yyyy") and "hh:mm:ss" of a typed birth, for the atlas's
// zone in force; the date's text is empty when the date cannot be read, the time's when the
// time cannot.
std::pair<std::string, std::string> gregorianMoment(const BirthEntry& e) {
  const std::optional<CivilDate> d = parseDate(1, e.date);
  const int year = d ? (e.beforeChrist ? -d->year : d->year) : 0;
  if (!d ||
      !isCalendarDate(d->day, d->month, year, e.gregorian ? kGregorianCalendar : kJulianCalendar))
    return {};
  std::string date = importDateText(d->day, d->month, year);
  if (!e.gregorian) date = calendarConvert(kJulianCalendar, kGregorianCalendar, date);
  const std::optional<ClockTime> t = parseTime(1, e.time);
  return {date, t && validTime(t->hours, t->minutes, t->seconds) ? clockText(*t) : std::string()};
}

BatchBirths fromBirthCsv(const CsvTable& table, const AafPlaceLookup& lookup) {
  BatchBirths births;
  std::array<int, kColumns.size()> at;
  at.fill(-1);
  const std::vector<std::string>& header = table.rows.front().cells;
  for (std::size_t h = 0; h < header.size(); ++h) {
    const std::string name = lower(trim(header[h]));
    const auto known = std::find(kColumns.begin(), kColumns.end(), name);
    if (known == kColumns.end()) {
      births.error = "unknown column " + quotedValue(trim(header[h])) +
                     " in the header line (name, date, time, zone, lat, lon, place, julian, dst; "
                     "or the chart export's)";
      return births;
    }
    at[static_cast<std::size_t>(known - kColumns.begin())] = static_cast<int>(h);
  }
  for (std::size_t k = 0; k < kRequired; ++k)
    if (at[k] < 0) {
      births.error = std::string("no column \"") + kColumns[k] + "\" in the header line";
      return births;
    }
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const CsvRow& row = table.rows[r];
    if (!row.error.empty()) {
      births.records.push_back({row.line, std::nullopt, row.error});
      continue;
    }
    auto cell = [&](std::size_t k) {
      const int i = at[k];
      return i >= 0 && static_cast<std::size_t>(i) < row.cells.size() ? row.cells[static_cast<std::size_t>(i)] : std::string();
    };
    BatchBirth birth{row.line, std::nullopt, {}};
    BirthEntry e;
    e.name = cell(0);
    setEntryDate(e, cell(1));
    e.time = trim(cell(2));
    e.zone = trim(cell(3));
    e.latitude = trim(cell(4));
    e.longitude = trim(cell(5));
    e.place = cell(6);
    const std::optional<bool> julian = flag(cell(7)), dst = flag(cell(8));
    if (julian) e.gregorian = !*julian;
    // A place without zone and coordinates comes from the atlas, as with --place alone.
    const bool fromAtlas =
        e.zone.empty() && e.latitude.empty() && e.longitude.empty() && !trim(e.place).empty();
    std::optional<AafPlace> found;
    if (fromAtlas && julian && dst) {
      const auto [date, time] = gregorianMoment(e);
      if (date.empty())
        birth.error = "invalid date: " + shownValue(cell(1));
      else if (time.empty())
        birth.error = "invalid time: " + shownValue(cell(2));
      else if (lookup)
        found = lookup(trim(e.place), "", date, time, e.gregorian);
      if (!found && birth.error.empty())
        birth.error = "no place named " + shownValue(trim(e.place)) +
                      " in the atlas (give zone, lat and lon)";
    }
    // An empty zone would mean local mean time; here, as on the command line, it is named.
    if (!julian) {
      birth.error = "invalid julian: " + shownValue(cell(7));
    } else if (!dst) {
      birth.error = "invalid dst: " + shownValue(cell(8));
    } else if (found) {
      e.latitude = latitudeText(found->latitude);
      e.longitude = longitudeText(found->longitude);
      e.zone = found->zoneText;
      e.daylightSaving = found->daylightSaving;
      birth.entry = e;
    } else if (birth.error.empty() && e.zone.empty()) {
      birth.error = "invalid zone: " + shownValue(cell(3));
    } else if (birth.error.empty()) {
      e.daylightSaving = *dst;
      birth.entry = e;
    }
    births.records.push_back(std::move(birth));
  }
  return births;
}

}  // namespace

namespace {

BatchBirths readBirths(const std::string& text, const AafPlaceLookup& lookup) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first != std::string::npos && text[first] == '#') return fromExchange(readAaf(text, lookup));
  const CsvTable table = readCsv(text);
  if (table.rows.empty()) return {{}, "no header line"};
  if (!table.rows.front().error.empty()) return {{}, "line 1: " + table.rows.front().error};
  const std::vector<std::string>& header = table.rows.front().cells;
  const bool chartExport = std::any_of(header.begin(), header.end(), [](const std::string& h) {
    return lower(trim(h)) == "dj";
  });
  if (chartExport) return fromExchange(readChartCsv(text));
  return fromBirthCsv(table, lookup);
}

}  // namespace

BatchBirths readBatchBirths(std::string_view bytes, const AafPlaceLookup& lookup) {
  BatchBirths births = readBirths(utf8OrLatin1(bytes), lookup);
  if (births.error.empty() && births.records.empty()) births.error = "no records";
  return births;
}

BatchBirths readBatchBirths(std::istream& in, const AafPlaceLookup& lookup) {
  const BoundedText text = readBoundedText(in);
  if (!text.error.empty()) return {{}, text.error};
  const std::string tooLong = " is longer than " + std::to_string(kMaxLineBytes) + " bytes";
  if (!text.longLines.empty() && text.longLines.front() == 1) return {{}, "line 1" + tooLong};
  BatchBirths births = readBirths(utf8OrLatin1(text.text), lookup);
  if (!births.error.empty()) return births;
  for (const int line : text.longLines)
    births.records.push_back({line, std::nullopt, "line " + std::to_string(line) + tooLong});
  // In file order; the error of a file cut short (line 0) stays last.
  std::stable_sort(births.records.begin(), births.records.end(),
                   [](const BatchBirth& a, const BatchBirth& b) {
                     return (a.line == 0 ? INT_MAX : a.line) < (b.line == 0 ? INT_MAX : b.line);
                   });
  if (births.records.empty()) births.error = "no records";
  return births;
}

}  // namespace velorin
