#pragma once
// Start-up and shut-down of the workstation. Start-up checks the settings file and the program
// folders, opens the language table, and builds, once, the state that the windows share (the
// Workstation below); shut-down closes the ephemeris and saves the last chart and the desktop.
//
// The steps run in this order (StartUp::run); a failing check shows the failure and stops:
//   1. settings file      V0Def.INI must exist; a missing V0.INI is made from it (first run)
//   2. folder overrides   section "Path" of V0.INI relocates folders ("&" keeps the built-in)
//   3. table folders      a missing one is asked for (folder dialog) and written to "Path"
//   4. table files        every table file of those folders must exist
//   5. ephemeris folder   asked for when missing
//   6. language           "Lng.DB" opened; the glyph fonts registered; the start-up screen
//                         shown in the stored language
//   7. application        hint delays and the application title
//   8. data modules       atlas, conjunctions, colour schemes, Arabic parts
//   9. settings           all of V0.INI read, the ephemeris folder and range set, the chart
//                         history and the chart slots filled
//  10. launcher           (the window layer)
//  11. chart tables       the chart database
//  12. main window        (the window layer)
//  13. ready              the start-up screen goes, the message loop may run
//
// The window layer takes part through StartUpWindows; a test answers it with a fake.
#include <QDateTime>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_record.h"
#include "config/settings.h"
#include "data/arabic_parts_table.h"
#include "data/atlas.h"
#include "data/chart_database.h"
#include "data/conjunction_table.h"
#include "data/language.h"
#include "data/program_paths.h"

namespace velorin {

// The edition word: the application title is "Velorin " and the edition word.
inline constexpr const char* kEditionWord = "Brisel";
inline constexpr std::size_t kChartHistoryCapacity = 100;

// The texts of the start-up screen in the interface language ("Idioma" outside 0..6 shows
// Portuguese): the version line (the version word and the number) and the wait text.
struct StartUpScreenTexts {
  std::string versionLine;  // "Versão 0.1.0"
  std::string waitText;     // "Por favor, aguarde... "
};
StartUpScreenTexts startUpScreenTexts(int language, const std::string& version);

// Why start-up stopped: the text of the failure box and, for the log of a developer, the cause.
struct StartUpFailure {
  std::string message;  // "Impossível iniciar o Velorin Brisel!"
  std::string reason;   // "missing table file: .../_ATP/AtlasM.DB"
};

// The state that start-up creates once and hands to the windows: the folders, the settings
// record and the desktop, the chart slots and the chart history, the language table.
struct Workstation {
  Workstation();
  ~Workstation();  // restores the built-in domain texts if this one's are installed
  Workstation(const Workstation&) = delete;
  Workstation& operator=(const Workstation&) = delete;

  ProgramPaths paths;
  bool firstRun = false;  // V0.INI was made at this start: the configuration dialog opens once
  // What start-up found wrong in V0.INI and stood in for: a line each, naming file, key and value.
  std::vector<std::string> settingWarnings;
  QDateTime startedAt;

  LanguageTable language;
  LanguageDomainTexts domainTexts{language};

  // Allocated by the settings start-up, released by the shut-down.
  std::unique_ptr<IniVelo> settings;
  DesktopSettings desktop;
  std::unique_ptr<Workspace> workspace;
  std::vector<BirthData> chartHistory;  // entry 0 is "Último Mapa" at start
  int nodeBody = 13;                    // 13 the true node, -13 the mean node
  // The atlas, open from the data modules step to the shut-down.
  std::unique_ptr<Atlas> atlas;
  // The great conjunctions, open from the data modules step to the shut-down.
  std::unique_ptr<TaqCNJ> conjunctions;
  // The Arabic-part definitions, open from the data modules step to the shut-down.
  std::unique_ptr<TaqPTA> arabicParts;
  // The chart database, open from the chart tables step to the shut-down.
  std::unique_ptr<TaqMPP> charts;
};

// What start-up asks of the window layer. Every step but the folder choice has a default that
// does nothing, so the command line and tests run start-up without windows.
class StartUpWindows {
 public:
  virtual ~StartUpWindows() = default;
  // A folder dialog titled `caption`, starting in `startIn`; empty when the user cancels.
  virtual std::string chooseFolder(const std::string& caption, const std::string& startIn) = 0;
  virtual void showStartUpScreen(const StartUpScreenTexts&, const Workstation&) {}
  // Registers the glyph fonts of the files folder that the system does not know yet.
  virtual void registerFonts(const std::string& /*filesFolder*/) {}
  virtual void prepareApplication(const Workstation&) {}
  virtual bool createLauncher(Workstation&) { return true; }
  virtual bool createMainWindow(Workstation&) { return true; }
  virtual void hideStartUpScreen() {}
  virtual void showFailure(const StartUpFailure&) {}
};

class StartUp {
 public:
  StartUp(std::string_view programFolder, std::string version, StartUpWindows& windows);

  // Runs every step in order; false when one failed (the failure has been shown).
  bool run();

  // The steps, for callers that run part of them. Each returns false after a failure.
  bool checkSettingsFile();
  bool applyFolderOverrides();
  bool checkTableFolders();
  bool checkTableFiles();
  bool checkEphemerisFolder();
  bool openLanguage();
  bool openDataModules();
  bool startSettings();
  bool openChartTables();

  const StartUpFailure& failure() const { return failure_; }
  Workstation& workstation() { return *state_; }
  // The state, for the windows to keep; start-up is over.
  std::unique_ptr<Workstation> takeWorkstation() { return std::move(state_); }

 private:
  bool fail(std::string reason);
  // Asks for a missing folder and writes it to section "Path"; false when the user cancels.
  bool askForFolder(Folder folder, const char* caption);

  std::string version_;
  StartUpWindows& windows_;
  std::unique_ptr<Workstation> state_;
  StartUpFailure failure_;
};

// The settings start-up without the checks, for the command line: reads the settings
// (completing the file), applies the "Path" overrides and sets the ephemeris folder and range.
// False when the settings file cannot be made or read (`error` says why). Values the settings'
// keys do not take, and a damaged file made again, are told in `warnings`, one line each
// naming the file.
bool loadSettings(const std::string& programFolder, ProgramPaths& paths, IniVelo& settings,
                  DesktopSettings& desktop, std::string* error,
                  std::vector<std::string>* warnings = nullptr);
// One line per problem, naming the file, the key and the value.
std::vector<std::string> settingWarnings(const std::string& file, const std::vector<SettingProblem>& problems);
// Sets the ephemeris folder of the folder record and finds the date range of its files.
void startEphemeris(const ProgramPaths& paths);

// Shut-down: closes the ephemeris, writes "Último Mapa" from the last entry of the chart
// history and then the "Desktop" section, and releases the memory blocks. False when the
// settings file could not be written.
bool shutDown(Workstation& state);

}  // namespace velorin
