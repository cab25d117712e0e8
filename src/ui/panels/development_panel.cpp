/*
 * Draws the conjunction development as two painted grids and a legend. DevelopmentGrid paints a
 * row per body pair and a column per step, each cell shading from that step's aspect colour to the
 * next step's, with a Moon phase row for daily steps. DevelopmentHeader paints a month label over
 * every two date columns. DevelopmentPanel gives both grids the same table and chart pointers in
 * showTable, so these must outlive their display, and then lays them out. A click on a pair cell
 * emits the step and pair row, which fill the legend; the interval menu only emits the chosen
 * days.
 */
#include "ui/panels/development_panel.h"

#include <algorithm>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include "chart/ephemeris.h"
#include "drawing/chart_panels.h"
#include "drawing/glyphs.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "foundations/domain_texts.h"
#include "ui/panels/chart_dates.h"
#include "ui/panels/natal_points_grid.h"
#include "ui/prediction_panel.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Column c shows row c - 1 shading to row c, so rows 0..kDates are all read and the table needs
// kDevelopmentDates rows.
constexpr int kDates = kDevelopmentDates - 1;  // date columns; the last date ends a gradient
constexpr int kRowHeight = 20;
constexpr Colour kSilver = 0xC0C0C0;
constexpr Colour kPhaseGround = 0xA2BCC6;

std::vector<int> gridWidths() {
  std::vector<int> w{42};
  w.insert(w.end(), kDates, 24);
  return w;
}

// kDates / 2 header columns of 49 pixels, each standing over two 24-wide date columns of the grid.
std::vector<int> headerWidths() {
  std::vector<int> w{42};
  w.insert(w.end(), kDates / 2, 49);
  return w;
}

// The Moon's four phases: the new and the full Moon share a glyph in two colours.
QChar phaseGlyph(int code) {
  // Indexed by phase code 1..4; drawRow tells the two uses of the shared glyph apart by colour,
  // light for code 3.
  static const QString glyphs = QString::fromUtf8("\u25CF\u25D0\u25CF\u25D1");
  return glyphs[code - 1];
}

// The ground of a pair at a step: its aspect's colour, silver without one.
Colour stepGround(const DevelopmentRow& row, std::size_t pair) {
  // A step without an aspect (kind 0) is silver, the row's own ground, so drawRow can skip cells
  // that are silver at both ends.
  return row.kind[pair] ? aspectGround(row.kind[pair], row.strength[pair]) : kSilver;
}

// An entry of the interval menu: the action's object name, the text key its caption is looked up
// by, and the step in days stored as the action's data.
struct IntervalItem {
  const char* name;
  const char* key;
  int days;
};
constexpr IntervalItem kIntervals[] = {{"imDiario", "popDiario", 1},
                                       {"imTresDias", "popTres dias", 3},
                                       {"imSemanal", "popSemanal", 7},
                                       {"imMensal", "popMensal", 30}};

}  // namespace

DevelopmentGrid::DevelopmentGrid(QWidget* parent)
    : PaintedGrid(parent, "DGConj", gridWidths(), kRowHeight, kRowHeight) {
  // A dark header ground, under the light text drawHeader sets.
  headerGround_ = 0x303030;
  setAccessibleKeys("AcGradeDesenv");
}

QString DevelopmentGrid::columnTitle(int column) const {
  if (column == 0) return textOf("Plan");
  if (!table_ || !chart_ || column > kDates) return {};
  // The full local date of the column's step, with the sign removed: "+05.03.2021" becomes
  // "05.03.2021". The painted header shows only the day.
  return QString::fromStdString(chartLocalDate(chart_->birth, table_->rows[at(column - 1)].jdUT))
      .remove('+');
}

QString DevelopmentGrid::cellText(int row, int column) const {
  if (!table_ || row < 1 || row > rowCount() || column < 0 || column > kDates) return {};
  const DomainTexts& names = domainTexts();
  if (row == kDevelopmentPairs + 1) {
    // The Moon's phase of each day.
    const char* phases[] = {"Lua Nova", "Lua Crescente", "Lua Cheia", "Lua Minguante"};
    // Column 0 has no step; a phase of 0 leaves the cell empty.
    const int phase = column > 0 ? table_->rows[at(column - 1)].phase : 0;
    return column == 0 ? QString::fromStdString(names.bodyName(kMoon))
           : phase > 0 ? textOf(phases[phase - 1])
                       : QString();
  }
  const std::size_t p = at(row - 1);
  const BodyPair pair = developmentPairs()[p];
  if (column == 0)
    return QString::fromStdString(names.bodyName(pair.first)) + " / " +
           QString::fromStdString(names.bodyName(pair.second));
  const int kind = table_->rows[at(column - 1)].kind[p];
  return kind ? QString::fromStdString(names.aspectName(kind)) : QString();
}

void DevelopmentGrid::setTable(const DevelopmentTable* table, const ChartRecord* chart) {
  // Only pointers are kept and nothing repaints here; showTable lays the panel out and updates it
  // afterwards.
  table_ = table;
  chart_ = chart;
  // The phase row only for daily steps.
  setRowCount(table && table->interval == 1 ? kDevelopmentPairs + 1 : kDevelopmentPairs);
}

int DevelopmentGrid::columnAt(int x) const {
  // Scans the column edges from left to right. An x outside every column gives -1, which
  // mousePressEvent ignores.
  for (int c = 0; c < columnCount(); ++c)
    if (x >= left(c) && x < left(c + 1)) return c;
  return -1;
}

void DevelopmentGrid::drawHeader(Canvas& c) {
  DefineFonte(c, "Arial", -11, 1, 0xE6FFFF);
  TextoNaCaixa(c, 0, headerCell(0, 0, 0, kRowHeight - 1), textOf("Plan"));
  if (!table_ || !chart_) return;
  for (int col = 1; col <= kDates; ++col) {
    const std::string date = chartLocalDate(chart_->birth, table_->rows[at(col - 1)].jdUT);
    // Only the day, from characters 1..2 of the date: "+05.03.2021" gives 5. The month is labelled
    // by DevelopmentHeader above.
    TextoNaCaixa(c, 0, headerCell(col, col, 0, kRowHeight - 1),
                 QString::number(date.size() >= 3 ? parseInt(date.substr(1, 2)) : 0));
  }
}

void DevelopmentGrid::drawRow(Canvas& c, int row) {
  if (!table_) return;
  if (row == kDevelopmentPairs + 1) {
    // The Moon's phases, daily steps only.
    for (int col = 1; col <= kDates; ++col) {
      const Box cell = this->cell(row, col);
      fillRect(c, cell, kPhaseGround);
      const int phase = table_->rows[at(col - 1)].phase;
      // A step without a phase keeps only the phase ground.
      if (phase == 0) continue;
      DefineFonte(c, "DejaVu Sans", -13, 0, phase == 3 ? 0xE6FAFD : 0x303030);
      TextoNaCaixa(c, 0, cell, QString(phaseGlyph(phase)));
    }
    return;
  }
  const std::size_t p = at(row - 1);
  const BodyPair pair = developmentPairs()[p];
  DefineFonte(c, kFontSymbols, -16, 0, 0x303030);
  TextoNaCaixa(c, 0, cell(row, 0), QString(bodyGlyph(pair.first)) + bodyGlyph(pair.second));
  for (int col = 1; col <= kDates; ++col) {
    const DevelopmentRow& now = table_->rows[at(col - 1)];
    const DevelopmentRow& next = table_->rows[at(col)];
    const Colour from = stepGround(now, p), to = stepGround(next, p);
    // Neither end has an aspect, so the row's silver ground shows through.
    if (from == kSilver && to == kSilver) continue;
    const Box cell = this->cell(row, col);
    // The change of the aspect towards the next date; one kind and strength is one colour.
    if (from == to) fillRect(c, cell, from);
    else Degrade2(c, 0, cell, from, to);
    // A cell whose aspect only begins at the next step is shaded but gets no glyph; the glyph
    // belongs to the step that has the aspect.
    if (now.kind[p] == 0) continue;
    // Black where the step's colours are light, light where they are dark (the dark blues).
    DefineFonte(c, kFontSymbols, -14, 0, readableOn(0x000000, {from, to}, kGlyphContrast));
    TextoNaCaixa(c, 0, cell, QString(aspectGlyph(now.kind[p])));
  }
}

void DevelopmentGrid::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // Emits step col - 1 and the 1-based pair row; showCell reads the pair back from
  // developmentPairs at row - 1.
  const int row = rowAt(p), col = columnAt(p.x());
  // Only the pairs' cells: not the header, the names or the phase row.
  if (row >= 1 && row <= kDevelopmentPairs && col >= 1) emit cellSelected(col - 1, row);
}

DevelopmentHeader::DevelopmentHeader(QWidget* parent)
    : PaintedGrid(parent, "DGCabConj", headerWidths(), kRowHeight, kRowHeight) {
  setAccessibleKeys("AcCabDesenv");
}

void DevelopmentHeader::setTable(const DevelopmentTable* table, const ChartRecord* chart) {
  table_ = table;
  chart_ = chart;
  update();
}

// "Jan.21": the month's short name and the year's last two digits.
QString DevelopmentHeader::columnTitle(int column) const {
  if (!table_ || !chart_ || column < 1 || column >= columnCount()) return {};
  // Header column k labels the first of its two dates, row 2(k - 1): column 1 reads row 0, column
  // 2 reads row 2. From "+05.03.2021" the month is characters 4..5, giving 3, and the year is the
  // text after the last dot, so the label is the month name's first three letters plus ".21".
  const std::string date = chartLocalDate(chart_->birth, table_->rows[at(2 * (column - 1))].jdUT);
  const int month = static_cast<int>(parseInt(date.substr(4, 2)));
  const std::string year = date.substr(date.rfind('.') + 1);
  return QString::fromStdString(domainTexts().monthName(month)).left(3) + "." +
         QString::fromStdString(year.size() >= 2 ? year.substr(year.size() - 2) : year);
}

void DevelopmentHeader::drawHeader(Canvas& c) {
  if (!table_ || !chart_) return;
  DefineFonte(c, "Arial", -11, 1, 0xE6FFFF);
  // Column 0, over the pair names, stays blank.
  for (int col = 1; col < columnCount(); ++col)
    TextoNaCaixa(c, 0, headerCell(col, col, 0, kRowHeight - 1), columnTitle(col));
}

DevelopmentPanel::DevelopmentPanel(PredictionState& state, QWidget* parent) : QWidget(parent) {
  setObjectName("DevelopmentPanel");
  date_ = new PredictionDatePanel(state, this);
  date_->setObjectName("PNDataConj");
  header_ = new DevelopmentHeader(this);
  grid_ = new DevelopmentGrid(this);
  const char* names[3] = {"LBLegConj0", "LBLegConj1", "LBLegConj2"};
  for (int i = 0; i < 3; ++i) {
    legend_[i] = new QLabel(this);
    legend_[i]->setObjectName(names[i]);
  }
  menu_ = new QMenu(this);
  menu_->setObjectName("PopupMenuConj");
  // The group makes the entries exclusive; showTable checks the one whose days equal the table's
  // interval.
  auto* group = new QActionGroup(menu_);
  for (const IntervalItem& item : kIntervals) {
    QAction* a = menu_->addAction(QString());
    a->setObjectName(item.name);
    a->setCheckable(true);
    a->setActionGroup(group);
    a->setData(item.days);
    // Choosing an interval stops the date panel's tracking and only emits the days; the panel
    // builds no table itself.
    connect(a, &QAction::triggered, this, [this, days = item.days] {
      date_->stopTracking();
      emit intervalChosen(days);
    });
  }
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu opens on a right click in the grid, at the pointer's position in global coordinates.
  connect(grid_, &QWidget::customContextMenuRequested, this,
          [this](QPoint p) { menu_->popup(grid_->mapToGlobal(p)); });
  connect(grid_, &DevelopmentGrid::cellSelected, this, &DevelopmentPanel::showCell);
  // Called last, because it finds the actions by the object names set above.
  applyLanguage();
}

void DevelopmentPanel::applyLanguage() {
  for (const IntervalItem& item : kIntervals)
    menu_->findChild<QAction*>(item.name)->setText(textOf(item.key));
  legend_[1]->setToolTip(textOf("LongitudeConjuncao"));
  legend_[2]->setToolTip(textOf("LongitudeConjuncao"));
  grid_->update();
  header_->update();
}

void DevelopmentPanel::showTable(const DevelopmentTable& table, ChartRecord& chart,
                                 const ChartRecord& natal, int dateOrder) {
  table_ = &table;
  chart_ = &chart;
  // An interval other than 1, 3, 7 or 30 leaves no entry checked.
  for (QAction* a : menu_->actions()) a->setChecked(a->data().toInt() == table.interval);
  grid_->setTable(&table, &chart);
  header_->setTable(&table, &chart);
  date_->setUp(&chart, &natal, kDevelopmentTechnique, dateOrder, {}, false, table.interval);
  // The legend of the previous selection belonged to the old table, so it is cleared.
  for (QLabel* l : legend_) l->clear();
  // Laid out before the repaint, because the row count may have changed with the interval.
  layOut();
  grid_->update();
}

void DevelopmentPanel::showCell(int step, int pairRow) {
  // step indexes the table's rows, so it must be below kDevelopmentDates; pairRow is 1-based.
  if (!table_ || !chart_ || step < 0 || step >= kDevelopmentDates) return;
  const DevelopmentRow& row = table_->rows[at(step)];
  legend_[0]->setText(QString::fromStdString(
      displayDate("M", chartLocalDate(chart_->birth, row.jdUT), chart_->birth.calendar)));
  const BodyPair pair = developmentPairs()[at(pairRow - 1)];
  const int bodies[2] = {pair.first, pair.second};
  for (int i = 0; i < 2; ++i) {
    // The table's longitude and speed arrays start at Mars, so a body's index is its number less
    // kMars.
    const std::size_t b = at(bodies[i] - kMars);
    // The glyph in the symbol font, the place in the degree-sign-minute-second form with the
    // retrograde mark.
    legend_[i + 1]->setText(QString("<span style=\"font-family:'%1'; font-size:16px\">%2</span> %3")
                                .arg(kFontSymbols, QString(bodyGlyph(bodies[i])),
                                     QString::fromStdString(formatAngle("g S m s r", row.longitude[b], row.speed[b]))));
  }
}

void DevelopmentPanel::layOut() {
  const bool daily = table_ && table_->interval == 1;
  date_->setGeometry(0, 0, width(), 26);
  // The grid takes the window's width, and its rows the height the legend leaves, up to
  // twice their least: fifteen pairs, and the phases for daily steps.
  const int w = std::max(grid_->designedWidth(), width() - 8);
  const int rows = daily ? 16 : 15, top = 30 + kRowHeight + 2, legendRoom = 6 + 20 + 4;
  // Worked example: a 500-high panel with daily steps gives (500 - 52 - 30 - 20 - 1) / 16 = 24,
  // within 20..40. A 300-high panel gives 12, raised to 20, and the legend then falls below the
  // panel.
  grid_->setRowHeight(std::clamp((height() - top - legendRoom - kRowHeight - 1) / rows, kRowHeight, 2 * kRowHeight));
  header_->setGeometry(4, 30, w, kRowHeight + 1);
  grid_->setGeometry(4, top, w, kRowHeight + rows * grid_->rowHeight() + (daily ? 1 : 0));
  // The legend sits 6 pixels under the grid: at 500 high with daily steps, 52 + (20 + 16 * 24 + 1)
  // + 6 = 463.
  const int legend = grid_->y() + grid_->height() + 6;
  legend_[0]->setGeometry(8, legend, 220, 20);
  legend_[1]->setGeometry(232, legend, 220, 20);
  legend_[2]->setGeometry(456, legend, 220, 20);
}

}  // namespace velorin
