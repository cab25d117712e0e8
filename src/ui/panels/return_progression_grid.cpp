/*
 * Draws the return progression table as a grid with a fixed header row and a vertical scroll bar
 * just right of the columns. showTable copies the table and the chart's birth data, resets the
 * scroll position and repaints. The scroll bar's value counts the table rows hidden above, so
 * firstRow is that value plus one, and paintEvent draws from there until the widget's height runs
 * out. Resizing and wheel turns move the bar or recompute its range from how many rows fit. A
 * label over the aspect and body header cells carries their shared caption.
 */
#include "ui/panels/return_progression_grid.h"

#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "drawing/chart_panels.h"
#include "drawing/colours.h"
#include "drawing/glyphs.h"
#include "drawing/primitives.h"
#include "foundations/calendar.h"
#include "ui/panels/chart_dates.h"
#include "ui/panels/natal_points_grid.h"

namespace velorin {

namespace {

constexpr Colour kSilver = 0xC0C0C0;
constexpr Colour kFixedCells = 3158064;  // 0x303030
constexpr Colour kHeaderText = 15137530;
constexpr Colour kDateColour = 0x800000;
constexpr Colour kBodyColour = 0x243E3D;

// Sums the widths of the columns before `column`: columnLeft(2) = 100 + 39 = 139, and
// columnLeft(4) = 198 is the whole grid's width.
int columnLeft(int column) {
  int x = 0;
  for (int c = 0; c < column; ++c) x += ReturnProgressionGrid::kColumnWidths[c];
  return x;
}

}  // namespace

ReturnProgressionGrid::ReturnProgressionGrid(QWidget* parent) : QWidget(parent) {
  setObjectName("DGProgRev");
  scroll_ = new QScrollBar(Qt::Vertical, this);
  // paintEvent reads the first row from the bar's value, so any change of value needs a repaint.
  connect(scroll_, &QScrollBar::valueChanged, this, [this] { update(); });
  // "Aspecto" over the header cells of the aspect and body columns.
  aspectHeader_ = new QLabel(this);
  aspectHeader_->setObjectName("PNHeaderAspecto");
  aspectHeader_->setAlignment(Qt::AlignCenter);
  aspectHeader_->setAutoFillBackground(true);
  QPalette pal = aspectHeader_->palette();
  pal.setColor(QPalette::Window, toQColor(kFixedCells));
  pal.setColor(QPalette::WindowText, toQColor(kHeaderText));
  aspectHeader_->setPalette(pal);
  QFont font("Arial");
  font.setPixelSize(11);
  font.setBold(true);
  aspectHeader_->setFont(font);
  // Sits one pixel inside the grid lines: x = 140, width 30 + 29 - 1 = 58, height 18, which leaves
  // the lines drawn at 139, 198 and 19 visible.
  aspectHeader_->setGeometry(columnLeft(2) + 1, 1, kColumnWidths[2] + kColumnWidths[3] - 1,
                             kRowHeight - 1);
  // Wide enough for all four columns plus the scroll bar.
  setMinimumWidth(gridWidth() + scroll_->sizeHint().width());
  applyLanguage();
}

int ReturnProgressionGrid::gridWidth() const { return columnLeft(4); }

void ReturnProgressionGrid::applyLanguage() {
  aspectHeader_->setText(textOf("Aspecto"));
  update();
}

void ReturnProgressionGrid::showTable(const ReturnProgressionTable& table, const ChartRecord& chart) {
  table_ = table;
  chart_ = chart.birth;
  scroll_->setValue(0);
  updateScrollBar();
  update();
}

QString ReturnProgressionGrid::dateText(int row) const {
  // Rows are 1-based because row 0 is the header; any row outside 1..size gives an empty string.
  if (row < 1 || row > static_cast<int>(table_.size())) return {};
  const std::string date = chartLocalDate(chart_, table_[static_cast<std::size_t>(row - 1)].date);
  return QString::fromStdString(displayDate("MA", date, kGregorianCalendar));
}

int ReturnProgressionGrid::firstRow() const { return scroll_->value() + 1; }

void ReturnProgressionGrid::updateScrollBar() {
  // Rows that fit under the header, at least one. With a height of 200, 200 / 19 = 10 minus the
  // header gives 9; for 30 entries the range is 0..21, so the last page shows rows 22..30.
  const int visible = std::max(1, height() / kRowHeight - 1);
  scroll_->setRange(0, std::max(0, static_cast<int>(table_.size()) - visible));
  scroll_->setPageStep(visible);
}

void ReturnProgressionGrid::resizeEvent(QResizeEvent*) {
  const int w = scroll_->sizeHint().width();
  // Placed at x = 199, just past the last column line, over the full height.
  scroll_->setGeometry(gridWidth() + 1, 0, w, height());
  updateScrollBar();
}

void ReturnProgressionGrid::wheelEvent(QWheelEvent* event) {
  // A standard wheel notch of 120 moves three rows; setValue keeps the value inside the bar's
  // range.
  scroll_->setValue(scroll_->value() - event->angleDelta().y() / 40);
}

void ReturnProgressionGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  Canvas c{painter, Surface::Screen};
  const int w = gridWidth();
  fillRect(c, {0, 0, w, height() - 1}, kSilver);
  // Header: "Data" and "Casa"; the panel above the last two columns says "Aspecto".
  fillRect(c, {0, 0, w, kRowHeight - 1}, kFixedCells);
  const Colour headerText = CorCorpo(3, Surface::Screen);
  DefineFonte(c, "Arial", -12, kBold, headerText);
  TextoNaCaixa(c, 4, {0, 1, columnLeft(1) - 1, kRowHeight - 1}, textOf("Data"));
  TextoNaCaixa(c, 4, {columnLeft(1), 1, columnLeft(2) - 1, kRowHeight - 1}, textOf("Casa"));

  const int rows = static_cast<int>(table_.size());
  int y = kRowHeight;
  // Stops at the table's end or once a row would start below the widget.
  for (int r = firstRow(); r <= rows && y < height(); ++r, y += kRowHeight) {
    const ReturnProgressionEntry& e = table_[static_cast<std::size_t>(r - 1)];
    const int bottom = y + kRowHeight - 1;
    drawFittedText(c, {columnLeft(0) + 4, y + 1, columnLeft(1) - 1, bottom}, dateText(r), 15,
                   kDateColour, 1);
    // The house in the same face, centred.
    DefineFonte(c, "Arial", -15, kBold, kDateColour);
    TextoNaCaixa(c, 4, {columnLeft(1), y + 1, columnLeft(2) - 1, bottom}, QString::number(e.house));
    // The aspect's glyph alone, in its colour.
    DefineFonte(c, kFontSymbols, -15, 0, aspectGround(e.kind, 5));
    TextoNaCaixa(c, 0, {columnLeft(2), y, columnLeft(3) - 1, bottom}, QString(aspectGlyph(e.kind)));
    // Bodies 1 and 2 take their own body colours; every other body shares one colour.
    const Colour body = e.body == 1 || e.body == 2 ? CorCorpo(e.body, Surface::Screen) : kBodyColour;
    DefineFonte(c, kFontSymbols, -17, 0, body);
    TextoNaCaixa(c, 0, {columnLeft(3), y, columnLeft(4) - 1, bottom}, QString(bodyGlyph(e.body)));
  }
  painter.setPen(QColor(0x80, 0x80, 0x80));
  // Grid lines are drawn last so that they lie over the cells' fills and text.
  for (int col = 0; col <= 4; ++col) painter.drawLine(columnLeft(col), 0, columnLeft(col), height());
  for (int line = kRowHeight; line < height(); line += kRowHeight) painter.drawLine(0, line, w, line);
}

}  // namespace velorin
