/*
 * Draws the secondary progressions tab: a three-tab bar choosing which chart the wheel shows, the
 * wheel itself, the list of the year's exact aspects, and a scroll area holding the body grids and
 * Moon grids of the two halves. showTable hands each grid a pointer into one half of the
 * ProgressionTable (half 0 for the "Pro" grids, half 1 for the "Pre" grids). The grids keep only
 * that pointer, so the table must stay alive until the next showTable. Each Moon grid's height
 * follows its number of aspect rows, so the panel lays itself out again after every showTable.
 * layOut then chooses between the list standing right of the wheel, under the grids, and the list
 * standing under the wheel.
 */
#include "ui/panels/progressions_panel.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTabBar>
#include <algorithm>

#include "drawing/chart_panels.h"
#include "drawing/glyphs.h"
#include "foundations/domain_texts.h"
#include "ui/image_control.h"
#include "ui/panels/chart_dates.h"
#include "ui/panels/natal_points_grid.h"
#include "ui/panels/perfection_list.h"

namespace velorin {

namespace {

// Converts a 1-based row or column number to an index; a negative number would wrap to a huge
// index.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr Colour kSilver = 0xC0C0C0;
constexpr Colour kLongitudeColour = 0x303030;
constexpr Colour kHouseColour = 0x800080;  // purple

// Header and half grids share one geometry; only the header grid has a header band, so a half
// grid's first row begins at y 0 and its rows line up under a separate header widget.
NatalPointsGrid bodiesGrid(bool header) {
  NatalPointsGrid g;
  g.labelWidth = 26;
  g.longitudeWidth = 53;
  g.houseWidth = 36;
  g.headerHeight = header ? 21 : 0;
  g.rowHeight = 18;
  return g;
}

// The Moon grids: a label column and a column per month.
struct MoonGeometry {
  int labelWidth = 46;
  int monthWidth = 25;
  int headerHeight = 21;
  int rowHeight = 18;
  // Column 0 (the label) starts at x 0, and month columns follow it; for example column 3 starts
  // at 46 + 2 * 25 = 96, and width() = left(14) = 46 + 13 * 25 = 371.
  int left(int column) const { return column <= 0 ? 0 : labelWidth + (column - 1) * monthWidth; }
  int width() const { return left(ProgressedMoonGrid::kMonths + 1); }
};

// Grey lines between the columns and rows of a grid of `rows` rows below `top`.
void gridLines(Canvas& c, const std::vector<int>& columns, int top, int rows, int rowHeight) {
  // The column list must not be empty, since the horizontal lines end at its last entry; the
  // vertical lines always start at y 0, whatever the value of top.
  const int bottom = top + rows * rowHeight;
  c.painter.setPen(QColor(0x80, 0x80, 0x80));
  c.painter.setBrush(Qt::NoBrush);
  for (int x : columns) c.painter.drawLine(x, 0, x, bottom);
  for (int row = 0; row <= rows; ++row) c.painter.drawLine(0, top + row * rowHeight, columns.back(), top + row * rowHeight);
}

}  // namespace

// --- ProgressedBodiesGrid ------------------------------------------------------------------------

ProgressedBodiesGrid::ProgressedBodiesGrid(QWidget* parent, const char* name, bool header)
    : QWidget(parent), header_(header) {
  setObjectName(name);
  const NatalPointsGrid g = bodiesGrid(header);
  // A header grid is only its header band plus one pixel tall; a half grid's height comes from its
  // rows alone, because its headerHeight is 0.
  setFixedSize(g.width() + 1, header ? g.headerHeight + 1 : g.height(kProgressedBodies));
}

void ProgressedBodiesGrid::setHalf(const ProgressionHalf* half) {
  half_ = half;
  update();
}

void ProgressedBodiesGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  Canvas c{painter, Surface::Screen};
  const NatalPointsGrid grid = bodiesGrid(header_);
  // The header widget draws an empty frame with just the "Planeta" title and no rows.
  if (header_) {
    drawNatalPointsFrame(c, grid, 0, textOf("Planeta"));
    return;
  }
  drawNatalPointsFrame(c, grid, kProgressedBodies, {});
  // Before the first setHalf the frame is drawn with empty rows.
  if (!half_) return;
  for (int r = 1; r <= kProgressedBodies; ++r) {
    // Rows are read at index r, from 1 to kProgressedBodies, and each row carries its body's
    // glyph, longitude, house and twelve aspect cells.
    const ProgressedBodyRow& row = half_->bodies[at(r)];
    const int y = grid.rowTop(r);
    DefineFonte(c, kFontLabels, -15, 0, gridGlyphColour(row.body));
    TextoNaCaixa(c, 0, {0, y, grid.left(1) - 1, y + grid.rowHeight - 1}, QString(bodyGlyph(row.body)));
    drawLongitudeCell(c, grid, r, row.longitude, kLongitudeColour);
    drawFittedText(c, {grid.houseLeft() + 1, y + 1, grid.left(2) - 1, y + grid.rowHeight - 2},
                   houseLabel(row.house), 11, kHouseColour);
    // One cell for each of natal points 1..12; the cell is drawn from the aspect kind, its
    // strength and its motion at that index.
    for (int k = 1; k <= 12; ++k)
      drawMotionAspectCell(c, grid, r, k, row.kind[at(k)], row.strength[at(k)], row.motion[at(k)]);
  }
}

// --- ProgressedMoonGrid --------------------------------------------------------------------------

ProgressedMoonGrid::ProgressedMoonGrid(QWidget* parent, const char* name, bool header)
    : QWidget(parent), header_(header) {
  setObjectName(name);
  resizeToRows();
}

int ProgressedMoonGrid::rows() const {
  if (header_) return 0;
  // A header has no body rows; otherwise there is the house row plus one row per Moon aspect
  // entry, and only the house row while no half is set.
  return half_ ? 1 + static_cast<int>(half_->moonAspects.size()) : 1;
}

void ProgressedMoonGrid::resizeToRows() {
  const MoonGeometry g;
  // For example, three aspect entries give 4 rows, so the grid is 4 * 18 + 1 = 73 px tall; the
  // header is 22 px.
  setFixedSize(g.width() + 1, header_ ? g.headerHeight + 1 : rows() * g.rowHeight + 1);
}

void ProgressedMoonGrid::setHalf(const ProgressionHalf* half, double predictionJd,
                                 const BirthData& prediction) {
  half_ = half;
  predictionJd_ = predictionJd;
  prediction_ = prediction;
  // The number of aspect entries can differ between halves and tables, so the grid is resized
  // before it repaints.
  resizeToRows();
  update();
}

QString ProgressedMoonGrid::monthLabel(int column) const {
  // A prediction date of 0 means nothing has been shown yet, and the column then gets no label.
  if (predictionJd_ == 0 || column < 1 || column > kMonths) return {};
  const int month = chartLocalMonth(prediction_, moonRowDate(predictionJd_, column));
  // Each column is labelled with the first three letters of the month name taken from its own
  // row's date.
  return QString::fromStdString(domainTexts().monthName(month)).left(3);
}

void ProgressedMoonGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  Canvas c{painter, Surface::Screen};
  const MoonGeometry g;
  std::vector<int> columns;
  // Fifteen boundaries: the label column, thirteen month columns, and the right edge.
  for (int col = 0; col <= kMonths + 1; ++col) columns.push_back(g.left(col));
  if (header_) {
    const int h = g.headerHeight - 1;
    fillRect(c, {0, 0, g.width(), h}, kSilver);
    drawFittedText(c, {0, 0, g.left(1) - 1, h}, textOf("Asp+Planeta"), 11, 0x000000);
    for (int col = 1; col <= kMonths; ++col)
      drawFittedText(c, {g.left(col), 0, g.left(col + 1) - 1, h}, monthLabel(col), 11, 0x000000);
    gridLines(c, columns, 0, 1, g.headerHeight);
    return;
  }
  const int rowCount = rows();
  fillRect(c, {0, 0, g.width(), rowCount * g.rowHeight}, 0xFFFFFF);
  // Row 1: the progressed Moon's natal house, month by month.
  drawFittedText(c, {0, 0, g.left(1) - 1, g.rowHeight - 1}, textOf("Casa") + " -->", 10, 0x000000);
  if (half_) {
    for (int col = 1; col <= kMonths; ++col)
      drawFittedText(c, {g.left(col) + 1, 1, g.left(col + 1) - 1, g.rowHeight - 2},
                     houseLabel(half_->moon[at(col)].house), 11, kHouseColour);
    // One row per natal point aspected in the year: the aspect and the point, then the
    // aspect's colour running from each month into the next.
    for (std::size_t i = 0; i < half_->moonAspects.size(); ++i) {
      const MoonAspectEntry& e = half_->moonAspects[i];
      const int y = static_cast<int>(i + 1) * g.rowHeight;
      // first is the first non-zero kind across the entry's rows, and its glyph labels the row;
      // parallelOnly stays true when every non-zero kind is a parallel.
      int first = 0;
      bool parallelOnly = true;
      for (int k = 1; k <= kMoonRows; ++k) {
        if (e.kind[at(k)] != 0 && first == 0) first = e.kind[at(k)];
        if (e.kind[at(k)] != 0 && e.kind[at(k)] != kParallel) parallelOnly = false;
      }
      const Box label{0, y, g.left(1) - 1, y + g.rowHeight - 1};
      // With no aspect at all, first stays 0 and is passed to aspectGround and aspectGlyph as it
      // is.
      DefineFonte(c, kFontSymbols, -13, 0, aspectGround(first, 5));
      TextoNaCaixa(c, 0, {label.x1, label.y1, label.x1 + 21, label.y2}, QString(aspectGlyph(first)));
      DefineFonte(c, kFontLabels, -15, 0, gridGlyphColour(e.natal));
      TextoNaCaixa(c, 0, {label.x1 + 22, label.y1, label.x2, label.y2}, QString(bodyGlyph(e.natal)));
      for (int col = 1; col <= kMonths; ++col) {
        // a is this month's kind and b the next month's, so each cell shades from one month toward
        // the next; the next month of column 13 is index 14.
        const int a = e.kind[at(col)], b = e.kind[at(col + 1)];
        const Box cell{g.left(col) + 1, y + 1, g.left(col + 1) - 1, y + g.rowHeight - 1};
        // An entry made only of parallels gets no shading, just the parallel glyph in the months
        // where the parallel holds.
        if (parallelOnly) {
          if (a == kParallel) {
            DefineFonte(c, kFontSymbols, -13, 0, aspectGround(kParallel, 5));
            TextoNaCaixa(c, 0, cell, QString(aspectGlyph(kParallel)));
          }
          continue;
        }
        // A cell with no aspect in this month or the next stays white.
        if (a == 0 && b == 0) continue;
        auto ground = [&](int kind, int strength) {
          // No aspect and a parallel both map to silver, so the shading fades to grey in a month
          // where the aspect begins or ends.
          return kind == 0 || kind == kParallel ? kSilver : aspectGround(kind, strength);
        };
        Degrade2(c, 0, cell, ground(a, e.strength[at(col)]), ground(b, e.strength[at(col + 1)]));
      }
    }
  }
  gridLines(c, columns, 0, rowCount, g.rowHeight);
}

// --- ProgressionsPanel ---------------------------------------------------------------------------

ProgressionsPanel::ProgressionsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("ProgressionsPanel");
  charts_ = new QTabBar(this);
  charts_->setObjectName("TSetMapasSec");
  for (int i = 0; i < 3; ++i) charts_->addTab(QString());
  // Index 1 starts the wheel on the progressed chart (slot 2).
  charts_->setCurrentIndex(1);
  // Tab indices 0..2 are emitted as slots 1..3.
  connect(charts_, &QTabBar::currentChanged, this, [this] { emit wheelSlotChosen(wheelSlot()); });
  wheel_ = new ImageControl("IMSecundarias", this);
  perfectionsTitle_ = new QLabel(this);
  perfectionsTitle_->setObjectName("LBPerfeicoesSec");
  perfections_ = new PerfectionList(this, "DGPerfeicoesSec");
  connect(perfections_, &PerfectionList::momentChosen, this, &ProgressionsPanel::momentChosen);

  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  // The scroll area takes ownership of content_ through setWidget below.
  content_ = new QWidget;
  auto label = [this](const char* name, bool bold) {
    auto* l = new QLabel(content_);
    l->setObjectName(name);
    if (bold) {
      QFont f = l->font();
      f.setBold(true);
      l->setFont(f);
    }
    return l;
  };
  bodiesTitle_ = label("LBBasicas", true);
  bodiesPro_ = label("LBBasicasPro", true);
  bodiesPre_ = label("LBBasicasPre", true);
  bodiesPro_->setAlignment(Qt::AlignCenter);
  bodiesPre_->setAlignment(Qt::AlignCenter);
  moonPro_ = label("LBLuaPro", true);
  moonPre_ = label("LBLuaPre", true);
  bodiesHeader_ = new ProgressedBodiesGrid(content_, "DGCabecBasicas", true);
  bodiesProGrid_ = new ProgressedBodiesGrid(content_, "DGBasicasPro", false);
  bodiesPreGrid_ = new ProgressedBodiesGrid(content_, "DGBasicasPre", false);
  moonHeader_ = new ProgressedMoonGrid(content_, "DGCabecLua", true);
  moonProGrid_ = new ProgressedMoonGrid(content_, "DGLuaPro", false);
  moonPreGrid_ = new ProgressedMoonGrid(content_, "DGLuaPre", false);
  scroll_->setWidget(content_);
  // Labels get their text before the first layout, since layOut reads the grids' fixed sizes.
  applyLanguage();
  layOut();
}

int ProgressionsPanel::wheelSlot() const { return charts_->currentIndex() + 1; }

void ProgressionsPanel::applyLanguage() {
  charts_->setTabText(0, textOf("Radical"));
  charts_->setTabText(1, textOf("Progredido"));
  charts_->setTabText(2, textOf("Pre-Natal"));
  bodiesTitle_->setText(textOf("Asc-MC-Planetas"));
  bodiesPro_->setText(textOf("Pro"));
  bodiesPre_->setText(textOf("Pre"));
  moonPro_->setText(textOf("Lua Progredida"));
  moonPre_->setText(textOf("Lua Pre-Natal"));
  perfectionsTitle_->setText(textOf("PerfeicoesAno"));
  perfections_->applyLanguage();
  update();
}

void ProgressionsPanel::showTable(const ProgressionTable& table, const ChartRecord& prediction,
                                  const std::vector<Perfection>& perfections) {
  // The grids hold these addresses into table; the header Moon grid gets no half but does get the
  // prediction date it needs for its month labels.
  bodiesProGrid_->setHalf(&table.half[0]);
  bodiesPreGrid_->setHalf(&table.half[1]);
  moonHeader_->setHalf(nullptr, prediction.jdUT, prediction.birth);
  moonProGrid_->setHalf(&table.half[0], prediction.jdUT, prediction.birth);
  moonPreGrid_->setHalf(&table.half[1], prediction.jdUT, prediction.birth);
  perfections_->showPerfections(perfections, prediction);
  // The Moon grids have just changed height, so the positions are worked out again.
  layOut();
}

void ProgressionsPanel::resizeEvent(QResizeEvent*) { layOut(); }

void ProgressionsPanel::layOut() {
  constexpr int kSideLabel = 30;  // "Pro" and "Pre" beside their grids
  constexpr int kListRoom = 150;  // the least height worth giving the list of exact aspects
  const int bodiesWidth = kSideLabel + bodiesHeader_->width();
  const int moonWidth = moonHeader_->width();
  const int gridsWidth = std::max(bodiesWidth, moonWidth) + 24;

  // On a wide and tall window the grids stand side by side with room below them: the list of
  // exact aspects takes that room, for a wheel at most a tenth smaller. Otherwise the wheel takes
  // what the grids leave, above the list.
  const int besideWidth = bodiesWidth + 12 + moonWidth;
  // Wheel side when the list goes under it: at least 160, and otherwise the smaller of the height
  // left after the tabs and 120 px of list, and the width left beside the grids. For example, at
  // 1000 x 700 with gridsWidth 400 it is min(554, 588) = 554.
  const int belowSide = std::max(160, std::min(height() - 26 - 120, width() - gridsWidth - 12));
  const int tallSide = std::min(height() - 30, width() - besideWidth - 46);
  // Places the grids side by side to measure their height; the else branch below places them
  // again.
  const int besideHeight = placeGrids(kSideLabel, true);
  // The list goes right, under the grids, only if the wheel loses at most a tenth of its side and
  // at least kListRoom px remain under the grids.
  const bool listRight = tallSide >= belowSide * 9 / 10 && height() - 4 - besideHeight - 22 >= kListRoom;
  const int side = listRight ? tallSide : belowSide;
  charts_->setGeometry(4, 2, side, 22);
  wheel_->setGeometry(4, 26, side, side);
  // The right column starts 12 px past the wheel and is never narrower than 80 px.
  const int x = side + 12, rightWidth = std::max(80, width() - x - 2);
  if (listRight) {
    const int gridsBottom = 2 + besideHeight;  // the grids stand beside each other already
    scroll_->setGeometry(x, 2, rightWidth, gridsBottom - 2);
    perfectionsTitle_->setGeometry(x, gridsBottom + 2, rightWidth, 16);
    perfections_->setGeometry(x, gridsBottom + 20, rightWidth, height() - gridsBottom - 24);
  } else {
    const int listTop = 26 + side + 2;
    perfectionsTitle_->setGeometry(4, listTop, side, 16);
    perfections_->setGeometry(4, listTop + 18, side, std::max(40, height() - listTop - 22));
    scroll_->setGeometry(x, 2, rightWidth, height() - 4);
    // With the list under the wheel, the Moon grids stand beside the body grids only if they fit
    // the scroll area less 20 px, which leaves room for a scrollbar.
    placeGrids(kSideLabel, scroll_->width() - 20 >= besideWidth);
  }
}

int ProgressionsPanel::placeGrids(int sideLabel, bool beside) {
  // The bodies' block, then the Moon's beside it or below it.
  const int bodiesWidth = sideLabel + bodiesHeader_->width();
  const int moonWidth = moonHeader_->width();
  bodiesTitle_->setGeometry(0, 0, bodiesWidth, 18);
  bodiesHeader_->move(sideLabel, 20);
  int y = 20 + bodiesHeader_->height();
  bodiesPro_->setGeometry(0, y, sideLabel - 2, bodiesProGrid_->height());
  bodiesProGrid_->move(sideLabel, y);
  y += bodiesProGrid_->height() + 4;
  bodiesPre_->setGeometry(0, y, sideLabel - 2, bodiesPreGrid_->height());
  bodiesPreGrid_->move(sideLabel, y);
  const int bodiesBottom = y + bodiesPreGrid_->height();
  // Beside: the Moon block starts 12 px right of the bodies' block at the top; below: it starts 10
  // px under the last body grid, at x 0.
  const int mx = beside ? bodiesWidth + 12 : 0;
  int my = beside ? 0 : bodiesBottom + 10;
  moonPro_->setGeometry(mx, my, moonWidth, 18);
  moonHeader_->move(mx, my + 20);
  my += 20 + moonHeader_->height();
  moonProGrid_->move(mx, my);
  my += moonProGrid_->height() + 4;
  moonPre_->setGeometry(mx, my, moonWidth, 18);
  moonPreGrid_->move(mx, my + 20);
  my += 20 + moonPreGrid_->height();
  const int contentHeight = std::max(bodiesBottom, my) + 4;
  // The minimum size of content_ is what makes the scroll area show scrollbars when the grids do
  // not fit.
  content_->setMinimumSize(beside ? mx + moonWidth : std::max(bodiesWidth, moonWidth), contentHeight);
  return contentHeight;
}

}  // namespace velorin
