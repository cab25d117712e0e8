#include "app/workstation.h"

#include "app/chart_copy.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "data/folders.h"
#include "data/safe_file.h"
#include "data/startup.h"
#include "ui/launcher.h"
#include "ui/main_window.h"
#include "ui/splash.h"
#include "ui/startup_windows.h"

namespace velorin {

namespace {

// A chart file the workstation offers for import: an AAF or CSV file by its name.
bool chartFileName(const std::string& arg) {
  const QString name = QString::fromStdString(arg);
  return !name.startsWith('-') && (name.endsWith(".aaf", Qt::CaseInsensitive) || name.endsWith(".csv", Qt::CaseInsensitive));
}

}  // namespace

std::optional<WorkstationOptions> workstationOptions(const std::vector<std::string>& args) {
  WorkstationOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (chartFileName(args[i]) && o.chartFile.empty()) {
      o.chartFile = args[i];
      continue;
    }
    if (i + 1 >= args.size()) return std::nullopt;
    if (args[i] == "--home") o.home = args[i + 1];
    else if (args[i] == "--screenshot" && !args[i + 1].empty()) o.screenshot = args[i + 1];
    else return std::nullopt;
    ++i;
  }
  return o;
}

namespace {

// The launcher above the main window, as they stand on the screen, in one picture; why it
// could not be written, empty when it was.
QString saveScreenshot(TFormB& launcher, TFormP* window, const std::string& file) {
  // A platform without a screen keeps its pointer over the bar's first button: the picture
  // shows the buttons as they are at rest.
  for (QWidget* w : launcher.findChildren<QWidget*>()) w->setAttribute(Qt::WA_UnderMouse, false);
  QApplication::processEvents();
  // A scaled screen grabs in device pixels; the picture keeps every one of them, so that it
  // is as sharp as the screen and shows the whole of both windows.
  QPixmap bar = launcher.isVisible() ? launcher.grab() : QPixmap();
  QPixmap chart = window && window->isVisible() ? window->grab() : QPixmap();
  bar.setDevicePixelRatio(1);
  chart.setDevicePixelRatio(1);
  QImage shot(std::max({bar.width(), chart.width(), 1}), std::max(bar.height() + chart.height(), 1),
              QImage::Format_RGB32);
  shot.fill(QColor(0x80, 0x80, 0x80));
  {
    QPainter p(&shot);
    p.drawPixmap(0, 0, bar);
    if (!chart.isNull()) p.drawPixmap(0, bar.height(), chart);
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!shot.save(&buffer, "PNG")) return "cannot write " + QString::fromStdString(file) + ": PNG encoding failed";
  return writeFileSafely(QString::fromStdString(file), png);
}

}  // namespace

int runWorkstation(const WorkstationOptions& options, std::ostream& out, std::ostream& err) {
  // A picture never replaces a device, a pipe or a file nobody may write.
  if (const QString why = refusedTarget(QString::fromStdString(options.screenshot));
      !options.screenshot.empty() && !why.isEmpty()) {
    err << why.toStdString() << "\n";
    return 2;
  }
  const QString chartFile = QFileInfo(QString::fromStdString(options.chartFile)).absoluteFilePath();
  if (!options.chartFile.empty() && !QFileInfo(chartFile).isFile()) {
    err << "velorin: invalid chart file: " << options.chartFile << " (no such file)\n";
    return 2;
  }
  QElapsedTimer clock;
  clock.start();
  ScreenStartUpWindows windows;
  StartUp startUp(programFolder(options.home), VELORIN_VERSION, windows);
  if (!startUp.run()) return 1;
  std::unique_ptr<Workstation> state = startUp.takeWorkstation();
  for (const std::string& line : state->settingWarnings) err << "velorin: warning: " << line << "\n";
  TFormB& launcher = *windows.launcher();
  if (TFormP* window = windows.mainWindow()) installChartCopy(*window, *state);
  // A picture is taken without waiting for anyone: the first run's configuration stays shut.
  if (!options.screenshot.empty()) launcher.openConfiguration = nullptr;
  // The launcher bar is an option; without it the main window's menus hold its commands.
  if (state->desktop.showLauncher != 0) launcher.show();
  // The first activation shows the start-up chart in the main window.
  launcher.firstActivation();
  QApplication::processEvents();
  const double seconds = clock.nsecsElapsed() / 1e9;

  int code = 0;
  if (!options.screenshot.empty()) {
    if (const QString error = saveScreenshot(launcher, windows.mainWindow(), options.screenshot);
        !error.isEmpty()) {
      err << "velorin: " << error.toStdString() << "\n";
      code = 1;
    }
  } else if (headlessPlatform()) {
    // Nothing may wait for a user who cannot see the windows.
    char line[112];
    std::snprintf(line, sizeof line, "velorin: started in %.3f s; no screen to show the windows on\n",
                  seconds);
    out << line << std::flush;
  } else {
    // A chart file opened with the program is offered for import once the windows are up.
    if (!options.chartFile.empty())
      QTimer::singleShot(0, &launcher, [&launcher, chartFile] { launcher.offerChartFileImport(chartFile); });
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
