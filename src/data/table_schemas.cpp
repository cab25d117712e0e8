/*
 * Defines the fields and indexes of each table file as a function-local static, built on the first
 * call and shared after that, so callers hold references that stay valid for the whole run. The
 * larger schemas are built by lambdas that append repeated field groups. allTableSchemas gathers
 * the atlas schemas and these into one list, and schemaNamed searches that list by table name.
 */
#include "data/table_schemas.h"

#include "data/atlas_tables.h"

namespace velorin {

namespace {

// The fields of one colour set of a scheme, with the prefix "T" (screen) or "P" (paper).
void addColourSet(std::vector<FieldDef>& f, const QString& prefix) {
  // Each call appends 27 fields: these 13, TotCores, Cor1 to Cor12 and FlZeroAsc. The prefix "P"
  // gives, for example, PCBorda and PCor12.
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

// The language codes of the name and formula columns of the Arabic parts, in the order of the
// interface languages; German came last and its columns follow the term numbers.
const char* const kPartLanguages[] = {"BR", "EN", "FR", "ES", "PT", "IT"};

}  // namespace

const TableSchema& zodSchema() {
  static const TableSchema schema = [] {
    // The key and the name, then a screen set and a paper set of 27 fields each, then four more:
    // 60 fields in all.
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

const TableSchema& mapasSchema() {
  // Four schemas share the folder key "_MPP"; only their file names tell them apart.
  static const TableSchema schema{
      "_MPP",
      "Mapas.DB",
      {{"CodMPP", '+'},       {"Marca", 'L'},      {"Nome", 'A', 40},    {"DJ", 'F'},
       {"Greg", 'L'},         {"Fuso", 'A', 9},    {"HorEspecial", 'L'}, {"LatD", 'F'},
       {"LongD", 'F'},        {"Local", 'A', 45},  {"CodId", 'I'},       {"Historico", 'M'},
       {"Endereco", 'A', 40}, {"Bairro", 'A', 25}, {"CEP", 'A', 10},     {"Cidade", 'A', 35},
       {"Fone", 'A', 30},     {"EMail", 'A', 40},  {"Coment", 'M'},      {"FlRetif", 'L'}},
      {{"iNome", {"Nome"}}}};
  return schema;
}

// Required in the chart folder but read by nothing: a plain list of dated facts of a chart.
const TableSchema& fatosSchema() {
  static const TableSchema schema{
      "_MPP",
      "Fatos.DB",
      {{"CodFato", '+'}, {"CodMapa", 'I'}, {"Fato", 'A', 50}, {"DJ", 'I'}},
      {{"iFatos", {"CodMapa"}}}};
  return schema;
}

const TableSchema& identSchema() {
  static const TableSchema schema{
      "_MPP", "Ident.DB", {{"CodId", '+'}, {"NmId", 'A', 20}}, {{"iNmId", {"NmId"}}}};
  return schema;
}

const TableSchema& retifSchema() {
  // The index orders the facts of one chart by date.
  static const TableSchema schema{"_MPP",
                                  "Retif.DB",
                                  {{"CodR", '+'},
                                   {"CodMapa", 'I'},
                                   {"Fato", 'A', 50},
                                   {"Importancia", 'S'},
                                   {"Asp", 'A', 40},
                                   {"DJ", 'I'}},
                                  {{"iRetif", {"CodMapa", "DJ"}}}};
  return schema;
}

const TableSchema& lngSchema() {
  static const TableSchema schema = [] {
    // CodStr is marked for capitals, so fieldValue upper-cases every key it loads.
    TableSchema s{"_LNG", "Lng.DB", {{"CodIncr", '+'}, {"CodStr", 'A', 20, true}}, {}};
    // The language columns follow the interface language numbers 0 to 6, with the notes column
    // last.
    for (const char* column : {"PortuguesBrasil", "Ingles", "Frances", "Espanhol",
                               "PortuguesPortugal", "Italiano", "Alemao", "Observacoes"})
      s.fields.push_back({column, 'A', 60});
    s.indexes.push_back({"iCodStr", {"CodStr"}});
    return s;
  }();
  return schema;
}

const TableSchema& gdCjSchema() {
  static const TableSchema schema{
      "_CNJ",
      "GdCj.DB",
      {{"CodCj", '+'}, {"DJ", 'F'}, {"Pl", 'S'}, {"Long", 'F'}, {"Movim", 'A', 1}},
      {{"iDJ", {"DJ"}}}};
  return schema;
}

const TableSchema& ptArSchema() {
  static const TableSchema schema = [] {
    // The fields run: the key, six name columns, six long and six short formulas, the three terms,
    // then the three German columns and InvNoite, 26 in all.
    TableSchema s{"_PTA", "PtAr.DB", {{"CodPt", '+'}}, {}};
    for (const char* l : kPartLanguages) s.fields.push_back({QString("Nm") + l, 'A', 30});
    for (const char* l : kPartLanguages) s.fields.push_back({QString("Frm") + l + "Ext", 'A', 40});
    for (const char* l : kPartLanguages) s.fields.push_back({QString("Frm") + l + "Abr", 'A', 20});
    for (const char* p : {"P1", "P2", "P3"}) s.fields.push_back({p, 'S'});
    s.fields.push_back({"NmDE", 'A', 30});
    s.fields.push_back({"FrmDEExt", 'A', 40});
    s.fields.push_back({"FrmDEAbr", 'A', 20});
    // Whether the part is reversed by night (A + C - B) when the night reversal is chosen.
    s.fields.push_back({"InvNoite", 'L'});
    // Sorting by name in the interface language: one index per name column, named after it.
    for (const FieldDef& f : std::vector<FieldDef>(s.fields))
      if (f.name.startsWith("Nm")) s.indexes.push_back({f.name, {f.name}});
    return s;
  }();
  return schema;
}

const std::vector<const TableSchema*>& allTableSchemas() {
  static const std::vector<const TableSchema*> all = [] {
    // The atlas schemas come first, so a search by name meets them before the rest.
    std::vector<const TableSchema*> v = atlasTableSchemas();
    for (const TableSchema* s : {&mapasSchema(), &fatosSchema(), &identSchema(), &retifSchema(),
                                 &gdCjSchema(), &lngSchema(), &ptArSchema(), &zodSchema()})
      v.push_back(s);
    return v;
  }();
  return all;
}

const TableSchema* schemaNamed(const QString& table) {
  for (const TableSchema* s : allTableSchemas())
    if (s->table().compare(table, Qt::CaseInsensitive) == 0) return s;
  return nullptr;
}

}  // namespace velorin
