#pragma once
// The conversion of the file window and of `velorin charts import`: reads every chart file of
// one source format in a folder and appends the charts to the chart database.
//
//   ImportReport r = importCharts(charts, ImportFormat::LegacyA, "/media/old/", true,
//                                 [&](int percent) { bar->setValue(percent); });
//
// The chart tables of the program's earlier versions ("MAPAS.DB" with its index "MAPAS.PX" and
// memo file "MAPAS.MB", groups in "IDENT.DB") are Paradox tables; a table file of the kind this
// program keeps is read as well.
#include <QString>
#include <functional>

#include "data/importers.h"

namespace velorin {

class TaqMPP;

struct ImportReport {
  int files = 0;        // source files read
  int charts = 0;       // charts appended
  int skipped = 0;      // records that gave no chart (unreadable, truncated, no valid date...)
  int failed = 0;       // charts read that could not be appended
  int unreadable = 0;   // files that could not be opened or are not of the format
};

// Whether the folder holds the files the format needs (names without regard to case).
bool importSourceReady(ImportFormat format, const QString& folder);
// Whether a source folder may be converted into the database: the files are there and it is
// not the database's own folder.
bool canImportFrom(ImportFormat format, const QString& folder, const TaqMPP& database);

// Appends the charts of every file of the format in the folder. `progress` gets 0..100 after
// each chart of a file (0 again after a chart that could not be appended). The charts go into
// the group named after their file (legacy format A, Tarvo) or given by the source; at the end
// the group lists are rebuilt and the tables flushed.
ImportReport importCharts(TaqMPP& database, ImportFormat format, const QString& folder,
                          bool lowercase, const std::function<void(int)>& progress = {});

}  // namespace velorin
