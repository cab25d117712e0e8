#pragma once
// The predictive charts computed from the natal chart and the prediction date in slot 2 —
// secondary progressions, symbolic directions, the diurnal, synodic and Fatum charts — and the
// return chart, with the result tables each of them keeps. The window and the command line both
// compute them here.
#include <vector>

#include "chart/return_progression.h"
#include "techniques/progressions.h"

namespace velorin {

class ChartPipeline;

struct PredictiveResults {
  ProgressionTable progressions;  // of the last secondary progressions
  SymbolicArcs arcs;              // of the last symbolic directions
  ReturnProgressionTable returnAscendant;  // of the last solar return
  std::vector<Perfection> perfections;     // of the last progressions or directions
};

// Codes 53..56, 61, 67, 68 and 69.
bool isPredictiveChart(int code);

// The chart of `code` in slot 2, which holds the prediction chart rebuilt from the prediction
// date, and its tables. `midpoint`: the progressed body rows take the middle of the progressed
// day; `prenatalChart`: the progressions' pre-natal chart is computed into slot 3 as well (see
// computeProgressions). The pipeline must have the return searches registered (the synodic
// chart's moment).
void computePredictiveChart(ChartPipeline& pipeline, int code, bool midpoint,
                            PredictiveResults& results, bool prenatalChart = true);

// The return chart of the body in the slot's technique parameter (prepared, its birth data
// entered), and for the Sun its return Ascendant table.
void computeReturnChart(ChartPipeline& pipeline, int slot, PredictiveResults& results);

}  // namespace velorin
