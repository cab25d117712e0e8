#pragma once
// The rectification facts of a stored chart in "Retif.DB", as the rectification tab and the
// command line read and write them.
#include <vector>

#include "data/chart_database.h"
#include "techniques/rectification.h"

namespace velorin {

// The facts of the natal chart's key when its chart row has "FlRetif" set, in table order, each
// analysed against `natal`: at most 100, a row repeating an earlier one's description and day
// left out, the importance clamped to 0..3, the selections read within bounds.
std::vector<Fact> loadFacts(const TaqMPP& charts, const ChartRecord& natal, std::int32_t flags,
                            const AspectSettings& aspects);
// Stores the facts under the chart key (see TaqMPP::saveFacts); false when the key is not a
// stored chart's or the write fails (charts.lastError() says why).
bool saveFacts(TaqMPP& charts, int chartId, const std::vector<Fact>& facts);

}  // namespace velorin
