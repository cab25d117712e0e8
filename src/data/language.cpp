/*
 * Loads the interface texts of one language from the language table file and answers look-ups on
 * them. open finds the table file in a folder and checks that its table can be queried. initialise
 * reads each key with the text of the chosen language's column into a map keyed in capitals, then
 * fills the name tables from numbered keys, each name cut to its capacity. text, name and the
 * LanguageDomainTexts methods only read what initialise stored, so before it text gives the
 * missing-text marker; the domain texts return UTF-8.
 */
#include "data/language.h"

#include <QSqlQuery>

#include "data/program_paths.h"
#include "data/table_schemas.h"
#include "data/tables.h"

namespace velorin {

namespace {

// One column name per language number, indexed by that number, so the order must match the
// language constants.
const char* const kColumns[kLanguageCount] = {
    "PortuguesBrasil", "Ingles", "Frances", "Espanhol", "PortuguesPortugal", "Italiano", "Alemao"};

// Indexed by the value of NameTable, so the rows must stay in the enum's order.
const NameTableInfo kNameTableInfo[] = {
    {"SigA", 12, 2, 2}, {"SigE", 12, 2, 12}, {"PLA", 32, 2, 3},  {"PLE", 32, 2, 15},
    {"DSemA", 7, 1, 3}, {"DSemE", 7, 1, 11}, {"MesA", 12, 2, 3}, {"MesE", 12, 2, 11},
};

std::size_t tableIndex(NameTable table) { return static_cast<std::size_t>(table); }

// Zero-pads the number to `digits`: ("SigA", 5, 2) gives "SigA05". A longer number is kept whole,
// not cut.
QString numbered(const char* prefix, int n, int digits) {
  return QString::fromLatin1(prefix) + QString::number(n).rightJustified(digits, u'0');
}

std::string utf8(const QString& s) { return s.toStdString(); }

}  // namespace

QString languageColumn(int language) {
  return language >= 0 && language < kLanguageCount ? QString::fromLatin1(kColumns[language])
                                                    : QString();
}

const NameTableInfo& nameTableInfo(NameTable table) { return kNameTableInfo[tableIndex(table)]; }

QString nameTableKey(NameTable table, int n) {
  const NameTableInfo& info = nameTableInfo(table);
  return numbered(info.prefix, n, info.digits);
}

QString aspectNameKey(int kind) { return numbered("AspNome", kind, 2); }

LanguageTable::LanguageTable() = default;
LanguageTable::~LanguageTable() = default;

// Closing first means a failed open leaves the table closed rather than on the previous file.
bool LanguageTable::open(const QString& folder) {
  close();
  const TableSchema& schema = lngSchema();
  auto path = findFile(folder.toStdString(), schema.fileName.toStdString());
  if (!path) {
    error_ = "missing " + schema.fileName + " in " + folder;
    return false;
  }
  auto file = std::make_unique<TableFile>(QString::fromStdString(*path));
  if (!file->isOpen()) {
    error_ = file->lastError();
    return false;
  }
  // Counting the rows proves that the file holds the language table before it replaces the current
  // file.
  QSqlQuery probe(file->database());
  if (!probe.exec(QString("SELECT COUNT(*) FROM \"%1\"").arg(schema.table()))) {
    error_ = "no language table in " + QString::fromStdString(*path);
    return false;
  }
  file_ = std::move(file);
  error_.clear();
  return true;
}

void LanguageTable::close() {
  file_.reset();
  texts_.clear();
}

bool LanguageTable::isOpen() const { return file_ != nullptr; }

void LanguageTable::initialise(int language) {
  // Only 0..6 have a column; anything else stored in the settings means Brazilian Portuguese.
  language_ = language >= 0 && language < kLanguageCount ? language : kPortugueseBrazil;
  texts_.clear();
  if (file_) {
    QSqlQuery q(file_->database());
    q.setForwardOnly(true);
    // In the order of the rows, so that of two rows with one key the first one answers, as an
    // exact look-up on the key index would.
    if (q.exec(QString("SELECT \"CodStr\", \"%1\" FROM \"%2\" ORDER BY \"CodIncr\"")
                   .arg(languageColumn(language_), lngSchema().table()))) {
      while (q.next()) {
        // Keys are stored in capitals so that look-ups ignore case; of duplicate keys the first
        // row read is kept.
        const QString key = q.value(0).toString().toUpper();
        if (!texts_.contains(key)) texts_.insert(key, q.value(1).toString());
      }
    }
  }
  for (NameTable table : kNameTables) {
    const NameTableInfo& info = nameTableInfo(table);
    std::vector<QString>& entries = names_[tableIndex(table)];
    // One slot more than there are entries, so entry n sits at index n; slot 0 stays empty.
    entries.assign(static_cast<std::size_t>(info.entries) + 1, QString());
    for (int n = 1; n <= info.entries; ++n)
      entries[static_cast<std::size_t>(n)] = text(nameTableKey(table, n)).left(info.capacity);
  }
}

QString LanguageTable::text(QStringView key) const {
  auto it = texts_.constFind(key.toString().toUpper());
  // A missing key gives the visible missing-text marker, not an empty text.
  return it == texts_.cend() ? QString::fromLatin1(kMissingText) : it.value();
}

std::string LanguageTable::textUtf8(std::string_view key) const {
  return utf8(text(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()))));
}

bool LanguageTable::hasKey(QStringView key) const {
  return texts_.contains(key.toString().toUpper());
}

QString LanguageTable::name(NameTable table, int n) const {
  const std::vector<QString>& entries = names_[tableIndex(table)];
  // A number outside 1..entries, or a table not yet filled by initialise, gives an empty name.
  return n >= 1 && static_cast<std::size_t>(n) < entries.size()
             ? entries[static_cast<std::size_t>(n)]
             : QString();
}

QString LanguageTable::localMeanTimeText() const {
  return text(kLocalMeanTimeKey).left(kLocalMeanTimeCapacity);
}

std::string LanguageDomainTexts::monthName(int month) const {
  return utf8(table_.name(NameTable::MonthAbbreviation, month));
}

std::string LanguageDomainTexts::signAbbreviation(int sign) const {
  return utf8(table_.name(NameTable::SignAbbreviation, sign));
}

std::string LanguageDomainTexts::text(std::string_view key) const { return table_.textUtf8(key); }

std::string LanguageDomainTexts::bodyName(int body) const {
  return utf8(table_.name(NameTable::BodyName, body));
}

std::string LanguageDomainTexts::signName(int sign) const {
  return utf8(table_.name(NameTable::SignName, sign));
}

std::string LanguageDomainTexts::aspectName(int kind) const {
  // Only kinds 1..kAspectNameCount have a key; others give an empty text rather than the
  // missing-text marker.
  if (kind < 1 || kind > kAspectNameCount) return {};
  return utf8(table_.text(aspectNameKey(kind)));
}

}  // namespace velorin
