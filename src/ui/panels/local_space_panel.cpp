/*
 * Draws the local space tab: a wheel image beside a tab control whose first page paints the aspect
 * triangle of the local-space chart and whose second lists each body's direction, compass bearing,
 * natal longitude and altitude. LocalSpacePanel::showRecord feeds both pages and then shows the
 * first one. The triangle keeps a pointer to the chart, while the table copies the record. Titles
 * are looked up through textOf at paint time, so a language change only renames the tabs and
 * repaints the table.
 */
#include "ui/panels/local_space_panel.h"

#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "drawing/chart_panels.h"
#include "drawing/colours.h"
#include "drawing/glyphs.h"
#include "foundations/angles.h"
#include "foundations/domain_texts.h"
#include "ui/image_control.h"
#include "ui/panels/natal_points_grid.h"

namespace velorin {

namespace {

// Twelve bodies each way; the cell size divides the shorter side by 13 to leave room for the
// header row and column.
constexpr int kAspectBodies = 12;
constexpr int kRowHeight = 19;
constexpr Colour kFixedCells = 0x303030;
constexpr Colour kHeaderText = 0xE6FFFF;
constexpr Colour kDataText = 0x303030;
constexpr Colour kNatalText = 0x800000;  // navy: the natal longitude beside the local values

// Turns an int row or body number into an index for the record's arrays.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Language keys, translated with textOf each time a title is asked for or drawn.
constexpr const char* kTitles[LocalSpaceCoordinatesGrid::kColumns] = {"Plan", "Local Space", "Bussola",
                                                                       "Long", "Altitude"};

}  // namespace

// --- LocalSpaceAspectGrid ------------------------------------------------------------------------

LocalSpaceAspectGrid::LocalSpaceAspectGrid(QWidget* parent) : QWidget(parent) {
  setObjectName("DGAspLSpace");
  setEnabled(false);  // a picture: nothing to select
}

void LocalSpaceAspectGrid::setChart(const ChartRecord* chart) {
  chart_ = chart;
  update();
}

void LocalSpaceAspectGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!chart_) return;
  Canvas canvas{painter, Surface::Screen};
  // A 400×260 widget gives 260 / 13 = 20 pixels a cell; a 100-pixel side would give 7 and is
  // raised to 12.
  const int cell = std::max(12, std::min(width(), height()) / (kAspectBodies + 1));
  // The triangle of the directions' aspects, without the strength grounds.
  drawAspectGrid(canvas, *chart_, AspectTab::Zodiacal, rect(), cell, kAspectBodies, kAspectBodies, false);
}

// --- LocalSpaceCoordinatesGrid -------------------------------------------------------------------

LocalSpaceCoordinatesGrid::LocalSpaceCoordinatesGrid(QWidget* parent)
    : PaintedGrid(parent, "DGCoordLSpace", {33, 76, 70, 63, 63}, kRowHeight, kRowHeight) {
  setAccessibleKeys("AcGradeEspacoLocal");
}

QString LocalSpaceCoordinatesGrid::columnTitle(int column) const {
  return column >= 0 && column < kColumns ? textOf(kTitles[column]) : QString();
}

void LocalSpaceCoordinatesGrid::setRecord(const LocalSpaceRecord& record, const ChartRecord& natal) {
  record_ = record;
  // Only the longitudes are kept from the natal chart, so it need not outlive the call.
  natalLongitude_ = natal.positions.longitude;
  shown_ = true;
  scrollToTop();
  // One row per body from 1 to kBodySlots − 1; row 0 is the header.
  setRowCount(kBodySlots - 1);
}

QString LocalSpaceCoordinatesGrid::cellText(int row, int column) const {
  // Empty until a record is set, and for the header row or a row past the body slots.
  if (!shown_ || row < 1 || row >= kBodySlots) return {};
  const double direction = record_.direction[at(row)];
  switch (column) {
    case 0: return QString::fromStdString(domainTexts().bodyName(row));
    case 1: return QString::fromStdString(formatAngle("G° m'", direction));
    case 2: return QString::fromStdString(formatAngle("G° m'", compassBearing(direction)));
    case 3: return QString::fromStdString(formatAngle("g S m", natalLongitude_[at(row)]));
    case 4: return QString::fromStdString(formatAngle("+h° m'", record_.altitude[at(row)]));
    default: return {};
  }
}

void LocalSpaceCoordinatesGrid::drawHeader(Canvas& c) {
  for (int col = 0; col < kColumns; ++col)
    drawFittedText(c, headerCell(col, col, 1, kRowHeight - 1), textOf(kTitles[col]), 11, kHeaderText);
}

void LocalSpaceCoordinatesGrid::drawRow(Canvas& c, int row) {
  // The glyph on the fixed cells' ground, in its screen colour.
  const Box glyph = cell(row, 0);
  // The ground is grown by one pixel on every side so it also covers the cell's border lines.
  fillRect(c, {glyph.x1 - 1, glyph.y1 - 1, glyph.x2 + 1, glyph.y2 + 1}, kFixedCells);
  DefineFonte(c, kFontSymbols, -16, 0, CorCorpo(row, Surface::Screen));
  TextoNaCaixa(c, 0, glyph, QString(bodyGlyph(row)));
  for (int col = 1; col < kColumns; ++col)
    drawFittedText(c, cell(row, col), cellText(row, col), 12, col == 3 ? kNatalText : kDataText);
}

// --- LocalSpacePanel -----------------------------------------------------------------------------

LocalSpacePanel::LocalSpacePanel(QWidget* parent) : QWidget(parent) {
  setObjectName("LocalSpacePanel");
  wheel_ = new ImageControl("IMLocalSpace", this);
  pages_ = new QTabWidget(this);
  pages_->setObjectName("PCLSpace");
  pages_->setDocumentMode(true);
  // Wraps a grid in its own page and adds it as an untitled tab; applyLanguage names tabs by
  // index, so aspects must be added first and coordinates second.
  auto page = [this](const char* name, QWidget* grid) {
    auto* p = new QWidget(pages_);
    p->setObjectName(name);
    grid->setParent(p);
    auto* column = new QVBoxLayout(p);
    column->setContentsMargins(2, 4, 2, 2);
    column->addWidget(grid);
    pages_->addTab(p, QString());
  };
  aspects_ = new LocalSpaceAspectGrid(this);
  coordinates_ = new LocalSpaceCoordinatesGrid(this);
  page("TSAspLSpace", aspects_);
  page("TSCoordLSpace", coordinates_);
  applyLanguage();
}

void LocalSpacePanel::applyLanguage() {
  pages_->setTabText(0, textOf("Aspectos"));
  pages_->setTabText(1, textOf("Coordenadas"));
  // The header reads its titles through textOf while painting, so a repaint shows the new
  // language.
  coordinates_->update();
}

void LocalSpacePanel::showRecord(const LocalSpaceRecord& record, const ChartRecord& chart,
                                 const ChartRecord& natal) {
  // Only a pointer is kept: the chart must stay alive while the triangle can repaint.
  aspects_->setChart(&chart);
  coordinates_->setRecord(record, natal);
  pages_->setCurrentIndex(0);
}

void LocalSpacePanel::resizeEvent(QResizeEvent*) {
  // The wheel keeps its square; the pages take the rest, at least the width of the table.
  const int pagesWidth = coordinates_->designedWidth() + 8;
  // The smaller of the height and the width left after the table, but at least 160. Example: at
  // 700×400 with a designed width of 305, pagesWidth is 313, 700 − 313 − 8 = 379 beats 396, so the
  // side is 379 and the pages start at 385 with 313 pixels.
  const int side = std::max(160, std::min(height() - 4, width() - pagesWidth - 8));
  wheel_->setGeometry(2, 2, side, side);
  pages_->setGeometry(side + 6, 2, std::max(120, width() - side - 8), height() - 4);
}

}  // namespace velorin
