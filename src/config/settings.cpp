#include "config/settings.h"

#include <limits>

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

// Each section lists its keys once, in writing order; a walker writes them or reads them.
class KeyWalker {
 public:
  virtual ~KeyWalker() = default;
  virtual void integer(const std::string& key, int& value) = 0;
  virtual void flag(const std::string& key, bool& value) = 0;
  // capacity in characters, 0 for none.
  virtual void text(const std::string& key, std::string& value, std::size_t capacity) = 0;
  virtual void numbers(const std::string& key, std::span<int> items, int width) = 0;
  virtual void flags(const std::string& key, std::span<bool> items) = 0;
};

class SectionWriter : public KeyWalker {
 public:
  SectionWriter(IniStore& ini, std::string_view section) : ini_(ini), section_(section) {}
  void integer(const std::string& key, int& value) override { ini_.writeInt(section_, key, value); }
  void flag(const std::string& key, bool& value) override { ini_.writeBool(section_, key, value); }
  void text(const std::string& key, std::string& value, std::size_t capacity) override {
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

// Reads into a record that already holds the defaults: each value is its key's fallback.
class SectionReader : public KeyWalker {
 public:
  SectionReader(const IniStore& ini, std::string_view section) : ini_(ini), section_(section) {}
  void integer(const std::string& key, int& value) override {
    value = ini_.readInt(section_, key, value);
  }
  void flag(const std::string& key, bool& value) override {
    value = ini_.readBool(section_, key, value);
  }
  void text(const std::string& key, std::string& value, std::size_t capacity) override {
    value = ini_.readString(section_, key, value);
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
  const IniStore& ini_;
  std::string_view section_;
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
    w.integer("AspCalc_" + name, ctx.calc);
    w.flag("PorcentVal_" + name, ctx.percentAllowed);
    w.flag("PorcentUser_" + name, ctx.percentUsed);
  }
  w.numbers("PorcentPlan", items(s.bodyPercent, 32), 3);
}

void walk(KeyWalker& w, PrintSettings& s) {
  w.integer("Moldura", s.frame);
  w.integer("Milim", s.degreeScale);
  w.integer("Margem", s.margin);
  w.integer("TamMapaPorcento", s.wheelSizePercent);
  w.integer("LgPlan", s.bodyLabels);
  w.integer("LgCusp", s.cuspLabels);
  w.flag("Colorido", s.colour);
  w.text("Cab1", s.header1, 0);
  w.text("Cab2", s.header2, 0);
  w.text("Cab3", s.header3, 0);
}

void walk(KeyWalker& w, TechniqueSettings& s) {
  w.integer("SCMapa", s.chartHouseSystem);
  w.integer("SCPrRev", s.returnHouseSystem);
  w.integer("SCProLuna", s.proLunaHouseSystem);
  w.integer("SCAgePoint", s.agePointHouseSystem);
  w.integer("SCFatum", s.fatumHouseSystem);
  w.integer("OrbeCI", s.cuspInnerPercent);
  w.numbers("OrbeCsN", items(s.cuspOrbPercent, 12), 2);
  w.integer("ZodOc", s.westernZodiac);
  w.integer("ZodH", s.hinduZodiac);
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
  w.integer("ChavePrim", s.primaryKey);
  w.flag("PtArabNoite", s.arabicPartsByNight);
}

void walk(KeyWalker& w, DisplaySettings& s) {
  w.flags("PlShow", items(s.shownBodies, 32));
  w.integer("SbPlu", s.plutoGlyph);
  w.flag("AspAscMC", s.aspectsToAngles);
  w.integer("FData", s.dateFormat);
  w.integer("FHora", s.timeFormat);
  w.integer("PIni", s.startZodiacType);
  w.integer("ReguaRetif", s.rectificationScale);
  w.integer("MapaInicial", s.startChart);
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
  w.text("Data", b.dateText, kDateCapacity);
  w.integer("Mes", b.month);
  w.text("Hora", b.timeText, kTimeCapacity);
  w.text("Fuso", b.zoneText, kZoneCapacity);
  w.flag("HVerao", b.daylightSaving);
  w.text("Lat", b.latitudeText, kLatitudeCapacity);
  w.text("Long", b.longitudeText, kLongitudeCapacity);
  w.integer("Greg", b.calendar);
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
  w.integer("IntervaloCj", s.conjunctionInterval);
  w.integer("ArqSelec", s.selectedGroup);
  w.integer("Idioma", s.language);
  w.integer("UltPadrao", s.lastZodiacType);
  w.integer("AbasPrev", s.predictionTabs);
  w.integer("Mandala", s.colourScheme);
  w.integer("SortEstrelas", s.starSort);
  w.integer("SortPtArab", s.arabicPartSort);
  w.integer("TipoPrimarias", s.primaryDirectionType);
  w.integer("DtSec", s.progressedPeriodPoint);
  w.integer("GrauDial", s.dialDegrees);
  w.integer("PgPrimarias", s.primaryDirectionPage);
}

template <class Record>
void writeSection(IniStore& ini, std::string_view section, Record record) {
  SectionWriter writer(ini, section);
  walk(writer, record);
}

// Start from the defaults; write them as the section when it is missing; then read every key.
template <class Record>
Record readSection(IniStore& ini, std::string_view section, const Record& defaults) {
  Record record = defaults;
  if (!ini.hasSection(section)) writeSection(ini, section, record);
  SectionReader reader(ini, section);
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

AspectSettings readAspectSettings(IniStore& ini) {
  return readSection(ini, kAspectSection, defaultAspectSettings());
}
PrintSettings readPrintSettings(IniStore& ini) {
  return readSection(ini, kPrintSection, defaultPrintSettings());
}
TechniqueSettings readTechniqueSettings(IniStore& ini) {
  return readSection(ini, kTechniqueSection, defaultTechniqueSettings());
}
DisplaySettings readDisplaySettings(IniStore& ini) {
  return readSection(ini, kDisplaySection, defaultDisplaySettings());
}
DefaultPlace readDefaultPlace(IniStore& ini) {
  return readSection(ini, kDefaultPlaceSection, defaultPlace());
}
BirthData readBirthData(IniStore& ini, std::string_view section) {
  return readSection(ini, section, defaultSampleChart());
}
PathSettings readPathSettings(IniStore& ini) {
  return readSection(ini, kPathSection, defaultPathSettings());
}
DesktopSettings readDesktopSettings(IniStore& ini) {
  return readSection(ini, kDesktopSection, defaultDesktopSettings());
}

IniVelo readIniVelo(IniStore& ini) {
  IniVelo s;
  s.aspects = readAspectSettings(ini);
  s.print = readPrintSettings(ini);
  s.technique = readTechniqueSettings(ini);
  s.display = readDisplaySettings(ini);
  s.defaultPlace = readDefaultPlace(ini);
  s.defaultChart = readBirthData(ini, kDefaultChartSection);
  s.lastChart = readBirthData(ini, kLastChartSection);
  s.paths = readPathSettings(ini);
  return s;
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
