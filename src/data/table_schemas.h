#pragma once
// The fields and indexes of every table file of the program folder.
#include <vector>

#include "data/tables.h"

namespace velorin {

// Colour schemes, "_ZOD/Zod.DB".
const TableSchema& zodSchema();

// Every table the program folder holds, for the build and the start-up checks.
const std::vector<const TableSchema*>& allTableSchemas();
const TableSchema* schemaNamed(const QString& table);

}  // namespace velorin
