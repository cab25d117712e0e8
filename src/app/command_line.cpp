#include "app/command_line.h"

namespace velorin {

namespace {

constexpr const char* kUsage =
    "usage: velorin [--home DIR] [--version | --help]\n";

}  // namespace

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    out << kUsage;
    return 0;
  }
  if (args[0] == "--version") {
    out << "velorin " << VELORIN_VERSION << "\n";
    return 0;
  }
  err << "unknown command: " << args[0] << "\n";
  return 2;
}

}  // namespace velorin
