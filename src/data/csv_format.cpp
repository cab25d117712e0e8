/*
 * Reads and writes the comma-separated chart exchange file. readCsv splits the decoded text into
 * rows of cells, each tagged with the line it starts on; quoted fields may hold commas, doubled
 * quotes and line breaks. readChartCsv maps the header names onto chartCsvColumns and requires
 * five of them. It then turns each later row into either an ImportedChart or an error for that
 * line. csvLine, spreadsheetText and plainText work the other way round: they quote cells and add
 * or strip an apostrophe in front of formula-like text.
 */
#include "data/csv_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "data/aaf_format.h"
#include "foundations/calendar.h"
#include "foundations/text.h"

namespace velorin {

namespace {

std::string trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  // If every character is a blank, the result is empty; otherwise it is the span from the first to
  // the last non-blank character.
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

std::optional<double> number(const std::string& text) { return parseExactReal(trimmed(text)); }

// A blank cell gives the caller's default. Unknown text gives nullopt, which the caller reports as
// a bad value.
std::optional<bool> flag(const std::string& text, bool empty) {
  const std::string t = upperAscii(trimmed(text));
  if (t.empty()) return empty;
  if (t == "1" || t == "T" || t == "TRUE" || t == "S" || t == "Y") return true;
  if (t == "0" || t == "F" || t == "FALSE" || t == "N") return false;
  return std::nullopt;
}

}  // namespace

CsvTable readCsv(std::string_view bytes) {
  const std::string text = utf8OrLatin1(bytes);
  CsvTable table;
  std::size_t at = 0;
  // Counts physical lines, so a row whose quoted cell spans several lines still reports the line
  // it started on.
  int line = 1;
  while (at < text.size()) {
    // One row from `at`, which starts a line.
    CsvRow row;
    row.line = line;
    std::string cell;
    bool quoted = false, cellStarted = false, ended = false;
    std::size_t i = at;
    auto endCell = [&] {
      row.cells.push_back(cell);
      cell.clear();
      cellStarted = false;
    };
    for (; i < text.size() && !ended; ++i) {
      const char c = text[i];
      if (quoted) {
        // Inside quotes, a doubled quote stands for one quote character: "a""b" yields a"b.
        if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
          cell += '"';
          ++i;
        } else if (c == '"') {
          quoted = false;
        } else {
          if (c == '\n') ++line;
          cell += c;
        }
      } else if (c == '"' && !cellStarted) {
        quoted = cellStarted = true;
      } else if (c == ',') {
        endCell();
      } else if (c == '\n' || c == '\r') {
        // A CRLF pair is consumed as one break; otherwise the line counter would advance twice.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        ++line;
        ended = true;
      } else {
        cell += c;
        cellStarted = true;
      }
    }
    // The text ended inside quotes. Parsing resumes after the first break following the row's
    // start, so the rest of the broken cell is read again as ordinary rows.
    if (quoted) {
      // The row is refused; the next one starts on the line after the row's first.
      table.rows.push_back({row.line, {}, "a quoted field never closes"});
      const std::size_t lineEnd = text.find_first_of("\r\n", at);
      if (lineEnd == std::string::npos) break;
      at =
          lineEnd +
          (text[lineEnd] == '\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == '\n' ? 2 : 1);
      line = row.line + 1;
      continue;
    }
    endCell();
    // A blank line parses as one empty cell and is dropped, although it still advances the line
    // count.
    if (!(row.cells.size() == 1 && row.cells[0].empty())) table.rows.push_back(std::move(row));
    at = i;
  }
  return table;
}

std::string csvLine(const std::vector<std::string>& cells) {
  std::string out;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += ',';
    const std::string& c = cells[i];
    // A cell is written bare only if it has no comma, quote or line break and no leading or
    // trailing space. Any other cell is quoted with its quotes doubled: say "hi" becomes "say
    // ""hi""".
    if (c.find_first_of(",\"\r\n") == std::string::npos &&
        (c.empty() || (c.front() != ' ' && c.back() != ' '))) {
      out += c;
      continue;
    }
    out += '"';
    for (char ch : c) {
      if (ch == '"') out += '"';
      out += ch;
    }
    out += '"';
  }
  return out + "\r\n";
}

namespace {

// Whether the text, after its leading apostrophes (at least `apostrophes` of them), starts as a
// formula would.
bool formulaAfterApostrophes(std::string_view text, std::size_t apostrophes) {
  // count is the number of leading apostrophes. The text counts as a formula when the character
  // after them is one of = + - @ tab or CR.
  const std::size_t at = text.find_first_not_of('\'');
  const std::size_t count = at == std::string_view::npos ? text.size() : at;
  return count >= apostrophes && at != std::string_view::npos &&
         std::string_view("=+-@\t\r").find(text[at]) != std::string_view::npos;
}

}  // namespace

std::string spreadsheetText(std::string_view text) {
  // Adds one apostrophe: =SUM becomes '=SUM, and '=x becomes ''=x. plainText drops exactly one, so
  // plainText(spreadsheetText(t)) gives t back.
  return formulaAfterApostrophes(text, 0) ? "'" + std::string(text) : std::string(text);
}

std::string plainText(std::string_view cell) {
  return formulaAfterApostrophes(cell, 1) ? std::string(cell.substr(1)) : std::string(cell);
}

const std::vector<std::string>& chartCsvColumns() {
  // The order of this list fixes the index of each slot in readChartCsv's `at` vector.
  static const std::vector<std::string> columns = {
      "CodMPP", "Marca", "Nome",     "DJ",       "Greg",   "Fuso",   "HorEspecial",
      "LatD",   "LongD", "Local",    "CodId",    "Historico", "Endereco", "Bairro",
      "CEP",    "Cidade", "Fone",    "EMail",    "Coment", "FlRetif", "Grupo"};
  return columns;
}

std::string exactNumber(double value) {
  char buf[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same double.
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

ExchangeFile readChartCsv(std::string_view bytes) {
  ExchangeFile file;
  const CsvTable table = readCsv(bytes);
  // The first row must be the header. If it could not be parsed, the whole file is refused.
  if (table.rows.empty() || !table.rows.front().error.empty()) {
    file.error = table.rows.empty() ? "no header line" : "line 1: " + table.rows.front().error;
    return file;
  }
  // Column of each name, -1 when absent.
  std::vector<int> at(chartCsvColumns().size(), -1);
  const std::vector<std::string>& header = table.rows.front().cells;
  // Names are compared trimmed and without regard to case. With duplicate names, the first
  // matching column wins; unknown header names are ignored.
  for (std::size_t h = 0; h < header.size(); ++h)
    for (std::size_t k = 0; k < at.size(); ++k)
      if (at[k] < 0 && upperAscii(trimmed(header[h])) == upperAscii(chartCsvColumns()[k])) at[k] = static_cast<int>(h);
  auto column = [&](const char* name) {
    for (std::size_t k = 0; k < at.size(); ++k)
      if (chartCsvColumns()[k] == name) return at[k];
    return -1;
  };
  // If any of these columns is missing, the file gets an error and no records.
  for (const char* required : {"Nome", "DJ", "Fuso", "LatD", "LongD"})
    if (column(required) < 0) {
      file.error = std::string("no column \"") + required + "\" in the header line";
      return file;
    }

  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const CsvRow& row = table.rows[r];
    auto cell = [&](const char* name) {
      const int i = column(name);
      // A row shorter than the header gives empty text for the columns it lacks.
      return i >= 0 && static_cast<std::size_t>(i) < row.cells.size() ? row.cells[static_cast<std::size_t>(i)]
                                                                      : std::string();
    };
    auto textCell = [&](const char* name) { return plainText(cell(name)); };
    ExchangeRecord record;
    record.line = row.line;
    // A row that readCsv refused becomes a record with that error and no chart, keeping its line.
    if (!row.error.empty()) {
      record.error = row.error;
      file.records.push_back(std::move(record));
      continue;
    }
    ImportedChart c;
    c.name = trimmed(textCell("Nome"));
    const auto dj = number(cell("DJ"));
    const auto lat = number(cell("LatD"));
    const auto lon = number(cell("LongD"));
    std::string zone = upperAscii(trimmed(cell("Fuso")));
    // Any Fuso that begins with 00.00 is replaced by exactly "00.00 GMT" before validation.
    if (zone.rfind("00.00", 0) == 0) zone = "00.00 GMT";
    // A blank Greg means true, and a blank HorEspecial means false.
    const auto gregorian = flag(cell("Greg"), true);
    const auto dst = flag(cell("HorEspecial"), false);
    // The checks run in this order and only the first failure is reported. setClockOf also writes
    // the clock into c, and a false result refuses the DJ.
    if (!dj || std::fabs(*dj) > 1e8 || !setClockOf(c, *dj))
      record.error = "bad DJ " + quotedValue(cell("DJ"));
    else if (!lat || std::fabs(*lat) > 90)
      record.error = "bad LatD " + quotedValue(cell("LatD"));
    else if (!lon || std::fabs(*lon) > 180)
      record.error = "bad LongD " + quotedValue(cell("LongD"));
    else if (!validZoneText(zone))
      record.error = "bad Fuso " + quotedValue(cell("Fuso"));
    else if (!gregorian)
      record.error = "bad Greg " + quotedValue(cell("Greg"));
    else if (!dst)
      record.error = "bad HorEspecial " + quotedValue(cell("HorEspecial"));
    // Only a valid row gets a chart. Name, Local and Grupo are trimmed, while the other texts keep
    // their spaces; every text loses one formula-guard apostrophe.
    if (record.error.empty()) {
      c.latitude = *lat;
      c.longitude = *lon;
      c.zoneText = zone;
      c.gregorian = *gregorian;
      c.daylightSaving = *dst;
      c.place = trimmed(textCell("Local"));
      c.group = trimmed(textCell("Grupo"));
      c.history = textCell("Historico");
      c.address = textCell("Endereco");
      c.district = textCell("Bairro");
      c.postalCode = textCell("CEP");
      c.city = textCell("Cidade");
      c.phone = textCell("Fone");
      c.email = textCell("EMail");
      c.comments = textCell("Coment");
      record.chart = c;
    }
    file.records.push_back(std::move(record));
  }
  return file;
}

}  // namespace velorin
