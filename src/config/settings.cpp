#include "config/settings.h"

#include <limits>

#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "foundations/text.h"

namespace velorin {

// ---- List values -------------------------------------------------------------------------

std::string formatNumberList(std::span<const int> items, int width) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    out += formatInt(width, '0', items[i]);
  }
  return out;
}

void parseNumberList(std::string_view text, std::span<int> items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::int64_t v = fieldInt(text, static_cast<int>(i + 1));
    bool fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    items[i] = fits ? static_cast<int>(v) : 0;
  }
}

std::string formatFlagList(std::span<const bool> items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    out += items[i] ? 'T' : 'F';
  }
  return out;
}

void parseFlagList(std::string_view text, std::span<bool> items) {
  for (std::size_t i = 0; i < items.size(); ++i)
    items[i] = upperAscii(trim(fieldN(text, static_cast<int>(i + 1)))) == "T";
}

namespace {

// ---- One description of each section's keys, walked to write or to read ------------------

// The values a number key takes: codes of a list, formats, a percentage.
struct IntRange {
  int lo = std::numeric_limits<int>::min();
  int hi = std::numeric_limits<int>::max();
};
constexpr IntRange kAnyInt{};
constexpr IntRange kHouseSystems{0, 15};
constexpr IntRange kZodiacModes{0, 12};
constexpr IntRange kZeroOne{0, 1};

// Whether a text of a chart field reads as that field: a value that does not would stop every
// chart computed from it.
struct TextRule {
  bool (*fits)(std::string_view);
  const char* allowed;
};
bool dateField(std::string_view t) {
  auto d = parseDate(1, t);
  return d && isCalendarDate(d->day, d->month, d->year);
}
bool timeField(std::string_view t) { return validTimeText(t, 1); }
bool zoneField(std::string_view t) { return trim(t).empty() || validZoneText(t); }
bool latitudeField(std::string_view t) { return validCoordinate(CoordinateKind::Latitude, t); }
bool longitudeField(std::string_view t) { return validCoordinate(CoordinateKind::Longitude, t); }
constexpr TextRule kDateRule{dateField, "a date as +dd.mm.yyyy"};
constexpr TextRule kTimeRule{timeField, "a time as hh:mm:ss"};
constexpr TextRule kZoneRule{zoneField, "a zone as 03.00 W"};
constexpr TextRule kLatitudeRule{latitudeField, "a latitude as 23.33.00 S"};
constexpr TextRule kLongitudeRule{longitudeField, "a longitude as 046.38.00 W"};
// The time lords' variants: one of two names each.
bool monthlyProfectionsField(std::string_view t) { return t == "equal" || t == "solar"; }
bool firdariaVariantField(std::string_view t) { return t == "standard" || t == "bonatti"; }
bool firdariaYearField(std::string_view t) { return t == "365.25" || t == "365.2422"; }
bool releasingYearField(std::string_view t) { return t == "360" || t == "365.25"; }
constexpr TextRule kMonthlyProfectionsRule{monthlyProfectionsField, "equal or solar"};
constexpr TextRule kFirdariaVariantRule{firdariaVariantField, "standard or bonatti"};
constexpr TextRule kFirdariaYearRule{firdariaYearField, "365.25 or 365.2422"};
constexpr TextRule kReleasingYearRule{releasingYearField, "360 or 365.25"};

// Each section lists its keys once, in writing order; a walker writes them or reads them.
class KeyWalker {
 public:
  virtual ~KeyWalker() = default;
  virtual void integer(const std::string& key, int& value, IntRange range) = 0;
  virtual void flag(const std::string& key, bool& value) = 0;
  // capacity in characters, 0 for none.
  virtual void text(const std::string& key, std::string& value, std::size_t capacity,
                    const TextRule* rule = nullptr) = 0;
  virtual void numbers(const std::string& key, std::span<int> items, int width) = 0;
  virtual void flags(const std::string& key, std::span<bool> items) = 0;
};

class SectionWriter : public KeyWalker {
 public:
  SectionWriter(IniStore& ini, std::string_view section) : ini_(ini), section_(section) {}
  void integer(const std::string& key, int& value, IntRange) override { ini_.writeInt(section_, key, value); }
  void flag(const std::string& key, bool& value) override { ini_.writeBool(section_, key, value); }
  void text(const std::string& key, std::string& value, std::size_t capacity, const TextRule*) override {
    ini_.writeString(section_, key, capacity > 0 ? cutText(value, capacity) : value);
  }
  void numbers(const std::string& key, std::span<int> items, int width) override {
    ini_.writeString(section_, key, formatNumberList(items, width));
  }
  void flags(const std::string& key, std::span<bool> items) override {
    ini_.writeString(section_, key, formatFlagList(items));
  }

 private:
  IniStore& ini_;
  std::string_view section_;
};

// Reads into a record that already holds the defaults: each value is its key's fallback. A
// value that is not one the key takes keeps the default and is told to `problems`.
class SectionReader : public KeyWalker {
 public:
  SectionReader(const IniStore& ini, std::string_view section, std::vector<SettingProblem>* problems)
      : ini_(ini), section_(section), problems_(problems) {}
  void integer(const std::string& key, int& value, IntRange range) override {
    auto v = ini_.value(section_, key);
    if (!v) return;
    auto n = readIntText(*v);
    if (n && *n >= range.lo && *n <= range.hi) {
      value = *n;
      return;
    }
    std::string allowed = "a whole number";
    if (range.lo != kAnyInt.lo || range.hi != kAnyInt.hi)
      allowed = std::to_string(range.lo) + ".." + std::to_string(range.hi);
    report(key, *v, allowed, std::to_string(value));
  }
  void flag(const std::string& key, bool& value) override {
    auto v = ini_.value(section_, key);
    if (!v) return;
    if (auto n = readIntText(*v)) value = *n != 0;
    else report(key, *v, "0 or 1", value ? "1" : "0");
  }
  void text(const std::string& key, std::string& value, std::size_t capacity, const TextRule* rule) override {
    auto v = ini_.value(section_, key);
    if (v && rule && !rule->fits(*v)) report(key, *v, rule->allowed, value);
    else if (v) value = *v;
    if (capacity > 0) value = cutText(value, capacity);
  }
  // A missing list key leaves the default list; a present one is read item by item.
  void numbers(const std::string& key, std::span<int> items, int) override {
    if (auto v = ini_.value(section_, key)) parseNumberList(*v, items);
  }
  void flags(const std::string& key, std::span<bool> items) override {
    if (auto v = ini_.value(section_, key)) parseFlagList(*v, items);
  }

 private:
  void report(const std::string& key, const std::string& value, std::string allowed, std::string used) {
    if (problems_)
      problems_->push_back({std::string(section_), key, value, std::move(allowed), std::move(used)});
  }
  const IniStore& ini_;
  std::string_view section_;
  std::vector<SettingProblem>* problems_;
};

// Entries first..first+count-1 of a 1-based array.
template <class T, std::size_t N>
std::span<T> items(std::array<T, N>& a, std::size_t count, std::size_t first = 1) {
  return std::span<T>(a).subspan(first, count);
}

void walk(KeyWalker& w, AspectSettings& s) {
  for (int c = 1; c <= kAspectContexts; ++c) {
    std::string name(aspectContextName(c));
    AspectContext& ctx = s.contexts[static_cast<std::size_t>(c)];
    w.flags("Val_" + name, items(ctx.offered, kAspectKinds));
    w.numbers("Orbe_" + name, items(ctx.orb, kAspectKinds), 3);
    w.integer("AspCalc_" + name, ctx.calc, {0, 0xFFFF});
    w.flag("PorcentVal_" + name, ctx.percentAllowed);
    w.flag("PorcentUser_" + name, ctx.percentUsed);
  }
  w.numbers("PorcentPlan", items(s.bodyPercent, 32), 3);
}

void walk(KeyWalker& w, PrintSettings& s) {
  w.integer("Moldura", s.frame, {0, 11});
  w.integer("Milim", s.degreeScale, kZeroOne);
  w.integer("Margem", s.margin, kAnyInt);
  w.integer("TamMapaPorcento", s.wheelSizePercent, kAnyInt);
  w.integer("LgPlan", s.bodyLabels, {0, 15});
  w.integer("LgCusp", s.cuspLabels, {0, 15});
  w.flag("Colorido", s.colour);
  w.text("Cab1", s.header1, 0);
  w.text("Cab2", s.header2, 0);
  w.text("Cab3", s.header3, 0);
}

void walk(KeyWalker& w, TechniqueSettings& s) {
  w.integer("SCMapa", s.chartHouseSystem, kHouseSystems);
  w.integer("SCPrRev", s.returnHouseSystem, kHouseSystems);
  w.integer("SCProLuna", s.proLunaHouseSystem, kHouseSystems);
  w.integer("SCAgePoint", s.agePointHouseSystem, kHouseSystems);
  w.integer("SCFatum", s.fatumHouseSystem, kHouseSystems);
  w.integer("OrbeCI", s.cuspInnerPercent, {0, 100});
  w.numbers("OrbeCsN", items(s.cuspOrbPercent, 12), 2);
  w.integer("ZodOc", s.westernZodiac, kZodiacModes);
  w.integer("ZodH", s.hinduZodiac, kZodiacModes);
  w.integer("AnoDasha", s.dashaYear, {0, 2});
  w.integer("EstiloIndiano", s.indianChartStyle, kZeroOne);
  w.flag("GrahaNomes", s.grahaNames);
  w.numbers("PondElem", items(s.elementWeight, 32), 1);
  w.numbers("PondCasas", items(s.houseWeight, 32), 1);
  w.numbers("Domif1", items(s.domicile1, 10), 2);
  w.numbers("Domif2", items(s.domicile2, 10), 2);
  w.numbers("Exalt", items(s.exaltation, 10), 2);
  w.flag("No", s.meanNode);
  w.flag("Helio", s.helio);
  w.flag("TruePos", s.truePositions);
  w.flag("Topocentrico", s.topocentric);
  w.flag("Rev_Siderea", s.siderealReturns);
  w.integer("ChavePrim", s.primaryKey, {0, 2});
  w.flag("PtArabNoite", s.arabicPartsByNight);
  w.text("MesesProfeccao", s.monthlyProfections, 0, &kMonthlyProfectionsRule);
  w.text("VarianteFirdaria", s.firdariaVariant, 0, &kFirdariaVariantRule);
  w.text("AnoFirdaria", s.firdariaYear, 0, &kFirdariaYearRule);
  w.text("AnoLiberacao", s.releasingYear, 0, &kReleasingYearRule);
}

void walk(KeyWalker& w, DisplaySettings& s) {
  w.flags("PlShow", items(s.shownBodies, 32));
  w.integer("SbPlu", s.plutoGlyph, kZeroOne);
  w.flag("AspAscMC", s.aspectsToAngles);
  w.integer("FData", s.dateFormat, {1, 6});
  w.integer("FHora", s.timeFormat, {1, 4});
  w.integer("PIni", s.startZodiacType, {0, 2});
  w.integer("ReguaRetif", s.rectificationScale, kZeroOne);
  w.integer("MapaInicial", s.startChart, {0, 3});
}

void walk(KeyWalker& w, DefaultPlace& s) {
  w.text("Local", s.place, kPlaceCapacity);
  w.text("Fuso", s.zoneText, kZoneCapacity);
  w.text("Lat", s.latitudeText, kLatitudeCapacity);
  w.text("Long", s.longitudeText, kLongitudeCapacity);
}

void walk(KeyWalker& w, BirthData& b) {
  w.text("Nome", b.name, kNameCapacity);
  w.text("Local", b.place, kPlaceCapacity);
  w.text("Data", b.dateText, kDateCapacity, &kDateRule);
  w.integer("Mes", b.month, {0, 12});
  w.text("Hora", b.timeText, kTimeCapacity, &kTimeRule);
  w.text("Fuso", b.zoneText, kZoneCapacity, &kZoneRule);
  w.flag("HVerao", b.daylightSaving);
  w.text("Lat", b.latitudeText, kLatitudeCapacity, &kLatitudeRule);
  w.text("Long", b.longitudeText, kLongitudeCapacity, &kLongitudeRule);
  w.integer("Greg", b.calendar, kZeroOne);
}

void walk(KeyWalker& w, PathSettings& s) {
  w.text("DirIMG", s.images, 0);
  w.text("DirATP", s.atlas, 0);
  w.text("DirMPP", s.charts, 0);
  w.text("DirLNG", s.language, 0);
  w.text("DirSWE", s.ephemeris, 0);
  w.text("DirINT", s.interpretation, 0);
  w.text("DirPSQ", s.research, 0);
  w.text("DirZOD", s.colourSchemes, 0);
  w.text("DirCNJ", s.conjunctions, 0);
  w.text("DirFST", s.fixedStars, 0);
  w.text("DirPTA", s.arabicParts, 0);
}

void walk(KeyWalker& w, DesktopSettings& s) {
  w.integer("IntervaloCj", s.conjunctionInterval, {1, 30});
  w.integer("ArqSelec", s.selectedGroup, kAnyInt);
  w.integer("Idioma", s.language, {0, 6});
  w.integer("UltPadrao", s.lastZodiacType, {1, 2});
  w.integer("AbasPrev", s.predictionTabs, kAnyInt);
  w.integer("Mandala", s.colourScheme, kAnyInt);
  w.integer("SortEstrelas", s.starSort, kZeroOne);
  w.integer("SortPtArab", s.arabicPartSort, kZeroOne);
  w.integer("TipoPrimarias", s.primaryDirectionType, kAnyInt);
  w.integer("DtSec", s.progressedPeriodPoint, {1, 2});
  w.integer("GrauDial", s.dialDegrees, kAnyInt);
  w.integer("PgPrimarias", s.primaryDirectionPage, kAnyInt);
  w.integer("Lancador", s.showLauncher, kZeroOne);
}

template <class Record>
void writeSection(IniStore& ini, std::string_view section, Record record) {
  SectionWriter writer(ini, section);
  walk(writer, record);
}

// Start from the defaults; write them as the section when it is missing; then read every key.
template <class Record>
Record readSection(IniStore& ini, std::string_view section, const Record& defaults,
                   std::vector<SettingProblem>* problems = nullptr) {
  Record record = defaults;
  if (!ini.hasSection(section)) writeSection(ini, section, record);
  SectionReader reader(ini, section, problems);
  walk(reader, record);
  return record;
}

}  // namespace

// ---- Defaults ----------------------------------------------------------------------------

PrintSettings defaultPrintSettings() {
  PrintSettings s;
  s.header1 = "Velorin Astrologia - Helena Prado, astróloga";
  s.header2 = "Rua Augusta, 1500 - Consolação - São Paulo - SP";
  s.header3 = "Tel. (11) 3000-0000 - helena.prado@example.com";
  return s;
}

DisplaySettings defaultDisplaySettings() {
  DisplaySettings s;
  for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 18})
    s.shownBodies[static_cast<std::size_t>(b)] = true;
  return s;
}

DefaultPlace defaultPlace() { return {"São Paulo. SP", "03.00 W", "23.33.00 S", "046.38.00 W"}; }

BirthData defaultSampleChart() {
  // A sample natal chart: born in São Paulo in March 1972, when Brazil kept no summer time.
  BirthData b;
  b.name = "Mariana Alves Costa";
  b.place = "São Paulo. SP";
  b.dateText = "+21.03.1972";
  b.month = 3;
  b.timeText = "08:45:00";
  b.zoneText = "03.00 W";
  b.daylightSaving = false;
  b.latitudeText = "23.33.00 S";
  b.longitudeText = "046.38.00 W";
  b.calendar = 1;
  return b;
}

PathSettings defaultPathSettings() { return {}; }

DesktopSettings defaultDesktopSettings() { return {}; }

IniVelo defaultIniVelo() {
  return {defaultAspectSettings(),  defaultPrintSettings(), defaultTechniqueSettings(),
          defaultDisplaySettings(), defaultPlace(),         defaultSampleChart(),
          defaultSampleChart(),     defaultPathSettings()};
}

// ---- Writing and reading sections --------------------------------------------------------

void writeAspectSettings(IniStore& ini, const AspectSettings& s) {
  writeSection(ini, kAspectSection, s);
}
void writePrintSettings(IniStore& ini, const PrintSettings& s) {
  writeSection(ini, kPrintSection, s);
}
void writeTechniqueSettings(IniStore& ini, const TechniqueSettings& s) {
  writeSection(ini, kTechniqueSection, s);
}
void writeDisplaySettings(IniStore& ini, const DisplaySettings& s) {
  writeSection(ini, kDisplaySection, s);
}
void writeDefaultPlace(IniStore& ini, const DefaultPlace& s) {
  writeSection(ini, kDefaultPlaceSection, s);
}
void writeBirthData(IniStore& ini, std::string_view section, const BirthData& b) {
  writeSection(ini, section, b);
}
void writePathSettings(IniStore& ini, const PathSettings& s) { writeSection(ini, kPathSection, s); }
void writeDesktopSettings(IniStore& ini, const DesktopSettings& s) {
  writeSection(ini, kDesktopSection, s);
}

void writeIniVelo(IniStore& ini, const IniVelo& s) {
  writeAspectSettings(ini, s.aspects);
  writePrintSettings(ini, s.print);
  writeTechniqueSettings(ini, s.technique);
  writeDisplaySettings(ini, s.display);
  writeDefaultPlace(ini, s.defaultPlace);
  writeBirthData(ini, kDefaultChartSection, s.defaultChart);
  writeBirthData(ini, kLastChartSection, s.lastChart);
  writePathSettings(ini, s.paths);
}

AspectSettings readAspectSettings(IniStore& ini, std::vector<SettingProblem>* problems) {
  return readSection(ini, kAspectSection, defaultAspectSettings(), problems);
}
PrintSettings readPrintSettings(IniStore& ini, std::vector<SettingProblem>* problems) {
  return readSection(ini, kPrintSection, defaultPrintSettings(), problems);
}
TechniqueSettings readTechniqueSettings(IniStore& ini, std::vector<SettingProblem>* problems) {
  return readSection(ini, kTechniqueSection, defaultTechniqueSettings(), problems);
}
DisplaySettings readDisplaySettings(IniStore& ini, std::vector<SettingProblem>* problems) {
  return readSection(ini, kDisplaySection, defaultDisplaySettings(), problems);
}
DefaultPlace readDefaultPlace(IniStore& ini, std::vector<SettingProblem>* problems) {
  return readSection(ini, kDefaultPlaceSection, defaultPlace(), problems);
}
BirthData readBirthData(IniStore& ini, std::string_view section, std::vector<SettingProblem>* problems) {
  return readSection(ini, section, defaultSampleChart(), problems);
}
PathSettings readPathSettings(IniStore& ini, std::vector<SettingProblem>* problems) {
  return readSection(ini, kPathSection, defaultPathSettings(), problems);
}
DesktopSettings readDesktopSettings(IniStore& ini, std::vector<SettingProblem>* problems) {
  return readSection(ini, kDesktopSection, defaultDesktopSettings(), problems);
}

IniVelo readIniVelo(IniStore& ini, std::vector<SettingProblem>* problems) {
  IniVelo s;
  s.aspects = readAspectSettings(ini, problems);
  s.print = readPrintSettings(ini, problems);
  s.technique = readTechniqueSettings(ini, problems);
  s.display = readDisplaySettings(ini, problems);
  s.defaultPlace = readDefaultPlace(ini, problems);
  s.defaultChart = readBirthData(ini, kDefaultChartSection, problems);
  s.lastChart = readBirthData(ini, kLastChartSection, problems);
  s.paths = readPathSettings(ini, problems);
  return s;
}

std::string describe(const SettingProblem& p) {
  return "[" + p.section + "] " + p.key + "=" + p.value + " is not " + p.allowed + "; " + p.used +
         " is used instead";
}

std::optional<SettingProblem> checkSettingValue(std::string_view section, std::string_view key,
                                                std::string_view value) {
  // The readers decide, as they do for the file: one key in a store of its own.
  IniStore ini;
  ini.writeString(section, key, value);
  std::vector<SettingProblem> problems;
  readIniVelo(ini, &problems);
  readDesktopSettings(ini, &problems);
  if (problems.empty()) return std::nullopt;
  return problems.front();
}

// ---- Files -------------------------------------------------------------------------------

bool updateIniFile(const std::string& path, const std::function<void(IniStore&)>& change) {
  IniStore ini;
  if (!ini.load(path)) return false;
  change(ini);
  return !ini.modified() || ini.save(path);
}

void completeSettings(IniStore& ini) {
  readIniVelo(ini);
  readDesktopSettings(ini);
}

bool completeSettingsFile(const std::string& path) { return updateIniFile(path, completeSettings); }

int readDesktopInt(const std::string& path, std::string_view key) {
  IniStore ini;
  ini.load(path);
  return ini.readInt(kDesktopSection, key, -1);
}

bool writePathKey(const std::string& path, std::string_view key, std::string_view folder) {
  return updateIniFile(path, [&](IniStore& ini) { ini.writeString(kPathSection, key, folder); });
}

}  // namespace velorin
