#pragma once
// AAF, the astrologers' text exchange format of chart collections: one record per chart, each a
// "#A93:" line (name, first name, kind, date, time, place, country), optionally "#B93:" (Julian
// day UT, latitude, longitude, standard zone, daylight saving) and text chunks ("#COM:" notes,
// "#ZNAM:", "#SRC:", ... kept or skipped). Plain C++ over the bytes of one file.
//
//   ExchangeFile file = readAaf(bytes, lookup);   // lookup: the atlas, for records without #B93
//   for (const ExchangeRecord& r : file.records)     // r.line: the line of its "#A93:"
//     if (!r.chart) report(r.line, r.error);
//   std::string text = writeAaf(charts);     // readAaf(text) gives the same charts back
//
// The "#B93" line is the truth where it agrees with "#A93": the local clock time is the Julian
// day read through the zone. A Julian day that the date, time and zone contradict refuses the
// record; so does any date, coordinate or zone that cannot be, and a record without "#B93"
// whose place the lookup does not know.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/importers.h"

namespace velorin {

// Coordinates (north and west positive) and the zone in force (daylight saving included) of a
// place at a local date and time ("+dd.mm.yyyy" Gregorian, "hh:mm:ss").
struct AafPlace {
  double latitude = 0;
  double longitude = 0;
  std::string zoneText;
  bool daylightSaving = false;
};
using AafPlaceLookup = std::function<std::optional<AafPlace>(
    const std::string& place, const std::string& country, const std::string& dateText,
    const std::string& timeText, bool gregorian)>;

// Reads every record. UTF-8, or Latin-1 when the bytes are not valid UTF-8.
ExchangeFile readAaf(std::string_view bytes, const AafPlaceLookup& lookup = {});
// The records of the charts, UTF-8, one blank line before each.
std::string writeAaf(const std::vector<ImportedChart>& charts);


}  // namespace velorin
