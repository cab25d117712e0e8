/*
 * Lists computed fixed stars in an aspect grid and shows the selected star's details below it.
 * StarsPanel keeps its own copy of the stars. setSort builds an index order over that copy,
 * alphabetical or zodiacal, and gives the grid a pointer to the copy together with that order, so
 * the grid reads stars through order_ without holding them. A row selection calls showRow, which
 * fills the title and six value labels from the star, or blanks them all when the row has no star.
 * applyLanguage refills captions and tooltips from textOf keys.
 */
#include "ui/panels/stars_panel.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

#include "drawing/chart_panels.h"
#include "foundations/angles.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }
QString q(const std::string& s) { return QString::fromStdString(s); }

// The detail labels: caption name, caption key, value name, hint key.
struct Detail {
  // Each entry holds the caption label's object name, the text key of its caption and the value
  // label's object name; the tooltips come from kHints in applyLanguage, matched by the same
  // position.
  const char *caption, *key, *value;
};
constexpr Detail kDetails[] = {
    {"GradIndLgEstrela", "Long", "LBLgEstrela"},
    {"GradIndLatEstrela", "Latit", "LBLatEstrela"},
    {"GradIndAREstrela", "AR", "LBAREstrela"},
    {"GradIndDeclEstrela", "Decl", "LBDeclEstrela"},
    {"GradIndCasaEstrela", "Casa", "LBCasaEstrela"},
    {"GradIndMagnitudeEstrela", "Magnitude", "LBMagnitudeEstrela"},
};

}  // namespace

QString starTitle(const FixedStar& star) {
  const Designation& d = star.parts;
  // A letter code of exactly 80 is shown as the digits themselves; every other code goes through
  // greekLetterName, and the suffix follows either way.
  QString letter = d.letter == 80 ? QString("80") : QString(greekLetterName(d.letter));
  letter += q(d.suffix);
  QString inside = letter;
  // A constellation code of 0 adds no constellation part.
  if (d.constellation != 0) inside += " - " + QString(constellationName(d.constellation));
  // When letter, suffix and constellation leave only blanks, the catalogue designation fills the
  // brackets instead.
  if (inside.trimmed().isEmpty()) inside = q(star.designation);
  return " " + q(star.name) + "   [ " + inside.trimmed() + " ]";
}

// --- StarGrid ------------------------------------------------------------------------------------

StarGrid::StarGrid(QWidget* parent) : AspectListGrid(parent, "DGEstrelas", "Estrela") {}

const FixedStar* StarGrid::starAt(int row) const {
  // Rows count from 1, so row 1 reads order_[0]; no store, row 0 or a row past rowCount gives
  // nullptr.
  if (!stars_ || row < 1 || row > rowCount()) return nullptr;
  const int index = order_[at(row - 1)];
  // The stored index is checked against the store's size, so an order that no longer fits the
  // stars gives nullptr.
  return index >= 0 && index < static_cast<int>(stars_->size()) ? &(*stars_)[at(index)] : nullptr;
}

void StarGrid::setStars(const std::vector<FixedStar>* stars, std::vector<int> order) {
  stars_ = stars;
  // A null store drops the order too, leaving zero rows, so starAt then gives nullptr for every
  // row.
  order_ = stars ? std::move(order) : std::vector<int>{};
  resetRows(static_cast<int>(order_.size()));
}

QString StarGrid::rowName(int row) const { return q(starAt(row)->name); }

// point indexes the star's kind array directly, one entry per natal point column.
int StarGrid::rowKind(int row, int point) const { return starAt(row)->kind[at(point)]; }

// --- StarsPanel ----------------------------------------------------------------------------------

StarsPanel::StarsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("StarsPanel");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(3);

  auto* sorts = new QHBoxLayout;
  sorts_ = std::make_unique<SortButtons>(this, sorts, "BTSortAlfaEstrela", "BTSortZodEstrela");
  sorts->addStretch(1);
  // A click on the sort already shown is ignored, so the order is rebuilt and sortChosen is
  // emitted only on a real change.
  connect(sorts_->group, &QButtonGroup::idClicked, this, [this](int sort) {
    if (sort == sort_) return;
    setSort(sort);
    emit sortChosen(sort);
  });
  column->addLayout(sorts);

  grid_ = new StarGrid(this);
  column->addWidget(grid_, 1);
  // Every row selection in the grid goes through showRow, which keeps the details in step with the
  // grid.
  connect(grid_, &StarGrid::rowSelected, this, &StarsPanel::showRow);

  name_ = new QLabel(this);
  name_->setObjectName("GradNomeEstrela");
  QFont bold = name_->font();
  bold.setBold(true);
  name_->setFont(bold);
  name_->setStyleSheet("color: #E6FFFF; background: #303030; padding: 2px;");
  column->addWidget(name_);

  auto* figures = new QGridLayout;
  figures->setHorizontalSpacing(6);
  figures->setVerticalSpacing(1);
  // Two details per grid row: detail i goes to row i/2, with its caption in column 2*(i%2) and its
  // value just right of it. For example, detail 3 (Decl) lands in row 1, columns 2 and 3.
  int i = 0;
  for (const Detail& d : kDetails) {
    auto* caption = new QLabel(this);
    caption->setObjectName(d.caption);
    auto* value = new QLabel(this);
    value->setObjectName(d.value);
    value->setStyleSheet("color: #303030;");
    figures->addWidget(caption, i / 2, 2 * (i % 2));
    figures->addWidget(value, i / 2, 2 * (i % 2) + 1);
    details_.emplace_back(caption, value);
    ++i;
  }
  // Only the two value columns stretch, so the captions keep their natural width.
  figures->setColumnStretch(1, 1);
  figures->setColumnStretch(3, 1);
  column->addLayout(figures);
  // Texts are set last, once every label they write to exists.
  applyLanguage();
}

void StarsPanel::applyLanguage() {
  sorts_->applyLanguage();
  name_->setToolTip(textOf("HintEstrela"));
  // kHints is indexed by the same i as kDetails and details_, so its six entries must keep that
  // order.
  static const char* const kHints[] = {"Longitude da estrela", "Latitude da estrela",
                                       "AscensaoRetaEstrela",  "DeclinacaoEstrela",
                                       "CasaDaEstrelaNoMapa",  "MagnitudeDaEstrela"};
  for (std::size_t i = 0; i < details_.size(); ++i) {
    details_[i].first->setText(textOf(kDetails[i].key) + " ");
    details_[i].second->setToolTip(textOf(kHints[i]));
  }
  grid_->update();
}

void StarsPanel::setSort(int sort) {
  // Any sort other than 1 becomes 0, alphabetical.
  sort_ = sort == 1 ? 1 : 0;
  sorts_->check(sort_);
  // The grid keeps a pointer into stars_. showStars replaces stars_ first and then calls this, so
  // the grid always gets an order built over the current contents.
  grid_->setStars(&stars_, sort_ == 0 ? alphabeticalOrder(stars_) : zodiacalOrder(stars_));
  grid_->selectRow(1);
}

void StarsPanel::showStars(const std::vector<FixedStar>& stars, int sort) {
  stars_ = stars;
  setSort(sort);
}

void StarsPanel::clear() {
  stars_.clear();
  // The grid is emptied before showRow(0), so starAt finds no star and every detail label is
  // blanked.
  grid_->setStars(nullptr, {});
  showRow(0);
}

void StarsPanel::showRow(int row) {
  const FixedStar* s = grid_->starAt(row);
  name_->setText(s ? starTitle(*s) : QString());
  // The texts follow kDetails' order. The magnitude uses the shortest exact form, so 1.25 shows as
  // " 1.25".
  const QString texts[] = {
      s ? q(formatAngle(" g S m", s->longitude)) : QString(),
      s ? q(formatAngle(" g Y m", s->latitude)) : QString(),
      s ? q(formatAngle(" G\u00ba m", s->rightAscension)) : QString(),
      s ? q(formatAngle(" g Y m", s->declination)) : QString(),
      s ? houseLabel(s->house) : QString(),
      s ? " " + QString::number(s->magnitude, 'g', QLocale::FloatingPointShortest) : QString()};
  for (std::size_t i = 0; i < details_.size(); ++i) details_[i].second->setText(texts[i]);
}

}  // namespace velorin
