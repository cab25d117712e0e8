/*
 * Runs start-up against a private copy of a complete program folder, using a fake window layer. It
 * covers the checks for settings defaults, table files and folders; folders asked through a dialog
 * and written back to section "Path"; the start-up screen's language; the workstation that
 * results; shutDown saving; and the command-line loader. The model folder is built once for the
 * suite and copied into each test's own temporary folder. The ephemeris that run() opens is closed
 * after every test.
 */
#include "data/startup.h"

#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>

#include "chart/ephemeris.h"
#include "config/ini_store.h"
#include "config/temp_folder.h"
#include "data/folders.h"
#include "data/table_schemas.h"
#include "foundations/calendar.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// The window layer of a test: answers the folder dialog and notes what start-up showed.
class FakeWindows : public StartUpWindows {
 public:
  // Records every caption asked and the folder the dialog starts in. It returns the preset answer,
  // where an empty string stands for a cancelled dialog.
  std::string chooseFolder(const std::string& caption, const std::string& startIn) override {
    asked.push_back(caption);
    askedIn = startIn;
    return answer;
  }
  // Keeps a copy of the texts so tests can check the language the screen used.
  void showStartUpScreen(const StartUpScreenTexts& texts, const Workstation&) override {
    screen = texts;
  }
  void registerFonts(const std::string& folder) override { fontFolder = folder; }
  // The assignment both records the call and reports success to start-up.
  bool createLauncher(Workstation&) override { return launcher = true; }
  bool createMainWindow(Workstation&) override { return mainWindow = true; }
  void showFailure(const StartUpFailure& f) override { failure = f; }

  std::string answer;  // the folder the "user" picks; empty cancels
  std::vector<std::string> asked;
  std::string askedIn;
  std::optional<StartUpScreenTexts> screen;
  std::string fontFolder;
  bool launcher = false, mainWindow = false;
  std::optional<StartUpFailure> failure;
};

// A complete program folder: the settings defaults, every table file (empty but the language
// table, which is the one the build makes), and the system's ephemeris folder. Made once, copied
// for each test.
class StartUpTest : public ::testing::Test {
 protected:
  // The language table is copied from the build because the screen texts and captions read it.
  // Every other table is created empty from its schema, in the folder its schema names. No V0.INI
  // is made, so the first run in each test makes it.
  static void SetUpTestSuite() {
    model = new TempFolder;
    const fs::path root(model->path());
    fs::create_directories(root / "_CFG");
    fs::copy_file(VELORIN_DATA_DIR "/V0Def.INI", root / "_CFG/V0Def.INI");
    for (const TableSchema* s : allTableSchemas()) {
      const fs::path folder = root / s->folderKey.toStdString();
      fs::create_directories(folder);
      const fs::path file = folder / s->fileName.toStdString();
      // Compares by address, relying on lngSchema() returning the same object that
      // allTableSchemas() lists.
      if (s == &lngSchema())
        fs::copy_file(VELORIN_BUILD_PROGRAM_DIR "_LNG/Lng.DB", file);
      else
        ASSERT_TRUE(createTable(QString::fromStdString(file.string()), *s, nullptr));
    }
  }
  static void TearDownTestSuite() {
    delete model;
    model = nullptr;
  }
  // A recursive copy per test lets each test rename or delete files without touching the model or
  // other tests.
  void SetUp() override { fs::copy(model->path(), home.path(), fs::copy_options::recursive); }
  // Closes the ephemeris that a successful run opened, so the next test starts without it.
  void TearDown() override { closeEphemeris(); }

  // Appends the relative path straight to home.path(), so that path must end in a separator, as
  // the "_ATP/"-style comparisons expect.
  std::string program(const std::string& relative = "") const { return home.path() + relative; }
  std::string settingsFile() const { return program("_CFG/V0.INI"); }
  // Makes V0.INI from the defaults before writing one key, so the file start-up reads holds every
  // default plus that key.
  void setKey(const char* section, const char* key, const std::string& value) {
    if (!fs::exists(settingsFile())) fs::copy_file(program("_CFG/V0Def.INI"), settingsFile());
    ASSERT_TRUE(updateIniFile(settingsFile(),
                              [&](IniStore& ini) { ini.writeString(section, key, value); }));
  }
  // The "(missing)" default tells an absent key apart from one stored empty.
  std::string key(const char* section, const char* key) const {
    IniStore ini;
    ini.load(settingsFile());
    return ini.readString(section, key, "(missing)");
  }

  static TempFolder* model;
  TempFolder home;
  FakeWindows windows;
};

TempFolder* StartUpTest::model = nullptr;

// A full start asks for no folder, registers fonts from _ARQ/ and shows the screen in the default
// Portuguese. It also fills one history entry equal to the last chart and puts the default chart
// in all four workspace slots.
TEST_F(StartUpTest, ACompleteProgramFolderStarts) {
  StartUp start(program(), "1.2.3", windows);
  ASSERT_TRUE(start.run()) << start.failure().reason;
  EXPECT_FALSE(windows.failure);
  EXPECT_TRUE(windows.launcher && windows.mainWindow);
  EXPECT_EQ(windows.fontFolder, program("_ARQ/"));
  ASSERT_TRUE(windows.screen);
  EXPECT_EQ(windows.screen->versionLine, "Versão 1.2.3");
  EXPECT_EQ(windows.screen->waitText, "Por favor, aguarde... ");
  EXPECT_TRUE(windows.asked.empty());

  Workstation& ws = start.workstation();
  EXPECT_EQ(ws.paths[Folder::Atlas], program("_ATP/"));
  // The ephemeris path points to the system folder, not to one inside the program folder.
  EXPECT_EQ(ws.paths[Folder::Ephemeris], "/usr/share/libswe/ephe/");
  ASSERT_TRUE(ws.settings && ws.workspace);
  ASSERT_EQ(ws.chartHistory.size(), 1u);
  EXPECT_EQ(ws.chartHistory[0], ws.settings->lastChart);
  for (int slot = 1; slot <= 4; ++slot)
    EXPECT_EQ(ws.workspace->slot(slot).birth, ws.settings->defaultChart) << slot;
  EXPECT_EQ(ws.workspace->zodiacType, 1);
  EXPECT_EQ(ws.nodeBody, 13);
  // A real range proves the ephemeris was opened.
  EXPECT_LT(ephemerisRange().first, ephemerisRange().last);
  // The core now speaks the language table.
  EXPECT_EQ(&domainTexts(), &ws.domainTexts);
}

// A deleted V0.INI is made again from V0Def.INI, completed, and marks the first run.
TEST_F(StartUpTest, AMissingSettingsFileIsRecreatedOnce) {
  {
    // The model holds only V0Def.INI, so this start creates V0.INI and flags the first run.
    StartUp start(program(), "1", windows);
    ASSERT_TRUE(start.run()) << start.failure().reason;
    EXPECT_TRUE(start.workstation().firstRun);
  }
  ASSERT_TRUE(fs::exists(settingsFile()));
  IniStore ini;
  ASSERT_TRUE(ini.load(settingsFile()));
  // The recreated file carries every section start-up needs.
  for (auto section :
       {kAspectSection, kPrintSection, kTechniqueSection, kDisplaySection, kDefaultPlaceSection,
        kDefaultChartSection, kLastChartSection, kPathSection, kDesktopSection})
    EXPECT_TRUE(ini.hasSection(section)) << section;

  // A second start finds V0.INI already there, so firstRun stays false.
  StartUp again(program(), "1", windows);
  ASSERT_TRUE(again.run());
  EXPECT_FALSE(again.workstation().firstRun);
}

// Missing defaults stop start-up before any screen or window is made. The reason names the file.
TEST_F(StartUpTest, FailsWithoutTheSettingsDefaults) {
  fs::remove(program("_CFG/V0Def.INI"));
  StartUp start(program(), "1", windows);
  EXPECT_FALSE(start.run());
  ASSERT_TRUE(windows.failure);
  EXPECT_EQ(windows.failure->message, "Impossível iniciar o Velorin Brisel!");
  EXPECT_NE(windows.failure->reason.find("V0Def.INI"), std::string::npos);
  EXPECT_FALSE(windows.screen);
  EXPECT_FALSE(windows.launcher);
}

// Every table file of every table folder must be there; its name may be written in any case.
TEST_F(StartUpTest, FailsOnAMissingTableFile) {
  // Each file is moved away and restored in turn. A fresh FakeWindows per round keeps an earlier
  // failure from satisfying the next check, and the reason must name the relative path.
  for (const char* file : {"_ATP/HorEsp.DB", "_MPP/Fatos.DB", "_CNJ/GdCj.DB", "_LNG/Lng.DB",
                           "_PTA/PtAr.DB", "_ZOD/Zod.DB"}) {
    const std::string path = program(file);
    fs::rename(path, path + ".away");
    FakeWindows w;
    StartUp start(program(), "1", w);
    EXPECT_FALSE(start.run()) << file;
    ASSERT_TRUE(w.failure) << file;
    EXPECT_EQ(w.failure->message, "Impossível iniciar o Velorin Brisel!");
    EXPECT_NE(w.failure->reason.find(file), std::string::npos) << w.failure->reason;
    fs::rename(path + ".away", path);
  }
  // A lower-case file name still passes the check.
  fs::rename(program("_CNJ/GdCj.DB"), program("_CNJ/gdcj.db"));
  StartUp start(program(), "1", windows);
  EXPECT_TRUE(start.run()) << start.failure().reason;
}

// The "&" value keeps the folder start-up finds by itself. A typed path may end in a backslash and
// is stored ending in "/". A configuration folder without a settings file is ignored in favour of
// _CFG/.
TEST_F(StartUpTest, PathOverrides) {
  // "&" keeps the built-in folder.
  setKey("Path", "DirATP", "&");
  {
    StartUp start(program(), "1", windows);
    ASSERT_TRUE(start.run()) << start.failure().reason;
    EXPECT_EQ(start.workstation().paths[Folder::Atlas], program("_ATP/"));
  }
  // A folder of its own, written with a closing backslash.
  fs::rename(program("_ATP"), program("atlas elsewhere"));
  setKey("Path", "DirATP", program("atlas elsewhere") + "\\");
  {
    StartUp start(program(), "1", windows);
    ASSERT_TRUE(start.run()) << start.failure().reason;
    EXPECT_EQ(start.workstation().paths[Folder::Atlas], program("atlas elsewhere/"));
  }
  // A relocated configuration folder without a settings file is not taken.
  setKey("Path", "DirCFG", program("nowhere"));
  {
    StartUp start(program(), "1", windows);
    ASSERT_TRUE(start.run()) << start.failure().reason;
    EXPECT_EQ(start.workstation().paths[Folder::Configuration], program("_CFG/"));
  }
  // None of these overrides led to a dialog.
  EXPECT_TRUE(windows.asked.empty());
}

// A missing table folder is asked for, starting in the program folder; the choice is written to
// section "Path" at once. Cancelling stops the start-up.
TEST_F(StartUpTest, AMissingTableFolderIsAskedFor) {
  // The missing folder is asked for once, under its caption, starting in the program folder. The
  // answer is written to DirCNJ with a trailing "/" before start-up goes on.
  fs::rename(program("_CNJ"), program("conjunctions"));
  windows.answer = program("conjunctions");
  {
    StartUp start(program(), "1", windows);
    ASSERT_TRUE(start.run()) << start.failure().reason;
    EXPECT_EQ(start.workstation().paths[Folder::Conjunctions], program("conjunctions/"));
  }
  EXPECT_EQ(windows.asked, std::vector<std::string>{"Grandes Conjunções"});
  EXPECT_EQ(windows.askedIn, program());
  EXPECT_EQ(key("Path", "DirCNJ"), program("conjunctions/"));

  // The next start finds it without asking.
  FakeWindows next;
  StartUp again(program(), "1", next);
  ASSERT_TRUE(again.run());
  EXPECT_TRUE(next.asked.empty());

  // Now the stored path is gone too, and the empty answer cancels, so start-up fails with the
  // usual message.
  fs::rename(program("conjunctions"), program("gone"));
  FakeWindows cancel;
  StartUp start(program(), "1", cancel);
  EXPECT_FALSE(start.run());
  EXPECT_EQ(cancel.asked, std::vector<std::string>{"Grandes Conjunções"});
  ASSERT_TRUE(cancel.failure);
  EXPECT_EQ(cancel.failure->message, "Impossível iniciar o Velorin Brisel!");
}

// The first run's empty answer cancels and fails. The second answer lacks a closing "/", yet it is
// stored with one.
TEST_F(StartUpTest, AMissingEphemerisFolderIsAskedFor) {
  setKey("Path", "DirSWE", program("no ephemeris"));
  StartUp start(program(), "1", windows);
  EXPECT_FALSE(start.run());
  EXPECT_EQ(windows.asked, std::vector<std::string>{"Efemérides"});

  FakeWindows w;
  w.answer = "/usr/share/libswe/ephe";
  StartUp again(program(), "1", w);
  ASSERT_TRUE(again.run()) << again.failure().reason;
  EXPECT_EQ(key("Path", "DirSWE"), "/usr/share/libswe/ephe/");
}

// DirPSQ and DirINT may point nowhere without stopping start-up.
TEST_F(StartUpTest, TheResearchFolderIsNotChecked) {
  setKey("Path", "DirPSQ", program("renamed research"));
  setKey("Path", "DirINT", program("no interpretation"));
  StartUp start(program(), "1", windows);
  EXPECT_TRUE(start.run()) << start.failure().reason;
}

// The start-up screen speaks the stored language; one without a column speaks Portuguese.
TEST_F(StartUpTest, StartUpScreenLanguage) {
  // Stored values 9 and -1, and the non-number "x", all give the Portuguese texts. The wait text
  // keeps its trailing blank.
  struct Case {
    const char* idioma;
    const char* version;
    const char* wait;
  };
  for (const Case& c :
       {Case{"9", "Versão 2", "Por favor, aguarde... "},
        Case{"-1", "Versão 2", "Por favor, aguarde... "},
        Case{"x", "Versão 2", "Por favor, aguarde... "}, Case{"4", "Versão 2", "Aguarde... "},
        Case{"6", "Version 2", "Bitte warten... "},
        Case{"5", "Versione 2", "Aspetti per favore... "}}) {
    // Written to section "Desktop", key "Idioma", which start-up reads as the language number.
    setKey("Desktop", "Idioma", c.idioma);
    FakeWindows w;
    StartUp start(program(), "2", w);
    ASSERT_TRUE(start.run()) << start.failure().reason;
    ASSERT_TRUE(w.screen);
    EXPECT_EQ(w.screen->versionLine, c.version) << c.idioma;
    EXPECT_EQ(w.screen->waitText, c.wait) << c.idioma;
  }
}

// takeWorkstation hands ownership to the test. shutDown saves the newest history entry as the last
// chart, and the desktop language and colour scheme as "Idioma" and "Mandala". It then releases
// settings and workspace and leaves the default chart as it was.
TEST_F(StartUpTest, ShutDownSavesTheLastChartAndTheDesktop) {
  StartUp start(program(), "1", windows);
  ASSERT_TRUE(start.run()) << start.failure().reason;
  std::unique_ptr<Workstation> ws = start.takeWorkstation();
  BirthData last = ws->chartHistory[0];
  last.name = "Última consulta";
  last.place = "Lisboa";
  ws->chartHistory.push_back(last);
  ws->desktop.language = kItalian;
  ws->desktop.colourScheme = 3;

  EXPECT_TRUE(shutDown(*ws));
  EXPECT_FALSE(ws->settings);
  EXPECT_FALSE(ws->workspace);
  EXPECT_EQ(key("Último Mapa", "Nome"), "Última consulta");
  EXPECT_EQ(key("Último Mapa", "Local"), "Lisboa");
  EXPECT_EQ(key("Desktop", "Idioma"), "5");
  EXPECT_EQ(key("Desktop", "Mandala"), "3");
  EXPECT_EQ(key("Mapa Padrão", "Nome"), "Mariana Alves Costa");  // untouched

  // Gone with the workstation: the core's texts are its own again.
  ws.reset();
  // With the workstation destroyed, the core falls back to its own texts, so "AC" still reads
  // "a.C.".
  EXPECT_EQ(domainTexts().text("AC"), "a.C.");
}

// The command line reads the same settings without the checks.
TEST_F(StartUpTest, LoadSettingsForTheCommandLine) {
  // The command-line loader skips the table checks, so the removed atlas folder does not matter.
  // It fails only once both the settings file and its defaults are gone, and the error names
  // V0Def.INI.
  fs::remove_all(program("_ATP"));
  setKey("Desktop", "Idioma", "1");
  ProgramPaths paths;
  IniVelo settings;
  DesktopSettings desktop;
  std::string error;
  ASSERT_TRUE(loadSettings(program(), paths, settings, desktop, &error)) << error;
  EXPECT_EQ(desktop.language, 1);
  EXPECT_EQ(paths[Folder::Ephemeris], "/usr/share/libswe/ephe/");
  EXPECT_EQ(settings.defaultChart.name, "Mariana Alves Costa");

  fs::remove(program("_CFG/V0Def.INI"));
  fs::remove(settingsFile());
  EXPECT_FALSE(loadSettings(program(), paths, settings, desktop, &error));
  EXPECT_NE(error.find("V0Def.INI"), std::string::npos);
}

}  // namespace
}  // namespace velorin
