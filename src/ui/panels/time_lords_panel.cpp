/*
 * Builds a three-page tab widget for profections, firdaria and zodiacal releasing, and fills its
 * trees from a stored copy of TimeLordTables. showTables sets each combo from the tables' options
 * while filling_ is set, which the combos' handlers check before emitting. It then rebuilds every
 * tree and the captions naming the variants. Rows whose period holds tables_.at, as start <= at <
 * end, are marked in force. Releasing trees grow lazily: an item above the last level carries a
 * placeholder child, and opening it computes its sub-periods, appends them to tables_.releasing
 * and points to them by index.
 */
#include "ui/panels/time_lords_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "drawing/chart_panels.h"
#include "foundations/angles.h"
#include "foundations/domain_texts.h"
#include "ui/panels/chart_dates.h"

namespace velorin {

namespace {

// The data roles of a releasing item: its period's place in the panel's store, and the mark of
// an item that stands for children not made yet.
constexpr int kPeriodRole = Qt::UserRole;
// Marks a dummy child that only makes an unopened releasing item expandable.
constexpr int kPlaceholderRole = Qt::UserRole + 1;
// highlighted() reads this role, so tests of the in-force mark do not depend on colour or font.
constexpr int kInForceRole = Qt::UserRole + 2;

const QColor kInForceGround(255, 236, 160);

QString q(const std::string& s) { return QString::fromStdString(s); }
QString bodyText(int body) { return q(domainTexts().bodyName(body)); }
QString signText(int sign) { return q(domainTexts().signName(sign)); }

QTreeWidget* tree(QWidget* parent, const char* name) {
  auto* t = new QTreeWidget(parent);
  t->setObjectName(name);
  t->setRootIsDecorated(true);
  t->setUniformRowHeights(true);
  t->setAlternatingRowColors(false);
  t->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  return t;
}

QComboBox* combo(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return c;
}

// A page's row of choices: the combos, then the label naming the variant shown, which takes the
// rest of the row.
QLabel* choicesRow(QVBoxLayout* page, std::initializer_list<QComboBox*> combos, const char* variantName) {
  auto* row = new QHBoxLayout;
  for (QComboBox* c : combos) row->addWidget(c);
  // The label's parent is the page widget behind the layout, so it must be set before the row is
  // made.
  auto* variant = new QLabel(page->parentWidget());
  variant->setObjectName(variantName);
  row->addWidget(variant, 1);
  page->addLayout(row);
  return variant;
}

void setTitles(QTreeWidget* t, std::initializer_list<const char*> keys) {
  QStringList titles;
  for (const char* key : keys) titles << textOf(key);
  t->setHeaderLabels(titles);
}

// A row in force at the prediction date: on a light ground, in bold, and known as such.
void markInForce(QTreeWidgetItem* item) {
  // The role goes on column 0 only, where highlighted() looks; the background and bold go on every
  // column.
  item->setData(0, kInForceRole, true);
  QFont bold = item->font(0);
  bold.setBold(true);
  for (int c = 0; c < item->columnCount(); ++c) {
    item->setBackground(c, kInForceGround);
    item->setFont(c, bold);
  }
}

// The combo's entries, its data the values written to the settings.
void refill(QComboBox* c, const std::vector<std::pair<QString, QVariant>>& entries) {
  // The selected position survives a refill. For example, entry 1 of 2 stays entry 1 after a
  // language change. A combo with no selection (-1) is treated as 0.
  const int index = std::max(0, c->currentIndex());
  c->clear();
  for (const auto& [text, value] : entries) c->addItem(text, value);
  // The old position is cut to the new last entry; with no entries this gives -1, no selection.
  c->setCurrentIndex(std::min(index, c->count() - 1));
}

void choose(QComboBox* c, const QVariant& value) {
  // A value not among the data leaves the selection as it was.
  const int i = c->findData(value);
  if (i >= 0) c->setCurrentIndex(i);
}

}  // namespace

TimeLordsPanel::TimeLordsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("TimeLordsPanel");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  pages_ = new QTabWidget(this);
  pages_->setObjectName("PCSenhoresTempo");
  pages_->setDocumentMode(true);
  column->addWidget(pages_);

  // Profections: the choices and the variant's name over the years, the months below.
  auto* profectionPage = new QWidget(pages_);
  auto* p = new QVBoxLayout(profectionPage);
  point_ = combo(profectionPage, "CBPontoProfeccao");
  monthly_ = combo(profectionPage, "CBMesesProfeccao");
  profectionVariant_ = choicesRow(p, {point_, monthly_}, "LBVarianteProfeccao");
  years_ = tree(profectionPage, "TVProfeccoes");
  years_->setRootIsDecorated(false);
  p->addWidget(years_, 3);
  monthsHeading_ = new QLabel(profectionPage);
  monthsHeading_->setObjectName("LBMesesProfeccao");
  p->addWidget(monthsHeading_);
  months_ = tree(profectionPage, "TVMesesProfeccao");
  months_->setRootIsDecorated(false);
  p->addWidget(months_, 2);
  pages_->addTab(profectionPage, QString());

  auto* firdariaPage = new QWidget(pages_);
  auto* f = new QVBoxLayout(firdariaPage);
  firdariaOrder_ = combo(firdariaPage, "CBVarianteFirdaria");
  firdariaYear_ = combo(firdariaPage, "CBAnoFirdaria");
  firdariaVariant_ = choicesRow(f, {firdariaOrder_, firdariaYear_}, "LBVarianteFirdaria");
  firdaria_ = tree(firdariaPage, "TVFirdaria");
  f->addWidget(firdaria_);
  pages_->addTab(firdariaPage, QString());

  auto* releasingPage = new QWidget(pages_);
  auto* r = new QVBoxLayout(releasingPage);
  releasingYear_ = combo(releasingPage, "CBAnoLiberacao");
  releasingVariant_ = choicesRow(r, {releasingYear_}, "LBVarianteLiberacao");
  auto* lots = new QSplitter(Qt::Horizontal, releasingPage);
  const char* treeNames[2] = {"TVLiberacaoFortuna", "TVLiberacaoEspirito"};
  const char* headingNames[2] = {"LBLiberacaoFortuna", "LBLiberacaoEspirito"};
  for (int i = 0; i < 2; ++i) {
    auto* side = new QWidget(lots);
    auto* s = new QVBoxLayout(side);
    s->setContentsMargins(0, 0, 0, 0);
    releasingHeading_[i] = new QLabel(side);
    releasingHeading_[i]->setObjectName(headingNames[i]);
    s->addWidget(releasingHeading_[i]);
    releasing_[i] = tree(side, treeNames[i]);
    s->addWidget(releasing_[i]);
    // Expanding an item, by the user or by setExpanded, builds its children through openReleasing.
    connect(releasing_[i], &QTreeWidget::itemExpanded, this, &TimeLordsPanel::openReleasing);
  }
  r->addWidget(lots, 1);
  pages_->addTab(releasingPage, QString());

  // The tab index is turned into a technique code before it is emitted.
  connect(pages_, &QTabWidget::currentChanged, this, [this] { emit pageChosen(pageCode()); });
  auto chosen = [this](QComboBox* c, const char* key) {
    // c and key are captured by value; key points to a string literal, so it stays valid for the
    // connection's life.
    connect(c, &QComboBox::activated, this, [this, c, key] {
      if (!filling_) emit variantChosen(key, c->currentData().toString());
    });
  };
  chosen(monthly_, "MesesProfeccao");
  chosen(firdariaOrder_, "VarianteFirdaria");
  chosen(firdariaYear_, "AnoFirdaria");
  chosen(releasingYear_, "AnoLiberacao");
  // The profection point is emitted as the body code stored in the combo's data.
  connect(point_, &QComboBox::activated, this, [this] {
    if (!filling_) emit pointChosen(profectionPoint());
  });
  applyLanguage();
}

void TimeLordsPanel::applyLanguage() {
  // filling_ stays set through every refill, so the rebuilt combos emit no choices.
  filling_ = true;
  pages_->setTabText(0, textOf("Profeccoes"));
  pages_->setTabText(1, textOf("Firdaria"));
  pages_->setTabText(2, textOf("Liberacao zodiacal"));
  std::vector<std::pair<QString, QVariant>> points;
  // Each point entry shows the body's name and stores its code as data, which profectionPoint and
  // choose read.
  for (int point : kProfectionPoints) points.push_back({bodyText(point), point});
  refill(point_, points);
  refill(monthly_, {{textOf("Meses iguais"), "equal"}, {textOf("Meses solares"), "solar"}});
  refill(firdariaOrder_, {{textOf("Ordem padrao"), "standard"}, {textOf("Ordem Bonatti"), "bonatti"}});
  refill(firdariaYear_, {{textOf("Ano 365,25 dias"), "365.25"}, {textOf("Ano 365,2422 dias"), "365.2422"}});
  refill(releasingYear_, {{textOf("Ano 360 dias"), "360"}, {textOf("Ano 365,25 dias"), "365.25"}});
  monthsHeading_->setText(textOf("Meses da profeccao"));
  releasingHeading_[0]->setText(textOf("Fortuna"));
  releasingHeading_[1]->setText(textOf("Espirito"));
  setTitles(years_, {"Idade", "Inicio", "Fim", "Signo", "Casa", "Senhor"});
  setTitles(months_, {"Mes", "Inicio", "Fim", "Signo", "Senhor"});
  setTitles(firdaria_, {"Periodo", "Inicio", "Fim"});
  for (QTreeWidget* t : releasing_) setTitles(t, {"Periodo", "Inicio", "Fim", "Marcas"});
  filling_ = false;
  // Trees are rebuilt in the new language only when tables_.chart.jdUT is nonzero.
  if (tables_.chart.jdUT != 0) showTables(tables_, natal_);
}

// Page index 0 gives kProfectionsTechnique, and the next pages follow it. No current page (-1)
// counts as page 0.
int TimeLordsPanel::pageCode() const { return kProfectionsTechnique + std::max(0, pages_->currentIndex()); }

void TimeLordsPanel::setPageCode(int code) {
  // Codes that isTimeLordTechnique rejects leave the page unchanged.
  if (isTimeLordTechnique(code)) pages_->setCurrentIndex(code - kProfectionsTechnique);
}

int TimeLordsPanel::profectionPoint() const { return point_->currentData().toInt(); }

bool TimeLordsPanel::highlighted(const QTreeWidgetItem* item) { return item && item->data(0, kInForceRole).toBool(); }

QString TimeLordsPanel::dateText(double jd) const {
  QString date = q(chartLocalDate(natal_, jd));
  // A leading '+' is dropped from the date text.
  return date.startsWith('+') ? date.mid(1) : date;
}

void TimeLordsPanel::showTables(const TimeLordTables& tables, const BirthData& natal) {
  tables_ = tables;
  natal_ = natal;
  filling_ = true;
  // Each option is turned into the data string its combo stores, so choose can find it.
  choose(point_, tables.options.point);
  choose(monthly_, tables.options.months == MonthlyProfection::Solar ? "solar" : "equal");
  choose(firdariaOrder_, tables.options.firdaria == FirdariaVariant::Bonatti ? "bonatti" : "standard");
  // Only exactly 365.25 selects that entry; any other firdaria year selects 365.2422. Likewise,
  // releasing picks "360" only for exactly 360.
  choose(firdariaYear_, tables.options.firdariaYear == 365.25 ? "365.25" : "365.2422");
  choose(releasingYear_, tables.options.releasingYear == 360 ? "360" : "365.25");
  filling_ = false;
  // Trees are filled after the combos are set; nameVariants runs last because it reads the combos'
  // current texts.
  fillProfections();
  fillFirdaria();
  fillReleasing(ReleasingLot::Fortune);
  fillReleasing(ReleasingLot::Spirit);
  nameVariants();
}

void TimeLordsPanel::nameVariants() {
  const TimeLordOptions& o = tables_.options;
  // Uses the combos' current texts, so it shows whatever entries choose selected.
  profectionVariant_->setText(textOf("Ponto de partida") + ": " + bodyText(o.point) + " · " + monthly_->currentText());
  firdariaVariant_->setText((tables_.chart.diurnal ? textOf("Mapa diurno") : textOf("Mapa noturno")) + " · " +
                            firdariaOrder_->currentText() + " · " + firdariaYear_->currentText());
  releasingVariant_->setText(textOf("Liberacao zodiacal") + " · " + releasingYear_->currentText());
}

void TimeLordsPanel::fillProfections() {
  years_->clear();
  months_->clear();
  QTreeWidgetItem* current = nullptr;
  for (const ProfectionYear& y : tables_.profections) {
    auto* item = new QTreeWidgetItem(years_, {QString::number(y.age), dateText(y.start), dateText(y.end),
                                              signText(y.sign), QString::number(y.house), bodyText(y.lord)});
    // Periods are half-open, so a prediction date equal to one year's end falls in the next year.
    // current keeps the last match, which is the year scrolled to.
    if (y.start <= tables_.at && tables_.at < y.end) markInForce(current = item);
  }
  for (const ProfectionMonth& m : tables_.months) {
    auto* item = new QTreeWidgetItem(months_, {QString::number(m.month + 1), dateText(m.start), dateText(m.end),
                                               signText(m.sign), bodyText(m.lord)});
    if (m.start <= tables_.at && tables_.at < m.end) {
      markInForce(item);
      months_->scrollToItem(item);
    }
  }
  if (current) years_->scrollToItem(current, QAbstractItemView::PositionAtCenter);
}

void TimeLordsPanel::fillFirdaria() {
  firdaria_->clear();
  QTreeWidgetItem* major = nullptr;
  for (const FirdariaPeriod& p : tables_.firdaria) {
    const QStringList cells{bodyText(p.lord), dateText(p.start), dateText(p.end)};
    // Relies on list order: a level 1 period becomes the new major, and each later period of
    // another level is placed under the most recent major.
    QTreeWidgetItem* item = p.level == 1 ? major = new QTreeWidgetItem(firdaria_, cells)
                                         : new QTreeWidgetItem(major, cells);
    if (p.start <= tables_.at && tables_.at < p.end) {
      markInForce(item);
      // An in-force major period is opened to show its sub-periods; an in-force sub-period is
      // scrolled to the centre.
      if (p.level == 1) item->setExpanded(true);
      else firdaria_->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    }
  }
}

void TimeLordsPanel::fillReleasing(ReleasingLot lot) {
  QTreeWidget* t = releasing(lot);
  t->clear();
  QTreeWidgetItem* inForce = nullptr;
  for (std::size_t i = 0; i < tables_.releasing.size(); ++i) {
    const ReleasingPeriod& p = tables_.releasing[i];
    // Only this lot's level 1 periods are made now; deeper levels wait for openReleasing.
    if (p.lot != lot || p.level != 1) continue;
    auto* item = new QTreeWidgetItem(t);
    describe(item, static_cast<int>(i));
    if (p.start <= tables_.at && tables_.at < p.end) inForce = item;
  }
  // Down the levels in force: each opened, which makes the next.
  while (inForce) {
    // Each in-force item is opened, which makes its children through openReleasing, and the loop
    // then looks among them for the next in-force child, down to a level with none.
    markInForce(inForce);
    inForce->setExpanded(true);
    openReleasing(inForce);
    t->scrollToItem(inForce, QAbstractItemView::PositionAtCenter);
    QTreeWidgetItem* next = nullptr;
    for (int c = 0; c < inForce->childCount() && !next; ++c) {
      QTreeWidgetItem* child = inForce->child(c);
      // The placeholder has no period index, so it is skipped.
      if (child->data(0, kPlaceholderRole).toBool()) continue;
      // Reads the child's index after openReleasing, whose push_back can move the store, so no
      // reference from before is used.
      const ReleasingPeriod& p = tables_.releasing[static_cast<std::size_t>(child->data(0, kPeriodRole).toInt())];
      if (p.start <= tables_.at && tables_.at < p.end) next = child;
    }
    inForce = next;
  }
}

void TimeLordsPanel::describe(QTreeWidgetItem* item, int period) {
  const ReleasingPeriod& p = tables_.releasing[static_cast<std::size_t>(period)];
  // An index, not a pointer, is stored: push_back in openReleasing can reallocate
  // tables_.releasing and move every period.
  item->setData(0, kPeriodRole, period);
  QStringList marks;
  for (const char* key : releasingMarkKeys(p)) marks << textOf(key);
  item->setText(0, signText(p.sign));
  item->setText(1, dateText(p.start));
  item->setText(2, dateText(p.end));
  item->setText(3, marks.join(", "));
  // Its children are made when it first opens.
  if (p.level < kReleasingLevels) (new QTreeWidgetItem(item))->setData(0, kPlaceholderRole, true);
}

void TimeLordsPanel::openReleasing(QTreeWidgetItem* item) {
  // Only an item whose single child is the placeholder gets built, so later expansions of the same
  // item do nothing.
  if (item->childCount() != 1 || !item->child(0)->data(0, kPlaceholderRole).toBool()) return;
  delete item->takeChild(0);
  // Copied by value, because the push_back below can reallocate the vector and would leave a
  // reference dangling.
  const ReleasingPeriod parent = tables_.releasing[static_cast<std::size_t>(item->data(0, kPeriodRole).toInt())];
  // The sign of the chart's Fortune is passed to the sub-period computation for both lots.
  const int fortuneSign = signOf(tables_.chart.fortune());
  for (const ReleasingPeriod& p : releasingSubPeriods(parent, fortuneSign, tables_.options.releasingYear)) {
    // Kept beside the tables: the items name their periods by place.
    tables_.releasing.push_back(p);
    // The new period sits at the end, so its index is size - 1.
    describe(new QTreeWidgetItem(item), static_cast<int>(tables_.releasing.size() - 1));
  }
}

}  // namespace velorin
