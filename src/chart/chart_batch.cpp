/*
 * Runs many chart computations on worker threads in blocks of 64 records and writes the results in
 * input order. Workers claim block numbers from an atomic counter. Each worker builds its own
 * workspace, settings source and pipeline, and stores each finished block's text under a mutex.
 * The calling thread waits for block 0, then block 1, and so on, on a condition variable and
 * writes each one, so output follows input order whatever order the blocks finish in.
 */
#include "chart/chart_batch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "chart/ephemeris.h"

namespace velorin {

namespace {

// Records per block: large enough that taking a block costs nothing beside its charts, small
// enough that the first lines come out at once and the threads finish together.
constexpr std::size_t kBlock = 64;

// The settings of the batch, the same for every chart.
class FixedChartSettings : public ChartSettingsSource {
 public:
  explicit FixedChartSettings(const ChartBatchSettings& s) : s_(s) {}
  TechniqueSettings technique() override { return s_.technique; }
  AspectSettings aspects() override { return s_.aspects; }

 private:
  // Holds a reference to the batch settings. runChartBatch joins every worker before returning, so
  // the settings outlive the workers that use them.
  const ChartBatchSettings& s_;
};

struct Block {
  std::string text;
  bool done = false;
};

}  // namespace

void runChartBatch(std::size_t count, const ChartBatchSettings& settings,
                   const std::function<std::string(std::size_t, ChartPipeline&)>& compute,
                   const std::function<void(const std::string&)>& write) {
  // Ceiling division: 130 records make 3 blocks, the last holding 2.
  const std::size_t blocks = (count + kBlock - 1) / kBlock;
  std::vector<Block> done(blocks);
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::condition_variable finished;

  auto worker = [&] {
    // Each thread sets its ephemeris path before building a pipeline and closes its ephemeris
    // after its last block.
    setThreadEphemerisPath(settings.ephemerisFolder);
    Workspace workspace;
    FixedChartSettings source(settings);
    ChartPipeline pipeline(workspace, source);
    // The atomic post-increment hands each block number to exactly one thread.
    for (std::size_t b; (b = next++) < blocks;) {
      std::string text;
      for (std::size_t i = b * kBlock; i < std::min(count, (b + 1) * kBlock); ++i) text += compute(i, pipeline);
      {
        std::lock_guard lock(mutex);
        done[b].text = std::move(text);
        done[b].done = true;
      }
      // Only the calling thread waits on this variable, so one notification is enough.
      finished.notify_one();
    }
    closeEphemeris();
  };

  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t wanted = settings.threads > 0 ? static_cast<std::size_t>(settings.threads) : cores;
  std::vector<std::thread> threads;
  // No more threads start than there are blocks. A count of zero starts none and writes nothing.
  for (std::size_t t = 0; t < std::min(wanted, blocks); ++t) threads.emplace_back(worker);
  for (std::size_t b = 0; b < blocks; ++b) {
    std::string text;
    {
      std::unique_lock lock(mutex);
      finished.wait(lock, [&] { return done[b].done; });
      text = std::move(done[b].text);
      // The moved-from text is cleared so that the finished block holds no copy of its output.
      done[b].text.clear();
    }
    write(text);
  }
  for (std::thread& t : threads) t.join();
}

}  // namespace velorin
