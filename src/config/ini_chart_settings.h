#pragma once
// The chart pipeline's settings source over a V0.INI file: "Técnica" and "Aspectos" as they
// stand in the file at each chart, plus overrides that hold for this run only.
//
//   IniChartSettings settings(configFolder(programFolder(home)) + std::string(kSettingsFile));
//   if (!settings.addOverride("Técnica:SCMapa=3")) ...  // bad input
//   computeChart(..., settings);
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_settings.h"
#include "config/ini_store.h"

namespace velorin {

// "Section:Key=Value": section and key trimmed, the value taken as it stands (it may hold
// "," lists). Nothing when the colon or the "=" is missing or section or key is empty.
struct SettingOverride {
  std::string section;
  std::string key;
  std::string value;
};
std::optional<SettingOverride> parseSettingOverride(std::string_view text);

// Whether section and key name a setting of "Técnica" or "Aspectos" (letters' case ignored),
// so that a command line can refuse a misspelt override instead of silently ignoring it.
bool isChartSettingKey(std::string_view section, std::string_view key);

class IniChartSettings : public ChartSettingsSource {
 public:
  explicit IniChartSettings(std::string iniPath);

  // Adds an override applied on top of the file's value at every read; it is never written
  // to the file. Later overrides of the same key win. False (nothing added) when malformed.
  bool addOverride(std::string_view text);

  // The file's sections with the overrides. The file is read again only when its modification
  // time or size changed since the last read; otherwise the records are served from memory.
  // A missing file or section reads as the defaults; the file is never written.
  TechniqueSettings technique() override;
  AspectSettings aspects() override;

  const std::string& path() const { return path_; }
  // How many times the file itself was read.
  int fileReads() const { return fileReads_; }

 private:
  struct FileStamp {
    bool exists = false;
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    bool operator==(const FileStamp&) const = default;
  };
  FileStamp stamp() const;
  void refresh();

  std::string path_;
  std::vector<SettingOverride> overrides_;
  std::optional<FileStamp> readStamp_;  // empty: nothing read yet, or overrides changed
  TechniqueSettings technique_;
  AspectSettings aspects_;
  int fileReads_ = 0;
};

}  // namespace velorin
