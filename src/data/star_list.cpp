/*
 * Reads a tab-separated star file: a header line, then a designation and seven language names per
 * row.
 */
#include "data/star_list.h"

#include <QFile>
#include <QTextStream>

namespace velorin {

std::vector<StarEntry> loadStarList(const QString& file, int language) {
  std::vector<StarEntry> stars;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return stars;
  QTextStream in(&f);
  in.setEncoding(QStringConverter::Utf8);
  in.readLine();  // the header
  // Names start in column 1, so language 3 reads column 4. A language outside 0..6 reads column 2,
  // which is also the fallback for empty cells.
  const int column = language >= 0 && language <= 6 ? language + 1 : 2;
  while (!in.atEnd()) {
    const QStringList cells = in.readLine().split('\t');
    if (cells.size() < 8 || cells[0].trimmed().isEmpty()) continue;
    const QString name = cells[column].trimmed().isEmpty() ? cells[2].trimmed() : cells[column].trimmed();
    stars.push_back({cells[0].trimmed().toStdString(), name.toStdString()});
  }
  return stars;
}

}  // namespace velorin
