// The Arabic parts tab of the main window, offscreen: the 105 parts of the chart shown, computed
// when the tab shows them, named and sorted in each interface language; the detail of a part;
// the zodiacal order kept in the settings; the night reversal; and aspect glyphs that keep their
// kind whichever aspects the context computes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>

#include "chart/aspects.h"
#include "chart/ephemeris.h"
#include "config/settings.h"
#include "data/language.h"
#include "drawing/chart_panels.h"
#include "foundations/angles.h"
#include "foundations/sort_key.h"
#include "technique_tab_fixture.h"
#include "ui/panels/arabic_parts_panel.h"

namespace velorin {
namespace {

class ArabicPartsTab : public velorin::testing::TechniqueTab {
 protected:
  void showParts() {
    window->selectResultPage(kPointsPage);
    child<QTabWidget>("PCPontosMapaG")->setCurrentIndex(1);
  }
  ArabicPartGrid* grid() { return child<ArabicPartGrid>("DGPtArab"); }
  QString text(const char* label) { return child<QLabel>(label)->text(); }
  int rowOf(int code) {
    for (int row = 1; row <= grid()->rowCount(); ++row)
      if (grid()->partAt(row)->code == code) return row;
    return 0;
  }
  const ChartRecord& natal() { return ws->workspace->natal(); }
};

TEST_F(ArabicPartsTab, TheChartsPartsInEveryLanguageWithTheirFormulas) {
  EXPECT_EQ(grid()->rowCount(), 0);  // not computed until the tab shows them
  showParts();
  ASSERT_EQ(grid()->rowCount(), kArabicPartCount);
  EXPECT_EQ(window->state().printSubView, 114);

  for (int language = kPortugueseBrazil; language <= kGerman; ++language) {
    ws->language.initialise(language);
    window->applyLanguage();
    ASSERT_EQ(grid()->rowCount(), kArabicPartCount) << language;
    for (int row = 2; row <= grid()->rowCount(); ++row)
      EXPECT_LE(alphabeticalKey(grid()->partAt(row - 1)->name), alphabeticalKey(grid()->partAt(row)->name))
          << language << " " << grid()->partAt(row)->name;

    // The Part of Fortune (code 1) in the detail: name, formula both ways, place and house.
    const int row = rowOf(1);
    ASSERT_GT(row, 0);
    grid()->selectRow(row);
    const ArabicPart& fortune = *grid()->partAt(row);
    EXPECT_NEAR(fortune.longitude, natal().positions.longitude[kFortune], 1e-9);
    EXPECT_EQ(text("GradNomePtArab"), " " + QString::fromStdString(fortune.name));
    EXPECT_EQ(text("LBFormulaPtArab"), QString::fromStdString(fortune.formula));
    EXPECT_EQ(text("LBFormulaAbrPtArab"), "(" + QString::fromStdString(fortune.formulaShort) + ")");
    EXPECT_EQ(text("LBLgPtArab"), " " + QString::fromStdString(formatAngle("g S m", fortune.longitude)));
    EXPECT_EQ(text("LBCasaPtArab"), houseLabel(fortune.house));
    EXPECT_EQ(child<QToolButton>("BTSortAlfaPtArab")->text(), ws->language.text("Alfabetica"));
    if (language == kPortugueseBrazil) look("arabic-parts-pt");
    if (language == kEnglish) look("arabic-parts-en");
    if (language == kGerman) look("arabic-parts-de");
  }
  EXPECT_EQ(grid()->partAt(rowOf(1))->name, "Glückspunkt");
  EXPECT_EQ(grid()->partAt(rowOf(1))->formula, "Aszendent + Mond - Sonne");
}

TEST_F(ArabicPartsTab, ZodiacalOrderKeptAndTheNightReversal) {
  showParts();
  child<QToolButton>("BTSortZodPtArab")->click();
  EXPECT_EQ(ws->desktop.arabicPartSort, 1);
  ASSERT_EQ(grid()->rowCount(), kArabicPartCount);
  for (int row = 2; row <= grid()->rowCount(); ++row)
    EXPECT_LE(grid()->partAt(row - 1)->longitude, grid()->partAt(row)->longitude) << row;
  EXPECT_EQ(grid()->selectedRow(), 1);

  // A night chart: with the reversal the Part of Fortune is Ascendant + Sun - Moon, and the choice
  // is kept in the settings file.
  BirthEntry night = sampleBirthEntry();
  night.time = "02:00:00";
  ASSERT_EQ(window->showNatal(night), EntryRefusal::None);
  showParts();
  const BodyValues& lon = natal().positions.longitude;
  ASSERT_TRUE(isNightChart(natal()));
  EXPECT_NEAR(grid()->partAt(rowOf(1))->longitude, lon[kFortune], 1e-9);
  child<QCheckBox>("CHBNoitePtArab")->click();
  IniStore ini;
  ASSERT_TRUE(ini.load(ws->paths.settingsFile()));
  EXPECT_TRUE(ini.readBool(kTechniqueSection, "PtArabNoite", false));
  const ArabicPart& fortune = *grid()->partAt(rowOf(1));
  EXPECT_TRUE(fortune.reversed);
  EXPECT_NEAR(fortune.longitude, norm360(lon[kAscendant] + lon[kSun] - lon[kMoon]), 1e-9);
  grid()->selectRow(rowOf(1));
  EXPECT_TRUE(text("LBFormulaAbrPtArab").endsWith(ws->language.text("InvertidaNoite")));
  look("arabic-parts-night");
}

// With the conjunction, sextile and square left out of the parts' aspects, every glyph still
// names the angle between the part and the natal point.
TEST_F(ArabicPartsTab, AspectGlyphsKeepTheirKindWhenTheContextChanges) {
  const int calc = (1 << (kOpposition - 1)) | (1 << (kTrine - 1)) | (1 << (kQuincunx - 1));
  updateIniFile(ws->paths.settingsFile(),
                [calc](IniStore& ini) { ini.writeInt(kAspectSection, "AspCalc_PtArab", calc); });
  showParts();
  int aspects = 0;
  for (int row = 1; row <= grid()->rowCount(); ++row) {
    const ArabicPart& p = *grid()->partAt(row);
    for (int k = 1; k <= 12; ++k) {
      const int kind = p.kind[static_cast<std::size_t>(k)];
      if (kind == 0) continue;
      ++aspects;
      EXPECT_TRUE(kind == kOpposition || kind == kTrine || kind == kQuincunx) << p.name << " " << kind;
      const double separation =
          std::abs(std::remainder(p.longitude - natal().positions.longitude[static_cast<std::size_t>(k)], 360.0));
      EXPECT_NEAR(separation, aspectAngle(kind), 5) << p.name << " " << k << " kind " << kind;
    }
  }
  EXPECT_GT(aspects, 30);
}

}  // namespace
}  // namespace velorin
