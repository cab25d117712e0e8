#pragma once
// The Jyotish tables as the command line gives them: the dasha periods with the balance at
// birth, the sixteen vargas of the ten points, and the ashtakavarga.
#include <QJsonObject>

#include "chart/chart_record.h"

namespace velorin {

// "dashaBalance" {lord, years, yearDays}; "dashas" {level, lord, start, end} (jdUT): the
// mahadashas and antardashas of the 120 years from birth and the pratyantardashas of the
// antardasha in force at `at`. `yearChoice` as "AnoDasha".
QJsonObject vimshottariTables(const ChartRecord& chart, double at, int yearChoice);
// "vargas" {point, longitude (sidereal), d1 .. d60}: each varga's sign 1..12.
QJsonObject vargaTables(const ChartRecord& chart);
// "ashtakavarga" {planet, bindus: [Aries..Pisces]} of the seven planets; "sarvashtakavarga" the
// twelve sums.
QJsonObject ashtakavargaTables(const ChartRecord& chart);

}  // namespace velorin
