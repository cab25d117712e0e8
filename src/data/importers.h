#pragma once
// Readers of chart files of other programs and of the program's earlier versions, for the
// conversion page of the file window. Plain C++ over the bytes of one file: no file access, no
// table store; chart_import.h finds the files and stores what these return.
//
// Every reader returns the charts it could read and counts the records it had to skip
// (truncated, unreadable values, dates that are no dates); it never fails as a whole and never
// reads outside the bytes it is given.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velorin {

// The source formats, in the order of the conversion page.
enum class ImportFormat { LegacyA, LegacyB, LegacyC, LegacyD, Tarvo4, Tarvo5, Tarvo6, Melkar };
inline constexpr int kImportFormatCount = 8;

// The command-line names "A", "B", "C", "D", "tarvo4", "tarvo5", "tarvo6", "melkar", matched
// without regard to case.
std::optional<ImportFormat> importFormatNamed(std::string_view name);
const char* importFormatName(ImportFormat format);

// One chart as read, in the system's text forms (UTF-8).
struct ImportedChart {
  std::string name;
  std::string place;
  std::string dateText;  // "+dd.mm.yyyy", "-" before Christ
  std::string timeText;  // "hh:mm:ss"
  std::string zoneText;  // "03.00 W"
  bool gregorian = true;
  bool daylightSaving = false;
  double latitude = 0;   // north positive
  double longitude = 0;  // west positive
  std::string group;     // the group's name; empty: the default group
  std::string address, district, postalCode, city, phone, email, history, comments;
  int record = 0;  // its record's number in a file of records (from 1), 0 elsewhere
};

// One record of an exchange file (AAF, CSV), in file order: its chart or why there is none.
struct ExchangeRecord {
  int line = 0;                        // 1-based line where the record starts
  std::optional<ImportedChart> chart;  // the chart when it could be read ...
  std::string error;                   // ... else why not, in one line
};

struct ExchangeFile {
  std::vector<ExchangeRecord> records;
  std::string error;  // why the file as a whole cannot be read (a CSV without its columns)
  std::vector<ImportedChart> charts() const;  // the readable ones, in file order
  int refused() const;                        // records that gave no chart
};

struct ImportedFile {
  std::vector<ImportedChart> charts;
  int records = 0;  // records (or rows) the file holds, read or not
  int skipped = 0;  // of those, the ones that gave no chart
  // Why records gave no chart: the record's number (from 1; 0 for several at once, such as
  // those lost past the end of a cut file) and the reason, in file order.
  std::vector<std::pair<int, std::string>> refusals;
  std::string error;  // why the bytes are no file of the format at all; then nothing is read
};

// Text forms shared by the readers.
// "+dd.mm.yyyy" of a historical date (year -1 is 1 BC); empty when it is no calendar date.
std::string importDateText(int day, int month, int year);
// "hh:mm:00" of decimal hours, rounded to the minute; empty outside 0..24.
std::string importTimeText(double hours);
// The zone text of decimal hours, west positive ("+3.5" -> "03.30 W"); empty beyond 24 hours.
std::string importZoneText(double hours);
// Sets a chart's date and time texts from its local clock as a Julian day (Gregorian date, to
// the second); false when that is no date the texts can hold.
bool setClockOf(ImportedChart& chart, double localDay);
// Latin-1 bytes as UTF-8; control characters become blanks.
std::string latin1ToUtf8(std::string_view bytes);

// The recasing of legacy format A, on Latin-1 bytes: a capital letter becomes small unless it
// starts the text or follows a blank, "(", "." or an apostrophe; "," becomes "."; "D" starting
// the words "DA", "DE", "DI", "DO", "DAS", "DOS" becomes small; a leading "SAO " becomes "São ".
// A name gets a blank after each "." not followed by one; a place has its text after the first
// "." in capitals; a file name is cut at its first ".".
enum class RecaseKind { Name, Place, FileName };
std::string recaseLatin1(std::string_view text, RecaseKind kind);

// Legacy format A: a "*.MPP" file of 89-byte records, the first three of them a header.
// `fileStem` names the group of its charts.
ImportedFile readLegacyA(std::string_view bytes, std::string_view fileStem, bool lowercase);
// Tarvo 4: a "*.MAP" text file, one value per line.
ImportedFile readTarvo4(std::string_view text, std::string_view fileStem);
// Tarvo 5 and 6: "*.BMP" and "*.AMP" files of 720-byte records.
ImportedFile readTarvoRecords(std::string_view bytes, std::string_view fileStem);

// A dBASE table: its field names and the rows that are not deleted, each value trimmed and in
// UTF-8 (date fields as "dd/mm/yyyy"). `complete` is false when the file ends inside a row or
// its header does not describe its rows; the rows before that point are kept.
struct DbfTable {
  std::vector<std::string> fields;
  std::vector<std::vector<std::string>> rows;
  int records = 0;  // rows the header announces
  int deleted = 0;  // rows marked deleted
  bool complete = true;
  bool valid = false;  // a dBASE header at all
  int column(std::string_view name) const;  // -1 when missing; names without regard to case
};
DbfTable readDbf(std::string_view bytes);

// A Paradox table (".DB", the format of the earlier versions' chart tables): its field names
// and rows in text form ("" for an empty value): texts in UTF-8, numbers as shortest decimals,
// logicals "T"/"F", dates "dd/mm/yyyy", times "hh:mm:ss"; memos from the memo file (".MB") when
// it is given and readable, else the part kept in the row. Rows follow the chain of data
// blocks; `complete` is false when the chain leaves the file.
struct ParadoxTable {
  std::vector<std::string> fields;
  std::vector<std::vector<std::string>> rows;
  int records = 0;  // rows the header announces
  bool complete = true;
  bool valid = false;
  int column(std::string_view name) const;  // -1 when missing; names without regard to case
};
ParadoxTable readParadox(std::string_view table, std::string_view memo = {});

// Melkar: a "*.DBF" chart table.
ImportedFile readMelkar(std::string_view bytes);

}  // namespace velorin
