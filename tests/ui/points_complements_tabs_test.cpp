// The midpoints, fixed stars and harmonics tabs of the main window, offscreen: each computed for
// the chart shown when its tab shows it, again after another chart; the focus buttons, the star
// sort kept in the settings, the star details and names in the interface language, and the
// harmonic order typed digit by digit or stepped round.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "chart/aspects.h"
#include "data/language.h"
#include "drawing/chart_panels.h"
#include "drawing/glyphs.h"
#include "foundations/angles.h"
#include "foundations/sort_key.h"
#include "technique_tab_fixture.h"
#include "ui/panels/harmonics_panel.h"
#include "ui/panels/midpoints_panel.h"
#include "ui/panels/stars_panel.h"

namespace velorin {
namespace {

class PointsAndComplements : public velorin::testing::TechniqueTab {
 protected:
  QString text(const char* label) { return child<QLabel>(label)->text(); }
  // Page 2 (points) or 3 (complements) with one of its tabs.
  void showTab(int page, int tab) {
    window->selectResultPage(page);
    child<QTabWidget>(page == kPointsPage ? "PCPontosMapaG" : "PCComplementosMapaG")->setCurrentIndex(tab);
  }
  StarGrid* stars() { return child<StarGrid>("DGEstrelas"); }
  int rowOf(const QString& name) {
    for (int row = 1; row <= stars()->rowCount(); ++row)
      if (QString::fromStdString(stars()->starAt(row)->name) == name) return row;
    return 0;
  }
  const ChartRecord& natal() { return ws->workspace->natal(); }
};

TEST_F(PointsAndComplements, StarsAreComputedForTheChartShownAndSortedAsKept) {
  // Not computed until the tab shows them.
  EXPECT_EQ(stars()->rowCount(), 0);
  showTab(kComplementsPage, 0);
  ASSERT_EQ(stars()->rowCount(), 107);
  EXPECT_EQ(window->state().printSubView, 113);
  // By name, accented letters among their base letters ("Régulo" among the R's).
  for (int row = 2; row <= stars()->rowCount(); ++row)
    EXPECT_LE(alphabeticalKey(stars()->starAt(row - 1)->name), alphabeticalKey(stars()->starAt(row)->name)) << row;

  // Zodiacal order: by longitude, kept in the desktop settings for the next start.
  child<QToolButton>("BTSortZodEstrela")->click();
  EXPECT_EQ(ws->desktop.starSort, 1);
  for (int row = 2; row <= stars()->rowCount(); ++row)
    EXPECT_LE(stars()->starAt(row - 1)->longitude, stars()->starAt(row)->longitude) << row;
  EXPECT_EQ(stars()->selectedRow(), 1);

  // A chart computed anew for the same technique (a century later: precession moves every star)
  // shows its own stars, still in the order chosen.
  const QString regulus = QString::fromUtf8("Régulo");
  ASSERT_GT(rowOf(regulus), 0);
  const double before = stars()->starAt(rowOf(regulus))->longitude;
  ws->workspace->slot(1).jdUT += 36525;
  ASSERT_TRUE(window->showChart(1, 1));
  ASSERT_EQ(stars()->rowCount(), 107);
  EXPECT_NEAR(stars()->starAt(rowOf(regulus))->longitude - before, 1.397, 0.05);  // 50.3" a year
  EXPECT_TRUE(child<QToolButton>("BTSortZodEstrela")->isChecked());
}

TEST_F(PointsAndComplements, StarDetailsAndNamesInTheInterfaceLanguage) {
  showTab(kComplementsPage, 0);
  const int row = rowOf(QString::fromUtf8("Aldebarã"));
  ASSERT_GT(row, 0);
  stars()->selectRow(row);
  const FixedStar& star = *stars()->starAt(row);
  EXPECT_EQ(text("GradNomeEstrela"), QString::fromUtf8(" Aldebarã   [ Alfa - Taurus ]"));
  // Aldebaran near 9° Gemini in 1985, south of the ecliptic, magnitude 0.86.
  EXPECT_NEAR(star.longitude, 69.577, 0.01);
  EXPECT_EQ(text("LBLgEstrela"), QString::fromStdString(formatAngle(" g S m", star.longitude)));
  EXPECT_EQ(text("LBLatEstrela"), QString::fromStdString(formatAngle(" g Y m", star.latitude)));
  EXPECT_LT(star.latitude, 0);
  EXPECT_EQ(text("LBCasaEstrela"), houseLabel(star.house));
  EXPECT_EQ(text("LBMagnitudeEstrela"), " " + QString::number(star.magnitude));
  // Every aspect drawn is the kind of the angle between the star and the natal point (not the
  // aspect's place in the list of the stars' aspects).
  int aspects = 0;
  for (int r = 1; r <= stars()->rowCount(); ++r)
    for (int k = 1; k <= 12; ++k) {
      const FixedStar& s = *stars()->starAt(r);
      const int kind = s.kind[static_cast<std::size_t>(k)];
      if (kind == 0) continue;
      ++aspects;
      const double separation =
          std::abs(std::remainder(s.longitude - natal().positions.longitude[static_cast<std::size_t>(k)], 360.0));
      EXPECT_NEAR(separation, aspectAngle(kind), 10) << s.name << " " << k << " kind " << kind;
    }
  EXPECT_GT(aspects, 12);

  ws->language.initialise(kGerman);
  window->applyLanguage();
  EXPECT_GT(rowOf("Polarstern"), 0);
  EXPECT_EQ(rowOf("Polaris"), 0);
  EXPECT_EQ(child<QToolButton>("BTSortAlfaEstrela")->text(), ws->language.text("Alfabetica"));
}

TEST(StarTitle, LetterSuffixAndConstellationOfTheDesignation) {
  const struct {
    const char* designation;
    const char* title;
  } cases[] = {
      {"alTau", " Star   [ Alfa - Taurus ]"},
      {"ga-1Leo", " Star   [ Gama-1 - Leo ]"},
      {"80UMa", " Star   [ 80 - Ursa Major ]"},
      {"M45", " Star   [ M45 ]"},  // a cluster: no letter, no constellation
  };
  for (const auto& c : cases) {
    FixedStar star;
    star.name = "Star";
    star.designation = c.designation;
    star.parts = parseDesignation(c.designation);
    EXPECT_EQ(starTitle(star), QString(c.title)) << c.designation;
  }
}

TEST_F(PointsAndComplements, MidpointsOfTheFocusChosen) {
  showTab(kPointsPage, 0);
  EXPECT_EQ(window->state().printSubView, 112);
  auto* grid = child<MidpointGrid>("DGPtMed");
  grid->selectRow(3);
  const auto& p = natal().positions;
  auto mean = [](double a, double b) {
    const double m = norm360((a + b) / 2);
    return std::abs(a - b) > 180 ? norm360(m + 180) : m;
  };
  // The Sun's midpoint with Mercury, its declination the mean of the two.
  EXPECT_EQ(text("LBDecPtMed"),
            QString::fromStdString(formatAngle(" g Y m", (p.declination[kSun] + p.declination[kMercury]) / 2)));

  // The Moon as focus: its own row is its place, the others the nearer midpoints.
  child<QToolButton>("BTPMedLua")->click();
  grid->selectRow(2);
  EXPECT_EQ(text("LBDecPtMed"), QString::fromStdString(formatAngle(" g Y m", p.declination[kMoon])));
  auto* panel = child<MidpointsPanel>("MidpointsPanel");
  EXPECT_EQ(panel->focus(), kMoon);
  EXPECT_EQ(text("LBPlPM1"), QString(bodyGlyph(kMoon)));
  grid->selectRow(10);
  EXPECT_EQ(text("LBPlPM2"), QString(bodyGlyph(kPluto)));
  for (int r = 1; r <= 12; ++r)
    EXPECT_NEAR(panel->rows()[static_cast<std::size_t>(r - 1)].longitude,
                mean(p.longitude[kMoon], p.longitude[static_cast<std::size_t>(r)]), 1e-9) << r;

  // The harmonic chart takes the scratch slot; the midpoints stay those of the natal chart.
  showTab(kComplementsPage, 1);
  showTab(kPointsPage, 0);
  grid->selectRow(12);
  EXPECT_NEAR(panel->rows()[11].longitude, mean(p.longitude[kMoon], p.longitude[kMidheaven]), 1e-9);
  EXPECT_EQ(text("LBDecPtMed"), QString::fromStdString(formatAngle(
                                    " g Y m", (p.declination[kMoon] + p.declination[kMidheaven]) / 2)));
}

TEST_F(PointsAndComplements, HarmonicOrderTypedOrSteppedRound) {
  showTab(kComplementsPage, 1);
  EXPECT_EQ(window->state().printSubView, 111);
  auto* spin = child<HarmonicSpin>("SpinHarmonica");
  auto type = [&](const char* digits) {
    spin->selectAll();
    QTest::keyClicks(spin, digits);
    QTest::keyClick(spin, Qt::Key_Return);
    return spin->value();
  };
  // Every order can be typed digit by digit; one out of range is brought within 2..360.
  const struct {
    const char* typed;
    int order;
  } cases[] = {{"15", 15}, {"150", 150}, {"7", 7}, {"1", 2}, {"0", 2}, {"360", 360}};
  for (const auto& c : cases) EXPECT_EQ(type(c.typed), c.order) << c.typed;

  // The arrows go round: up from 360 to 2, down from 2 to 360.
  QTest::keyClick(spin, Qt::Key_Up);
  EXPECT_EQ(spin->value(), 2);
  QTest::keyClick(spin, Qt::Key_Down);
  EXPECT_EQ(spin->value(), 360);

  // The chart of the order typed, in the scratch slot, under its caption.
  EXPECT_EQ(type("15"), 15);
  EXPECT_EQ(window->state().harmonic, 15);
  const ChartRecord& harmonic = ws->workspace->slot(0);
  for (int b = 1; b <= 12; ++b)
    EXPECT_NEAR(std::remainder(harmonic.positions.longitude[static_cast<std::size_t>(b)] -
                                   15 * natal().positions.longitude[static_cast<std::size_t>(b)],
                               360.0),
                0, 1e-6)
        << b;
  EXPECT_EQ(text("GradIndHarm"), "     " + ws->language.text("Harmonica") + "  015");
  EXPECT_EQ(window->state().printSubView, 111);
}

TEST_F(PointsAndComplements, LookAtTheThreeTabs) {
  for (int language : {kPortugueseBrazil, kGerman}) {
    ws->language.initialise(language);
    window->applyLanguage();
    const std::string suffix = language == kGerman ? "-de" : "-pt";
    showTab(kPointsPage, 0);
    child<MidpointGrid>("DGPtMed")->selectRow(4);
    look(("midpoints" + suffix).c_str());
    showTab(kComplementsPage, 0);
    stars()->selectRow(5);
    look(("stars" + suffix).c_str());
    showTab(kComplementsPage, 1);
    look(("harmonics" + suffix).c_str());
    window->resize(TFormP::kWidth, TFormP::kStoredHeight);  // the window as laid out
    for (int tab : {0, 1}) {
      showTab(kComplementsPage, tab);
      look((std::string(tab == 0 ? "stars" : "harmonics") + suffix + "-800").c_str());
    }
    showTab(kPointsPage, 0);
    look(("midpoints" + suffix + "-800").c_str());
    window->resize(1000, 640);
  }
  EXPECT_EQ(stars()->rowCount(), 107);
}

}  // namespace
}  // namespace velorin
