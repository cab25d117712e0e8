/*
 * Shows the midpoints of one focus point: twelve checkable glyph buttons choose the focus, a
 * painted grid lists its midpoint with each of the twelve main points and their aspects to the
 * twelve natal points, and labels give the selected midpoint's two points, declination and house.
 * A button press only records the focus and emits focusChosen. The rows arrive later through
 * showMidpoints, which copies them, points the grid at the copy and reselects the current row.
 * Each selection emits rowSelected, which runs showRow to fill the labels.
 */
#include "ui/panels/midpoints_panel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "drawing/chart_panels.h"
#include "drawing/colours.h"
#include "drawing/glyphs.h"
#include "foundations/angles.h"
#include "ui/panels/natal_points_grid.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The focus buttons by tag 1..12: Sun .. Pluto, Ascendant, Midheaven.
constexpr const char* kButtonNames[12] = {"BTPMedSol", "BTPMedLua", "BTPMedMer", "BTPMedVen",
                                          "BTPMedMar", "BTPMedJup", "BTPMedSat", "BTPMedUra",
                                          "BTPMedNet", "BTPMedPlu", "BTPMedAsc", "BTPMedMC"};

// A body's glyph in its colour on the dark ground of the detail labels.
void showGlyph(QLabel* label, int body) {
  label->setText(body > 0 ? QString(bodyGlyph(body)) : QString());
  label->setStyleSheet(QString("color: %1; background: #303030; padding: 1px 4px;")
                           .arg(toQColor(CorCorpo(body, Surface::Screen)).name()));
}

}  // namespace

// --- MidpointGrid --------------------------------------------------------------------------------

MidpointGrid::MidpointGrid(QWidget* parent) : QWidget(parent) {
  setObjectName("DGPtMed");
  // Default geometry, the same one paintEvent and mousePressEvent build, sized for the header and
  // twelve rows.
  setFixedSize(NatalPointsGrid{}.width() + 1, NatalPointsGrid{}.height(12));
}

void MidpointGrid::setMidpoints(const std::vector<Midpoint>* rows) {
  // Anything but exactly twelve rows counts as none: the frame is drawn empty and clicks are
  // ignored. The selected row is kept, so a new focus keeps the selection.
  rows_ = rows && rows->size() == 12 ? rows : nullptr;
  update();
}

void MidpointGrid::selectRow(int row) {
  if (!rows_) return;
  row_ = std::clamp(row, 1, 12);
  update();
  // Emits even for the same row; showMidpoints relies on this to refresh the details.
  emit rowSelected(row_);
}

void MidpointGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  Canvas c{painter, Surface::Screen};
  const NatalPointsGrid grid;
  drawNatalPointsFrame(c, grid, rows_ ? 12 : 0, QString());
  if (!rows_) return;
  for (int row = 1; row <= 12; ++row) {
    const Midpoint& m = (*rows_)[at(row - 1)];
    const int y = grid.rowTop(row);
    if (row == row_) fillRect(c, {1, y + 1, grid.width() - 1, y + grid.rowHeight - 1}, 0xF0E0D0);
    // Row n shows the glyph of body n, the second point of its midpoint.
    DefineFonte(c, kFontLabels, -15, 0, gridGlyphColour(row));
    TextoNaCaixa(c, 0, {0, y, grid.left(1) - 1, y + grid.rowHeight - 1}, QString(bodyGlyph(row)));
    drawLongitudeCell(c, grid, row, m.longitude, 0x303030);
    for (int k = 1; k <= 12; ++k) drawAspectCell(c, grid, row, k, m.kind[at(k)], m.strength[at(k)], false);
  }
}

void MidpointGrid::mousePressEvent(QMouseEvent* event) {
  selectRow(NatalPointsGrid{}.rowAt(static_cast<int>(event->position().y())));
}

// --- MidpointsPanel ------------------------------------------------------------------------------

MidpointsPanel::MidpointsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("MidpointsPanel");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(4);

  auto* row = new QHBoxLayout;
  row->setSpacing(1);
  buttons_ = new QButtonGroup(this);
  // The tag is the button's id in the group, so idClicked hands back 1..12.
  for (int tag = 1; tag <= 12; ++tag) {
    auto* b = new QToolButton(this);
    b->setObjectName(kButtonNames[tag - 1]);
    b->setCheckable(true);
    b->setFixedSize(25, 24);
    b->setText(QString(bodyGlyph(tag)));
    b->setFont(QFont(kFontSymbols, 13));
    buttons_->addButton(b, tag);
    row->addWidget(b);
  }
  row->addStretch(1);
  // QButtonGroup is exclusive by default, so checking one button unchecks the others.
  buttons_->button(focus_)->setChecked(true);
  // Only the focus is recorded; the grid keeps the old rows until showMidpoints brings new ones.
  connect(buttons_, &QButtonGroup::idClicked, this, [this](int tag) {
    focus_ = tag;
    emit focusChosen(tag);
  });
  column->addLayout(row);

  grid_ = new MidpointGrid(this);
  column->addWidget(grid_);
  connect(grid_, &MidpointGrid::rowSelected, this, &MidpointsPanel::showRow);

  auto label = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    return l;
  };
  auto* detail = new QHBoxLayout;
  detail->setSpacing(4);
  first_ = label("LBPlPM1");
  second_ = label("LBPlPM2");
  for (QLabel* glyph : {first_, second_}) glyph->setFont(QFont(kFontSymbols, 14));
  declinationCaption_ = label("GradIndDecPtMed");
  declination_ = label("LBDecPtMed");
  houseCaption_ = label("GradIndCasaPtMed");
  house_ = label("LBCasaPtMed");
  for (QLabel* value : {declination_, house_}) value->setStyleSheet("color: #303030;");
  // Replaces, for the house label, the style set on the line before.
  house_->setStyleSheet("color: #800080;");
  detail->addWidget(first_);
  detail->addWidget(second_);
  detail->addSpacing(8);
  for (QLabel* l : {declinationCaption_, declination_}) detail->addWidget(l);
  detail->addSpacing(8);
  for (QLabel* l : {houseCaption_, house_}) detail->addWidget(l);
  detail->addStretch(1);
  column->addLayout(detail);
  column->addStretch(1);
  applyLanguage();
}

void MidpointsPanel::applyLanguage() {
  declinationCaption_->setText(textOf("Decl") + " ");
  declination_->setToolTip(textOf("Declinacao do Ponto"));
  houseCaption_->setText(textOf("Casa") + " ");
  house_->setToolTip(textOf("CasaDoPontoNoMapa"));
}

void MidpointsPanel::showMidpoints(const std::vector<Midpoint>& rows, int focus) {
  // A copy: the grid points at this member, so the caller's vector need not outlive the call.
  rows_ = rows;
  focus_ = std::clamp(focus, 1, 12);
  buttons_->button(focus_)->setChecked(true);
  grid_->setMidpoints(&rows_);
  // Reselecting the current row re-emits rowSelected, so the labels show the new data under the
  // same selection.
  grid_->selectRow(grid_->selectedRow());
}

void MidpointsPanel::clear() {
  rows_.clear();
  // showRow(0) blanks the glyphs and values.
  grid_->setMidpoints(nullptr);
  showRow(0);
}

void MidpointsPanel::showRow(int row) {
  // Row 0, or a row past the stored rows, gives blank details.
  const bool shown = row >= 1 && row <= static_cast<int>(rows_.size());
  const Midpoint* m = shown ? &rows_[at(row - 1)] : nullptr;
  // The first glyph is the focus and the second the row's point: row 3 with focus 1 shows the
  // glyphs of bodies 1 and 3.
  showGlyph(first_, m ? focus_ : 0);
  showGlyph(second_, m ? row : 0);
  declination_->setText(m ? QString::fromStdString(formatAngle(" g Y m", m->declination)) : QString());
  house_->setText(m ? houseLabel(m->house) : QString());
}

}  // namespace velorin
