#pragma once
// `velorin` without a command: the workstation. Runs the start-up (checks, start-up screen,
// language, fonts, settings, windows), shows the start-up chart, runs the windows' message loop
// and the shut-down. Needs a QApplication.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velorin {

struct WorkstationOptions {
  std::string home;        // --home DIR
  std::string screenshot;  // --screenshot FILE: save the windows as a PNG and quit
  std::string chartFile;   // FILE.aaf or FILE.csv: offered for import into the chart database
};
// The options when `args` start the workstation (only --home, --screenshot and one AAF or CSV
// chart file), else nothing.
std::optional<WorkstationOptions> workstationOptions(const std::vector<std::string>& args);

// Exit codes: 0 after a normal shut-down, 1 when start-up failed (the failure box was shown) or
// the screenshot could not be written.
int runWorkstation(const WorkstationOptions& options, std::ostream& out, std::ostream& err);

}  // namespace velorin
