#include "ui/startup_windows.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QHelpEvent>
#include <QMessageBox>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>
#include <iostream>

#include "drawing/glyphs.h"
#include "ui/config_dialog.h"
#include "ui/focus_frame.h"
#include "ui/launcher.h"
#include "ui/main_window.h"
#include "ui/splash.h"

namespace velorin {

namespace {

// The hint delays of the whole application: a hint shows 200 ms after the pointer stops and
// stays 7 s.
class HintStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* ret) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return kHintShowDelayMs;
    return QProxyStyle::styleHint(hint, option, widget, ret);
  }
};

class HintDuration : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::ToolTip || widget == nullptr || widget->toolTip().isEmpty())
      return false;
    auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), widget->toolTip(), widget, {}, kHintHideDelayMs);
    return true;
  }
};

}  // namespace

bool headlessPlatform() {
  const QString platform = QGuiApplication::platformName();
  return platform == "offscreen" || platform == "minimal";
}

ScreenStartUpWindows::ScreenStartUpWindows() {
  // The hourglass from the first step until the windows are up.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  cursorSet_ = true;
}

ScreenStartUpWindows::~ScreenStartUpWindows() {
  if (launcher_) launcher_->setMainWindow(nullptr);
  mainWindow_.reset();
  launcher_.reset();
  if (cursorSet_) QApplication::restoreOverrideCursor();
}

std::string ScreenStartUpWindows::chooseFolder(const std::string& caption,
                                               const std::string& startIn) {
  if (headlessPlatform()) return {};
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  // Read-only: the dialog offers no button for making a new folder.
  const QString folder = QFileDialog::getExistingDirectory(
      nullptr, QString::fromStdString(caption), QString::fromStdString(startIn),
      QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
  QApplication::restoreOverrideCursor();
  return folder.toStdString();
}

void ScreenStartUpWindows::showStartUpScreen(const StartUpScreenTexts& texts,
                                             const Workstation& ws) {
  auto picture = findFile(ws.paths[Folder::Images], "SPLASH.BMP");
  splash_ =
      std::make_unique<TfSplash>(texts, picture ? QString::fromStdString(*picture) : QString());
  splash_->showCentred();
}

void ScreenStartUpWindows::registerFonts(const std::string& filesFolder) {
  registerGlyphFonts(QString::fromStdString(filesFolder));
}

void ScreenStartUpWindows::prepareApplication(const Workstation&) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (app == nullptr) return;
  app->setStyle(new HintStyle);
  app->installEventFilter(new HintDuration(app));
  showKeyboardFocus(*app);
  QGuiApplication::setApplicationDisplayName(QString("Velorin ") + kEditionWord);
}

// The launcher is created hidden; the caller shows it once start-up is over.
bool ScreenStartUpWindows::createLauncher(Workstation& ws) {
  launcher_ = std::make_unique<TFormB>(ws);
  return true;
}

// The main window is created hidden; the launcher's first activation shows it with the
// start-up chart.
bool ScreenStartUpWindows::createMainWindow(Workstation& ws) {
  mainWindow_ = std::make_unique<TFormP>(ws);
  if (launcher_) {
    launcher_->setMainWindow(mainWindow_.get());
    // A modal dialog would wait for a user who cannot see it on a platform without a screen.
    if (!headlessPlatform())
      launcher_->openConfiguration = [this, &ws](int page) {
        TfConfig::open(ws, mainWindow_.get(), page, launcher_.get());
      };
    launcher_->updateCommands();
  }
  hasWindow_ = true;
  return true;
}

void ScreenStartUpWindows::closeWindows() {
  if (launcher_) launcher_->setMainWindow(nullptr);
  if (mainWindow_) mainWindow_->close();
  mainWindow_.reset();
  if (launcher_) launcher_->close();
  launcher_.reset();
  closeStartUpScreen();
}

void ScreenStartUpWindows::hideStartUpScreen() {
  if (cursorSet_) {
    QApplication::restoreOverrideCursor();
    cursorSet_ = false;
  }
  // With no window yet, the caller keeps the screen up for a moment.
  if (hasWindow_) closeStartUpScreen();
}

void ScreenStartUpWindows::closeStartUpScreen() { splash_.reset(); }

void ScreenStartUpWindows::showFailure(const StartUpFailure& failure) {
  closeStartUpScreen();
  if (cursorSet_) {
    QApplication::restoreOverrideCursor();
    cursorSet_ = false;
  }
  std::cerr << "velorin: " << failure.message << " (" << failure.reason << ")\n";
  if (headlessPlatform()) return;
  QMessageBox box(QMessageBox::Critical, QString("Velorin ") + kEditionWord,
                  QString::fromStdString(failure.message), QMessageBox::Ok);
  box.setDetailedText(QString::fromStdString(failure.reason));
  box.exec();
}

}  // namespace velorin
