/*
 * Turns rows of the chart table into the text of an AAF or CSV exchange file and writes it to a
 * path. exportChartFile takes the rows (all, or one group's) from an open TaqMPP, exportText
 * renders them, and writeFileSafely puts the bytes on disk; the report counts the charts only when
 * that write returned no error. AAF goes through the import's ImportedChart shape, with date and
 * time texts from birthDataOf; CSV writes every stored field and then the group's name.
 */
#include "data/chart_export.h"

#include "data/chart_database.h"
#include "data/csv_format.h"
#include "data/safe_file.h"

namespace velorin {

namespace {

// Only name, place, moment, calendar, zone, daylight saving, coordinates and comments are carried
// over; the address fields, history and group stay at ImportedChart's defaults.
ImportedChart exchangedChart(const StoredChart& s) {
  const BirthData b = birthDataOf(s);
  ImportedChart c;
  c.name = s.name.toStdString();
  c.place = s.place.toStdString();
  c.dateText = b.dateText;
  c.timeText = b.timeText;
  c.zoneText = s.zone.toStdString();
  c.gregorian = s.gregorian;
  c.daylightSaving = s.daylightSaving;
  c.latitude = s.latitude;
  c.longitude = s.longitude;
  c.comments = s.comments.toStdString();
  return c;
}

std::string flag(bool on) { return on ? "1" : "0"; }

// The text cells go out as spreadsheetText: a name such as "=1+1" stays a text in a spreadsheet.
std::vector<std::string> csvCells(const StoredChart& c, const QString& group) {
  // The cells follow chartCsvColumns(), which exportText writes as the heading line, so a cell
  // added or moved here needs its heading moved there too.
  auto text = [](const QString& t) { return spreadsheetText(t.toStdString()); };
  return {std::to_string(c.id),
          flag(c.marked),
          text(c.name),
          exactNumber(c.julianDay),
          flag(c.gregorian),
          text(c.zone),
          flag(c.daylightSaving),
          exactNumber(c.latitude),
          exactNumber(c.longitude),
          text(c.place),
          std::to_string(c.groupId),
          text(c.history),
          text(c.address),
          text(c.district),
          text(c.postalCode),
          text(c.city),
          text(c.phone),
          text(c.email),
          text(c.comments),
          flag(c.hasFacts),
          text(group)};
}

}  // namespace

std::string exportText(const TaqMPP& database, ExchangeFormat format,
                       const std::vector<StoredChart>& charts) {
  if (format == ExchangeFormat::Aaf) {
    std::vector<ImportedChart> out;
    out.reserve(charts.size());
    for (const StoredChart& c : charts) out.push_back(exchangedChart(c));
    return writeAaf(out);
  }
  // One heading line, then one line per chart; the group's name is looked up per row so the file
  // can be read without the group table.
  std::string text = csvLine(chartCsvColumns());
  for (const StoredChart& c : charts) text += csvLine(csvCells(c, database.groupName(c.groupId)));
  return text;
}

ExportReport exportChartFile(const TaqMPP& database, ExchangeFormat format, int groupId,
                             const QString& path) {
  ExportReport report;
  // A closed database writes no file and reports zero charts.
  if (!database.isOpen()) {
    report.error = "the chart database is not open";
    return report;
  }
  const std::vector<StoredChart> charts = database.charts(groupId);
  const std::string text = exportText(database, format, charts);
  // A non-empty error means nothing was written, and `charts` is left at 0.
  report.error = writeFileSafely(path, QByteArray::fromStdString(text));
  if (!report.error.isEmpty()) return report;
  report.charts = static_cast<int>(charts.size());
  return report;
}

}  // namespace velorin
