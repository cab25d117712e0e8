/*
 * Runs the program's start-up as a chain of StartUp steps: each step fills part of the shared
 * Workstation, or records why it stopped through fail and returns false. run chains the checks so
 * that the first false ends the run, then calls the StartUpWindows layer between the data steps,
 * which see the state only through that interface. The Workstation is created in the constructor
 * and stays in state_ until takeWorkstation moves it out. shutDown later writes the last chart and
 * the desktop back and releases the modules. loadSettings repeats the settings part without checks
 * or windows, sharing startEphemeris and settingWarnings with the steps.
 */
#include "data/startup.h"

#include <QString>
#include <new>

#include "chart/ephemeris.h"
#include "config/ini_store.h"
#include "data/folders.h"

namespace velorin {

namespace {

// The two start-up screen words of one interface language; both point at string literals, so the
// table owns nothing.
struct ScreenWords {
  const char* version;
  const char* wait;
};

// By interface language 0..6.
const ScreenWords kScreenWords[kLanguageCount] = {
    {"Versão ", "Por favor, aguarde..."},
    {"Version ", "Please wait..."},
    {"Version ", "Attendez..."},
    {"Version ", "Espere, por favor..."},
    {"Versão ", "Aguarde..."},
    {"Versione ", "Aspetti per favore..."},
    {"Version ", "Bitte warten..."},
};

// The text depends on no language table, so checks that run before that table opens can use it
// too.
std::string startUpMessage() {
  return std::string("Impossível iniciar o Velorin ") + kEditionWord + "!";
}

}  // namespace

StartUpScreenTexts startUpScreenTexts(int language, const std::string& version) {
  // Any index outside the table, such as -1 or 7, falls back to Portuguese instead of reading past
  // kScreenWords.
  if (language < 0 || language >= kLanguageCount) language = kPortugueseBrazil;
  const ScreenWords& w = kScreenWords[language];
  // For example, language 2 and version "0.1.0" give "Version 0.1.0" and "Attendez... ", with the
  // trailing space.
  return {std::string(w.version) + version, std::string(w.wait) + " "};
}

Workstation::Workstation() = default;

Workstation::~Workstation() {
  // The global is cleared only when it points at this workstation's texts, so it never outlives
  // them, and a different set that is installed is left alone.
  if (&velorin::domainTexts() == &domainTexts) setDomainTexts(nullptr);
}

StartUp::StartUp(std::string_view programFolder, std::string version, StartUpWindows& windows)
    : version_(std::move(version)), windows_(windows), state_(std::make_unique<Workstation>()) {
  // The paths start from the program folder; the later steps replace entries through the overrides
  // and the folder dialogs.
  state_->paths = ProgramPaths(programFolder);
}

// A message set earlier, such as the translated one from startSettings, is kept; the reason is
// replaced each time. Because fail always returns false, a step can end with return fail(...).
bool StartUp::fail(std::string reason) {
  if (failure_.message.empty()) failure_.message = startUpMessage();
  failure_.reason = std::move(reason);
  return false;
}

bool StartUp::run() {
  // && stops at the first false, so no later check runs on a state that an earlier one rejected;
  // fail has already recorded that failure.
  const bool checked = checkSettingsFile() && applyFolderOverrides() && checkTableFolders() &&
                       checkTableFiles() && checkEphemerisFolder() && openLanguage();
  if (!checked) {
    windows_.showFailure(failure_);
    return false;
  }
  Workstation& ws = *state_;
  windows_.registerFonts(ws.paths[Folder::Files]);
  // "Idioma" is read straight from the file because the settings record is not loaded until
  // startSettings.
  windows_.showStartUpScreen(
      startUpScreenTexts(readDesktopInt(ws.paths.settingsFile(), "Idioma"), version_), ws);
  windows_.prepareApplication(ws);
  // From here a failure does not return at once; each later step runs only while ok holds, so the
  // start-up screen is hidden before any failure box appears.
  bool ok = openDataModules() && startSettings();
  if (ok && !windows_.createLauncher(ws)) ok = fail("the launcher could not be created");
  if (ok) ok = openChartTables();
  if (ok && !windows_.createMainWindow(ws)) ok = fail("the main window could not be created");
  windows_.hideStartUpScreen();
  if (!ok) windows_.showFailure(failure_);
  return ok;
}

bool StartUp::checkSettingsFile() {
  // placeUserFiles reports failure as non-empty text; empty text means success.
  if (std::string error = placeUserFiles(state_->paths); !error.empty()) return fail(error);
  // Always the built-in configuration folder: the overrides are read from this file.
  SettingsFileStatus status = ensureSettingsFile(state_->paths[Folder::Configuration]);
  if (!status.ok) return fail(status.error);
  // created means the settings file was made at this start, which marks the first run.
  state_->firstRun = status.created;
  state_->settingWarnings = status.warnings;
  return true;
}

bool StartUp::applyFolderOverrides() {
  IniStore ini;
  if (!ini.load(state_->paths.settingsFile()))
    return fail("cannot read the settings file: " + state_->paths.settingsFile());
  // After this the paths, the settings file among them, may point elsewhere.
  state_->paths.applyOverrides(ini);
  return true;
}

bool StartUp::askForFolder(Folder folder, const char* caption) {
  std::string chosen = windows_.chooseFolder(caption, state_->paths.program());
  // A cancelled dialog gives empty text; a folder that does not exist counts the same, so the path
  // only ever changes to an existing folder.
  if (chosen.empty() || !folderExists(chosen)) return false;
  state_->paths.set(folder, chosen);
  // Written at once, so that the next start finds it.
  writePathKey(state_->paths.settingsFile(), folderInfo(folder).pathKey, state_->paths[folder]);
  return true;
}

bool StartUp::checkTableFolders() {
  for (const TableFolderInfo& t : tableFolders()) {
    if (folderExists(state_->paths[t.folder])) continue;
    // The message names the old path, because set is called only when a folder is accepted.
    if (!askForFolder(t.folder, t.caption))
      return fail("missing folder: " + state_->paths[t.folder]);
  }
  return true;
}

bool StartUp::checkTableFiles() {
  // Stops at the first file that findFile does not find; files of later folders are not checked.
  for (const TableFolderInfo& t : tableFolders())
    for (const char* file : t.files)
      if (!findFile(state_->paths[t.folder], file))
        return fail("missing table file: " + state_->paths[t.folder] + file);
  return true;
}

bool StartUp::checkEphemerisFolder() {
  if (folderExists(state_->paths[Folder::Ephemeris])) return true;
  if (askForFolder(Folder::Ephemeris, "Efemérides")) return true;
  return fail("missing ephemeris folder: " + state_->paths[Folder::Ephemeris]);
}

bool StartUp::openLanguage() {
  Workstation& ws = *state_;
  if (!ws.language.open(QString::fromStdString(ws.paths[Folder::Language])))
    return fail(ws.language.lastError().toStdString());
  // The language comes from "Idioma" here, and startSettings sets it again from the desktop
  // settings.
  ws.language.initialise(readDesktopInt(ws.paths.settingsFile(), "Idioma"));
  // Installs this workstation's domain texts globally; the Workstation destructor undoes this.
  setDomainTexts(&ws.domainTexts);
  return true;
}

// The atlas, conjunction, colour-scheme and Arabic-part modules open their tables here.
bool StartUp::openDataModules() {
  Workstation& ws = *state_;
  ws.atlas = std::make_unique<Atlas>();
  if (!ws.atlas->open(QString::fromStdString(ws.paths[Folder::Atlas])))
    return fail(ws.atlas->lastError().toStdString());
  ws.conjunctions = std::make_unique<TaqCNJ>();
  if (!ws.conjunctions->open(QString::fromStdString(ws.paths[Folder::Conjunctions])))
    return fail(ws.conjunctions->lastError().toStdString());
  ws.arabicParts = std::make_unique<TaqPTA>();
  if (!ws.arabicParts->open(QString::fromStdString(ws.paths[Folder::ArabicParts])))
    return fail(ws.arabicParts->lastError().toStdString());
  return true;
}

bool StartUp::startSettings() {
  Workstation& ws = *state_;
  ws.startedAt = QDateTime::currentDateTime();
  // One handler covers all three allocations.
  try {
    ws.settings = std::make_unique<IniVelo>();
    ws.workspace = std::make_unique<Workspace>();
    ws.chartHistory.reserve(kChartHistoryCapacity);
  } catch (const std::bad_alloc&) {
    // With settings null, shutDown writes nothing, so a failed start leaves the file as it was.
    ws.settings.reset();
    ws.workspace.reset();
    // Set before fail so that fail keeps this translated message.
    failure_.message = ws.language.textUtf8("MsgFim") + " Velorin " + kEditionWord + "!";
    return fail("out of memory");
  }
  // Missing sections are written with their defaults; a file that cannot be read leaves them.
  std::vector<SettingProblem> problems;
  // Each reader adds the values it had to replace to problems; these then become one warning line
  // each.
  updateIniFile(ws.paths.settingsFile(), [&](IniStore& ini) {
    *ws.settings = readIniVelo(ini, &problems);
    ws.desktop = readDesktopSettings(ini, &problems);
  });
  const std::vector<std::string> lines = settingWarnings(ws.paths.settingsFile(), problems);
  ws.settingWarnings.insert(ws.settingWarnings.end(), lines.begin(), lines.end());
  const IniVelo& s = *ws.settings;
  // A non-zero start type wins and zero means the last one used: start 0 and last 2 give 2.
  ws.workspace->zodiacType =
      s.display.startZodiacType != 0 ? s.display.startZodiacType : ws.desktop.lastZodiacType;
  ws.language.initialise(ws.desktop.language);
  // The desktop keeps the language the table actually took, so shut-down saves the language in
  // use.
  ws.desktop.language = ws.language.language();
  if (ws.atlas) ws.atlas->setLanguage(ws.language.language());
  ws.nodeBody = s.technique.meanNode ? -13 : 13;
  startEphemeris(ws.paths);
  // The history starts with the single last chart from the settings; shutDown saves its last
  // entry.
  ws.chartHistory.assign(1, s.lastChart);
  for (int slot = 1; slot <= 4; ++slot) ws.workspace->slot(slot).birth = s.defaultChart;
  return true;
}

bool StartUp::openChartTables() {
  Workstation& ws = *state_;
  ws.charts = std::make_unique<TaqMPP>();
  if (!ws.charts->open(QString::fromStdString(ws.paths[Folder::Charts])))
    return fail(ws.charts->lastError().toStdString());
  return true;
}

void startEphemeris(const ProgramPaths& paths) {
  setEphemerisPath(paths[Folder::Ephemeris]);
  findEphemerisRange(paths[Folder::Ephemeris]);
}

std::vector<std::string> settingWarnings(const std::string& file, const std::vector<SettingProblem>& problems) {
  std::vector<std::string> lines;
  for (const SettingProblem& p : problems) lines.push_back(file + ": " + describe(p));
  return lines;
}

// Covers the settings file, the overrides and the ephemeris without windows; a missing folder is
// not asked for.
bool loadSettings(const std::string& programFolder, ProgramPaths& paths, IniVelo& settings,
                  DesktopSettings& desktop, std::string* error, std::vector<std::string>* warnings) {
  paths = ProgramPaths(programFolder);
  if (std::string placed = placeUserFiles(paths); !placed.empty()) {
    if (error) *error = placed;
    return false;
  }
  const std::string builtInSettings = paths.settingsFile();
  SettingsFileStatus status = ensureSettingsFile(paths[Folder::Configuration]);
  if (!status.ok) {
    if (error) *error = status.error;
    return false;
  }
  if (warnings) warnings->insert(warnings->end(), status.warnings.begin(), status.warnings.end());
  IniStore ini;
  if (!ini.load(paths.settingsFile())) {
    if (error) *error = "cannot read " + paths.settingsFile();
    return false;
  }
  paths.applyOverrides(ini);
  // An override may move the settings file; only then is the store read again, from the new file.
  if (paths.settingsFile() != builtInSettings &&
      !ini.load(paths.settingsFile())) {
    if (error) *error = "cannot read " + paths.settingsFile();
    return false;
  }
  std::vector<SettingProblem> problems;
  settings = readIniVelo(ini, &problems);
  desktop = readDesktopSettings(ini, &problems);
  if (warnings) {
    const std::vector<std::string> lines = settingWarnings(paths.settingsFile(), problems);
    warnings->insert(warnings->end(), lines.begin(), lines.end());
  }
  startEphemeris(paths);
  return true;
}

bool shutDown(Workstation& ws) {
  closeEphemeris();
  bool written = true;
  if (ws.settings) {
    // With an empty history, the chart read at start-up is written back unchanged.
    const BirthData& last =
        ws.chartHistory.empty() ? ws.settings->lastChart : ws.chartHistory.back();
    written = updateIniFile(ws.paths.settingsFile(), [&](IniStore& ini) {
      writeBirthData(ini, kLastChartSection, last);
      writeDesktopSettings(ini, ws.desktop);
    });
  }
  // The atlas and the chart database are closed before release; the other modules are only
  // released.
  if (ws.atlas) ws.atlas->close();
  ws.atlas.reset();
  ws.conjunctions.reset();
  ws.arabicParts.reset();
  if (ws.charts) ws.charts->close();
  ws.charts.reset();
  ws.chartHistory.clear();
  ws.chartHistory.shrink_to_fit();
  ws.workspace.reset();
  ws.settings.reset();
  // Only the write of the settings file can make this false.
  return written;
}

}  // namespace velorin
