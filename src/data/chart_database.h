#pragma once
// The chart database of the chart folder "_MPP": the stored charts ("Mapas.DB"), the
// identification groups they belong to ("Ident.DB"), the rectification facts of a chart
// ("Retif.DB") and the facts list ("Fatos.DB"), open for the whole run.
//
//   TaqMPP charts;
//   if (!charts.open(program + "_MPP/")) fail(charts.lastError());
//   int group = charts.addGroup("Clientes");        // "CodId", the group added when missing
//   int id = charts.storeChart(birth, settings.selectedGroup);
//   StoredChart row = *charts.chart(id);
//   charts.findNearest("mar");                       // as the user types a name
//
// Every write is its own transaction and is on disk (in the write-ahead log) when the call
// returns, so a program killed at any moment loses at most the row being edited. Another
// program on the same folder waits for a write lock up to the busy timeout; a write that still
// cannot be made returns false (or -1) and lastError() says why, in words for the user.
//
// Charts are ordered by name without regard to ASCII case, ties by "CodMPP"; the nearest-name
// search, the name list and the browsing of the file window follow that order.
#include <QString>
#include <QSqlQuery>
#include <QStringList>
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "chart/chart_record.h"

namespace velorin {

class TableFile;

// One row of "Mapas.DB".
struct StoredChart {
  int id = 0;               // "CodMPP", 0 for a row not stored yet
  bool marked = true;       // "Marca"
  QString name;             // "Nome", 40
  double julianDay = 0;     // "DJ": local civil date and time, no zone
  bool gregorian = true;    // "Greg": the date is shown in the Gregorian calendar
  QString zone;             // "Fuso", 9
  bool daylightSaving = false;  // "HorEspecial"
  double latitude = 0;      // "LatD", north positive
  double longitude = 0;     // "LongD", west positive
  QString place;            // "Local", 45
  int groupId = 0;          // "CodId"
  QString history;          // "Historico"
  QString address;          // "Endereco", 40
  QString district;         // "Bairro", 25
  QString postalCode;       // "CEP", 10
  QString city;             // "Cidade", 35
  QString phone;            // "Fone", 30
  QString email;            // "EMail", 40
  QString comments;         // "Coment"
  bool hasFacts = false;    // "FlRetif"

  bool operator==(const StoredChart&) const = default;
};

// One row of "Retif.DB": a rectification fact of a chart.
struct StoredFact {
  QString description;  // "Fato", 50
  int dayNumber = 0;    // "DJ": the Julian day of the date at 12:00, rounded
  int importance = 2;   // "Importancia" as stored (readers clamp it)
  QString aspects;      // "Asp", 40

  bool operator==(const StoredFact&) const = default;
};

// A chart of the name list: its key and name, in table order.
struct ChartName {
  int id = 0;
  QString name;
};

// The row of a name list (in table order) of the first name that equals or follows the text,
// compared as the table orders them; the last row when none does, -1 for an empty list. The
// file window's search box positions its grid with it, without asking the table.
int nearestRow(const std::vector<ChartName>& names, const QString& text);

// The first `size` characters of a text: a character outside the Basic Multilingual Plane
// counts once and is never split from its second half, and a cut inside a cluster of
// characters shown as one (a letter and its accent, a flag) moves before that cluster.
QString leftCharacters(const QString& text, int size);
// A text that was longer than its field: the field's name and size, and what it keeps.
struct FieldCut {
  const char* field;
  int size;
  QString kept;
};
// Cuts every text of a row to its field of "Mapas.DB" (names 40 characters, places 45, ...) as
// leftCharacters does; returns the fields that were cut.
std::vector<FieldCut> fitToFields(StoredChart& chart);
// The name a group is stored under: trimmed, "Mapas1" for none, cut to its 20 characters.
QString storedGroupName(const QString& name);
// The key under which two chart names are the same chart name: without regard to case, as the
// group list and a user compare them ("MARIA DA SILVA" and "Maria da Silva", "JOÃO" and "João").
QString nameKey(const QString& name);

// The "DJ" of a date text ("+dd.mm.yyyy", Gregorian) and a time text ("hh:mm:ss"), no zone;
// NaN when the date cannot be read.
double storedJulianDay(const std::string& dateText, const std::string& timeText);

// The birth data of a stored chart, as the chart slots hold it: date and time from "DJ", the
// calendar from "Greg", the coordinates in their text forms, `chartId` = "CodMPP".
BirthData birthDataOf(const StoredChart& chart);
// The row that stores a chart's birth data (name, moment, calendar, place, coordinates, zone,
// daylight saving), with "Marca" set and no group.
StoredChart storedChartOf(const BirthData& birth);

class TaqMPP {
 public:
  TaqMPP();
  ~TaqMPP();
  TaqMPP(const TaqMPP&) = delete;
  TaqMPP& operator=(const TaqMPP&) = delete;

  // Closes, then opens "Mapas.DB", "Ident.DB", "Retif.DB" and "Fatos.DB" of the folder (each
  // file must exist; its table is made in an empty file) and builds the group lists. False
  // when a file is missing or unreadable (see lastError); the module is then closed.
  // `readOnly`: the tables are read and nothing is ever written, so that a folder that cannot
  // be written (an installed program, a read-only disk) is read all the same; every write
  // then fails.
  bool open(const QString& folder, bool readOnly = false);
  // Makes the folder and the table files it lacks, empty (a new program folder of the command
  // line). False when one cannot be made.
  static bool createFiles(const QString& folder, QString* error);
  void close();
  bool isOpen() const;
  const QString& folder() const { return folder_; }
  // Commits what is pending. Every write commits at once, so this only ends a transaction left
  // open by a failure; the launcher calls it every ten seconds.
  bool flush();
  QString lastError() const { return error_; }
  // How long a write waits for another program's lock before it fails (milliseconds).
  void setBusyTimeout(int milliseconds);

  // Whether "Mapas.DB" was empty when it was opened.
  bool wasEmpty() const { return wasEmpty_; }
  int chartCount() const;

  // The identification groups: names and codes in parallel, sorted by name then code. List
  // position n (from 1) is entry n - 1; position 0 means no group.
  const QStringList& groupNames() const { return groupNames_; }
  const std::vector<int>& groupCodes() const { return groupCodes_; }
  // The "CodId" of the group at list position n; position 0 (or one past the list) gives the
  // group "Mapas1", added when missing. -1 when the group cannot be added.
  int groupCode(int position);
  // The list position (from 1) of a group code, 0 when it is not in the list.
  int groupPosition(int groupId) const;
  // Returns the code of the group stored under storedGroupName(name), found without regard to
  // case, appending it when missing; the lists are rebuilt. -1 on failure.
  int addGroup(const QString& name);
  // The code of the group that addGroup(name) would give, 0 when there is none yet.
  int findGroup(const QString& name) const;
  QString groupName(int groupId) const;
  void rebuildGroupLists();

  // Rows of "Mapas.DB".
  std::optional<StoredChart> chart(int id) const;
  // Every chart's key and name in table order; those of one group when groupId > 0.
  std::vector<ChartName> names(int groupId = 0) const;
  // Every row in table order; those of one group when groupId > 0.
  std::vector<StoredChart> charts(int groupId = 0) const;
  // The first chart whose name equals or follows the text in table order (the last chart when
  // none does); 0 when the table is empty.
  int findNearest(const QString& text) const;
  // The chart's place in table order (0 first); -1 when it is not stored.
  int rowOf(int id) const;
  // The first chart whose name equals the text, without regard to case; 0 when none.
  int findByName(const QString& name) const;

  // Appends a row (texts cut as fitToFields does, "Marca" set) and returns its "CodMPP"; -1 when it
  // cannot be written.
  int insertChart(const StoredChart& chart);
  // Writes every field of the row with that "CodMPP"; false when it is gone or cannot be written.
  bool updateChart(const StoredChart& chart);
  // Removes the chart and its rectification facts.
  bool removeChart(int id);
  // The rectification facts stored under a chart key, in table order.
  std::vector<StoredFact> facts(int chartId) const;
  // Makes the stored facts of a chart those given: a row with the description and day of a fact
  // is rewritten, a fact without one appended, and a row no fact matches deleted; then the
  // chart's "FlRetif" says whether it has facts. Refuses (false, nothing written) two facts of
  // the same description and day, which would be one row.
  bool saveFacts(int chartId, const std::vector<StoredFact>& facts);
  // Stores a chart's birth data in the group at list position `selectedGroup` ("ArqSelec").
  int storeChart(const BirthData& birth, int selectedGroup);

  // An import: the charts appended between beginImport() and endImport() are one transaction
  // of the chart table, so a program killed on the way leaves the table as it was. A chart
  // already stored, or appended earlier in the same import, is not appended again: the same
  // name (by nameKey), moment (to the second), zone, daylight saving and coordinates (to the half
  // second of arc). Other writes of the chart and group tables in between join the import: a
  // group it adds is kept only with its charts (the group table commits just before the chart
  // table; a program killed between the two leaves a list by which the next import removes
  // the group).
  bool beginImport();
  enum class Appended { Added, AlreadyThere, Failed };
  Appended appendImported(const StoredChart& chart);
  // Commits (or, with `keep` false, rolls back) the import; false when the commit fails, and
  // then nothing of the import is kept.
  bool endImport(bool keep = true);
  bool importing() const { return import_ != nullptr; }

  // The tables, for the modules that keep rows of their own in them.
  TableFile* mapas() const { return mapas_.get(); }
  TableFile* retif() const { return retif_.get(); }

 private:
  bool write(TableFile& file, const std::function<bool()>& body);
  // The list of the groups an import is committing, beside the tables ("_MPP/.import-PID.groups").
  QString pendingGroupsFile() const;
  // Removes the groups that imports killed between their two commits left without charts, as
  // their lists tell. Called with both write locks held: no other import is between its
  // commits then.
  bool settleKilledImports();
  // The same at the opening of the tables for writing, when such lists are there.
  void settleAtOpen();
  // Runs a statement of the chart table prepared once (the conversion appends thousands).
  bool runPrepared(const QString& sql, const QVariantList& values = {}, int* insertedId = nullptr);
  bool fail(const QString& what, const QString& detail) const;

  std::unique_ptr<TableFile> mapas_, ident_, retif_, fatos_;
  std::map<QString, std::unique_ptr<QSqlQuery>> prepared_;
  struct ImportKeys;
  std::unique_ptr<ImportKeys> import_;
  QString folder_;
  bool wasEmpty_ = true;
  QStringList groupNames_;
  std::vector<int> groupCodes_;
  mutable QString error_;
};

}  // namespace velorin
