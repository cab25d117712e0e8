#pragma once
// The keyed tables of the program folder: each is one SQLite file with one table of the same
// base name ("_ZOD/Zod.DB" holds the table "Zod"), with its fields and indexes. Every write is a
// transaction; a second process on the same file waits for the lock instead of failing.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace velorin {

// Field types: 'A' text of up to `size` characters, 'I' 32-bit and 'S' 16-bit integer, 'F' real,
// 'L' boolean, '+' auto-increment key, 'M' memo.
struct FieldDef {
  QString name;
  char type = 'A';
  int size = 0;
  bool capitals = false;  // text stored in capitals (look-up keys)
};

struct IndexDef {
  QString name;
  QStringList fields;
};

struct TableSchema {
  QString folderKey;  // the program folder it lives in, e.g. "_ZOD"
  QString fileName;   // e.g. "Zod.DB"
  std::vector<FieldDef> fields;
  std::vector<IndexDef> indexes;
  QString table() const;  // the file's base name
  const FieldDef* field(const QString& name) const;
};

// One open table file. The connection closes with the object. A file opened to be read only
// is never written, nor is its folder: it opens in a folder that cannot be written too.
class TableFile {
 public:
  explicit TableFile(const QString& path, bool readOnly = false);
  ~TableFile();
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;

  bool isOpen() const { return open_; }
  QSqlDatabase database() const;
  const QString& path() const { return path_; }
  QString lastError() const { return error_; }

  // Runs a statement with positional values; false (and lastError) when it fails.
  bool exec(const QString& sql, const QVariantList& values = {});

 private:
  QString path_;
  QString connection_;
  bool open_ = false;
  QString error_;
};

// Creates the table and its indexes in a new or empty file.
bool createTable(const QString& path, const TableSchema& schema, QString* error);

// Appends the rows of a UTF-8 tab-separated text (a header row of field names, then one row
// per record) to the table, in one transaction. Integer fields may be written as web colours
// "#RRGGBB", stored as the system's colour value (red in the low byte); booleans as T/F or 1/0;
// text is cut to its field's size, and put in capitals when its field says so. A column whose
// header begins with "#" holds notes and is not loaded.
bool loadRows(TableFile& file, const TableSchema& schema, const QString& tsvPath, QString* error);

// The value of a text cell for a field, converted as loadRows does.
QVariant fieldValue(const FieldDef& field, const QString& text);

}  // namespace velorin
