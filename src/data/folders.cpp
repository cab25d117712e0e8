#include "data/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <filesystem>

#include "config/ini_store.h"
#include "config/settings.h"
#include "foundations/text.h"

namespace velorin {

namespace {

std::string withSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string absoluteFolder(std::string_view folder) {
  QString path =
      QDir(QString::fromUtf8(folder.data(), static_cast<qsizetype>(folder.size()))).absolutePath();
  return withSlash(QDir::cleanPath(path).toStdString());
}

std::string executableFolder() {
  if (QCoreApplication::instance() != nullptr)
    return withSlash(QCoreApplication::applicationDirPath().toStdString());
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return absoluteFolder(".");
  return withSlash(exe.parent_path().string());
}

// A free name beside `path` for a file that has to make room.
std::string asideName(const std::string& path) {
  std::string base = path + ".unreadable";
  std::string name = base;
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(name, ec) && n < 1000; ++n)
    name = base + "." + std::to_string(n);
  return name;
}

// The settings file made from the defaults file, completed, with the keys of `kept` (when
// given) over them; the reason when it could not be made.
std::string writeFromDefaults(const std::string& settings, const std::string& defaults,
                              const IniStore* kept) {
  IniStore ini;
  if (!ini.load(defaults)) return "cannot read settings defaults file: " + defaults;
  completeSettings(ini);
  if (kept) ini.writeAll(*kept);
  if (!ini.save(settings)) return "cannot write settings file: " + settings;
  return {};
}

// A settings file damaged in part (lines that are no settings, NUL bytes): a copy is kept
// beside it, and the file is made again from the defaults with every key that could be read.
SettingsFileStatus repairSettingsFile(const std::string& settings, const std::string& defaults,
                                      const IniStore& readable) {
  SettingsFileStatus status;
  const std::string copy = asideName(settings);
  std::error_code ec;
  std::filesystem::copy_file(settings, copy, ec);
  if (ec) {
    status.error = "cannot keep a copy of the damaged settings file: " + settings;
    return status;
  }
  status.error = writeFromDefaults(settings, defaults, &readable);
  if (!status.error.empty()) return status;
  status.ok = true;
  status.warnings.push_back(settings + ": " + std::to_string(readable.droppedLines()) +
                            " unreadable lines; the defaults stand for them, and the file as it was is kept as " +
                            copy);
  return status;
}

}  // namespace

std::string programFolder(std::string_view home) {
  if (!trim(home).empty()) return absoluteFolder(trim(home));
  const char* env = std::getenv(std::string(kHomeVariable).c_str());
  if (env != nullptr && !trim(env).empty()) return absoluteFolder(trim(env));
  const std::string exe = executableFolder();
  if (QFileInfo(QString::fromStdString(exe + "_CFG")).isDir()) return exe;
  // Installed: the executable in a "bin" folder, its data in "share/velorin" beside it.
  const std::string shared = absoluteFolder(exe + "../" + std::string(kInstalledDataFolder));
  if (QFileInfo(QString::fromStdString(shared + "_CFG")).isDir()) return shared;
  return exe;
}

bool isInstalledDataFolder(std::string_view programFolder) {
  const std::string folder = withSlash(std::string(programFolder));
  const std::string tail = "/" + std::string(kInstalledDataFolder) + "/";
  return folder.size() >= tail.size() && folder.compare(folder.size() - tail.size(), tail.size(), tail) == 0;
}

UserFolders userFolders() {
  auto base = [](const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value == '/') return withSlash(value);
    const char* home = std::getenv("HOME");
    return withSlash(std::string(home != nullptr ? home : ".")) + fallback;
  };
  return {base("XDG_CONFIG_HOME", ".config/") + "velorin/", base("XDG_DATA_HOME", ".local/share/") + "velorin/"};
}

std::string configFolder(std::string_view programFolder) {
  return withSlash(std::string(programFolder)) + "_CFG/";
}

std::string relocatedFolder(std::string_view value, std::string_view builtIn) {
  std::string v = trim(value);
  if (v.empty() || v == "&") return std::string(builtIn);
  // A folder written with a closing backslash ends with "/" here.
  if (v.back() == '\\') v.pop_back();
  return withSlash(v);
}

SettingsFileStatus ensureSettingsFile(std::string_view folder) {
  SettingsFileStatus status;
  std::string config = withSlash(std::string(folder));
  std::string defaults = config + std::string(kDefaultSettingsFile);
  std::string settings = config + std::string(kSettingsFile);

  if (!QFileInfo(QString::fromStdString(defaults)).isFile()) {
    status.error = "missing settings defaults file: " + defaults;
    return status;
  }

  QFileInfo info(QString::fromStdString(settings));
  if (info.exists()) {
    QFile file(QString::fromStdString(settings));
    bool readable = info.isFile() && file.open(QIODevice::ReadOnly);
    if (readable && info.size() > 0) {
      IniStore ini;
      if (!ini.load(settings) || ini.droppedLines() == 0) {
        status.ok = true;
        return status;
      }
      return repairSettingsFile(settings, defaults, ini);
    }
    // An empty file holds nothing to keep; anything else unreadable is kept beside it.
    if (!readable) {
      std::error_code ec;
      std::filesystem::rename(settings, asideName(settings), ec);
      if (ec) {
        status.error = "cannot read or move aside the settings file: " + settings;
        return status;
      }
    }
  }

  status.error = writeFromDefaults(settings, defaults, nullptr);
  if (!status.error.empty()) return status;
  status.ok = true;
  status.created = true;
  return status;
}

}  // namespace velorin
