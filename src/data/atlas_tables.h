#pragma once
// The five tables of the atlas folder "_ATP": cities, states, countries, the zone list and the
// daylight-saving periods. A city's state links through "CodEst", a state's country through
// "CodPais", a state's daylight-saving periods through "CodHor".
//
// The city table carries, beside the name as written locally ("Cidade"), its folded search key
// ("CidadeChave": accents dropped, lower case; see foldPlaceName in atlas.h) with an index, so
// that searching as the user types ignores accents and case and follows the folded order. Each
// city also names its IANA time zone ("FusoIANA") for the zone history of a place, and its
// population ("Populacao", 0 when unknown), which ranks places of the same name.
//
// The names table holds each city's names in other languages ("Idioma" "pt", "en", "fr", "es",
// "it", "de"; "br" where Brazilian Portuguese differs from the "pt" of Portugal: "Nova York"
// beside "Nova Iorque") and, with "Idioma" empty, further names a search finds but never shows.
#include <vector>

#include "data/tables.h"

namespace velorin {

const TableSchema& atlasCitySchema();      // "_ATP/AtlasM.DB"
const TableSchema& atlasStateSchema();     // "_ATP/Estados.DB"
const TableSchema& atlasCountrySchema();   // "_ATP/Paises.DB"
const TableSchema& atlasZoneSchema();      // "_ATP/TabFuso.DB"
const TableSchema& atlasDaylightSchema();  // "_ATP/HorEsp.DB"
const TableSchema& atlasNameSchema();      // "_ATP/AtlasNomes.DB"

// All six, in the order above.
const std::vector<const TableSchema*>& atlasTableSchemas();

}  // namespace velorin
