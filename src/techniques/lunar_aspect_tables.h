#pragma once
// The hair-care tables: the moments of the coming year at which the transiting Moon makes one
// kind of aspect to one natal body, as a timing aid — sextiles and trines to Venus (cutting for
// beauty), Mars (for strength) or Jupiter (for growth), squares and oppositions to Pluto
// (depilation) or Saturn.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundations/place_clock.h"
#include "chart/chart_record.h"

namespace velorin {

inline constexpr int kTablesPrintCode = 40;     // the printed page of the tables
inline constexpr double kLunarAspectSpan = 380;  // days from the start
inline constexpr std::size_t kMaxLunarAspects = 80;

struct LunarAspect {
  double jdUT = 0;
  int timeClass = 0;    // local hour: 0 before 8 or after 22, 1 from 8 to 12, 2 to 18, 3 to 22
  int aspectClass = 0;  // 1 sextile, 2 square, 3 trine, 4 opposition
  int weekday = 0;      // of the local date: 1 Sunday .. 7 Saturday
};

// The kind of table of a natal body (the dialog's tag): Venus 3, Mars 4, Jupiter 5 (sextiles and
// trines), Saturn 2, Pluto 1 (squares and the opposition); 0 for any other body.
int lunarAspectKind(int tag);

// The language key of a table's title: "TabelaBeleza", "TabelaForca", "TabelaCrescimento", or
// "TabelaDepilacao" for the squares and the opposition.
const char* lunarAspectTitleKey(int tag);
// The aspect kind (2 opposition, 3 sextile, 4 square, 5 trine) of an aspect class.
int aspectKindOfClass(int aspectClass);
// The local time of a row as the table shows it: "hh:m0", the minutes cut to the ten, on the
// clocks of the place then.
std::string tableTime(double jdUT, const PlaceClock& clock);

// The aspects of the Moon to the natal body `tag` of `natal` from `start` for 380 days, at most
// 80, in time order. The search runs in the tropical zodiac: `flags` lose their sidereal bit and a
// sidereal natal longitude is turned back with the chart's ayanamsa. Local hours and weekdays are
// those of the place's clocks at each moment. Empty for a tag of no kind.
std::vector<LunarAspect> lunarAspectTable(const ChartRecord& natal, int tag, std::int32_t flags,
                                          double start, const PlaceClock& clock);

}  // namespace velorin
