/*
 * Drives the birth-time rectification tab. Without a stored chart key it shows only a message and,
 * when a chart is loaded, a button asking to store it; otherwise it shows the wheel, a histogram
 * of trial scores, the best time found, a fact entry row, the fact list, the fact's importance,
 * its aspect grid with an indicator of the chosen aspect, and a table of selected aspects with
 * their weights. The facts live in facts_, with current_ as the index of the shown fact (-1 for
 * none). Every edit goes through changed(), which marks the list dirty, rebuilds all views from
 * the current fact via refresh() and emits factsChanged; markSaved clears the dirty mark. Scores
 * come in through showScores, and the graph's context menu asks for a scale change through
 * scaleChosen.
 */
#include "ui/panels/rectification_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "drawing/chart_panels.h"
#include "drawing/glyphs.h"
#include "foundations/calendar.h"
#include "ui/image_control.h"
#include "ui/panels/natal_points_grid.h"
#include "ui/startup_windows.h"

namespace velorin {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Geometry of the fact's aspect grid: one row per fact point and one narrow column per body.
NatalPointsGrid factGrid() {
  NatalPointsGrid g;
  g.labelWidth = 44;
  g.longitudeWidth = 51;
  g.points = kFactBodies;
  g.pointWidth = 21;
  g.rowHeight = 19;
  return g;
}

// Indices 0..3 are the importance values stored in a fact; the short keys are used in the fact
// list.
constexpr const char* kImportanceKeys[4] = {"Sem importancia", "Pouco importante", "Importante",
                                            "Muito importante"};
constexpr const char* kImportanceShortKeys[4] = {"Sem Imp", "Pouco", "Import", "Muito"};

// The signed orb as the indicator and the selected list show it: "+" for zero and above.
QString orbText(int orb) { return (orb >= 0 ? "+" : "") + QString::number(orb) + QString::fromUtf8("\u00b0"); }

QLabel* named(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  return l;
}

QTableWidget* table(QWidget* parent, const char* name, int columns) {
  auto* t = new QTableWidget(0, columns, parent);
  t->setObjectName(name);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->verticalHeader()->hide();
  t->verticalHeader()->setDefaultSectionSize(18);
  t->horizontalHeader()->setMinimumSectionSize(20);
  t->horizontalHeader()->setFixedHeight(20);
  return t;
}

QTableWidgetItem* cell(const QString& text, const QFont* font = nullptr) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignCenter);
  if (font) item->setFont(*font);
  return item;
}

QFont glyphFont(const char* family, int pixels) {
  QFont f(family);
  f.setPixelSize(pixels);
  return f;
}

}  // namespace

// --- DGAspRetif -------------------------------------------------------------------------------

FactAspectGrid::FactAspectGrid(QWidget* parent) : QWidget(parent) {
  setObjectName("DGAspRetif");
  setFixedSize(factGrid().width() + 1, factGrid().height(kFactPoints));
}

// Every refresh calls this, so each change of the current fact or of its data clears the chosen
// cell and hides the indicator.
void FactAspectGrid::setFact(const Fact* fact) {
  fact_ = fact;
  point_ = body_ = 0;
  update();
}

// s is an angle number (1..kAnglePoints) and c a body number; chosen() lets the panel update its
// indicator.
void FactAspectGrid::choose(int s, int c) {
  point_ = s;
  body_ = c;
  update();
  emit chosen();
}

// Grid rows 3..6 hold the angles, so s = row - 2. Columns are pointWidth wide starting at left(2);
// for example, x = left(2) + 45 with a width of 21 gives 45 / 21 + 1 = 3. s and c are written even
// when the result is false.
bool FactAspectGrid::cellAt(QPoint p, int& s, int& c) const {
  const NatalPointsGrid g = factGrid();
  const int row = g.rowAt(p.y());
  s = row - 2;  // rows 3..6 are the angles
  c = p.x() < g.left(2) ? 0 : (p.x() - g.left(2)) / g.pointWidth + 1;
  return fact_ && s >= 1 && s <= kAnglePoints && c >= 1 && c <= kFactBodies;
}

void FactAspectGrid::mousePressEvent(QMouseEvent* event) {
  int s = 0, c = 0;
  // Only a cell that holds an aspect (non-zero kind) can be chosen; the angle number is turned
  // back into its grid row for the lookup.
  if (cellAt(event->position().toPoint(), s, c) && fact_->analysis.kind[at(factPointOfAngle(s))][at(c)] != 0)
    choose(s, c);
}

void FactAspectGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
  // The press handler runs first, so a double click on an aspect cell chooses it and then asks for
  // its selection.
  if (point_ != 0) emit selectWanted();
}

void FactAspectGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  Canvas c{painter, Surface::Screen};
  const NatalPointsGrid g = factGrid();
  drawNatalPointsFrame(c, g, kFactPoints, textOf("Ponto"));
  if (!fact_) return;
  for (int p = 1; p <= kFactPoints; ++p) {
    const int y = g.rowTop(p);
    drawFittedText(c, {1, y + 1, g.left(1) - 1, y + g.rowHeight - 1}, textOf(factPointKey(p)), 11, 0x000000);
    drawLongitudeCell(c, g, p, fact_->analysis.longitude[at(p)], 0x303030);
    for (int b = 1; b <= kFactBodies; ++b) {
      // Only angle rows (s >= 1) can hold selected aspects; for the other rows s is 0 or negative.
      const int s = p - 2;
      const bool selected = s >= 1 && fact_->isSelected(s, b);
      drawAspectCell(c, g, p, b, fact_->analysis.kind[at(p)][at(b)], 5, selected);
      if (s == point_ && b == body_) {
        // The chosen cell is the column of body b, framed 2 px in blue.
        const int x = g.left(b + 1);
        frameRect(c, {x + 1, y + 1, x + g.pointWidth - 1, y + g.rowHeight - 1}, 0x0000C0, 2);
      }
    }
  }
}

// --- IMGrafRetif ------------------------------------------------------------------------------

RectificationGraph::RectificationGraph(QWidget* parent) : QWidget(parent) {
  setObjectName("IMGrafRetif");
  // 21 buckets, each 12 px wide.
  setFixedSize(21 * 12, 120);
  menu_ = new QMenu(this);
  menu_->setObjectName("PopupMenuGrafRetif");
  const char* names[2] = {"imGraus", "imMinutos"};
  for (int scale = 0; scale < 2; ++scale) {
    QAction* a = menu_->addAction(QString());
    a->setObjectName(names[scale]);
    a->setCheckable(true);
    // Scale 0 is degrees and scale 1 is minutes, matching the order of the actions.
    connect(a, &QAction::triggered, this, [this, scale] { emit scaleChosen(scale); });
  }
}

void RectificationGraph::setHistogram(const RectificationHistogram& h, int scale) {
  histogram_ = h;
  scale_ = scale;
  update();
}

void RectificationGraph::contextMenuEvent(QContextMenuEvent* event) {
  const QList<QAction*> items = menu_->actions();
  // Texts and check marks are set each time the menu pops up, so they follow the current language
  // and scale.
  items[0]->setText("&" + textOf("Graus"));
  items[1]->setText("&" + textOf("Minutos"));
  for (int i = 0; i < 2; ++i) items[i]->setChecked(i == scale_);
  menu_->popup(event->globalPos());
}

void RectificationGraph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Canvas c{painter, Surface::Screen};
  // The bottom 22 px are the grey axis band holding the labels.
  const int h = height(), axis = 22;
  const int peak = histogram_.peak();
  for (int k = 1; k <= 21; ++k) {
    const int x = 12 * (k - 1);
    // Bucket 11, the middle one, has its own ground colour; the other buckets alternate between
    // two greys.
    const Colour ground = k == 11 ? 4745798 : (k % 2 == 1 ? 0x646464 : 0x6A6A6A);
    fillRect(c, {x, 0, x + 11, h - axis}, ground);
    const int value = histogram_.bucket[at(k - 1)];
    // Bars scale to the largest bucket; for example, value 3 of largest 6 at height 120 gives 3 *
    // 98 / 6 = 49 px. The max(1, ...) keeps an all-zero histogram from dividing by zero.
    const int bar = value * (h - axis) / std::max(1, histogram_.largest);
    if (bar <= 0) continue;
    const int index = k - 1;
    // With no peak (negative index) every bar gets the same colour; otherwise the peak bucket and
    // its two neighbours are highlighted.
    const Colour colour = peak < 0                         ? 10550893
                          : index == peak                  ? 0x8CE6FF
                          : std::abs(index - peak) == 1    ? 0x81FED9
                                                           : 10550893;
    fillRect(c, {x + 1, h - axis - bar, x + 10, h - axis}, colour);
  }
  fillRect(c, {0, h - axis + 1, width(), h}, 0xC0C0C0);
  DefineFonte(c, "Arial", -9, 0, 0x000000);
  for (int k = 1; k <= 21; k += 2) {
    // Labels go on every other bucket, from -10 to 10 around the middle; on the minutes scale they
    // read -40 to 40.
    const int value = (k - 11) * (scale_ == 1 ? 4 : 1);
    const int x = 12 * (k - 1);
    TextoNaCaixa(c, 0, {x - 6, h - axis + 2, x + 17, h - 2}, QString::number(value));
  }
}

// --- PNRetificacao ----------------------------------------------------------------------------

RectificationPanel::RectificationPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("RectificationPanel");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  message_ = named(this, "MensagemDisable");
  message_->setWordWrap(true);
  message_->setTextFormat(Qt::RichText);
  message_->setAlignment(Qt::AlignCenter);
  message_->setMargin(24);
  outer->addWidget(message_);
  // What the message asks for, at hand: the chart stored in the chart table.
  storeChart_ = new QPushButton(this);
  storeChart_->setObjectName("BTGravaMapaRetif");
  outer->addWidget(storeChart_, 0, Qt::AlignHCenter);
  connect(storeChart_, &QPushButton::clicked, this, &RectificationPanel::storeChartWanted);
  body_ = new QWidget(this);
  outer->addWidget(body_, 1);

  auto* columns = new QHBoxLayout(body_);
  columns->setContentsMargins(2, 2, 2, 2);
  columns->setSpacing(6);
  auto* left = new QVBoxLayout;
  wheel_ = new ImageControl("IMRetif", body_);
  left->addWidget(wheel_, 0, Qt::AlignHCenter);
  left->addStretch(1);
  graph_ = new RectificationGraph(body_);
  left->addWidget(graph_, 0, Qt::AlignHCenter);
  best_ = named(body_, "LBMelhorHora");
  best_->setAlignment(Qt::AlignCenter);
  best_->setWordWrap(true);
  left->addWidget(best_);
  columns->addLayout(left, 0);

  auto* right = new QVBoxLayout;
  right->setSpacing(3);
  auto caption = [this](const char* key) {
    QLabel* l = named(body_, key);
    // applyLanguage reads this property back to retranslate each caption.
    l->setProperty("key", key);
    captions_.push_back(l);
    return l;
  };
  auto* entry = new QHBoxLayout;
  entry->addWidget(caption("Fato"));
  description_ = new QComboBox(body_);
  description_->setObjectName("CBXFatoRetif");
  description_->setEditable(true);
  // Typed descriptions are used as they are and never added to the preset items.
  description_->setInsertPolicy(QComboBox::NoInsert);
  description_->setMinimumContentsLength(14);
  description_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  entry->addWidget(description_, 1);
  entry->addWidget(caption("Data"));
  date_ = new QLineEdit(body_);
  date_->setObjectName("EDDataRetif");
  date_->setInputMask("99.99.9999");
  date_->setFixedWidth(84);
  entry->addWidget(date_);
  birthTime_ = named(body_, "LBHoraRetif");
  entry->addWidget(birthTime_);
  ok_ = new QPushButton(body_);
  ok_->setObjectName("BTOKFatoRetif");
  ok_->setFixedWidth(44);
  entry->addWidget(ok_);
  right->addLayout(entry);

  list_ = table(body_, "DGListaFatosRetif", 4);
  list_->setMinimumHeight(100);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The filter routes the Delete key and weight digits typed in both tables.
  list_->installEventFilter(this);
  right->addWidget(list_, 2);

  auto* importanceRow = new QHBoxLayout;
  importanceRow->addWidget(caption("GrauImportanciaFato"));
  importance_ = new QComboBox(body_);
  importance_->setObjectName("CBXImportanciaRetif");
  for (int i = 0; i < 4; ++i) importance_->addItem(QString());
  importanceRow->addWidget(importance_, 1);
  save_ = new QPushButton(body_);
  save_->setObjectName("BTGravaRetif");
  importanceRow->addWidget(save_);
  right->addLayout(importanceRow);

  QLabel* hint = caption("DicasSignificadores");
  hint->setWordWrap(true);
  right->addWidget(hint);
  auto* grids = new QHBoxLayout;
  aspects_ = new FactAspectGrid(body_);
  grids->addWidget(aspects_, 0, Qt::AlignTop);
  auto* indicator = new QVBoxLayout;
  indicator->setSpacing(1);
  indicatorPoint_ = named(body_, "LBIndPro");
  indicatorAspect_ = named(body_, "LBAspRetif");
  indicatorAspect_->setFont(glyphFont(kFontSymbols, 16));
  indicatorBody_ = named(body_, "LBPlanRetif");
  indicatorBody_->setFont(glyphFont(kFontLabels, 16));
  indicatorOrb_ = named(body_, "LBDistAspRetif");
  include_ = new QToolButton(body_);
  include_->setObjectName("BTIncluir");
  for (QWidget* w : std::initializer_list<QWidget*>{indicatorPoint_, indicatorAspect_, indicatorBody_, indicatorOrb_, include_})
    indicator->addWidget(w, 0, Qt::AlignHCenter);
  indicator->addStretch(1);
  grids->addLayout(indicator);
  grids->addStretch(1);
  right->addLayout(grids);

  right->addWidget(caption("AspSelec"));
  selected_ = table(body_, "DGAspSelec", 5);
  selected_->setMinimumHeight(80);
  selected_->installEventFilter(this);
  right->addWidget(selected_, 1);
  columns->addLayout(right, 1);

  // The 24 preset items must exist before applyLanguage, which sets the text of items 0..23.
  for (int i = 1; i <= 24; ++i) description_->addItem(QString());
  connect(ok_, &QPushButton::clicked, this, [this] { addFact(description_->currentText(), date_->text()); });
  connect(date_, &QLineEdit::returnPressed, ok_, &QPushButton::click);
  connect(description_->lineEdit(), &QLineEdit::returnPressed, ok_, &QPushButton::click);
  // Skipping the row already current keeps the panel's own setCurrentCell from triggering a second
  // refresh.
  connect(list_, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (row >= 0 && row != current_) selectFact(row);
  });
  connect(list_, &QWidget::customContextMenuRequested, this, [this](QPoint p) {
    QMenu menu(this);
    QAction* remove = menu.addAction(textOf("popExcluir Fato"));
    remove->setObjectName("imExcluirFato");
    // Deletes the current fact, which follows the clicked row because a click changes the current
    // cell first.
    if (menu.exec(list_->viewport()->mapToGlobal(p)) == remove) deleteFact(current_);
  });
  // activated fires only on user choice, so refresh's setCurrentIndex does not write the
  // importance back.
  connect(importance_, &QComboBox::activated, this, [this](int i) { setImportance(i); });
  connect(save_, &QPushButton::clicked, this, &RectificationPanel::saveWanted);
  connect(aspects_, &FactAspectGrid::chosen, this, &RectificationPanel::showIndicator);
  connect(aspects_, &FactAspectGrid::selectWanted, this, &RectificationPanel::selectChosenAspect);
  connect(include_, &QToolButton::clicked, this, &RectificationPanel::selectChosenAspect);
  connect(selected_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    if (column == 4) cycleWeight(row);
  });
  connect(graph_, &RectificationGraph::scaleChosen, this, &RectificationPanel::scaleChosen);
  // Headless runs answer yes without a dialog; deleteFact asks only while confirm is set.
  confirm = [this](const QString& question) {
    if (headlessPlatform()) return true;
    return QMessageBox::question(this, windowTitle(), question, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
  };
  applyLanguage();
  // An empty context leaves the panel disabled, with no store button, until the first real open.
  open({}, nullptr);
}

void RectificationPanel::resizeEvent(QResizeEvent*) {
  // The wheel keeps its square above the graph, within two fifths of the width.
  const int side = std::clamp(std::min(height() - graph_->height() - 44, width() * 2 / 5), 200, 600);
  wheel_->setFixedSize(side, side);
}

bool RectificationPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (watched == list_ && key->key() == Qt::Key_Delete) {
    deleteFact(current_);
    return true;
  }
  // In the selected table, Delete removes the current row's aspect and a printable key is taken as
  // a weight, which typeWeight refuses with a beep unless it is 0..3.
  if (watched == selected_ && selected_->currentRow() >= 0) {
    if (key->key() == Qt::Key_Delete) {
      unselectAspect(selected_->currentRow());
      return true;
    }
    if (!key->text().isEmpty() && key->text()[0].isPrint()) {
      typeWeight(selected_->currentRow(), key->text());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void RectificationPanel::open(const Context& context, const std::vector<Fact>* facts) {
  context_ = context;
  // Enabled only when a natal chart is loaded and has a positive chart key.
  enabled_ = context.natal && context.natal->birth.chartId > 0;
  // A null facts pointer keeps the current list, index and dirty mark; applyLanguage reopens this
  // way.
  if (facts) {
    facts_ = *facts;
    current_ = facts_.empty() ? -1 : 0;
    dirty_ = false;
  }
  // Without a chart key nothing is computed or saved: the message says why.
  message_->setVisible(!enabled_);
  storeChart_->setVisible(!enabled_ && context.natal);
  body_->setVisible(enabled_);
  if (context.natal && !enabled_)
    message_->setText("<b>" + textOf("MapaNaoLido") + "</b><br><br>" +
                      QString::fromStdString(context.natal->birth.name).toHtmlEscaped() + "<BR>" + textOf("RetifGravado1") +
                      " " + textOf("RetifGravado2") + "<BR>" + textOf("RetifGravado3"));
  if (context.natal) {
    birthTime_->setText(QString::fromStdString(context.natal->birth.timeText));
    if (facts_.empty()) {
      // The entry date starts at today's date in the user's date order, with its leading sign
      // removed because the input mask holds digits only.
      std::string today = dateFromInternal(context.dateOrder, todayText());
      if (!today.empty() && (today.front() == '+' || today.front() == '-')) today.erase(0, 1);
      date_->setText(QString::fromStdString(today));
    }
  }
  refresh();
}

Fact* RectificationPanel::current() {
  return current_ >= 0 && current_ < static_cast<int>(facts_.size()) ? &facts_[at(current_)] : nullptr;
}

bool RectificationPanel::addFact(const QString& description, const QString& date) {
  if (!enabled_ || !context_.natal) return false;
  // The entry has no sign, so "+" is put in front before the text is converted to the internal
  // date form.
  const std::string internal = dateToInternal(context_.dateOrder, ("+" + date.trimmed()).toStdString());
  const FactRefusal r = velorin::addFact(facts_, *context_.natal, description.trimmed().toStdString(),
                                         internal, context_.flags, context_.aspects);
  // Any refusal beeps and adds nothing; a bad date also puts the cursor back in the date field
  // with its text selected.
  if (r != FactRefusal::None) {
    QApplication::beep();
    if (r == FactRefusal::BadDate) {
      date_->setFocus();
      date_->selectAll();
    }
    return false;
  }
  // The new fact is appended, so it becomes the current fact.
  current_ = static_cast<int>(facts_.size()) - 1;
  changed();
  return true;
}

void RectificationPanel::selectFact(int index) {
  if (index < 0 || index >= static_cast<int>(facts_.size())) return;
  current_ = index;
  refresh();
}

bool RectificationPanel::deleteFact(int index) {
  if (!enabled_ || index < 0 || index >= static_cast<int>(facts_.size())) return false;
  if (confirm && !confirm(textOf("ApagarFato"))) return false;
  facts_.erase(facts_.begin() + index);
  // The fact at the same position becomes current, or the new last fact; deleting the only fact
  // leaves -1.
  current_ = std::min(index, static_cast<int>(facts_.size()) - 1);
  changed();
  return true;
}

bool RectificationPanel::setImportance(int importance) {
  Fact* f = current();
  if (!f || importance < 0 || importance > 3) return false;
  f->importance = importance;
  changed();
  return true;
}

bool RectificationPanel::selectChosenAspect() {
  Fact* f = current();
  // Beeps when there is no current fact or when selectAspect refuses the chosen point and body.
  if (!f || !selectAspect(*f, aspects_->chosenPoint(), aspects_->chosenBody())) {
    QApplication::beep();
    return false;
  }
  changed();
  return true;
}

bool RectificationPanel::unselectAspect(int row) {
  Fact* f = current();
  if (!f || row < 0 || row >= static_cast<int>(f->selected.size())) return false;
  // Each selection code packs an angle and a body, which selectionPoint and selectionBody unpack.
  const int code = f->selected[at(row)];
  velorin::unselectAspect(*f, selectionPoint(code), selectionBody(code));
  changed();
  return true;
}

bool RectificationPanel::typeWeight(int row, const QString& text) {
  Fact* f = current();
  // Only a single digit from 0 to 3 is accepted as a weight.
  const bool digit = text.size() == 1 && text[0] >= '0' && text[0] <= '3';
  if (!f || row < 0 || row >= static_cast<int>(f->selected.size()) || !digit) {
    QApplication::beep();
    selected_->setFocus();
    return false;
  }
  const int code = f->selected[at(row)];
  f->weight[at(selectionPoint(code))][at(selectionBody(code))] = text[0].digitValue();
  changed();
  // refresh has rebuilt the table, so the cursor is put back on the weight column of the same row.
  selected_->setCurrentCell(row, 4);
  return true;
}

void RectificationPanel::cycleWeight(int row) {
  Fact* f = current();
  if (!f || row < 0 || row >= static_cast<int>(f->selected.size())) return;
  const int code = f->selected[at(row)];
  const int w = f->weight[at(selectionPoint(code))][at(selectionBody(code))];
  // The weight cycles 0, 1, 2, 3 and back to 0.
  typeWeight(row, QString::number((w + 1) % 4));
}

void RectificationPanel::changed() {
  dirty_ = true;
  refresh();
  emit factsChanged();
}

void RectificationPanel::markSaved() {
  dirty_ = false;
  refresh();
}

void RectificationPanel::refresh() {
  showFactList();
  const Fact* f = current();
  aspects_->setFact(f);
  importance_->setEnabled(f != nullptr);
  if (f) importance_->setCurrentIndex(f->importance);
  showSelections();
  showIndicator();
  // A chart whose last fact went is saved too: its stored rows and mark go.
  save_->setEnabled(enabled_ && (!facts_.empty() || dirty_));
}

void RectificationPanel::showFactList() {
  // Blocks currentCellChanged while the rows are rebuilt, so setCurrentCell below does not call
  // selectFact.
  QSignalBlocker block(list_);
  list_->setRowCount(static_cast<int>(facts_.size()));
  for (int i = 0; i < static_cast<int>(facts_.size()); ++i) {
    const Fact& f = facts_[at(i)];
    std::string date = dateFromInternal(context_.dateOrder, f.dateText);
    // A leading '-' marks a date before the common era and is shown as the " AC" suffix; either
    // sign is then removed.
    const bool bc = !date.empty() && date.front() == '-';
    if (!date.empty() && (date.front() == '-' || date.front() == '+')) date.erase(0, 1);
    list_->setItem(i, 0, cell(QString::number(i + 1)));
    auto* text = new QTableWidgetItem(QString::fromStdString(f.description));
    list_->setItem(i, 1, text);
    list_->setItem(i, 2, cell(QString::fromStdString(date) + (bc ? textOf(" AC") : QString())));
    // Out-of-range importances are clamped to 0..3 before the key is looked up.
    list_->setItem(i, 3, cell(textOf(kImportanceShortKeys[std::clamp(f.importance, 0, 3)])));
  }
  if (current_ >= 0) {
    list_->setCurrentCell(current_, 1);
    // The last facts stay in view.
    list_->scrollToItem(list_->item(current_, 1));
  }
}

void RectificationPanel::showSelections() {
  QSignalBlocker block(selected_);
  const Fact* f = current();
  const int rows = f ? static_cast<int>(f->selected.size()) : 0;
  selected_->setRowCount(rows);
  const QFont aspectGlyphs = glyphFont(kFontSymbols, 14), bodyGlyphs = glyphFont(kFontLabels, 15);
  for (int r = 0; r < rows; ++r) {
    const int code = f->selected[at(r)];
    const int s = selectionPoint(code), c = selectionBody(code);
    // kind is looked up by the angle's grid row, while orb and weight are indexed by the angle
    // number s itself.
    const int kind = f->analysis.kind[at(factPointOfAngle(s))][at(c)];
    selected_->setItem(r, 0, cell(textOf(factPointKey(factPointOfAngle(s)))));
    selected_->setItem(r, 1, cell(kind > 0 ? QString(aspectGlyph(kind)) : QString(), &aspectGlyphs));
    selected_->setItem(r, 2, cell(QString(bodyGlyph(c)), &bodyGlyphs));
    // Without an aspect the glyph is left blank and the orb shows "-".
    selected_->setItem(r, 3, cell(kind > 0 ? orbText(f->analysis.orb[at(s)][at(c)]) : QString("-")));
    QTableWidgetItem* weight = cell(QString::number(f->weight[at(s)][at(c)]));
    selected_->setItem(r, 4, weight);
  }
}

void RectificationPanel::showIndicator() {
  const Fact* f = current();
  const int s = aspects_->chosenPoint(), c = aspects_->chosenBody();
  // Hidden while nothing is chosen or the aspect chosen is selected already.
  const bool shown = f && s > 0 && !f->isSelected(s, c);
  for (QWidget* w : std::initializer_list<QWidget*>{indicatorPoint_, indicatorAspect_, indicatorBody_, indicatorOrb_, include_})
    w->setVisible(shown);
  if (!shown) return;
  indicatorPoint_->setText(textOf(factPointKey(factPointOfAngle(s))));
  indicatorAspect_->setText(QString(aspectGlyph(f->analysis.kind[at(factPointOfAngle(s))][at(c)])));
  indicatorBody_->setText(QString(bodyGlyph(c)));
  indicatorOrb_->setText(orbText(f->analysis.orb[at(s)][at(c)]));
}

void RectificationPanel::showScores(const RectificationHistogram& h, int scale,
                                    const RectificationSearch& search) {
  graph_->setHistogram(h, scale);
  best_->clear();
  // A negative best index means no best trial, and the empty Trial then clears the label.
  bestTrial_ = search.best >= 0 ? search.trials[at(search.best)] : Trial{};
  showBestTrial();
}

void RectificationPanel::showBestTrial() {
  const Trial& t = bestTrial_;
  // A trial with no positive score, or a panel with no chart, shows nothing.
  if (t.score <= 0 || !context_.natal) {
    best_->clear();
    return;
  }
  // The best moment is formatted in the chart's own zone; the minute shift gets "+" only when
  // positive, so 0 shows as "0".
  const QString time = QString::fromStdString(formatMoment("h:n:s", context_.natal->birth.zoneText, t.jdUT));
  best_->setText(textOf("MelhorHorario").arg(time, (t.minutes > 0 ? "+" : "") + QString::number(t.minutes)));
}

void RectificationPanel::applyLanguage() {
  for (QLabel* l : captions_) l->setText(textOf(l->property("key").toByteArray().constData()));
  for (int i = 0; i < 24; ++i) {
    // The preset keys run from Fatos01 to Fatos24, zero-padded to two digits.
    const QByteArray key = QString("Fatos%1").arg(i + 1, 2, 10, QChar('0')).toUtf8();
    description_->setItemText(i, textOf(key.constData()));
  }
  for (int i = 0; i < 4; ++i) importance_->setItemText(i, textOf(kImportanceKeys[i]));
  ok_->setText(textOf("OK"));
  save_->setText(textOf("Gravar"));
  storeChart_->setText(textOf("GravaMapaRetif"));
  include_->setText(textOf("Incluir"));
  list_->setHorizontalHeaderLabels({"#", textOf("Descricao"), textOf("Data"), textOf("Importancia")});
  list_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  list_->setColumnWidth(0, 26);
  list_->setColumnWidth(2, 86);
  list_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
  selected_->setHorizontalHeaderLabels({textOf("Ponto"), textOf("Asp"), textOf("Pl"), textOf("Dist"), textOf("Pond")});
  selected_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // A disabled panel is reopened so its message is rebuilt in the new language; a null facts
  // pointer keeps the list.
  if (context_.natal && !enabled_) open(context_, nullptr);
  showBestTrial();
  refresh();
}

}  // namespace velorin
