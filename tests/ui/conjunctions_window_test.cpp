// The great conjunctions in the window: the conjunction chart looked up in the shipped table with
// its two arrows, and the development of the slow planets with its own date panel and interval.
#include <QAccessible>
#include <QAction>
#include <QStringList>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "data/technique_titles.h"
#include "technique_tab_fixture.h"
#include "ui/panels/development_panel.h"

namespace velorin {
namespace {

class ConjunctionsWindow : public velorin::testing::TechniqueTab {
 protected:
  // The launcher's entry for code 103 or 104 on a date, at the sample place.
  void enter(int code, const char* date, int param = 0, int param2 = 0) {
    BirthEntry e = sampleBirthEntry("Conjuncoes");
    e.date = date;
    ws->workspace->techniqueParam = param;
    ws->workspace->techniqueParam2 = param2;
    ASSERT_EQ(window->showSearchedChart(code, 2, e), EntryRefusal::None);
  }
  const ChartRecord& chart() { return ws->workspace->slot(2); }
  std::string year() { return chart().birth.dateText.substr(7); }
};

TEST_F(ConjunctionsWindow, ChartOfAConjunctionAndItsArrows) {
  enter(kConjunctionTechnique, "01.12.2020", pairKey(kJupiter, kSaturn));
  // The date text stays Gregorian; the display converts for a Julian chart.
  EXPECT_EQ(chart().birth.dateText, "+21.12.2020");
  EXPECT_NEAR(chart().positions.longitude[kJupiter], chart().positions.longitude[kSaturn], 1e-4);
  ASSERT_TRUE(visible("BTConjPraFrente"));
  ASSERT_TRUE(visible("BTConjPraTras"));
  // Titled by its pair, not by the development.
  TechniqueTitleParts title;
  title.code = kConjunctionTechnique;
  title.pairKey = pairKey(kJupiter, kSaturn);
  EXPECT_TRUE(window->windowTitle().contains(techniqueTitle(ws->language, title))) << window->windowTitle().toStdString();
  look("conjunction_chart");

  // Each arrow computes the chart anew: the tabs of midpoints, parts, stars and the harmonic
  // chart must not keep the chart before.
  const Cached cached[] = {Cached::Midpoints, Cached::ArabicParts, Cached::Stars, Cached::HarmonicChart};
  for (Cached c : cached) window->state().setCached(c, true);
  child<QToolButton>("BTConjPraFrente")->click();
  EXPECT_EQ(year(), "2040");
  for (Cached c : cached) EXPECT_FALSE(window->state().cached(c));
  child<QToolButton>("BTConjPraTras")->click();
  EXPECT_EQ(chart().birth.dateText, "+21.12.2020");
  child<QToolButton>("BTConjPraTras")->click();
  EXPECT_EQ(year(), "2000");
  EXPECT_EQ(ws->workspace->techniqueCode, kConjunctionTechnique);
}

// The development read by a screen reader: each pair by its planets' names, each step by the
// aspect it makes, each column by its date, and the month band by its months.
TEST_F(ConjunctionsWindow, TheDevelopmentReadsItsPairsAspectsAndDates) {
  ws->desktop.conjunctionInterval = 1;
  enter(kDevelopmentTechnique, "10.12.2020");
  ws->language.initialise(kGerman);
  window->applyLanguage();
  QAccessibleInterface* grid =
      QAccessible::queryAccessibleInterface(child<DevelopmentGrid>("DGConj"));
  EXPECT_EQ(grid->text(QAccessible::Name), "Aspekte der langsamen Planetenpaare nach Datum");
  QAccessibleTableInterface* table = grid->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 16);
  // Jupiter conjunct Saturn on the 21st: the tenth pair, the twelfth date.
  EXPECT_EQ(table->cellAt(9, 0)->text(QAccessible::Name), "Jupiter / Saturn");
  EXPECT_EQ(table->cellAt(9, 12)->text(QAccessible::Name), "Konjunktion");
  EXPECT_EQ(table->cellAt(9, 12)->text(QAccessible::Description), "21.12.2020");
  // The Moon's row names the phases of the days that have one: the full Moon of 30 December
  // 03:28 UT falls on the 29th at São Paulo.
  QStringList phases;
  for (int column = 1; column < table->columnCount(); ++column)
    if (const QString phase = table->cellAt(15, column)->text(QAccessible::Name); !phase.isEmpty())
      phases << table->cellAt(15, column)->text(QAccessible::Description) + " " + phase;
  EXPECT_TRUE(phases.contains("29.12.2020 Vollmond")) << phases.join(", ").toStdString();
  QAccessibleTableInterface* months =
      QAccessible::queryAccessibleInterface(child<DevelopmentHeader>("DGCabConj"))
          ->tableInterface();
  EXPECT_EQ(months->columnDescription(1), "Dez.20");
}

TEST_F(ConjunctionsWindow, DevelopmentDailyAndMonthly) {
  ws->desktop.conjunctionInterval = 1;
  enter(kDevelopmentTechnique, "10.12.2020");
  ASSERT_TRUE(visible("PNDesenvCj"));
  EXPECT_FALSE(visible("PNRadical"));
  auto* grid = child<DevelopmentGrid>("DGConj");
  EXPECT_EQ(grid->rowCount(), 16);  // fifteen pairs and the phases
  // Every row in sight, the rows taller on a taller window, and the legend under them.
  auto allRowsShown = [&](int rows) {
    EXPECT_GE(grid->rowHeight(), 20);
    EXPECT_GE(grid->height(), grid->headerHeight() + rows * grid->rowHeight());
    const QLabel* legend = child<QLabel>("LBLegConj1");
    EXPECT_GT(legend->y(), grid->geometry().bottom());
    EXPECT_LE(legend->geometry().bottom(), legend->parentWidget()->height());
  };
  allRowsShown(16);
  const DevelopmentTable& daily = window->developmentTable();
  EXPECT_EQ(daily.rows[11].kind[9], 1);  // Jupiter conjunct Saturn on the 21st
  emit grid->cellSelected(11, 10);
  EXPECT_FALSE(child<QLabel>("LBLegConj1")->text().isEmpty());
  look("development_daily");

  // The monthly interval from the menu: stored, the same start, steps of 30.5 days.
  const double start = chart().jdUT;
  child<QAction>("imMensal")->trigger();
  EXPECT_EQ(ws->desktop.conjunctionInterval, 30);
  const DevelopmentTable& monthly = window->developmentTable();
  EXPECT_EQ(monthly.step, 30.5);
  EXPECT_DOUBLE_EQ(monthly.rows[0].jdUT, start);
  EXPECT_EQ(grid->rowCount(), 15);
  allRowsShown(15);
  EXPECT_TRUE(child<QAction>("imMensal")->isChecked());
  // Its date panel steps by the interval.
  child<PredictionDatePanel>("PNDataConj")->step(30.5);
  EXPECT_DOUBLE_EQ(window->developmentTable().rows[0].jdUT, start + 30.5);
  EXPECT_EQ(chart().birth.timeText, "00:00:00");  // one form before and after a step
  look("development_monthly");
  for (int language : {1, 6}) {
    ws->language.initialise(language);
    window->applyLanguage();
    look(language == 1 ? "development_monthly_en" : "development_monthly_de");
  }
}

}  // namespace
}  // namespace velorin
