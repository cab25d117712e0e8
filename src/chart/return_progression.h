#pragma once
// The return Ascendant progression of a solar return: the return chart's Ascendant moves through
// that chart's houses at one house a month (30.4375 days) from the return moment; the table lists,
// by date, the moments it makes an exact aspect to one of the chart's bodies 1..12.
#include <vector>

#include "chart/chart_record.h"

namespace velorin {

inline constexpr double kProgressionMonth = 30.4375;  // 365.25 / 12 days
inline constexpr int kContextReturnProgression = 6;   // "ProgRev"

struct ReturnProgressionEntry {
  double date = 0;  // Julian day (UT)
  int house = 0;    // 1..12 of the return chart, where the aspect point lies
  int body = 0;     // 1..12
  int kind = 0;     // aspect kind 1..15
};
using ReturnProgressionTable = std::vector<ReturnProgressionEntry>;

// The table of `chart` for the aspect kinds whose bits are set in `calc` (bit k-1 for kind k; the
// parallel never counts): every aspect exact, sorted by date, equal dates kept in the order made.
ReturnProgressionTable returnProgression(const ChartRecord& chart, int calc);

}  // namespace velorin
