#include "app/workstation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <cstdio>

#include "data/folders.h"
#include "data/startup.h"
#include "ui/main_window.h"
#include "ui/splash.h"
#include "ui/startup_windows.h"

namespace velorin {

std::optional<WorkstationOptions> workstationOptions(const std::vector<std::string>& args) {
  WorkstationOptions o;
  for (std::size_t i = 0; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return std::nullopt;
    if (args[i] == "--home") o.home = args[i + 1];
    else if (args[i] == "--screenshot") o.screenshot = args[i + 1];
    else return std::nullopt;
  }
  return o;
}

namespace {

// The first activation: the start-up chart of "MapaInicial" in the main window.
void showStartUpChart(TFormP& window, Workstation& ws) {
  const IniVelo& s = *ws.settings;
  auto entry = startUpChart(s.display.startChart, s, QDateTime::currentDateTimeUtc(),
                            ws.language.textUtf8("Mapa de Agora"));
  // A start-up chart that cannot be computed falls back to the default chart.
  if (!entry || window.showNatal(*entry) != EntryRefusal::None)
    window.showNatal(entryOf(s.defaultChart));
  ws.chartHistory.push_back(ws.workspace->natal().birth);
}

bool saveScreenshot(TFormP& window, const std::string& file) {
  QApplication::processEvents();
  return window.grab().save(QString::fromStdString(file), "PNG");
}

}  // namespace

int runWorkstation(const WorkstationOptions& options, std::ostream& out, std::ostream& err) {
  QElapsedTimer clock;
  clock.start();
  ScreenStartUpWindows windows;
  StartUp startUp(programFolder(options.home), VELORIN_VERSION, windows);
  if (!startUp.run()) return 1;
  std::unique_ptr<Workstation> state = startUp.takeWorkstation();
  TFormP& window = *windows.mainWindow();
  showStartUpChart(window, *state);
  window.show();
  QApplication::processEvents();
  const double seconds = clock.nsecsElapsed() / 1e9;

  int code = 0;
  if (!options.screenshot.empty()) {
    if (!saveScreenshot(window, options.screenshot)) {
      err << "velorin: cannot write " << options.screenshot << "\n";
      code = 1;
    }
  } else if (headlessPlatform()) {
    // Nothing may wait for a user who cannot see the windows.
    char line[112];
    std::snprintf(line, sizeof line, "velorin: started in %.3f s; no screen to show the windows on\n",
                  seconds);
    out << line << std::flush;
  } else {
    code = QApplication::exec();
  }
  windows.closeWindows();
  if (!shutDown(*state)) {
    err << "velorin: cannot write " << state->paths.settingsFile() << "\n";
    if (code == 0) code = 1;
  }
  return code;
}

}  // namespace velorin
