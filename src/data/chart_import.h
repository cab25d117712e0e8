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
#include <string>
#include <utility>
#include <vector>

#include "data/aaf_format.h"
#include "data/importers.h"

namespace velorin {

class Atlas;
class TaqMPP;

// The exchange formats of one file each, "aaf" and "csv" (without regard to case).
enum class ExchangeFormat { Aaf, Csv };
std::optional<ExchangeFormat> exchangeFormatNamed(std::string_view name);

struct ImportReport {
  int files = 0;        // source files read
  int charts = 0;       // charts appended
  int alreadyThere = 0; // charts read that the table held already (not appended again)
  int skipped = 0;      // records that gave no chart (unreadable, truncated, no valid date...)
  int failed = 0;       // charts read that could not be appended
  int unreadable = 0;   // files that could not be opened or are not of the format
  // The skipped records: in an exchange file its line and the reason; in the files of a folder
  // 0 and "FILE, record N: reason" (or "FILE: reason" for a whole file that is none of the
  // format). A record whose day lies outside the ephemeris is refused as well.
  std::vector<std::pair<int, std::string>> refusals;
  // The texts of added charts that were longer than their fields and were cut: the line of
  // the record (0 where the source has no lines) and what was cut, as "Nome \"...\" cut to 40
  // characters".
  std::vector<std::pair<int, std::string>> cuts;
  // Why an exchange file could not be read at all, or why an import kept nothing ("disk full:
  // nothing was added"): a chart that cannot be written undoes the whole import.
  QString error;
};

// Whether the folder holds the files the format needs (names without regard to case).
bool importSourceReady(ImportFormat format, const QString& folder);
// Whether a source folder may be converted into the database: the files are there and it is
// not the database's own folder.
bool canImportFrom(ImportFormat format, const QString& folder, const TaqMPP& database);

// Appends the charts of every file of the format in the folder, in one transaction: a
// conversion killed on the way leaves the chart table as it was, and a chart the table holds
// already is counted, not appended again. `progress` gets 0..100 after
// each chart of a file (0 again after a chart that could not be appended). The charts go into
// the group named after their file (legacy format A, Tarvo) or given by the source; at the end
// the group lists are rebuilt and the tables flushed.
ImportReport importCharts(TaqMPP& database, ImportFormat format, const QString& folder,
                          bool lowercase, const std::function<void(int)>& progress = {});

// Appends the charts of an exchange file in one transaction, as importCharts does: refused
// records are counted with their lines; a file that cannot be read or whose CSV header lacks
// a column adds nothing and says why in `error`. `lookup` places AAF records without
// coordinates or zone. `progress` gets 0..100.
ImportReport importChartFile(TaqMPP& database, ExchangeFormat format, const QString& path,
                             const AafPlaceLookup& lookup = {},
                             const std::function<void(int)>& progress = {});

// The place of an AAF record from the atlas: the city of that name (in the country named,
// when one of that name is there), its coordinates and the zone in force at the local moment,
// else its state's standard zone. The atlas moves to the city.
AafPlaceLookup atlasPlaceLookup(Atlas& atlas);

}  // namespace velorin
