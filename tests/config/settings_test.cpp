#include "config/settings.h"

#include <gtest/gtest.h>

#include "config/temp_folder.h"

namespace velorin {
namespace {

using testing::TempFolder;

// The text of one section as a writer produces it.
template <class Record, class Write>
std::string sectionText(Write write, const Record& record) {
  IniStore ini;
  write(ini, record);
  return ini.text();
}

std::string birthText(std::string_view section, const BirthData& b) {
  IniStore ini;
  writeBirthData(ini, section, b);
  return ini.text();
}

// A store holding `text`, as if read from a file.
IniStore storeOf(const std::string& text) {
  IniStore ini;
  ini.loadText(text);
  return ini;
}

TEST(Settings, EverySectionReadsBackWhatWasWritten) {
  TechniqueSettings t = defaultTechniqueSettings();
  t.chartHouseSystem = 1, t.returnHouseSystem = 2, t.proLunaHouseSystem = 4;
  t.agePointHouseSystem = 5, t.fatumHouseSystem = 6, t.cuspInnerPercent = 0;
  t.cuspOrbPercent[1] = -5, t.cuspOrbPercent[12] = 99, t.westernZodiac = 3, t.hinduZodiac = 12;
  t.elementWeight[32] = 7, t.houseWeight[20] = 3, t.domicile1[10] = 1, t.domicile2[1] = 12;
  t.exaltation[10] = 6, t.meanNode = t.helio = t.truePositions = true;
  t.topocentric = t.siderealReturns = true;
  auto written = sectionText(writeTechniqueSettings, t);
  IniStore techniqueIni = storeOf(written);
  EXPECT_EQ(sectionText(writeTechniqueSettings, readTechniqueSettings(techniqueIni)), written);
  EXPECT_NE(written, sectionText(writeTechniqueSettings, defaultTechniqueSettings()));

  AspectSettings a = defaultAspectSettings();
  a.contexts[1].orb[1] = 5, a.contexts[29].offered[16] = true, a.contexts[29].orb[7] = 123;
  a.contexts[29].calc = 65535, a.contexts[14].percentAllowed = true;
  a.contexts[14].percentUsed = true, a.bodyPercent[32] = 55;
  written = sectionText(writeAspectSettings, a);
  IniStore aspectIni = storeOf(written);
  EXPECT_EQ(sectionText(writeAspectSettings, readAspectSettings(aspectIni)), written);

  PrintSettings p{11, 0, 15, 80, 15, 3, false, "Cab um", "Cab dois", "Cab três"};
  IniStore printIni = storeOf(sectionText(writePrintSettings, p));
  EXPECT_EQ(readPrintSettings(printIni), p);

  DisplaySettings d;
  d.shownBodies[32] = true, d.plutoGlyph = 1, d.aspectsToAngles = false, d.dateFormat = 6;
  d.timeFormat = 2, d.startZodiacType = 2, d.rectificationScale = 1, d.startChart = 3;
  IniStore displayIni = storeOf(sectionText(writeDisplaySettings, d));
  EXPECT_EQ(readDisplaySettings(displayIni), d);

  DefaultPlace place{"Curitiba. PR", "03.00 W", "25.25.00 S", "049.16.00 W"};
  IniStore placeIni = storeOf(sectionText(writeDefaultPlace, place));
  EXPECT_EQ(readDefaultPlace(placeIni), place);

  BirthData b{"Pedro Lima", "Recife. PE", "-01.01.0100", "23:59:59",    1, 0,
              "00.00 GMT",  true,         "08.03.00 S",  "034.52.00 W", -1};
  for (auto section : {kDefaultChartSection, kLastChartSection}) {
    IniStore birthIni;
    writeBirthData(birthIni, section, b);
    IniStore back = storeOf(birthIni.text());
    EXPECT_EQ(readBirthData(back, section), b) << section;
  }

  PathSettings paths{"/i/", "/a/", "/m/", "/l/", "/s/", "/n/", "/p/", "/z/", "/c/", "/f/", "/t/"};
  IniStore pathIni = storeOf(sectionText(writePathSettings, paths));
  EXPECT_EQ(readPathSettings(pathIni), paths);

  DesktopSettings desk{3, 2, 6, 2, 1, 4, 1, 1, 2, 1, 45, 3};
  IniStore deskIni = storeOf(sectionText(writeDesktopSettings, desk));
  EXPECT_EQ(readDesktopSettings(deskIni), desk);
}

TEST(Settings, MissingSectionsAreWrittenCompleteAndTheOthersKept) {
  const std::string original = "[Path]\nDirSWE=/eph/\n\n[Técnica]\nSCMapa=3\n";
  IniStore ini = storeOf(original);
  IniVelo read = readIniVelo(ini);
  std::string after = ini.text();

  EXPECT_EQ(after.substr(0, original.size()), original);
  // A present section is read as it stands: its missing keys give defaults but are not added.
  EXPECT_NE(after.find("SCMapa=3\n\n[Aspectos]\n"), std::string::npos);
  IniVelo defaults = defaultIniVelo();
  for (const std::string& section : {sectionText(writeAspectSettings, defaults.aspects),
                                     sectionText(writePrintSettings, defaults.print),
                                     sectionText(writeDisplaySettings, defaults.display),
                                     sectionText(writeDefaultPlace, defaults.defaultPlace),
                                     birthText(kDefaultChartSection, defaults.defaultChart),
                                     birthText(kLastChartSection, defaults.lastChart)})
    EXPECT_NE(after.find(section), std::string::npos) << section;

  TechniqueSettings technique = defaultTechniqueSettings();
  technique.chartHouseSystem = 3;
  EXPECT_EQ(sectionText(writeTechniqueSettings, read.technique),
            sectionText(writeTechniqueSettings, technique));
  EXPECT_EQ(read.paths.ephemeris, "/eph/");
  EXPECT_EQ(read.paths.atlas, "&");
  EXPECT_EQ(read.display, defaults.display);
  EXPECT_EQ(read.defaultChart, defaults.defaultChart);

  IniStore again = storeOf(after);
  readIniVelo(again);
  EXPECT_FALSE(again.modified());
}

TEST(Settings, ListItemsBeyondTheEndReadAsZeroOrFalse) {
  IniStore ini = storeOf(
      "[Técnica]\nOrbeCsN=40,16\n[Display]\nPlShow=T,F,T,T,T\n"
      "[Aspectos]\nOrbe_Rad_Parceiro=100,x,\n");
  TechniqueSettings t = readTechniqueSettings(ini);
  EXPECT_EQ(t.cuspOrbPercent[1], 40);
  EXPECT_EQ(t.cuspOrbPercent[2], 16);
  for (int c = 3; c <= 12; ++c) EXPECT_EQ(t.cuspOrbPercent[c], 0) << c;

  DisplaySettings d = readDisplaySettings(ini);
  const bool shown[] = {true, false, true, true, true};
  for (int b = 1; b <= 32; ++b) EXPECT_EQ(d.shownBodies[b], b <= 5 && shown[b - 1]) << b;

  AspectSettings a = readAspectSettings(ini);
  EXPECT_EQ(a.contexts[1].orb[1], 100);
  for (int k = 2; k <= 16; ++k) EXPECT_EQ(a.contexts[1].orb[k], 0) << k;
  EXPECT_EQ(a.contexts[1].offered, defaultAspectSettings().contexts[1].offered);  // key missing
}

TEST(Settings, ListEncodings) {
  const int numbers[] = {5, -7, 123, 0};
  EXPECT_EQ(formatNumberList(numbers, 2), "05,-7,123,00");
  EXPECT_EQ(formatNumberList(numbers, 1), "5,-7,123,0");
  const bool flags[] = {true, false, true};
  EXPECT_EQ(formatFlagList(flags), "T,F,T");

  int parsed[6];
  parseNumberList("1, 2 ,,x,99999999999", parsed);
  EXPECT_EQ(std::vector<int>(parsed, parsed + 6), (std::vector<int>{1, 2, 0, 0, 0, 0}));
  bool read[4];
  parseFlagList("T,F,yes", read);
  EXPECT_EQ(std::vector<bool>(read, read + 4), (std::vector<bool>{true, false, false, false}));
}

TEST(Settings, DefaultLinesOfTheText) {
  std::string technique = sectionText(writeTechniqueSettings, defaultTechniqueSettings());
  for (const char* line :
       {"OrbeCsN=40,16,16,33,16,16,33,16,16,40,16,16\n", "Domif1=05,04,03,07,01,09,10,11,12,08\n",
        "Domif2=05,04,06,02,08,12,11,11,12,08\n", "Exalt=01,02,11,12,10,04,07,08,04,00\n",
        "PondElem=2,2,1,1,1,1,1,1,1,1,2,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n",
        "PondCasas=4,4,2,2,2,2,2,2,2,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n"})
    EXPECT_NE(technique.find(line), std::string::npos) << line;
  EXPECT_TRUE(technique.starts_with("[Técnica]\nSCMapa=9\nSCPrRev=9\nSCProLuna=9\n"));

  std::string aspects = sectionText(writeAspectSettings, defaultAspectSettings());
  EXPECT_NE(aspects.find("[Aspectos]\nVal_Rad_Parceiro=T,T,T,T,T,T,T,T,T,T,T,T,T,T,T,T\n"
                         "Orbe_Rad_Parceiro=100,100,050,060,070,020,020,020,020,020,020,020,"
                         "020,020,020,010\nAspCalc_Rad_Parceiro=32799\n"
                         "PorcentVal_Rad_Parceiro=1\nPorcentUser_Rad_Parceiro=1\n"),
            std::string::npos);
}

TEST(Settings, BirthDataAndDesktopWritingOrder) {
  EXPECT_EQ(birthText(kLastChartSection, defaultSampleChart()),
            "[Último Mapa]\nNome=Mariana Alves Costa\nLocal=São Paulo. SP\nData=+21.03.1972\n"
            "Mes=3\nHora=08:45:00\nFuso=03.00 W\nHVerao=0\nLat=23.33.00 S\nLong=046.38.00 W\n"
            "Greg=1\n");
  EXPECT_EQ(sectionText(writeDesktopSettings, defaultDesktopSettings()),
            "[Desktop]\nIntervaloCj=1\nArqSelec=0\nIdioma=0\nUltPadrao=1\nAbasPrev=4095\n"
            "Mandala=9\nSortEstrelas=0\nSortPtArab=0\nTipoPrimarias=1\nDtSec=2\nGrauDial=30\n"
            "PgPrimarias=1\nLancador=1\n");
}

TEST(Settings, LongTextsAreCutAndUnreadableValuesFallBack) {
  std::string place;
  for (int i = 0; i < 5; ++i) place += "Açaí-mirim";  // 50 characters
  IniStore ini = storeOf("[Mapa Padrão]\nLocal=" + place + "\nMes=março\nGreg=\n" +
                         "[Técnica]\nSCMapa=abc\nOrbeCI=\nNo=x\n");
  BirthData b = readBirthData(ini, kDefaultChartSection);
  EXPECT_EQ(b.place, "Açaí-mirimAçaí-mirimAçaí-mirimAçaí-mirim");
  EXPECT_EQ(b.month, 3);
  EXPECT_EQ(b.calendar, 1);
  TechniqueSettings t = readTechniqueSettings(ini);
  EXPECT_EQ(t.chartHouseSystem, 9);
  EXPECT_EQ(t.cuspInnerPercent, 40);
  EXPECT_FALSE(t.meanNode);
}

TEST(Settings, FileOperations) {
  TempFolder dir;
  const std::string file = dir.file("V0.INI");
  EXPECT_EQ(readDesktopInt(file, "Idioma"), -1);  // no file

  dir.write("V0.INI", "[Desktop]\nIdioma=2\nMandala=x\n");
  EXPECT_EQ(readDesktopInt(file, "idioma"), 2);
  EXPECT_EQ(readDesktopInt(file, "Mandala"), -1);
  EXPECT_EQ(readDesktopInt(file, "ArqSelec"), -1);

  ASSERT_TRUE(writePathKey(file, "DirATP", "/home/ana/atlas/"));
  EXPECT_EQ(dir.read("V0.INI"),
            "[Desktop]\nIdioma=2\nMandala=x\n\n[Path]\nDirATP=/home/ana/atlas/\n");

  ASSERT_TRUE(completeSettingsFile(file));
  IniStore ini;
  ini.load(file);
  EXPECT_EQ(readIniVelo(ini).paths.atlas, "/home/ana/atlas/");
  EXPECT_EQ(readDesktopSettings(ini).language, 2);
  EXPECT_FALSE(ini.modified());

  // A file that cannot be read is never written over.
  std::filesystem::create_directory(dir.file("folder.INI"));
  EXPECT_FALSE(writePathKey(dir.file("folder.INI"), "DirATP", "/x/"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder.INI")));
}

// The shipped defaults file holds every section with the built-in defaults, except that the
// ephemeris folder is the one Debian installs.
TEST(Settings, ShippedDefaultsFile) {
  IniStore shipped;
  ASSERT_TRUE(shipped.load(VELORIN_DATA_DIR "/V0Def.INI"));
  ASSERT_TRUE(shipped.hasSection("Técnica"));
  IniVelo read = readIniVelo(shipped);
  DesktopSettings desktop = readDesktopSettings(shipped);
  EXPECT_FALSE(shipped.modified());

  IniVelo want = defaultIniVelo();
  want.paths.ephemeris = "/usr/share/libswe/ephe/";
  IniStore got, expected;
  writeIniVelo(got, read);
  writeIniVelo(expected, want);
  EXPECT_EQ(got.text(), expected.text());
  EXPECT_EQ(desktop, defaultDesktopSettings());
}

}  // namespace
}  // namespace velorin
