/*
 * Builds the astrological tables dialog: a side column with the four kind buttons, the zone list,
 * the zone, count and date labels and the print button, and a main column with the title and a
 * two-column list of moments. openFor fills the zone list and calls compute, which stores the kind
 * on the chart record, takes the calculation flags from the chart pipeline and the settings file,
 * and builds the lunar aspect table from start_ on the clock of clock(). showTable then rewrites
 * the labels and rows from table_. A kind button or a zone picked by the user runs compute again,
 * and applyLanguage re-captions everything and redraws the held table.
 */
#include "ui/tables_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "chart/pipeline.h"
#include "config/ini_chart_settings.h"
#include "config/settings.h"
#include "data/atlas.h"
#include "data/place_zone.h"
#include "data/startup.h"
#include "drawing/chart_panels.h"
#include "foundations/calendar.h"
#include "foundations/text.h"
#include "ui/table_items.h"

namespace velorin {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

struct KindButton {
  const char* name;
  const char* key;
  int tag;
};
// Kinds by button index: object name, text key of the caption, and the tag handed to compute;
// kinds_[i] is built from kKinds[i].
constexpr KindButton kKinds[4] = {{"RBTCorteBeleza", "Corte - Beleza", kVenus},
                                  {"RBTCorteForca", "Corte - Forca", kMars},
                                  {"RBTCorteCrescimento", "Corte - Crescimento", kJupiter},
                                  {"RBTDepilacao", "Depilacao", kPluto}};

}  // namespace

TfTabelas::TfTabelas(Workstation& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  setObjectName("TfTabelas");
  auto* columns = new QHBoxLayout(this);
  auto* side = new QVBoxLayout;
  columns->addLayout(side);
  auto* kindBox = new QGroupBox(this);
  kindBox->setObjectName("GBTipoTabela");
  auto* kindColumn = new QVBoxLayout(kindBox);
  for (int i = 0; i < 4; ++i) {
    kinds_[i] = new QRadioButton(kindBox);
    kinds_[i]->setObjectName(kKinds[i].name);
    kindColumn->addWidget(kinds_[i]);
    const int tag = kKinds[i].tag;
    connect(kinds_[i], &QRadioButton::clicked, this, [this, tag] { compute(tag); });
  }
  // Button 1 carries kMars, the starting value of tag_, so the checked button matches the kind
  // before openFor runs.
  kinds_[1]->setChecked(true);  // strength
  side->addWidget(kindBox);
  auto* zoneLabel = new QLabel(this);
  zoneLabel->setObjectName("LBFuso");
  zone_ = new QComboBox(this);
  zone_->setObjectName("CBXFuso");
  side->addWidget(zoneLabel);
  side->addWidget(zone_);
  for (QLabel** label : {&zoneName_, &count_, &first_, &last_}) {
    *label = new QLabel(this);
    side->addWidget(*label);
  }
  zoneName_->setObjectName("LBFusoTabela");
  zoneName_->setWordWrap(true);
  count_->setObjectName("LBNrDatas");
  first_->setObjectName("LBDataInicial");
  last_->setObjectName("LBDataFinal");
  side->addStretch();
  print_ = new QPushButton(this);
  print_->setObjectName("BTImprTabelas");
  side->addWidget(print_);
  print_->setContextMenuPolicy(Qt::CustomContextMenu);
  // A right click on the print button opens the print settings, when that callback is set.
  connect(print_, &QWidget::customContextMenuRequested, this, [this] {
    if (openPrintSettings) openPrintSettings();
  });
  // The button is disabled while print runs, so it cannot be clicked again until the print
  // returns.
  connect(print_, &QPushButton::clicked, this, [this] {
    if (!print) return;
    print_->setEnabled(false);
    print(*this);
    print_->setEnabled(true);
  });

  auto* main = new QVBoxLayout;
  columns->addLayout(main, 1);
  title_ = new QLabel(this);
  title_->setObjectName("LBTitulo");
  QFont big = title_->font();
  big.setBold(true);
  title_->setFont(big);
  main->addWidget(title_);
  grid_ = momentList(this, "DGTabelas", 2, 170);
  QFont arial("Arial");
  grid_->setFont(arial);
  main->addWidget(grid_);
  // activated is emitted only for a user's choice, not for setCurrentIndex in openFor, so
  // zoneChosen_ marks a real choice that clock() may honour.
  connect(zone_, &QComboBox::activated, this, [this] {
    zoneChosen_ = true;
    compute(tag_);
  });
  // The tables start today at 0 h UT until setStart sets another day.
  start_ = julianDayOf(todayText(), "00:00:00", "00.00 GMT");
  applyLanguage();
  resize(560, 520);
}

void TfTabelas::applyLanguage() {
  setWindowTitle(textOf("Tabelas astrologicas"));
  for (int i = 0; i < 4; ++i) kinds_[i]->setText(textOf(kKinds[i].key));
  findChild<QGroupBox*>("GBTipoTabela")->setTitle(textOf("Tipo de Tabela"));
  findChild<QLabel*>("LBFuso")->setText(textOf("Fuso"));
  print_->setText(textOf("Imprime Tabela"));
  print_->setToolTip(textOf("Imprime Tabela"));
  grid_->setHorizontalHeaderLabels({textOf("Data"), textOf("Hora")});
  // Only redraws the table already held; nothing is computed again.
  showTable(tag_);
}

void TfTabelas::openFor(int tag, int slot) {
  slot_ = slot;
  // The zone list, on the chart's zone (item 0, local mean time, for a zone not in the list).
  QStringList zones = ws_.atlas ? ws_.atlas->zoneList(domainTexts()) : QStringList{};
  if (zones.isEmpty()) zones << ws_.language.localMeanTimeText();
  zone_->clear();
  zone_->addItems(zones);
  const QString own = q(ws_.workspace->slot(slot).birth.zoneText);
  const int at = Atlas::zoneIndex(zones, own);
  // A zone index of 0 or below selects item 0.
  zone_->setCurrentIndex(at > 0 ? at : 0);
  // A new chart starts on its own zone, forgetting an earlier choice.
  zoneChosen_ = false;
  // A tag matching no kind leaves every button unchecked.
  for (int i = 0; i < 4; ++i) kinds_[i]->setChecked(kKinds[i].tag == tag);
  compute(tag);
}

PlaceClock TfTabelas::clock() const {
  const std::string chosen = zone_->currentText().toStdString();
  // The list zone is used only when the user picked it, it is not item 0 and its text is a valid
  // zone; otherwise the clocks of the chart's birth place.
  if (zoneChosen_ && zone_->currentIndex() > 0 && validZoneText(chosen)) return PlaceClock({chosen, false});
  return placeClockOf(ws_.atlas.get(), ws_.workspace->slot(slot_).birth);
}

void TfTabelas::compute(int tag) {
  // A tag with no lunar aspect kind is ignored, keeping tag_ and the table as they were.
  if (lunarAspectKind(tag) == 0) return;
  tag_ = tag;
  ChartRecord& chart = ws_.workspace->slot(slot_);
  // The kind is written on the shared chart record of the workspace, so others reading this slot
  // see it too.
  chart.techniqueParam = tag;
  // The settings file is read afresh on each compute.
  IniChartSettings settings(ws_.paths.settingsFile());
  const std::int32_t flags = ChartPipeline(*ws_.workspace, settings).calcFlagsOf(slot_);
  table_ = lunarAspectTable(chart, tag, flags, start_, clock());
  showTable(tag);
}

QString TfTabelas::dateText(double jdUT, const PlaceClock& clock) const {
  // The date order comes from the display settings, 1 when there are none.
  const int order = ws_.settings ? ws_.settings->display.dateFormat : 1;
  const std::string date = clock.moment("+d.m.a", jdUT);
  return q(dateFromInternal(order, date));
}

void TfTabelas::showTable(int tag) {
  title_->setText(textOf(lunarAspectTitleKey(tag)));
  // An empty table shows "-" for the first and last dates.
  const QString none = "-";
  const PlaceClock clock = this->clock();
  zoneName_->setText(textOf("HorasEm").arg(q(clock.zoneName())));
  count_->setText(textOf("Nr. de datas") + ": " + QString::number(table_.size()));
  first_->setText(textOf("Data Inicial") + ": " + (table_.empty() ? none : dateText(table_.front().jdUT, clock)));
  last_->setText(textOf("Data Final") + ": " + (table_.empty() ? none : dateText(table_.back().jdUT, clock)));
  // Setting the row count to the table's size also drops rows left from a longer earlier table.
  grid_->setRowCount(static_cast<int>(table_.size()));
  for (std::size_t i = 0; i < table_.size(); ++i) {
    const LunarAspect& a = table_[i];
    // The weekday caption key is "DSemA" with the number appended: weekday 3 gives "DSemA3".
    const QString weekday = textOf(("DSemA" + std::to_string(a.weekday)).c_str());
    const int row = static_cast<int>(i);
    // MomentItem keeps jdUT, so sorting the column follows time, not the text.
    grid_->setItem(row, 0, new MomentItem(dateText(a.jdUT, clock) + " - " + weekday, a.jdUT));
    grid_->setItem(row, 1, new QTableWidgetItem(q(tableTime(a.jdUT, clock))));
  }
}

}  // namespace velorin
