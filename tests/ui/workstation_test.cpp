// The workstation as a whole process, headless, in a program folder of its own.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

namespace velorin {
namespace {

namespace fs = std::filesystem;

class Workstation : public ::testing::Test {
 protected:
  void SetUp() override {
    // The built program folder, but a settings folder of our own.
    const fs::path built(VELORIN_PROGRAM_DIR);
    for (const auto& entry : fs::directory_iterator(built))
      if (entry.is_directory() && entry.path().filename().string().starts_with("_") &&
          entry.path().filename() != "_CFG")
        fs::create_directory_symlink(entry.path(), home() / entry.path().filename());
    fs::create_directories(home() / "_CFG");
    fs::copy_file(built / "_CFG" / "V0Def.INI", home() / "_CFG" / "V0Def.INI");
  }

  fs::path home() const { return fs::path(dir.path().toStdString()); }

  struct Run {
    int code;
    QString out, err;
  };
  Run start() {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(VELORIN_EXECUTABLE, {"--home", QString::fromStdString(home().string())});
    EXPECT_TRUE(p.waitForFinished(20000)) << "the workstation did not end";
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
  }

  QTemporaryDir dir;
};

TEST_F(Workstation, StartsAndShutsDownWithoutAWindowToShow) {
  Run r = start();
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.startsWith("velorin: started in ")) << r.out.toStdString();
  // The settings file was made, and the shut-down wrote the desktop into it.
  EXPECT_TRUE(fs::exists(home() / "_CFG" / "V0.INI"));
}

TEST_F(Workstation, AFailedStartEndsWithTheMessage) {
  fs::remove(home() / "_CFG" / "V0Def.INI");
  Run r = start();
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains("Impossível iniciar o Velorin Brisel!")) << r.err.toStdString();
}

}  // namespace
}  // namespace velorin
