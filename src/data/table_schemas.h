#pragma once
// The fields and indexes of every table file of the program folder.
#include <vector>

#include "data/tables.h"

namespace velorin {

// Colour schemes, "_ZOD/Zod.DB".
const TableSchema& zodSchema();

// The chart database, "_MPP": stored charts, the facts list, identification groups and the
// rectification facts of a chart.
const TableSchema& mapasSchema();
const TableSchema& fatosSchema();
const TableSchema& identSchema();
const TableSchema& retifSchema();

// The atlas tables of "_ATP" are in atlas_tables.h.

// The interface texts in seven languages, "_LNG/Lng.DB".
const TableSchema& lngSchema();
// The great conjunctions, "_CNJ/GdCj.DB".
const TableSchema& gdCjSchema();
// The Arabic-part formulas, "_PTA/PtAr.DB".
const TableSchema& ptArSchema();

// Every table the program folder holds, for the build and the start-up checks.
const std::vector<const TableSchema*>& allTableSchemas();
const TableSchema* schemaNamed(const QString& table);

}  // namespace velorin
