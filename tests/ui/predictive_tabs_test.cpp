// The predictive charts in the main window, offscreen: the secondary progressions tab with its
// grids and wheel choice, the symbolic directions with their popup keys and direction, the
// diurnal, synodic and Fatum tabs, each computed again when the prediction date moves; the
// return from the data entry with its return Ascendant grid.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>
#include <cstdlib>

#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "technique_tab_fixture.h"
#include "techniques/returns.h"
#include "ui/data_entry.h"
#include "ui/image_control.h"
#include "ui/main_window.h"
#include "ui/panels/perfection_list.h"
#include "ui/panels/progressions_panel.h"
#include "ui/panels/return_progression_grid.h"
#include "ui/panels/symbolic_panel.h"
#include "ui/prediction_panel.h"

namespace velorin {
namespace {

// The difference of two longitudes folded into -180..180.
double gap(double a) { return std::remainder(a, 360.0); }

class PredictiveTabs : public velorin::testing::TechniqueTab {
 protected:
  QAction* item(const char* name) { return window->wheelMenu()->findChild<QAction*>(name); }
  const ChartRecord& natal() { return ws->workspace->natal(); }
  const ChartRecord& slot2() { return ws->workspace->slot(2); }
};

TEST_F(PredictiveTabs, ProgressionsGridsFollowThePredictionDate) {
  clickTab(kProgressionsTechnique);
  ASSERT_EQ(window->techniqueCode(), kProgressionsTechnique);
  for (const char* name : {"PNSecundarias", "IMSecundarias", "TSetMapasSec", "DGCabecBasicas",
                           "DGBasicasPro", "DGBasicasPre", "DGCabecLua", "DGLuaPro", "DGLuaPre",
                           "PNDataPrev", "DGPerfeicoesSec"})
    EXPECT_TRUE(visible(name)) << name;
  EXPECT_FALSE(visible("PNRadical"));

  // The last day of January: each Moon column is labelled by its own row's month, so the second
  // column (31 January + a twelfth of a year, early March) is March, not February.
  predictOn("+31.01.2025");
  const ProgressionTable& table = window->predictiveResults().progressions;
  EXPECT_NEAR(table.years, (slot2().jdUT - natal().jdUT) / kTropicalYear, 1e-9);
  auto* months = child<ProgressedMoonGrid>("DGCabecLua");
  EXPECT_EQ(months->monthLabel(1), QString::fromStdString(domainTexts().monthName(1)).left(3));
  EXPECT_EQ(months->monthLabel(2), QString::fromStdString(domainTexts().monthName(3)).left(3));
  EXPECT_EQ(months->monthLabel(13), QString::fromStdString(domainTexts().monthName(1)).left(3));
  // The Moon grids: the house row and one row per natal point aspected in the year.
  auto* moonPro = child<ProgressedMoonGrid>("DGLuaPro");
  EXPECT_EQ(moonPro->rows(), 1 + static_cast<int>(table.half[0].moonAspects.size()));
  EXPECT_EQ(moonPro->height(), moonPro->rows() * 18 + 1);
  // The exact aspects of the year, listed by date within the year from the prediction date.
  const auto& perfections = window->predictiveResults().perfections;
  auto* list = child<PerfectionList>("DGPerfeicoesSec");
  EXPECT_EQ(list->rowCount(), static_cast<int>(perfections.size()));
  for (const Perfection& p : perfections) {
    EXPECT_GE(p.jdUT, slot2().jdUT - 1e-6);
    EXPECT_LE(p.jdUT, slot2().jdUT + 366);
  }
  look("progressions");

  // A year on: the table and the progressed chart follow, the date shown stays the prediction's.
  const double before = table.years;
  const double sun = slot2().positions.longitude[kSun];
  prediction()->step(365);
  EXPECT_EQ(window->techniqueCode(), kProgressionsTechnique);
  EXPECT_NEAR(window->predictiveResults().progressions.years - before, 365 / kTropicalYear, 1e-3);
  EXPECT_GT(std::fabs(slot2().positions.longitude[kSun] - sun), 0.5);
  EXPECT_EQ(slot2().birth.dateText, "+31.01.2026");

  // The wheel choice only draws another chart: natal, progressed, pre-natal.
  auto* wheelChoice = child<QTabBar>("TSetMapasSec");
  auto* image = child<ImageControl>("IMSecundarias");
  EXPECT_EQ(window->wheelImage(), image);
  const QImage progressed = image->image().copy();
  const double jd = slot2().jdUT;
  wheelChoice->setCurrentIndex(2);
  EXPECT_NE(image->image(), progressed);
  EXPECT_EQ(slot2().jdUT, jd);
  // The pre-natal chart is computed when it is shown, and follows the date while it is.
  const ChartRecord& prenatal = ws->workspace->slot(3);
  auto prenatalMoment = [&] { return ws->workspace->natal().jdUT - window->predictiveResults().progressions.years; };
  EXPECT_NEAR(prenatal.jdUT, prenatalMoment(), 1e-9);
  prediction()->step(30);
  EXPECT_NEAR(prenatal.jdUT, prenatalMoment(), 1e-9);
  EXPECT_NEAR(prenatal.positions.longitude[kMoon],
              window->predictiveResults().progressions.half[1].moonStartLongitude, 1e-9);
  prediction()->step(-30);
  wheelChoice->setCurrentIndex(1);
  EXPECT_EQ(image->image(), progressed);

  // German: the captions and month names of the language.
  ws->language.initialise(kGerman);
  window->applyLanguage();
  EXPECT_EQ(child<QLabel>("LBLuaPro")->text(), ws->language.text("Lua Progredida"));
  EXPECT_EQ(months->monthLabel(1), QString::fromStdString(domainTexts().monthName(1)).left(3));
  look("progressions-de");
  window->resize(TFormP::kWidth, TFormP::kStoredHeight);  // the window as laid out
  look("progressions-de-800");
}

TEST_F(PredictiveTabs, SymbolicKeysAndDirectionFromThePopup) {
  predictOn("+15.03.1985");  // any date; the tab below keeps it
  clickTab(kDegreePerYear);
  ASSERT_EQ(window->techniqueCode(), kDegreePerYear);
  EXPECT_TRUE(visible("PNRadical"));
  predictOn("+15.03.1995");
  const SymbolicArcs& arcs = window->predictiveResults().arcs;
  const double years = (slot2().jdUT - natal().jdUT) / kTropicalYear;
  EXPECT_NEAR(arcs.degreePerYear, years, 1e-9);
  // The directed chart keeps the prediction chart's head: its date, not the natal one.
  EXPECT_EQ(slot2().birth.dateText, "+15.03.1995");
  EXPECT_EQ(slot2().birth.name, natal().birth.name);

  window->preparePopup();
  EXPECT_TRUE(item("imGrauPorAno")->isVisible());
  EXPECT_TRUE(item("imGrauPorAno")->isChecked());
  EXPECT_EQ(item("imMovimentoDireto")->text(), ws->language.text("popMovimentoConverso"));

  struct Case {
    const char* item;
    int key;
    int sign;
  };
  // Each key, then Naibod converse: every directed place is the natal one moved by the arc.
  for (const Case& c : {Case{"imPassoDoSol", kSunStep, 1}, Case{"imArcoSolar", kSolarArc, 1},
                        Case{"imNaibod", kNaibod, 1}, Case{"imMovimentoDireto", kNaibod, -1}}) {
    item(c.item)->trigger();
    EXPECT_EQ(window->techniqueCode(), c.key) << c.item;
    EXPECT_EQ(window->symbolicKey(), c.key) << c.item;
    const double arc = c.sign * window->predictiveResults().arcs.of(c.key);
    for (int body : {kSun, kMoon, kAscendant, kMidheaven, kPluto})
      EXPECT_NEAR(gap(slot2().positions.longitude[body] - natal().positions.longitude[body] - arc), 0, 1e-9)
          << c.item << " " << body;
    window->preparePopup();
    const char* checked = c.key == kSunStep ? "imPassoDoSol" : c.key == kSolarArc ? "imArcoSolar" : "imNaibod";
    EXPECT_TRUE(item(checked)->isChecked()) << c.item;
  }
  EXPECT_NEAR(window->predictiveResults().arcs.naibod, years * kNaibodRate, 1e-9);
  auto* panel = window->findChild<SymbolicPanel*>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->arcText(kNaibod).startsWith("-"));
  EXPECT_TRUE(panel->arcText(kDegreePerYear).startsWith("+"));
  EXPECT_EQ(item("imMovimentoDireto")->text(), ws->language.text("popMovimentoDireto"));
  child<QTabWidget>("PCResultMapaG")->setCurrentWidget(child<QWidget>("TSDirecoes"));
  look("symbolic");

  // Key and direction stay while the window lives: a date step, the natal tab and back.
  prediction()->step(365);
  EXPECT_EQ(window->techniqueCode(), kNaibod);
  clickTab(1);
  EXPECT_FALSE(child<QTabWidget>("PCResultMapaG")->isTabVisible(
      child<QTabWidget>("PCResultMapaG")->indexOf(child<QWidget>("TSDirecoes"))));
  emit child<QTabBar>("TSetMapaPessoal")->tabBarClicked(tabOfTechnique(kDegreePerYear));
  EXPECT_EQ(window->techniqueCode(), kNaibod);
  EXPECT_EQ(slot2().direction, -1);
}

TEST_F(PredictiveTabs, DiurnalSynodicAndFatumKeepThePredictionDate) {
  for (int code : {kDiurnalTechnique, kSynodicTechnique, kFatumTechnique}) {
    clickTab(code);
    ASSERT_EQ(window->techniqueCode(), code);
    EXPECT_TRUE(visible("PNRadical")) << code;
    EXPECT_TRUE(visible("PNDataPrev")) << code;
    predictOn("+10.06.2024");
    EXPECT_EQ(slot2().birth.dateText, "+10.06.2024") << code;
    const double sun = slot2().positions.longitude[kSun];
    // A year on: a new chart, still shown under the date asked for.
    prediction()->step(365);
    EXPECT_EQ(window->techniqueCode(), code);
    EXPECT_EQ(slot2().birth.dateText, "+10.06.2025") << code;
    EXPECT_NEAR(slot2().jdUT, julianDayOf("+10.06.2025", slot2().birth.timeText, slot2().birth.zoneText), 1e-9)
        << code;
    EXPECT_GT(std::fabs(gap(slot2().positions.longitude[kSun] - sun)), 0.001) << code;
  }
  look("fatum");
}

TEST_F(PredictiveTabs, SolarReturnFromTheDataEntryWithItsAscendantTable) {
  // The launcher opens the return entry for slot 2 with the Sun pressed.
  ASSERT_TRUE(dataEntryModeAvailable(kReturnTechnique));
  TfEntDados dialog(*ws, *window, kReturnTechnique, 2, 1);
  QList<QToolButton*> bodies = dialog.findChild<QFrame*>("PNPlanSigLua")->findChildren<QToolButton*>();
  ASSERT_EQ(bodies.size(), 7);  // the Sun to Saturn
  dialog.findChild<QLineEdit*>("EDData")->setText("01.01.2027");
  ASSERT_EQ(dialog.calculate(), EntryRefusal::None);
  EXPECT_EQ(window->techniqueCode(), kReturnTechnique);
  EXPECT_EQ(ws->workspace->currentSlot(), 2);
  const ChartRecord& chart = slot2();
  EXPECT_NEAR(gap(chart.positions.longitude[kSun] - natal().positions.longitude[kSun]), 0, 1e-4);
  EXPECT_NEAR(chart.jdUT, julianDayOf("+15.03.2027"), 2);

  // The return Ascendant table in the complements' "Progressão" tab, by date.
  auto* complements = child<QTabWidget>("PCComplementosMapaG");
  EXPECT_TRUE(complements->isTabVisible(2));
  const ReturnProgressionTable& table = window->predictiveResults().returnAscendant;
  ASSERT_FALSE(table.empty());
  auto* grid = child<ReturnProgressionGrid>("DGProgRev");
  EXPECT_EQ(grid->rowCount(), static_cast<int>(table.size()) + 1);
  for (std::size_t i = 1; i < table.size(); ++i) EXPECT_LE(table[i - 1].date, table[i].date);
  EXPECT_TRUE(grid->dateText(1).contains("2027"));
  window->selectResultPage(kComplementsPage);
  complements->setCurrentIndex(2);
  look("solar-return");

  // Mars: a return without the table; the tab goes away.
  TfEntDados mars(*ws, *window, kReturnTechnique, 2, 1);
  mars.findChild<QFrame*>("PNPlanSigLua")->findChildren<QToolButton*>()[4]->click();
  mars.findChild<QLineEdit*>("EDData")->setText("01.01.2027");
  ASSERT_EQ(mars.calculate(), EntryRefusal::None);
  EXPECT_EQ(slot2().techniqueParam, kMars);
  EXPECT_NEAR(gap(slot2().positions.longitude[kMars] - natal().positions.longitude[kMars]), 0, 1e-3);
  EXPECT_FALSE(complements->isTabVisible(2));
}

// The return Ascendant grid reads its dates in the chart's zone and calendar: the first day of
// the Gregorian calendar is 5 October 1582 in a chart kept in the Julian one.
TEST(ReturnProgressionGridDates, FollowTheChartsCalendarAndZone) {
  ReturnProgressionGrid grid;
  ChartRecord chart;
  chart.birth.zoneText = "00.00 GMT";
  chart.birth.calendar = kJulianCalendar;
  const ReturnProgressionTable table{{2299161.0, 1, kSun, 1}, {2299161.0 + 0.75, 2, kMoon, 4}};
  grid.showTable(table, chart);
  EXPECT_TRUE(grid.dateText(1).startsWith("05.")) << grid.dateText(1).toStdString();
  EXPECT_TRUE(grid.dateText(1).endsWith("1582"));
  chart.birth.calendar = kGregorianCalendar;
  grid.showTable(table, chart);
  EXPECT_TRUE(grid.dateText(1).startsWith("15."));
  // 18:00 UT is the next day at 09.00 E.
  chart.birth.zoneText = "09.00 E";
  grid.showTable(table, chart);
  EXPECT_TRUE(grid.dateText(2).startsWith("16."));
  EXPECT_EQ(grid.dateText(3), QString());
}

}  // namespace
}  // namespace velorin
