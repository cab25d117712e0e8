#pragma once
// The chart of the tab the main window shows, written as `velorin chart` prints it for the same
// birth data, technique and settings: the readable text and the `--json` line. Ctrl+C in the
// main window puts both on the clipboard (text/plain and application/json).
#include <string>

namespace velorin {

class TFormP;
struct Workstation;

struct ChartCopy {
  std::string text;
  std::string json;
};

// From what the window holds: the chart of the technique shown and the result tables it
// computed for it, through the writers of the command line.
ChartCopy chartCopyOf(const TFormP& window, const Workstation& ws);

// Lets the window's Ctrl+C copy its chart.
void installChartCopy(TFormP& window, const Workstation& ws);

}  // namespace velorin
