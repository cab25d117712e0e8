#include "config/ini_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <random>

#include "config/temp_folder.h"

namespace velorin {
namespace {

using testing::TempFolder;

TEST(IniStore, MatchesNamesWithoutCaseAndKeepsOrder) {
  IniStore ini;
  ini.loadText("[Técnica]\nSCMapa=3\n\n[Display]\nSbPlu=1\n");
  EXPECT_EQ(ini.readInt("técnica", "scmapa", 0), 3);
  EXPECT_TRUE(ini.hasSection("DISPLAY"));
  EXPECT_TRUE(ini.hasKey("display", "SBPLU"));
  EXPECT_FALSE(ini.hasKey("Display", "SbPlu2"));

  ini.writeInt("técnica", "OrbeCI", 40);  // a new key goes to the end of its section
  ini.writeInt("DISPLAY", "sbplu", 0);    // an existing one keeps its place and its spelling
  ini.writeString("Path", "DirSWE", "/usr/share/libswe/ephe/");
  EXPECT_EQ(ini.text(),
            "[Técnica]\nSCMapa=3\nOrbeCI=40\n\n[Display]\nSbPlu=0\n\n"
            "[Path]\nDirSWE=/usr/share/libswe/ephe/\n");
}

TEST(IniStore, UnreadableNumbersFallBack) {
  IniStore ini;
  ini.loadText(
      "[S]\na=12\nb= -7 \nc=+5\nd=abc\ne=\nf=12abc\ng=99999999999\nh=+-1\n"
      "t=2\nz=0\nx=yes\n");
  const std::pair<const char*, int> ints[] = {{"a", 12}, {"b", -7}, {"c", 5},
                                              {"d", 42}, {"e", 42}, {"f", 42},
                                              {"g", 42}, {"h", 42}, {"missing", 42}};
  for (auto [key, want] : ints) EXPECT_EQ(ini.readInt("S", key, 42), want) << key;
  EXPECT_TRUE(ini.readBool("S", "t", false));
  EXPECT_FALSE(ini.readBool("S", "z", true));
  EXPECT_TRUE(ini.readBool("S", "x", true));
  EXPECT_FALSE(ini.readBool("S", "x", false));
}

TEST(IniStore, OddFilesAreReadWithoutHarm) {
  struct Case {
    const char* what;
    std::string text;
    std::string section, key, want;  // empty key: only "does not crash"
  };
  const Case cases[] = {
      {"empty", "", "", "", ""},
      {"garbage lines", "junk\n[A]\nnot a pair\n=novalue\nk=1\n}}{{\n", "A", "k", "1"},
      {"an unclosed section does not swallow the next line", "[A]\n[broken\nk=2\n", "A", "k", "2"},
      {"BOM and CRLF", "\xEF\xBB\xBF[A]\r\nk=3\r\n", "A", "k", "3"},
      {"NUL bytes", std::string("[A]\nk=4\0\nj=5\n", 13), "A", "j", "5"},
      {"Latin-1 is taken as such", "[Cidade Padr\xE3o]\nLocal=S\xE3o Paulo\n", "Cidade Padrão",
       "Local", "São Paulo"},
      {"truncated UTF-8", "[A]\nk=\xC3\n", "A", "k", "Ã"},
      {"keys before any section", "k=1\n[A]\nk=6\n", "A", "k", "6"},
  };
  for (const Case& c : cases) {
    IniStore ini;
    ini.loadText(c.text);
    if (!c.key.empty()) {
      EXPECT_EQ(ini.readString(c.section, c.key, "?"), c.want) << c.what;
    }
  }
}

// Whatever bytes a file holds, the store reads them and its text reads back as itself.
TEST(IniStore, RandomBytesReadBackStably) {
  std::mt19937 random(4);
  const std::string alphabet = "[]=;#\n\r\t ,.aZ\xC3\xA9\xFF\x80";
  for (int round = 0; round < 300; ++round) {
    std::string text(static_cast<std::size_t>(random() % 200), ' ');
    for (char& c : text)
      c = random() % 4 == 0 ? static_cast<char>(random() % 256)
                            : alphabet[random() % alphabet.size()];
    IniStore first;
    first.loadText(text);
    IniStore second;
    second.loadText(first.text());
    ASSERT_EQ(second.text(), first.text()) << "round " << round;
  }
}

TEST(IniStore, ValuesCannotStartNewLines) {
  IniStore ini;
  ini.writeString("Mapa Padrão", "Nome", "Ana\n[Técnica]\r\nSCMapa=1");
  IniStore again;
  again.loadText(ini.text());
  EXPECT_FALSE(again.hasSection("Técnica"));
  EXPECT_EQ(again.readString("Mapa Padrão", "Nome", ""), "Ana [Técnica]  SCMapa=1");
}

TEST(IniStore, ModifiedOnlyByARealChange) {
  IniStore ini;
  ini.loadText("[A]\nk=1\n");
  ini.writeInt("a", "K", 1);
  EXPECT_FALSE(ini.modified());
  ini.writeInt("A", "k", 2);
  EXPECT_TRUE(ini.modified());
}

TEST(IniStore, SavesAndLoadsFiles) {
  TempFolder dir;
  IniStore ini;
  ini.writeString("Cidade Padrão", "Local", "São Paulo. SP");
  ASSERT_TRUE(ini.save(dir.file("V0.INI")));
  EXPECT_FALSE(ini.modified());
  EXPECT_EQ(dir.read("V0.INI"), "[Cidade Padrão]\nLocal=São Paulo. SP\n");

  IniStore back;
  EXPECT_TRUE(back.load(dir.file("V0.INI")));
  EXPECT_EQ(back.readString("cidade padrão", "local", ""), "São Paulo. SP");
  EXPECT_TRUE(back.load(dir.file("missing.INI")));  // a missing file is an empty one
  EXPECT_FALSE(back.hasSection("Cidade Padrão"));
  EXPECT_FALSE(back.load(dir.path()));  // a folder cannot be read
  EXPECT_FALSE(ini.save(dir.file("no such folder/V0.INI")));
}

// A write that fails half-way (here: the file-size limit, as a full disk would) leaves the old
// file whole and no temporary file behind.
TEST(IniStore, FailedSaveLeavesTheOldFileWhole) {
  TempFolder dir;
  const std::string old = "[Técnica]\nSCMapa=3\n";
  dir.write("V0.INI", old);
  IniStore ini;
  ini.writeString("Mapa Padrão", "Nome", std::string(4000, 'x'));

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool saved_ok = ini.save(dir.file("V0.INI"));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved_ok);
  EXPECT_TRUE(ini.modified());
  EXPECT_EQ(dir.read("V0.INI"), old);
  int files = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace velorin
