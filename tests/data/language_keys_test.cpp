// Every key that the program looks up must be in the shipped language table with a text in all
// seven languages. The keys come from the key lists of the language, caption and title modules
// and from the sources themselves: every literal key passed to text() of the language table or
// of the domain texts.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <map>
#include <set>

#include "data/captions.h"
#include "data/language.h"
#include "data/table_schemas.h"
#include "data/tables.h"
#include "data/technique_titles.h"

namespace velorin {
namespace {

const QString kBuiltTable = VELORIN_BUILD_PROGRAM_DIR "_LNG/Lng.DB";

// key -> where the code uses it
using KeyUses = std::map<QString, QString>;

// Receivers of text() that are the language table or the domain texts.
const QRegularExpression kLookup(
    R"re(\b(domainTexts\(\)|t|lng|texts|table_|\w*[Ll]anguage\w*|\w*Lng\w*)\s*(?:\.|->)\s*)re"
    R"re((?:text|textUtf8)\s*\(\s*"((?:[^"\\]|\\.)*)"\s*\))re");
// The windows' and pictures' own lookup of the language in force.
const QRegularExpression kTextOf(R"re(\b(textOf)\s*\(\s*"((?:[^"\\]|\\.)*)"\s*\))re");

KeyUses keysInSources() {
  KeyUses uses;
  QDirIterator it(VELORIN_SOURCE_DIR, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString source = QString::fromUtf8(file.readAll());
    for (const QRegularExpression* lookup : {&kLookup, &kTextOf})
      for (auto m = lookup->globalMatch(source); m.hasNext();) {
        const auto match = m.next();
        const int line = source.left(match.capturedStart()).count('\n') + 1;
        uses.emplace(match.captured(2), QString("%1:%2").arg(path).arg(line));
      }
  }
  return uses;
}

KeyUses keysInLists() {
  KeyUses uses;
  for (NameTable table : kNameTables)
    for (int n = 1; n <= nameTableInfo(table).entries; ++n)
      uses.emplace(nameTableKey(table, n), "name table");
  for (int kind = 1; kind <= kAspectNameCount; ++kind)
    uses.emplace(aspectNameKey(kind), "aspect names");
  for (const char* key : techniqueTitleKeys()) uses.emplace(key, "technique titles");
  for (const auto& [list, where] : {std::pair{launcherCaptions(), "launcher captions"},
                                    std::pair{dataEntryCaptions(), "data-entry captions"},
                                    std::pair{mainWindowCaptions(), "main-window captions"}})
    for (const Caption& c : list) uses.emplace(c.key, where);
  for (const char* key : techniqueTabKeys()) uses.emplace(key, "technique tabs");
  uses.emplace(kLocalMeanTimeKey, "zone list");
  return uses;
}

// key in capitals -> the seven texts
std::map<QString, QStringList> shippedRows() {
  std::map<QString, QStringList> rows;
  TableFile file(kBuiltTable);
  QSqlQuery q(file.database());
  EXPECT_TRUE(
      q.exec("SELECT CodStr, PortuguesBrasil, Ingles, Frances, Espanhol, "
             "PortuguesPortugal, Italiano, Alemao FROM Lng"));
  while (q.next()) {
    QStringList texts;
    for (int i = 1; i <= kLanguageCount; ++i) texts << q.value(i).toString();
    rows.emplace(q.value(0).toString(), texts);
  }
  return rows;
}

TEST(LanguageKeys, TheSourceScanFindsTheLookups) {
  const KeyUses uses = keysInSources();
  for (const char* key : {"AC", " AC", "J(uliano)", "MsgFim", "Asp+Planeta", "PerfeicoesAno"})
    EXPECT_TRUE(uses.count(key)) << key;
}

TEST(LanguageKeys, EveryKeyTheCodeLooksUpHasSevenTexts) {
  const auto rows = shippedRows();
  ASSERT_GT(rows.size(), 700u);
  KeyUses uses = keysInLists();
  uses.merge(keysInSources());
  for (const auto& [key, where] : uses) {
    auto row = rows.find(key.toUpper());
    if (row == rows.end()) {
      ADD_FAILURE() << "key \"" << key.toStdString() << "\" (" << where.toStdString()
                    << ") is not in the language table";
      continue;
    }
    for (int language = 0; language < kLanguageCount; ++language)
      EXPECT_FALSE(row->second[language].trimmed().isEmpty())
          << "key \"" << key.toStdString() << "\" has no " << languageColumn(language).toStdString()
          << " text (" << where.toStdString() << ")";
  }
}

// The content as shipped: every row speaks all seven languages, and the name tables fit.
TEST(LanguageKeys, EveryRowHasSevenTextsAndNamesFitTheirTables) {
  const auto rows = shippedRows();
  for (const auto& [key, texts] : rows)
    for (int language = 0; language < kLanguageCount; ++language)
      EXPECT_FALSE(texts[language].trimmed().isEmpty())
          << key.toStdString() << " " << languageColumn(language).toStdString();
  for (NameTable table : kNameTables) {
    const NameTableInfo& info = nameTableInfo(table);
    for (int n = 1; n <= info.entries; ++n) {
      auto row = rows.find(nameTableKey(table, n).toUpper());
      if (row == rows.end()) continue;  // reported above
      for (const QString& text : row->second)
        EXPECT_LE(text.size(), info.capacity)
            << row->first.toStdString() << " " << text.toStdString();
    }
  }
}

// The build cuts a text to its column's width: every text of the source must fit, so that none
// reaches the screen cut in the middle of a word.
TEST(LanguageKeys, EveryTextOfTheSourceFitsItsColumn) {
  QFile source(VELORIN_DATA_DIR "/lng.tsv");
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const int capacity = lngSchema().field("PortuguesBrasil")->size;
  const QStringList lines = QString::fromUtf8(source.readAll()).split('\n');
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QStringList fields = lines[i].split('\t');
    for (qsizetype f = 1; f <= kLanguageCount && f < fields.size(); ++f)
      EXPECT_LE(fields[f].size(), capacity)
          << fields[0].toStdString() << ": " << fields[f].toStdString();
  }
}

}  // namespace
}  // namespace velorin
