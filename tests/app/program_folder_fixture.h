#pragma once
// A program folder of its own for each test: a copy of the one the build lays out beside the
// executable (settings defaults, glyph fonts, tables), in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace velorin::testing {

class ProgramFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    home_ = fs::temp_directory_path() /
            (std::string("velorin-home-") + info->test_suite_name() + "-" + info->name());
    fs::remove_all(home_);
    fs::create_directories(home_);
    for (const char* folder : {"_CFG", "_ARQ", "_ZOD"}) {
      fs::path from = fs::path(VELORIN_PROGRAM_DIR) / folder;
      if (!fs::exists(from)) continue;
      fs::create_directories(home_ / folder);
      for (const auto& entry : fs::directory_iterator(from))
        if (entry.path().filename() != "V0.INI")
          fs::copy_file(entry.path(), home_ / folder / entry.path().filename());
    }
  }
  void TearDown() override { std::filesystem::remove_all(home_); }

  std::string home() const { return home_.string(); }
  std::filesystem::path path(const std::string& relative) const { return home_ / relative; }

 private:
  std::filesystem::path home_;
};

}  // namespace velorin::testing
