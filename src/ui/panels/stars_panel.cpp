#include "ui/panels/stars_panel.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "drawing/chart_panels.h"
#include "foundations/angles.h"
#include "ui/panels/natal_points_grid.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }
QString q(const std::string& s) { return QString::fromStdString(s); }

// The star's name takes what the twelve natal columns leave.
NatalPointsGrid starGrid(int width) {
  NatalPointsGrid g;
  g.longitudeWidth = 0;
  g.rowHeight = StarGrid::kRowHeight;
  g.headerHeight = StarGrid::kRowHeight + 2;
  g.labelWidth = std::max(80, width - 12 * g.pointWidth);
  return g;
}

// The detail labels: caption name, caption key, value name, hint key.
struct Detail {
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
  QString letter = d.letter == 80 ? QString("80") : QString(greekLetterName(d.letter));
  letter += q(d.suffix);
  QString inside = letter;
  if (d.constellation != 0) inside += " - " + QString(constellationName(d.constellation));
  if (inside.trimmed().isEmpty()) inside = q(star.designation);
  return " " + q(star.name) + "   [ " + inside.trimmed() + " ]";
}

// --- StarGrid ------------------------------------------------------------------------------------

StarGrid::StarGrid(QWidget* parent) : QWidget(parent) {
  setObjectName("DGEstrelas");
  setFocusPolicy(Qt::ClickFocus);
  scroll_ = new QScrollBar(Qt::Vertical, this);
  connect(scroll_, &QScrollBar::valueChanged, this, [this] { update(); });
  setMinimumSize(starGrid(0).width() + scroll_->sizeHint().width() + 1,
                 starGrid(0).height(6));
}

int StarGrid::gridWidth() const { return width() - scroll_->sizeHint().width() - 1; }

int StarGrid::visibleRows() const {
  return std::max(1, (height() - starGrid(0).headerHeight - 1) / kRowHeight);
}

int StarGrid::firstRow() const { return scroll_->value() + 1; }

const FixedStar* StarGrid::starAt(int row) const {
  if (!stars_ || row < 1 || row > rowCount()) return nullptr;
  const int index = order_[at(row - 1)];
  return index >= 0 && index < static_cast<int>(stars_->size()) ? &(*stars_)[at(index)] : nullptr;
}

void StarGrid::setStars(const std::vector<FixedStar>* stars, std::vector<int> order) {
  stars_ = stars;
  order_ = stars ? std::move(order) : std::vector<int>{};
  row_ = 1;
  scroll_->setValue(0);
  updateScrollBar();
  update();
}

void StarGrid::selectRow(int row) {
  if (rowCount() == 0) return;
  row_ = std::clamp(row, 1, rowCount());
  // The selected row is brought into view.
  if (row_ < firstRow()) scroll_->setValue(row_ - 1);
  else if (row_ >= firstRow() + visibleRows()) scroll_->setValue(row_ - visibleRows());
  update();
  emit rowSelected(row_);
}

void StarGrid::updateScrollBar() {
  const int visible = visibleRows();
  scroll_->setRange(0, std::max(0, rowCount() - visible));
  scroll_->setPageStep(visible);
}

void StarGrid::resizeEvent(QResizeEvent*) {
  scroll_->setGeometry(gridWidth() + 1, 0, scroll_->sizeHint().width(), height());
  updateScrollBar();
}

void StarGrid::wheelEvent(QWheelEvent* event) {
  scroll_->setValue(scroll_->value() - event->angleDelta().y() / 40);
}

void StarGrid::mousePressEvent(QMouseEvent* event) {
  const NatalPointsGrid grid = starGrid(gridWidth());
  const int row = grid.rowAt(static_cast<int>(event->position().y()));
  selectRow(row == 0 ? 1 : row + firstRow() - 1);
}

void StarGrid::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up: selectRow(row_ - 1); break;
    case Qt::Key_Down: selectRow(row_ + 1); break;
    case Qt::Key_PageUp: selectRow(row_ - visibleRows()); break;
    case Qt::Key_PageDown: selectRow(row_ + visibleRows()); break;
    case Qt::Key_Home: selectRow(1); break;
    case Qt::Key_End: selectRow(rowCount()); break;
    default: QWidget::keyPressEvent(event);
  }
}

void StarGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  Canvas c{painter, Surface::Screen};
  painter.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
  const NatalPointsGrid grid = starGrid(gridWidth());
  const int shown = std::min(visibleRows(), std::max(0, rowCount() - firstRow() + 1));
  drawNatalPointsFrame(c, grid, shown, textOf("Estrela"));
  for (int i = 1; i <= shown; ++i) {
    const int row = firstRow() + i - 1;
    const FixedStar* star = starAt(row);
    const int y = grid.rowTop(i);
    if (row == row_) fillRect(c, {1, y + 1, grid.width() - 1, y + grid.rowHeight - 1}, 0xF0E0D0);
    drawFittedText(c, {3, y + 1, grid.left(1) - 1, y + grid.rowHeight - 1}, q(star->name), 12,
                   0x303030, 1);
    for (int k = 1; k <= 12; ++k) drawAspectCell(c, grid, i, k, star->kind[at(k)], 0, false);
  }
}

// --- StarsPanel ----------------------------------------------------------------------------------

StarsPanel::StarsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("StarsPanel");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(3);

  auto* sorts = new QHBoxLayout;
  auto* group = new QButtonGroup(this);
  int tag = 0;
  for (QToolButton** b : {&alphabetical_, &zodiacal_}) {
    *b = new QToolButton(this);
    (*b)->setObjectName(tag == 0 ? "BTSortAlfaEstrela" : "BTSortZodEstrela");
    (*b)->setCheckable(true);
    group->addButton(*b, tag++);
    sorts->addWidget(*b);
  }
  sorts->addStretch(1);
  alphabetical_->setChecked(true);
  connect(group, &QButtonGroup::idClicked, this, [this](int sort) {
    if (sort == sort_) return;
    setSort(sort);
    emit sortChosen(sort);
  });
  column->addLayout(sorts);

  grid_ = new StarGrid(this);
  column->addWidget(grid_, 1);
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
  figures->setColumnStretch(1, 1);
  figures->setColumnStretch(3, 1);
  column->addLayout(figures);
  applyLanguage();
}

void StarsPanel::applyLanguage() {
  alphabetical_->setText(textOf("Alfabetica"));
  alphabetical_->setToolTip(textOf("Ordem Alfabetica"));
  zodiacal_->setText(textOf("Zodiacal"));
  zodiacal_->setToolTip(textOf("Ordem Zodiacal"));
  name_->setToolTip(textOf("HintEstrela"));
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
  sort_ = sort == 1 ? 1 : 0;
  (sort_ == 0 ? alphabetical_ : zodiacal_)->setChecked(true);
  grid_->setStars(&stars_, sort_ == 0 ? alphabeticalOrder(stars_) : zodiacalOrder(stars_));
  grid_->selectRow(1);
}

void StarsPanel::showStars(const std::vector<FixedStar>& stars, int sort) {
  stars_ = stars;
  setSort(sort);
}

void StarsPanel::clear() {
  stars_.clear();
  grid_->setStars(nullptr, {});
  showRow(0);
}

void StarsPanel::showRow(int row) {
  const FixedStar* s = grid_->starAt(row);
  name_->setText(s ? starTitle(*s) : QString());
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
