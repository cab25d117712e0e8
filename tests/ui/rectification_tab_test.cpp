// The rectification tab in the main window, offscreen: facts entered, their aspects selected and
// weighed, scored into the graph and the best trial time, saved to and read back from the chart
// table; the chart under test in slot 3 and the natal copy in slot 4.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "data/chart_database.h"
#include "technique_tab_fixture.h"
#include "ui/main_window.h"
#include "ui/panels/rectification_panel.h"

namespace velorin {
namespace {

class RectificationTab : public velorin::testing::TechniqueTab {
 protected:
  // The sample chart stored in the chart table and opened from it, as the file window does.
  int storeNatal() {
    const int id = ws->charts->storeChart(natal().birth, 0);
    EXPECT_GT(id, 0);
    ws->workspace->natal().birth.chartId = id;
    return id;
  }
  const ChartRecord& natal() { return ws->workspace->natal(); }
  RectificationPanel* panel() { return child<RectificationPanel>("RectificationPanel"); }
  // Selects the first aspect the current fact's angles make, through the grid and BTIncluir.
  void selectFirstAspect() {
    const Fact& f = panel()->facts()[static_cast<std::size_t>(panel()->currentFact())];
    auto* grid = child<FactAspectGrid>("DGAspRetif");
    for (int s = 1; s <= kAnglePoints; ++s)
      for (int c = 1; c <= kFactBodies; ++c)
        if (f.analysis.kind[static_cast<std::size_t>(factPointOfAngle(s))][static_cast<std::size_t>(c)] != 0 &&
            !f.isSelected(s, c)) {
          grid->choose(s, c);
          EXPECT_TRUE(visible("BTIncluir"));
          child<QToolButton>("BTIncluir")->click();
          return;
        }
    ADD_FAILURE() << "no aspect to select";
  }
  std::vector<StoredFact> stored(int id) { return ws->charts->facts(id); }
  void language(int index) {
    ws->language.initialise(index);
    window->applyLanguage();
  }
};

TEST_F(RectificationTab, ChartWithoutAKeyIsExplained) {
  clickTab(kRectificationTechnique);
  ASSERT_EQ(window->techniqueCode(), kRectificationTechnique);
  EXPECT_TRUE(visible("PNRetificacao"));
  EXPECT_FALSE(visible("PNRadical"));
  EXPECT_TRUE(visible("MensagemDisable"));
  EXPECT_TRUE(child<QLabel>("MensagemDisable")->text().contains(QString::fromStdString(natal().birth.name)));
  EXPECT_FALSE(panel()->addFact("Casamento", "10.06.2010"));
  EXPECT_TRUE(panel()->facts().empty());
  look("rectification_unstored");
}

TEST_F(RectificationTab, FactsAreScoredSavedDeletedAndReadBack) {
  const int id = storeNatal();
  clickTab(kRectificationTechnique);
  EXPECT_FALSE(visible("MensagemDisable"));
  EXPECT_FALSE(child<QPushButton>("BTGravaRetif")->isEnabled()) << "nothing to save yet";

  ASSERT_TRUE(panel()->addFact("Casamento", "10.06.2010"));
  EXPECT_FALSE(panel()->addFact("Casamento", "10.06.2010")) << "the same fact twice";
  EXPECT_FALSE(panel()->addFact("Casamento", "31.02.2010"));
  selectFirstAspect();
  ASSERT_TRUE(panel()->addFact("Mudança de residência", "01.09.1999"));
  selectFirstAspect();
  selectFirstAspect();
  EXPECT_TRUE(panel()->setImportance(3));
  EXPECT_FALSE(panel()->typeWeight(0, "7")) << "a weight is 0..3";
  EXPECT_TRUE(panel()->typeWeight(0, "3"));
  panel()->cycleWeight(1);  // 1 -> 2
  const Fact& moved = panel()->facts()[1];
  ASSERT_EQ(moved.selected.size(), 2u);
  EXPECT_EQ(moved.weight[static_cast<std::size_t>(selectionPoint(moved.selected[0]))]
                        [static_cast<std::size_t>(selectionBody(moved.selected[0]))], 3);

  // Scored: the graph holds the votes, the search its trials; the chart of the best time in
  // slot 3 (shown), the natal chart's copy in slot 4.
  const RectificationSearch& search = window->rectificationSearch();
  ASSERT_EQ(search.trials.size(), 2u * kTrialSpanMinutes + 1);
  const int best = search.trials[static_cast<std::size_t>(search.best)].minutes;
  EXPECT_NEAR(ws->workspace->slot(3).jdUT, natal().jdUT + best / 1440.0, 1e-9);
  EXPECT_EQ(ws->workspace->slot(4).jdUT, natal().jdUT);
  EXPECT_EQ(ws->workspace->currentSlot(), 3);
  EXPECT_GT(child<RectificationGraph>("IMGrafRetif")->histogram().largest, 1);
  EXPECT_FALSE(child<QLabel>("LBMelhorHora")->text().isEmpty());
  look("rectification_facts");

  ASSERT_TRUE(child<QPushButton>("BTGravaRetif")->isEnabled());
  child<QPushButton>("BTGravaRetif")->click();
  ASSERT_EQ(stored(id).size(), 2u);
  EXPECT_EQ(stored(id)[1].importance, 3);
  EXPECT_TRUE(ws->charts->chart(id)->hasFacts);

  // A fact deleted and saved leaves the table; read back with another opening of the chart.
  ASSERT_TRUE(panel()->deleteFact(0));
  child<QPushButton>("BTGravaRetif")->click();
  ASSERT_EQ(window->showNatal(sampleBirthEntry()), EntryRefusal::None);
  ws->workspace->natal().birth.chartId = id;
  clickTab(kRectificationTechnique);
  ASSERT_EQ(panel()->facts().size(), 1u);
  EXPECT_EQ(panel()->facts()[0].description, "Mudança de residência");
  EXPECT_EQ(panel()->facts()[0].selected.size(), 2u);

  // The last fact deleted: saving clears the chart's mark.
  ASSERT_TRUE(panel()->deleteFact(0));
  ASSERT_TRUE(child<QPushButton>("BTGravaRetif")->isEnabled());
  child<QPushButton>("BTGravaRetif")->click();
  EXPECT_TRUE(stored(id).empty());
  EXPECT_FALSE(ws->charts->chart(id)->hasFacts);
}

// Unsaved facts stay in memory over other tabs, a moved prediction date, a stored partner and a
// change of language; they are saved under the natal chart's key, never the partner's. Another
// chart opened from the table brings its own facts.
TEST_F(RectificationTab, UnsavedFactsStayWithTheNatalChart) {
  const int id = storeNatal();
  BirthData partner = natal().birth;
  partner.name = "Parceiro";
  const int partnerId = ws->charts->storeChart(partner, 0);
  clickTab(kRectificationTechnique);
  ASSERT_TRUE(panel()->addFact("Casamento", "10.06.2010"));

  clickTab(kDailyTransits);
  predictOn("+01.01.2020");
  BirthEntry partnerEntry = sampleBirthEntry();
  partnerEntry.name = "Parceiro";
  ASSERT_EQ(window->showPartner(partnerEntry), EntryRefusal::None);
  ws->workspace->slot(2).birth.chartId = partnerId;
  language(1);
  window->showChart(1, 1);
  clickTab(kRectificationTechnique);
  ASSERT_EQ(panel()->facts().size(), 1u);
  child<QPushButton>("BTGravaRetif")->click();
  EXPECT_EQ(stored(id).size(), 1u);
  EXPECT_TRUE(stored(partnerId).empty());

  // The partner's chart opened from the table: none of the first chart's facts.
  ws->workspace->natal().birth.chartId = partnerId;
  clickTab(kRectificationTechnique);
  EXPECT_TRUE(panel()->facts().empty());
}

TEST_F(RectificationTab, LooksInThreeLanguages) {
  storeNatal();
  clickTab(kRectificationTechnique);
  for (const char* date : {"10.06.2010", "01.09.1999", "15.05.2005"}) {
    ASSERT_TRUE(panel()->addFact("Nascimento de filho", date));
    selectFirstAspect();
    selectFirstAspect();
  }
  child<FactAspectGrid>("DGAspRetif")->choose(0, 0);
  for (const auto& [index, name] : {std::pair{0, "rectification_pt"}, {1, "rectification_en"}, {6, "rectification_de"}}) {
    language(index);
    // The indicator of an aspect not selected yet.
    const Fact& f = panel()->facts().back();
    for (int s = kAnglePoints; s >= 1; --s)
      for (int c = 1; c <= kFactBodies; ++c)
        if (f.analysis.kind[static_cast<std::size_t>(factPointOfAngle(s))][static_cast<std::size_t>(c)] != 0 && !f.isSelected(s, c))
          child<FactAspectGrid>("DGAspRetif")->choose(s, c);
    look(name);
  }
  // The window as laid out: everything still fits.
  window->resize(TFormP::kWidth, TFormP::kStoredHeight);
  look("rectification_de_small");
}

}  // namespace
}  // namespace velorin
