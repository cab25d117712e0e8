#include "app/batch_births.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "chart/chart_record.h"
#include "data/csv_format.h"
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

BatchBirths fromBirthCsv(const CsvTable& table) {
  BatchBirths births;
  std::array<int, kColumns.size()> at;
  at.fill(-1);
  const std::vector<std::string>& header = table.rows.front().cells;
  for (std::size_t h = 0; h < header.size(); ++h) {
    const std::string name = lower(trim(header[h]));
    const auto known = std::find(kColumns.begin(), kColumns.end(), name);
    if (known == kColumns.end()) {
      births.error = "unknown column \"" + trim(header[h]) + "\" in the header line (name, date, time, zone, lat, lon, place, julian, dst; or the chart export's)";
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
    // An empty zone would mean local mean time; here, as on the command line, it is named.
    if (e.zone.empty()) birth.error = "invalid zone: " + cell(3);
    else if (!julian) birth.error = "invalid julian: " + cell(7);
    else if (!dst) birth.error = "invalid dst: " + cell(8);
    else {
      e.gregorian = !*julian;
      e.daylightSaving = *dst;
      birth.entry = e;
    }
    births.records.push_back(std::move(birth));
  }
  return births;
}

}  // namespace

BatchBirths readBatchBirths(std::string_view bytes, const AafPlaceLookup& lookup) {
  const std::string text = utf8OrLatin1(bytes);
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first != std::string::npos && text[first] == '#') return fromExchange(readAaf(text, lookup));
  const CsvTable table = readCsv(text);
  if (table.rows.empty()) return {{}, table.error.empty() ? "no header line" : table.error};
  const std::vector<std::string>& header = table.rows.front().cells;
  const bool chartExport = std::any_of(header.begin(), header.end(), [](const std::string& h) {
    return lower(trim(h)) == "dj";
  });
  if (chartExport) return fromExchange(readChartCsv(text));
  BatchBirths births = fromBirthCsv(table);
  if (births.error.empty()) endWith(births, table.error);
  return births;
}

}  // namespace velorin
