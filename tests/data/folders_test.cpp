/*
 * Checks how the program, configuration and relocated folders are worked out, and how
 * ensureSettingsFile makes, keeps, repairs or refuses V0.INI in a temporary folder. HomeVariable
 * limits each change of VELORIN_HOME to one block, so later tests see the variable as it was.
 * SettingsFileTest gives each test a folder holding the shipped V0Def.INI and a one-line R01.CPT.
 * Each test then reshapes that folder before it calls ensureSettingsFile.
 */
#include "data/folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "config/settings.h"
#include "config/temp_folder.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Sets VELORIN_HOME for one test and puts back what was there.
class HomeVariable {
 public:
  explicit HomeVariable(const char* value) {
    // Keeps the earlier value before changing it. If the variable was unset, old_ stays empty and
    // the destructor unsets it rather than writing an empty value.
    if (const char* old = getenv("VELORIN_HOME")) old_ = old;
    // A null value runs the test with the variable unset.
    value ? setenv("VELORIN_HOME", value, 1) : unsetenv("VELORIN_HOME");
  }
  ~HomeVariable() { old_ ? setenv("VELORIN_HOME", old_->c_str(), 1) : unsetenv("VELORIN_HOME"); }

 private:
  std::optional<std::string> old_;
};

TEST(Folders, ProgramAndConfigurationFolders) {
  {
    HomeVariable env("/srv/velorin-env");
    EXPECT_EQ(programFolder("/home/ana/velorin"), "/home/ana/velorin/");
    // An empty argument falls back to VELORIN_HOME, and a relative one is resolved from the
    // current directory; each result ends with one slash.
    EXPECT_EQ(programFolder(""), "/srv/velorin-env/");
    EXPECT_EQ(programFolder("rel/dir"), fs::current_path().string() + "/rel/dir/");
  }
  {
    HomeVariable env(nullptr);
    // With the variable unset, the default argument resolves to the folder of the running
    // executable, read here through the Linux /proc link.
    std::string exe = fs::read_symlink("/proc/self/exe").parent_path().string() + "/";
    EXPECT_EQ(programFolder(), exe);
  }
  // With or without a trailing slash on the program folder, the result has exactly one slash
  // before _CFG.
  EXPECT_EQ(configFolder("/opt/velorin/"), "/opt/velorin/_CFG/");
  EXPECT_EQ(configFolder("/opt/velorin"), "/opt/velorin/_CFG/");

  // "&" and a blank value keep the default folder; any other path replaces it and gains a trailing
  // slash.
  EXPECT_EQ(relocatedFolder("&", "/p/_ATP/"), "/p/_ATP/");
  EXPECT_EQ(relocatedFolder(" ", "/p/_ATP/"), "/p/_ATP/");
  EXPECT_EQ(relocatedFolder("/data/atlas", "/p/_ATP/"), "/data/atlas/");
  EXPECT_EQ(relocatedFolder("/data/atlas/", "/p/_ATP/"), "/data/atlas/");
}

// The build lays out the configuration folder beside the executable.
TEST(Folders, BuildCopiesTheConfigurationFiles) {
  for (const char* name : {"V0Def.INI", "R01.CPT"})
    EXPECT_EQ(TempFolder::readFile(std::string(VELORIN_BUILD_PROGRAM_DIR "_CFG/") + name),
              TempFolder::readFile(std::string(VELORIN_DATA_DIR "/") + name))
        << name;
}

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("V0Def.INI", TempFolder::readFile(VELORIN_DATA_DIR "/V0Def.INI"));
    dir.write("R01.CPT", "[TlBas]\nFrm=1,L0,T0,W800,H64,CP28\n");
  }
  TempFolder dir;
};

TEST_F(SettingsFileTest, MissingSettingsAreMadeFromTheDefaults) {
  std::string defaults = dir.read("V0Def.INI");
  // The defaults are cut to one key so the test can tell that the new V0.INI was copied from this
  // file and not from built-in values.
  dir.write("V0Def.INI", "; trimmed by hand\n[Path]\nDirSWE=/usr/share/libswe/ephe/\n");
  SettingsFileStatus st = ensureSettingsFile(dir.path());
  ASSERT_TRUE(st.ok) << st.error;
  EXPECT_TRUE(st.created);

  IniStore ini;
  ASSERT_TRUE(ini.load(dir.file("V0.INI")));
  IniVelo read = readIniVelo(ini);
  readDesktopSettings(ini);
  // modified() stays false only if reading found every key it looks for already present.
  EXPECT_FALSE(ini.modified());  // already complete
  EXPECT_EQ(read.paths.ephemeris, "/usr/share/libswe/ephe/");
  EXPECT_EQ(read.display, defaultDisplaySettings());
  // Nothing else in the folder changed.
  EXPECT_EQ(dir.read("V0Def.INI"), "; trimmed by hand\n[Path]\nDirSWE=/usr/share/libswe/ephe/\n");
  EXPECT_EQ(dir.read("R01.CPT"), "[TlBas]\nFrm=1,L0,T0,W800,H64,CP28\n");
}

TEST_F(SettingsFileTest, ExistingSettingsAreLeftAlone) {
  // A settings file with content is kept byte for byte, even one holding a single key.
  dir.write("V0.INI", "[Técnica]\nSCMapa=3\n");
  SettingsFileStatus st = ensureSettingsFile(dir.path());
  EXPECT_TRUE(st.ok);
  EXPECT_FALSE(st.created);
  EXPECT_EQ(dir.read("V0.INI"), "[Técnica]\nSCMapa=3\n");
}

TEST_F(SettingsFileTest, EmptyOrUnreadableSettingsAreRemade) {
  // An empty file counts as missing: created is true and the new file equals the defaults.
  dir.write("V0.INI", "");
  SettingsFileStatus st = ensureSettingsFile(dir.path());
  EXPECT_TRUE(st.ok && st.created);
  EXPECT_EQ(dir.read("V0.INI"), dir.read("V0Def.INI"));

  // Something that cannot be read as a file (here a folder) is moved aside, contents and all.
  fs::remove(dir.file("V0.INI"));
  // A folder in the file's place is renamed to V0.INI.unreadable with what it holds, and a regular
  // file is written in its place.
  fs::create_directory(dir.file("V0.INI"));
  dir.write("V0.INI/keep.txt", "mine");
  st = ensureSettingsFile(dir.path());
  EXPECT_TRUE(st.ok && st.created);
  EXPECT_TRUE(fs::is_regular_file(dir.file("V0.INI")));
  EXPECT_EQ(dir.read("V0.INI.unreadable/keep.txt"), "mine");
}

// A file damaged in part is copied aside as it was, then made again from the defaults with every
// key it still holds; once repaired, nothing more is said.
TEST_F(SettingsFileTest, ADamagedSettingsFileIsCopiedAndRemadeWithWhatItHolds) {
  // The length 9 is needed because that literal starts with NUL bytes, which would end a plain
  // C-string constructor at once. The result holds two lines that cannot be read as settings: the
  // control-byte line and the NUL line.
  const std::string damaged = std::string("[Técnica]\nSCMapa=3\n\x01\x02 no setting\n") + std::string("\0\0junk=1\n", 9);
  dir.write("V0.INI", damaged);
  SettingsFileStatus st = ensureSettingsFile(dir.path());
  ASSERT_TRUE(st.ok) << st.error;
  // Repairing an existing file reports created as false and gives one warning, not an error.
  EXPECT_FALSE(st.created);
  ASSERT_EQ(st.warnings.size(), 1u);
  EXPECT_NE(st.warnings[0].find("V0.INI: 2 unreadable lines"), std::string::npos) << st.warnings[0];
  EXPECT_EQ(dir.read("V0.INI.unreadable"), damaged);
  IniStore ini;
  ASSERT_TRUE(ini.load(dir.file("V0.INI")));
  EXPECT_EQ(ini.droppedLines(), 0);
  const IniVelo read = readIniVelo(ini);
  EXPECT_EQ(read.technique.chartHouseSystem, 3);
  EXPECT_EQ(read.paths.ephemeris, "/usr/share/libswe/ephe/");  // the shipped defaults, not the built-in ones
  // The second call finds the repaired file whole and gives no more warnings.
  st = ensureSettingsFile(dir.path());
  EXPECT_TRUE(st.ok && st.warnings.empty());
}

TEST_F(SettingsFileTest, MissingDefaultsFail) {
  fs::remove(dir.file("V0Def.INI"));
  SettingsFileStatus st = ensureSettingsFile(dir.path());
  // Without defaults the call fails, names the missing file in the error and creates nothing.
  EXPECT_FALSE(st.ok);
  EXPECT_NE(st.error.find("V0Def.INI"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.file("V0.INI")));
}

}  // namespace
}  // namespace velorin
