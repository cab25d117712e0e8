#include <QGuiApplication>
#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "app/render.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Commands that draw get their graphical application here, for the whole run.
  std::unique_ptr<QGuiApplication> gui;
  if (velorin::commandDraws(args)) {
    velorin::prepareGuiEnvironment();
    gui = std::make_unique<QGuiApplication>(argc, argv);
  }
  try {
    return velorin::runCommandLine(args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "velorin: " << e.what() << "\n";
    return 1;
  }
}
