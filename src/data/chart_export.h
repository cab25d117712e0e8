#pragma once
// The export of the chart table into one exchange file, AAF or CSV, for other programs and for
// an import elsewhere:
//
//   ExportReport r = exportChartFile(charts, ExchangeFormat::Csv, 0, "/tmp/charts.csv");
//
// The file is written whole or not at all (a temporary file renamed at the end).
#include <QString>

#include "data/chart_database.h"
#include "data/chart_import.h"

namespace velorin {

struct ExportReport {
  int charts = 0;  // charts written
  QString error;   // why nothing was written
};

// Every chart of the table in table order, or those of one group when groupId > 0.
ExportReport exportChartFile(const TaqMPP& database, ExchangeFormat format, int groupId,
                             const QString& path);

// The text of an export of those charts (UTF-8).
std::string exportText(const TaqMPP& database, ExchangeFormat format,
                       const std::vector<StoredChart>& charts);

}  // namespace velorin
