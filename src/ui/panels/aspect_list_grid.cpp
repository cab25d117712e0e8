/*
 * Implements a self-painted, scrolling list whose row names and per-point aspect kinds come from
 * subclasses through rowName and rowKind. It also builds a pair of sort buttons for such lists.
 * The layout is a NatalPointsGrid rebuilt from the current width each time it is needed. The
 * scroll bar's value is the first shown row minus one, and row_ is the 1-based selection. Clicks
 * and keys go through selectRow, which clamps, scrolls into view and emits rowSelected; the wheel
 * moves only the scroll bar, whose valueChanged triggers a repaint.
 */
#include "ui/panels/aspect_list_grid.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include "drawing/chart_panels.h"
#include "ui/panels/natal_points_grid.h"

namespace velorin {

namespace {

// The name takes what the twelve natal columns leave.
NatalPointsGrid listGrid(int width) {
  NatalPointsGrid g;
  g.longitudeWidth = 0;
  g.rowHeight = AspectListGrid::kRowHeight;
  g.headerHeight = AspectListGrid::kRowHeight + 2;
  // The name column gets the width left after twelve point columns, but never less than 80.
  // listGrid(0) therefore gives the narrowest layout, which the constructor uses for the minimum
  // size.
  g.labelWidth = std::max(80, width - 12 * g.pointWidth);
  return g;
}

}  // namespace

AspectListGrid::AspectListGrid(QWidget* parent, const char* name, const char* headerKey)
    : QWidget(parent), headerKey_(headerKey) {
  setObjectName(name);
  setFocusPolicy(Qt::ClickFocus);
  scroll_ = new QScrollBar(Qt::Vertical, this);
  connect(scroll_, &QScrollBar::valueChanged, this, [this] { update(); });
  setMinimumSize(listGrid(0).width() + scroll_->sizeHint().width() + 1, listGrid(0).height(6));
}

// This leaves room for the scroll bar plus a one-pixel gap; resizeEvent places the bar just after
// that gap.
int AspectListGrid::gridWidth() const { return width() - scroll_->sizeHint().width() - 1; }

int AspectListGrid::visibleRows() const {
  // For example, a height of 200 with a 19-pixel header gives (200-19-1)/17 = 10 rows. At least
  // one row is always counted.
  return std::max(1, (height() - listGrid(0).headerHeight - 1) / kRowHeight);
}

int AspectListGrid::firstRow() const { return scroll_->value() + 1; }

void AspectListGrid::resetRows(int rows) {
  // A negative count is treated as 0. The selection returns to row 1 without any signal.
  rows_ = std::max(0, rows);
  row_ = 1;
  scroll_->setValue(0);
  updateScrollBar();
  update();
}

void AspectListGrid::selectRow(int row) {
  if (rows_ == 0) return;
  // Clamping makes Up on row 1, Down on the last row and oversized page jumps stop at the ends.
  row_ = std::clamp(row, 1, rows_);
  // The selected row is brought into view.
  if (row_ < firstRow()) scroll_->setValue(row_ - 1);
  else if (row_ >= firstRow() + visibleRows()) scroll_->setValue(row_ - visibleRows());
  update();
  emit rowSelected(row_);
}

void AspectListGrid::updateScrollBar() {
  const int visible = visibleRows();
  // The maximum lets the last page fill the view. With 30 rows and 10 visible the range is 0..20,
  // so row 30 sits at the bottom.
  scroll_->setRange(0, std::max(0, rows_ - visible));
  scroll_->setPageStep(visible);
}

void AspectListGrid::resizeEvent(QResizeEvent*) {
  scroll_->setGeometry(gridWidth() + 1, 0, scroll_->sizeHint().width(), height());
  // The range depends on the height, so it is recomputed on every resize.
  updateScrollBar();
}

void AspectListGrid::wheelEvent(QWheelEvent* event) {
  // A standard notch of 120 moves three rows, and turning the wheel up scrolls toward row 1. The
  // scroll bar clamps the value to its range.
  scroll_->setValue(scroll_->value() - event->angleDelta().y() / 40);
}

void AspectListGrid::mousePressEvent(QMouseEvent* event) {
  const int row = listGrid(gridWidth()).rowAt(static_cast<int>(event->position().y()));
  // rowAt gives 0 for the header, which selects row 1. Other rows are shifted by the scroll, so
  // visible row 2 with first row 11 selects row 12.
  selectRow(row == 0 ? 1 : row + firstRow() - 1);
}

void AspectListGrid::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up: selectRow(row_ - 1); break;
    case Qt::Key_Down: selectRow(row_ + 1); break;
    case Qt::Key_PageUp: selectRow(row_ - visibleRows()); break;
    case Qt::Key_PageDown: selectRow(row_ + visibleRows()); break;
    case Qt::Key_Home: selectRow(1); break;
    case Qt::Key_End: selectRow(rows_); break;
    default: QWidget::keyPressEvent(event);
  }
}

void AspectListGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  Canvas c{painter, Surface::Screen};
  painter.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
  const NatalPointsGrid grid = listGrid(gridWidth());
  // With 12 rows, first row 8 and 10 visible, only 5 rows are drawn.
  const int shown = std::min(visibleRows(), std::max(0, rows_ - firstRow() + 1));
  drawNatalPointsFrame(c, grid, shown, textOf(headerKey_));
  for (int i = 1; i <= shown; ++i) {
    const int row = firstRow() + i - 1;
    const int y = grid.rowTop(i);
    if (row == row_) fillRect(c, {1, y + 1, grid.width() - 1, y + grid.rowHeight - 1}, 0xF0E0D0);
    drawFittedText(c, {3, y + 1, grid.left(1) - 1, y + grid.rowHeight - 1}, rowName(row), 12,
                   0x303030, 1);
    // Point columns and rowKind's point argument are both 1-based.
    for (int k = 1; k <= 12; ++k) drawAspectCell(c, grid, i, k, rowKind(row, k), 0, false);
  }
}

SortButtons::SortButtons(QWidget* owner, QBoxLayout* row, const char* alphabeticalName,
                         const char* zodiacalName)
    : group(new QButtonGroup(owner)), alphabetical(new QToolButton(owner)), zodiacal(new QToolButton(owner)) {
  alphabetical->setObjectName(alphabeticalName);
  zodiacal->setObjectName(zodiacalName);
  int tag = 0;
  for (QToolButton* b : {alphabetical, zodiacal}) {
    b->setCheckable(true);
    // The ids 0 and 1 match the sort codes. A QButtonGroup is exclusive by default, so only one
    // button stays down.
    group->addButton(b, tag++);
    row->addWidget(b);
  }
  alphabetical->setChecked(true);
}

void SortButtons::applyLanguage() {
  alphabetical->setText(textOf("Alfabetica"));
  alphabetical->setToolTip(textOf("Ordem Alfabetica"));
  zodiacal->setText(textOf("Zodiacal"));
  zodiacal->setToolTip(textOf("Ordem Zodiacal"));
}

// Any value other than 1 puts the alphabetical button down.
void SortButtons::check(int sort) { (sort == 1 ? zodiacal : alphabetical)->setChecked(true); }

}  // namespace velorin
