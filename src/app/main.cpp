#include <QApplication>
#include <QGuiApplication>
#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "app/render.h"
#include "app/workstation.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    // No command: the workstation, with its windows.
    if (auto options = velorin::workstationOptions(args)) {
      velorin::prepareGuiEnvironment();
      QApplication app(argc, argv);
      return velorin::runWorkstation(*options, std::cout, std::cerr);
    }
    // Commands that draw get their graphical application here, for the whole run.
    std::unique_ptr<QGuiApplication> gui;
    if (velorin::commandDraws(args)) {
      velorin::prepareGuiEnvironment();
      gui = std::make_unique<QGuiApplication>(argc, argv);
    }
    return velorin::runCommandLine(args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "velorin: " << e.what() << "\n";
    return 1;
  }
}
