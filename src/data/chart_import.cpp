/*
 * Converts charts from earlier versions' folders (Paradox or SQLite tables, or files of one chart
 * format) and from AAF or CSV exchange files into the open chart table as one import transaction.
 * importCharts and importChartFile each build a Conversion, call beginImport, feed it records and
 * call finish, which commits or rolls back through endImport and rebuilds the group lists.
 * Conversion maps each group name to a code once, cuts texts to their fields, counts added,
 * duplicate, refused and failed charts in its ImportReport, and stops appending at the first chart
 * that cannot be written. atlasPlaceLookup gives the AAF reader coordinates and zones from the
 * atlas.
 */
#include "data/chart_import.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "data/atlas.h"
#include "data/chart_database.h"
#include "data/csv_format.h"
#include "data/table_schemas.h"
#include "data/zone_history.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "foundations/text.h"

namespace velorin {

namespace {

// The files of one name pattern in the folder, names without regard to case, sorted.
QStringList filesMatching(const QString& folder, const QString& pattern) {
  QDir dir(folder);
  dir.setNameFilters({pattern});
  dir.setFilter(QDir::Files | QDir::Readable);
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  QStringList out;
  for (const QString& name : dir.entryList()) out << dir.filePath(name);
  return out;
}

// QDir name filters match without regard to case unless QDir::CaseSensitive is set, so "MAPAS.DB"
// also finds "Mapas.db"; an empty text when nothing matches.
QString fileNamed(const QString& folder, const QString& name) {
  const QStringList found = filesMatching(folder, name);
  return found.isEmpty() ? QString() : found.first();
}

// Every pattern must match at least one file for importSourceReady; importCharts reads only the
// files of the first pattern, so for Melkar the "*.CIF" files need only be present.
QStringList requiredFiles(ImportFormat format) {
  switch (format) {
    case ImportFormat::LegacyA: return {"*.MPP"};
    case ImportFormat::LegacyB: return {"MAPAS.DB", "MAPAS.PX"};
    case ImportFormat::LegacyC:
    case ImportFormat::LegacyD: return {"MAPAS.DB", "MAPAS.PX", "IDENT.DB", "IDENT.PX"};
    case ImportFormat::Tarvo4: return {"*.MAP"};
    case ImportFormat::Tarvo5: return {"*.BMP"};
    case ImportFormat::Tarvo6: return {"*.AMP"};
    case ImportFormat::Melkar: return {"*.DBF", "*.CIF"};
  }
  return {};
}

// The whole file in memory; `ok` is false only when it cannot be opened, and an empty file gives
// an empty text with `ok` true.
std::string readBytes(const QString& path, bool* ok) {
  QFile f(path);
  *ok = f.open(QIODevice::ReadOnly);
  if (!*ok) return {};
  const QByteArray data = f.readAll();
  return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

// A chart table of an earlier version: a Paradox table (with its memo file beside it), or a
// table file of the kind this program keeps, opened read-only for one conversion.
class SourceTable {
 public:
  explicit SourceTable(const QString& path) {
    bool read = false;
    // An empty path leaves `read` false, so the table stays not ok with no rows.
    const std::string bytes = path.isEmpty() ? std::string() : readBytes(path, &read);
    if (!read) return;
    // The 16-byte SQLite header; a file shorter than that compares as different and is read as
    // Paradox.
    if (bytes.compare(0, 16, std::string("SQLite format 3\0", 16)) == 0) {
      openTableFile(path);
      return;
    }
    bool memoRead = false;
    const QFileInfo info(path);
    // The memo file beside the table, same base name with ".MB" in any case; when it is absent or
    // unreadable the table is read without memos.
    const QString memoPath = fileNamed(info.absolutePath(), info.completeBaseName() + ".MB");
    const std::string memo = memoPath.isEmpty() ? std::string() : readBytes(memoPath, &memoRead);
    const ParadoxTable table = readParadox(bytes, memoRead ? memo : std::string());
    if (!table.valid) return;
    QSqlRecord shape;
    // Every field is typed as a string: the readers below parse the texts themselves.
    for (const std::string& name : table.fields)
      shape.append(QSqlField(QString::fromStdString(name), QMetaType(QMetaType::QString)));
    for (const std::vector<std::string>& row : table.rows) {
      QSqlRecord r = shape;
      // A row shorter than the field list leaves its last fields null, which text() reads as
      // empty.
      for (std::size_t i = 0; i < row.size(); ++i)
        r.setValue(static_cast<int>(i), QString::fromStdString(row[i]));
      rows_.push_back(r);
    }
    // Records the header announces but that were not read, never negative: 120 announced and 100
    // read gives 20.
    skipped_ = std::max(0, table.records - static_cast<int>(table.rows.size()));
    ok_ = true;
  }
  ~SourceTable() {
    if (connection_.isEmpty()) return;
    {
      QSqlDatabase db = QSqlDatabase::database(connection_, false);
      if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
  }
  bool ok() const { return ok_; }
  // Every row; an empty list when the file cannot be read.
  const std::vector<QSqlRecord>& rows() const { return rows_; }
  // Rows the table announces that could not be read (a Paradox table cut short).
  int skipped() const { return skipped_; }

 private:
  void openTableFile(const QString& path) {
    // Each SourceTable gets its own connection name; appendTable keeps "MAPAS.DB" open while
    // mapGroups opens "IDENT.DB", so a shared name would close one under the other.
    static QAtomicInt counter;
    connection_ = QString("velorin-import-%1").arg(counter.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection_);
    db.setDatabaseName(path);
    // Read-only, waiting up to five seconds for another program's lock.
    db.setConnectOptions("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000");
    if (!db.open()) return;
    const QString base = QFileInfo(path).completeBaseName();
    const QStringList tables = db.tables();
    QString table;
    // The table named as the file's base name in any case ("MAPAS.DB" finds "Mapas"), the last
    // such if several; failing that, the only table; with neither the source is not ok.
    for (const QString& t : tables)
      if (t.compare(base, Qt::CaseInsensitive) == 0) table = t;
    if (table.isEmpty() && tables.size() == 1) table = tables.first();
    if (table.isEmpty()) return;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QString("SELECT * FROM \"%1\"").arg(table))) return;
    while (q.next()) rows_.push_back(q.record());
    ok_ = true;
  }

  QString connection_;
  std::vector<QSqlRecord> rows_;
  int skipped_ = 0;
  bool ok_ = false;
};

// Empty for a field the record lacks; always trimmed.
QString text(const QSqlRecord& r, const char* field) {
  const int i = r.indexOf(field);
  return i < 0 ? QString() : r.value(i).toString().trimmed();
}

// True only for "1", "T", "TRUE", "S" or "Y" in any case; a missing field is false.
bool flag(const QSqlRecord& r, const char* field) {
  const QString t = text(r, field).toUpper();
  return t == "1" || t == "T" || t == "TRUE" || t == "S" || t == "Y";
}

// Nullopt for a missing field, a text that is no number, or an infinite or NaN value.
std::optional<double> real(const QSqlRecord& r, const char* field) {
  const int i = r.indexOf(field);
  if (i < 0) return std::nullopt;
  bool ok = false;
  const double v = r.value(i).toString().trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

// -1 past the end of the text, for a non-number, or when the first character is not a digit, which
// refuses a sign that toInt would accept.
int digits(const QString& t, int at, int count) {
  if (at + count > t.size()) return -1;
  bool ok = false;
  const int v = t.mid(at, count).toInt(&ok);
  return ok && t.mid(at, count).front().isDigit() ? v : -1;
}

// "dd?mm?yyyy" with the era's sign.
std::string dateOf(const QString& t, bool beforeChrist) {
  // Fixed places, separators unchecked: "25.12.1990" gives day 25, month 12, year 1990; a year of
  // 0 is refused and the era's sign negates the year.
  const int d = digits(t, 0, 2), m = digits(t, 3, 2), y = digits(t, 6, 4);
  if (d < 0 || m < 0 || y <= 0) return {};
  return importDateText(d, m, beforeChrist ? -y : y);
}

std::string timeOf(const QString& t) {
  const std::string s = t.trimmed().toStdString();
  // Two forms of parseTime are tried, the second only when the first gives nothing.
  std::optional<ClockTime> c = parseTime(1, s);
  if (!c) c = parseTime(3, s);
  if (!c || !validTime(c->hours, c->minutes, c->seconds)) return {};
  // Each part two digits: hours 9, minutes 5, seconds 0 give "09:05:00".
  auto two = [](int v) { return QString("%1").arg(v, 2, 10, QChar('0')).toStdString(); };
  return two(c->hours) + ":" + two(c->minutes) + ":" + two(c->seconds);
}

// A stored zone text; "00.00" with anything after it is Greenwich.
QString zoneOf(const QString& t) {
  const QString z = t.trimmed().toUpper();
  // Any text starting "00.00" becomes "00.00 GMT" before validation; an invalid zone gives an
  // empty text, which the readers refuse.
  if (z.left(5) == "00.00") return "00.00 GMT";
  return validZoneText(z.toStdString()) ? z : QString();
}

std::optional<double> coordinate(CoordinateKind kind, const QString& t) {
  const std::string s = t.trimmed().toUpper().toStdString();
  if (!validCoordinate(kind, s)) return std::nullopt;
  return parseAngle(s);
}

// What an import that kept nothing says: the reason of the write that failed.
QString nothingAdded(const QString& error) {
  const QString lower = error.toLower();
  // The two texts are the SQLite and operating-system messages for a full disk.
  if (lower.contains("disk is full") || lower.contains("no space left")) return "disk full: nothing was added";
  return (error.isEmpty() ? QString("the chart table could not be written") : error) + ": nothing was added";
}

StoredChart storedOf(const ImportedChart& c) {
  // "Marca" stays set and "FlRetif" clear; the group is left 0 for the caller to fill.
  StoredChart s;
  s.name = QString::fromStdString(c.name);
  s.place = QString::fromStdString(c.place);
  s.julianDay = storedJulianDay(c.dateText, c.timeText);
  s.gregorian = c.gregorian;
  s.zone = QString::fromStdString(c.zoneText);
  s.daylightSaving = c.daylightSaving;
  s.latitude = c.latitude;
  s.longitude = c.longitude;
  s.address = QString::fromStdString(c.address);
  s.district = QString::fromStdString(c.district);
  s.postalCode = QString::fromStdString(c.postalCode);
  s.city = QString::fromStdString(c.city);
  s.phone = QString::fromStdString(c.phone);
  s.email = QString::fromStdString(c.email);
  s.history = QString::fromStdString(c.history);
  s.comments = QString::fromStdString(c.comments);
  return s;
}

class Conversion {
 public:
  // `progress` is kept by reference, so the function must live as long as the Conversion; both
  // entry points hold it for their whole call.
  Conversion(TaqMPP& db, const std::function<void(int)>& progress)
      : db_(db), progress_(progress) {}

  // The group of that name; a name longer than a group's is reported once, at the `line` of the
  // first record that names it.
  int group(const QString& name, int line = 0) {
    // Cached by the name as given, untrimmed; only codes above 0 are cached, so a group that could
    // not be added is tried again on its next record.
    auto it = groups_.find(name);
    if (it != groups_.end()) return it.value();
    const int code = db_.addGroup(name);
    if (code > 0) groups_.insert(name, code);
    const QString stored = storedGroupName(name);
    // Cached, a cut name is reported once; an empty name becomes "Mapas1" and is never reported.
    if (code > 0 && !name.trimmed().isEmpty() && stored != name.trimmed())
      report.cuts.push_back(
          located(line, 0, cutReport("Grupo", stored, identSchema().field("NmId")->size)));
    return code;
  }

  // Counts a record that gives no chart: by its line in an exchange file, else by the file's
  // name and the record's number (0: none).
  void refuse(int line, int record, const std::string& reason) {
    ++report.skipped;
    report.refusals.push_back(located(line, record, reason));
  }

  // A note on a record: by its line in an exchange file, else "FILE, record N: note".
  std::pair<int, std::string> located(int line, int record, const std::string& note) const {
    // An exchange file keeps its line; a file of charts gets its name and record: "ANA.MAP",
    // record 3 gives "ANA.MAP, record 3: note".
    if (line > 0 || source_.empty()) return {line, note};
    return {0, source_ + (record > 0 ? ", record " + std::to_string(record) : std::string()) +
                   ": " + note};
  }

  // Appends one chart of a file of `total` records, the `done`-th of them, read at `line` (or
  // as the `record`-th record). A chart whose day lies outside the ephemeris could never be
  // computed: it is refused. The first chart that cannot be written (a full disk, a lost lock)
  // abandons the import: nothing of it is kept.
  void append(StoredChart chart, int done, int total, int line = 0, int record = 0) {
    if (abandoned_) return;
    const std::string date = birthDataOf(chart).dateText;
    // A day outside the ephemeris could never be computed, so the chart is refused before any
    // write.
    if (!validDateText(date, 1)) {
      refuse(line, record, "date " + date + " outside the ephemeris");
      return;
    }
    // No group (0) means the default group "Mapas1", through the same cache.
    if (chart.groupId <= 0) chart.groupId = group(QString());
    // Texts are cut before appendImported, so duplicates are compared on the cut texts; cuts are
    // reported only for charts actually added.
    const std::vector<FieldCut> cuts = fitToFields(chart);
    const TaqMPP::Appended a =
        chart.groupId > 0 ? db_.appendImported(chart) : TaqMPP::Appended::Failed;
    if (a == TaqMPP::Appended::Added)
      for (const FieldCut& c : cuts)
        report.cuts.push_back(located(line, record, cutReport(c.field, c.kept, c.size)));
    if (a != TaqMPP::Appended::Failed) {
      ++(a == TaqMPP::Appended::Added ? report.charts : report.alreadyThere);
      // Percent of the file: the 3rd of 8 records gives 37; capped at 100.
      if (progress_ && total > 0) progress_(std::min(100, done * 100 / total));
    } else {
      ++report.failed;
      abandoned_ = true;
      // The first failure abandons the import: later appends return at once and finish rolls it
      // back.
      if (progress_) progress_(0);
    }
  }

  // Ends the import's transaction: a commit that fails keeps none of it, and an abandoned
  // import is rolled back.
  void finish() {
    // When endImport fails, every chart counted as added moves to `failed`, since nothing of the
    // import is kept.
    if (!db_.endImport(!abandoned_)) {
      report.failed += report.charts;
      report.charts = 0;
      report.alreadyThere = 0;
      report.error = nothingAdded(db_.lastError());
    }
    // The group lists are rebuilt only when the table holds charts; then flush ends any
    // transaction left open.
    if (db_.chartCount() > 0) {
      db_.rebuildGroupLists();
      db_.flush();
    }
  }

  // The records of an exchange file, refused ones counted with their lines.
  void appendRecords(const ExchangeFile& file) {
    ++report.files;
    // Cleared so that located() reports exchange records by line alone.
    source_.clear();
    int done = 0;
    const int total = static_cast<int>(file.records.size());
    for (const ExchangeRecord& r : file.records) {
      if (abandoned_) break;
      ++done;
      if (!r.chart) {
        refuse(r.line, 0, r.error);
        continue;
      }
      StoredChart s = storedOf(*r.chart);
      s.groupId = group(QString::fromStdString(r.chart->group), r.line);
      append(s, done, total, r.line);
    }
  }

  // The charts of the file named `name`. A Tarvo 4 file counts its charts only as it reads
  // them: it shows no progress. A file that is none of the format counts as unreadable.
  void appendFile(const QString& name, const ImportedFile& file, bool showProgress) {
    source_ = name.toStdString();
    if (!file.error.empty()) {
      ++report.unreadable;
      report.refusals.emplace_back(0, source_ + ": " + file.error);
      return;
    }
    ++report.files;
    for (const auto& [record, reason] : file.refusals) refuse(0, record, reason);
    // A refusal may stand for several records lost at once.
    report.skipped += file.skipped - static_cast<int>(file.refusals.size());
    int done = 0;
    for (const ImportedChart& c : file.charts) {
      StoredChart s = storedOf(c);
      s.groupId = group(QString::fromStdString(c.group));
      // A total of 0 shows no progress; the chart's record number places its notes.
      append(s, ++done, showProgress ? file.records : 0, 0, c.record);
    }
  }

  // The groups of an earlier version's "IDENT.DB": old code -> new code.
  std::map<int, int> mapGroups(const QString& folder) {
    std::map<int, int> codes;
    // Without "IDENT.DB" the path is empty and no group is mapped, so every chart goes to the
    // default group.
    SourceTable ident(fileNamed(folder, "IDENT.DB"));
    for (const QSqlRecord& r : ident.rows()) {
      const int old = text(r, "CodId").toInt();
      // Only old codes 1 to 300 are mapped; each name becomes, or finds, a group of this table.
      if (old >= 1 && old <= 300) codes[old] = group(text(r, "NmId"));
    }
    return codes;
  }

  void appendTable(const QString& folder, ImportFormat format) {
    const QString path = fileNamed(folder, "MAPAS.DB");
    source_ = QFileInfo(path).fileName().toStdString();
    SourceTable mapas(path);
    if (!mapas.ok()) {
      ++report.unreadable;
      report.refusals.emplace_back(0, source_ + ": no chart table");
      return;
    }
    std::map<int, int> codes;
    // LegacyB has no group table: fromB takes the group from the chart's "Arquivo" field.
    if (format != ImportFormat::LegacyB) codes = mapGroups(folder);
    const std::vector<QSqlRecord>& rows = mapas.rows();
    ++report.files;
    if (mapas.skipped() > 0) {
      // One refusal for the lost tail, then the rest added, so 20 lost records count 20 skipped.
      refuse(0, 0, std::to_string(mapas.skipped()) + " records lost past the end of the file");
      report.skipped += mapas.skipped() - 1;
    }
    int done = 0;
    const int total = static_cast<int>(rows.size());
    for (const QSqlRecord& r : rows) {
      ++done;
      std::optional<StoredChart> chart = format == ImportFormat::LegacyB ? fromB(r)
                                         : format == ImportFormat::LegacyC ? fromC(r)
                                                                           : fromD(r);
      if (!chart) {
        refuse(0, done, "no valid date, time, zone or coordinates");
        continue;
      }
      if (format != ImportFormat::LegacyB) {
        auto it = codes.find(text(r, "CodId").toInt());
        // An old code with no mapped group gives 0, which append turns into the default group.
        chart->groupId = it != codes.end() ? it->second : 0;
      }
      // The record number is the row's place in the table, from 1.
      append(*chart, done, total, 0, done);
    }
  }

  ImportReport report;

 private:
  // The address fields and notes the three earlier versions share.
  static void copyAddress(const QSqlRecord& r, StoredChart& c) {
    c.address = text(r, "Endereco");
    c.district = text(r, "Bairro");
    c.postalCode = text(r, "CEP");
    c.city = text(r, "Cidade");
    c.phone = text(r, "Fone");
    c.email = text(r, "EMail");
    // Unlike the other fields, history and comments are kept untrimmed.
    c.history = r.indexOf("Historico") < 0 ? QString() : r.value("Historico").toString();
    c.comments = r.indexOf("Coment") < 0 ? QString() : r.value("Coment").toString();
  }

  std::optional<StoredChart> fromTexts(const QSqlRecord& r, const std::string& date,
                                       const char* timeField, const char* dstField,
                                       const char* latField, const char* lonField) {
    const std::string time = timeOf(text(r, timeField));
    const QString zone = zoneOf(text(r, "Fuso"));
    auto lat = coordinate(CoordinateKind::Latitude, text(r, latField));
    auto lon = coordinate(CoordinateKind::Longitude, text(r, lonField));
    // A chart needs all five of date, time, zone and both coordinates; these versions store
    // Gregorian dates only.
    if (date.empty() || time.empty() || zone.isEmpty() || !lat || !lon) return std::nullopt;
    StoredChart c;
    c.name = text(r, "Nome");
    c.julianDay = storedJulianDay(date, time);
    c.gregorian = true;
    c.zone = zone;
    c.daylightSaving = flag(r, dstField);
    c.latitude = *lat;
    c.longitude = *lon;
    c.place = text(r, "Local");
    copyAddress(r, c);
    return c;
  }

  std::optional<StoredChart> fromB(const QSqlRecord& r) {
    // LegacyB dates carry no era: every year is taken as AD.
    auto c = fromTexts(r, dateOf(text(r, "Data"), false), "Hora", "HorVerao", "Lat", "Long");
    if (c) c->groupId = group(text(r, "Arquivo"));
    return c;
  }

  std::optional<StoredChart> fromC(const QSqlRecord& r) {
    // A set "AC" flag makes the year negative, before Christ.
    return fromTexts(r, dateOf(text(r, "DataDMA"), flag(r, "AC")), "Hora24", "HorEspecial",
                     "Lat", "Long");
  }

  std::optional<StoredChart> fromD(const QSqlRecord& r) {
    auto jd = real(r, "DJ");
    auto lat = real(r, "LatD");
    auto lon = real(r, "LongD");
    const QString zone = zoneOf(text(r, "Fuso"));
    // "DJ" and the decimal coordinates are stored as numbers: a day beyond 1e8 in size, a latitude
    // beyond 90 or a longitude beyond 180 refuses the row.
    if (!jd || std::fabs(*jd) > 1e8 || !lat || !lon || std::fabs(*lat) > 90 ||
        std::fabs(*lon) > 180 || zone.isEmpty())
      return std::nullopt;
    StoredChart c;
    c.name = text(r, "Nome");
    c.julianDay = *jd;
    // A table without "Greg" is read as Gregorian.
    c.gregorian = r.indexOf("Greg") < 0 || flag(r, "Greg");
    c.zone = zone;
    c.daylightSaving = flag(r, "HorEspecial");
    c.latitude = *lat;
    c.longitude = *lon;
    c.place = text(r, "Local");
    copyAddress(r, c);
    return c;
  }

  // "Nome \"Maria ...\" cut to 40 characters": what a field holds after the cut.
  static std::string cutReport(const char* field, const QString& stored, int size) {
    return std::string(field) + " " + quotedValue(stored.toStdString()) + " cut to " +
           std::to_string(size) + " characters";
  }

  TaqMPP& db_;
  const std::function<void(int)>& progress_;
  // Group name, as given, to its code in this table, so each name reaches addGroup once.
  QHash<QString, int> groups_;
  std::string source_;  // the name of the file being read, for the refusals
  bool abandoned_ = false;
};

}  // namespace

bool importSourceReady(ImportFormat format, const QString& folder) {
  // Ready when the folder exists and every pattern of the format matches a readable file.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
  for (const QString& pattern : requiredFiles(format))
    if (filesMatching(folder, pattern).isEmpty()) return false;
  return true;
}

bool canImportFrom(ImportFormat format, const QString& folder, const TaqMPP& database) {
  if (!importSourceReady(format, folder)) return false;
  // Canonical paths, so a link or relative path to the program's own folder is refused too; an
  // empty own path (the folder is not there) refuses nothing.
  const QString own = QFileInfo(database.folder()).canonicalFilePath();
  return own.isEmpty() || QFileInfo(folder).canonicalFilePath() != own;
}

ImportReport importCharts(TaqMPP& database, ImportFormat format, const QString& folder,
                          bool lowercase, const std::function<void(int)>& progress) {
  Conversion conversion(database, progress);
  // A closed database or a folder lacking its files gives an empty report without an error text.
  if (!database.isOpen() || !importSourceReady(format, folder)) return conversion.report;
  if (!database.beginImport()) {
    conversion.report.error = database.lastError();
    return conversion.report;
  }
  switch (format) {
    case ImportFormat::LegacyB:
    case ImportFormat::LegacyC:
    case ImportFormat::LegacyD: conversion.appendTable(folder, format); break;
    default: {
      // Per-file formats read every file of the first pattern, sorted by name.
      const QString pattern = requiredFiles(format).first();
      for (const QString& path : filesMatching(folder, pattern)) {
        bool ok = false;
        const std::string bytes = readBytes(path, &ok);
        if (!ok) {
          // An unreadable file is counted and the others are still read.
          ++conversion.report.unreadable;
          conversion.report.refusals.emplace_back(
              0, QFileInfo(path).fileName().toStdString() + ": cannot be read");
          continue;
        }
        const QFileInfo info(path);
        // Names of old files are single-byte texts; the file name is taken as it is spelled.
        // Recased, the name is cut at its first "."; else at its extension.
        const std::string stem = (lowercase && format == ImportFormat::LegacyA
                                      ? info.fileName()
                                      : info.completeBaseName())
                                     .toLatin1()
                                     .toStdString();
        ImportedFile file;
        switch (format) {
          case ImportFormat::LegacyA:
file = readLegacyA(bytes, stem, lowercase); break;
          case ImportFormat::Tarvo4: file = readTarvo4(bytes, stem); break;
          case ImportFormat::Tarvo5:
          case ImportFormat::Tarvo6: file = readTarvoRecords(bytes, stem); break;
          // The remaining format, Melkar, reads no file name.
          default: file = readMelkar(bytes); break;
        }
        // Only Tarvo 4 files hide progress.
        conversion.appendFile(info.fileName(), file, format != ImportFormat::Tarvo4);
      }
    }
  }
  conversion.finish();
  return conversion.report;
}

std::optional<ExchangeFormat> exchangeFormatNamed(std::string_view name) {
  // Any case: "CSV" and "csv" both name CSV.
  const QString n = QString::fromUtf8(name.data(), static_cast<int>(name.size())).toLower();
  if (n == "aaf") return ExchangeFormat::Aaf;
  if (n == "csv") return ExchangeFormat::Csv;
  return std::nullopt;
}

ImportReport importChartFile(TaqMPP& database, ExchangeFormat format, const QString& path,
                             const AafPlaceLookup& lookup, const std::function<void(int)>& progress) {
  Conversion conversion(database, progress);
  ImportReport& report = conversion.report;
  // Read as a stream with a bound on a line's length: a huge file costs no more than its lines.
  std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
  // A directory is refused even when the stream opened.
  if (!in || QFileInfo(path).isDir()) {
    ++report.unreadable;
    report.error = "cannot read " + path;
    return report;
  }
  const BoundedText text = readBoundedText(in);
  if (!text.error.empty()) {
    ++report.unreadable;
    report.error = path + ": " + QString::fromStdString(text.error);
    return report;
  }
  ExchangeFile file =
      format == ExchangeFormat::Aaf ? readAaf(text.text, lookup) : readChartCsv(text.text);
  // Over-long lines become refused records, then a stable sort by line puts every record in file
  // order, equal lines keeping theirs.
  for (const int line : text.longLines)
    file.records.push_back({line, std::nullopt,
                            "line " + std::to_string(line) + " is longer than " +
                                std::to_string(kMaxLineBytes) + " bytes"});
  std::stable_sort(
      file.records.begin(), file.records.end(),
      [](const ExchangeRecord& a, const ExchangeRecord& b) { return a.line < b.line; });
  // An AAF file must yield at least one record; an empty CSV file is read as nothing to import.
  if (!file.error.empty() || (format == ExchangeFormat::Aaf && file.records.empty())) {
    ++report.unreadable;
    report.error = path + ": " +
                   (file.error.empty() ? QString("no #A93 record") : QString::fromStdString(file.error));
    return report;
  }
  // The file is read and checked before a transaction begins, so an unreadable file leaves the
  // table untouched.
  if (!database.isOpen() || !database.beginImport()) {
    report.error = database.isOpen() ? database.lastError() : QString("the chart database is not open");
    return report;
  }
  conversion.appendRecords(file);
  conversion.finish();
  return report;
}

AafPlaceLookup atlasPlaceLookup(Atlas& atlas) {
  // The atlas is captured by reference: it must outlive the lookup and is moved to the chosen
  // city.
  return [&atlas](const std::string& place, const std::string& country, const std::string& dateText,
                  const std::string& timeText, bool) -> std::optional<AafPlace> {
    const std::vector<int> ids = atlas.citiesNamed(QString::fromStdString(place));
    if (ids.empty()) return std::nullopt;
    // Of several places of that name, the first in the country named, else the first.
    const QString wanted = QString::fromStdString(country).trimmed();
    int chosen = ids.front();
    for (int id : ids) {
      // With no country named, or a city the atlas cannot reach, the first city of the name is
      // kept.
      if (wanted.isEmpty() || !atlas.moveTo(id)) break;
      const AtlasCountry& c = atlas.country();
      bool match = false;
      // The country matches on any non-empty abbreviation, ISO code, FIPS code or either of the
      // two names, without regard to case.
      for (const QString& name : {c.abbreviation, c.iso2, c.iso3, c.fips, c.names[0], c.names[2]})
        match = match || (!name.isEmpty() && name.compare(wanted, Qt::CaseInsensitive) == 0);
      if (match) {
        chosen = id;
        break;
      }
    }
    if (!atlas.moveTo(chosen)) return std::nullopt;
    const AtlasPlace p = atlas.currentPlace();
    // The atlas's zone without daylight saving, replaced below when the city's IANA zone knows the
    // zone in force on that date and time.
    AafPlace out{p.latitude, p.longitude, p.zone.toStdString(), false};
    if (!atlas.city().ianaZone.isEmpty()) {
      // The date text is the Gregorian one, whatever calendar the record was written in.
      const ZoneInForce z = zoneInForce(atlas.city().ianaZone.toUtf8(), dateText, timeText, p.longitude);
      if (z.known()) {
        out.zoneText = z.zoneText();
        out.daylightSaving = z.reading.daylight;
      }
    }
    return out;
  };
}

}  // namespace velorin
