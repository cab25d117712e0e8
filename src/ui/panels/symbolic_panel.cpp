/*
 * Shows the four symbolic arcs of a year of life, with the direction key in force marked, above
 * the list of perfections. showArcs stores the arcs, key and sign, hands the perfections and the
 * directed chart to the PerfectionList, then showValues rewrites the four value labels.
 * applyLanguage also ends in showValues, so language changes keep the marking. Label i belongs to
 * key kDegreePerYear + i.
 */
#include "ui/panels/symbolic_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "drawing/chart_panels.h"
#include "foundations/angles.h"
#include "ui/panels/perfection_list.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Text keys in key order, from kDegreePerYear to kDegreePerYear + 3.
constexpr const char* kKeyNames[4] = {"Grau por ano", "Passo do Sol", "Arco Solar", "Naibod"};

QString signedArc(double arc) {
  const double size = std::fabs(arc);
  // The sign is written apart from the magnitude. From 99.5 degrees up, the pattern with capital G
  // is used; below that the one with g.
  const std::string text = formatAngle(size >= 99.5 ? "G\u00b0m's\"" : "g\u00b0m's\"", size);
  return QString(arc < 0 ? "-" : "+") + QString::fromStdString(text);
}

}  // namespace

SymbolicPanel::SymbolicPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("SymbolicPanel");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(4);
  title_ = new QLabel(this);
  title_->setObjectName("LBArcosSimbolicos");
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  column->addWidget(title_);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(2);
  for (int i = 0; i < 4; ++i) {
    names_[at(i)] = new QLabel(this);
    values_[at(i)] = new QLabel(this);
    // Object names carry the key number, not the position 0..3.
    names_[at(i)]->setObjectName(QString("LBArco%1").arg(kDegreePerYear + i));
    values_[at(i)]->setObjectName(QString("LBValorArco%1").arg(kDegreePerYear + i));
    values_[at(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(names_[at(i)], i, 0);
    grid->addWidget(values_[at(i)], i, 1);
  }
  grid->setColumnStretch(2, 1);
  column->addLayout(grid);
  direction_ = new QLabel(this);
  direction_->setObjectName("LBSentidoDirecao");
  column->addWidget(direction_);
  perfectionsTitle_ = new QLabel(this);
  perfectionsTitle_->setObjectName("LBPerfeicoesSimb");
  perfectionsTitle_->setFont(bold);
  column->addWidget(perfectionsTitle_);
  perfections_ = new PerfectionList(this, "DGPerfeicoesSimb");
  column->addWidget(perfections_, 1);
  connect(perfections_, &PerfectionList::momentChosen, this, &SymbolicPanel::momentChosen);
  applyLanguage();
}

void SymbolicPanel::applyLanguage() {
  title_->setText(textOf("ArcosSimbolicos"));
  for (int i = 0; i < 4; ++i) names_[at(i)]->setText(textOf(kKeyNames[i]));
  perfectionsTitle_->setText(textOf("PerfeicoesAno"));
  perfections_->applyLanguage();
  showValues();
}

void SymbolicPanel::showArcs(const SymbolicArcs& arcs, int key, int sign, const ChartRecord& directed,
                             const std::vector<Perfection>& perfections) {
  arcs_ = arcs;
  // An unknown key falls back to kDegreePerYear. Any negative sign becomes -1, and zero or
  // positive becomes +1.
  key_ = isSymbolicDirection(key) ? key : kDegreePerYear;
  sign_ = sign < 0 ? -1 : 1;
  perfections_->showPerfections(perfections, directed);
  showValues();
}

QString SymbolicPanel::arcText(int key) const {
  // Reads back the text already shown, so it matches the screen. Keys outside the four give an
  // empty string.
  return isSymbolicDirection(key) ? values_[at(key - kDegreePerYear)]->text() : QString();
}

void SymbolicPanel::showValues() {
  // The key in force in bold, its arc with the direction's sign; the others as they stand.
  for (int i = 0; i < 4; ++i) {
    const int key = kDegreePerYear + i;
    // Only the key in force takes the direction's sign. For example, with solar arc in force, sign
    // -1 and an arc of 32.5, that value shows with a minus, while the other three keep their own
    // sign.
    const double arc = (key == key_ ? sign_ : 1) * arcs_.of(key);
    values_[at(i)]->setText(signedArc(arc));
    // Bold is set or cleared on every pass, so moving the key in force also unbolds the previous
    // pair.
    for (QLabel* l : {names_[at(i)], values_[at(i)]}) {
      QFont f = l->font();
      f.setBold(key == key_);
      l->setFont(f);
    }
  }
  direction_->setText(textOf(sign_ > 0 ? "popMovimentoDireto" : "popMovimentoConverso"));
}

}  // namespace velorin
