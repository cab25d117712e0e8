// The "Linha do tempo" page of the main window, offscreen: it shows the rows the core finds for
// the natal chart over the span, its filters choose among them, the keys zoom, hovering a bar
// names it in words and clicking it moves the prediction date to its exact pass.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QTabWidget>
#include <QTest>

#include "chart/aspects.h"
#include "drawing/chart_panels.h"
#include "foundations/domain_texts.h"
#include "technique_tab_fixture.h"
#include "ui/panels/timeline_panel.h"

namespace velorin {
namespace {

class TimelinePage : public velorin::testing::TechniqueTab {
 protected:
  void arrange() override { window->resize(1400, 800); }
  TimelinePanel* open() {
    auto* tabs = child<QTabWidget>("PCResultMapaG");
    QWidget* page = child<QWidget>("TSLinhaTempo");
    tabs->tabBar()->setCurrentIndex(tabs->indexOf(page));
    auto* panel = child<TimelinePanel>("PNLinhaTempo");
    EXPECT_TRUE(QTest::qWaitFor([panel] { return !panel->computing(); }, 30000));
    QApplication::processEvents();
    return panel;
  }
};

TEST_F(TimelinePage, ShowsTheCoresRowsFiltersZoomsNamesAndMovesThePredictionDate) {
  TimelinePanel* panel = open();
  ASSERT_TRUE(panel->isVisible());
  look("timeline_page");
  TimelineCanvas* canvas = panel->canvas();
  // The core's periods of the same natal chart and span (the shipped aspect settings are the
  // built-in ones), through the same filter, give the rows shown.
  const TimelineSpan span = panel->span();
  EXPECT_GT(span.to - span.from, 364);
  TimelineRequest request;
  request.from = span.from;
  request.to = span.to;
  request.natal = &ws->workspace->natal();
  request.flags = kFlagSpeed;
  request.aspects = defaultAspectSettings();
  request.techniques = {true, true, true};
  const std::vector<TimelinePeriod> core = findTimelinePeriods(request);
  ASSERT_EQ(panel->periods().size(), core.size());
  for (std::size_t i = 0; i < core.size(); ++i) {
    EXPECT_EQ(panel->periods()[i].body, core[i].body);
    EXPECT_EQ(panel->periods()[i].passes.size(), core[i].passes.size());
  }
  const std::vector<TimelinePeriod> shown = filteredPeriods(core, panel->filter());
  EXPECT_EQ(canvas->rows().size(), timelineRows(shown, span.from).size());

  // The slow movers only: the bodies' list, one step down and another, as the keys choose.
  auto* bodies = child<QComboBox>("CBCorposTempo");
  const std::size_t all = canvas->rows().size();
  bodies->setFocus();
  QTest::keyClick(bodies, Qt::Key_Down);
  QTest::keyClick(bodies, Qt::Key_Down);
  ASSERT_EQ(bodies->currentIndex(), 2);
  EXPECT_LT(canvas->rows().size(), all);
  for (const TimelineRow& row : canvas->rows())
    EXPECT_TRUE(row.technique != TimelineTechnique::Transits || row.body >= kJupiter) << row.body;

  // "+" halves the time shown.
  canvas->setFocus();
  const double width = canvas->shownTo() - canvas->shownFrom();
  QTest::keyClick(canvas, Qt::Key_Plus);
  EXPECT_NEAR(canvas->shownTo() - canvas->shownFrom(), width / 2, 1e-6);
  QTest::keyClick(canvas, Qt::Key_Home);

  // A bar with a pass: hover names it, a click moves the prediction date to the pass.
  const TimelineLayout layout = canvas->layout();
  for (int r = layout.firstRow; r < layout.firstRow + layout.rowCount; ++r) {
    const TimelineRow& row = canvas->rows()[static_cast<std::size_t>(r)];
    const TimelinePeriod* period = row.periods.front();
    if (period->passes.empty()) continue;
    const double pass = period->passes.front().jdUT;
    const QPoint at(static_cast<int>(std::lround(layout.xOf(pass))), layout.rowBox(r).center().y());
    QTest::mouseMove(canvas, at);
    const QString words = canvas->toolTip();
    EXPECT_TRUE(words.contains(QString::fromStdString(domainTexts().bodyName(row.body)))) << words.toStdString();
    EXPECT_TRUE(words.contains(textOf("TLExato"))) << words.toStdString();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
    EXPECT_NEAR(ws->workspace->slot(2).jdUT, pass, 1.0 / 1440);
    // The date lies in the span: the page keeps it, and the rows shown.
    QApplication::processEvents();
    EXPECT_EQ(panel->span().from, span.from);
    EXPECT_FALSE(panel->computing());
    return;
  }
  FAIL() << "no bar with an exact pass among the rows shown";
}

TEST_F(TimelinePage, TheGraphicEphemerisFollowsItsModulus) {
  TimelinePanel* panel = open();
  auto* view = child<QComboBox>("CBVistaTempo");
  view->setCurrentIndex(1);
  auto* modulus = child<QComboBox>("CBModulo");
  ASSERT_TRUE(modulus->isVisibleTo(window.get()));
  EXPECT_FALSE(child<QComboBox>("CBCorposTempo")->isVisibleTo(window.get()));
  const QImage whole = panel->canvas()->grab().toImage();
  modulus->setFocus();
  QTest::keyClick(modulus, Qt::Key_Down);
  QTest::keyClick(modulus, Qt::Key_Down);
  EXPECT_DOUBLE_EQ(modulus->currentData().toDouble(), 45);
  EXPECT_NE(panel->canvas()->grab().toImage(), whole);
  look("graphic_ephemeris_page");
}

}  // namespace
}  // namespace velorin

namespace velorin {
namespace {

// The prediction date panel: Alt+Right and Alt+Left move the date to the next and previous
// exact transit the core finds; the "now" switch keeps it at the clock's moment until a step.
TEST_F(TimelinePage, NextAndPreviousEventAndTheNowSwitch) {
  clickTab(kDailyTransits);
  predictOn("+31.12.2026");
  const ChartRecord& slot = ws->workspace->slot(2);
  NextEventRequest request;
  request.flags = kFlagSpeed;
  request.aspects = defaultAspectSettings();
  request.natal = exactTransitRequest(ws->workspace->natal(), kFlagSpeed, request.aspects, 0, 0).natal;
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  for (bool previous : {false, true, false}) {
    request.jdUT = slot.jdUT;
    request.previous = previous;
    const std::optional<NextEvent> expected = findNextEvent(request);
    ASSERT_TRUE(expected);
    QTest::keyClick(window.get(), previous ? Qt::Key_Left : Qt::Key_Right, Qt::AltModifier);
    EXPECT_NEAR(slot.jdUT, expected->jdUT(), 1.0 / 86400) << previous;
  }
  PredictionDatePanel* panel = prediction();
  panel->clock = [] { return 2461406.75; };  // 1 January 2027, 6h UT
  auto* now = panel->findChild<QToolButton*>("BTAgoraPrev");
  ASSERT_NE(now, nullptr);
  now->click();
  EXPECT_TRUE(panel->now());
  EXPECT_NEAR(slot.jdUT, 2461406.75, 1.0 / 1440);
  panel->findChild<QToolButton*>("BTIntervaloMaisPrev")->click();
  EXPECT_FALSE(panel->now());
}

}  // namespace
}  // namespace velorin

namespace velorin {
namespace {

// The page's print button: the rows of a year on A4 landscape sheets with the caption.
TEST_F(TimelinePage, PrintsTheRowsOnLandscapeSheets) {
  TimelinePanel* panel = open();
  const QString pdf = QDir::temp().filePath("velorin-timeline-page.pdf");
  QFile::remove(pdf);
  panel->choosePrinter = [pdf](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  };
  QTest::mouseClick(child<QPushButton>("BTImprimeTempo"), Qt::LeftButton);
  QProcess text;
  text.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(text.waitForFinished(60000));
  const QStringList sheets = QString::fromUtf8(text.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
  ASSERT_GE(sheets.size(), 2);  // every moving point of a year: more rows than a sheet holds
  for (const QString& sheet : sheets) EXPECT_TRUE(sheet.contains(textOf("LinhaTempo"))) << sheet.left(100).toStdString();
  QProcess info;
  info.start("pdfinfo", {pdf});
  ASSERT_TRUE(info.waitForFinished(60000));
  EXPECT_TRUE(info.readAllStandardOutput().contains("842 x 595 pts"));
  QFile::remove(pdf);
}

}  // namespace
}  // namespace velorin
