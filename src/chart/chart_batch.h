#pragma once
// Many charts at once, the workload of statistical research: the records are split into
// blocks that worker threads take in turn, each thread with a pipeline and ephemeris state of
// its own, and the texts they make come back in input order.
//
//   runChartBatch(rows.size(), {technique, aspects, ephemerisFolder, 0},
//                 [&](std::size_t i, ChartPipeline& p) { p.computeNatal(entries[i]); return json(p); },
//                 [&](const std::string& text) { out << text; });
#include <cstddef>
#include <functional>
#include <string>

#include "chart/chart_settings.h"
#include "chart/pipeline.h"

namespace velorin {

// The settings every chart of the batch is computed with, read once before it starts.
struct ChartBatchSettings {
  TechniqueSettings technique;
  AspectSettings aspects;
  std::string ephemerisFolder;
  int threads = 0;  // 0: one per core
};

// Calls `compute(i, pipeline)` for every record 0..count-1 on the worker threads and hands the
// texts it returns to `write`, on the calling thread, in record order.
void runChartBatch(std::size_t count, const ChartBatchSettings& settings,
                   const std::function<std::string(std::size_t, ChartPipeline&)>& compute,
                   const std::function<void(const std::string&)>& write);

}  // namespace velorin
