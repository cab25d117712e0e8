/*
 * Builds the Jyotish tables as JSON objects. Each public function computes the chart's points with
 * vedicPoints afresh and then runs its own technique on them: the dasha sequence, the varga signs
 * or the ashtakavarga bindus. The result is a small object of named arrays.
 */
#include "app/vedic_tables.h"

#include <QJsonArray>

#include "techniques/ashtakavarga.h"
#include "techniques/vargas.h"
#include "techniques/vedic_points.h"
#include "techniques/vimshottari.h"

namespace velorin {

namespace {

// Copies the twelve per-sign values into a JSON array in array order.
QJsonArray signRow(const std::array<int, 12>& values) {
  QJsonArray row;
  for (int v : values) row.append(v);
  return row;
}

}  // namespace

QJsonObject vimshottariTables(const ChartRecord& chart, double at, int yearChoice) {
  const VedicPoints points = vedicPoints(chart);
  // The dasha sequence starts from the longitude of point 2 and the chart's moment jdUT, and
  // yearChoice chooses the length of a year in days.
  const Vimshottari v = vimshottari(points.longitude[2], chart.jdUT, dashaYearDays(yearChoice));
  QJsonArray rows;
  // dashaRows chooses from the full sequence which periods to list for the moment `at`.
  for (const DashaPeriod& p : dashaRows(v, at))
    rows.append(QJsonObject{{"level", p.level}, {"lord", dashaLordKey(p.lord)}, {"start", p.start}, {"end", p.end}});
  return {{"dashaBalance", QJsonObject{{"lord", dashaLordKey(v.balance.lord)}, {"years", v.balance.years},
                                       {"yearDays", v.yearDays}}},
          {"dashas", rows}};
}

QJsonObject vargaTables(const ChartRecord& chart) {
  const VedicPoints points = vedicPoints(chart);
  const VargaTable table = vargaTable(points);
  QJsonArray rows;
  for (std::size_t i = 0; i < kVedicPoints; ++i) {
    QJsonObject row{{"point", vedicPointKey(static_cast<int>(i))}, {"longitude", points.longitude[i]}};
    // Each key is "d" followed by the varga's number from kVargas, so a varga numbered 9 gets the
    // key "d9".
    for (std::size_t v = 0; v < kVargaCount; ++v) row[QString("d%1").arg(kVargas[v])] = table[i][v];
    rows.append(row);
  }
  return {{"vargas", rows}};
}

QJsonObject ashtakavargaTables(const ChartRecord& chart) {
  const VedicPoints points = vedicPoints(chart);
  const Ashtakavarga a = ashtakavarga(points);
  QJsonArray rows;
  for (std::size_t p = 0; p < kAshtakaPlanets; ++p)
    rows.append(QJsonObject{{"planet", vedicPointKey(static_cast<int>(p) + 1)}, {"bindus", signRow(a.bindus[p])}});
  return {{"ashtakavarga", rows}, {"sarvashtakavarga", signRow(a.sarva)}};
}

}  // namespace velorin
