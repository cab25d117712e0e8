/*
 * Base widget for grids painted by hand. Subclasses draw the header band and each 1-based data
 * row, while this class keeps the column edges, the scroll position and the lines. The scroll
 * bar's value is the number of rows above the first one shown, so firstRow() is that value plus
 * one. A resize or a new row count first recomputes the bar and then re-lays the columns, because
 * the bar's visibility changes the width they share.
 */
#include "ui/panels/painted_grid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <numeric>

#include "drawing/chart_panels.h"
#include "ui/panels/painted_grid_accessible.h"

namespace velorin {

PaintedGrid::PaintedGrid(QWidget* parent, const char* name, std::vector<int> widths,
                         int headerHeight, int rowHeight)
    : QWidget(parent),
      widths_(std::move(widths)),
      headerHeight_(headerHeight),
      rowHeight_(rowHeight),
      scroll_(new QScrollBar(Qt::Vertical, this)) {
  setObjectName(name);
  installPaintedGridAccessibility();
  connect(scroll_, &QScrollBar::valueChanged, this, [this] { update(); });
  scroll_->hide();
  // The columns are laid out at once so that left() has edges to read before the first resize.
  layOutColumns();
}

void PaintedGrid::setRowHeight(int height) {
  // A height under 1 is ignored, which keeps the divisions by rowHeight_ in visibleRows and rowAt
  // away from zero.
  if (height == rowHeight_ || height < 1) return;
  rowHeight_ = height;
  layOutColumns();
  update();
}

int PaintedGrid::designedWidth() const {
  return std::accumulate(widths_.begin(), widths_.end(), 0) + scroll_->sizeHint().width() + 1;
}

void PaintedGrid::setRowCount(int rows) {
  rows_ = std::max(0, rows);
  // A negative count becomes zero. resizeEvent ignores its argument, so calling it directly
  // recomputes the scroll bar and the columns for the new count.
  resizeEvent(nullptr);
  update();
}

QString PaintedGrid::columnTitle(int) const { return {}; }
QString PaintedGrid::cellText(int, int) const { return {}; }

void PaintedGrid::setAccessibleKeys(const char* nameKey, const char* descriptionKey) {
  nameKey_ = nameKey;
  descriptionKey_ = descriptionKey;
}

// Looked up when asked, so that the grid speaks the language in force.
QString PaintedGrid::accessibleNameText() const {
  return nameKey_ ? textOf(nameKey_) : accessibleName();
}

QString PaintedGrid::accessibleDescriptionText() const {
  return descriptionKey_ ? textOf(descriptionKey_) : accessibleDescription();
}

void PaintedGrid::scrollToTop() { scroll_->setValue(0); }

int PaintedGrid::visibleRows() const {
  // The result is at least one row: with a height of 200, a header of 32 and rows of 17, it is
  // (200 − 32) / 17 = 9.
  return std::max(1, (height() - headerHeight_) / rowHeight_);
}

int PaintedGrid::firstRow() const { return scroll_->value() + 1; }

int PaintedGrid::left(int column) const {
  return lefts_[static_cast<std::size_t>(std::clamp(column, 0, columnCount()))];
}

Box PaintedGrid::cell(int row, int column) const {
  const int y = headerHeight_ + (row - firstRow()) * rowHeight_;
  return {left(column) + 1, y + 1, left(column + 1) - 1, y + rowHeight_ - 1};
}

Box PaintedGrid::headerCell(int first, int last, int y1, int y2) const {
  return {left(first) + 1, y1, left(last + 1) - 1, y2};
}

int PaintedGrid::rowAt(QPoint p) const {
  if (p.y() < headerHeight_) return 0;
  const int row = firstRow() + (p.y() - headerHeight_) / rowHeight_;
  return row <= rows_ ? row : 0;
}

void PaintedGrid::layOutColumns() {
  // The columns share the width left of the scroll bar in proportion to their designed widths.
  const int designed = std::accumulate(widths_.begin(), widths_.end(), 0);
  // The available width is what lies left of a shown scroll bar and the one-pixel right line, but
  // never less than half the designed total.
  const int available = std::max(designed / 2, width() - (scroll_->isHidden() ? 0 : scroll_->width()) - 1);
  lefts_.assign(widths_.size() + 1, 0);
  int sum = 0;
  for (std::size_t i = 0; i < widths_.size(); ++i) {
    sum += widths_[i];
    // Each edge is rounded from the running total, so rounding errors never accumulate: widths
    // {20, 30, 50} spread over 200 pixels give edges 0, 40, 100, 200.
    lefts_[i + 1] = static_cast<int>(std::lround(static_cast<double>(sum) * available / designed));
  }
}

void PaintedGrid::resizeEvent(QResizeEvent*) {
  const int visible = visibleRows();
  const bool scrolls = rows_ > visible;
  // Visibility is set before layOutColumns, which subtracts the bar's width only when the bar is
  // shown; the range lets the last row reach the foot.
  scroll_->setVisible(scrolls);
  scroll_->setRange(0, std::max(0, rows_ - visible));
  scroll_->setPageStep(visible);
  const int w = scroll_->sizeHint().width();
  scroll_->setGeometry(width() - w, headerHeight_, w, std::max(0, height() - headerHeight_));
  layOutColumns();
}

void PaintedGrid::wheelEvent(QWheelEvent* event) {
  // One wheel notch of 120 moves three rows, and setValue keeps the value within the bar's range.
  scroll_->setValue(scroll_->value() - event->angleDelta().y() / 40);
}

void PaintedGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  if (int row = rowAt(event->position().toPoint())) emit rowDoubleClicked(row);
}

void PaintedGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  Canvas c{painter, Surface::Screen};
  const int right = left(columnCount());
  // Allowing one row more than visibleRows() lets a partly shown row appear at the foot, but never
  // more rows than remain: 5 rows from row 1 with 9 visible give 5.
  const int shown = std::min(rows_ - firstRow() + 1, visibleRows() + 1);
  const int bottom = std::min(height() - 1, headerHeight_ + std::max(0, shown) * rowHeight_);
  fillRect(c, {0, 0, width(), height()}, 0xC0C0C0);
  fillRect(c, {0, 0, right, headerHeight_ - 1}, headerGround_);
  fillRect(c, {0, headerHeight_, right, bottom}, rowGround());
  // The header and rows are painted before the lines, so no cell's ground covers a line.
  drawHeader(c);
  for (int row = firstRow(); row <= rows_ && row < firstRow() + shown; ++row) drawRow(c, row);
  painter.setPen(QColor(0x80, 0x80, 0x80));
  painter.setBrush(Qt::NoBrush);
  for (int col = 0; col <= columnCount(); ++col) painter.drawLine(left(col), 0, left(col), bottom);
  painter.drawLine(0, 0, right, 0);
  for (int y = headerHeight_; y <= bottom; y += rowHeight_) painter.drawLine(0, y, right, y);
}

}  // namespace velorin
