/*
 * Maps TableSchema definitions onto SQLite through Qt SQL. TableFile owns one uniquely named
 * connection for its whole life. createTable issues the CREATE statements in one transaction, and
 * loadRows reads a tab-separated text and inserts its rows through TableFile::exec. fieldValue
 * converts each cell by its field's type code, and sqlType gives the column type for the same
 * codes.
 */
#include "data/tables.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QUrl>

namespace velorin {

namespace {

QString sqlType(const FieldDef& f) {
  switch (f.type) {
    // 'S' and 'L' become plain INTEGER columns, so the column does not enforce the 16-bit and
    // boolean ranges. 'A', 'M' and any other code become TEXT.
    case 'I': case 'S': case 'L': return "INTEGER";
    case 'F': return "REAL";
    case '+': return "INTEGER PRIMARY KEY AUTOINCREMENT";
    default: return "TEXT";
  }
}

// Qt registers connections globally by name, so each TableFile needs its own. The atomic counter
// gives suffixes 0, 1, 2 and so on, even when files open on several threads.
QString nextConnectionName() {
  static QAtomicInt counter;
  return QStringLiteral("velorin-table-%1").arg(counter.fetchAndAddRelaxed(1));
}

}  // namespace

QString TableSchema::table() const { return QFileInfo(fileName).completeBaseName(); }

const FieldDef* TableSchema::field(const QString& name) const {
  for (const FieldDef& f : fields)
    if (f.name.compare(name, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

TableFile::TableFile(const QString& path, bool readOnly) : path_(path), connection_(nextConnectionName()) {
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection_);
  db.setDatabaseName(path);
  // Wait up to five seconds for another process's write instead of failing at once.
  QString options = "QSQLITE_BUSY_TIMEOUT=5000";
  if (readOnly) {
    options += ";QSQLITE_OPEN_READONLY";
    // A table of the write-ahead log needs its index files beside it, which a folder that
    // cannot be written cannot take; with no log left behind, the file alone holds every row.
    const QFileInfo info(path);
    if (!QFileInfo(info.absolutePath()).isWritable() && !QFileInfo::exists(path + "-wal")) {
      // With immutable=1, SQLite takes no locks and writes no side files, so the file opens even
      // in a folder that cannot be written.
      options += ";QSQLITE_OPEN_URI";
      db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString() + "?immutable=1");
    }
  }
  db.setConnectOptions(options);
  open_ = db.open();
  if (!open_) error_ = db.lastError().text();
}

TableFile::~TableFile() {
  {
    // The inner scope ends this handle before removeDatabase, so no handle to the connection is
    // still alive when it is removed.
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(connection_);
}

// false keeps a closed connection closed instead of opening it again.
QSqlDatabase TableFile::database() const { return QSqlDatabase::database(connection_, false); }

bool TableFile::exec(const QString& sql, const QVariantList& values) {
  QSqlQuery q(database());
  if (!q.prepare(sql)) {
    error_ = q.lastError().text();
    return false;
  }
  // The values bind in order to the ? marks; on any failure the text is kept for lastError.
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec()) {
    error_ = q.lastError().text();
    return false;
  }
  return true;
}

bool createTable(const QString& path, const TableSchema& schema, QString* error) {
  TableFile file(path);
  if (!file.isOpen()) {
    if (error) *error = file.lastError();
    return false;
  }
  QStringList columns;
  for (const FieldDef& f : schema.fields) columns << QString("\"%1\" %2").arg(f.name, sqlType(f));
  QSqlDatabase db = file.database();
  db.transaction();
  bool ok = file.exec(QString("CREATE TABLE IF NOT EXISTS \"%1\" (%2)").arg(schema.table(), columns.join(", ")));
  // Each index is created only while every earlier statement succeeded; any failure rolls the
  // whole file back, so a table is never kept without its indexes.
  for (const IndexDef& index : schema.indexes) {
    if (!ok) break;
    QStringList quoted;
    for (const QString& f : index.fields) quoted << "\"" + f + "\"";
    ok = file.exec(QString("CREATE INDEX IF NOT EXISTS \"%1\" ON \"%2\" (%3)")
                       .arg(index.name, schema.table(), quoted.join(", ")));
  }
  if (ok) ok = db.commit();
  if (!ok) {
    db.rollback();
    if (error) *error = file.lastError();
  }
  return ok;
}

QVariant fieldValue(const FieldDef& f, const QString& text) {
  switch (f.type) {
    case 'I': case 'S': case '+': {
      // A colour is seen only as '#' plus six characters, checked before trimming; bad hex gives
      // 0.
      if (text.startsWith('#') && text.size() == 7) {
        bool ok = false;
        uint rgb = text.mid(1).toUInt(&ok, 16);
        if (!ok) return 0;
        // Web order RRGGBB to the system's order with red in the low byte.
        return static_cast<int>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
      }
      // A blank key gives a null value, so SQLite assigns the next key; a blank number becomes 0,
      // as does text that is not a number.
      if (text.trimmed().isEmpty()) return f.type == '+' ? QVariant() : QVariant(0);
      bool ok = false;
      int v = text.trimmed().toInt(&ok);
      return ok ? v : 0;
    }
    case 'L': {
      QString t = text.trimmed().toUpper();
      // Any other text, in any case, is false.
      return (t == "T" || t == "TRUE" || t == "1") ? 1 : 0;
    }
    case 'F': {
      bool ok = false;
      double v = text.trimmed().toDouble(&ok);
      return ok ? v : 0.0;
    }
    default: {
      // Capitals come first, then the cut to size; a size of 0 keeps the whole text.
      const QString value = f.capitals ? text.toUpper() : text;
      return f.size > 0 ? value.left(f.size) : value;
    }
  }
}

bool loadRows(TableFile& file, const TableSchema& schema, const QString& tsvPath, QString* error) {
  QFile in(tsvPath);
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
    if (error) *error = "cannot read " + tsvPath;
    return false;
  }
  QTextStream stream(&in);
  stream.setEncoding(QStringConverter::Utf8);
  QStringList header = stream.readLine().split('\t');
  std::vector<const FieldDef*> fields;
  QStringList quoted, marks;
  std::vector<int> columns;  // the source column of each field
  // columns holds each kept field's source column, so notes columns between fields do not shift
  // the cells.
  for (int column = 0; column < header.size(); ++column) {
    const QString name = header[column].trimmed();
    // A column headed "#..." holds notes for the reader of the source, not a field.
    if (name.startsWith('#')) continue;
    columns.push_back(column);
    const FieldDef* f = schema.field(name);
    // An unknown header stops the load before any row is inserted.
    if (!f) {
      if (error) *error = "unknown field " + name + " in " + tsvPath;
      return false;
    }
    fields.push_back(f);
    quoted << "\"" + f->name + "\"";
    marks << "?";
  }
  QString sql = QString("INSERT INTO \"%1\" (%2) VALUES (%3)")
                    .arg(schema.table(), quoted.join(", "), marks.join(", "));
  QSqlDatabase db = file.database();
  db.transaction();
  int line = 1;
  while (!stream.atEnd()) {
    QString row = stream.readLine();
    ++line;
    if (row.isEmpty()) continue;
    QStringList cells = row.split('\t');
    QVariantList values;
    for (std::size_t i = 0; i < fields.size(); ++i)
      values << fieldValue(*fields[i], columns[i] < cells.size() ? cells[columns[i]] : QString());
    if (!file.exec(sql, values)) {
      // The first failed insert rolls back every row of this text.
      db.rollback();
      if (error) *error = QString("%1:%2: %3").arg(tsvPath).arg(line).arg(file.lastError());
      return false;
    }
  }
  bool ok = db.commit();
  if (!ok && error) *error = db.lastError().text();
  return ok;
}

}  // namespace velorin
