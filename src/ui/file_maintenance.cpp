/*
 * A three-page dialog that maintains the stored charts: browsing and editing their birth and
 * contact data, browsing and removing atlas cities, and importing from other programs or exporting
 * to exchange files. The constructor builds every page, fills the group list and selects the chart
 * named in workspace slot 1. After that, grid selection drives showChart, any user edit switches
 * the form into editing mode, and post checks the fields and writes the row back before the list
 * reloads. A shared loading_ flag is raised around every programmatic fill so the signal handlers
 * ignore the changes they cause. The place lookup and the atlas page both walk the atlas cursor
 * forward and then move it back to where it started.
 */
#include "ui/file_maintenance.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "config/form_layout.h"
#include "config/ini_store.h"
#include "data/atlas.h"
#include "data/zone_history.h"
#include "data/chart_export.h"
#include "data/chart_import.h"
#include "data/language.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "ui/accessible_texts.h"

namespace velorin {

// The names of the chart grid, in table order.
class ChartNameModel : public QAbstractListModel {
 public:
  // The list is flat, so any valid parent has no children.
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
  }
  // Only the display role carries data, and it is the chart's name; an index at or past the last
  // row yields an empty variant.
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole) return rows[static_cast<std::size_t>(index.row())].name;
    return {};
  }
  // The swap sits between beginResetModel and endResetModel so attached views drop every index
  // they held into the old rows.
  void reset(std::vector<ChartName> names) {
    beginResetModel();
    rows = std::move(names);
    endResetModel();
  }
  // Linear search by chart id; returns -1 when the id is absent, which callers use to mean "no
  // row" (reloadNames falls back to row 0).
  int rowOf(int id) const {
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].id == id) return static_cast<int>(i);
    return -1;
  }
  // Public because the dialog's handlers read ids straight from it by row.
  std::vector<ChartName> rows;
};

namespace {

// Navigator button kinds; the hint of kind k is the language text "Nav" + two digits.
enum NavKind { First = 0, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel };
// The charts navigator has no Insert button, because charts are not created on this page. Its
// navigator_ slot for Insert therefore stays null.
constexpr int kChartButtons[] = {First, Prior, Next, Last, Delete, Edit, Post, Cancel};
// The atlas navigator lists all nine kinds; Insert is shown but disabled when the buttons are
// built.
constexpr int kAtlasButtons[] = {First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel};
// Indexed by NavKind value, so the nine icons line up with First through Cancel.
constexpr const char* kNavIcons[] = {"⏮", "◀", "▶", "⏭", "+", "−", "✎", "✔", "✖"};

// The Julian day that checkDate compares a date at 0h against; below it, the Gregorian box is
// cleared.
constexpr double kGregorianReform = 2299160.5;
// addNewGroup refuses a trimmed group name longer than this, as well as an empty one.
constexpr int kGroupNameLimit = 20;
// The place popup lists at most this many atlas entries, starting from the nearest match.
constexpr int kPlaceRows = 12;

// The format options of the conversion page, in the order of the formats; then the two
// exchange formats, which take one file instead of a folder.
constexpr const char* kFormatCaptions[] = {"Velorin - DOS", "Velorin 5 Win", "Velorin Arvo",
                                           "Velorin Arvo Plus", "Tarvo 4", "Tarvo 5",
                                           "Tarvo 6", "Melkar", "AAF", "CSV"};
// Ten options. Indices 0 to 3 go in the Velorin box, the rest up to kImportFormatCount in the
// other-programs box, and indices from kImportFormatCount onward are the exchange formats.
constexpr int kFormatOptions = static_cast<int>(std::size(kFormatCaptions));

// Date orders 3 and 6 put the four-digit year first; every other order puts it last. The ";_" part
// shows blanks as underscores.
QString dateMask(int order) { return order == 3 || order == 6 ? "0000.00.00;_" : "00.00.0000;_"; }
// Format 2 gives hours, minutes and seconds plus two upper-cased letters, 3 gives hours and
// minutes, 4 gives hours and minutes plus two letters, and any other value gives hours, minutes
// and seconds.
QString timeMask(int format) {
  switch (format) {
    case 2: return "00:00:00 >AA;_";
    case 3: return "00:00;_";
    case 4: return "00:00 >AA;_";
    default: return "00:00:00;_";
  }
}

// The buddy lets the label's mnemonic move the focus to its field.
QLabel* label(const QString& text, const char* name, QWidget* buddy = nullptr) {
  auto* l = new QLabel(text);
  l->setObjectName(name);
  if (buddy) l->setBuddy(buddy);
  return l;
}

// Returns the same pointer so a widget can be created, named and stored in one expression.
template <typename W>
W* named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

}  // namespace

// The wait cursor covers all of the building and loading below and is restored at the end. beep
// and confirm are replaceable hooks, and every use checks them before calling.
TfArquivos::TfArquivos(FileMaintenanceContext context, int page, QWidget* parent)
    : QDialog(parent), ctx_(std::move(context)), names_(std::make_unique<ChartNameModel>()) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setObjectName("TfArquivos");
  setWindowTitle(text("ManutencaoArquivos"));
  beep = [] { QApplication::beep(); };
  confirm = [this](const QString& question) {
    return QMessageBox::question(this, windowTitle(), question) == QMessageBox::Yes;
  };
  // Without an open atlas the zone list holds one entry, the language text truncated to 12
  // characters. Index 0 of the list is treated by post as "no zone", which stores the local mean
  // zone instead.
  if (ctx_.atlas && ctx_.atlas->isOpen()) {
    LanguageDomainTexts texts(ctx_.language);
    zones_ = ctx_.atlas->zoneList(texts);
  } else {
    zones_ = QStringList{ctx_.language.text("Dif. Horaria").left(12)};
  }

  // Tab indices 0 to 2 match the page argument 1 to 3 after the clamp at the end of the
  // constructor.
  pages_ = named(new QTabWidget, "PCArquivos");
  pages_->addTab(buildChartsPage(), text("Mapas"));
  pages_->widget(0)->setObjectName("TSMapas");
  pages_->addTab(buildAtlasPage(), text("Atlas"));
  pages_->widget(1)->setObjectName("TSAtlas");
  pages_->addTab(buildConversionPage(), text("ConverteArquivos"));
  pages_->widget(2)->setObjectName("TSConversao");
  auto* cancel = named(new QPushButton(text("Cancelar")), "BTCancelar");
  connect(cancel, &QPushButton::clicked, this, &TfArquivos::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addLayout(bottom);
  // Default size first. A saved frame can enlarge or shrink it but never below minimumSizeHint,
  // and the saved position is applied only when both keepsLeft and keepsTop are false.
  resize(820, 560);
  IniStore layoutFile;
  if (!ctx_.formLayoutFile.empty() && layoutFile.load(ctx_.formLayoutFile)) {
    if (auto frame = readLayoutEntry(layoutFile, "Arq", "Frm")) {
      const QSize least = minimumSizeHint();
      resize(std::max(frame->width, least.width()), std::max(frame->height, least.height()));
      if (!frame->keepsLeft() && !frame->keepsTop()) move(frame->left, frame->top);
    }
  }

  applyAccessibleTexts(*this, fileMaintenanceAccessibleTexts(), ctx_.language);
  // The group list must exist before showChart sets the group combo by position, so it is filled
  // before the names load.
  fillGroupList();
  // If no stored chart has this name, the id reloadNames receives matches no row and it falls back
  // to the first row.
  const int slotChart =
      ctx_.charts.findByName(QString::fromStdString(ctx_.workspace.slot(1).birth.name));
  reloadNames(slotChart);
  if (ctx_.atlas && ctx_.atlas->isOpen()) showCity();
  // A page of 0 or 5 is clamped, giving the first and last tabs respectively.
  pages_->setCurrentIndex(std::clamp(page, 1, 3) - 1);
  QApplication::restoreOverrideCursor();
}

// The chart-name model is owned through names_ and released with the dialog.
TfArquivos::~TfArquivos() = default;

// Focus goes to the search box only after the base class has shown the dialog, and only when the
// charts page is in front.
void TfArquivos::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (pages_->currentIndex() == 0) search_->setFocus();
}

// Lookup in the language table in force.
QString TfArquivos::text(const char* key) const { return ctx_.language.text(key); }

QWidget* TfArquivos::buildChartsPage() {
  auto* page = new QWidget;
  // The search box and the grid of names.
  search_ = named(new QLineEdit, "EDChaveMapas");
  grid_ = named(new QListView, "DGMapas");
  grid_->setModel(names_.get());
  grid_->setUniformItemSizes(true);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setFixedWidth(230);
  search_->installEventFilter(this);
  // textEdited fires only on typing, not on setText. A negative row from nearestRow leaves the
  // selection where it is.
  connect(search_, &QLineEdit::textEdited, this, [this](const QString& typed) {
    const int row = nearestRow(names_->rows, typed);
    if (row >= 0) moveToChart(names_->rows[static_cast<std::size_t>(row)].id);
  });
  // Grid moves made while loading are ignored, as are moves onto the chart already shown.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& index) {
            if (loading_ || !index.isValid()) return;
            const int id = names_->rows[static_cast<std::size_t>(index.row())].id;
            if (id == current_.id) return;
            // If the edited row fails its checks, the selection is put back on that row under
            // loading_ so this handler does not run again; the refused field keeps the focus.
            if (editing_ && !post()) {  // leaving an edited row posts it first
              loading_ = true;
              grid_->setCurrentIndex(names_->index(names_->rowOf(current_.id)));
              loading_ = false;
              return;
            }
            showChart(id);
          });
  // A double click opens the chart, which posts any pending edit first.
  connect(grid_, &QListView::doubleClicked, this, [this] { openCurrentChart(); });
  auto* left = new QVBoxLayout;
  left->addWidget(label(text("Chave de busca"), "LBChaveMapas", search_));
  left->addWidget(search_);
  left->addWidget(grid_, 1);

  // The navigator.
  auto* nav = named(new QWidget, "NavMapas");
  auto* navLayout = new QHBoxLayout(nav);
  navLayout->setContentsMargins(0, 0, 0, 0);
  navLayout->setSpacing(2);
  // Sized for all nine kinds and indexed by NavKind. The Insert slot stays null here, so only the
  // Delete, Edit, Post and Cancel slots may be used.
  navigator_.assign(9, nullptr);
  for (int kind : kChartButtons) {
    // The hint key is "Nav" plus the kind padded to two digits, so Delete (kind 5) reads "Nav05".
    const QString key = QString("Nav%1").arg(kind, 2, 10, QChar('0'));
    auto* b = new QToolButton;
    b->setObjectName(QString("NavMapas%1").arg(kind, 2, 10, QChar('0')));
    b->setText(QString::fromUtf8(kNavIcons[kind]));
    b->setToolTip(ctx_.language.text(key));
    b->setAccessibleName(b->toolTip());
    b->setAccessibleDescription(text("DescNavMapas"));
    b->setFixedSize(30, 26);
    navLayout->addWidget(b);
    navigator_[static_cast<std::size_t>(kind)] = b;
    // The row is read at click time from current_.id. go ignores rows out of range, so Prior on
    // row 0 (row -1) and Next on the last row do nothing. A move goes through the grid's
    // currentChanged handler, so edits are posted first.
    connect(b, &QToolButton::clicked, this, [this, kind] {
      const int row = names_->rowOf(current_.id);
      const int last = names_->rowCount() - 1;
      auto go = [&](int r) {
        if (r >= 0 && r <= last) grid_->setCurrentIndex(names_->index(r));
      };
      switch (kind) {
        case First: go(0); break;
        case Prior: go(row - 1); break;
        case Next: go(row + 1); break;
        case Last: go(last); break;
        case Delete: removeCurrent(); break;
        case Edit: edit(); break;
        case Post: post(); break;
        case Cancel: cancelEdit(); break;
        default: break;
      }
    });
  }
  navLayout->addStretch();

  // Birth data.
  auto* birth = named(new QGroupBox, "PNDadosNasc");
  // The birth panel is enabled only while editing; setEditing toggles it.
  birthPanel_ = birth;
  date_ = named(new QLineEdit, "EDData");
  date_->setInputMask(dateMask(ctx_.dateOrder));
  // The language text has a leading space, which is trimmed for the checkbox caption.
  beforeChrist_ = named(new QCheckBox(text(" AC").trimmed()), "CHBAC");
  gregorian_ = named(new QCheckBox(text("Gregoriano")), "CHBGregoriano");
  time_ = named(new QLineEdit, "EDHora");
  time_->setInputMask(timeMask(ctx_.timeFormat));
  zone_ = named(new QComboBox, "EDFuso");
  zone_->addItems(zones_);
  daylightSaving_ = named(new QCheckBox(text("Horario especial")), "CHBHorEspecial");
  latitude_ = named(new QLineEdit, "EDLatitude");
  latitude_->setInputMask("00.00.00 >A;_");
  longitude_ = named(new QLineEdit, "EDLongitude");
  longitude_->setInputMask("000.00.00 >A;_");
  // These four masked fields pass through eventFilter for cursor keys and checks on focus loss.
  // textEdited fires only on user input, so showChart's setText calls do not mark the form edited.
  for (QLineEdit* e : {date_, time_, latitude_, longitude_}) {
    e->installEventFilter(this);
    e->setFixedWidth(120);
    connect(e, &QLineEdit::textEdited, this, &TfArquivos::markEdited);
  }
  // toggled also fires on programmatic setChecked, so these handlers rely on markEdited ignoring
  // changes made while loading.
  for (QCheckBox* c : {beforeChrist_, gregorian_, daylightSaving_})
    connect(c, &QCheckBox::toggled, this, &TfArquivos::markEdited);
  // activated fires only on a user choice, not when showChart sets the index.
  connect(zone_, &QComboBox::activated, this, &TfArquivos::markEdited);
  auto* b = new QGridLayout(birth);
  b->addWidget(label(text("Data"), "LBData", date_), 0, 0);
  b->addWidget(date_, 0, 1);
  b->addWidget(beforeChrist_, 0, 2);
  b->addWidget(gregorian_, 0, 3);
  b->addWidget(label(text("Hora"), "LBHora", time_), 1, 0);
  b->addWidget(time_, 1, 1);
  b->addWidget(label(text("Fuso"), "LBFuso", zone_), 1, 2);
  b->addWidget(zone_, 1, 3);
  b->addWidget(daylightSaving_, 2, 3);
  b->addWidget(label(text("Latitude"), "LBLatitude", latitude_), 2, 0);
  b->addWidget(latitude_, 2, 1);
  b->addWidget(label(text("Longitude"), "LBLongitude", longitude_), 3, 0);
  b->addWidget(longitude_, 3, 1);
  b->setColumnStretch(3, 1);

  // Place, with its atlas lookup, and group.
  place_ = named(new QLineEdit, "EDLocal");
  // The place popup is a child of the page rather than part of a layout, so it floats over the
  // fields and placeTyped positions it by hand.
  place_->setMaxLength(45);
  place_->installEventFilter(this);
  connect(place_, &QLineEdit::textEdited, this, &TfArquivos::placeTyped);
  placePanel_ = named(new QListWidget(page), "PNLocal");
  placePanel_->hide();
  placePanel_->installEventFilter(this);
  connect(placePanel_, &QListWidget::itemDoubleClicked, this, &TfArquivos::placePicked);
  group_ = named(new QComboBox, "CBXArquivo");
  group_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Combo index 0 is the blank entry and means group 0. An index i above 0 maps to groupCodes()[i
  // - 1], for example index 2 to the second code.
  connect(group_, &QComboBox::activated, this, [this](int index) {
    if (loading_) return;
    markEdited();
    current_.groupId = index > 0 ? ctx_.charts.groupCodes()[static_cast<std::size_t>(index - 1)] : 0;
  });
  // The combo's right-click menu offers the new-group panel.
  auto* groupMenu = new QMenu(this);
  QAction* newGroup = groupMenu->addAction("&" + text("imNovo arquivo"));
  newGroup->setObjectName("imNovoArquivo");
  connect(newGroup, &QAction::triggered, this, &TfArquivos::showNewGroupPanel);
  connect(group_, &QComboBox::customContextMenuRequested, this,
          [this, groupMenu](const QPoint& at) { groupMenu->popup(group_->mapToGlobal(at)); });
  // Another floating child of the page. Its background is filled so it covers the widgets beneath
  // it.
  newGroupPanel_ = named(new QFrame(page), "PNNovoArquivo");
  newGroupPanel_->setFrameShape(QFrame::Panel);
  newGroupPanel_->setFrameShadow(QFrame::Raised);
  newGroupPanel_->setAutoFillBackground(true);
  newGroup_ = named(new QLineEdit, "EDNovoArquivo");
  newGroup_->installEventFilter(this);
  auto* ok = named(new QPushButton(text("OK")), "BTOkNovoArquivo");
  connect(ok, &QPushButton::clicked, this, &TfArquivos::addNewGroup);
  connect(newGroup_, &QLineEdit::returnPressed, this, &TfArquivos::addNewGroup);
  auto* ng = new QGridLayout(newGroupPanel_);
  ng->addWidget(label(text("NomeArquivo20"), "LBNovoArquivo", newGroup_), 0, 0, 1, 2);
  ng->addWidget(newGroup_, 1, 0);
  ng->addWidget(ok, 1, 1);
  newGroupPanel_->hide();

  auto* where = new QGridLayout;
  where->addWidget(label(text("Local"), "LBLocal", place_), 0, 0);
  where->addWidget(place_, 0, 1);
  // Takes the zone from the atlas for the exact place name typed.
  auto* atlasZone = named(new QPushButton(text("FusoDoAtlas")), "BTFusoAtlas");
  connect(atlasZone, &QPushButton::clicked, this, &TfArquivos::zoneFromAtlas);
  where->addWidget(atlasZone, 0, 2);
  where->addWidget(label(text("Identificador"), "LBArquivo", group_), 1, 0);
  where->addWidget(group_, 1, 1);

  // Address.
  auto* address = named(new QGroupBox(text("Endereco")), "PNEndereco");
  address_ = named(new QLineEdit, "EDEndereco");
  district_ = named(new QLineEdit, "EDBairro");
  postalCode_ = named(new QLineEdit, "EDCEP");
  city_ = named(new QLineEdit, "EDCidade");
  phone_ = named(new QLineEdit, "EDFone");
  email_ = named(new QLineEdit, "EDEMail");
  // Maximum lengths per address field; every user edit to them starts editing.
  const std::pair<QLineEdit*, int> limits[] = {{address_, 40}, {district_, 25}, {postalCode_, 10},
                                               {city_, 35},    {phone_, 30},    {email_, 40}};
  for (auto [e, n] : limits) {
    e->setMaxLength(n);
    connect(e, &QLineEdit::textEdited, this, &TfArquivos::markEdited);
  }
  auto* a = new QGridLayout(address);
  a->addWidget(label(text("Endereco"), "LBEndereco", address_), 0, 0);
  a->addWidget(address_, 0, 1, 1, 3);
  a->addWidget(label(text("Bairro"), "LBBairro", district_), 1, 0);
  a->addWidget(district_, 1, 1);
  a->addWidget(label(text("CEP"), "LBCEP", postalCode_), 1, 2);
  a->addWidget(postalCode_, 1, 3);
  a->addWidget(label(text("Cidade"), "LBCidade", city_), 2, 0);
  a->addWidget(city_, 2, 1);
  a->addWidget(label(text("Fone"), "LBFone", phone_), 2, 2);
  a->addWidget(phone_, 2, 3);
  a->addWidget(label(text("e-mail"), "LBEMail", email_), 3, 0);
  a->addWidget(email_, 3, 1, 1, 3);

  // Notes.
  auto* notes = named(new QTabWidget, "PCNotas");
  comments_ = named(new QPlainTextEdit, "EDComent");
  history_ = named(new QPlainTextEdit, "EDHistorico");
  notes->addTab(comments_, text("Comentarios"));
  notes->addTab(history_, text("Historico"));
  // textChanged also fires on setPlainText, unlike textEdited, so the loading_ check is needed
  // here to keep showChart from starting an edit.
  for (QPlainTextEdit* e : {comments_, history_})
    connect(e, &QPlainTextEdit::textChanged, this, [this] {
      if (!loading_) markEdited();
    });

  auto* right = new QVBoxLayout;
  right->addWidget(nav);
  right->addWidget(birth);
  right->addLayout(where);
  right->addWidget(address);
  right->addWidget(notes, 1);
  auto* layout = new QHBoxLayout(page);
  layout->addLayout(left);
  layout->addLayout(right, 1);
  return page;
}

QWidget* TfArquivos::buildAtlasPage() {
  auto* page = new QWidget;
  atlasSearch_ = named(new QLineEdit, "EDChaveAtlas");
  atlasSearch_->installEventFilter(this);
  atlasGrid_ = named(new QListWidget, "DGAtlas");
  atlasGrid_->setFixedWidth(320);
  connect(atlasSearch_, &QLineEdit::textEdited, this, &TfArquivos::atlasSearch);
  // Each item's UserRole holds a city id. Moving there and calling showCity rebuilds the grid with
  // that city as row 0, and loading_ keeps the rebuild from re-entering this handler.
  connect(atlasGrid_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (loading_ || row < 0 || !ctx_.atlas) return;
    ctx_.atlas->moveTo(atlasGrid_->item(row)->data(Qt::UserRole).toInt());
    showCity();
  });
  auto* left = new QVBoxLayout;
  left->addWidget(label(text("Chave de busca"), "LBChaveAtlas", atlasSearch_));
  left->addWidget(atlasSearch_);
  left->addWidget(atlasGrid_, 1);

  auto* nav = named(new QWidget, "NavAtlas");
  auto* navLayout = new QHBoxLayout(nav);
  navLayout->setContentsMargins(0, 0, 0, 0);
  navLayout->setSpacing(2);
  for (int kind : kAtlasButtons) {
    auto* b = new QToolButton;
    b->setObjectName(QString("NavAtlas%1").arg(kind, 2, 10, QChar('0')));
    b->setText(QString::fromUtf8(kNavIcons[kind]));
    b->setToolTip(ctx_.language.text(QString("Nav%1").arg(kind, 2, 10, QChar('0'))));
    b->setAccessibleName(b->toolTip());
    b->setAccessibleDescription(text("DescNavAtlas"));
    b->setFixedSize(30, 26);
    // Cities are added by the atlas build; here they are browsed and removed.
    b->setEnabled(kind != Insert);
    navLayout->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, kind] { atlasMove(kind); });
  }
  navLayout->addStretch();

  atlasDetail_ = named(new QGroupBox, "PNAtlas");
  category_ = named(new QComboBox, "CBXCategoria");
  // The five categories in the order showCity's clamp to 0..4 expects.
  for (const char* key : {"N/D", "Capital de pais", "Capital de estado", "Cidade", "Vila"})
    category_->addItem(text(key));
  stateAbbrev_ = named(new QLineEdit, "EDEstAbrev");
  stateName_ = named(new QLineEdit, "EDEstExt");
  countryAbbrev_ = named(new QLineEdit, "EDPaisAbrev");
  countryName_ = named(new QLineEdit, "EDPaisExt");
  standardZone_ = named(new QLineEdit, "EDFusoPadrao");
  cityLatitude_ = named(new QLineEdit, "EDLatAtlas");
  cityLongitude_ = named(new QLineEdit, "EDLongAtlas");
  gregorianStart_ = named(new QLineEdit, "EDInicioGreg");
  for (QLineEdit* e : {stateAbbrev_, stateName_, countryAbbrev_, countryName_, standardZone_,
                       cityLatitude_, cityLongitude_, gregorianStart_})
    e->setReadOnly(true);
  stateAbbrev_->setFixedWidth(50);
  countryAbbrev_->setFixedWidth(50);
  auto* d = new QGridLayout(atlasDetail_);
  d->addWidget(label(text("Categoria"), "LBCategoria", category_), 0, 0);
  d->addWidget(category_, 0, 1, 1, 2);
  d->addWidget(label(text("Estado"), "LBEstado", stateName_), 1, 0);
  d->addWidget(stateAbbrev_, 1, 1);
  d->addWidget(stateName_, 1, 2);
  d->addWidget(label(text("Pais"), "LBPais", countryName_), 2, 0);
  d->addWidget(countryAbbrev_, 2, 1);
  d->addWidget(countryName_, 2, 2);
  d->addWidget(label(text("Padrao"), "LBFusoPadrao", standardZone_), 3, 0);
  d->addWidget(standardZone_, 3, 1, 1, 2);
  d->addWidget(label(text("Latitude"), "LBLatAtlas", cityLatitude_), 4, 0);
  d->addWidget(cityLatitude_, 4, 1, 1, 2);
  d->addWidget(label(text("Longitude"), "LBLongAtlas", cityLongitude_), 5, 0);
  d->addWidget(cityLongitude_, 5, 1, 1, 2);
  d->addWidget(label(text("Inicio Gregoriano"), "LBInicioGreg", gregorianStart_), 6, 0);
  d->addWidget(gregorianStart_, 6, 1, 1, 2);
  d->setRowStretch(7, 1);
  // The detail panel stays disabled until the navigator's Edit button; atlasMove disables it again
  // on any other button.
  atlasDetail_->setEnabled(false);

  auto* right = new QVBoxLayout;
  right->addWidget(nav);
  right->addWidget(atlasDetail_, 1);
  auto* layout = new QHBoxLayout(page);
  layout->addLayout(left);
  layout->addLayout(right, 1);
  // With no open atlas the whole page is disabled.
  page->setEnabled(ctx_.atlas && ctx_.atlas->isOpen());
  return page;
}

// The source is a folder for the program formats and a single file for the exchange formats;
// conversionChanged relabels it and enables the buttons to match.
QWidget* TfArquivos::buildConversionPage() {
  auto* page = new QWidget;
  source_ = named(new QLineEdit, "EDOrigem");
  auto* browse = named(new QPushButton(text("Procurar")), "BTProcurar");
  connect(browse, &QPushButton::clicked, this, [this] {
    // The chooseFile hook, when set, replaces the file dialog; false asks for a file to open. The
    // filter follows the chosen exchange format.
    const QString chosen =
        !exchangeChosen() ? QFileDialog::getExistingDirectory(this, text("Origem dos arquivos"), source_->text())
        : chooseFile      ? chooseFile(false)
                          : QFileDialog::getOpenFileName(this, text("ArquivoTroca"), source_->text(),
                                                         exchangeChosen() == ExchangeFormat::Aaf
                                                             ? "AAF (*.aaf *.AAF);;* (*)"
                                                             : "CSV (*.csv *.CSV *.txt);;* (*)");
    if (!chosen.isEmpty()) source_->setText(chosen);
  });
  // Every change to the path re-evaluates whether Convert can run.
  connect(source_, &QLineEdit::textChanged, this, &TfArquivos::conversionChanged);
  auto* from = new QHBoxLayout;
  from->addWidget(source_, 1);
  from->addWidget(browse);

  auto* velorin = named(new QGroupBox("Velorin"), "LBVelorin");
  auto* others = named(new QGroupBox(text("OutrosProgramas")), "LBOutros");
  auto* v = new QVBoxLayout(velorin);
  auto* o = new QGridLayout(others);
  lowercase_ = named(new QCheckBox(text("ConverterMinusculas")), "CHBMinusculas");
  // One choice across both columns; the other programs' formats in two columns of their own,
  // the exchange formats in the second.
  auto* choice = new QButtonGroup(page);
  // One button group spans both boxes, so exactly one option is checked. Each id equals the
  // option's index, and formats_ is in the same order, which formatChosen relies on.
  for (int i = 0; i < kFormatOptions; ++i) {
    auto* r = new QRadioButton(kFormatCaptions[i]);
    r->setObjectName(QString("RBTFormato%1").arg(i));
    r->setAccessibleDescription(text("DescFormato"));
    formats_.push_back(r);
    choice->addButton(r, i);
    // Other-program options fill column 0 starting from row 0 (i - 4); the exchange options fill
    // column 1 starting from row 0 (i - kImportFormatCount).
    if (i < 4) v->addWidget(r);
    else if (i < kImportFormatCount) o->addWidget(r, i - 4, 0);
    else o->addWidget(r, i - kImportFormatCount, 1);
    // The lowercase option sits indented under the first format, the only one it applies to.
    if (i == 0) {
      auto* indented = new QHBoxLayout;
      indented->addSpacing(20);
      indented->addWidget(lowercase_);
      v->addLayout(indented);
    }
    connect(r, &QRadioButton::toggled, this, &TfArquivos::conversionChanged);
  }
  v->addStretch();
  o->setRowStretch(4, 1);
  // Checking this fires toggled while convert_ is not yet created, and conversionChanged's guard
  // returns early.
  formats_[0]->setChecked(true);
  auto* columns = new QHBoxLayout;
  columns->addWidget(velorin);
  columns->addWidget(others);

  convert_ = named(new QPushButton(text("Converter")), "BTConverter");
  connect(convert_, &QPushButton::clicked, this, &TfArquivos::convert);
  progress_ = named(new QProgressBar, "PBConversao");
  progress_->setRange(0, 100);
  progress_->setValue(0);
  converted_ = named(new QLabel, "LBConvertidos");
  converted_->setWordWrap(true);

  // The export into an exchange file: the whole table or one group.
  auto* exporting = named(new QGroupBox(text("ExportarMapas")), "LBExportar");
  exportGroup_ = named(new QComboBox, "CBXGrupoExportar");
  export_ = named(new QPushButton(text("Exportar")), "BTExportar");
  connect(export_, &QPushButton::clicked, this, &TfArquivos::exportCharts);
  auto* e = new QHBoxLayout(exporting);
  e->addWidget(exportGroup_, 1);
  e->addWidget(export_);

  // conversionChanged swaps this label between a folder caption and an exchange-file caption.
  sourceLabel_ = label(text("Origem dos arquivos"), "LBOrigem", source_);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(sourceLabel_);
  layout->addLayout(from);
  layout->addLayout(columns);
  auto* run = new QHBoxLayout;
  run->addWidget(convert_);
  run->addWidget(progress_, 1);
  layout->addLayout(run);
  layout->addWidget(converted_);
  layout->addWidget(exporting);
  layout->addStretch();
  // Now that every widget exists, this sets the initial enabled states and the export group list.
  conversionChanged();
  return page;
}

// --- charts page -------------------------------------------------------------------------

void TfArquivos::reloadNames(int selectId) {
  // loading_ keeps the grid handler quiet while the model is reset. An id not in the table selects
  // the first row, and an empty table shows a blank form with id 0.
  loading_ = true;
  names_->reset(ctx_.charts.names());
  loading_ = false;
  int row = names_->rowOf(selectId);
  if (row < 0 && names_->rowCount() > 0) row = 0;
  if (row >= 0) {
    loading_ = true;
    // The grid handler is silenced here, so showChart is called explicitly below.
    grid_->setCurrentIndex(names_->index(row));
    loading_ = false;
    showChart(names_->rows[static_cast<std::size_t>(row)].id);
  } else {
    showChart(0);
  }
}

// Unlike reloadNames, the grid handler runs here, so an edited chart is posted or the move is
// undone. Unknown ids are ignored.
void TfArquivos::moveToChart(int id) {
  const int row = names_->rowOf(id);
  if (row < 0) return;
  grid_->setCurrentIndex(names_->index(row));
  grid_->scrollTo(names_->index(row), QAbstractItemView::PositionAtCenter);
}

// The blank item at index 0 stands for no group; the selection follows the current chart's group
// through groupPosition.
void TfArquivos::fillGroupList() {
  loading_ = true;
  group_->clear();
  group_->addItem(QString());
  group_->addItems(ctx_.charts.groupNames());
  group_->setCurrentIndex(ctx_.charts.groupPosition(current_.groupId));
  loading_ = false;
}

// An id of 0 or less, or one the table lacks, gives a blank StoredChart with id 0, and the date,
// time and coordinate fields are cleared.
void TfArquivos::showChart(int id) {
  loading_ = true;
  std::optional<StoredChart> row = id > 0 ? ctx_.charts.chart(id) : std::nullopt;
  current_ = row ? *row : StoredChart{};
  if (!row) current_.id = 0;
  const BirthData b = birthDataOf(current_);
  // The date as it is shown: in the chart's calendar, the era in its own box.
  std::string shown = b.dateText;
  // Dates are stored Gregorian, so a Julian chart is converted back for display; post converts the
  // other way. A leading '-' on the result checks the BC box.
  if (!current_.gregorian) shown = calendarConvert(kGregorianCalendar, kJulianCalendar, shown);
  date_->setText(row ? QString::fromStdString(dateFromInternal(ctx_.dateOrder, shown)) : QString());
  beforeChrist_->setChecked(!shown.empty() && shown.front() == '-');
  gregorian_->setChecked(current_.gregorian);
  time_->setText(row ? QString::fromStdString(timeFromInternal(ctx_.timeFormat, b.timeText))
                     : QString());
  // A zone the list lacks is offered as an item of its own, so that a post keeps it.
  zone_->clear();
  // The list is rebuilt on every show, so an extra zone appended for a previous chart does not
  // stay.
  zone_->addItems(zones_);
  // An index of 0 for a non-empty zone that differs from entry 0 means the list lacks it. The zone
  // is then appended and selected, so post writes its text back unchanged instead of the local
  // mean zone.
  int zone = Atlas::zoneIndex(zones_, current_.zone);
  if (zone == 0 && !current_.zone.isEmpty() && current_.zone != zones_.value(0)) {
    zone_->addItem(current_.zone);
    zone = zone_->count() - 1;
  }
  zone_->setCurrentIndex(zone);
  daylightSaving_->setChecked(current_.daylightSaving);
  latitude_->setText(row ? QString::fromStdString(b.latitudeText) : QString());
  longitude_->setText(row ? QString::fromStdString(b.longitudeText) : QString());
  place_->setText(current_.place);
  group_->setCurrentIndex(ctx_.charts.groupPosition(current_.groupId));
  address_->setText(current_.address);
  district_->setText(current_.district);
  postalCode_->setText(current_.postalCode);
  city_->setText(current_.city);
  phone_->setText(current_.phone);
  email_->setText(current_.email);
  comments_->setPlainText(current_.comments);
  history_->setPlainText(current_.history);
  loading_ = false;
  // Showing any chart ends editing, which is why cancelEdit and reject simply show the stored row
  // again.
  setEditing(false);
  // An empty table leaves nothing to edit.
  const bool any = row.has_value();
  // With no chart, the fields outside the birth panel and the Delete and Edit buttons are disabled
  // as well.
  for (QWidget* w : std::initializer_list<QWidget*>{place_, group_, address_, district_, postalCode_,
                                                   city_, phone_, email_, comments_, history_})
    w->setEnabled(any);
  for (int kind : {Delete, Edit}) navigator_[static_cast<std::size_t>(kind)]->setEnabled(any);
}

// Post and Cancel are usable only while editing, and so are the birth fields.
void TfArquivos::setEditing(bool on) {
  editing_ = on;
  birthPanel_->setEnabled(on);
  navigator_[Post]->setEnabled(on);
  navigator_[Cancel]->setEnabled(on);
}

// No effect while loading or with no chart; the first user change switches the form into editing
// mode.
void TfArquivos::markEdited() {
  if (loading_ || current_.id == 0) return;
  if (!editing_) setEditing(true);
}

// Returns false when no chart is shown; otherwise editing starts at the date field.
bool TfArquivos::edit() {
  if (current_.id == 0) return false;
  setEditing(true);
  date_->setFocus();
  return true;
}

// Re-reads the stored row, discarding everything typed since the last post.
void TfArquivos::cancelEdit() {
  closePlacePanel();
  showChart(current_.id);
}

// Selecting the whole text lets the next keystrokes replace the refused value.
void TfArquivos::refuse(QWidget* field) {
  if (beep) beep();
  field->setFocus();
  if (auto* e = qobject_cast<QLineEdit*>(field)) e->selectAll();
}

// Shows the language's write-failure message followed by the table's error detail.
void TfArquivos::writeFailed(const QString& detail) {
  if (beep) beep();
  QMessageBox::warning(this, windowTitle(), text("MsgGravarMapa") + "\n" + detail);
}

// Builds the date in internal form with its sign taken from the BC box.
QString TfArquivos::internalDate() const {
  std::string d = dateToInternal(ctx_.dateOrder, date_->text().toStdString());
  // A 10-character result carries no sign, so '+' is added; then any sign is replaced by the BC
  // box's state, for example "+…" becoming "-…" when the box is checked.
  if (d.size() == 10) d = std::string(1, '+') + d;
  if (!d.empty() && (d.front() == '+' || d.front() == '-'))
    d.front() = beforeChrist_->isChecked() ? '-' : '+';
  return QString::fromStdString(d);
}

// Validates against the calendar the Gregorian box selects; a date that fails to parse or does not
// exist in that calendar is refused.
bool TfArquivos::checkDate() {
  const std::string d = internalDate().toStdString();
  const int calendar = gregorian_->isChecked() ? kGregorianCalendar : kJulianCalendar;
  // If the date is valid but falls before kGregorianReform while the Gregorian box is checked, the
  // box is cleared silently and the date counts as Julian without a further prompt.
  auto parsed = parseDate(1, d);
  if (!parsed || !isCalendarDate(parsed->day, parsed->month, parsed->year, calendar)) {
    refuse(date_);
    return false;
  }
  // A date before the reform is a Julian date.
  if (julianDayAt0h(parsed->day, parsed->month, parsed->year, calendar) < kGregorianReform &&
      gregorian_->isChecked())
    gregorian_->setChecked(false);
  return true;
}

// Converts to internal form and refuses an invalid time; a valid one is written back in display
// form.
bool TfArquivos::checkTime() {
  const std::string t = timeToInternal(ctx_.timeFormat, time_->text().toStdString());
  if (!validTimeText(t, 1)) {
    refuse(time_);
    return false;
  }
  time_->setText(QString::fromStdString(timeFromInternal(ctx_.timeFormat, t)));  // "14:00" whole
  return true;
}

// Upper-casing lets a lower-case hemisphere letter pass the check.
bool TfArquivos::checkCoordinate(QLineEdit* field, bool latitude) {
  const std::string t = field->text().toUpper().toStdString();
  if (!validCoordinate(latitude ? CoordinateKind::Latitude : CoordinateKind::Longitude, t)) {
    refuse(field);
    return false;
  }
  return true;
}

// Returns false with no chart. The checks run in order and stop at the first refused field, which
// keeps the focus.
bool TfArquivos::post() {
  if (current_.id == 0) return false;
  if (!checkDate() || !checkTime() || !checkCoordinate(latitude_, true) ||
      !checkCoordinate(longitude_, false))
    return false;
  // Works on a copy, so current_ is untouched if any write fails.
  StoredChart c = current_;
  c.gregorian = gregorian_->isChecked();
  std::string date = internalDate().toStdString();
  // Julian input is stored as Gregorian, the inverse of showChart's display conversion.
  if (!c.gregorian) date = calendarConvert(kJulianCalendar, kGregorianCalendar, date);
  const std::string time = timeToInternal(ctx_.timeFormat, time_->text().toStdString());
  const std::string lat = latitude_->text().toUpper().toStdString();
  const std::string lon = longitude_->text().toUpper().toStdString();
  c.marked = true;
  c.julianDay = storedJulianDay(date, time);
  // The blank entry 0, or no selection at all, stores the local mean zone derived from the
  // longitude text.
  c.zone = zone_->currentIndex() <= 0 ? QString::fromStdString(localMeanZone(lon))
                                      : zone_->currentText();
  c.daylightSaving = daylightSaving_->isChecked();
  c.latitude = parseAngle(lat);
  c.longitude = parseAngle(lon);
  c.place = place_->text();
  // A negative code is a failure reported by the table, and nothing is written.
  c.groupId = ctx_.charts.groupCode(group_->currentIndex());
  if (c.groupId < 0) {
    writeFailed(ctx_.charts.lastError());
    return false;
  }
  c.address = address_->text();
  c.district = district_->text();
  c.postalCode = postalCode_->text();
  c.city = city_->text();
  c.phone = phone_->text();
  c.email = email_->text();
  c.comments = comments_->toPlainText();
  c.history = history_->toPlainText();
  // On success the group list and names reload, reselecting this id; through showChart that also
  // ends editing.
  if (!ctx_.charts.updateChart(c)) {
    writeFailed(ctx_.charts.lastError());
    return false;
  }
  // A group may have been added (the default one) and a renamed row moves: reload both.
  current_.groupId = c.groupId;
  fillGroupList();
  reloadNames(c.id);
  return true;
}

// Returns false with no chart, when the confirmation is declined, or when the table refuses the
// removal.
bool TfArquivos::removeCurrent() {
  if (current_.id == 0) return false;
  if (confirm && !confirm(text("MsgExcluirMapa"))) return false;
  // The row is taken before removal so the selection can stay at the same position afterwards.
  const int row = names_->rowOf(current_.id);
  if (!ctx_.charts.removeChart(current_.id)) {
    writeFailed(ctx_.charts.lastError());
    return false;
  }
  names_->reset(ctx_.charts.names());
  // The old row is clamped to the new last row. For example, deleting row 4 of 5 leaves 4 rows,
  // and min(4, 3) selects row 3. An emptied table shows the blank form.
  const int next = std::min(row, names_->rowCount() - 1);
  reloadNames(next >= 0 ? names_->rows[static_cast<std::size_t>(next)].id : 0);
  return true;
}

// Pending edits must post first; if they fail, the dialog stays open on the refused field.
void TfArquivos::openCurrentChart() {
  if (current_.id == 0) return;
  if (editing_ && !post()) return;
  // The main window computes the chart from its stored birth data, as every chart is computed.
  const int id = current_.id;
  // The dialog closes first, and then the callback receives the saved id.
  accept();
  if (ctx_.chartOpened) ctx_.chartOpened(id);
}

// Places the panel just below the group combo, in the page's coordinates, above its siblings.
void TfArquivos::showNewGroupPanel() {
  newGroup_->clear();
  newGroupPanel_->adjustSize();
  const QPoint at = group_->mapTo(newGroupPanel_->parentWidget(), QPoint(0, group_->height()));
  newGroupPanel_->move(at);
  newGroupPanel_->raise();
  newGroupPanel_->show();
  newGroup_->setFocus();
}

// Trims the name, then refuses it with a beep if it is empty or longer than kGroupNameLimit.
bool TfArquivos::addNewGroup() {
  const QString name = newGroup_->text().trimmed();
  if (name.isEmpty() || name.size() > kGroupNameLimit) {
    if (beep) beep();
    newGroup_->setFocus();
    return false;
  }
  // A negative result from addGroup is a write failure.
  if (ctx_.charts.addGroup(name) < 0) {
    writeFailed(ctx_.charts.lastError());
    return false;
  }
  // The refill restores the combo to the current chart's group; it does not select the new group.
  newGroupPanel_->hide();
  fillGroupList();
  return true;
}

// Escape or Cancel first closes only the new-group panel.
void TfArquivos::reject() {
  if (newGroupPanel_->isVisible()) {
    newGroupPanel_->hide();
    return;
  }
  // Otherwise the place popup closes and any unposted edits are dropped by reshowing the stored
  // row before the dialog closes.
  closePlacePanel();
  if (editing_) showChart(current_.id);
  atlasDetail_->setEnabled(false);
  QDialog::reject();
}

// --- place lookup ------------------------------------------------------------------------

void TfArquivos::placeTyped(const QString& typed) {
  // Any typing counts as an edit. With no open atlas, or a blank entry, the popup closes.
  markEdited();
  Atlas* atlas = ctx_.atlas;
  if (!atlas || !atlas->isOpen() || typed.trimmed().isEmpty()) {
    closePlacePanel();
    return;
  }
  // When no match is found, the popup is left as it was.
  if (!atlas->findNearest(typed)) return;
  placePanel_->clear();
  // The loop advances the atlas cursor, so the first id is kept and restored afterwards; each item
  // stores its city id for placePicked.
  const int first = atlas->city().id;
  for (int i = 0; i < kPlaceRows; ++i) {
    auto* item = new QListWidgetItem(atlas->placeLine());
    item->setData(Qt::UserRole, atlas->city().id);
    placePanel_->addItem(item);
    if (!atlas->next()) break;
  }
  atlas->moveTo(first);
  placePanel_->setCurrentRow(0);
  const QPoint at = place_->mapTo(placePanel_->parentWidget(), QPoint(0, place_->height()));
  // Width fits the longest line plus the frame and 24 pixels, never narrower than the field and
  // never past 4 pixels inside the page's right edge; the height is fixed at 200.
  const int wanted = placePanel_->sizeHintForColumn(0) + 2 * placePanel_->frameWidth() + 24;
  placePanel_->setGeometry(at.x(), at.y(),
                           std::min(std::max(place_->width(), wanted),
                                    placePanel_->parentWidget()->width() - at.x() - 4),
                           200);
  placePanel_->raise();
  placePanel_->show();
}

// Does nothing without an atlas or a selected item.
void TfArquivos::placePicked() {
  Atlas* atlas = ctx_.atlas;
  QListWidgetItem* item = placePanel_->currentItem();
  if (!atlas || !item) return;
  atlas->moveTo(item->data(Qt::UserRole).toInt());
  const AtlasPlace p = atlas->currentPlace();
  // Enters editing before the fields change, so the birth panel is enabled for the new values.
  markEdited();
  place_->setText(p.city);
  latitude_->setText(QString::fromStdString(p.latitudeText()));
  longitude_->setText(QString::fromStdString(p.longitudeText()));
  // The zone lookup reads the date and time fields, so the zone in force follows whatever date is
  // entered at this point.
  takeAtlasZone();
  closePlacePanel();
  place_->setFocus();
}

// Refused with no chart shown, no open atlas, or no exact atlas match for the place text; the
// focus then goes to the place field.
bool TfArquivos::zoneFromAtlas() {
  if (current_.id == 0 || !ctx_.atlas || !ctx_.atlas->isOpen() || !ctx_.atlas->findExact(place_->text())) {
    refuse(place_);
    return false;
  }
  markEdited();
  takeAtlasZone();
  return true;
}

// Picking the place asks for its zone: the one in force at the chart's date and time when the
// city names its zone history, else the state's standard zone.
void TfArquivos::takeAtlasZone() {
  // Callers reach this only after checking that the atlas exists; the atlas cursor must already be
  // on the chosen city.
  const Atlas* atlas = ctx_.atlas;
  const AtlasPlace p = atlas->currentPlace();
  // The BC box supplies the sign, prefixed to the date field's text.
  const std::string date = dateToInternal(
      ctx_.dateOrder, (beforeChrist_->isChecked() ? "-" : "+") + date_->text().toStdString());
  // Without a zone-history name the reading is left unknown, and the state's standard zone is used
  // below.
  const ZoneInForce inForce =
      atlas->city().ianaZone.isEmpty()
          ? ZoneInForce{}
          : zoneInForce(atlas->city().ianaZone.toUtf8(), date,
                        timeToInternal(ctx_.timeFormat, time_->text().toStdString()), p.longitude,
                        gregorian_->isChecked() ? kGregorianCalendar : kJulianCalendar);
  const QString zone = inForce.known() ? QString::fromStdString(inForce.zoneText()) : p.zone;
  int at = Atlas::zoneIndex(zones_, zone);
  // A zone missing from the list is appended only once, because findText finds it on later picks,
  // and is then selected by its text.
  if (at == 0 && zone_->findText(zone) < 0) zone_->addItem(zone);
  zone_->setCurrentIndex(at != 0 ? at : zone_->findText(zone));
  // The daylight box changes only when the zone history was read; a standard zone leaves it as it
  // was.
  if (inForce.known()) daylightSaving_->setChecked(inForce.reading.daylight);
}

void TfArquivos::closePlacePanel() { placePanel_->hide(); }

// --- keys and field checks ---------------------------------------------------------------

bool TfArquivos::eventFilter(QObject* watched, QEvent* event) {
  // Handles keys for the masked fields and navigation keys for the searches, place field, popup
  // and new-group box; every other event goes to the base class.
  const bool masked = watched == date_ || watched == time_ || watched == latitude_ ||
                      watched == longitude_;
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool keypad = key->modifiers() & Qt::KeypadModifier;
    if (masked) {
      // Keypad plus and minus on the date set the era box instead of typing a character.
      if (watched == date_ && keypad && (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Minus)) {
        beforeChrist_->setChecked(key->key() == Qt::Key_Minus);
        return true;
      }
      auto* edit = static_cast<QLineEdit*>(watched);
      // In masked fields, Backspace and Space only move the cursor, so the separators stay in
      // place, and Delete is swallowed.
      if (key->key() == Qt::Key_Backspace) {
        edit->cursorBackward(false);
        return true;
      }
      if (key->key() == Qt::Key_Space) {
        edit->cursorForward(false);
        return true;
      }
      if (key->key() == Qt::Key_Delete) return true;
    }
    if (watched == search_ && key->key() == Qt::Key_Down) {
      grid_->setFocus();
      return true;
    }
    // Return on the search opens the chart the typed key selected.
    if (watched == search_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      openCurrentChart();  // the chart the search found
      return true;
    }
    if (watched == atlasSearch_ && key->key() == Qt::Key_Down) {
      atlasGrid_->setFocus();
      return true;
    }
    if (watched == place_) {
      if (key->key() == Qt::Key_Down && placePanel_->isVisible()) {
        placePanel_->setFocus();
        return true;
      }
      if (key->key() == Qt::Key_Escape && placePanel_->isVisible()) {
        closePlacePanel();
        return true;
      }
      // Return on the place field looks up the exact name and picks it through a one-item popup.
      // The key is consumed even without a match, so it goes no further.
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && ctx_.atlas &&
          ctx_.atlas->isOpen()) {
        if (ctx_.atlas->findExact(place_->text())) {
          placePanel_->clear();
          auto* item = new QListWidgetItem(ctx_.atlas->localName());
          item->setData(Qt::UserRole, ctx_.atlas->city().id);
          placePanel_->addItem(item);
          placePanel_->setCurrentRow(0);
          placePicked();
        }
        return true;
      }
    }
    if (watched == placePanel_) {
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        placePicked();
        return true;
      }
      if (key->key() == Qt::Key_Escape) {
        closePlacePanel();
        place_->setFocus();
        return true;
      }
    }
    if (watched == newGroup_ && key->key() == Qt::Key_Escape) {
      newGroupPanel_->hide();
      return true;
    }
  }
  if (event->type() == QEvent::FocusOut && editing_ && !loading_) {
    // A refused value keeps the focus; checked after the focus has moved, so that the check
    // can take it back.
    if (watched == date_) QTimer::singleShot(0, this, [this] {
        if (editing_ && date_->isEnabled() && !date_->hasFocus()) checkDate();
      });
    if (watched == time_) QTimer::singleShot(0, this, [this] {
        if (editing_ && time_->isEnabled() && !time_->hasFocus()) checkTime();
      });
    if (watched == latitude_) QTimer::singleShot(0, this, [this] {
        if (editing_ && latitude_->isEnabled() && !latitude_->hasFocus())
          checkCoordinate(latitude_, true);
      });
    if (watched == longitude_) QTimer::singleShot(0, this, [this] {
        if (editing_ && longitude_->isEnabled() && !longitude_->hasFocus())
          checkCoordinate(longitude_, false);
      });
  }
  // The new-group panel hides once the focus has moved to something outside it. The check is
  // deferred so focusWidget already names the new holder, which means a click on the panel's OK
  // button keeps it open.
  if (event->type() == QEvent::FocusOut && watched == newGroup_ && newGroupPanel_->isVisible())
    QTimer::singleShot(0, this, [this] {
      if (!newGroup_->hasFocus() && !newGroupPanel_->isAncestorOf(QApplication::focusWidget()))
        newGroupPanel_->hide();
    });
  // Events not consumed above continue to their targets.
  return QDialog::eventFilter(watched, event);
}

// --- atlas page --------------------------------------------------------------------------

void TfArquivos::atlasSearch(const QString& typed) {
  // Shows the nearest city; with no match the grid keeps its contents.
  if (ctx_.atlas && ctx_.atlas->findNearest(typed)) showCity();
}

// Does nothing without an atlas. Each button moves the atlas cursor and then refreshes the page.
void TfArquivos::atlasMove(int kind) {
  Atlas* atlas = ctx_.atlas;
  if (!atlas) return;
  switch (kind) {
    case First: atlas->first(); break;
    case Prior: atlas->prior(); break;
    case Next: atlas->next(); break;
    case Last: atlas->last(); break;
    case Delete:
      // Delete needs a current city and the confirmation. The question reuses the Delete hint,
      // "Nav05" with "?" appended.
      if (atlas->hasCity() && (!confirm || confirm(text("Nav05") + "?")))
        atlas->removeCity(atlas->city().id);
      break;
    default: break;
  }
  // The detail panel is enabled only by Edit; every other button disables it.
  atlasDetail_->setEnabled(kind == Edit);
  showCity();
}

// Without an atlas or a current city, nothing changes.
void TfArquivos::showCity() {
  Atlas* atlas = ctx_.atlas;
  if (!atlas || !atlas->hasCity()) return;
  // The grid shows the current city and those after it.
  loading_ = true;
  // Lists up to 30 cities from the current one onward, then moves the cursor back, so row 0 is
  // always the current city.
  atlasGrid_->clear();
  const int current = atlas->city().id;
  for (int i = 0; i < 30; ++i) {
    // Places of the same name tell apart by their state and country.
    auto* item = new QListWidgetItem(atlas->placeLine());
    item->setData(Qt::UserRole, atlas->city().id);
    atlasGrid_->addItem(item);
    if (!atlas->next()) break;
  }
  atlas->moveTo(current);
  atlasGrid_->setCurrentRow(0);
  loading_ = false;
  const AtlasCity& c = atlas->city();
  // Clamping keeps the index within the combo's five items and the country name within its seven
  // language slots.
  category_->setCurrentIndex(std::clamp(c.category, 0, 4));
  stateAbbrev_->setText(atlas->state().abbreviation);
  stateName_->setText(atlas->state().name);
  countryAbbrev_->setText(atlas->country().abbreviation);
  countryName_->setText(atlas->country().names[std::clamp(ctx_.language.language(), 0, 6)]);
  standardZone_->setText(atlas->state().standardZone);
  const AtlasPlace p = atlas->currentPlace();
  cityLatitude_->setText(QString::fromStdString(p.latitudeText()));
  cityLongitude_->setText(QString::fromStdString(p.longitudeText()));
  // A Gregorian start of zero or less leaves the field empty.
  const double jd = atlas->country().gregorianJd;
  gregorianStart_->setText(
      jd > 0 ? QString::fromStdString(dateFromInternal(
                   ctx_.dateOrder, "+" + shortMonthDate(formatMoment("+d.m.a", "00.00 GMT", jd))))
             : QString());
}

// --- conversion page ---------------------------------------------------------------------

int TfArquivos::formatChosen() const {
  // Returns the index of the first checked option, or 0 if none is checked.
  for (std::size_t i = 0; i < formats_.size(); ++i)
    if (formats_[i]->isChecked()) return static_cast<int>(i);
  return 0;
}

// Switches to the conversion page and picks the exchange option by extension: ".csv" in any case
// chooses CSV, and anything else chooses AAF.
void TfArquivos::offerImport(const QString& file) {
  pages_->setCurrentIndex(2);
  const bool csv = file.endsWith(".csv", Qt::CaseInsensitive);
  formats_[static_cast<std::size_t>(kImportFormatCount + (csv ? 1 : 0))]->setChecked(true);
  source_->setText(file);
  conversionChanged();
  convert_->setFocus();
}

// Returns nothing for the other-program formats; at or past kImportFormatCount it returns AAF for
// the first index and CSV for the next.
std::optional<ExchangeFormat> TfArquivos::exchangeChosen() const {
  const int format = formatChosen();
  if (format < kImportFormatCount) return std::nullopt;
  return format == kImportFormatCount ? ExchangeFormat::Aaf : ExchangeFormat::Csv;
}

// Runs on every format toggle and source edit, so the enabled states always match the current
// choice and path.
void TfArquivos::conversionChanged() {
  if (!convert_) return;  // still being built
  const int format = formatChosen();
  const std::optional<ExchangeFormat> exchange = exchangeChosen();
  // The lowercase option applies only to format 0 and is set again each time this runs.
  lowercase_->setEnabled(format == 0);
  lowercase_->setChecked(format == 0);
  sourceLabel_->setText(text(exchange ? "ArquivoTroca" : "Origem dos arquivos"));
  // An exchange import needs an existing file; the other formats ask canImportFrom about the
  // folder.
  convert_->setEnabled(exchange ? QFileInfo(source_->text()).isFile()
                                : canImportFrom(static_cast<ImportFormat>(format), source_->text(), ctx_.charts));
  export_->setEnabled(exchange.has_value());
  exportGroup_->setEnabled(exchange.has_value());
  // The groups, kept up to date with the table.
  const int wanted = exportGroup_->currentData().toInt();
  // The group list is rebuilt from the table; the previous group code is reselected, or "all"
  // (data 0) when that code is gone.
  exportGroup_->clear();
  exportGroup_->addItem(text("TodosOsMapas"), 0);
  for (std::size_t i = 0; i < ctx_.charts.groupCodes().size(); ++i)
    exportGroup_->addItem(ctx_.charts.groupNames()[static_cast<qsizetype>(i)], ctx_.charts.groupCodes()[i]);
  exportGroup_->setCurrentIndex(std::max(0, exportGroup_->findData(wanted)));
}

// Runs the chosen import with a progress bar, then reports the counts or the error and reloads the
// lists.
void TfArquivos::convert() {
  const int format = formatChosen();
  const std::optional<ExchangeFormat> exchange = exchangeChosen();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  progress_->setValue(0);
  // Processing events lets the bar repaint, while excluding user input keeps clicks from acting
  // during the import.
  const auto progress = [this](int percent) {
    progress_->setValue(percent);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  // Exchange imports resolve places through the atlas when it is open and otherwise through an
  // empty lookup. The lowercase option counts only when it is both checked and enabled.
  const ImportReport r =
      exchange ? importChartFile(ctx_.charts, *exchange, source_->text(),
                                 ctx_.atlas && ctx_.atlas->isOpen() ? atlasPlaceLookup(*ctx_.atlas) : AafPlaceLookup(),
                                 progress)
               : importCharts(ctx_.charts, static_cast<ImportFormat>(format), source_->text(),
                              lowercase_->isChecked() && lowercase_->isEnabled(), progress);
  QApplication::restoreOverrideCursor();
  // A file that cannot be read, or an import undone by a write that failed: nothing was added.
  if (!r.error.isEmpty()) {
    converted_->setText(r.error);
    if (beep) beep();
    source_->setFocus();
    return;
  }
  // The files count appears only for program formats, since an exchange import reads a single
  // file.
  QString summary = exchange ? QString() : QString("%1 %2   ").arg(r.files).arg(text("arquivos convertidos"));
  summary += QString("%1 %2").arg(r.charts).arg(text("mapas convertidos"));
  if (r.alreadyThere > 0) summary += QString("   %1 %2").arg(r.alreadyThere).arg(text("ja existentes"));
  if (r.skipped > 0) summary += QString("   %1 %2").arg(r.skipped).arg(text("registros ignorados"));
  // At most the first five refused line numbers are listed, followed by "..." when there are more;
  // for example, 7 refusals show five numbers and then "...".
  if (!r.refusals.empty()) {
    QStringList lines;
    for (std::size_t i = 0; i < r.refusals.size() && i < 5; ++i) lines << QString::number(r.refusals[i].first);
    if (r.refusals.size() > 5) lines << "...";
    summary += QString(" (%1 %2)").arg(text("linhas"), lines.join(", "));
  }
  if (!r.cuts.empty())
    summary += QString("   %1 %2").arg(r.cuts.size()).arg(text("textos cortados"));
  converted_->setText(summary);
  // Some rows failed to write, and the table's last error is shown alongside the summary.
  if (r.failed > 0) writeFailed(ctx_.charts.lastError());
  // The lists reload only when the table is not empty, keeping the chart that was shown; the final
  // call refreshes the export group list.
  if (ctx_.charts.chartCount() > 0) {
    fillGroupList();
    reloadNames(current_.id);
  }
  conversionChanged();
}

// Returns without doing anything unless an exchange format is chosen; the chooseFile hook with
// true asks for a file to save.
void TfArquivos::exportCharts() {
  const std::optional<ExchangeFormat> exchange = exchangeChosen();
  if (!exchange) return;
  const QString file = chooseFile ? chooseFile(true)
                                  : QFileDialog::getSaveFileName(this, text("ExportarMapas"), QString(),
                                                                 *exchange == ExchangeFormat::Aaf ? "AAF (*.aaf)" : "CSV (*.csv)");
  if (file.isEmpty()) return;
  // Group code 0, the "all charts" item, exports the whole table; an error beeps and is shown in
  // place of the count.
  const ExportReport r = exportChartFile(ctx_.charts, *exchange, exportGroup_->currentData().toInt(), file);
  if (!r.error.isEmpty()) {
    if (beep) beep();
    converted_->setText(r.error);
    return;
  }
  converted_->setText(QString("%1 %2").arg(r.charts).arg(text("mapas exportados")));
}

}  // namespace velorin
