#pragma once
// A computed chart as text: one JSON object for programs, or a readable table for people.
#include <string>

#include "chart/chart_record.h"

namespace velorin {

std::string chartJson(const ChartRecord& chart);
std::string chartTable(const ChartRecord& chart);

}  // namespace velorin
