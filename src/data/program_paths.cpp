/*
 * Builds the table of the program's folders from a program folder, lets the "Path" settings
 * relocate them, and moves an installed program's writable files into the user's folders. kFolders
 * is indexed by the Folder value, so the constructor, applyOverrides and folderInfo walk the same
 * list. Every stored folder ends with "/", so file names are simply appended.
 */
#include "data/program_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "config/ini_store.h"
#include "config/settings.h"
#include "data/folders.h"

namespace velorin {

namespace {

// Kept in the order of the Folder enum, because folderInfo and index() read it by the enum's
// value. An empty subfolder means the program folder itself. A nullptr means a system folder,
// which the constructor sets.
const std::array<FolderInfo, kFolderCount> kFolders = {{
    {Folder::Program, "", nullptr},
    {Folder::Configuration, "_CFG", "DirCFG"},
    {Folder::Files, "_ARQ", "DirARQ"},
    {Folder::Help, "_HLP", "DirHLP"},
    {Folder::System, nullptr, nullptr},
    {Folder::SystemLibrary, nullptr, nullptr},
    {Folder::Fonts, nullptr, nullptr},
    {Folder::Images, "_IMG", "DirIMG"},
    {Folder::Atlas, "_ATP", "DirATP"},
    {Folder::Charts, "_MPP", "DirMPP"},
    {Folder::Language, "_LNG", "DirLNG"},
    {Folder::Ephemeris, "_SEP", "DirSWE"},
    {Folder::Interpretation, "_INT", "DirINT"},
    {Folder::Research, "_PSQ", nullptr},
    {Folder::ColourSchemes, "_ZOD", "DirZOD"},
    {Folder::Conjunctions, "_CNJ", "DirCNJ"},
    {Folder::FixedStars, "_FST", "DirFST"},
    {Folder::ArabicParts, "_PTA", "DirPTA"},
}};

// The system's own folders, where the program's record keeps them.
constexpr const char* kSystemFolder = "/usr/share/";
constexpr const char* kSystemLibraryFolder = "/usr/lib/";
constexpr const char* kFontsFolder = "/usr/share/fonts/";

// Appends "/" only when it is missing, so "/opt/v" and "/opt/v/" both give "/opt/v/".
std::string withSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// A string_view need not end in a zero, so its size is passed.
QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Whether two files hold the same bytes (a small file, read whole).
bool sameContents(const QString& a, const QString& b) {
  // Sizes are compared before anything is read. A file that cannot be opened counts as different.
  QFile fa(a), fb(b);
  return fa.size() == fb.size() && fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly) &&
         fa.readAll() == fb.readAll();
}

}  // namespace

const FolderInfo& folderInfo(Folder folder) { return kFolders[static_cast<std::size_t>(folder)]; }

const std::vector<TableFolderInfo>& tableFolders() {
  static const std::vector<TableFolderInfo> folders = {
      {Folder::Atlas, "Atlas", {"AtlasM.DB", "Estados.DB", "Paises.DB", "HorEsp.DB", "TabFuso.DB"}},
      {Folder::Charts, "Mapas", {"Mapas.DB", "Fatos.DB", "Ident.DB", "Retif.DB"}},
      {Folder::Conjunctions, "Grandes Conjunções", {"GdCj.DB"}},
      {Folder::Language, "Linguagem", {"Lng.DB"}},
      {Folder::ArabicParts, "Pontos Arábicos", {"PtAr.DB"}},
      {Folder::ColourSchemes, "Mandalas", {"Zod.DB"}},
  };
  return folders;
}

// Example: "/opt/v" gives Program "/opt/v/" and Configuration "/opt/v/_CFG/". The three system
// folders take the fixed paths above, whatever the program folder.
ProgramPaths::ProgramPaths(std::string_view programFolder) {
  const std::string program = withSlash(std::string(programFolder));
  for (const FolderInfo& f : kFolders)
    if (f.subfolder != nullptr)
      folders_[index(f.folder)] = *f.subfolder ? program + f.subfolder + "/" : program;
  folders_[index(Folder::System)] = kSystemFolder;
  folders_[index(Folder::SystemLibrary)] = kSystemLibraryFolder;
  folders_[index(Folder::Fonts)] = kFontsFolder;
}

void ProgramPaths::set(Folder f, std::string_view path) {
  folders_[index(f)] = withSlash(std::string(path));
}

void ProgramPaths::applyOverrides(const IniStore& settings) {
  for (const FolderInfo& f : kFolders) {
    if (f.pathKey == nullptr) continue;
    auto value = settings.value(kPathSection, f.pathKey);
    if (!value) continue;
    std::string folder = relocatedFolder(*value, (*this)[f.folder]);
    // A relocated configuration folder without the settings file is ignored, and the current one
    // is kept. An unchanged folder skips the check.
    if (f.folder == Folder::Configuration && folder != (*this)[f.folder] &&
        !QFileInfo(qs(folder + std::string(kSettingsFile))).isFile())
      continue;
    folders_[index(f.folder)] = folder;
  }
}

std::string ProgramPaths::settingsFile() const {
  return (*this)[Folder::Configuration] + std::string(kSettingsFile);
}

std::string ProgramPaths::formLayoutFile() const {
  return (*this)[Folder::Configuration] + std::string(kFormLayoutFile);
}

std::string placeUserFiles(ProgramPaths& paths) {
  if (!isInstalledDataFolder(paths.program())) return {};
  const UserFolders user = userFolders();
  const std::pair<Folder, std::string> moves[] = {{Folder::Configuration, user.config},
                                                  {Folder::Charts, user.data + "_MPP/"},
                                                  {Folder::ColourSchemes, user.data + "_ZOD/"}};
  for (const auto& [folder, to] : moves) {
    // The shipped folder is read before paths.set points the entry at the user's copy.
    const QDir shipped(qs(paths[folder]));
    if (!QDir().mkpath(qs(to))) return "cannot make the folder " + to;
    for (const QString& name : shipped.entryList(QDir::Files)) {
      const QString target = QDir(qs(to)).filePath(name);
      // The shipped defaults follow the installed version; the user's own files (and settings
      // an older layout left in the program folder) are taken once and then kept.
      const bool defaults = name == qs(kDefaultSettingsFile);
      // An existing target is kept, unless it is the defaults settings file and its contents
      // differ. That file is removed first because QFile::copy does not overwrite.
      if (QFileInfo::exists(target) && (!defaults || sameContents(target, shipped.filePath(name)))) continue;
      if (defaults) QFile::remove(target);
      if (!QFile::copy(shipped.filePath(name), target)) return "cannot copy " + shipped.filePath(name).toStdString() + " to " + to;
      // Owner read and write are added, so the user's copy can be changed even when the shipped
      // file was read-only.
      QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
    }
    paths.set(folder, to);
  }
  return {};
}

std::optional<std::string> findFile(std::string_view folder, std::string_view name) {
  const QDir dir(qs(folder));
  const QString wanted = qs(name);
  // An exact name is tried first. Otherwise the first listed entry, hidden ones included, that
  // matches without regard to case is taken.
  if (QFileInfo(dir.filePath(wanted)).isFile()) return dir.filePath(wanted).toStdString();
  for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden))
    if (entry.compare(wanted, Qt::CaseInsensitive) == 0) return dir.filePath(entry).toStdString();
  return std::nullopt;
}

bool folderExists(std::string_view folder) { return QFileInfo(qs(folder)).isDir(); }

}  // namespace velorin
