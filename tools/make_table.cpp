// Build step: turns the text source of a shipped table into its SQLite file.
//   velorin_make_table TABLE SOURCE.tsv OUTPUT.DB   (SOURCE "-" makes an empty table)
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include "data/table_schemas.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream err(stderr);
  if (argc != 4) {
    err << "usage: velorin_make_table TABLE SOURCE.tsv|- OUTPUT.DB\n";
    return 2;
  }
  const velorin::TableSchema* schema = velorin::schemaNamed(QString::fromUtf8(argv[1]));
  if (!schema) {
    err << "unknown table: " << argv[1] << "\n";
    return 2;
  }
  const QString source = QString::fromUtf8(argv[2]), output = QString::fromUtf8(argv[3]);
  // Build into a temporary file and rename it over the output, so that a failed build never
  // leaves a half-written table behind.
  const QString temporary = output + ".tmp";
  QFile::remove(temporary);
  QString error;
  bool ok = velorin::createTable(temporary, *schema, &error);
  if (ok && source != "-") {
    velorin::TableFile file(temporary);
    ok = file.isOpen() && velorin::loadRows(file, *schema, source, &error);
    if (!file.isOpen()) error = file.lastError();
  }
  if (ok) {
    QFile::remove(output);
    ok = QFile::rename(temporary, output);
    if (!ok) error = "cannot write " + output;
  }
  if (!ok) {
    QFile::remove(temporary);
    err << "velorin_make_table: " << error << "\n";
    return 1;
  }
  return 0;
}
