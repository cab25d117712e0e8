// The primary directions and the local space in the main window, offscreen: the "Primárias" tab
// with its two lists, their timing bars, the window label and the mirror, recomputed when the
// prediction date moves and moving it to a direction on a double click; the "Local Space" tab with
// its wheel, its aspect grid and its table of directions, compass bearings and altitudes.
#include <gtest/gtest.h>

#include <QAccessible>

#include <QToolButton>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <cmath>
#include <cstdlib>

#include "drawing/colours.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "foundations/domain_texts.h"
#include "technique_tab_fixture.h"
#include "accessible_controls.h"
#include "data/language.h"
#include "techniques/primary_directions.h"
#include "ui/image_control.h"
#include "ui/main_window.h"
#include "ui/panels/chart_dates.h"
#include "ui/panels/local_space_panel.h"
#include "ui/panels/natal_points_grid.h"
#include "ui/panels/primary_panel.h"
#include "ui/prediction_panel.h"

namespace velorin {
namespace {

constexpr double kTropicalYear = 365.24219878;

class PrimaryAndLocalSpace : public velorin::testing::TechniqueTab {
 protected:
  void language(int index) {
    ws->language.initialise(index);
    window->applyLanguage();
  }
  const ChartRecord& natal() { return ws->workspace->natal(); }
  const ChartRecord& slot2() { return ws->workspace->slot(2); }
  DirectionGrid* list(int i) { return child<DirectionGrid>(i == 0 ? "DGPrimLuminares" : "DGPrimPlanetas"); }
};

bool isLight(int body) { return body == 1 || body == 2 || body == 11 || body == 12; }

// The month and year steps are calendar months and years: 13 December to 13 January, not 12.
TEST_F(PrimaryAndLocalSpace, TheStepButtonsMoveByCalendarMonthsAndYears) {
  clickTab(kPrimaryTechnique);
  predictOn("+13.12.2026");
  const struct {
    const char* button;
    const char* date;
  } steps[] = {{"BTIntervaloMaisPrev", "+13.01.2027"}, {"BTPeriodoMaisPrev", "+13.01.2028"},
               {"BTIntervaloMenosPrev", "+13.12.2027"}, {"BTPeriodoMenosPrev", "+13.12.2026"}};
  for (const auto& s : steps) {
    prediction()->findChild<QToolButton*>(s.button)->click();  // the technique tabs' date bar
    EXPECT_EQ(slot2().birth.dateText, s.date) << s.button;
    EXPECT_EQ(slot2().birth.timeText, "00:00:00") << s.button;
  }
}

TEST_F(PrimaryAndLocalSpace, PrimaryListsFollowThePredictionDate) {
  clickTab(kPrimaryTechnique);
  ASSERT_EQ(window->techniqueCode(), kPrimaryTechnique);
  for (const char* name : {"PNPrimarias", "IMPrim", "DGPrimLuminares", "DGPrimPlanetas", "DGEspelho",
                           "PNDataPrev", "PNSigPromLuminares", "PNDataIndPrimPlanetas"})
    EXPECT_TRUE(visible(name)) << name;
  EXPECT_FALSE(visible("PNRadical"));
  // The prediction chart stands at midnight; only its moment is used.
  EXPECT_EQ(slot2().birth.timeText, "00:00:00");

  for (const char* date : {"+15.03.2015", "+02.11.2031"}) {
    predictOn(date);
    const PrimaryDirections& found = window->primaryDirections();
    EXPECT_NEAR(found.age, (slot2().jdUT - natal().jdUT) / kTropicalYear, 1e-6) << date;
    // The window's month and year in the prediction chart's zone.
    const std::string local = chartLocalDate(slot2().birth, slot2().jdUT);
    const QString month = QString::fromStdString(domainTexts().monthName(std::atoi(local.substr(4, 2).c_str())));
    for (int i = 0; i < 2; ++i) {
      const std::vector<PrimaryDirection>& rows = found.lists[static_cast<std::size_t>(i)];
      ASSERT_EQ(list(i)->rowCount(), static_cast<int>(rows.size())) << date;
      EXPECT_EQ(list(i)->windowLabel(), primaryWindowLabel(month + " " + QString::fromStdString(local.substr(7, 4))));
      for (int row = 1; row <= list(i)->rowCount(); ++row) {
        const PrimaryDirection& d = *list(i)->direction(row);
        // List 1 holds the directions of the lights and angles, list 2 the planets alone.
        EXPECT_EQ(isLight(d.significator) || isLight(d.promissor), i == 0) << date << " " << row;
        EXPECT_NEAR(d.age, found.age, 1.5 + 1e-9) << date;
        EXPECT_EQ(list(i)->dateText(row).toStdString(),
                  displayDate("A", chartLocalDate(natal().birth, d.jdUT), kGregorianCalendar));
      }
    }
    EXPECT_GT(list(0)->rowCount() + list(1)->rowCount(), 0) << date;
  }
  look("primary-pt");
  language(kGerman);
  look("primary-de");
  window->resize(TFormP::kWidth, TFormP::kStoredHeight);  // the window as laid out
  look("primary-de-800");
}

TEST_F(PrimaryAndLocalSpace, TimingBarAndDoubleClickOnADirection) {
  clickTab(kPrimaryTechnique);
  predictOn("+15.03.2015");
  DirectionGrid* grid = list(0);
  ASSERT_GT(grid->rowCount(), 0);
  grid->resize(grid->designedWidth(), grid->height());
  const QImage picture = grid->grab().toImage();
  for (int row = 1; row <= std::min(grid->rowCount(), 5); ++row) {
    const PrimaryDirection& d = *grid->direction(row);
    const QColor colour = toQColor(aspectGround(d.aspect, 5));
    for (int t = 1; t <= 5; ++t) {
      const Box b = grid->cell(row, 6 + t);
      const QColor middle = picture.pixelColor((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
      const QColor leftEdge = picture.pixelColor(b.x1, (b.y1 + b.y2) / 2);
      const QColor rightEdge = picture.pixelColor(b.x2, (b.y1 + b.y2) / 2);
      if (t == d.timing) {
        EXPECT_EQ(middle, colour) << row << " " << t;
      } else if (t == d.timing + 1) {  // fading from the aspect's colour to silver
        EXPECT_LT(std::abs(leftEdge.red() - colour.red()) + std::abs(leftEdge.blue() - colour.blue()), 40);
        EXPECT_LT(std::abs(rightEdge.red() - 0xC0) + std::abs(rightEdge.blue() - 0xC0), 40);
      } else if (t != d.timing - 1) {
        EXPECT_EQ(middle, QColor(Qt::white)) << row << " " << t;
      }
    }
  }

  // A double click moves the prediction date to the direction: it then sits in the middle of
  // the window, in its list again.
  const int row = grid->rowCount();
  const PrimaryDirection chosen = *grid->direction(row);
  emit grid->rowDoubleClicked(row);
  EXPECT_NEAR(slot2().jdUT, chosen.jdUT, 1e-6);
  bool again = false;
  for (const PrimaryDirection& d : window->primaryDirections().lists[0])
    if (d.significator == chosen.significator && d.promissor == chosen.promissor &&
        d.aspect == chosen.aspect && d.direct == chosen.direct) {
      again = true;
      EXPECT_EQ(d.timing, 3);
      EXPECT_NEAR(d.jdUT, chosen.jdUT, 1e-6);
    }
  EXPECT_TRUE(again);
}

TEST_F(PrimaryAndLocalSpace, MirrorMarksCircumpolarBodies) {
  // Midsummer within the Arctic circle: the Sun never sets.
  BirthEntry north = sampleBirthEntry("Tromso");
  north.date = "21.06.1990";
  north.time = "12:00:00";
  north.zone = "01.00 E";
  north.latitude = "69.39.00 N";
  north.longitude = "018.57.00 E";
  ASSERT_EQ(window->showNatal(north), EntryRefusal::None);
  clickTab(kPrimaryTechnique);
  predictOn("+21.06.2020");
  const PrimaryDirections& found = window->primaryDirections();
  auto* mirror = child<MirrorGrid>("DGEspelho");
  ASSERT_TRUE(found.mirror[kSun].circumpolar);
  for (int body = 1; body <= 12; ++body) {
    const MirrorRow& m = found.mirror[static_cast<std::size_t>(body)];
    const QPoint inRow(mirror->width() / 2, (mirror->cell(body, 4).y1 + mirror->cell(body, 4).y2) / 2);
    EXPECT_EQ(mirror->tipAt(inRow).isEmpty(), !m.circumpolar) << body;
    EXPECT_EQ(mirror->cellText(body, 10), QString::number(m.house)) << body;
    EXPECT_EQ(mirror->cellText(body, 11), QString::number(m.ratio, 'f', 9)) << body;
  }
  EXPECT_EQ(mirror->cellText(kAscendant, 10), "1");
  EXPECT_EQ(mirror->cellText(kMidheaven, 10), "10");
  // A circumpolar body is never a promissor, nor a significator unless it is an angle (a
  // direction to an angle needs only the promissor's semi-arc).
  for (const auto& rows : found.lists)
    for (const PrimaryDirection& d : rows) {
      const bool angle = d.significator == kAscendant || d.significator == kMidheaven;
      EXPECT_FALSE(found.mirror[static_cast<std::size_t>(d.promissor)].circumpolar);
      EXPECT_FALSE(found.mirror[static_cast<std::size_t>(d.significator)].circumpolar && !angle);
    }
  look("primary-circumpolar");
}

TEST_F(PrimaryAndLocalSpace, LocalSpaceTabShowsDirectionsBearingsAndAltitudes) {
  clickTab(kLocalSpaceTechnique);
  ASSERT_EQ(window->techniqueCode(), kLocalSpaceTechnique);
  EXPECT_EQ(ws->workspace->currentSlot(), 4);
  EXPECT_EQ(window->lastWheelType(), 6);
  for (const char* name : {"PNLocalSpace", "IMLocalSpace", "PCLSpace", "TSAspLSpace", "DGAspLSpace"})
    EXPECT_TRUE(visible(name)) << name;
  for (const char* name : {"PNRadical", "PNDataPrev", "DGCoordLSpace"}) EXPECT_FALSE(visible(name)) << name;
  EXPECT_FALSE(window->lastDrawing().centralBoxes.empty());

  auto* pages = child<QTabWidget>("PCLSpace");
  pages->setCurrentIndex(1);
  EXPECT_TRUE(visible("DGCoordLSpace"));
  EXPECT_FALSE(visible("DGAspLSpace"));
  auto* grid = child<LocalSpaceCoordinatesGrid>("DGCoordLSpace");
  ASSERT_EQ(grid->rowCount(), 32);
  // São Paulo lies south of every Midheaven's declination: the Midheaven stands due North, the
  // wheel's 90° and the compass's 0°; the Ascendant is on the horizon, rising in the East half.
  EXPECT_EQ(grid->cellText(kMidheaven, 1), "090° 00'");
  EXPECT_EQ(grid->cellText(kMidheaven, 2), "000° 00'");
  EXPECT_TRUE(grid->cellText(kAscendant, 4).endsWith("00° 00'"));
  const double ascendantBearing = compassBearing(window->localSpaceRecord().direction[kAscendant]);
  EXPECT_GT(ascendantBearing, 0);
  EXPECT_LT(ascendantBearing, 180);
  for (int body = 1; body <= 32; ++body)
    EXPECT_EQ(grid->cellText(body, 3).toStdString(), formatAngle("g S m", natal().positions.longitude[body])) << body;
  look("localspace-pt");
  language(kGerman);
  look("localspace-de");
  pages->setCurrentIndex(0);
  look("localspace-de-aspects");
  window->resize(TFormP::kWidth, TFormP::kStoredHeight);
  look("localspace-de-800");

  // The wheel's symbols say where the body stands on the horizon.
  for (const CaixaSimbolo& box : window->lastDrawing().centralBoxes) {
    if (box.item != kSun) continue;
    EXPECT_TRUE(window->hintAt(box.box.center()).endsWith(QString::fromStdString(formatAngle(
        ": G° m'", window->localSpaceRecord().direction[kSun]))));
  }
}

// A screen reader reads the painted grids as tables: their names, each cell's text with its
// column title, and a glyph as the name of the body or aspect it shows, in the language in force.
TEST_F(PrimaryAndLocalSpace, ThePaintedGridsReadAsTablesInTheLanguage) {
  clickTab(kPrimaryTechnique);
  for (int lang : {kGerman, kPortugueseBrazil}) {
    language(lang);
    const LanguageDomainTexts names(ws->language);
    auto body = [&](int b) { return QString::fromStdString(names.bodyName(b)); };

    QAccessibleInterface* lights = QAccessible::queryAccessibleInterface(list(0));
    ASSERT_NE(lights, nullptr);
    EXPECT_EQ(lights->role(), QAccessible::Table);
    EXPECT_EQ(lights->text(QAccessible::Name), ws->language.text("AcGradePrimLum"));
    for (QWidget* grid : window->findChildren<PaintedGrid*>()) {
      QAccessibleInterface* read = QAccessible::queryAccessibleInterface(grid);
      EXPECT_TRUE(says(read->text(QAccessible::Name))) << grid->objectName().toStdString();
      EXPECT_TRUE(says(read->text(QAccessible::Description))) << grid->objectName().toStdString();
    }
    QAccessibleTableInterface* table = lights->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), list(0)->rowCount());
    ASSERT_GT(table->rowCount(), 0);
    const PrimaryDirection& d = *list(0)->direction(1);
    EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name), body(d.significator));
    EXPECT_EQ(table->cellAt(0, 1)->text(QAccessible::Name),
              QString::fromStdString(names.aspectName(d.aspect)));
    EXPECT_EQ(table->cellAt(0, 2)->text(QAccessible::Name), body(d.promissor));
    EXPECT_EQ(table->cellAt(0, 5)->text(QAccessible::Name), list(0)->dateText(1));
    EXPECT_EQ(table->cellAt(0, 5)->text(QAccessible::Description), ws->language.text("Data"));
    // The cells are the table's children, in rows, and find their place.
    QAccessibleInterface* cell = lights->child(table->columnCount() + 4);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 1);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 4);
    EXPECT_EQ(lights->indexOfChild(cell), table->columnCount() + 4);

    auto* mirrorGrid = child<MirrorGrid>("DGEspelho");
    QAccessibleTableInterface* mirror =
        QAccessible::queryAccessibleInterface(mirrorGrid)->tableInterface();
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->rowCount(), 12);
    EXPECT_EQ(mirror->cellAt(0, 0)->text(QAccessible::Name), body(kSun));
    EXPECT_EQ(mirror->cellAt(9, 1)->text(QAccessible::Name), mirrorGrid->cellText(10, 1));
    EXPECT_EQ(mirror->columnDescription(2), ws->language.text("AR"));
  }
  clickTab(kLocalSpaceTechnique);
  child<QTabWidget>("PCLSpace")->setCurrentIndex(1);
  auto* coordinates = child<LocalSpaceCoordinatesGrid>("DGCoordLSpace");
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(coordinates);
  EXPECT_EQ(grid->text(QAccessible::Name), ws->language.text("AcGradeEspacoLocal"));
  QAccessibleTableInterface* table = grid->tableInterface();
  EXPECT_EQ(table->cellAt(kMidheaven - 1, 0)->text(QAccessible::Name),
            QString::fromStdString(LanguageDomainTexts(ws->language).bodyName(kMidheaven)));
  EXPECT_EQ(table->cellAt(kMidheaven - 1, 1)->text(QAccessible::Name), "090° 00'");
  // A cell in sight has its place on the screen; one scrolled out of sight has none.
  EXPECT_FALSE(table->cellAt(0, 1)->rect().isEmpty());
  EXPECT_TRUE(table->cellAt(31, 1)->rect().isEmpty() ||
              coordinates->height() > 33 * coordinates->rowHeight());
}

TEST_F(PrimaryAndLocalSpace, LocalSpaceRecomputedFromTheNatalChartWhenShownAgain) {
  clickTab(kLocalSpaceTechnique);
  const double sun = window->localSpaceRecord().direction[kSun];
  // Another natal chart, then the chart shown again as the configuration's OK does: the record
  // and slot 4 come from the new natal chart, never from slot 4's own birth data.
  BirthEntry other = sampleBirthEntry("Outro");
  other.time = "02:30:00";
  ASSERT_EQ(window->showNatal(other), EntryRefusal::None);
  window->showChart(kLocalSpaceTechnique, 1);
  EXPECT_EQ(ws->workspace->currentSlot(), 4);
  EXPECT_GT(std::fabs(std::remainder(window->localSpaceRecord().direction[kSun] - sun, 360.0)), 1);
  EXPECT_EQ(ws->workspace->slot(4).birth.timeText, "02:30:00");
  for (int body = 1; body <= 12; ++body)
    EXPECT_DOUBLE_EQ(ws->workspace->slot(4).positions.longitude[body],
                     window->localSpaceRecord().direction[static_cast<std::size_t>(body)]);
}

}  // namespace
}  // namespace velorin
