#include <iostream>

#include "app/command_line.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    return velorin::runCommandLine(args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "velorin: " << e.what() << "\n";
    return 1;
  }
}
