// The Jyotish pages of the Hindu panel, driven as a user drives them: the dasha tree with the
// periods in force marked, a varga chosen from the list and drawn, and the ashtakavarga grid,
// each compared with the core's answer for the chart shown.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <ctime>

#include "data/language.h"
#include "technique_tab_fixture.h"
#include "techniques/ashtakavarga.h"
#include "techniques/vargas.h"
#include "techniques/vimshottari.h"
#include "ui/panels/hindu_panel.h"
#include "ui/panels/vedic_pages.h"

namespace velorin {
namespace {

class VedicPagesTab : public velorin::testing::TechniqueTab {
 protected:
  void SetUp() override {
    TechniqueTab::SetUp();
    ws->workspace->zodiacType = 2;
    ASSERT_EQ(window->showNatal(sampleBirthEntry()), EntryRefusal::None);
    panel = child<HinduPanel>("HinduPanel");
    points = vedicPoints(ws->workspace->natal());
  }
  HinduPanel* panel = nullptr;
  VedicPoints points;
};

TEST_F(VedicPagesTab, DashaTreeVargaAndAshtakavargaShowTheCoresAnswer) {
  const ChartRecord& natal = ws->workspace->natal();
  EXPECT_NE(natal.zodiacMode, 0);
  VedicPages* pages = panel->vedic();
  panel->pages()->setCurrentWidget(child<QWidget>("TSJyotish"));
  pages->tabs()->setCurrentWidget(child<QWidget>("TSDasha"));

  // The tree: every mahadasha, the one in force bold and open down to its pratyantardasha.
  const Vimshottari v = vimshottari(points.longitude[2], natal.jdUT, 365.25);
  const double slot2 = ws->workspace->slot(2).jdUT;
  const double at = slot2 != 0 ? slot2 : 2440587.5 + static_cast<double>(std::time(nullptr)) / 86400;
  const auto now = dashasAt(v, at);
  QTreeWidget* tree = pages->dashaTree();
  ASSERT_EQ(tree->topLevelItemCount(), static_cast<int>(v.mahadashas.size()));
  QTreeWidgetItem* item = nullptr;
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    if (tree->topLevelItem(i)->font(0).bold()) {
      EXPECT_EQ(item, nullptr) << "one mahadasha in force";
      item = tree->topLevelItem(i);
    }
  ASSERT_NE(item, nullptr);
  for (int level = 0; level < 3; ++level) {
    EXPECT_DOUBLE_EQ(item->data(0, Qt::UserRole).toDouble(), now[static_cast<std::size_t>(level)].start) << level;
    EXPECT_TRUE(item->isExpanded() || level == 2);
    if (level == 2) break;
    QTreeWidgetItem* next = nullptr;
    for (int k = 0; k < item->childCount(); ++k)
      if (item->child(k)->font(0).bold()) next = item->child(k);
    ASSERT_NE(next, nullptr) << level;
    item = next;
  }
  EXPECT_TRUE(pages->balance()->text().contains(QString::number(v.balance.years, 'f', 2)));
  look("vedic-dasha-pt");

  // The varga chosen with the keyboard is drawn: the Navamsa is the sixth in the list.
  pages->tabs()->setCurrentWidget(child<QWidget>("TSVargas"));
  QComboBox* chooser = pages->vargaChooser();
  chooser->setFocus();
  for (int k = 0; k < 5; ++k) QTest::keyClick(chooser, Qt::Key_Down);
  ASSERT_EQ(chooser->currentData().toInt(), 9);
  const IndianChart& drawn = pages->vargaChart()->chart();
  EXPECT_EQ(drawn.ascendantSign, vargaSign(9, points.longitude[0]));
  for (const IndianChartPoint& p : drawn.points)
    EXPECT_EQ(p.sign, vargaSign(9, points.longitude[static_cast<std::size_t>(p.point)]));
  look("vedic-d9-pt");

  // The grid: the bindus of each planet by sign, its total, and the sarva row.
  pages->tabs()->setCurrentWidget(child<QWidget>("TSAshtakavarga"));
  const Ashtakavarga a = ashtakavarga(points);
  HinduGrid* grid = pages->ashtakavargaGrid();
  for (int p = 0; p < kAshtakaPlanets; ++p) {
    for (int s = 0; s < 12; ++s)
      EXPECT_EQ(grid->at(p + 1, s + 1).text, QString::number(a.bindus[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)]));
    EXPECT_EQ(grid->at(p + 1, 13).text, QString::number(kAshtakaTotals[static_cast<std::size_t>(p)]));
  }
  for (int s = 0; s < 12; ++s) EXPECT_EQ(grid->at(8, s + 1).text, QString::number(a.sarva[static_cast<std::size_t>(s)]));
  EXPECT_EQ(grid->at(8, 13).text, "337");
  look("vedic-ashtakavarga-pt");

  ws->language.initialise(1);
  window->applyLanguage();
  EXPECT_EQ(tree->headerItem()->text(2), "End");
  EXPECT_TRUE(pages->balance()->text().startsWith("Balance at birth"));
  pages->tabs()->setCurrentWidget(child<QWidget>("TSDasha"));
  look("vedic-dasha-en");
}

}  // namespace
}  // namespace velorin
