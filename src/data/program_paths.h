#pragma once
// The folder record tPathP: where every file of the program lives. Seven fixed folders and
// eleven relocatable ones, built in relative to the program folder and read-only after
// start-up. Every folder ends with "/".
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

class IniStore;

enum class Folder {
  // tPathFixo
  Program,        // the program folder
  Configuration,  // _CFG: V0.INI, V0Def.INI, R01.CPT
  Files,          // _ARQ: the glyph fonts
  Help,           // _HLP: the help book
  System,         // the system's shared data folder
  SystemLibrary,  // the system's library folder
  Fonts,          // the system's fonts folder
  // tPathVariavel
  Images,          // _IMG: the start-up picture
  Atlas,           // _ATP
  Charts,          // _MPP
  Language,        // _LNG
  Ephemeris,       // _SEP
  Interpretation,  // _INT
  Research,        // _PSQ
  ColourSchemes,   // _ZOD
  Conjunctions,    // _CNJ
  FixedStars,      // _FST
  ArabicParts,     // _PTA
};
inline constexpr int kFolderCount = 18;

struct FolderInfo {
  Folder folder;
  const char* subfolder;  // of the program folder; nullptr for the system's folders
  const char* pathKey;    // its key in section "Path", nullptr when it has none at start-up
};
const FolderInfo& folderInfo(Folder folder);

// The table folders that start-up checks, in the order it checks them, with the caption of the
// folder dialog that asks for a missing one and the table files that must be there.
struct TableFolderInfo {
  Folder folder;
  const char* caption;
  std::vector<const char*> files;
};
const std::vector<TableFolderInfo>& tableFolders();

// The configuration base name and the files of the configuration folder.
inline constexpr std::string_view kConfigurationBaseName = "V0";

class ProgramPaths {
 public:
  // The built-in folders of a program folder.
  explicit ProgramPaths(std::string_view programFolder = {});

  const std::string& operator[](Folder f) const { return folders_[index(f)]; }
  const std::string& program() const { return (*this)[Folder::Program]; }
  void set(Folder f, std::string_view path);

  // Applies the "Path" overrides of a settings file: each key other than missing, empty or "&"
  // replaces its folder. A relocated configuration folder is taken only when it exists and
  // holds V0.INI, so that the settings never move to a place where they would be lost.
  void applyOverrides(const IniStore& settings);

  // The settings file, V0.INI in the configuration folder, and the form layout file.
  std::string settingsFile() const;
  std::string formLayoutFile() const;

 private:
  static std::size_t index(Folder f) { return static_cast<std::size_t>(f); }
  std::array<std::string, kFolderCount> folders_;
};

// An installed program's data folder is read-only: its settings, chart tables and colour
// schemes are the user's (see userFolders), made on the first start from the shipped files.
// Nothing for a program folder of its own. The reason when the user's folders could not be made.
std::string placeUserFiles(ProgramPaths& paths);

// The path of a file in a folder, its name matched without regard to case (tables and fonts
// written on other systems spell their names differently); nothing when there is none.
std::optional<std::string> findFile(std::string_view folder, std::string_view name);
bool folderExists(std::string_view folder);

}  // namespace velorin
