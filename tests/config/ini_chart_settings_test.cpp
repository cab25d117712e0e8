#include "config/ini_chart_settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "config/temp_folder.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

class IniChartSettingsTest : public ::testing::Test {
 protected:
  // Writes V0.INI and moves its modification time on, so that even a coarse clock sees a change.
  void writeFile(const std::string& text) {
    dir.write("V0.INI", text);
    fs::last_write_time(path(), fs::file_time_type::clock::now() + std::chrono::seconds(++ticks));
  }
  std::string path() const { return dir.file("V0.INI"); }

  testing::TempFolder dir;
  int ticks = 0;
};

TEST_F(IniChartSettingsTest, ReadsTheFileAgainOnlyWhenItChanged) {
  writeFile("[Técnica]\nSCMapa=3\n");
  IniChartSettings settings(path());
  EXPECT_EQ(settings.technique().chartHouseSystem, 3);
  EXPECT_EQ(settings.aspects().contexts[1].calc, defaultAspectSettings().contexts[1].calc);
  EXPECT_EQ(settings.technique().chartHouseSystem, 3);
  EXPECT_EQ(settings.fileReads(), 1);

  // Same size and modification time: taken as unchanged, not read.
  auto time = fs::last_write_time(path());
  dir.write("V0.INI", "[Técnica]\nSCMapa=4\n");
  fs::last_write_time(path(), time);
  EXPECT_EQ(settings.technique().chartHouseSystem, 3);
  EXPECT_EQ(settings.fileReads(), 1);

  writeFile("[Técnica]\nSCMapa=5\n\n[Aspectos]\nAspCalc_Rad_Parceiro=3\n");
  EXPECT_EQ(settings.technique().chartHouseSystem, 5);
  EXPECT_EQ(settings.aspects().contexts[1].calc, 3);
  EXPECT_EQ(settings.fileReads(), 2);
}

TEST_F(IniChartSettingsTest, OverridesChangeValuesButNotTheFile) {
  const std::string text = "[Técnica]\nSCMapa=3\nZodOc=0\n";
  writeFile(text);
  auto time = fs::last_write_time(path());
  IniChartSettings settings(path());
  EXPECT_EQ(settings.technique().westernZodiac, 0);

  ASSERT_TRUE(settings.addOverride("técnica:ZODOC=8"));
  ASSERT_TRUE(settings.addOverride(" Técnica : OrbeCsN =30,10"));
  ASSERT_TRUE(settings.addOverride("Aspectos:Orbe_Rad_Parceiro=050"));
  TechniqueSettings t = settings.technique();
  EXPECT_EQ(t.westernZodiac, 8);
  EXPECT_EQ(t.chartHouseSystem, 3);
  EXPECT_EQ(t.cuspOrbPercent[1], 30);
  EXPECT_EQ(t.cuspOrbPercent[3], 0);
  EXPECT_EQ(settings.aspects().contexts[1].orb[1], 50);

  EXPECT_EQ(dir.read("V0.INI"), text);
  EXPECT_EQ(fs::last_write_time(path()), time);

  // The file still counts: a changed file shows through, overrides stay on top.
  writeFile("[Técnica]\nSCMapa=6\nZodOc=1\n");
  EXPECT_EQ(settings.technique().chartHouseSystem, 6);
  EXPECT_EQ(settings.technique().westernZodiac, 8);
}

TEST_F(IniChartSettingsTest, MissingFileGivesDefaultsUntilItAppears) {
  IniChartSettings settings(path());
  EXPECT_EQ(settings.technique().chartHouseSystem, 9);
  EXPECT_EQ(settings.fileReads(), 0);
  EXPECT_FALSE(fs::exists(path()));  // never written
  writeFile("[Técnica]\nSCMapa=1\n");
  EXPECT_EQ(settings.technique().chartHouseSystem, 1);
}

TEST(SettingOverride, ParsingAndKnownKeys) {
  auto o = parseSettingOverride("Técnica:OrbeCsN=40,16");
  ASSERT_TRUE(o);
  EXPECT_EQ(o->section, "Técnica");
  EXPECT_EQ(o->key, "OrbeCsN");
  EXPECT_EQ(o->value, "40,16");
  EXPECT_EQ(parseSettingOverride("Técnica:SCMapa=")->value, "");
  for (const char* bad : {"Técnica SCMapa=3", ":SCMapa=3", "Técnica:=3", "Técnica:SCMapa", ""})
    EXPECT_FALSE(parseSettingOverride(bad)) << bad;

  EXPECT_TRUE(isChartSettingKey("técnica", "scmapa"));
  EXPECT_TRUE(isChartSettingKey("Aspectos", "Orbe_LSpace"));
  EXPECT_TRUE(isChartSettingKey("Aspectos", "PorcentPlan"));
  EXPECT_FALSE(isChartSettingKey("Tecnica", "SCMapa"));
  EXPECT_FALSE(isChartSettingKey("Display", "PlShow"));
  EXPECT_FALSE(isChartSettingKey("Técnica", "SCMap"));
}

}  // namespace
}  // namespace velorin
