/*
 * Opens the Arabic parts table of a folder as a TableFile and reads its rows in one language. open
 * closes any earlier file first and keeps the new one only after a probe query has read the needed
 * columns, so a failed open leaves the module closed with lastError set. parts builds its column
 * names from the language code and falls back to the English columns per text. loadArabicParts
 * does open and parts in one call for a caller that holds no module.
 */
#include "data/arabic_parts_table.h"

#include <QSqlQuery>

#include "data/program_paths.h"
#include "data/table_schemas.h"
#include "data/tables.h"

namespace velorin {

namespace {

const char* const kCodes[] = {"BR", "EN", "FR", "ES", "PT", "IT", "DE"};

}  // namespace

QString arabicPartLanguageCode(int language) {
  // Any number outside 0..6 reads index 0, so both -1 and 7 give "BR".
  return kCodes[language >= 0 && language <= 6 ? language : 0];
}

TaqPTA::TaqPTA() = default;
TaqPTA::~TaqPTA() = default;

bool TaqPTA::open(const QString& folder) {
  close();
  QString dir = folder;
  if (!dir.isEmpty() && !dir.endsWith('/')) dir += '/';
  // The file's name may be spelled in any case.
  const auto found = findFile(dir.toStdString(), ptArSchema().fileName.toStdString());
  if (!found) {
    error_ = "missing Arabic parts table " + dir + ptArSchema().fileName;
    return false;
  }
  const QString path = QString::fromStdString(*found);
  auto file = std::make_unique<TableFile>(path);
  QSqlQuery probe(file->database());
  // A file that opens but lacks any of these columns fails here. file_ stays empty because close()
  // has already run.
  if (!file->isOpen() || !probe.exec("SELECT CodPt, P1, P2, P3, InvNoite FROM PtAr LIMIT 1")) {
    error_ = "unreadable Arabic parts table " + path;
    return false;
  }
  file_ = std::move(file);
  error_.clear();
  return true;
}

void TaqPTA::close() { file_.reset(); }

std::vector<ArabicPartDefinition> TaqPTA::parts(int language) const {
  std::vector<ArabicPartDefinition> rows;
  if (!file_) return rows;
  const QString l = arabicPartLanguageCode(language);
  // Each text of the language, or the English one where the language's is empty.
  auto column = [&](const QString& prefix, const QString& suffix) {
    // For language 2 with "Frm" and "Ext" this gives COALESCE(NULLIF(FrmFRExt, ''), FrmENExt, '').
    // An empty or NULL French text takes the English one, and '' is used when both are missing.
    return QString("COALESCE(NULLIF(%1%2%3, ''), %1EN%3, '')").arg(prefix, l, suffix);
  };
  QSqlQuery q(file_->database());
  q.setForwardOnly(true);
  // A failed query gives an empty list, the same as a closed module.
  if (!q.exec(QString("SELECT CodPt, %1, %2, %3, P1, P2, P3, InvNoite FROM PtAr ORDER BY CodPt")
                  .arg(column("Nm", ""), column("Frm", "Ext"), column("Frm", "Abr"))))
    return rows;
  while (q.next()) {
    ArabicPartDefinition d;
    d.code = q.value(0).toInt();
    d.name = q.value(1).toString().toStdString();
    d.formula = q.value(2).toString().toStdString();
    d.formulaShort = q.value(3).toString().toStdString();
    // P1, P2 and P3 are read as whole numbers, in column order.
    d.terms = {q.value(4).toInt(), q.value(5).toInt(), q.value(6).toInt()};
    d.reversesByNight = q.value(7).toBool();
    rows.push_back(std::move(d));
  }
  return rows;
}

std::vector<ArabicPartDefinition> loadArabicParts(const QString& folder, int language) {
  TaqPTA table;
  return table.open(folder) ? table.parts(language) : std::vector<ArabicPartDefinition>{};
}

}  // namespace velorin
