// The zone in force as the user types the birth date or time: one lookup per keystroke in the
// picked place's zone history (goal: under 0.1 ms a keystroke).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <cstdio>
#include <string>
#include <vector>

#include "data/zone_history.h"

namespace {

using namespace velorin;

// Dates a century apart, as complete texts appear while a year is typed digit by digit.
std::vector<std::string> typedDates() {
  std::vector<std::string> dates;
  for (int year = 1900; year <= 2030; year += 7)
    for (int month : {1, 3, 7, 10, 12}) {
      char text[16];
      std::snprintf(text, sizeof text, "+15.%02d.%04d", month, year);
      dates.push_back(text);
    }
  return dates;
}

void ZoneInForcePerKeystroke(benchmark::State& state) {
  const std::vector<std::string> dates = typedDates();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zoneInForce("America/Sao_Paulo", dates[i], "14:00:00", 46.63));
    i = (i + 1) % dates.size();
  }
}
BENCHMARK(ZoneInForcePerKeystroke)->Unit(benchmark::kMicrosecond);

// A new place picked each time: the zone is opened again.
void ZoneInForceNewPlace(benchmark::State& state) {
  const QByteArray zones[] = {"America/Sao_Paulo", "Europe/Lisbon", "Europe/Berlin",
                              "America/New_York", "Australia/Sydney"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zoneInForce(zones[i], "+15.12.1985", "14:00:00", 0));
    i = (i + 1) % std::size(zones);
  }
}
BENCHMARK(ZoneInForceNewPlace)->Unit(benchmark::kMicrosecond);

}  // namespace
