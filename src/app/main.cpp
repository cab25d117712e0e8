#include <QApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "app/render.h"
#include "app/workstation.h"

namespace {

// While the application is made, Qt's platform plugin may find no display and stop the process
// after a few lines of its own: one line says so instead, with the plugin's first complaint
// ("could not connect to display :99"), and the exit code is 1.
QString platformComplaint;
void refuseWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (platformComplaint.isEmpty() && QByteArray(context.category).startsWith("qt.qpa")) platformComplaint = message;
    return;
  }
  const QString reason = platformComplaint.isEmpty() ? message : platformComplaint;
  std::cerr << "velorin: no display: " << reason.section('\n', 0, 0).toStdString() << "\n";
  std::_Exit(1);
}

template <class Application>
std::unique_ptr<Application> makeApplication(int& argc, char** argv) {
  const QtMessageHandler previous = qInstallMessageHandler(refuseWithoutDisplay);
  auto app = std::make_unique<Application>(argc, argv);
  qInstallMessageHandler(previous);
  return app;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    // No command: the workstation, with its windows; a screenshot needs no screen.
    if (auto options = velorin::workstationOptions(args)) {
      velorin::prepareGuiEnvironment(options->screenshot.empty() ? velorin::GuiUse::Windows
                                                                 : velorin::GuiUse::Pictures);
      const auto app = makeApplication<QApplication>(argc, argv);
      return velorin::runWorkstation(*options, std::cout, std::cerr);
    }
    // Commands that draw get their graphical application here, for the whole run.
    std::unique_ptr<QGuiApplication> gui;
    if (velorin::commandDraws(args)) {
      velorin::prepareGuiEnvironment(velorin::GuiUse::Pictures);
      gui = makeApplication<QGuiApplication>(argc, argv);
    }
    return velorin::runCommandLine(args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "velorin: " << e.what() << "\n";
    return 1;
  }
}
