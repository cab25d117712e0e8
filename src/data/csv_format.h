#pragma once
// CSV exchange of the chart table: one header line with the field names of "Mapas.DB" and
// "Grupo", one row per chart, fields quoted as RFC 4180 has it (a field holding a comma, a
// quote or a line break is quoted, its quotes doubled). Plain C++ over the bytes of one file.
//
//   std::string text = csvLine(chartCsvColumns());
//   text += csvLine({...one cell per column...});
//   ExchangeFile back = readChartCsv(text);   // records by the line where their row starts
#include <string>
#include <string_view>
#include <vector>

#include "data/importers.h"

namespace velorin {

struct CsvRow {
  int line = 0;  // 1-based line where the row starts
  std::vector<std::string> cells;
  std::string error;  // why the row cannot be read (a quoted field that never closes); no cells
};

// The rows of a CSV text (UTF-8, or Latin-1 when it is not valid UTF-8); blank lines are no
// rows. A row whose quoted field never closes is kept with its error and no cells, and reading
// goes on at the line after the one where it starts, so one stray quote costs one row.
struct CsvTable {
  std::vector<CsvRow> rows;
};
CsvTable readCsv(std::string_view bytes);

// One row as written: cells separated by commas, quoted where they must be, ended by CR LF.
std::string csvLine(const std::vector<std::string>& cells);

// A text cell that a spreadsheet would run as a formula (it starts with "=", "+", "-", "@", a tab
// or a carriage return, after any apostrophes) gets one apostrophe before it, which a spreadsheet
// takes as "this is text"; plainText takes that apostrophe off again, so a text survives both.
std::string spreadsheetText(std::string_view text);
std::string plainText(std::string_view cell);

// "CodMPP", "Marca", "Nome", "DJ", "Greg", "Fuso", "HorEspecial", "LatD", "LongD", "Local",
// "CodId", "Historico", "Endereco", "Bairro", "CEP", "Cidade", "Fone", "EMail", "Coment",
// "FlRetif", "Grupo".
const std::vector<std::string>& chartCsvColumns();

// The charts of a CSV file whose header names those columns (in any order, without regard to
// case; "Nome", "DJ", "Fuso", "LatD" and "LongD" must be there, else `error` says which is
// missing). "DJ" is the local clock as a Julian day, "Greg" the calendar shown, "Grupo" the
// group's name; "CodMPP", "CodId", "Marca" and "FlRetif" are not read; the text cells go
// through plainText. A row whose moment,
// coordinates or zone cannot be is refused with its line.
ExchangeFile readChartCsv(std::string_view bytes);

// The shortest decimal text that reads back as the same double ("2446139.1041666665").
std::string exactNumber(double value);

}  // namespace velorin
