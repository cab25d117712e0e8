#pragma once
// The birth chart the technique benchmarks start from (São Paulo, 15 March 1985, 14:30 at 3 hours
// west), computed with the built-in settings in a workspace of its own.
#include "chart/ephemeris.h"
#include "chart/pipeline.h"

namespace velorin {

struct BenchNatal {
  Workspace ws;
  DefaultChartSettings settings;
  ChartPipeline pipeline{ws, settings};
  BenchNatal() {
    setEphemerisPath(VELORIN_EPHE_DIR);
    pipeline.computeNatal({"", "", "15.03.1985", false, true, "14:30:00", "03.00 W", false,
                           "23.33.00 S", "046.38.00 W"});
  }
};

// One such chart for the benchmarks that only read it.
inline const ChartRecord& benchNatal() {
  static BenchNatal natal;
  return natal.ws.natal();
}

}  // namespace velorin
