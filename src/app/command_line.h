#pragma once
// The command line: `velorin [--home DIR] COMMAND [options]`. Every command is a thin layer
// over the functions the windows call.
#include <ostream>
#include <string>
#include <vector>

namespace velorin {

// Whether a command draws and so needs a QGuiApplication before runCommandLine.
bool commandDraws(const std::vector<std::string>& args);

// Exit codes: 0 done, 2 bad input (one line on `err` naming the field), 1 anything else.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace velorin
