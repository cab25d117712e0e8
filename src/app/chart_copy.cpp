/*
 * Produces, for the technique the main window shows, the same readable text and JSON line that
 * `velorin chart` prints. slotOfTechnique picks the workspace slot that holds the technique's
 * chart, and tablesOf collects that technique's result tables from what the window has already
 * computed. chartCopyOf then passes both through the command line's writers, and installChartCopy
 * makes that the window's copyChart callback.
 */
#include "app/chart_copy.h"

#include <QJsonArray>
#include <QJsonObject>

#include "app/chart_report.h"
#include "app/technique_tables.h"
#include "data/startup.h"
#include "techniques/predictive_charts.h"
#include "techniques/returns.h"
#include "ui/main_window.h"

namespace velorin {

namespace {

// The slot whose chart `velorin chart --technique` prints for a technique code.
int slotOfTechnique(int code, int currentSlot) {
  // Follows where the command line leaves each chart: codes 1 and primary directions in slot 1,
  // local space and relationship in 4, composite in 3, and the predictive family in 2. A code not
  // listed keeps the slot the window has current.
  if (code == kPrimaryTechnique || code == 1) return 1;
  if (code == kLocalSpaceTechnique || code == kRelationshipTechnique) return 4;
  if (code == kCompositeTechnique) return 3;
  if (code == kSynastryTechnique || code == kReturnTechnique || code == kSensitiveTechnique ||
      isPredictiveChart(code) || (code >= kDailyTransits && code <= kSlowTransits) ||
      code == kLunationTechnique)
    return 2;
  return currentSlot;
}

// The result tables of the technique, from the window's results.
QJsonObject tablesOf(const TFormP& window, const Workstation& ws, int code) {
  const Workspace& work = *ws.workspace;
  // Transit tables take the body selected in slot 2's techniqueParam, which is where the command
  // line keeps the transit body.
  if (code >= kDailyTransits && code <= kSlowTransits)
    return {{"transits", transitRows(window.transitTable(), work.slot(2).techniqueParam)}};
  if (code == kLunationTechnique) return {{"lunations", lunationRows(window.lunationTable())}};
  if (isPredictiveChart(code)) return predictiveTables(code, window.predictiveResults(), work.slot(2));
  if (code == kReturnTechnique) {
    QJsonObject tables;
    // Only a return of the Sun adds the return-Ascendant table; a return of any other body yields
    // an empty object.
    if (work.slot(2).techniqueParam == kSun)
      tables["returnAscendant"] =
          returnAscendantRows(window.predictiveResults().returnAscendant, work.slot(2).birth);
    return tables;
  }
  if (code == kPrimaryTechnique) {
    QJsonArray rows;
    // The directions of every list are flattened into one "directions" array, the shape
    // Session::technique builds for `chart --json`.
    for (const auto& list : window.primaryDirections().lists)
      for (const QJsonValue& row : primaryDirectionRows(list, work.slot(1).birth)) rows.append(row);
    return {{"directions", rows}, {"mirror", primaryMirrorRows(window.primaryDirections().mirror)}};
  }
  if (code == kLocalSpaceTechnique)
    return {{"localSpace", localSpaceRows(window.localSpaceRecord(), work.slot(4))}};
  if (code == kSensitiveTechnique)
    return {{"sensitivePoints", sensitivePointRows(window.sensitivePoints())},
            {"agePointDates", agePointDateRows(window.sensitivePoints(), work.slot(2).birth)}};
  if (code >= kSynastryTechnique && code <= kRelationshipTechnique)
    return {{"interAspects", interAspectRows(work.slot(2))},
            {"overlays", overlayRows(window.houseOverlays())}};
  // A technique without tables of its own, such as the natal chart, gets an empty object, which
  // addChartTables then fills with the chart's own tables.
  return {};
}

}  // namespace

ChartCopy chartCopyOf(const TFormP& window, const Workstation& ws) {
  const Workspace& work = *ws.workspace;
  const int code = window.techniqueCode();
  const ChartRecord& chart = work.slot(slotOfTechnique(code, work.currentSlot()));
  QJsonObject tables = tablesOf(window, ws, code);
  addChartTables(tables, chart);
  return {chartTable(chart) + tablesText(tables),
          techniqueChartJson(chart, code, techniqueName(code), tables)};
}

void installChartCopy(TFormP& window, const Workstation& ws) {
  // The callback holds references to window and ws, so both must outlive the window's copyChart.
  window.copyChart = [&window, &ws] {
    const ChartCopy copy = chartCopyOf(window, ws);
    return std::pair{copy.text, copy.json};
  };
}

}  // namespace velorin
