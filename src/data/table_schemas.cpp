#include "data/table_schemas.h"

namespace velorin {

namespace {

// The fields of one colour set of a scheme, with the prefix "T" (screen) or "P" (paper).
void addColourSet(std::vector<FieldDef>& f, const QString& prefix) {
  f.push_back({prefix + "Tipo", 'S'});
  f.push_back({prefix + "CBorda", 'I'});
  f.push_back({prefix + "LBorda", 'S'});
  f.push_back({prefix + "CDivSignos", 'I'});
  f.push_back({prefix + "LDivSignos", 'S'});
  f.push_back({prefix + "CCasas", 'I'});
  f.push_back({prefix + "LCasas", 'S'});
  f.push_back({prefix + "CSbSignos", 'I'});
  f.push_back({prefix + "CSombraSbSignos", 'I'});
  f.push_back({prefix + "CFundoMapa", 'I'});
  f.push_back({prefix + "CFundoPlanetas", 'I'});
  f.push_back({prefix + "CFundoAspectos", 'I'});
  f.push_back({prefix + "CCirculoCentral", 'I'});
  f.push_back({prefix + "TotCores", 'S'});
  for (int i = 1; i <= 12; ++i) f.push_back({prefix + "Cor" + QString::number(i), 'I'});
  f.push_back({prefix + "FlZeroAsc", 'L'});
}

}  // namespace

const TableSchema& zodSchema() {
  static const TableSchema schema = [] {
    TableSchema s{"_ZOD", "Zod.DB", {{"CodZod", '+'}, {"Nome", 'A', 30}}, {}};
    addColourSet(s.fields, "T");
    addColourSet(s.fields, "P");
    s.fields.push_back({"CTitulos", 'I'});
    s.fields.push_back({"CSubtitulos", 'I'});
    s.fields.push_back({"TCCusp", 'I'});
    s.fields.push_back({"PCCusp", 'I'});
    s.indexes.push_back({"iNome", {"Nome"}});
    return s;
  }();
  return schema;
}

const std::vector<const TableSchema*>& allTableSchemas() {
  static const std::vector<const TableSchema*> all = {&zodSchema()};
  return all;
}

const TableSchema* schemaNamed(const QString& table) {
  for (const TableSchema* s : allTableSchemas())
    if (s->table().compare(table, Qt::CaseInsensitive) == 0) return s;
  return nullptr;
}

}  // namespace velorin
