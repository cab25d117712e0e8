/*
 * Computes the predictive chart of a technique code into slot 2 and keeps its tables in
 * PredictiveResults. computePredictiveChart sends each code to its own computation and, for
 * progressions and symbolic directions, then finds the perfections against the natal chart.
 * computeReturnChart computes a return into any slot and adds the return Ascendant table for the
 * Sun.
 */
#include "techniques/predictive_charts.h"

#include "chart/aspects.h"
#include "chart/pipeline.h"
#include "techniques/returns.h"

namespace velorin {

bool isPredictiveChart(int code) {
  return isSymbolicDirection(code) || code == kProgressionsTechnique ||
         (code >= kSynodicTechnique && code <= kFatumTechnique);
}

void computePredictiveChart(ChartPipeline& pipeline, int code, bool midpoint,
                            PredictiveResults& results, bool prenatalChart) {
  Workspace& ws = pipeline.workspace();
  // Read before the chart is computed, so the perfections use the moment slot 2 held on entry.
  const double predictionJd = ws.slot(2).jdUT;
  // Cleared on every call, so only progressions and directions leave perfections behind.
  results.perfections.clear();
  if (code == kProgressionsTechnique) computeProgressions(pipeline, midpoint, results.progressions, prenatalChart);
  else if (isSymbolicDirection(code)) results.arcs = computeSymbolicDirections(pipeline, code);
  else if (code == kSynodicTechnique) computeSynodic(pipeline);
  else if (code == kFatumTechnique) computeFatum(pipeline);
  else pipeline.computeChart(code, 2);
  if (code == kProgressionsTechnique)
    results.perfections = findPerfections(code, 1, ws.natal(), pipeline.calcFlagsOf(2),
                                          pipeline.settings().aspects(), predictionJd,
                                          &ws.slot(2).positions, &results.progressions.yearEnd);
  if (isSymbolicDirection(code))
    results.perfections = findPerfections(code, ws.slot(2).direction, ws.natal(),
                                          pipeline.calcFlagsOf(2), pipeline.settings().aspects(),
                                          predictionJd);
}

void computeReturnChart(ChartPipeline& pipeline, int slot, PredictiveResults& results) {
  pipeline.computeChart(kReturnTechnique, slot);
  const ChartRecord& chart = pipeline.workspace().slot(slot);
  // For any other body returnAscendant keeps the table of an earlier call.
  if (chart.techniqueParam == kSun)
    results.returnAscendant = returnProgression(
        chart, contextOf(pipeline.settings().aspects(), kContextReturnProgression).record.calc);
}

}  // namespace velorin
