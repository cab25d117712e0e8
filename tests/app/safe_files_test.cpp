// Files the commands write and tables they fill, when the disk is full, the target is a special
// file, or the program folder cannot be written: nothing is lost and nothing said falsely.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "app/program_folder_fixture.h"
#include "data/chart_database.h"
#include "data/import_fixtures.h"
#include "small_disk.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;
using namespace velorin::testing;

struct Outcome {
  int code;
  std::string out, err;
};

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SafeFiles : public ProgramFolder {
 protected:
  void SetUp() override {
    ProgramFolder::SetUp();
    // The language table for the printed page's titles and the Arabic parts it lists.
    for (const char* folder : {"_LNG", "_PTA"})
      fs::copy(fs::path(VELORIN_PROGRAM_DIR) / folder, path(folder), fs::copy_options::recursive);
  }
  Outcome run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--home", home()});
    std::ostringstream out, err;
    const int code = runCommandLine(args, out, err);
    return {code, out.str(), err.str()};
  }
  // The commands that write a file of the user's choosing, writing `file`.
  static std::vector<std::vector<std::string>> writers(const std::string& file) {
    const std::vector<std::string> birth = {"--date", "15.03.1985", "--time", "14:30:00"};
    auto with = [&](std::vector<std::string> head, std::vector<std::string> tail) {
      head.insert(head.end(), birth.begin(), birth.end());
      head.insert(head.end(), tail.begin(), tail.end());
      return head;
    };
    return {{"charts", "export", "--format", "csv", file},
            with({"render"}, {"--size", "200", "--svg", file}),
            with({"render"}, {"--size", "200", "--png", file}),
            with({"render"}, {"--pdf", file}),
            with({"print"}, {"--pdf", file})};
  }
  static std::string joined(const std::vector<std::string>& args) {
    std::string s;
    for (const std::string& a : args) s += a + " ";
    return s;
  }
};

// On a full disk every write fails with its reason and exit 1, and the file it would have
// replaced keeps every byte; no scratch file is left beside it.
TEST_F(SafeFiles, AFullDiskLeavesTheOldFileWhole) {
  ASSERT_GT(storeSampleChart("Teste"), 0);
  SmallDisk disk(path("out"), "size=256k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.why();
  const fs::path file = path("out/old");
  const std::string old = "the old content\n";
  std::ofstream(file, std::ios::binary) << old;
  disk.fill();
  for (const auto& args : writers(file.string())) {
    const Outcome o = run(args);
    EXPECT_EQ(o.code, 1) << joined(args) << o.err;
    EXPECT_EQ(o.err, "velorin: cannot write " + file.string() + ": No space left on device\n")
        << joined(args);
    EXPECT_EQ(bytesOf(file), old) << joined(args);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path("out")))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"filler", "old"})) << joined(args);
  }
}

// A device, a pipe or a read-only file is refused before any work (exit 2, one line) and stays
// what it was.
TEST_F(SafeFiles, SpecialAndReadOnlyTargetsAreRefused) {
  ASSERT_GT(storeSampleChart("Teste"), 0);
  const fs::path device = path("device"), pipe = path("pipe"), locked = path("locked.txt");
  const bool madeDevice =
      ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;  // as /dev/null
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  // A reader on the pipe, so that a writer that wrongly opens it does not wait for one.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  std::ofstream(locked) << "keep\n";
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  struct Case {
    fs::path target;
    std::string reason;
    std::size_t commands;  // the first writers; a pipe takes the small writes only
  };
  std::vector<Case> cases = {{pipe, "not a regular file: ", 2}, {locked, "read-only file: ", 5}};
  if (madeDevice) cases.push_back({device, "not a regular file: ", 5});
  for (const Case& c : cases) {
    const auto commands = writers(c.target.string());
    for (std::size_t i = 0; i < c.commands; ++i) {
      const Outcome o = run(commands[i]);
      EXPECT_EQ(o.code, 2) << joined(commands[i]) << o.err;
      EXPECT_EQ(o.err, c.reason + c.target.string() + "\n") << joined(commands[i]);
      EXPECT_TRUE(o.out.empty()) << joined(commands[i]);
    }
  }
  if (reader >= 0) ::close(reader);
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(bytesOf(locked), "keep\n");
  if (!madeDevice) GTEST_SKIP() << "mknod needs the superuser: the device was not tried";
  EXPECT_TRUE(fs::is_character_file(device));
}

// An import that meets a full disk keeps none of its charts nor its group, and says so.
TEST_F(SafeFiles, AnImportOnAFullDiskAddsNothingAndSaysSo) {
  SmallDisk disk(path("_MPP"), "size=200k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.why();
  ASSERT_GT(storeSampleChart("Teste"), 0);
  std::vector<LegacyARecord> many;
  for (int i = 0; i < 20000; ++i)
    many.push_back({"NOME " + std::to_string(i), "LUGAR", 1 + i % 28, 1 + i % 12, i % 24, i % 60, 0,
                    1900 + i % 100, 300, -2000, 4500});
  fs::create_directories(path("source"));
  std::ofstream(path("source/MUITOS.MPP"), std::ios::binary) << legacyAFile(many);
  const Outcome o = run({"charts", "import", "--format", "A", path("source").string()});
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.err, "velorin: disk full: nothing was added\n");
  EXPECT_TRUE(o.out.empty()) << o.out;
  TaqMPP db;
  ASSERT_TRUE(db.open(QString::fromStdString(path("_MPP/").string())))
      << db.lastError().toStdString();
  EXPECT_EQ(db.chartCount(), 1);
  EXPECT_EQ(db.groupNames(), QStringList{"Mapas1"});
}

// In a program folder that cannot be written, the chart table is read all the same (after it
// was written, with its log gone), and a command that must store charts says why it cannot.
TEST_F(SafeFiles, AReadOnlyChartFolderIsReadAndRefusesWrites) {
  SmallDisk disk(path("_MPP"), "size=4m");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.why();
  ASSERT_GT(storeSampleChart("Teste"), 0);
  ASSERT_TRUE(disk.makeReadOnly()) << std::strerror(errno);
  const Outcome listed = run({"charts", "list"});
  EXPECT_EQ(listed.code, 0) << listed.err;
  EXPECT_NE(listed.out.find("Teste\t+15.03.1985"), std::string::npos) << listed.out;
  const Outcome stored = run({"chart", "--stored", "Teste", "--json"});
  EXPECT_EQ(stored.code, 0) << stored.err;
  const Outcome exported = run({"charts", "export", "--format", "aaf", path("all.aaf").string()});
  EXPECT_EQ(exported.code, 0) << exported.err;
  EXPECT_EQ(exported.out, "1 charts exported\n");

  std::ofstream(path("one.aaf")) << "#A93:Ok,*,*,1.2.1990,10:00,L,P\n#B93:*,38n43,9w08,0hw00,0\n";
  const Outcome imported = run({"charts", "import", "--format", "aaf", path("one.aaf").string()});
  EXPECT_EQ(imported.code, 1);
  EXPECT_TRUE(imported.out.empty()) << imported.out;
  EXPECT_EQ(imported.err, "velorin: the chart tables cannot be written: read-only folder: " +
                              path("_MPP").string() + "\n");
}

}  // namespace
}  // namespace velorin
