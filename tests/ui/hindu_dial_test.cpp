// The Hindu panel and the dial strip in the main window, offscreen: in the Hindu zodiac the
// panel stands in for the result pages with the chart's nakshatras, friendships, Hindu houses
// and coordinates; in the Western zodiac the "Dial/ Enquadr" page draws the dial and the
// framing list of the chart shown.
#include <gtest/gtest.h>

#include <QAccessible>

#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "chart/ephemeris.h"
#include "chart/hindu_tables.h"
#include "config/ini_store.h"
#include "config/settings.h"
#include "drawing/glyphs.h"
#include "data/language.h"
#include "technique_tab_fixture.h"
#include "ui/config_dialog.h"
#include "ui/image_control.h"
#include "ui/panels/hindu_panel.h"

namespace velorin {
namespace {

class HinduAndDial : public velorin::testing::TechniqueTab {};

TEST_F(HinduAndDial, TheHinduPanelShowsTheSiderealChartsTables) {
  ws->workspace->zodiacType = 2;
  ASSERT_EQ(window->showNatal(sampleBirthEntry()), EntryRefusal::None);
  EXPECT_TRUE(visible("PNHindu"));
  EXPECT_FALSE(visible("PCResultMapaG"));
  const ChartRecord& natal = ws->workspace->natal();
  EXPECT_NE(natal.zodiacMode, 0);  // sidereal
  auto* panel = child<HinduPanel>("HinduPanel");
  for (int row = 1; row <= 14; ++row) {
    const int body = row == 14 ? 32 : row;
    const Nakshatra n = nakshatraOf(natal.positions.longitude[static_cast<std::size_t>(body)]);
    EXPECT_EQ(panel->nakshatras()->at(row, 1).text, QString::number(n.nakshatra)) << body;
    EXPECT_EQ(panel->nakshatras()->at(row, 3).text, QString::number(n.pada)) << body;
    EXPECT_EQ(panel->nakshatras()->at(row, 4).text, QString(bodyGlyph(n.lord))) << body;
  }
  // The three friendship tables on the tab set; the diagonal holds the planet itself.
  const HinduTables t = hinduTables(natal);
  for (int table = 0; table < 3; ++table) {
    panel->relationTabs()->setCurrentIndex(table);
    const int value = table == 0 ? t.compound[1][2] : table == 1 ? t.temporal[1][2] : naturalFriendship()[1][2];
    EXPECT_EQ(panel->relationships()->at(1, 2).text, QString(hinduRelationGlyph(value, table == 0))) << table;
  }
  EXPECT_EQ(panel->relationships()->at(3, 3).text, QString(bodyGlyph(3)));
  EXPECT_EQ(panel->coordinates()->at(1, 2).text, QString::number(t.house[1]));
  // Read aloud, a glyph cell is the name of its body; the titles describe the columns.
  QAccessibleTableInterface* read =
      QAccessible::queryAccessibleInterface(panel->nakshatras())->tableInterface();
  ASSERT_NE(read, nullptr);
  const LanguageDomainTexts names(ws->language);
  const Nakshatra sun = nakshatraOf(natal.positions.longitude[kSun]);
  EXPECT_EQ(read->cellAt(0, 0)->text(QAccessible::Name),
            QString::fromStdString(names.bodyName(kSun)));
  EXPECT_EQ(read->cellAt(0, 4)->text(QAccessible::Name),
            QString::fromStdString(names.bodyName(sun.lord)));
  EXPECT_EQ(read->columnDescription(2), "Nakshatra");
  look("hindu-pt");
  ws->language.initialise(1);
  window->applyLanguage();
  EXPECT_EQ(panel->relationTabs()->tabText(0), "Compound");
  panel->pages()->setCurrentWidget(child<QWidget>("TSCasasH"));
  look("hindu-en-houses");
}

TEST_F(HinduAndDial, TheDialPageDrawsTheDialAndTheFramingList) {
  auto* tabs = child<QTabWidget>("PCResultMapaG");
  tabs->setCurrentWidget(child<QWidget>("TSDial"));
  auto* dial = child<ImageControl>("IMDialEnquadramento");
  // The framing list's shaded bar and the dial's title band are drawn on the scheme's ground.
  EXPECT_NE(dial->image().pixel(214, 200), dial->image().pixel(5, 5));
  EXPECT_NE(dial->image().pixel(90, 22), dial->image().pixel(5, 5));
  look("dial");
}

// A workstation started with "Zodíaco ao iniciar" set to Hindu, its main window showing the
// sample natal chart.
class HinduStart : public velorin::testing::TechniqueTab {
 protected:
  void SetUp() override {
    const std::string defaults = (home.path() / "_CFG" / "V0Def.INI").string();
    IniStore ini;
    ASSERT_TRUE(ini.load(defaults));
    ini.writeInt(kDisplaySection, "PIni", 2);
    ASSERT_TRUE(ini.save(defaults));
    TechniqueTab::SetUp();
  }
  // The configuration dialog on a page, as the wheel's menu opens it.
  std::unique_ptr<TfConfig> configuration(int page) {
    auto dialog = std::make_unique<TfConfig>(*ws, window.get());
    dialog->showPage(page);
    dialog->show();
    QApplication::processEvents();
    return dialog;
  }
  // "Zodíaco ao iniciar" moved one entry with the arrow keys, then OK.
  void chooseStartZodiac(Qt::Key key) {
    auto dialog = configuration(3);
    auto* start = dialog->findChild<QComboBox*>("CBXZodiacoInicial");
    ASSERT_NE(start, nullptr);
    QTest::keyClick(start, key);
    QTest::mouseClick(dialog->findChild<QPushButton*>("BTOK"), Qt::LeftButton);
  }
  bool hinduShown() { return visible("PNHindu"); }
};

TEST_F(HinduStart, TheHinduTablesTakeOnlyTheResultPagesAndFollowTheZodiacAtOnce) {
  ASSERT_EQ(ws->workspace->zodiacType, 2);
  // The wheel and the technique tabs stay; the Hindu panel stands where the result pages were.
  EXPECT_TRUE(hinduShown());
  EXPECT_TRUE(visible("PNRadical"));
  EXPECT_TRUE(visible("TSetMapaPessoal"));
  EXPECT_FALSE(visible("PNResultados"));
  EXPECT_NE(ws->workspace->natal().zodiacMode, 0);
  look("hindu-start");

  // Western: at once, without a restart, the result pages are back and the chart is tropical.
  chooseStartZodiac(Qt::Key_Up);
  EXPECT_EQ(ws->workspace->zodiacType, 1);
  EXPECT_FALSE(hinduShown());
  EXPECT_TRUE(visible("PNResultados"));
  EXPECT_TRUE(visible("PNRadical"));
  EXPECT_EQ(ws->workspace->natal().zodiacMode, 0);

  // And Hindu again.
  chooseStartZodiac(Qt::Key_Down);
  EXPECT_EQ(ws->workspace->zodiacType, 2);
  EXPECT_TRUE(hinduShown());
  EXPECT_FALSE(visible("PNResultados"));
  EXPECT_TRUE(visible("TSetMapaPessoal"));
  EXPECT_NE(ws->workspace->natal().zodiacMode, 0);

  // A technique tab works from the Hindu mode: the transits take their panel beside the wheel.
  clickTab(72);
  EXPECT_TRUE(visible("PNTransitos"));
  EXPECT_TRUE(visible("PNRadical"));
}

// The Hindu zodiac set to the tropical zodiac (the first entry of its list): the nakshatras are
// still read in Lahiri's zodiac, so the Sun of 21 March is not in Ashwini, and the grid holds
// the core's answer.
TEST_F(HinduStart, ATropicalChartsNakshatrasAreReadInLahirisZodiac) {
  auto dialog = configuration(2);
  auto* zodiacs = dialog->findChild<QComboBox*>("CBXZodiaco");
  ASSERT_NE(zodiacs, nullptr);
  QTest::keyClick(zodiacs, Qt::Key_Home);
  ASSERT_EQ(zodiacs->currentIndex(), 0);
  QTest::mouseClick(dialog->findChild<QPushButton*>("BTOK"), Qt::LeftButton);
  BirthEntry equinox = sampleBirthEntry();
  equinox.date = "21.03.2000";
  equinox.time = "12:00:00";
  ASSERT_EQ(window->showNatal(equinox), EntryRefusal::None);
  const ChartRecord& natal = ws->workspace->natal();
  ASSERT_EQ(natal.zodiacMode, 0);
  ASSERT_LT(natal.positions.longitude[1], 2.0);  // the Sun at the start of tropical Aries
  const Nakshatra sun = nakshatraOf(natal.positions.longitude[1] - ayanamsa(kLahiriZodiac, natal.jdUT) + 360);
  EXPECT_EQ(sun.nakshatra, 26);  // Uttara Bhadrapada
  auto* panel = child<HinduPanel>("HinduPanel");
  EXPECT_EQ(panel->nakshatras()->at(1, 1).text, QString::number(sun.nakshatra));
  EXPECT_EQ(panel->nakshatras()->at(1, 3).text, QString::number(sun.pada));
  EXPECT_EQ(panel->nakshatras()->at(1, 1).text, QString::number(hinduTables(natal).nakshatra[1].nakshatra));
}

}  // namespace
}  // namespace velorin
