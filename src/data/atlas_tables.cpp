/*
 * Defines the six atlas table schemas. Each is built once, on first call, as a function-local
 * static and returned by reference, so every caller shares one object that lasts until the program
 * ends. atlasTableSchemas gathers pointers to those same objects. Each schema gives the folder and
 * the file name, then its fields as a name and a type letter (the 'A' fields also carry a size),
 * then named indexes over one or more fields.
 */
#include "data/atlas_tables.h"

namespace velorin {

const TableSchema& atlasCitySchema() {
  // The city key "CodATP" is the value the names table's "CodATP" points back to. The three
  // indexes serve look-ups by the written name, by the folded key and by state.
  static const TableSchema schema{
      "_ATP",
      "AtlasM.DB",
      {{"CodATP", '+'},
       {"Cidade", 'A', 45},
       // Folding may spell one letter as two ("ß" as "ss").
       {"CidadeChave", 'A', 90},
       {"LatD", 'F'},
       {"LongD", 'F'},
       {"Tipo", 'S'},
       {"CodEst", 'I'},
       {"LTSec", 'I'},
       {"LGSec", 'I'},
       {"LTSecM", 'I'},
       {"LGSecM", 'I'},
       {"StateID", 'A', 4},
       {"ZoneRef", 'A', 4},
       {"SummerRef", 'A', 4},
       {"FusoIANA", 'A', 40},
       {"Populacao", 'I'}},
      {{"iCidade", {"Cidade"}}, {"iCidadeChave", {"CidadeChave"}}, {"iCodEst", {"CodEst"}}}};
  return schema;
}

const TableSchema& atlasStateSchema() {
  // A state's "CodHor" is the zone number that the daylight-saving periods carry. The index on
  // "CodPais" finds the states of one country.
  static const TableSchema schema{"_ATP",
                                  "Estados.DB",
                                  {{"CodEst", '+'},
                                   {"EstAbrev", 'A', 2},
                                   {"EstExt", 'A', 30},
                                   {"CodPais", 'I'},
                                   {"PaisExt", 'A', 30},
                                   {"FusoPadrao", 'A', 9},
                                   {"StateID", 'I'},
                                   {"FusoSec", 'I'},
                                   {"CodHor", 'I'}},
                                  {{"iCodPais", {"CodPais"}}}};
  return schema;
}

const TableSchema& atlasCountrySchema() {
  // Only "ISO2" is indexed; the other spellings of the country's name sit in the suffixed
  // "PaisExt" columns.
  static const TableSchema schema{"_ATP",
                                  "Paises.DB",
                                  {{"CodPais", '+'},
                                   {"PaisAbrev", 'A', 3},
                                   {"PaisExt", 'A', 30},
                                   {"DJGreg", 'F'},
                                   {"Obs", 'M'},
                                   {"PaisExtEN", 'A', 30},
                                   {"PaisExtFR", 'A', 30},
                                   {"PaisExtES", 'A', 30},
                                   {"PaisExtIT", 'A', 30},
                                   {"PaisExtDE", 'A', 30},
                                   {"ISO2", 'A', 2},
                                   {"ISO3", 'A', 3},
                                   {"FIPS3", 'A', 3},
                                   {"StateID", 'A', 4},
                                   {"DJIGreg", 'I'}},
                                  {{"iISO2", {"ISO2"}}}};
  return schema;
}

// Row 0 stands for local mean time; the zone lists show its translation instead.
const TableSchema& atlasZoneSchema() {
  static const TableSchema schema{"_ATP",
                                  "TabFuso.DB",
                                  {{"CodFuso", 'S'}, {"FusoSt", 'A', 12}, {"FusoDec", 'F'}},
                                  {{"iCodFuso", {"CodFuso"}}}};
  return schema;
}

// The daylight-saving periods of each zone: Julian days (UT) of the start and end, and the
// hours added. "CodHor" numbers the zone, whose IANA name the period repeats.
const TableSchema& atlasDaylightSchema() {
  // The index runs over "CodHor" and then "DJInicio", so the periods of one zone can be read back
  // in the order they start.
  static const TableSchema schema{"_ATP",
                                  "HorEsp.DB",
                                  {{"CodHorEsp", '+'},
                                   {"CodHor", 'I'},
                                   {"DJInicio", 'F'},
                                   {"DJFim", 'F'},
                                   {"Horas", 'F'},
                                   {"FusoIANA", 'A', 40}},
                                  {{"iCodHor", {"CodHor", "DJInicio"}}}};
  return schema;
}

const TableSchema& atlasNameSchema() {
  // A city's names are reached one language at a time through the index on "CodATP" and "Idioma".
  // The index on "NomeChave" lets a search match a folded name in any language, including the rows
  // whose "Idioma" is empty.
  static const TableSchema schema{"_ATP",
                                  "AtlasNomes.DB",
                                  {{"CodATP", 'I'},
                                   {"Idioma", 'A', 2},
                                   {"Nome", 'A', 45},
                                   {"NomeChave", 'A', 90}},
                                  {{"iNomeChave", {"NomeChave"}}, {"iCodATP", {"CodATP", "Idioma"}}}};
  return schema;
}

const std::vector<const TableSchema*>& atlasTableSchemas() {
  // These are pointers into the statics above, so they stay valid for the whole run.
  static const std::vector<const TableSchema*> all = {
      &atlasCitySchema(),     &atlasStateSchema(),    &atlasCountrySchema(),
      &atlasZoneSchema(),     &atlasDaylightSchema(), &atlasNameSchema()};
  return all;
}

}  // namespace velorin
