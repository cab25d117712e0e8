#pragma once
// A program folder of its own for each test: a copy of the one the build lays out beside the
// executable (settings defaults, glyph fonts, tables), in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "data/chart_database.h"
#include <string>

namespace velorin::testing {

class ProgramFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process in the name: two test runs at once (two build trees) never share a folder.
    home_ = fs::temp_directory_path() / (std::string("velorin-home-") + info->test_suite_name() + "-" +
                                         info->name() + "-" + std::to_string(::getpid()));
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
  // A chart stored under `name` in the folder's chart table, made empty first when missing:
  // São Paulo, 15 March 1985, 14:30. Its key, 0 when it could not be stored.
  int storeSampleChart(const std::string& name) const {
    const QString folder = QString::fromStdString((home_ / "_MPP").string());
    QString error;
    TaqMPP db;
    if (!TaqMPP::createFiles(folder, &error) || !db.open(folder)) return 0;
    BirthData b;
    b.name = name;
    b.place = "São Paulo";
    b.dateText = "+15.03.1985";
    b.timeText = "14:30:00";
    b.zoneText = "03.00 W";
    b.latitudeText = "23.33.00 S";
    b.longitudeText = "046.38.00 W";
    return db.storeChart(b, 0);
  }
  std::filesystem::path path(const std::string& relative) const { return home_ / relative; }

 private:
  std::filesystem::path home_;
};

}  // namespace velorin::testing
