/*
 * Edits the order of a harmonic chart and shows that chart's twelve points. HarmonicSpin keeps
 * typed orders within 2..360 and commits them only when editing ends. HarmonicsPanel keeps order_,
 * the caption and the spin value in step and emits orderChosen for orders the user picks.
 * showChart sets the spin with its signals blocked, so showing a chart emits nothing. HarmonicGrid
 * paints each point's glyph and longitude, the diagonal, and the aspects above the diagonal only.
 */
#include "ui/panels/harmonics_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "drawing/chart_panels.h"
#include "drawing/glyphs.h"
#include "ui/panels/natal_points_grid.h"

namespace velorin {

namespace {

constexpr int kLowest = 2, kHighest = 360;
constexpr Colour kDiagonalGrey = 0xA0A0A0;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

NatalPointsGrid harmonicGrid() {
  NatalPointsGrid g;
  g.labelWidth = 22;
  g.longitudeWidth = 57;
  g.pointWidth = 18;
  return g;
}

}  // namespace

// --- HarmonicSpin --------------------------------------------------------------------------------

HarmonicSpin::HarmonicSpin(QWidget* parent) : QSpinBox(parent) {
  setObjectName("SpinHarmonica");
  setRange(kLowest, kHighest);
  // Stepping past either end goes round to the other.
  setWrapping(true);
  // A typed order counts when the edit is left or Enter pressed, not at every digit.
  setKeyboardTracking(false);
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QValidator::State HarmonicSpin::validate(QString& text, int&) const {
  const QString digits = text.trimmed();
  // An empty edit is allowed while typing, so the old order can be cleared.
  if (digits.isEmpty()) return QValidator::Intermediate;
  if (digits.size() > 3) return QValidator::Invalid;
  for (QChar ch : digits)
    if (!ch.isDigit()) return QValidator::Invalid;
  const int order = digits.toInt();
  // Digits out of range stay Intermediate rather than Invalid: "1" and "15" on the way to "150",
  // or "400", which fixup brings down to 360.
  return order >= kLowest && order <= kHighest ? QValidator::Acceptable : QValidator::Intermediate;
}

void HarmonicSpin::fixup(QString& text) const {
  bool number = false;
  const int order = text.trimmed().toInt(&number);
  // A number is clamped into 2..360, so "0" becomes "2"; an empty edit falls back to the current
  // value.
  text = QString::number(number ? std::clamp(order, kLowest, kHighest) : value());
}

// --- HarmonicGrid --------------------------------------------------------------------------------

HarmonicGrid::HarmonicGrid(QWidget* parent) : QWidget(parent) {
  setObjectName("DGHarmonicas");
  // Fixed to twelve rows whether or not a chart is shown.
  setFixedSize(harmonicGrid().width() + 1, harmonicGrid().height(12));
}

void HarmonicGrid::setChart(const ChartRecord* harmonic) {
  chart_ = harmonic;
  update();
}

void HarmonicGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  Canvas c{painter, Surface::Screen};
  const NatalPointsGrid grid = harmonicGrid();
  // With no chart, the frame is drawn with no rows.
  drawNatalPointsFrame(c, grid, chart_ ? 12 : 0, QString());
  if (!chart_) return;
  const AspectTable& aspects = chart_->aspects;
  for (int row = 1; row <= 12; ++row) {
    const int y = grid.rowTop(row);
    DefineFonte(c, kFontLabels, -15, 0, gridGlyphColour(row));
    // Row n is body n, labelled by its glyph in the first column.
    TextoNaCaixa(c, 0, {0, y, grid.left(1) - 1, y + grid.rowHeight - 1}, QString(bodyGlyph(row)));
    drawLongitudeCell(c, grid, row, chart_->positions.longitude[at(row)], 0x303030);
    // The diagonal in grey with the body's glyph; right of it the pair's aspect, filled when
    // strong (a parallel never is); left of it nothing.
    const int x = grid.left(row + 1);
    const Box diagonal{x + 1, y + 1, x + grid.pointWidth - 1, y + grid.rowHeight - 1};
    fillRect(c, diagonal, kDiagonalGrey);
    DefineFonte(c, kFontLabels, -15, 0, gridGlyphColour(row));
    TextoNaCaixa(c, 0, diagonal, QString(bodyGlyph(row)));
    // Only the bodies after the row's, so each pair appears once, above the diagonal; kind 0 means
    // no aspect.
    for (int other = row + 1; other <= 12; ++other) {
      const int kind = aspects.kind[at(row)][at(other)];
      if (kind == 0) continue;
      // The fill and the glyph's colour on it as the chart's aspect grid has them.
      const AspectCell cell = aspectCell(*chart_, AspectTab::Zodiacal, row, other);
      const int left = grid.left(other + 1);
      const Box box{left + 1, y + 1, left + grid.pointWidth - 1, y + grid.rowHeight - 1};
      const bool filled = cell.fill != kNoColour;
      if (filled) fillRect(c, box, cell.fill);
      // An unfilled cell shows its glyph in the aspect's own colour at strength 5.
      DefineFonte(c, kFontSymbols, -14, 0, filled ? cell.colour : aspectGround(kind, 5));
      TextoNaCaixa(c, 0, box, cell.text);
    }
  }
}

// --- HarmonicsPanel ------------------------------------------------------------------------------

QString harmonicCaption(int order) {
  // The order is padded to three digits: 7 gives "007".
  return "     " + textOf("Harmonica") + "  " + QString("%1").arg(order, 3, 10, QChar('0'));
}

HarmonicsPanel::HarmonicsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("HarmonicsPanel");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(4);
  auto* top = new QHBoxLayout;
  caption_ = new QLabel(this);
  caption_->setObjectName("GradIndHarm");
  QFont bold = caption_->font();
  bold.setBold(true);
  caption_->setFont(bold);
  caption_->setStyleSheet("color: #E6FFFF; background: #303030; padding: 2px;");
  spin_ = new HarmonicSpin(this);
  spin_->setValue(order_);
  top->addWidget(caption_, 1);
  top->addWidget(spin_);
  column->addLayout(top);
  grid_ = new HarmonicGrid(this);
  column->addWidget(grid_);
  column->addStretch(1);
  connect(spin_, &QSpinBox::valueChanged, this, [this](int order) {
    // A value equal to order_ is ignored, so an order the panel already holds is not emitted
    // again.
    if (order == order_) return;
    order_ = order;
    caption_->setText(harmonicCaption(order_));
    emit orderChosen(order);
  });
  applyLanguage();
}

void HarmonicsPanel::applyLanguage() { caption_->setText(harmonicCaption(order_)); }

void HarmonicsPanel::showChart(const ChartRecord* harmonic, int order) {
  // An order outside 2..360 is brought within it before it reaches the spin.
  order_ = std::clamp(order, kLowest, kHighest);
  {
    // Blocked so that setting the value does not run the valueChanged handler and emit
    // orderChosen.
    QSignalBlocker block(spin_);
    spin_->setValue(order_);
  }
  caption_->setText(harmonicCaption(order_));
  grid_->setChart(harmonic);
}

}  // namespace velorin
