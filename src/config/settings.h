#pragma once
// The user's settings file V0.INI. Every section has a record and three operations: its
// built-in defaults, writing the whole section, and reading it. Reading starts from the
// defaults; a section missing from the file is first written complete with them, then every
// key is read with its default as fallback, so a file that lacks a section gains it the first
// time it is read. The readers and writers work on an IniStore; saving it is the caller's.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_record.h"
#include "chart/chart_settings.h"
#include "config/ini_store.h"

namespace velorin {

inline constexpr std::string_view kAspectSection = "Aspectos";
inline constexpr std::string_view kPrintSection = "Impressão";
inline constexpr std::string_view kTechniqueSection = "Técnica";
inline constexpr std::string_view kDisplaySection = "Display";
inline constexpr std::string_view kDefaultPlaceSection = "Cidade Padrão";
inline constexpr std::string_view kDefaultChartSection = "Mapa Padrão";
inline constexpr std::string_view kLastChartSection = "Último Mapa";
inline constexpr std::string_view kPathSection = "Path";
inline constexpr std::string_view kDesktopSection = "Desktop";

// Section "Impressão" (tCfImpressao): how charts and tables are printed.
struct PrintSettings {
  int frame = 0;               // "Moldura": 0 none, 1 line, 11 line with shadow, 2 double line
  int degreeScale = 1;         // "Milim": print the zodiac degree scale
  int margin = 0;              // "Margem": page margin in millimetres
  int wheelSizePercent = 100;  // "TamMapaPorcento"
  int bodyLabels = 9;          // "LgPlan": sum of 1 degrees, 2 sign, 4 minutes, 8 retrograde
  int cuspLabels = 0;          // "LgCusp": the same for the cusps
  bool colour = true;          // "Colorido": colour (true) or black
  std::string header1, header2, header3;  // "Cab1".."Cab3": the astrologer's name and address

  bool operator==(const PrintSettings&) const = default;
};

// Section "Display".
struct DisplaySettings {
  std::array<bool, 33> shownBodies{};  // "PlShow": bodies 1..32
  int plutoGlyph = 0;                  // "SbPlu": 0 standard, 1 alternative
  bool aspectsToAngles = true;         // "AspAscMC": aspects to Ascendant and Midheaven
  int dateFormat = 1;                  // "FData": 1..6, order of day, month and year
  int timeFormat = 1;                  // "FHora": 1 24-hour clock, 2 12-hour with AM/PM
  int startZodiacType = 0;             // "PIni": 1 Western, 2 Hindu, 0 the Desktop's "UltPadrao"
  int rectificationScale = 0;          // "ReguaRetif": 0 degrees, 1 minutes
  int startChart = 1;                  // "MapaInicial": 0 none, 1 now, 2 default, 3 last chart

  bool operator==(const DisplaySettings&) const = default;
};

// Section "Cidade Padrão": the place the data-entry dialog offers.
struct DefaultPlace {
  std::string place;          // "Local", up to 40 characters
  std::string zoneText;       // "Fuso", up to 9
  std::string latitudeText;   // "Lat", up to 10
  std::string longitudeText;  // "Long", up to 11

  bool operator==(const DefaultPlace&) const = default;
};

// Section "Path" (tPathVariavel): relocatable folders, each ending in "/"; "&" keeps the
// built-in folder.
struct PathSettings {
  std::string images = "&";          // "DirIMG"
  std::string atlas = "&";           // "DirATP"
  std::string charts = "&";          // "DirMPP"
  std::string language = "&";        // "DirLNG"
  std::string ephemeris = "&";       // "DirSWE"
  std::string interpretation = "&";  // "DirINT"
  std::string research = "&";        // "DirPSQ"
  std::string colourSchemes = "&";   // "DirZOD"
  std::string conjunctions = "&";    // "DirCNJ"
  std::string fixedStars = "&";      // "DirFST"
  std::string arabicParts = "&";     // "DirPTA"

  bool operator==(const PathSettings&) const = default;
};

// Section "Desktop": choices the windows remember from one run to the next.
struct DesktopSettings {
  int conjunctionInterval = 1;    // "IntervaloCj": days, 1, 3, 7 or 30
  int selectedGroup = 0;          // "ArqSelec": identification group, 0 none
  int language = 0;               // "Idioma": 0..6
  int lastZodiacType = 1;         // "UltPadrao": 1 Western, 2 Hindu
  int predictionTabs = 4095;      // "AbasPrev": kept
  int colourScheme = 9;           // "Mandala": code of the wheel colour scheme
  int starSort = 0;               // "SortEstrelas": 0 alphabetical, 1 zodiacal
  int arabicPartSort = 0;         // "SortPtArab": 0 alphabetical, 1 zodiacal
  int primaryDirectionType = 1;   // "TipoPrimarias": kept
  int progressedPeriodPoint = 2;  // "DtSec": 1 start, 2 middle of the progressed period
  int dialDegrees = 30;           // "GrauDial": kept
  int primaryDirectionPage = 1;   // "PgPrimarias": kept
  int showLauncher = 1;           // "Lancador": 1 the launcher bar shown, 0 the main window alone

  bool operator==(const DesktopSettings&) const = default;
};

// tIniVelo: every section read at start-up, in the order they are read.
struct IniVelo {
  AspectSettings aspects;
  PrintSettings print;
  TechniqueSettings technique;
  DisplaySettings display;
  DefaultPlace defaultPlace;
  BirthData defaultChart;  // "Mapa Padrão"
  BirthData lastChart;     // "Último Mapa"
  PathSettings paths;
};

// Built-in defaults. Técnica and Aspectos: defaultTechniqueSettings(), defaultAspectSettings().
PrintSettings defaultPrintSettings();
DisplaySettings defaultDisplaySettings();
DefaultPlace defaultPlace();
BirthData defaultSampleChart();  // of both "Mapa Padrão" and "Último Mapa"
PathSettings defaultPathSettings();
DesktopSettings defaultDesktopSettings();
IniVelo defaultIniVelo();

// Write a whole section, every key in its writing order.
void writeAspectSettings(IniStore& ini, const AspectSettings& s);
void writePrintSettings(IniStore& ini, const PrintSettings& s);
void writeTechniqueSettings(IniStore& ini, const TechniqueSettings& s);
void writeDisplaySettings(IniStore& ini, const DisplaySettings& s);
void writeDefaultPlace(IniStore& ini, const DefaultPlace& s);
void writeBirthData(IniStore& ini, std::string_view section, const BirthData& b);
void writePathSettings(IniStore& ini, const PathSettings& s);
void writeDesktopSettings(IniStore& ini, const DesktopSettings& s);
void writeIniVelo(IniStore& ini, const IniVelo& s);

// A value of the file that its key does not take: the reader keeps the key's default.
struct SettingProblem {
  std::string section;
  std::string key;
  std::string value;    // as it stands in the file
  std::string allowed;  // "0..15", "0 or 1", "a Hora text"
  std::string used;     // the default used instead
};
// "[Técnica] SCMapa=999999 is not 0..15; 9 is used instead"
std::string describe(const SettingProblem& problem);
// The problem of one value of a key, as the readers would find it in the file; nothing when
// the key takes it (or is not one the readers know).
std::optional<SettingProblem> checkSettingValue(std::string_view section, std::string_view key,
                                                std::string_view value);

// Read a section (writing it complete first when it is missing). Texts are cut to their
// capacity; a number outside its key's range, a value that is not a number, or a chart text
// that does not read gives the key's default, and is added to `problems` when given.
AspectSettings readAspectSettings(IniStore& ini, std::vector<SettingProblem>* problems = nullptr);
PrintSettings readPrintSettings(IniStore& ini, std::vector<SettingProblem>* problems = nullptr);
TechniqueSettings readTechniqueSettings(IniStore& ini, std::vector<SettingProblem>* problems = nullptr);
DisplaySettings readDisplaySettings(IniStore& ini, std::vector<SettingProblem>* problems = nullptr);
DefaultPlace readDefaultPlace(IniStore& ini, std::vector<SettingProblem>* problems = nullptr);
// chartId stays -1
BirthData readBirthData(IniStore& ini, std::string_view section, std::vector<SettingProblem>* problems = nullptr);
PathSettings readPathSettings(IniStore& ini, std::vector<SettingProblem>* problems = nullptr);
DesktopSettings readDesktopSettings(IniStore& ini, std::vector<SettingProblem>* problems = nullptr);
IniVelo readIniVelo(IniStore& ini, std::vector<SettingProblem>* problems = nullptr);

// File-level operations. Each reads the file, and writes it back atomically only when
// something changed; a file that exists but cannot be read is never written over.
//
// Runs `change` on the file's contents; false when the file could not be read or written.
bool updateIniFile(const std::string& path, const std::function<void(IniStore&)>& change);
// Reads every tIniVelo section and the Desktop, adding each missing one with its defaults.
void completeSettings(IniStore& ini);
bool completeSettingsFile(const std::string& path);
// The integer of a Desktop key, -1 when the file, the key or a number is missing.
int readDesktopInt(const std::string& path, std::string_view key);
// Sets one key of section "Path" (a folder the user picked at start-up).
bool writePathKey(const std::string& path, std::string_view key, std::string_view folder);

// List values: items separated by "," without blanks. Numbers are padded on the left with "0"
// to `width` (a wider number is written whole, a negative one keeps its "-" in front); flags
// are "T" or "F". Reading fills every item: one beyond the end of the list, or not a number,
// reads as 0 (a flag as false).
std::string formatNumberList(std::span<const int> items, int width);
void parseNumberList(std::string_view text, std::span<int> items);
std::string formatFlagList(std::span<const bool> items);
void parseFlagList(std::string_view text, std::span<bool> items);

}  // namespace velorin
