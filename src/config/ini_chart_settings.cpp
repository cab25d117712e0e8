#include "config/ini_chart_settings.h"

#include "config/settings.h"
#include "foundations/text.h"

namespace velorin {

std::optional<SettingOverride> parseSettingOverride(std::string_view text) {
  auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  auto eq = text.find('=', colon + 1);
  if (eq == std::string_view::npos) return std::nullopt;
  SettingOverride o{trim(text.substr(0, colon)), trim(text.substr(colon + 1, eq - colon - 1)),
                    std::string(text.substr(eq + 1))};
  if (o.section.empty() || o.key.empty()) return std::nullopt;
  return o;
}

bool isChartSettingKey(std::string_view section, std::string_view key) {
  // The keys are those the writers produce; the store matches them without regard to case.
  static const IniStore known = [] {
    IniStore ini;
    writeTechniqueSettings(ini, defaultTechniqueSettings());
    writeAspectSettings(ini, defaultAspectSettings());
    return ini;
  }();
  return known.hasKey(section, key);
}

IniChartSettings::IniChartSettings(std::string iniPath) : path_(std::move(iniPath)) {}

bool IniChartSettings::addOverride(std::string_view text) {
  auto o = parseSettingOverride(text);
  if (!o) return false;
  overrides_.push_back(std::move(*o));
  readStamp_.reset();
  return true;
}

IniChartSettings::FileStamp IniChartSettings::stamp() const {
  std::error_code ec;
  FileStamp s;
  s.exists = std::filesystem::is_regular_file(path_, ec);
  if (!s.exists) return s;
  s.time = std::filesystem::last_write_time(path_, ec);
  s.size = std::filesystem::file_size(path_, ec);
  if (ec) s.size = static_cast<std::uintmax_t>(-1);  // an unreadable state reads again next time
  return s;
}

void IniChartSettings::refresh() {
  FileStamp now = stamp();
  if (readStamp_ && *readStamp_ == now) return;
  IniStore ini;
  if (now.exists) {
    ini.load(path_);
    ++fileReads_;
  }
  for (const auto& o : overrides_) ini.writeString(o.section, o.key, o.value);
  // The store is a copy: the sections the readers add when missing never reach the file.
  technique_ = readTechniqueSettings(ini);
  aspects_ = readAspectSettings(ini);
  readStamp_ = now;
}

TechniqueSettings IniChartSettings::technique() {
  refresh();
  return technique_;
}

AspectSettings IniChartSettings::aspects() {
  refresh();
  return aspects_;
}

}  // namespace velorin
