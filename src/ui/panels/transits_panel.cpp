/*
 * Shows the transits page: eleven exclusive speed buttons pick the daily table or one body's
 * table, and TransitGrid draws the chosen TransitRecord as rows of longitude, motion and aspect
 * glyphs against the natal points. Selecting a row in the grid emits rowSelected, which
 * TransitsPanel::showRow turns into the declination and house labels. The year search runs
 * findExactTransits on a BackgroundSearch worker into a shared result vector, then moves it into
 * found_ and rebuilds the sortable exact list. Double-clicking that list emits the row's moment.
 * layOut places everything below the grid, so it runs again whenever the grid's height changes.
 */
#include "ui/panels/transits_panel.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "drawing/chart_panels.h"
#include "drawing/colours.h"
#include "drawing/glyphs.h"
#include "drawing/primitives.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "foundations/domain_texts.h"
#include "foundations/text.h"
#include "ui/panels/natal_points_grid.h"
#include "ui/table_items.h"

namespace velorin {

namespace {

// Casts an int index to std::size_t for the record's arrays; a negative index would wrap to a huge
// value.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

QString q(const std::string& s) { return QString::fromStdString(s); }


// The speed buttons: tag 0 daily, 1..10 the bodies.
constexpr const char* kButtonNames[11] = {"BTTrDiario", "BTTrSol", "BTTrLua", "BTTrMer",
                                          "BTTrVen",    "BTTrMar", "BTTrJup", "BTTrSat",
                                          "BTTrUra",    "BTTrNet", "BTTrPlu"};

}  // namespace

// --- TransitGrid ------------------------------------------------------------------------------

TransitGrid::TransitGrid(QWidget* parent) : QWidget(parent) {
  setObjectName("DGTran");
  setFixedWidth(NatalPointsGrid{}.width() + 1);
}

// Fast transits use 18-pixel rows, the daily and slow tables 21.
int TransitGrid::rowHeight() const { return code_ == kFastTransits ? 18 : 21; }

void TransitGrid::setRecord(const TransitRecord* record, int code, int selectedBody,
                            const ChartRecord* prediction) {
  record_ = record;
  code_ = code;
  body_ = selectedBody;
  prediction_ = prediction;
  // Rows are counted from 1, so the selection starts at the first row; no signal is sent here, and
  // showTable follows with selectRow(1), which emits one.
  row_ = 1;
  // Rows with the header: 11 daily, 16 fast, 14 slow.
  NatalPointsGrid grid;
  grid.rowHeight = rowHeight();
  // A null record gives the height of the header alone.
  setFixedHeight(grid.height(record ? record->rows : 0));
  update();
}

void TransitGrid::selectRow(int row) {
  // Rows outside 1..rows, or a missing record, are ignored without a signal; an unchanged row
  // still emits again.
  if (!record_ || row < 1 || row > record_->rows) return;
  row_ = row;
  update();
  emit rowSelected(row);
}

QString TransitGrid::rowLabel(int row) const {
  if (!record_ || row < 1 || row > record_->rows) return {};
  // In the daily table the row number is the body number, so its glyph labels the row.
  if (code_ == kDailyTransits) return QString(bodyGlyph(row));
  // Each row is labelled from its own moment, in the prediction chart's zone and calendar.
  const TransitRowDay day = prediction_ ? transitRowDay(*prediction_, record_->time[at(row)])
                                        : TransitRowDay{};
  // Fast rows show a two-digit day (7 becomes "07"); slow rows show the first three letters of the
  // month name.
  if (code_ == kFastTransits) return QString::number(day.day).rightJustified(2, '0');
  return q(domainTexts().monthName(day.month)).left(3);
}

void TransitGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  Canvas c{painter, Surface::Screen};
  NatalPointsGrid grid;
  grid.rowHeight = rowHeight();
  const int rows = record_ ? record_->rows : 0;
  const char* label = code_ == kDailyTransits ? "Pl" : code_ == kFastTransits ? "Dia" : "Mes";
  drawNatalPointsFrame(c, grid, rows, textOf(label));
  for (int row = 1; row <= rows; ++row) {
    const int y = grid.rowTop(row);
    if (row == row_) fillRect(c, {1, y + 1, grid.width() - 1, y + grid.rowHeight - 1}, 0xF0E0D0);
    // Column 0: body glyph, day or month.
    if (code_ == kDailyTransits) DefineFonte(c, kFontLabels, -15, 0, gridGlyphColour(row));
    else DefineFonte(c, "Arial", -11, 1, 0x000000);
    TextoNaCaixa(c, 0, {0, y, grid.left(1) - 1, y + grid.rowHeight - 1}, rowLabel(row));
    // Column 1: the longitude with the mark of the motion, underlined in its colour.
    drawLongitudeCell(c, grid, row, record_->longitude[at(row)], record_->speed[at(row)], 0x000000);
    const TransitMotion motion = transitMotionOf(record_->speed[at(row)]);
    // The underline colour follows the motion of the speed: one colour each for stationary, direct
    // and the remaining case.
    const Colour line = motion == TransitMotion::Stationary ? 0x00F2F2
                        : motion == TransitMotion::Direct   ? 0xAC966C
                                                            : 0x0404FF;
    LinhaH(c, y + grid.rowHeight - 2, grid.left(1) + 1, grid.left(2) - 1, 1, line);
    // Columns 2..13: the aspect glyphs; the chosen fast or slow body (not the Moon) tints them.
    for (int k = 1; k <= kTransitNatalPoints; ++k) {
      const int kind = record_->kind[at(row)][at(k)];
      // The aspect cell stays untinted in the daily table, when the Moon is selected, or for a
      // parallel; every other cell is tinted.
      const bool plain = code_ == kDailyTransits || body_ == kMoon || kind == kParallel;
      drawAspectCell(c, grid, row, k, kind, record_->strength[at(row)][at(k)], !plain);
    }
  }
}

void TransitGrid::mousePressEvent(QMouseEvent* event) {
  NatalPointsGrid grid;
  grid.rowHeight = rowHeight();
  // rowAt gives zero or less for the header or outside the rows, and those clicks select nothing.
  const int row = grid.rowAt(static_cast<int>(event->position().y()));
  if (row > 0) selectRow(row);
}

// --- TransitsPanel -----------------------------------------------------------------------------

TransitsPanel::TransitsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("TransitsPanel");
  buttons_ = new QButtonGroup(this);
  buttons_->setExclusive(true);
  // Each button's id in the group is its tag, so idClicked hands bodyChosen 0 for daily or 1..10
  // for a body.
  for (int tag = 0; tag <= 10; ++tag) {
    auto* b = new QToolButton(this);
    b->setObjectName(kButtonNames[tag]);
    b->setCheckable(true);
    b->setFixedSize(26, 24);
    if (tag == 0) {
      b->setText("D");
    } else {
      b->setText(QString(bodyGlyph(tag)));
      b->setFont(QFont(kFontSymbols, 13));
    }
    buttons_->addButton(b, tag);
  }
  buttons_->button(0)->setChecked(true);
  connect(buttons_, &QButtonGroup::idClicked, this, &TransitsPanel::bodyChosen);

  grid_ = new TransitGrid(this);
  connect(grid_, &TransitGrid::rowSelected, this, &TransitsPanel::showRow);

  auto label = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    return l;
  };
  declinationCaption_ = label("GradIndDecTran");
  declination_ = label("LBDecTran");
  houseCaption_ = label("GradIndCasaTran");
  house_ = label("LBCasaTran");
  legend_ = {label("LBSbRadicalTr"), label("LBLegRadicalTr"), label("LBSbTransito"),
             label("LBLegTransito")};
  legend_[0]->setText(QString(QChar(0x25CF)));
  legend_[2]->setText(QString(QChar(0x25CB)));

  exact_ = momentList(this, "DGTranExatos", 5, 130);
  for (int col = 1; col <= 3; ++col) exact_->setColumnWidth(col, 56);
  exact_->setSortingEnabled(true);
  // Column 0 holds the moment under Qt::UserRole, set through MomentItem; reading item(row, 0) of
  // the clicked row keeps the right moment even after the list is re-sorted.
  connect(exact_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    if (QTableWidgetItem* item = exact_->item(row, 0)) emit momentChosen(item->data(Qt::UserRole).toDouble());
  });
  searchButton_ = new QPushButton(this);
  searchButton_->setObjectName("BTTranExatos");
  connect(searchButton_, &QPushButton::clicked, this, &TransitsPanel::yearSearchWanted);
  cancelButton_ = new QPushButton(this);
  cancelButton_->setObjectName("BTCancelaTranExatos");
  cancelButton_->hide();
  connect(cancelButton_, &QPushButton::clicked, this, &TransitsPanel::cancelYearSearch);
  progress_ = new QProgressBar(this);
  progress_->setObjectName("PBTranExatos");
  search_ = new BackgroundSearch(progress_, this);
  // The finished handler reads *pending_, so pending_ has to still hold the result vector when the
  // worker's finish is reported.
  connect(search_, &BackgroundSearch::finished, this, [this] {
    found_ = std::move(*pending_);
    pending_.reset();
    showSearchButtons(false);
    fillExactList();
  });
  applyLanguage();
}

// Stops a running year search and drops its result before the panel and its widgets go away.
TransitsPanel::~TransitsPanel() { cancelYearSearch(); }

bool TransitsPanel::searching() const { return search_->running(); }

void TransitsPanel::showSearchButtons(bool searching) {
  cancelButton_->setVisible(searching);
  searchButton_->setEnabled(!searching);
}

void TransitsPanel::applyLanguage() {
  legend_[1]->setText(textOf("Radical"));
  legend_[3]->setText(textOf("Transitos"));
  declinationCaption_->setText(textOf("Decl") + " ");
  declination_->setToolTip(textOf("DeclinacaoTran"));
  houseCaption_->setText(textOf("Casa") + " ");
  house_->setToolTip(textOf("CasaTran"));
  searchButton_->setText(textOf("TransitosExatosAno"));
  cancelButton_->setText(textOf("Cancelar"));
  exact_->setHorizontalHeaderLabels({textOf("Data"), textOf("Transito"), textOf("Aspecto"),
                                     textOf("Radical"), textOf("Movimento")});
  fillExactList();
}

void TransitsPanel::showTable(const TransitTable& table, int selectedBody, const ChartRecord& prediction) {
  table_ = &table;
  // Clamps the body to the eleven button tags so button() and the table index stay valid, e.g. 12
  // becomes 10.
  selectedBody_ = std::clamp(selectedBody, 0, 10);
  zoneText_ = prediction.birth.zoneText;
  {
    // The group's signals are blocked while the button is checked from code, so nothing reaches
    // bodyChosen from this change.
    QSignalBlocker block(buttons_);
    buttons_->button(selectedBody_)->setChecked(true);
  }
  const int code = transitCodeFor(selectedBody_);
  // The table and the prediction chart are kept by address in table_ and the grid, so the caller's
  // objects must outlive their display.
  grid_->setRecord(&table[at(selectedBody_)], code, selectedBody_, &prediction);
  for (QLabel* l : legend_) l->setVisible(code == kDailyTransits);
  // The grid's height has just changed in setRecord, and layOut places the labels and the list
  // below it.
  layOut();
  // Selecting row 1 emits rowSelected, which fills the declination and house labels; a record with
  // no rows leaves the old labels showing.
  grid_->selectRow(1);
}

void TransitsPanel::showRow(int row) {
  if (!table_) return;
  const TransitRecord& r = (*table_)[at(selectedBody_)];
  if (row < 1 || row > r.rows) return;
  declination_->setText(q(formatAngle(" g Y m", r.declination[at(row)])));
  house_->setText(houseLabel(r.houseByOrb[at(row)]));
}

void TransitsPanel::startYearSearch(const YearSearch& search) {
  zoneText_ = search.zoneText;
  // The result vector is shared by the worker's closure and pending_, so it stays alive if the
  // panel drops pending_ before the worker ends.
  auto result = std::make_shared<std::vector<ExactTransit>>();
  search_->start(search.ephemerisFolder, [search, result](const auto& progress, const auto& cancel) {
    // The flags are made again here: they set the worker thread's sidereal mode and place.
    ExactTransitRequest request = search.request;
    // The calculation flags are rebuilt inside the worker from the calc settings rather than taken
    // from the request as given.
    request.flags = calcFlags(search.calc);
    *result = findExactTransits(request, progress, &cancel);
  });
  pending_ = result;
  showSearchButtons(true);
  layOut();
}

void TransitsPanel::cancelYearSearch() {
  search_->cancel();
  pending_.reset();
  showSearchButtons(false);
}

void TransitsPanel::fillExactList() {
  // Sorting is off while cells are set, otherwise a sorted column could move rows under the
  // setItem calls; afterwards the list is sorted by column 0.
  exact_->setSortingEnabled(false);
  exact_->setRowCount(static_cast<int>(found_.size()));
  for (std::size_t i = 0; i < found_.size(); ++i) {
    const ExactTransit& e = found_[i];
    const int row = static_cast<int>(i);
    // The moment text is split on '|': field 1 without its first character, then the first five
    // characters of field 2, joined by a space.
    const std::string moment = formatMoment("dH", zoneText_, e.jdUT);
    exact_->setItem(row, 0, new MomentItem(q(fieldN(moment, 1, '|').substr(1) + " " +
                                             fieldN(moment, 2, '|').substr(0, 5)), e.jdUT));
    auto glyphItem = [](QChar glyph) {
      auto* item = new QTableWidgetItem(QString(glyph));
      item->setFont(QFont(kFontSymbols, 12));
      item->setTextAlignment(Qt::AlignCenter);
      return item;
    };
    exact_->setItem(row, 1, glyphItem(bodyGlyph(e.body)));
    exact_->setItem(row, 2, glyphItem(aspectGlyph(e.kind)));
    exact_->setItem(row, 3, glyphItem(bodyGlyph(e.natal)));
    // R marks a retrograde pass, D any other.
    exact_->setItem(row, 4, new QTableWidgetItem(e.retrograde ? "R" : "D"));
  }
  exact_->setSortingEnabled(true);
  exact_->sortItems(0);
}

void TransitsPanel::resizeEvent(QResizeEvent*) { layOut(); }

void TransitsPanel::layOut() {
  int x = 4;
  // Each button is 26 pixels wide with a 2-pixel gap, so the eleven sit at x = 4, 32, ... up to
  // 284.
  for (int tag = 0; tag <= 10; ++tag) {
    buttons_->button(tag)->move(x, 4);
    x += 28;
  }
  grid_->move(4, 32);
  // Everything below the grid hangs from its bottom edge plus 4 pixels.
  const int below = grid_->y() + grid_->height() + 4;
  declinationCaption_->setGeometry(4, below, 40, 20);
  declination_->setGeometry(46, below, 90, 20);
  houseCaption_->setGeometry(140, below, 40, 20);
  house_->setGeometry(182, below, 130, 20);
  legend_[0]->setGeometry(4, below + 22, 14, 18);
  legend_[1]->setGeometry(20, below + 22, 90, 18);
  legend_[2]->setGeometry(112, below + 22, 14, 18);
  legend_[3]->setGeometry(128, below + 22, 120, 18);
  const int listTop = below + 44;
  searchButton_->setGeometry(4, listTop, 200, 24);
  cancelButton_->setGeometry(208, listTop, 90, 24);
  // The progress bar fills the width right of the cancel button, never narrower than 40 pixels.
  progress_->setGeometry(302, listTop, std::max(40, width() - 306), 24);
  // The exact list takes the rest of the panel, with minimums of 100 pixels wide and 40 high.
  exact_->setGeometry(4, listTop + 28, std::max(100, width() - 8), std::max(40, height() - listTop - 32));
}

}  // namespace velorin
