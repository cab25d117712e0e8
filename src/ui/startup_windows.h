#pragma once
// The window layer of start-up: the start-up screen, the folder dialog for a missing folder,
// the glyph fonts, the application's title and hints, the launcher and the main window below
// it, and the failure box.
#include <memory>

#include "data/startup.h"

namespace velorin {

class TfSplash;
class TFormB;
class TFormP;

class ScreenStartUpWindows : public StartUpWindows {
 public:
  ScreenStartUpWindows();
  ~ScreenStartUpWindows() override;

  std::string chooseFolder(const std::string& caption, const std::string& startIn) override;
  void showStartUpScreen(const StartUpScreenTexts& texts, const Workstation& ws) override;
  void registerFonts(const std::string& filesFolder) override;
  void prepareApplication(const Workstation& ws) override;
  bool createLauncher(Workstation& ws) override;
  bool createMainWindow(Workstation& ws) override;
  void hideStartUpScreen() override;
  void showFailure(const StartUpFailure& failure) override;

  // Whether a window exists to run the message loop for.
  bool hasWindow() const { return hasWindow_; }
  // The launcher and the main window, once created.
  TFormB* launcher() const { return launcher_.get(); }
  TFormP* mainWindow() const { return mainWindow_.get(); }
  // Closes every window, before the shut-down.
  void closeWindows();
  // The start-up screen while it shows.
  TfSplash* startUpScreen() const { return splash_.get(); }
  // Closes the start-up screen.
  void closeStartUpScreen();

 private:
  std::unique_ptr<TfSplash> splash_;
  std::unique_ptr<TFormB> launcher_;
  std::unique_ptr<TFormP> mainWindow_;
  bool hasWindow_ = false;
  bool cursorSet_ = false;
};

// True on a platform without a screen to show windows on (offscreen, minimal): nothing may wait
// for the user there.
bool headlessPlatform();

// Hints show after 200 ms and stay 7 s.
inline constexpr int kHintShowDelayMs = 200;
inline constexpr int kHintHideDelayMs = 7000;

}  // namespace velorin
