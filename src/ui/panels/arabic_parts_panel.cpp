/*
 * Builds the Arabic parts tab: a list grid of parts, two sort buttons, a night-reversal checkbox
 * and labels describing the selected part. The panel owns the parts vector, and the grid only
 * holds a pointer to it, so the grid reads whatever the panel last stored. The sort buttons and
 * the checkbox only emit sortChosen and reversalChosen; nothing here reorders or recomputes the
 * parts, which arrive already ordered through showParts. Every selection change in the grid
 * reaches showRow through rowSelected, and that keeps the detail labels in step with the grid.
 */
#include "ui/panels/arabic_parts_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "drawing/chart_panels.h"
#include "foundations/angles.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }
QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// --- ArabicPartGrid ------------------------------------------------------------------------------

ArabicPartGrid::ArabicPartGrid(QWidget* parent) : AspectListGrid(parent, "DGPtArab", "Ponto") {}

// A null pointer gives zero rows. resetRows puts the selection back on row 1 and scrolls to the
// top without emitting rowSelected.
void ArabicPartGrid::setParts(const std::vector<ArabicPart>* parts) {
  parts_ = parts;
  resetRows(parts ? static_cast<int>(parts->size()) : 0);
}

const ArabicPart* ArabicPartGrid::partAt(int row) const {
  // Rows are 1-based, so row 3 reads element 2. The result is null for row 0, for rows past
  // rowCount() and when no parts are attached, and showRow relies on that to blank its labels.
  return parts_ && row >= 1 && row <= rowCount() ? &(*parts_)[at(row - 1)] : nullptr;
}

// No null check is needed here, because the grid's painting calls this only for rows in
// 1..rowCount().
QString ArabicPartGrid::rowName(int row) const { return q(partAt(row)->name); }

// The kind the part's row holds, whatever place that aspect has in the context's list.
int ArabicPartGrid::rowKind(int row, int point) const { return partAt(row)->kind[at(point)]; }

// --- ArabicPartsPanel ----------------------------------------------------------------------------

ArabicPartsPanel::ArabicPartsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("ArabicPartsPanel");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(3);

  auto* top = new QHBoxLayout;
  sorts_ = std::make_unique<SortButtons>(this, top, "BTSortAlfaPtArab", "BTSortZodPtArab");
  // idClicked also fires when the button that is already down is pressed again; the guard drops
  // that case so sortChosen means a real change of order.
  connect(sorts_->group, &QButtonGroup::idClicked, this, [this](int sort) {
    if (sort == sort_) return;
    sort_ = sort;
    emit sortChosen(sort);
  });
  top->addStretch(1);
  night_ = new QCheckBox(this);
  night_->setObjectName("CHBNoitePtArab");
  // A user toggle is forwarded as it is; showParts blocks this signal while setting the box from
  // data.
  connect(night_, &QCheckBox::toggled, this, &ArabicPartsPanel::reversalChosen);
  top->addWidget(night_);
  column->addLayout(top);

  grid_ = new ArabicPartGrid(this);
  column->addWidget(grid_, 1);
  // This covers every way a selection is made: clicks, keys and the selectRow(1) in showParts.
  connect(grid_, &ArabicPartGrid::rowSelected, this, &ArabicPartsPanel::showRow);

  auto label = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    return l;
  };
  name_ = label("GradNomePtArab");
  QFont bold = name_->font();
  bold.setBold(true);
  name_->setFont(bold);
  name_->setStyleSheet("color: #E6FFFF; background: #303030; padding: 2px;");
  column->addWidget(name_);

  formula_ = label("LBFormulaPtArab");
  formulaShort_ = label("LBFormulaAbrPtArab");
  for (QLabel* l : {formula_, formulaShort_}) l->setStyleSheet("color: #303030;");
  auto* formulas = new QHBoxLayout;
  formulas->addWidget(formula_);
  formulas->addSpacing(8);
  formulas->addWidget(formulaShort_);
  formulas->addStretch(1);
  column->addLayout(formulas);

  auto* place = new QHBoxLayout;
  longitudeCaption_ = label("GradIndLgPtArab");
  longitude_ = label("LBLgPtArab");
  houseCaption_ = label("GradIndCasaPtArab");
  house_ = label("LBCasaPtArab");
  longitude_->setStyleSheet("color: #303030;");
  house_->setStyleSheet("color: #800080;");
  for (QLabel* l : {longitudeCaption_, longitude_}) place->addWidget(l);
  place->addSpacing(8);
  for (QLabel* l : {houseCaption_, house_}) place->addWidget(l);
  place->addStretch(1);
  column->addLayout(place);
  // At construction the grid has no parts, so the showRow inside applyLanguage leaves the detail
  // labels empty.
  applyLanguage();
}

void ArabicPartsPanel::applyLanguage() {
  sorts_->applyLanguage();
  night_->setText(textOf("PtArabNoite"));
  night_->setToolTip(textOf("HintPtArabNoite"));
  name_->setToolTip(textOf("NomePontoArabico"));
  formula_->setToolTip(textOf("Formula do ponto"));
  formulaShort_->setToolTip(textOf("Formula do ponto"));
  longitudeCaption_->setText(textOf("Long") + " ");
  longitude_->setToolTip(textOf("Longitude do ponto"));
  houseCaption_->setText(textOf("Casa") + " ");
  house_->setToolTip(textOf("CasaDoPontoNoMapa"));
  // The row shown keeps its texts; the reversal marker follows the language.
  showRow(grid_->selectedRow());
  // The grid fetches its header text by language key when it paints, so a repaint is enough to
  // translate it.
  grid_->update();
}

void ArabicPartsPanel::showParts(const std::vector<ArabicPart>& parts, int sort, bool reverseByNight) {
  parts_ = parts;
  // Any sort value other than 1 falls back to 0, alphabetical.
  sort_ = sort == 1 ? 1 : 0;
  // setChecked does not emit clicked, so this does not echo back as sortChosen.
  sorts_->check(sort_);
  {
    const QSignalBlocker quiet(night_);
    night_->setChecked(reverseByNight);
  }
  // The grid points at the member copy, which outlives the caller's vector.
  grid_->setParts(&parts_);
  // This emits rowSelected and so fills the labels. With no parts, selectRow returns at once and
  // emits nothing.
  grid_->selectRow(1);
}

void ArabicPartsPanel::clear() {
  parts_.clear();
  grid_->setParts(nullptr);
  showRow(0);
}

void ArabicPartsPanel::showRow(int row) {
  const ArabicPart* p = grid_->partAt(row);
  name_->setText(p ? " " + q(p->name) : QString());
  formula_->setText(p ? q(p->formula) : QString());
  QString shortText = p ? "(" + q(p->formulaShort) + ")" : QString();
  // A part reversed by night gets the translated marker after its abbreviated formula, e.g.
  // "(abbreviated formula)  marker".
  if (p && p->reversed) shortText += "  " + textOf("InvertidaNoite");
  formulaShort_->setText(shortText);
  longitude_->setText(p ? " " + q(formatAngle("g S m", p->longitude)) : QString());
  house_->setText(p ? houseLabel(p->house) : QString());
}

}  // namespace velorin
