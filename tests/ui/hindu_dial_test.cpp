// The Hindu panel and the dial strip in the main window, offscreen: in the Hindu zodiac the
// panel stands in for the result pages with the chart's nakshatras, friendships, Hindu houses
// and coordinates; in the Western zodiac the "Dial/ Enquadr" page draws the dial and the
// framing list of the chart shown.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTabWidget>

#include "chart/hindu_tables.h"
#include "drawing/glyphs.h"
#include "technique_tab_fixture.h"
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
  look("hindu-pt");
  ws->language.initialise(1);
  window->applyLanguage();
  EXPECT_EQ(panel->relationTabs()->tabText(0), "Compound");
  panel->pages()->setCurrentIndex(2);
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

}  // namespace
}  // namespace velorin
