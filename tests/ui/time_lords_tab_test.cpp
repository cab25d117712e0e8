// The time lords tab of the main window, offscreen: the three pages show the core's periods, the
// ones in force at the prediction date highlighted (and, for zodiacal releasing, opened down to
// level 4); a variant chosen on a page is kept in the settings and shown; the captions follow the
// language.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "config/ini_store.h"
#include "config/settings.h"
#include "drawing/chart_panels.h"
#include "foundations/angles.h"
#include "ui/panels/chart_dates.h"
#include "foundations/domain_texts.h"
#include "technique_tab_fixture.h"
#include "techniques/time_lords.h"
#include "ui/panels/time_lords_panel.h"

namespace velorin {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

class TimeLordsTab : public velorin::testing::TechniqueTab {
 protected:
  TimeLordsPanel* panel() { return child<TimeLordsPanel>("TimeLordsPanel"); }
  // The core's tables for the natal chart at the prediction date, with the settings in force.
  TimeLordTables expected() {
    IniStore ini;
    ini.load(ws->paths.settingsFile());
    const TechniqueSettings settings = readTechniqueSettings(ini);
    return timeLordTables(timeLordChart(ws->workspace->natal()), timeLordOptions(settings, panel()->profectionPoint()),
                          ws->workspace->slot(2).jdUT);
  }
  // The highlighted items of a tree, top level first, each the highlighted child of the one before.
  static std::vector<QTreeWidgetItem*> inForce(QTreeWidget* tree) {
    std::vector<QTreeWidgetItem*> chain;
    QTreeWidgetItem* parent = tree->invisibleRootItem();
    for (bool found = true; found;) {
      found = false;
      for (int i = 0; i < parent->childCount(); ++i)
        if (TimeLordsPanel::highlighted(parent->child(i))) {
          chain.push_back(parent = parent->child(i));
          found = true;
          break;
        }
    }
    return chain;
  }
  void choose(const char* comboName) {
    auto* combo = child<QComboBox>(comboName);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);  // the next variant, as the keyboard picks it
  }
};

TEST_F(TimeLordsTab, ThePagesShowThePeriodsInForceAtThePredictionDate) {
  clickTab(kProfectionsTechnique);
  ASSERT_EQ(window->techniqueCode(), kProfectionsTechnique);
  for (const char* name : {"PNSenhoresTempo", "PNDataPrev", "TVProfeccoes", "TVMesesProfeccao"})
    EXPECT_TRUE(visible(name)) << name;
  EXPECT_FALSE(visible("PNRadical"));
  for (const char* date : {"+15.06.2026", "+02.11.2041"}) {
    predictOn(date);
    const TimeLordTables core = expected();
    const double at = core.at;
    // Profections: every year, the one in force highlighted, its months below.
    QTreeWidget* years = panel()->profections();
    ASSERT_EQ(years->topLevelItemCount(), static_cast<int>(core.profections.size())) << date;
    const auto year = inForce(years);
    ASSERT_EQ(year.size(), 1u) << date;
    const ProfectionYear* y = periodAt(core.profections, at);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(year[0]->text(0), QString::number(y->age));
    EXPECT_EQ(year[0]->text(3), q(domainTexts().signName(y->sign)));
    EXPECT_EQ(year[0]->text(4), QString::number(y->house));
    EXPECT_EQ(year[0]->text(5), q(domainTexts().bodyName(y->lord)));
    const auto month = inForce(panel()->months());
    ASSERT_EQ(month.size(), 1u);
    EXPECT_EQ(month[0]->text(3), q(domainTexts().signName(periodAt(core.months, at)->sign)));

    // Firdaria: the major period and the sub-period in force.
    const auto firdaria = inForce(panel()->firdaria());
    const FirdariaPeriod* major = periodAt(core.firdaria, at, 1);
    ASSERT_NE(major, nullptr);
    ASSERT_GE(firdaria.size(), 1u);
    EXPECT_EQ(firdaria[0]->text(0), q(domainTexts().bodyName(major->lord)));
    if (const FirdariaPeriod* sub = periodAt(core.firdaria, at, 2)) {
      ASSERT_EQ(firdaria.size(), 2u);
      EXPECT_EQ(firdaria[1]->text(0), q(domainTexts().bodyName(sub->lord)));
    }

    // Releasing from each lot: opened and highlighted down to level 4, sign by sign as the core has them.
    for (ReleasingLot lot : {ReleasingLot::Fortune, ReleasingLot::Spirit}) {
      const auto chain = inForce(panel()->releasing(lot));
      ASSERT_EQ(chain.size(), 4u) << date;
      const ReleasingPeriod* period = nullptr;
      for (const ReleasingPeriod& p : core.releasing)
        if (p.lot == lot && p.level == 1 && p.start <= at && at < p.end) period = &p;
      ASSERT_NE(period, nullptr);
      ReleasingPeriod current = *period;
      for (int level = 1; level <= 4; ++level) {
        EXPECT_EQ(chain[static_cast<std::size_t>(level - 1)]->text(0), q(domainTexts().signName(current.sign)))
            << date << " level " << level;
        EXPECT_TRUE(chain[static_cast<std::size_t>(level - 1)]->isExpanded() || level == 4);
        if (level == 4) break;
        const auto below = releasingSubPeriods(current, signOf(core.chart.fortune()), core.options.releasingYear);
        current = *periodAt(below, at, level + 1);
      }
    }
  }
}

TEST_F(TimeLordsTab, AVariantChosenIsKeptInTheSettingsAndNamed) {
  clickTab(kProfectionsTechnique);
  predictOn("+15.06.2026");
  child<QTabWidget>("PCSenhoresTempo")->setCurrentIndex(1);
  EXPECT_EQ(window->techniqueCode(), kFirdariaTechnique);  // the page printed
  const QString before = panel()->firdaria()->topLevelItem(8)->text(2);
  choose("CBAnoFirdaria");
  IniStore ini;
  ASSERT_TRUE(ini.load(ws->paths.settingsFile()));
  EXPECT_EQ(ini.readString(kTechniqueSection, "AnoFirdaria", ""), "365.2422");
  EXPECT_TRUE(child<QLabel>("LBVarianteFirdaria")->text().contains(textOf("Ano 365,2422 dias")));
  // 75 shorter years end the cycle some days earlier.
  EXPECT_NE(panel()->firdaria()->topLevelItem(8)->text(2), before);
  EXPECT_EQ(panel()->firdaria()->topLevelItem(8)->text(2), q(chartLocalDate(ws->workspace->natal().birth, expected().firdaria.back().end)).mid(1));

  // A level of releasing not in force opens on demand, tiling its parent.
  child<QTabWidget>("PCSenhoresTempo")->setCurrentIndex(2);
  QTreeWidget* fortune = panel()->releasing(ReleasingLot::Fortune);
  QTreeWidgetItem* first = fortune->topLevelItem(0);
  if (first->isExpanded()) first = fortune->topLevelItem(fortune->topLevelItemCount() - 1);
  fortune->setFocus();
  fortune->setCurrentItem(first);
  QTest::keyClick(fortune, Qt::Key_Right);
  ASSERT_TRUE(first->isExpanded());
  ASSERT_GT(first->childCount(), 1);
  EXPECT_EQ(first->child(0)->text(1), first->text(1));
  EXPECT_EQ(first->child(first->childCount() - 1)->text(2), first->text(2));
}

TEST_F(TimeLordsTab, CaptionsInPortugueseEnglishAndGerman) {
  clickTab(kProfectionsTechnique);
  auto* tabs = child<QTabBar>("TSetMapaPessoal");
  auto* pages = child<QTabWidget>("PCSenhoresTempo");
  struct Case {
    int language;
    const char* tab;
    const char* releasing;
    const char* age;
  };
  for (const Case& c : {Case{0, "Senhores do tempo", "Liberação zodiacal", "Idade"},
                        Case{1, "Time lords", "Zodiacal releasing", "Age"},
                        Case{6, "Zeitherrscher", "Zodiakale Freisetzung", "Alter"}}) {
    ws->language.initialise(c.language);
    window->applyLanguage();
    EXPECT_EQ(tabs->tabText(tabOfTechnique(kProfectionsTechnique)), c.tab);
    EXPECT_EQ(pages->tabText(2), c.releasing);
    EXPECT_EQ(panel()->profections()->headerItem()->text(0), c.age);
    EXPECT_EQ(inForce(panel()->profections()).size(), 1u);  // the rows still shown, in the new language
    for (int page = 0; page < 3; ++page) {
      pages->setCurrentIndex(page);
      look(("time_lords_" + std::to_string(c.language) + "_" + std::to_string(page)).c_str());
    }
  }
}

}  // namespace
}  // namespace velorin
