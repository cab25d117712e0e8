#pragma once
// The program folder and the configuration folder inside it, and the settings file's first
// start. Folders are written with "/" and always end with one.
//
// The command line and the workstation start the same way:
//   std::string program = programFolder(homeOption);          // --home DIR, or ""
//   std::string config = configFolder(program);
//   SettingsFileStatus st = ensureSettingsFile(config);         // st.ok, st.created, st.error
//   IniChartSettings settings(config + std::string(kSettingsFile));
#include <string>
#include <vector>
#include <string_view>

namespace velorin {

inline constexpr std::string_view kSettingsFile = "V0.INI";
inline constexpr std::string_view kDefaultSettingsFile = "V0Def.INI";
inline constexpr std::string_view kFormLayoutFile = "R01.CPT";
inline constexpr std::string_view kHomeVariable = "VELORIN_HOME";

// The data folder of an installed program, beside its "bin" folder.
inline constexpr std::string_view kInstalledDataFolder = "share/velorin";

// The program folder: `home` (the --home value) when not empty, else the environment variable
// VELORIN_HOME when set and not empty, else the folder of the running executable when it holds
// the program's files (a build tree, a copied folder), else the installed data folder
// "../share/velorin" beside it. A relative folder is made absolute against the working folder.
std::string programFolder(std::string_view home = {});
// Whether a program folder is an installed data folder (".../share/velorin/"): read-only, the
// user's own files kept in the user's folders.
bool isInstalledDataFolder(std::string_view programFolder);
// The user's folders of an installed program: the settings in $XDG_CONFIG_HOME/velorin/ (by
// default ~/.config/velorin/), the chart tables and colour schemes in $XDG_DATA_HOME/velorin/
// (by default ~/.local/share/velorin/).
struct UserFolders {
  std::string config, data;
};
UserFolders userFolders();
// The configuration folder: program folder + "_CFG/".
std::string configFolder(std::string_view programFolder);

// The folder that a "Path" key names: its value, ending in "/" (a closing backslash becomes
// one), unless the value is empty or "&" (keep the built-in folder), in which case `builtIn`.
std::string relocatedFolder(std::string_view value, std::string_view builtIn);

struct SettingsFileStatus {
  bool ok = false;
  bool created = false;  // V0.INI was made at this start: the first-run marker
  std::string error;     // when not ok, one line saying why
  std::vector<std::string> warnings;  // what was repaired, one line each
};
// Makes sure the configuration folder holds a usable V0.INI. V0Def.INI must exist. When
// V0.INI is missing or empty it is made from V0Def.INI and completed (every missing section
// written with its defaults). A V0.INI that exists but cannot be read is first moved aside
// ("V0.INI.unreadable", numbered when taken) so that nothing of the user's is lost. A V0.INI
// damaged in part (lines that are no settings) is copied there, then made again from V0Def.INI
// with every key it still holds, and a warning says so. No other file is touched.
SettingsFileStatus ensureSettingsFile(std::string_view configFolder);

}  // namespace velorin
