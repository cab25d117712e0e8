#pragma once
// The language table "Lng.DB" (the data module TaqLNG): every text the user sees, in seven
// interface languages, looked up by a text key. Keys are stored in capitals and looked up in
// capitals, so "calcular" and "CALCULAR" are the same key; a key may start with a blank
// (" AC") and keeps it.
//
//   LanguageTable lng;
//   lng.open(paths.language);      // the language folder
//   lng.initialise(desktop.language);
//   QString caption = lng.text("Calcular");   // "XXXXX" when the key is missing
//
// Code looks keys up with text("KEY") on the language table or on the domain texts, or through
// the key lists of this module, of captions.h and of technique_titles.h; the key test of the
// table collects every key so written and checks it in all seven languages.
#include <QHash>
#include <QString>
#include <QStringView>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundations/domain_texts.h"

namespace velorin {

class TableFile;

// Interface languages, the value of "Idioma".
enum Language : int {
  kPortugueseBrazil = 0,
  kEnglish = 1,
  kFrench = 2,
  kSpanish = 3,
  kPortuguesePortugal = 4,
  kItalian = 5,
  kGerman = 6,
};
inline constexpr int kLanguageCount = 7;

// The table's column of a language 0..6; empty outside.
QString languageColumn(int language);
// The text shown for a key that is missing, or when the language has no column.
inline constexpr const char* kMissingText = "XXXXX";

// The eight name tables, filled from the table at every language initialisation. Entries are
// numbered from 1, each cut to its table's capacity.
enum class NameTable {
  SignAbbreviation,
  SignName,
  BodyAbbreviation,
  BodyName,
  WeekdayAbbreviation,
  WeekdayName,
  MonthAbbreviation,
  MonthName
};
struct NameTableInfo {
  const char* prefix;  // the key is the prefix and the number, e.g. "SigA" + "01"
  int entries;
  int digits;    // of the number in the key
  int capacity;  // characters kept of each translation
};
const NameTableInfo& nameTableInfo(NameTable table);
// The key of entry n (1-based) of a name table: "SigA01", "DSemA1", "PLE32".
QString nameTableKey(NameTable table, int n);
inline constexpr std::array<NameTable, 8> kNameTables = {
    NameTable::SignAbbreviation,    NameTable::SignName,
    NameTable::BodyAbbreviation,    NameTable::BodyName,
    NameTable::WeekdayAbbreviation, NameTable::WeekdayName,
    NameTable::MonthAbbreviation,   NameTable::MonthName};

// The names of the aspect kinds 1..16 (key "AspNome" + two digits); not a name table of fixed
// capacity, used by the reports.
QString aspectNameKey(int kind);
inline constexpr int kAspectNameCount = 16;

// The key of item 0 of the zone list (local mean time) and the characters kept of it.
inline constexpr const char* kLocalMeanTimeKey = "Dif. Horaria";
inline constexpr int kLocalMeanTimeCapacity = 12;

class LanguageTable {
 public:
  LanguageTable();
  ~LanguageTable();
  LanguageTable(const LanguageTable&) = delete;
  LanguageTable& operator=(const LanguageTable&) = delete;

  // (Re)opens "Lng.DB" in the folder (names matched without regard to case). False when it
  // cannot be opened or holds no language table; every text is then "XXXXX".
  bool open(const QString& folder);
  void close();
  bool isOpen() const;
  QString lastError() const { return error_; }

  // Makes `language` current: a value outside 0..6 becomes 0. Reads the language's texts into
  // memory (the table stays open) and refills the name tables.
  void initialise(int language);
  int language() const { return language_; }

  // The text of a key in the current language; "XXXXX" when the key is missing.
  QString text(QStringView key) const;
  QString text(const char* key) const { return text(QString::fromUtf8(key)); }
  std::string textUtf8(std::string_view key) const;
  bool hasKey(QStringView key) const;

  // Entry n (1-based) of a name table; empty outside the table.
  QString name(NameTable table, int n) const;
  // The zone list's item 0: the text of "Dif. Horaria" cut to 12 characters. The atlas builds
  // the rest of the list from its zone table.
  QString localMeanTimeText() const;

 private:
  std::unique_ptr<TableFile> file_;
  QString error_;
  int language_ = 0;
  QHash<QString, QString> texts_;  // key in capitals -> text of the current language
  std::array<std::vector<QString>, kNameTables.size()> names_;
};

// The domain texts of the core (month and sign abbreviations, body, sign and aspect names,
// looked-up texts) from a language table. The table must outlive it.
class LanguageDomainTexts : public DomainTexts {
 public:
  explicit LanguageDomainTexts(const LanguageTable& table) : table_(table) {}
  std::string monthName(int month) const override;
  std::string signAbbreviation(int sign) const override;
  std::string text(std::string_view key) const override;
  std::string bodyName(int body) const override;
  std::string signName(int sign) const override;
  std::string aspectName(int kind) const override;

 private:
  const LanguageTable& table_;
};

}  // namespace velorin
