#pragma once
// The births of a batch file for `chart --batch`, in file order: an AAF file, the chart table's
// CSV export (the columns of "Mapas.DB" and "Grupo"), or a CSV whose header names the birth
// options of the command line ("name,date,time,zone,lat,lon", optionally "place", "julian",
// "dst"; each cell as its option takes it).
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/pipeline.h"
#include "data/aaf_format.h"

namespace velorin {

struct BatchBirth {
  int line = 0;                     // 1-based line where the record starts
  std::optional<BirthEntry> entry;  // the birth as typed, when the record could be read ...
  std::string error;                // ... else why not, in one line
};

struct BatchBirths {
  std::vector<BatchBirth> records;
  std::string error;  // why the file as a whole cannot be read (a header without its columns)
};

// `lookup` places AAF records that carry no coordinates or zone, and rows of the CSV of birth
// options that give a place and no zone, latitude or longitude. A file without a record says
// so in `error` ("no records").
BatchBirths readBatchBirths(std::string_view bytes, const AafPlaceLookup& lookup = {});
// The same read as a stream with a bound on a line's length (readBoundedText): a longer line
// is one more refused record at its line; an input that is no text stops with its `error`.
BatchBirths readBatchBirths(std::istream& in, const AafPlaceLookup& lookup = {});

}  // namespace velorin
