#pragma once
// The command line: `velorin [--home DIR] COMMAND [options]`. Every command is a thin layer
// over the functions the windows call.
#include <ostream>
#include <string>
#include <vector>

namespace velorin {

// Exit codes: 0 done, 2 bad input (one line on `err` naming the field), 1 anything else.
// Whether a command draws and so needs a QGuiApplication before runCommandLine.
bool commandDraws(const std::vector<std::string>& args);

// Whether the arguments name no command (at most "--home DIR"): the workstation starts, and
// needs a QApplication before runWorkstation (workstation.h).
bool startsWorkstation(const std::vector<std::string>& args);

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace velorin
