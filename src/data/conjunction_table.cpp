/*
 * Opens the great-conjunction table of a folder and answers, for one pair, the moments stored in
 * it. A failed open leaves the module closed, because open closes first and sets file_ only on
 * success, with the reason in error_. storedMoments needs a successful open before it returns
 * anything.
 */
#include "data/conjunction_table.h"

#include <QSqlQuery>

#include "data/program_paths.h"
#include "data/table_schemas.h"
#include "data/tables.h"
#include "techniques/conjunctions.h"

namespace velorin {

TaqCNJ::TaqCNJ() = default;
TaqCNJ::~TaqCNJ() = default;

bool TaqCNJ::open(const QString& folder) {
  close();
  QString dir = folder;
  // The separator is added so that the schema's file name can be appended straight onto the
  // folder.
  if (!dir.isEmpty() && !dir.endsWith('/')) dir += '/';
  // The file's name may be spelled in any case ("GdCj.dB" in the start-up check).
  const auto found = findFile(dir.toStdString(), gdCjSchema().fileName.toStdString());
  if (!found) {
    error_ = "missing conjunction table " + dir + gdCjSchema().fileName;
    return false;
  }
  const QString path = QString::fromStdString(*found);
  auto file = std::make_unique<TableFile>(path);
  QSqlQuery probe(file->database());
  // The probe query refuses a table that lacks any of the five columns, instead of letting later
  // queries fail quietly.
  if (!file->isOpen() || !probe.exec("SELECT CodCj, DJ, Pl, Long, Movim FROM GdCj LIMIT 1")) {
    error_ = "unreadable conjunction table " + path;
    return false;
  }
  file_ = std::move(file);
  error_.clear();
  return true;
}

void TaqCNJ::close() { file_.reset(); }

std::vector<double> TaqCNJ::storedMoments(int pairKey) const {
  std::vector<double> moments;
  if (!file_) return moments;
  QSqlQuery q(file_->database());
  q.setForwardOnly(true);
  q.prepare("SELECT DJ FROM GdCj WHERE Pl = ? ORDER BY DJ");
  // The key is passed through storedPair before it is compared with Pl.
  q.addBindValue(storedPair(pairKey));
  if (!q.exec()) return moments;
  while (q.next()) moments.push_back(q.value(0).toDouble());
  return moments;
}

}  // namespace velorin
