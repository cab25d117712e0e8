#pragma once
// A program folder of a test's own: the built tables, fonts and help linked in, and a settings
// folder with only the shipped defaults, so that each test starts as a first run.
#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "chart/pipeline.h"
#include "data/startup.h"
#include "drawing/glyphs.h"

namespace velorin {

class ProgramHome {
 public:
  ProgramHome() {
    namespace fs = std::filesystem;
    const fs::path built(VELORIN_PROGRAM_DIR);
    // The read-only tables are linked; the chart database is copied, so that what a test
    // stores never reaches the built program folder or another test.
    for (const auto& entry : fs::directory_iterator(built)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_directory() || !name.starts_with("_") || name == "_CFG") continue;
      if (name == "_MPP") fs::copy(entry.path(), path() / name, fs::copy_options::recursive);
      else fs::create_directory_symlink(entry.path(), path() / name);
    }
    fs::create_directories(path() / "_CFG");
    fs::copy_file(built / "_CFG" / "V0Def.INI", path() / "_CFG" / "V0Def.INI");
    if (fs::exists(built / "_CFG" / "R01.CPT"))
      fs::copy_file(built / "_CFG" / "R01.CPT", path() / "_CFG" / "R01.CPT");
  }
  std::filesystem::path path() const { return std::filesystem::path(dir_.path().toStdString()); }
  std::string folder() const { return path().string() + "/"; }

 private:
  QTemporaryDir dir_;
};

// Start-up without windows: every step runs, nothing is shown.
class NoWindows : public StartUpWindows {
 public:
  std::string chooseFolder(const std::string&, const std::string&) override { return {}; }
  void registerFonts(const std::string& folder) override {
    registerGlyphFonts(QString::fromStdString(folder));
  }
};

// The birth data of a chart typed in: São Paulo, 15 March 1985, 14:30.
inline BirthEntry sampleBirthEntry(std::string name = "Teste") {
  BirthEntry e;
  e.name = std::move(name);
  e.place = "São Paulo";
  e.date = "15.03.1985";
  e.time = "14:30:00";
  e.zone = "03.00 W";
  e.latitude = "23.33.00 S";
  e.longitude = "046.38.00 W";
  return e;
}

// The state the windows share, from a full start-up in `home`.
inline std::unique_ptr<Workstation> startWorkstation(const ProgramHome& home) {
  NoWindows windows;
  StartUp startUp(home.folder(), "0.1.0", windows);
  if (!startUp.run()) return nullptr;
  return startUp.takeWorkstation();
}

}  // namespace velorin
