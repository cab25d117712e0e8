#include "app/workstation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "data/folders.h"
#include "data/startup.h"
#include "ui/splash.h"
#include "ui/startup_windows.h"

namespace velorin {

namespace {

// How long the start-up screen stays when no window follows it.
constexpr int kScreenAloneMs = 1500;

}  // namespace

int runWorkstation(const std::string& home, std::ostream& out, std::ostream& err) {
  QElapsedTimer clock;
  clock.start();
  ScreenStartUpWindows windows;
  StartUp startUp(programFolder(home), VELORIN_VERSION, windows);
  if (!startUp.run()) return 1;
  std::unique_ptr<Workstation> state = startUp.takeWorkstation();
  const double seconds = clock.nsecsElapsed() / 1e9;

  int code = 0;
  if (windows.hasWindow()) {
    code = QApplication::exec();
  } else {
    // The launcher and the main window are not there yet: say so, and let the start-up screen
    // be seen for a moment where there is a screen.
    char line[96];
    std::snprintf(line, sizeof line, "velorin: started in %.3f s; no window to show yet\n",
                  seconds);
    out << line << std::flush;
    if (!headlessPlatform() && windows.startUpScreen() != nullptr) {
      QTimer::singleShot(kScreenAloneMs, [] { QCoreApplication::quit(); });
      QApplication::exec();
    }
    windows.closeStartUpScreen();
  }
  if (!shutDown(*state)) {
    err << "velorin: cannot write " << state->paths.settingsFile() << "\n";
    if (code == 0) code = 1;
  }
  return code;
}

}  // namespace velorin
