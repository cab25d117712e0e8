#pragma once
// A computed chart as text: one JSON object for programs, or a readable table for people.
#include <QJsonObject>
#include <string>

#include "chart/chart_record.h"

namespace velorin {

std::string chartJson(const ChartRecord& chart);
// Where the chart's house system could not be cast at its latitude, which cusps stand (empty
// otherwise): "house system 6 cannot be cast at latitude 80.00.00 N; the cusps are Porphyry's (7)".
std::string houseWarning(const ChartRecord& chart);
// The line `chart --json` prints: the chart's object with the technique {code, name} and its
// result tables (and a zone warning, when there is one) added at its end.
std::string techniqueChartJson(const ChartRecord& chart, int techniqueCode, const std::string& techniqueName,
                               const QJsonObject& tables, const std::string& zoneWarning = {});
// The line of a batch record that gave no chart: {"record":N,"line":L,"error":"..."}.
std::string batchErrorJson(std::size_t record, int line, const std::string& error);
std::string chartTable(const ChartRecord& chart);

}  // namespace velorin
