/*
 * Stores charts, their groups and their facts in SQLite table files in one folder through TaqMPP,
 * and converts between the stored form and BirthData. Reads run as one-shot forward-only queries.
 * Each write runs its body inside write(), which wraps it in BEGIN IMMEDIATE and COMMIT;
 * statements on the chart table go through a cache of prepared queries on that connection. An
 * import instead keeps the chart and group transactions open from beginImport, through every
 * appendImported, until endImport. A per-process list file beside the tables records the import's
 * new groups, so that a later run can remove any left without charts.
 */
#include "data/chart_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

#include "data/safe_file.h"
#include "data/table_schemas.h"
#include "data/tables.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"

namespace velorin {

namespace {

// This is the group a blank name stands for. storedGroupName turns "" or "   " into it, and
// groupCode with a position outside the list passes an empty name, so the chart lands in this
// group, which is created on first use.
constexpr const char* kDefaultGroup = "Mapas1";
// Group names keep at most this many characters after trimming, counted the way leftCharacters
// counts them.
constexpr int kGroupNameCapacity = 20;

// The columns of "Mapas.DB" in the order readChart takes them.
constexpr const char* kColumns =
    "\"CodMPP\", \"Marca\", \"Nome\", \"DJ\", \"Greg\", \"Fuso\", \"HorEspecial\", \"LatD\", "
    "\"LongD\", \"Local\", \"CodId\", \"Historico\", \"Endereco\", \"Bairro\", \"CEP\", "
    "\"Cidade\", \"Fone\", \"EMail\", \"Coment\", \"FlRetif\"";

// The table order: names without regard to ASCII case, ties by key.
constexpr const char* kOrder = " ORDER BY \"Nome\" COLLATE NOCASE, \"CodMPP\"";

// The column indexes follow kColumns, so any query read here must select kColumns first and in
// that order. The flag columns hold integers, where nonzero means true.
StoredChart readChart(const QSqlQuery& q) {
  StoredChart c;
  c.id = q.value(0).toInt();
  c.marked = q.value(1).toInt() != 0;
  c.name = q.value(2).toString();
  c.julianDay = q.value(3).toDouble();
  c.gregorian = q.value(4).toInt() != 0;
  c.zone = q.value(5).toString();
  c.daylightSaving = q.value(6).toInt() != 0;
  c.latitude = q.value(7).toDouble();
  c.longitude = q.value(8).toDouble();
  c.place = q.value(9).toString();
  c.groupId = q.value(10).toInt();
  c.history = q.value(11).toString();
  c.address = q.value(12).toString();
  c.district = q.value(13).toString();
  c.postalCode = q.value(14).toString();
  c.city = q.value(15).toString();
  c.phone = q.value(16).toString();
  c.email = q.value(17).toString();
  c.comments = q.value(18).toString();
  c.hasFacts = q.value(19).toInt() != 0;
  return c;
}

// Fits text to the "Mapas.DB" field of that name. A field missing from the schema, or one with no
// positive size, leaves the text whole.
QString cut(const char* field, const QString& text) {
  const FieldDef* f = mapasSchema().field(field);
  return f && f->size > 0 ? leftCharacters(text, f->size) : text;
}

// The values of every column but the key, cut to their fields.
QVariantList chartValues(StoredChart c) {
  // The chart is taken by value, so this cut never reaches the caller's copy.
  fitToFields(c);
  // There are nineteen values for the nineteen columns after "CodMPP", in kColumns order. The
  // leading 1 fills "Marca", so every chart written here is stored as marked, whatever its marked
  // flag says.
  return {1,
          c.name,
          c.julianDay,
          c.gregorian ? 1 : 0,
          c.zone,
          c.daylightSaving ? 1 : 0,
          c.latitude,
          c.longitude,
          c.place,
          c.groupId,
          c.history,
          c.address,
          c.district,
          c.postalCode,
          c.city,
          c.phone,
          c.email,
          c.comments,
          c.hasFacts ? 1 : 0};
}

// One "?" plus eighteen ", ?" gives nineteen placeholders, one for each column that section()
// leaves after dropping "CodMPP". The key is left to the table and read back through lastInsertId.
const QString& insertSql() {
  static const QString sql = QString("INSERT INTO \"Mapas\" (%1) VALUES (?%2)")
                                 .arg(QString(kColumns).section(", ", 1), QString(", ?").repeated(18));
  return sql;
}

// A NaN or infinite day or coordinate refuses the chart before any transaction starts.
bool validBirth(const StoredChart& c) {
  return std::isfinite(c.julianDay) && std::isfinite(c.latitude) && std::isfinite(c.longitude);
}

// Errors are not reported here. A failed prepare or exec leaves an inactive query whose next() is
// false, which callers read as no rows.
QSqlQuery run(const TableFile& file, const QString& sql, const QVariantList& values = {}) {
  QSqlQuery q(file.database());
  q.setForwardOnly(true);
  q.prepare(sql);
  for (const QVariant& v : values) q.addBindValue(v);
  q.exec();
  return q;
}

// Returns 0 when the query fails or yields no row, so callers read 0 as not found.
int firstInt(const TableFile& file, const QString& sql, const QVariantList& values = {}) {
  QSqlQuery q = run(file, sql, values);
  return q.next() ? q.value(0).toInt() : 0;
}

}  // namespace

// The size counts code points, so a surrogate pair counts as one. The end then moves back to the
// previous grapheme boundary so that a base letter keeps its marks. For example, "ab" followed by
// a combining accent, with size 2, gives end 2, which falls inside the cluster "b" plus accent, so
// the result is "a".
QString leftCharacters(const QString& text, int size) {
  qsizetype end = 0;
  for (int n = 0; n < size && end < text.size(); ++n)
    end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate()
               ? 2
               : 1;
  if (end >= text.size()) return text;
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
  clusters.setPosition(end);
  if (!clusters.isAtBoundary()) {
    // One cluster longer than the field is cut between its characters instead.
    const qsizetype before = clusters.toPreviousBoundary();
    if (before > 0) end = before;
  }
  return text.left(end);
}

// Cuts each listed text field to its size and reports only the fields that changed, each with its
// size and fitted text. "Historico" and "Coment" are not in the list and are never cut here.
std::vector<FieldCut> fitToFields(StoredChart& c) {
  std::vector<FieldCut> cuts;
  for (auto [field, text] : {std::pair{"Nome", &c.name},
                             {"Fuso", &c.zone},
                             {"Local", &c.place},
                             {"Endereco", &c.address},
                             {"Bairro", &c.district},
                             {"CEP", &c.postalCode},
                             {"Cidade", &c.city},
                             {"Fone", &c.phone},
                             {"EMail", &c.email}}) {
    const QString fitted = cut(field, *text);
    if (fitted.size() == text->size()) continue;
    // This line is reached only after cut shortened the text, which requires the field to exist,
    // so the lookup is not null here.
    cuts.push_back({field, mapasSchema().field(field)->size, fitted});
    *text = fitted;
  }
  return cuts;
}

// Example: "  Friends of the long weekend  " trims to 27 characters, is cut to 20 ("Friends of the
// long "), and is trimmed again to "Friends of the long".
QString storedGroupName(const QString& name) {
  const QString trimmed = name.trimmed();
  return trimmed.isEmpty() ? QString(kDefaultGroup)
                           : leftCharacters(trimmed, kGroupNameCapacity).trimmed();
}

// Uses full Unicode case folding, which is wider than the table's ASCII-only NOCASE: "Élise" and
// "élise" share a key here, though NOCASE orders them apart. Groups and import duplicates are
// matched by this key.
QString nameKey(const QString& name) { return name.toCaseFolded(); }

// Expects the names in the table's order, as names() returns them. Returns the first row not
// before text, or the last row when text sorts after every name. With "Ana" and "Bruno", both "b"
// and "z" give 1; an empty list gives -1.
int nearestRow(const std::vector<ChartName>& names, const QString& text) {
  if (names.empty()) return -1;
  // The table's NOCASE order: UTF-8 bytes with the ASCII capitals folded.
  const QByteArray key = text.toUtf8().toLower();
  auto at = std::lower_bound(names.begin(), names.end(), key,
                             [](const ChartName& n, const QByteArray& k) {
                               return n.name.toUtf8().toLower() < k;
                             });
  if (at == names.end()) --at;
  return static_cast<int>(at - names.begin());
}

// Reads the date and time against the same zone text that birthDataOf formats with, so both
// conversions count the day on one clock. The chart's own zone is stored separately, in "Fuso".
double storedJulianDay(const std::string& dateText, const std::string& timeText) {
  return julianDayOf(dateText, timeText, "00.00 GMT");
}

// Text fields are cut to BirthData's capacities. Date, time and month come from one formatted
// moment split at its two bars, and they stay at their defaults when either bar is missing.
BirthData birthDataOf(const StoredChart& chart) {
  BirthData b;
  b.name = cutText(chart.name.toStdString(), kNameCapacity);
  b.place = cutText(chart.place.toStdString(), kPlaceCapacity);
  // "+dd.mm.yyyy|hh:mm:ss|m"
  const std::string moment = formatMoment("dHM", "00.00 GMT", chart.julianDay);
  const std::size_t bar1 = moment.find('|');
  const std::size_t bar2 = moment.find('|', bar1 == std::string::npos ? 0 : bar1 + 1);
  if (bar1 != std::string::npos && bar2 != std::string::npos) {
    b.dateText = moment.substr(0, bar1);
    b.timeText = moment.substr(bar1 + 1, bar2 - bar1 - 1);
    b.month = std::atoi(moment.c_str() + bar2 + 1);
  }
  b.calendar = chart.gregorian ? kGregorianCalendar : kJulianCalendar;
  b.zoneText = cutText(chart.zone.toStdString(), kZoneCapacity);
  b.daylightSaving = chart.daylightSaving;
  b.latitudeText = latitudeText(chart.latitude);
  b.longitudeText = longitudeText(chart.longitude);
  b.chartId = chart.id;
  return b;
}

StoredChart storedChartOf(const BirthData& birth) {
  StoredChart c;
  c.name = QString::fromStdString(birth.name);
  c.julianDay = storedJulianDay(birth.dateText, birth.timeText);
  c.gregorian = birth.calendar != kJulianCalendar;
  c.zone = QString::fromStdString(birth.zoneText);
  c.daylightSaving = birth.daylightSaving;
  c.latitude = parseAngle(birth.latitudeText);
  c.longitude = parseAngle(birth.longitudeText);
  c.place = QString::fromStdString(birth.place);
  return c;
}

// The charts of the table and of the import so far, by name, zone and daylight saving.
struct TaqMPP::ImportKeys {
  struct Moment {
    double julianDay, latitude, longitude;
  };
  QHash<QString, std::vector<Moment>> moments;
  std::vector<int> groups;  // the groups the import added, uncommitted

  // Name and zone are cut to their fields first, as stored charts are, so a long imported name
  // matches its stored cut form. The 0x1F separator keeps name "ab" with zone "c" apart from name
  // "a" with zone "bc".
  static QString key(const QString& name, const QString& zone, bool daylightSaving) {
    return nameKey(cut("Nome", name)) + QChar(0x1F) + cut("Fuso", zone) + (daylightSaving ? "1" : "0");
  }
  bool has(const StoredChart& c) const {
    const auto it = moments.constFind(key(c.name, c.zone, c.daylightSaving));
    if (it == moments.constEnd()) return false;
    // The limits are half a second in days (about 5.79e-6) and 0.5/3600 of a coordinate unit (half
    // an arc second for degrees), each with 1e-9 of slack. All three values must be within their
    // limit for the charts to count as the same.
    const double second = 0.5 / 86400 + 1e-9, arc = 0.5 / 3600 + 1e-9;
    for (const Moment& m : *it)
      if (std::fabs(m.julianDay - c.julianDay) <= second && std::fabs(m.latitude - c.latitude) <= arc &&
          std::fabs(m.longitude - c.longitude) <= arc)
        return true;
    return false;
  }
  void add(const StoredChart& c) {
    moments[key(c.name, c.zone, c.daylightSaving)].push_back({c.julianDay, c.latitude, c.longitude});
  }
};

TaqMPP::TaqMPP() = default;
TaqMPP::~TaqMPP() { close(); }

// Always returns false, so callers can write return fail(...) or ok || fail(...). A message that
// mentions "locked" or "busy", in any case, is replaced by one saying that another program holds
// the database.
bool TaqMPP::fail(const QString& what, const QString& detail) const {
  const QString lower = detail.toLower();
  if (lower.contains("locked") || lower.contains("busy"))
    error_ = what + ": the chart database is in use by another program; try again";
  else
    error_ = detail.isEmpty() ? what : what + ": " + detail;
  return false;
}

// Closes first, so a failed open leaves the object closed with error_ set. All four files must
// already exist. A writable open may add a missing table to a file; a read-only open fails
// instead.
bool TaqMPP::open(const QString& folderIn, bool readOnly) {
  close();
  QString folder = folderIn;
  if (!folder.isEmpty() && !folder.endsWith('/')) folder += '/';
  struct Part {
    std::unique_ptr<TableFile>& file;
    const TableSchema& schema;
  };
  const Part parts[] = {{mapas_, mapasSchema()},
                        {ident_, identSchema()},
                        {retif_, retifSchema()},
                        {fatos_, fatosSchema()}};
  for (const Part& p : parts) {
    const QString path = folder + p.schema.fileName;
    if (!QFileInfo::exists(path)) {
      close();
      return fail("missing table file", path);
    }
    QString error;
    p.file = std::make_unique<TableFile>(path, readOnly);
    if (!p.file->isOpen()) {
      error = p.file->lastError();
      close();
      return fail("cannot open " + path, error);
    }
    // An empty file gets its table; one that has it is not written to.
    const bool hasTable = p.file->database().tables().contains(p.schema.table(), Qt::CaseInsensitive);
    if (!hasTable && (readOnly || !createTable(path, p.schema, &error))) {
      close();
      return fail("cannot open " + path, readOnly ? "no table " + p.schema.table() : error);
    }
    if (readOnly) continue;
    // A commit goes to the write-ahead log without waiting for the disk: a killed program
    // keeps every commit, and readers of another program never block a writer.
    p.file->exec("PRAGMA journal_mode=WAL");
    p.file->exec("PRAGMA synchronous=NORMAL");
  }
  // The search order; a folder that cannot be written keeps searching without it.
  if (!readOnly) mapas_->exec("CREATE INDEX IF NOT EXISTS \"iNomeChave\" ON \"Mapas\" (\"Nome\" COLLATE NOCASE)");
  folder_ = folder;
  // Only a writable open can remove the groups a killed import left behind.
  if (!readOnly) settleAtOpen();
  wasEmpty_ = chartCount() == 0;
  rebuildGroupLists();
  return true;
}

void TaqMPP::settleAtOpen() {
  // No list file in the folder means nothing to settle and no lock is taken.
  if (QDir(folder_).entryList({".import-*.groups"}, QDir::Files | QDir::Hidden).isEmpty()) return;
  // Both write locks, as an import takes them; another program's import in progress settles
  // them itself at its next start.
  if (!runPrepared("BEGIN IMMEDIATE")) return;
  // When settleKilledImports finds lists, it leaves the group table in a new transaction of its
  // own, which this COMMIT ends. If the group lock fails, the chart lock is still released below.
  if (ident_->exec("BEGIN IMMEDIATE")) {
    settleKilledImports();
    ident_->exec("COMMIT");
  }
  runPrepared("COMMIT");
  error_.clear();
}

// mkpath also succeeds for a folder that already exists. Only missing files are created; existing
// ones are left untouched. The first failure stops the loop with its message in error.
bool TaqMPP::createFiles(const QString& folderIn, QString* error) {
  const QString folder = folderIn.endsWith('/') ? folderIn : folderIn + '/';
  if (!QDir().mkpath(folder)) {
    if (error) *error = "cannot make the folder " + folder;
    return false;
  }
  for (const TableSchema* s : {&mapasSchema(), &identSchema(), &retifSchema(), &fatosSchema()})
    if (!QFileInfo::exists(folder + s->fileName) && !createTable(folder + s->fileName, *s, error))
      return false;
  return true;
}

void TaqMPP::close() {
  // The import is rolled back before flush, because flush leaves the chart and group tables alone
  // while an import is open.
  if (import_) endImport(false);
  if (isOpen()) flush();
  // The cached queries are dropped before the chart file whose connection they use.
  prepared_.clear();
  mapas_.reset();
  ident_.reset();
  retif_.reset();
  fatos_.reset();
  groupNames_.clear();
  groupCodes_.clear();
}

bool TaqMPP::isOpen() const { return mapas_ && ident_ && retif_ && fatos_; }

void TaqMPP::setBusyTimeout(int milliseconds) {
  for (TableFile* f : {mapas_.get(), ident_.get(), retif_.get(), fatos_.get()})
    if (f) f->exec(QString("PRAGMA busy_timeout=%1").arg(std::max(0, milliseconds)));
}

bool TaqMPP::flush() {
  if (!isOpen()) return false;
  for (TableFile* f : {mapas_.get(), ident_.get(), retif_.get(), fatos_.get()}) {
    if ((f == mapas_.get() || f == ident_.get()) && import_) continue;  // an import commits as a whole
    // Ends a transaction a failure may have left open (an error when none is: ignored), then
    // copies the log into the table file when no reader holds it.
    f->exec("COMMIT");
    f->exec("PRAGMA wal_checkpoint(PASSIVE)");
  }
  return true;
}

// Each SQL text is prepared once on the chart table's connection and reused; a failed prepare is
// not cached, so the next call tries again. Values bind by position. finish() releases the
// statement after each run so that it does not hold up a later COMMIT or ROLLBACK.
bool TaqMPP::runPrepared(const QString& sql, const QVariantList& values, int* insertedId) {
  std::unique_ptr<QSqlQuery>& q = prepared_[sql];
  if (!q) {
    q = std::make_unique<QSqlQuery>(mapas_->database());
    if (!q->prepare(sql)) {
      const QString error = q->lastError().text();
      q.reset();
      return fail("cannot write " + mapas_->path(), error);
    }
  }
  for (int i = 0; i < values.size(); ++i) q->bindValue(i, values[i]);
  const bool ok = q->exec();
  if (ok && insertedId) *insertedId = q->lastInsertId().toInt();
  const QString error = ok ? QString() : q->lastError().text();
  q->finish();
  return ok || fail("cannot write " + mapas_->path(), error);
}

// The body returns false to fail and should set error_. That message survives the ROLLBACK, which
// may set its own. A body that failed without a message gets the file's last error.
bool TaqMPP::write(TableFile& file, const std::function<bool()>& body) {
  // IMMEDIATE takes the write lock first, so that a read-then-write (a group looked up, then
  // added) cannot interleave with another program's.
  const bool chartTable = &file == mapas_.get();
  // An import holds the chart and group tables' transactions open: its writes join them.
  if (import_ && (chartTable || &file == ident_.get())) return body();
  auto run = [&](const char* sql) {
    if (chartTable) return runPrepared(sql);
    return file.exec(sql) || fail("cannot write " + file.path(), file.lastError());
  };
  if (!run("BEGIN IMMEDIATE")) return false;
  if (!body()) {
    const QString error = error_;
    run("ROLLBACK");
    error_ = error;
    if (error_.isEmpty()) fail("cannot write " + file.path(), file.lastError());
    return false;
  }
  if (!run("COMMIT")) {
    const QString error = error_;
    run("ROLLBACK");
    error_ = error;
    return false;
  }
  return true;
}

int TaqMPP::chartCount() const {
  return isOpen() ? firstInt(*mapas_, "SELECT COUNT(*) FROM \"Mapas\"") : 0;
}

// The order is redone in C++ to get a total order: case-insensitive first, then case-sensitive,
// then by code. So "beta", "alpha" and "Alpha" list as "Alpha", "alpha", "beta". Positions into
// these lists are 1-based.
void TaqMPP::rebuildGroupLists() {
  groupNames_.clear();
  groupCodes_.clear();
  if (!isOpen()) return;
  std::vector<std::pair<QString, int>> groups;
  QSqlQuery q = run(*ident_, "SELECT \"NmId\", \"CodId\" FROM \"Ident\" ORDER BY \"NmId\"");
  while (q.next()) groups.emplace_back(q.value(0).toString(), q.value(1).toInt());
  std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
    const int c = a.first.compare(b.first, Qt::CaseInsensitive);
    if (c != 0) return c < 0;
    if (a.first != b.first) return a.first < b.first;
    return a.second < b.second;
  });
  for (const auto& [name, code] : groups) {
    groupNames_ << name;
    groupCodes_.push_back(code);
  }
}

// Position 1 is the first listed group. Position 0, or a position past the end, asks for the
// default group, which is created if missing. The result is the group's code, or -1 when the write
// fails.
int TaqMPP::groupCode(int position) {
  const bool inList = position >= 1 && position <= groupNames_.size();
  return addGroup(inList ? groupNames_[position - 1] : QString());
}

int TaqMPP::groupPosition(int groupId) const {
  for (std::size_t i = 0; i < groupCodes_.size(); ++i)
    if (groupCodes_[i] == groupId) return static_cast<int>(i) + 1;
  return 0;
}

QString TaqMPP::groupName(int groupId) const {
  const int position = groupPosition(groupId);
  return position > 0 ? groupNames_[position - 1] : QString();
}

namespace {

// The group of that stored name in the table, without regard to case; the first made of two
// that differ only in case.
int groupStoredAs(const TableFile& ident, const QString& name) {
  QSqlQuery q = run(ident, "SELECT \"CodId\", \"NmId\" FROM \"Ident\" ORDER BY \"CodId\"");
  const QString key = nameKey(name);
  while (q.next())
    if (nameKey(q.value(1).toString()) == key) return q.value(0).toInt();
  return 0;
}

}  // namespace

int TaqMPP::findGroup(const QString& name) const {
  return isOpen() ? groupStoredAs(*ident_, storedGroupName(name)) : 0;
}

// Look-up and insert share one write transaction, so two programs adding the same name cannot both
// insert it. An existing group whose name matches in any case is returned without an insert. A
// group created during an import is recorded for endImport. Returns -1 on failure.
int TaqMPP::addGroup(const QString& nameIn) {
  if (!isOpen()) return -1;
  const QString name = storedGroupName(nameIn);
  error_.clear();
  int code = -1;
  const bool ok = write(*ident_, [&] {
    code = groupStoredAs(*ident_, name);
    if (code > 0) return true;
    QSqlQuery q(ident_->database());
    q.prepare("INSERT INTO \"Ident\" (\"NmId\") VALUES (?)");
    q.addBindValue(name);
    if (!q.exec()) return fail("cannot add the group " + name, q.lastError().text());
    code = q.lastInsertId().toInt();
    if (code > 0 && import_) import_->groups.push_back(code);
    return code > 0;
  });
  if (!ok) return -1;
  rebuildGroupLists();
  return code;
}

std::optional<StoredChart> TaqMPP::chart(int id) const {
  if (!isOpen()) return std::nullopt;
  QSqlQuery q = run(*mapas_, QString("SELECT %1 FROM \"Mapas\" WHERE \"CodMPP\" = ?").arg(kColumns),
                    {id});
  if (!q.next()) return std::nullopt;
  return readChart(q);
}

// A group code of 0 or less lists every chart. The order is kOrder, which nearestRow and rowOf
// assume.
std::vector<ChartName> TaqMPP::names(int groupId) const {
  std::vector<ChartName> out;
  if (!isOpen()) return out;
  QString sql = "SELECT \"CodMPP\", \"Nome\" FROM \"Mapas\"";
  QVariantList values;
  if (groupId > 0) {
    sql += " WHERE \"CodId\" = ?";
    values << groupId;
  }
  QSqlQuery q = run(*mapas_, sql + kOrder, values);
  while (q.next()) out.push_back({q.value(0).toInt(), q.value(1).toString()});
  return out;
}

std::vector<StoredChart> TaqMPP::charts(int groupId) const {
  std::vector<StoredChart> out;
  if (!isOpen()) return out;
  QString sql = QString("SELECT %1 FROM \"Mapas\"").arg(kColumns);
  QVariantList values;
  if (groupId > 0) {
    sql += " WHERE \"CodId\" = ?";
    values << groupId;
  }
  QSqlQuery q = run(*mapas_, sql + kOrder, values);
  while (q.next()) out.push_back(readChart(q));
  return out;
}

// Returns the first chart, in table order, whose name is not before text under NOCASE. When text
// sorts after every name, it returns the last chart instead. With "Ana" and "Bruno" stored,
// "Carla" gives Bruno's key; an empty table gives 0.
int TaqMPP::findNearest(const QString& text) const {
  if (!isOpen()) return 0;
  int id = firstInt(*mapas_,
                    QString("SELECT \"CodMPP\" FROM \"Mapas\" WHERE \"Nome\" >= ? COLLATE NOCASE") +
                        kOrder + " LIMIT 1",
                    {text});
  if (id == 0)
    id = firstInt(*mapas_, "SELECT \"CodMPP\" FROM \"Mapas\" ORDER BY \"Nome\" COLLATE NOCASE "
                           "DESC, \"CodMPP\" DESC LIMIT 1");
  return id;
}

// Gives the chart's zero-based row in the whole table's kOrder: the names before it plus the equal
// names with a smaller key. With "ana" (key 2), "Ana" (key 5) and "Bruno" (key 1), key 5 gives 0 +
// 1, row 1. Returns -1 when the key is absent.
int TaqMPP::rowOf(int id) const {
  if (!isOpen()) return -1;
  QSqlQuery q = run(*mapas_, "SELECT \"Nome\" FROM \"Mapas\" WHERE \"CodMPP\" = ?", {id});
  if (!q.next()) return -1;
  const QString name = q.value(0).toString();
  return firstInt(*mapas_, "SELECT COUNT(*) FROM \"Mapas\" WHERE \"Nome\" < ? COLLATE NOCASE",
                  {name}) +
         firstInt(*mapas_,
                  "SELECT COUNT(*) FROM \"Mapas\" WHERE \"Nome\" = ? COLLATE NOCASE AND "
                  "\"CodMPP\" < ?",
                  {name, id});
}

int TaqMPP::findByName(const QString& name) const {
  if (!isOpen()) return 0;
  return firstInt(*mapas_,
                  QString("SELECT \"CodMPP\" FROM \"Mapas\" WHERE \"Nome\" = ? COLLATE NOCASE") +
                      kOrder + " LIMIT 1",
                  {name});
}

int TaqMPP::insertChart(const StoredChart& chart) {
  if (!isOpen()) return -1;
  error_.clear();
  if (!validBirth(chart)) {
    fail("cannot store the chart " + chart.name, "invalid birth data");
    return -1;
  }
  int id = -1;
  const bool ok = write(*mapas_, [&] {
    return runPrepared(insertSql(), chartValues(chart), &id) && id > 0;
  });
  return ok ? id : -1;
}

// The SET list comes from kColumns without "CodMPP", in chartValues' order, with the chart's key
// bound last. A key that is no longer in the table changes no row, so the update fails and is
// rolled back.
bool TaqMPP::updateChart(const StoredChart& chart) {
  if (!isOpen()) return false;
  error_.clear();
  if (!validBirth(chart))
    return fail("cannot store the chart " + chart.name, "invalid birth data");
  return write(*mapas_, [&] {
    QStringList sets;
    for (const QString& column : QString(kColumns).split(", ").mid(1)) sets << column + " = ?";
    QSqlQuery q(mapas_->database());
    q.prepare(QString("UPDATE \"Mapas\" SET %1 WHERE \"CodMPP\" = ?").arg(sets.join(", ")));
    for (const QVariant& v : chartValues(chart)) q.addBindValue(v);
    q.addBindValue(chart.id);
    if (!q.exec()) return fail("cannot store the chart " + chart.name, q.lastError().text());
    if (q.numRowsAffected() != 1) return fail("cannot store the chart " + chart.name, "it is gone");
    return true;
  });
}

// Uses two separate transactions, facts first and then the chart. Deleting a key that is not in
// the table succeeds with nothing removed.
bool TaqMPP::removeChart(int id) {
  if (!isOpen()) return false;
  error_.clear();
  // The facts first, in their own file: a fact without its chart is never shown.
  const bool facts = write(*retif_, [&] {
    return retif_->exec("DELETE FROM \"Retif\" WHERE \"CodMapa\" = ?", {id}) ||
           fail("cannot remove the chart's facts", retif_->lastError());
  });
  if (!facts) return false;
  return write(*mapas_, [&] {
    return mapas_->exec("DELETE FROM \"Mapas\" WHERE \"CodMPP\" = ?", {id}) ||
           fail("cannot remove the chart", mapas_->lastError());
  });
}

std::vector<StoredFact> TaqMPP::facts(int chartId) const {
  std::vector<StoredFact> out;
  if (!isOpen()) return out;
  QSqlQuery q = run(*retif_,
                    "SELECT \"Fato\", \"DJ\", \"Importancia\", \"Asp\" FROM \"Retif\" "
                    "WHERE \"CodMapa\" = ? ORDER BY \"CodR\"",
                    {chartId});
  while (q.next())
    out.push_back({q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString()});
  return out;
}

// Replaces the chart's facts with the given list. Descriptions are cut to 50 characters and
// aspects to 40 before the duplicate check, so two descriptions that differ only past the 50th
// character count as one. Any duplicate fails before a write.
bool TaqMPP::saveFacts(int chartId, const std::vector<StoredFact>& facts) {
  if (!isOpen()) return false;
  error_.clear();
  std::vector<StoredFact> given;
  for (const StoredFact& f : facts) {
    StoredFact cut = f;
    cut.description = leftCharacters(f.description, 50);
    cut.aspects = leftCharacters(f.aspects, 40);
    for (const StoredFact& g : given)
      if (g.description == cut.description && g.dayNumber == cut.dayNumber)
        return fail("cannot store the facts", "two facts \"" + cut.description + "\" on the same day");
    given.push_back(cut);
  }
  // Example: stored rows with key 7 ("A", day 10) and key 8 ("B", day 11), and given facts "A" on
  // day 10 and "C" on day 12. Row 7 keeps its key and takes the new importance and aspects, row 8
  // is deleted, and "C" is inserted.
  const bool stored = write(*retif_, [&] {
    // Each stored row is kept for the first fact that matches it; the rest go.
    QSqlQuery q = run(*retif_, "SELECT \"CodR\", \"Fato\", \"DJ\" FROM \"Retif\" WHERE \"CodMapa\" = ?", {chartId});
    if (!q.isActive()) return fail("cannot read the facts", q.lastError().text());
    std::vector<std::pair<int, bool>> rows;  // key, matched
    std::vector<int> rowOf(given.size(), 0);
    while (q.next()) {
      const QString description = q.value(1).toString();
      const int day = q.value(2).toInt();
      bool matched = false;
      for (std::size_t i = 0; i < given.size() && !matched; ++i)
        if (rowOf[i] == 0 && given[i].description == description && given[i].dayNumber == day) {
          rowOf[i] = q.value(0).toInt();
          matched = true;
        }
      rows.push_back({q.value(0).toInt(), matched});
    }
    q.finish();
    for (const auto& [key, matched] : rows)
      if (!matched && !retif_->exec("DELETE FROM \"Retif\" WHERE \"CodR\" = ?", {key}))
        return fail("cannot store the facts", retif_->lastError());
    for (std::size_t i = 0; i < given.size(); ++i) {
      const StoredFact& f = given[i];
      const bool ok =
          rowOf[i] != 0
              ? retif_->exec("UPDATE \"Retif\" SET \"Importancia\" = ?, \"Asp\" = ? WHERE \"CodR\" = ?",
                             {f.importance, f.aspects, rowOf[i]})
              : retif_->exec("INSERT INTO \"Retif\" (\"CodMapa\", \"DJ\", \"Fato\", \"Importancia\", \"Asp\") "
                             "VALUES (?, ?, ?, ?, ?)",
                             {chartId, f.dayNumber, f.description, f.importance, f.aspects});
      if (!ok) return fail("cannot store the facts", retif_->lastError());
    }
    return true;
  });
  if (!stored) return false;
  // The flag goes in its own chart-table transaction after the facts commit: 1 when any fact was
  // given, 0 when the list was empty.
  return write(*mapas_, [&] {
    return runPrepared("UPDATE \"Mapas\" SET \"FlRetif\" = ? WHERE \"CodMPP\" = ?",
                       {!given.empty(), chartId});
  });
}

// selectedGroup is a 1-based position in the group list, not a code. The group is found or created
// before the chart is inserted.
int TaqMPP::storeChart(const BirthData& birth, int selectedGroup) {
  StoredChart c = storedChartOf(birth);
  c.groupId = groupCode(selectedGroup);
  if (c.groupId < 0) return -1;
  return insertChart(c);
}

bool TaqMPP::beginImport() {
  if (!isOpen() || import_) return false;
  error_.clear();
  // The write locks first: no other program adds a chart between the look-up and the commit.
  // The groups the import adds are written in the same run, so that they come with its charts.
  if (!runPrepared("BEGIN IMMEDIATE")) return false;
  if (!ident_->exec("BEGIN IMMEDIATE")) {
    fail("cannot write " + ident_->path(), ident_->lastError());
    const QString error = error_;
    runPrepared("ROLLBACK");
    error_ = error;
    return false;
  }
  // Groups left by a killed import are removed before the duplicate keys are read. Both locks are
  // released on failure.
  if (!settleKilledImports()) {
    const QString error = error_;
    runPrepared("ROLLBACK");
    ident_->exec("ROLLBACK");
    error_ = error;
    return false;
  }
  import_ = std::make_unique<ImportKeys>();
  QSqlQuery q = run(*mapas_, "SELECT \"Nome\", \"DJ\", \"Fuso\", \"HorEspecial\", \"LatD\", \"LongD\" FROM \"Mapas\"");
  while (q.next()) {
    StoredChart c;
    c.name = q.value(0).toString();
    c.julianDay = q.value(1).toDouble();
    c.zone = q.value(2).toString();
    c.daylightSaving = q.value(3).toInt() != 0;
    c.latitude = q.value(4).toDouble();
    c.longitude = q.value(5).toDouble();
    import_->add(c);
  }
  return true;
}

// Writes into the import's open transaction, which only endImport commits. A chart that matches a
// stored or earlier imported chart within tolerance is skipped as AlreadyThere, and each added
// chart joins the keys so later repeats are caught.
TaqMPP::Appended TaqMPP::appendImported(const StoredChart& chart) {
  if (!import_) return Appended::Failed;
  if (!validBirth(chart)) {
    fail("cannot store the chart " + chart.name, "invalid birth data");
    return Appended::Failed;
  }
  if (import_->has(chart)) return Appended::AlreadyThere;
  int id = -1;
  if (!runPrepared(insertSql(), chartValues(chart), &id) || id <= 0) return Appended::Failed;
  import_->add(chart);
  return Appended::Added;
}

// With keep false, both tables roll back and the new groups go with them. With keep true, the
// group list is written, the groups commit, then the charts commit, and the list is removed. If
// the chart commit fails after the groups committed, those groups are deleted one by one, and the
// list stays when a deletion fails.
bool TaqMPP::endImport(bool keep) {
  if (!import_) return false;
  const std::vector<int> groups = import_->groups;
  import_.reset();
  // The groups commit first, listed beside the tables until the charts have committed too: an
  // import killed between the two commits leaves its list, and the next import removes the
  // groups it left without charts.
  const QString pending = pendingGroupsFile();
  bool ok = keep;
  if (ok && !groups.empty()) {
    QByteArray list;
    for (int code : groups) list += QByteArray::number(code) + "\n";
    const QString error = writeFileSafely(pending, list);
    ok = error.isEmpty() || fail(error, {});
  }
  ok = ok && (ident_->exec("COMMIT") || fail("cannot write " + ident_->path(), ident_->lastError()));
  if (ok && runPrepared("COMMIT")) {
    QFile::remove(pending);
    return true;
  }
  const QString error = error_;
  runPrepared("ROLLBACK");
  bool settled = true;
  if (!ok) ident_->exec("ROLLBACK");
  else
    // The charts could not be kept: nor can their groups.
    for (int code : groups) settled = ident_->exec("DELETE FROM \"Ident\" WHERE \"CodId\" = ?", {code}) && settled;
  if (settled) QFile::remove(pending);
  error_ = error;
  rebuildGroupLists();
  return false;
}

QString TaqMPP::pendingGroupsFile() const {
  return folder_ + QString(".import-%1.groups").arg(QCoreApplication::applicationPid());
}

// Callers hold both write locks, with the group table inside a transaction. Each numeric line of
// each readable list names a group, which is removed only if no chart uses it. So a list from an
// import whose charts did commit removes nothing. The removals commit at once and a fresh
// transaction is opened for the caller; the lists are deleted only when every removal succeeded.
bool TaqMPP::settleKilledImports() {
  QDir dir(folder_);
  const QStringList lists = dir.entryList({".import-*.groups"}, QDir::Files | QDir::Hidden);
  if (lists.isEmpty()) return true;
  bool all = true;
  for (const QString& name : lists) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& line : file.readAll().split('\n')) {
      bool number = false;
      const int code = line.trimmed().toInt(&number);
      if (number && firstInt(*mapas_, "SELECT COUNT(*) FROM \"Mapas\" WHERE \"CodId\" = ?", {code}) == 0)
        all = ident_->exec("DELETE FROM \"Ident\" WHERE \"CodId\" = ?", {code}) && all;
    }
  }
  // The removals are kept whatever becomes of the import that found them.
  if (!ident_->exec("COMMIT") || !ident_->exec("BEGIN IMMEDIATE"))
    return fail("cannot write " + ident_->path(), ident_->lastError());
  if (all)
    for (const QString& name : lists) dir.remove(name);
  rebuildGroupLists();
  return true;
}

}  // namespace velorin
