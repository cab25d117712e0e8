#pragma once
// Small helpers shared by the chart tests.
#include <array>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart_record.h"
#include "chart/pipeline.h"
#include "foundations/text.h"

namespace velorin::testing {

// Runs swetest on the installed data files and returns its output lines.
inline std::vector<std::string> swetestLines(const std::string& args) {
  std::string command = "swetest " + args + " -head -edir" VELORIN_EPHE_DIR " 2>&1";
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return lines;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) lines.emplace_back(line);
  pclose(pipe);
  return lines;
}

// The last number of each line, by the label before it ("house  1", "Ascendant", ...).
inline std::map<std::string, double> swetestHouses(double jdUT, double longitudeEast,
                                                   double latitude, char system) {
  char args[200];
  std::snprintf(args, sizeof args, "-bj%.10f -ut -p -house%.10f,%.10f,%c -fPl", jdUT, longitudeEast,
                latitude, system);
  std::map<std::string, double> values;
  for (const std::string& line : swetestLines(args)) {
    auto end = line.find_last_not_of(" \n");
    auto start = line.find_last_of(' ', end);
    if (end == std::string::npos || start == std::string::npos) continue;
    std::string label = line.substr(0, start);
    label.erase(label.find_last_not_of(' ') + 1);
    values[label] = std::stod(line.substr(start + 1, end - start));
  }
  return values;
}

// A chart with the given cusps 1..12 (and 0 = 12, 13 = 1).
inline std::array<double, 14> cuspsOf(const std::array<double, 12>& c) {
  std::array<double, 14> cusps{};
  for (std::size_t i = 0; i < 12; ++i) cusps[i + 1] = c[i];
  cusps[0] = cusps[12];
  cusps[13] = cusps[1];
  return cusps;
}

// Equal houses of 30 degrees starting at `first`.
inline std::array<double, 14> equalCusps(double first) {
  std::array<double, 12> c{};
  for (std::size_t i = 0; i < 12; ++i) {
    double v = first + 30.0 * static_cast<double>(i);
    c[i] = v >= 360 ? v - 360 : v;
  }
  return cuspsOf(c);
}

// Births spread over a century and a half and the globe, as a research collection has them;
// some dates (31.02, 30.02, 31.04, ...) are no calendar dates.
inline std::vector<BirthEntry> spreadBirths(int count) {
  std::vector<BirthEntry> births;
  for (int n = 0; n < count; ++n) {
    BirthEntry e;
    e.date = formatInt(2, '0', 1 + n % 31) + "." + formatInt(2, '0', 1 + n % 12) + "." + std::to_string(1900 + n % 120);
    e.time = formatInt(2, '0', n % 24) + ":" + formatInt(2, '0', (n * 7) % 60) + ":00";
    e.zone = "03.00 W";
    e.latitude = formatInt(2, '0', n % 66) + ".10.00 " + (n % 2 ? "N" : "S");
    e.longitude = formatInt(3, '0', (n * 13) % 180) + ".20.00 " + (n % 3 ? "W" : "E");
    births.push_back(e);
  }
  return births;
}

}  // namespace velorin::testing
