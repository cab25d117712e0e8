#include "ui/config_dialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>
#include <functional>

#include "data/folders.h"
#include "data/startup.h"
#include "config/form_layout.h"
#include "drawing/glyphs.h"
#include "foundations/calendar.h"
#include "drawing/primitives.h"
#include "drawing/wheel.h"
#include "foundations/angles.h"
#include "data/help_book.h"
#include "ui/context_help.h"
#include "ui/input_masks.h"
#include "ui/main_window.h"
#include "ui/startup_windows.h"
#include "ui/window_memory.h"

namespace velorin {

namespace {

// The aspect kinds the dialog edits and their control suffixes.
struct KindControl {
  int kind;
  const char* suffix;
};
constexpr std::array<KindControl, 10> kKinds{{{1, "CON"}, {2, "OPO"}, {3, "SEX"}, {4, "QDT"},
                                              {5, "TRI"}, {6, "QQC"}, {7, "SSX"}, {8, "SQD"},
                                              {9, "SQQ"}, {16, "PAR"}}};

constexpr std::array<int, 30> kMaxOrb{0,   150, 150, 140, 150, 140, 0,   140, 140, 140,
                                      150, 150, 150, 140, 140, 140, 40,  60,  100, 140,
                                      140, 140, 140, 140, 150, 140, 140, 140, 140, 140};

// Body suffixes of the percentage and weight edits, bodies 1..12.
constexpr std::array<const char*, 13> kBodySuffix{"",    "Sol", "Lua", "Mer", "Ven", "Mar", "Jup",
                                                  "Sat", "Ura", "Net", "Plu", "Asc", "MC"};

// Body buttons of the display page: name, body, grid position 1..30.
struct BodyButton {
  const char* name;
  int body;
};
constexpr std::array<BodyButton, 30> kBodyButtons{{
    {"BTSol", 1},  {"BTLua", 2},  {"BTMer", 3},  {"BTVen", 4},  {"BTMar", 5},  {"BTJup", 6},
    {"BTSat", 7},  {"BTUra", 8},  {"BTNet", 9},  {"BTPlu", 10}, {"BTNo", 13},  {"BTNoS", 32},
    {"BTFor", 14}, {"BTLil", 15}, {"BTEP", 16},  {"BTVtx", 17}, {"BTChi", 18}, {"BTCer", 19},
    {"BTPal", 20}, {"BTJun", 21}, {"BTVes", 22}, {"BTCup", 23}, {"BTHad", 24}, {"BTZeu", 25},
    {"BTKro", 26}, {"BTApo", 27}, {"BTAdm", 28}, {"BTVul", 29}, {"BTPos", 30}, {"BTIsi", 31},
}};

// The colour blocks of the scheme page: object name and caption key.
struct ColourBlock {
  const char* name;
  const char* key;
};
constexpr std::array<ColourBlock, 11> kBlocks{{
    {"BlocoBorda", "CorBorda"},
    {"BlocoFundoMapa", "CorFundoMapa"},
    {"BlocoRetPlanetas", "CorFundoPlanetas"},
    {"BlocoRetAspectos", "CorFundoAspectos"},
    {"BlocoSbSigno", "CorSimbolosSignos"},
    {"BlocoSombraSbSigno", "CorSombraSignos"},
    {"BlocoCasas", "CorLinhasCasas"},
    {"BlocoCusp", "CorRotulosCuspides"},
    {"BlocoDivSignos", "CorDivisaoSignos"},
    {"BlocoRetTitulos", "Titulos"},
    {"BlocoRetSubTitulos", "Subtitulos"},
}};

constexpr std::array<const char*, 8> kBandButtons{"BTLiso",   "BTSignos", "BTDegrade",
                                                  "BTDegradeAberto", "BTTubo", "BTTuboSignos",
                                                  "BTGomos",  "BTGomosSignos"};

Colour& blockColour(ColourSet& screen, ColourSet& paper, bool onPaper, std::string_view block) {
  // Title and subtitle belong to the paper set whichever set is edited.
  if (block == "BlocoRetTitulos") return paper.title;
  if (block == "BlocoRetSubTitulos") return paper.subtitle;
  ColourSet& s = onPaper ? paper : screen;
  if (block == "BlocoBorda") return s.border;
  if (block == "BlocoFundoMapa") return s.chartBackground;
  if (block == "BlocoRetPlanetas") return s.bodyBackground;
  if (block == "BlocoRetAspectos") return s.aspectBackground;
  if (block == "BlocoSbSigno") return s.signSymbol;
  if (block == "BlocoSombraSbSigno") return s.signShadow;
  if (block == "BlocoCasas") return s.houseLine;
  if (block == "BlocoCusp") return s.cuspLabel;
  return s.division;
}

// Pure black is stored as 0x000001: 0 reads as "no colour chosen" in the scheme table.
Colour storedColour(Colour c) { return c == 0 ? 0x000001 : c; }

QFont symbolFont(int pixels) {
  QFont f(kFontSymbols);
  f.setPixelSize(pixels);
  return f;
}

QIcon colourIcon(Colour c, QSize size) {
  QPixmap pm(size);
  pm.fill(toQColor(c));
  QPainter p(&pm);
  p.setPen(Qt::black);
  p.drawRect(0, 0, size.width() - 1, size.height() - 1);
  return QIcon(pm);
}

// The wheel band of a colour set at a small size, with its aspect disc.
QPixmap bandPicture(const ColourSet& set, int side, bool signSymbols) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(QColor(0xC0, 0xC0, 0xC0));
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Canvas canvas{painter, Surface::Screen};
    const GeometriaRoda g = MontaGeometria(1, Box{0, 0, side, side});
    DesenhaFaixaZodiacal(canvas, g, set, 0.0, signSymbols, true);
    DesenhaDiscoAspectos(canvas, g, set);
  }
  return QPixmap::fromImage(image);
}

// The band's colour-count choices of a band type and the count taken from the previous one.
struct CountChoice {
  std::vector<int> offered;  // empty: the count is fixed
  int count = 1;
};
CountChoice countChoice(int type, int previous) {
  const int c = previous;
  switch (type) {
    case 0: return {{}, 1};
    case 4:
    case 6: return {{}, 2};
    case 1: return {{2, 3, 4, 12}, c <= 1 ? 2 : c <= 4 ? c : c == 12 ? 12 : 4};
    case 2:
    case 3: {
      std::vector<int> all;
      for (int n = 2; n <= 12; ++n) all.push_back(n);
      return {all, c <= 1 ? 2 : std::min(c, 12)};
    }
    default: {  // 5 and 7: 4, 6 or 8 colours
      int n = c % 2 == 1 ? c - 1 : c;
      if (n >= 9) n = 8;
      else if (n != 4 && n != 6 && n != 8) n = 4;
      return {{4, 6, 8}, n};
    }
  }
}

QLineEdit* maskedEdit(QWidget* parent, const QString& name, const char* mask, int chars) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  // Blanks show as blanks, so that a number padded on the left stands right-aligned.
  QString qtMask = qtInputMask(mask);
  qtMask.chop(1);
  e->setInputMask(qtMask + ' ');
  e->setAlignment(Qt::AlignRight);
  e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(chars + 2, '0')) + 10);
  return e;
}

QToolButton* toggleButton(QWidget* parent, const char* name) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setCheckable(true);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

// A whole number right-aligned in a masked edit of `width` digits.
QString maskNumber(int value, int width) { return QString("%1").arg(value, width); }

int intText(const QString& text) { return readIntText(text.trimmed().toStdString()).value_or(0); }

}  // namespace

int maxContextOrb(int context) {
  return context >= 1 && context <= kAspectContexts ? kMaxOrb[static_cast<std::size_t>(context)] : 0;
}

// The band colours side by side; a press picks a stop, a release over another stop copies
// the picked colour onto it, a double click opens the colour dialog for the picked stop.
class ColourBar : public QWidget {
 public:
  explicit ColourBar(QWidget* parent) : QWidget(parent) {
    setObjectName("BarraCores");
    setMinimumHeight(22);
  }
  void setSet(const ColourSet* set) {
    set_ = set;
    update();
  }
  // The stop 1..count under x, 0 outside the bar.
  int stopAt(int x) const {
    const int n = count();
    if (n == 0) return 0;
    const int cell = width() / n;
    const int left = (width() - cell * n) / 2;
    if (cell == 0 || x < left || x >= left + cell * n) return 0;
    return (x - left) / cell + 1;
  }
  std::function<void(int)> picked;
  std::function<void(int from, int to)> dropped;
  std::function<void(int)> doubleClicked;

 protected:
  int count() const { return set_ ? std::clamp(set_->colourCount, 0, 12) : 0; }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int n = count();
    if (n == 0) return;
    const int cell = width() / n;
    const int left = (width() - cell * n) / 2;
    for (int k = 1; k <= n; ++k) {
      QRect r(left + (k - 1) * cell, 0, cell, height() - 1);
      p.fillRect(r, toQColor(set_->stops.colour[static_cast<std::size_t>(k)]));
      p.setPen(Qt::black);
      p.drawRect(r);
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    from_ = stopAt(static_cast<int>(e->position().x()));
    if (from_ > 0 && picked) picked(from_);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const int to = stopAt(static_cast<int>(e->position().x()));
    if (from_ > 0 && to > 0 && to != from_ && dropped) dropped(from_, to);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    const int at = stopAt(static_cast<int>(e->position().x()));
    if (at > 0 && doubleClicked) doubleClicked(at);
  }

 private:
  const ColourSet* set_ = nullptr;
  int from_ = 0;
};

// A colour block opens the colour dialog on a double click.
class ColourBlockButton : public QToolButton {
 public:
  using QToolButton::QToolButton;
  std::function<void()> doubleClicked;

 protected:
  void mouseDoubleClickEvent(QMouseEvent*) override {
    if (doubleClicked) doubleClicked();
  }
};

// --- construction ---------------------------------------------------------------------------

TfConfig::TfConfig(Workstation& ws, TFormP* main, QWidget* parent)
    : QDialog(parent), ws_(ws), main_(main) {
  setObjectName("Config");
  setModal(true);
  addContextHelp(*this, ws_.paths, ws_.language, kHelpTopicSettings);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  setPalette(pal);
  setAutoFillBackground(true);

  // The working copies come from the file, not from memory.
  IniStore ini;
  ini.load(ws_.paths.settingsFile());
  aspects_ = readAspectSettings(ini);
  technique_ = readTechniqueSettings(ini);
  display_ = readDisplaySettings(ini);
  print_ = readPrintSettings(ini);
  desktop_ = readDesktopSettings(ini);
  if (!ini.hasKey(kDesktopSection, "Mandala")) desktop_.colourScheme = ws_.desktop.colourScheme;

  schemes_ = main_ ? main_->colourSchemes() : nullptr;
  if (schemes_ == nullptr || !schemes_->isOpen()) {
    ownSchemes_.AbreZOD(QString::fromStdString(ws_.paths[Folder::ColourSchemes]));
    schemes_ = &ownSchemes_;
  }

  pickColour = [this](Colour start) -> std::optional<Colour> {
    const QColor c = QColorDialog::getColor(toQColor(start), this);
    if (!c.isValid()) return std::nullopt;
    return fromQColor(c);
  };
  confirmDelete = [this](const QString& question) {
    if (headlessPlatform()) return false;
    return QMessageBox::question(this, caption("Apagar padrao"), question,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  };

  auto* outer = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("PCConfig");
  outer->addWidget(tabs_);
  const std::array<const char*, 5> pages{"TSAspectos", "TSTecnica", "TSDisplay", "TSMandala",
                                         "TSImpressao"};
  for (const char* name : pages) {
    auto* page = new QWidget(tabs_);
    page->setObjectName(name);
    tabs_->addTab(page, QString());
  }
  buildAspectsPage(tabs_->widget(0));
  buildTechniquePage(tabs_->widget(1));
  buildDisplayPage(tabs_->widget(2));
  buildSchemePage(tabs_->widget(3));
  buildPrintPage(tabs_->widget(4));

  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
  ok->setObjectName("BTOK");
  ok->setDefault(true);
  auto* cancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
  cancel->setObjectName("BTFim");
  captions_.push_back({ok, "OK"});
  captions_.push_back({cancel, "Cancelar"});
  connect(buttons, &QDialogButtonBox::accepted, this, &TfConfig::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TfConfig::reject);
  outer->addWidget(buttons);

  IniStore layout;
  int width = 640, height = 460;
  if (layout.load(ws_.paths.formLayoutFile()))
    if (auto frame = readLayoutEntry(layout, "Config", "Frm")) {
      width = frame->width;
      height = frame->height;
    }

  // Captions, then every page filled once: the working copies are the only state, so a
  // later activation (back from the colour dialog or the deletion question) keeps the edits.
  applyCaptions();
  inUse_ = schemes_->isOpen() ? schemes_->load(desktop_.colourScheme) : defaultScheme("Cinza Base");
  scheme_ = inUse_;
  schemeCode_ = scheme_.code;
  fillAspects();
  fillTechnique();
  fillDisplay();
  fillScheme();
  fillPrint();
  resize(sizeHint().expandedTo(QSize(width, height)));
}

TfConfig::~TfConfig() = default;

bool TfConfig::open(Workstation& ws, TFormP* main, int page, QWidget* parent) {
  if (main) main->setBusy(true);
  bool ok = false;
  {
    TfConfig dialog(ws, main, parent);
    dialog.showPage(page);
    rememberPlacement(dialog, ws.paths.settingsFile());
    if (main) main->setBusy(false);
    ok = dialog.exec() == QDialog::Accepted;
  }
  return ok;
}

QString TfConfig::caption(const char* key) const { return ws_.language.text(key); }

void TfConfig::showPage(int page) {
  tabs_->setCurrentIndex(page >= 1 && page <= 5 ? page - 1 : 0);
}

int TfConfig::page() const { return tabs_->currentIndex() + 1; }

void TfConfig::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) applyCaptions();
  QDialog::changeEvent(event);
}

void TfConfig::refuse(QLineEdit* edit, const QString& restore) {
  QApplication::beep();
  // Text put back is accepted text again; text left as typed still stands refused.
  if (restore.isNull()) refused_ = edit;
  else if (refused_ == edit) refused_ = nullptr;
  if (!restore.isNull()) edit->setText(restore);
  edit->setFocus();
  edit->selectAll();
}

void TfConfig::applyCaptions() {
  setWindowTitle(caption("Configuracao"));
  const std::array<const char*, 5> pageKeys{"Aspectos", "Tecnica", "Apresentacao", "Mandala",
                                            "Impressao"};
  for (int i = 0; i < 5; ++i) tabs_->setTabText(i, caption(pageKeys[static_cast<std::size_t>(i)]));
  for (auto [w, key] : captions_) {
    const QString text = caption(key);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(text);
  }
  for (auto [w, key] : hints_) w->setToolTip(caption(key));
  fillOtherItems();
  for (int k = 0; k < static_cast<int>(kBodyButtons.size()); ++k) {
    const int body = kBodyButtons[static_cast<std::size_t>(k)].body;
    bodyButtons_[static_cast<std::size_t>(body)]->setToolTip(
        caption(QString("PLE%1").arg(body, 2, 10, QChar('0')).toUtf8().constData()));
  }
  for (const KindControl& k : kKinds)
    kindBoxes_[static_cast<std::size_t>(k.kind)]->setText(ws_.language.text(aspectNameKey(k.kind)));
  for (int b = 1; b <= 12; ++b)
    weightLabel_[static_cast<std::size_t>(b)]->setToolTip(
        caption(QString("PLE%1").arg(b, 2, 10, QChar('0')).toUtf8().constData()));
  cuspTitle_->setText(caption("Orbitas das casas") + "  %");

  const int context = contexts_->currentRow();
  contexts_->clear();
  for (int k = 1; k <= kAspectContexts; ++k)
    contexts_->addItem(caption(QString("ConfAsp%1").arg(k, 2, 10, QChar('0')).toUtf8().constData()));
  contexts_->setCurrentRow(context >= 0 ? context : context_ - 1);

  const bool was = filling_;
  filling_ = true;
  const int system = houseSystems_->currentIndex();
  houseSystems_->clear();
  for (int s = 1; s <= 9; ++s)
    houseSystems_->addItem(caption(QString("SistCasas%1").arg(s, 2, 10, QChar('0')).toUtf8().constData()));
  houseSystems_->setCurrentIndex(system);
  const int zodiac = zodiacs_->currentIndex();
  zodiacs_->clear();
  zodiacs_->addItem(caption("Tropico"));
  for (int z = 1; z <= 12; ++z)
    zodiacs_->addItem(caption(QString("ZodSid%1").arg(z, 2, 10, QChar('0')).toUtf8().constData()));
  zodiacs_->setCurrentIndex(zodiac);
  filling_ = was;
}

// --- aspects page ---------------------------------------------------------------------------

void TfConfig::buildAspectsPage(QWidget* page) {
  auto* grid = new QGridLayout(page);
  auto* title = new QLabel(page);
  title->setObjectName("LBPadraoDeCalculo");
  captions_.push_back({title, "Padrao de calculo"});
  grid->addWidget(title, 0, 0);
  contexts_ = new QListWidget(page);
  contexts_->setObjectName("LBXAspectos");
  grid->addWidget(contexts_, 1, 0, 2, 1);
  connect(contexts_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0 || filling_) return;
    context_ = row + 1;
    fillAspects();
  });

  auto* kinds = new QWidget(page);
  auto* kindGrid = new QGridLayout(kinds);
  kindGrid->setContentsMargins(0, 0, 0, 0);
  int row = 0;
  for (const KindControl& k : kKinds) {
    auto* box = new QCheckBox(kinds);
    box->setObjectName(QString("CHB") + k.suffix);
    auto* edit = maskedEdit(kinds, QString("ED") + k.suffix, "!90.0;1; ", 4);
    kindBoxes_[static_cast<std::size_t>(k.kind)] = box;
    orbEdits_[static_cast<std::size_t>(k.kind)] = edit;
    auto* glyph = new QLabel(QString(aspectGlyph(k.kind)), kinds);
    glyph->setFont(symbolFont(16));
    kindGrid->addWidget(glyph, row, 0);
    kindGrid->addWidget(box, row, 1);
    kindGrid->addWidget(edit, row, 2);
    const int kind = k.kind;
    connect(box, &QCheckBox::clicked, this, [this, kind] { kindClicked(kind); });
    connect(edit, &QLineEdit::editingFinished, this, [this, kind] { orbEdited(kind); });
    ++row;
  }
  kindGrid->setRowStretch(row, 1);
  kindGrid->setColumnStretch(1, 1);
  grid->addWidget(kinds, 1, 1);

  percentPanel_ = new QWidget(page);
  percentPanel_->setObjectName("PNPorcentagem");
  auto* pv = new QVBoxLayout(percentPanel_);
  pv->setContentsMargins(0, 0, 0, 0);
  percentBox_ = new QCheckBox(percentPanel_);
  percentBox_->setObjectName("CHBCalculaPorcentagem");
  captions_.push_back({percentBox_, "CalculaPorcentagem"});
  pv->addWidget(percentBox_);
  percentEdits_ = new QWidget(percentPanel_);
  percentEdits_->setObjectName("PNEdPorcentagem");
  auto* pg = new QGridLayout(percentEdits_);
  pg->setContentsMargins(0, 0, 0, 0);
  for (int b = 1; b <= 12; ++b) {
    auto* glyph = new QLabel(QString(bodyGlyph(b)), percentEdits_);
    glyph->setFont(symbolFont(16));
    auto* edit = maskedEdit(percentEdits_, QString("EDPorcent") + kBodySuffix[static_cast<std::size_t>(b)],
                            "!999;1; ", 3);
    percentEdit_[static_cast<std::size_t>(b)] = edit;
    const int r = (b - 1) / 6, c = (b - 1) % 6;
    pg->addWidget(glyph, r, c * 2);
    pg->addWidget(edit, r, c * 2 + 1);
    connect(edit, &QLineEdit::editingFinished, this, [this, b] { percentEdited(b); });
  }
  pv->addWidget(percentEdits_);
  grid->addWidget(percentPanel_, 2, 1);
  connect(percentBox_, &QCheckBox::clicked, this, [this](bool on) {
    for (int k = 1; k <= kAspectContexts; ++k) aspects_.contexts[static_cast<std::size_t>(k)].percentUsed = on;
    percentEdits_->setEnabled(on);
  });
  grid->setColumnStretch(0, 1);
}

void TfConfig::fillAspects() {
  filling_ = true;
  if (contexts_->currentRow() < 0) contexts_->setCurrentRow(0);
  context_ = contexts_->currentRow() + 1;
  const AspectContext& c = aspects_.contexts[static_cast<std::size_t>(context_)];
  for (const KindControl& k : kKinds) {
    const auto i = static_cast<std::size_t>(k.kind);
    const bool offered = c.offered[i];
    const bool on = offered && (c.calc >> (k.kind - 1) & 1) != 0;
    kindBoxes_[i]->setEnabled(offered);
    kindBoxes_[i]->setChecked(on);
    orbEdits_[i]->setText(QString("%1").arg(c.orb[i] / 10.0, 4, 'f', 1));
    orbEdits_[i]->setEnabled(on && context_ != 6);
    orbText_[i] = orbEdits_[i]->text();
  }
  for (int b = 1; b <= 12; ++b)
    percentEdit_[static_cast<std::size_t>(b)]->setText(
        maskNumber(aspects_.bodyPercent[static_cast<std::size_t>(b)], 3));
  percentPanel_->setVisible(c.percentAllowed);
  percentBox_->setChecked(c.percentUsed);
  percentEdits_->setEnabled(c.percentAllowed && c.percentUsed);
  filling_ = false;
}

void TfConfig::kindClicked(int kind) {
  if (filling_) return;
  AspectContext& c = aspects_.contexts[static_cast<std::size_t>(context_)];
  c.calc ^= 1 << (kind - 1);  // the parallel (16) is bit 15
  const bool on = (c.calc >> (kind - 1) & 1) != 0;
  orbEdits_[static_cast<std::size_t>(kind)]->setEnabled(on && context_ != 6);
}

void TfConfig::orbEdited(int kind) {
  const auto i = static_cast<std::size_t>(kind);
  QLineEdit* edit = orbEdits_[i];
  QString text = edit->text().remove(' ');
  // One digit after the decimal separator is all that counts.
  const QChar sep = text.contains('.') ? QChar('.') : QChar(',');
  if (const int at = text.indexOf(sep); at >= 0) text = text.left(at) + '.' + text.mid(at + 1, 1);
  bool read = false;
  const double value = text.toDouble(&read);
  const int tenths = read ? static_cast<int>(std::lround(value * 10.0)) : 0;
  if (!read || value <= 0.0 || tenths > maxContextOrb(context_)) {
    refuse(edit, orbText_[i]);
    return;
  }
  aspects_.contexts[static_cast<std::size_t>(context_)].orb[i] = tenths;
  edit->setText(QString("%1").arg(tenths / 10.0, 4, 'f', 1));
  orbText_[i] = edit->text();
}

void TfConfig::percentEdited(int body) {
  QLineEdit* edit = percentEdit_[static_cast<std::size_t>(body)];
  const int value = intText(edit->text());
  if (value < 30 || value > 100) {
    refuse(edit, QString());  // the text stays as typed
    return;
  }
  aspects_.bodyPercent[static_cast<std::size_t>(body)] = value;
  if (refused_ == edit) refused_ = nullptr;
}

// --- technique page -------------------------------------------------------------------------

void TfConfig::buildTechniquePage(QWidget* page) {
  auto* grid = new QGridLayout(page);

  auto* houses = new QGroupBox(page);
  houses->setObjectName("LBSistemaCasas");
  captions_.push_back({houses, "Sistema de Casas"});
  auto* hv = new QVBoxLayout(houses);
  const std::array<std::pair<const char*, const char*>, 5> types{{{"RBTSisCsMapa", "Padrao"},
                                                                   {"RBTSisCsPrRev", "Revolucao"},
                                                                   {"RBTSisCsProLuna", "Pro-Luna"},
                                                                   {"RBTSisCsAgePoint", "Age Point"},
                                                                   {"RBTSisCsFatum", "Mapa Fatum"}}};
  for (int t = 1; t <= 5; ++t) {
    auto* rb = new QRadioButton(houses);
    rb->setObjectName(types[static_cast<std::size_t>(t - 1)].first);
    captions_.push_back({rb, types[static_cast<std::size_t>(t - 1)].second});
    chartTypes_[static_cast<std::size_t>(t)] = rb;
    hv->addWidget(rb);
    connect(rb, &QRadioButton::clicked, this, [this, t] {
      chartType_ = t;
      fillTechnique();
    });
  }
  chartTypes_[1]->setChecked(true);
  houseSystems_ = new QComboBox(houses);
  houseSystems_->setObjectName("CBXSisCasas");
  hv->addWidget(houseSystems_);
  connect(houseSystems_, &QComboBox::activated, this, [this](int entry) {
    const int system = entry + 1;
    switch (chartType_) {
      case 1: technique_.chartHouseSystem = system; break;
      case 2: technique_.returnHouseSystem = system; break;
      case 3: technique_.proLunaHouseSystem = system; break;
      case 4: technique_.agePointHouseSystem = system; break;
      default: technique_.fatumHouseSystem = system; break;
    }
  });
  grid->addWidget(houses, 0, 0);

  auto* zodiac = new QGroupBox(page);
  zodiac->setObjectName("LBZodiaco");
  captions_.push_back({zodiac, "Zodiaco"});
  auto* zv = new QVBoxLayout(zodiac);
  auto* zr = new QHBoxLayout;
  western_ = new QRadioButton(zodiac);
  western_->setObjectName("RBTOcidental");
  hindu_ = new QRadioButton(zodiac);
  hindu_->setObjectName("RBTHindu");
  hindu_->setEnabled(false);  // the Hindu zodiac type is chosen from the launcher
  captions_.push_back({western_, "Ocidental"});
  captions_.push_back({hindu_, "Hindu"});
  zr->addWidget(western_);
  zr->addWidget(hindu_);
  zv->addLayout(zr);
  zodiacs_ = new QComboBox(zodiac);
  zodiacs_->setObjectName("CBXZodiaco");
  zv->addWidget(zodiacs_);
  connect(zodiacs_, &QComboBox::activated, this, [this](int entry) {
    (hindu_->isChecked() ? technique_.hinduZodiac : technique_.westernZodiac) = entry;
  });
  siderealReturns_ = new QCheckBox(zodiac);
  siderealReturns_->setObjectName("CHBRevSiderea");
  siderealReturns_->setEnabled(false);
  captions_.push_back({siderealReturns_, "RevolSiderea"});
  zv->addWidget(siderealReturns_);
  connect(siderealReturns_, &QCheckBox::clicked, this,
          [this](bool on) { technique_.siderealReturns = on; });

  auto* node = new QGroupBox(page);
  node->setObjectName("LBNodo");
  captions_.push_back({node, "PLE13"});
  auto* nv = new QHBoxLayout(node);
  trueNode_ = new QRadioButton(node);
  trueNode_->setObjectName("RBTNoVerdadeiro");
  meanNode_ = new QRadioButton(node);
  meanNode_->setObjectName("RBTNoMedio");
  captions_.push_back({trueNode_, "Verdadeiro"});
  captions_.push_back({meanNode_, "Medio"});
  nv->addWidget(trueNode_);
  nv->addWidget(meanNode_);
  connect(trueNode_, &QRadioButton::clicked, this, [this] { technique_.meanNode = false; });
  connect(meanNode_, &QRadioButton::clicked, this, [this] { technique_.meanNode = true; });
  auto* left = new QVBoxLayout;
  left->addWidget(zodiac);
  left->addWidget(node);
  left->addStretch();
  grid->addLayout(left, 0, 1);

  auto* weights = new QGroupBox(page);
  weights->setObjectName("LBPonderacao");
  captions_.push_back({weights, "Ponderacao"});
  auto* wg = new QGridLayout(weights);
  elementsButton_ = toggleButton(weights, "BTElementos");
  housesButton_ = toggleButton(weights, "BTCasas");
  elementsButton_->setAutoExclusive(true);
  housesButton_->setAutoExclusive(true);
  elementsButton_->setChecked(true);
  captions_.push_back({elementsButton_, "Elementos"});
  captions_.push_back({housesButton_, "Casas"});
  wg->addWidget(elementsButton_, 0, 0, 1, 6);
  wg->addWidget(housesButton_, 0, 6, 1, 6);
  for (QToolButton* b : {elementsButton_, housesButton_}) {
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(b, &QToolButton::clicked, this, [this, b] {
      houseWeights_ = b == housesButton_;
      fillWeights();
      findChild<QPushButton*>("BTOK")->setFocus();
    });
  }
  for (int b = 1; b <= 12; ++b) {
    auto* glyph = new QLabel(QString(bodyGlyph(b)), weights);
    glyph->setFont(symbolFont(16));
    glyph->setObjectName(QString("LBPond") + kBodySuffix[static_cast<std::size_t>(b)]);
    // Two digits: a house weight may be 10.
    auto* edit = maskedEdit(weights, QString("EDPond") + kBodySuffix[static_cast<std::size_t>(b)],
                            "!99;1; ", 2);
    weightLabel_[static_cast<std::size_t>(b)] = glyph;
    weightEdit_[static_cast<std::size_t>(b)] = edit;
    const int r = 1 + (b - 1) / 6, c = (b - 1) % 6;
    wg->addWidget(glyph, r, c * 2);
    wg->addWidget(edit, r, c * 2 + 1);
    connect(edit, &QLineEdit::editingFinished, this, [this, b] { weightEdited(b); });
  }
  grid->addWidget(weights, 1, 0);

  auto* cusps = new QGroupBox(page);
  cusps->setObjectName("IMOrbeCasas");
  auto* cg = new QGridLayout(cusps);
  cuspTitle_ = new QLabel(cusps);
  cuspTitle_->setObjectName("LBOrbitasCasas");
  cuspTitle_->setAutoFillBackground(true);
  QPalette strip = cuspTitle_->palette();
  strip.setColor(QPalette::Window, QColor(0xA7, 0xA7, 0xA7));
  cuspTitle_->setPalette(strip);
  cg->addWidget(cuspTitle_, 0, 0, 1, 4);
  for (int c = 1; c <= 12; ++c) {
    auto* numeral = new QLabel(QString::fromStdString(roman(c)), cusps);
    numeral->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* edit = maskedEdit(cusps, QString("EDCs%1").arg(c), "!99;1; ", 2);
    cuspEdit_[static_cast<std::size_t>(c)] = edit;
    const int r = 1 + (c - 1) % 6, col = (c - 1) / 6 * 2;
    cg->addWidget(numeral, r, col);
    cg->addWidget(edit, r, col + 1);
    connect(edit, &QLineEdit::editingFinished, this, [this, c] { cuspOrbEdited(c); });
  }
  auto* inner = new QLabel(cusps);
  inner->setObjectName("LBOrbeExclusiva");
  captions_.push_back({inner, "OrbeExclusiva"});
  cg->addWidget(inner, 7, 0, 1, 3);
  cuspEdit_[0] = maskedEdit(cusps, "EDOrbeExclusiva", "!99;1; ", 2);
  cg->addWidget(cuspEdit_[0], 7, 3);
  connect(cuspEdit_[0], &QLineEdit::editingFinished, this, [this] { cuspOrbEdited(0); });
  grid->addWidget(cusps, 1, 1);
  grid->setRowStretch(2, 1);
}

void TfConfig::fillTechnique() {
  filling_ = true;
  for (int t = 1; t <= 5; ++t)
    if (chartTypes_[static_cast<std::size_t>(t)]->isChecked()) chartType_ = t;
  const std::array<int, 6> systems{0, technique_.chartHouseSystem, technique_.returnHouseSystem,
                                   technique_.proLunaHouseSystem, technique_.agePointHouseSystem,
                                   technique_.fatumHouseSystem};
  houseSystems_->setCurrentIndex(systems[static_cast<std::size_t>(chartType_)] - 1);
  const bool hinduType = ws_.workspace && ws_.workspace->zodiacType == 2;
  hindu_->setChecked(hinduType);
  western_->setChecked(!hinduType);
  zodiacs_->setCurrentIndex(hinduType ? technique_.hinduZodiac : technique_.westernZodiac);
  siderealReturns_->setChecked(technique_.siderealReturns);
  meanNode_->setChecked(technique_.meanNode);
  trueNode_->setChecked(!technique_.meanNode);
  for (int c = 1; c <= 12; ++c)
    cuspEdit_[static_cast<std::size_t>(c)]->setText(
        maskNumber(technique_.cuspOrbPercent[static_cast<std::size_t>(c)], 2));
  cuspEdit_[0]->setText(maskNumber(technique_.cuspInnerPercent, 2));
  filling_ = false;
  fillWeights();
}

void TfConfig::fillWeights() {
  const auto& list = houseWeights_ ? technique_.houseWeight : technique_.elementWeight;
  for (int b = 1; b <= 12; ++b) {
    const auto i = static_cast<std::size_t>(b);
    weightEdit_[i]->setText(maskNumber(list[i], 2));
    // The angles have no house weight.
    const bool shown = !houseWeights_ || b <= 10;
    weightEdit_[i]->setVisible(shown);
    weightLabel_[i]->setVisible(shown);
  }
}

void TfConfig::weightEdited(int body) {
  const auto i = static_cast<std::size_t>(body);
  QLineEdit* edit = weightEdit_[i];
  const auto value = readIntText(edit->text().trimmed().toStdString());
  if (!value) return;  // not a whole number: neither stored nor put back
  auto& list = houseWeights_ ? technique_.houseWeight : technique_.elementWeight;
  const int v = *value;
  const bool valid = houseWeights_ ? v >= 0 && v <= 10 && v % 2 == 0 : v >= 0 && v <= 5;
  if (!valid) {
    refuse(edit, maskNumber(list[i], 2));
    return;
  }
  list[i] = v;
}

void TfConfig::cuspOrbEdited(int cusp) {
  const auto i = static_cast<std::size_t>(cusp);
  QLineEdit* edit = cuspEdit_[i];
  int& stored = cusp == 0 ? technique_.cuspInnerPercent : technique_.cuspOrbPercent[i];
  const int value = intText(edit->text());
  if (value < 0 || value > 40) {
    refuse(edit, maskNumber(stored, 2));
    return;
  }
  stored = value;
}

// --- display page ---------------------------------------------------------------------------

void TfConfig::buildDisplayPage(QWidget* page) {
  auto* grid = new QGridLayout(page);
  auto* bodies = new QGroupBox(page);
  bodies->setObjectName("LBPlanetasMostrados");
  captions_.push_back({bodies, "PlanMostrados"});
  auto* bg = new QGridLayout(bodies);
  bg->setSpacing(1);
  for (std::size_t n = 0; n < kBodyButtons.size(); ++n) {
    const auto [name, body] = kBodyButtons[n];
    auto* b = new QToolButton(bodies);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setText(QString(bodyGlyph(body)));
    b->setFont(symbolFont(18));
    b->setFixedSize(35, 31);
    bodyButtons_[static_cast<std::size_t>(body)] = b;
    bg->addWidget(b, static_cast<int>(n) / 6, static_cast<int>(n) % 6);
    connect(b, &QToolButton::clicked, this, [this, body = body](bool on) {
      display_.shownBodies[static_cast<std::size_t>(body)] = on;
    });
  }
  auto* groups = new QHBoxLayout;
  const std::array<std::pair<const char*, const char*>, 4> groupButtons{
      {{"BTPlanetas", "Planetas"}, {"BTAngulos", "Angulos"}, {"BTAsteroides", "Asteroides"},
       {"BTUranianos", "Uranianos"}}};
  for (auto [name, key] : groupButtons) {
    auto* b = new QPushButton(bodies);
    b->setObjectName(name);
    captions_.push_back({b, key});
    groups->addWidget(b);
  }
  bg->addLayout(groups, 5, 0, 1, 6);
  connect(bodies->findChild<QPushButton*>("BTPlanetas"), &QPushButton::clicked, this,
          [this] { groupClicked(1, 10, 0); });
  connect(bodies->findChild<QPushButton*>("BTAngulos"), &QPushButton::clicked, this,
          [this] { groupClicked(13, 17, 32); });
  connect(bodies->findChild<QPushButton*>("BTAsteroides"), &QPushButton::clicked, this,
          [this] { groupClicked(18, 22, 0); });
  connect(bodies->findChild<QPushButton*>("BTUranianos"), &QPushButton::clicked, this,
          [this] { groupClicked(23, 30, 0); });
  grid->addWidget(bodies, 0, 0, 3, 1);

  auto* details = new QGroupBox(page);
  details->setObjectName("LBDetalhesDesenho");
  captions_.push_back({details, "Detalhes do desenho"});
  auto* dv = new QVBoxLayout(details);
  aspectsToAngles_ = new QCheckBox(details);
  aspectsToAngles_->setObjectName("CHBAspAscMC");
  captions_.push_back({aspectsToAngles_, "TracarAspectosAscMC"});
  dv->addWidget(aspectsToAngles_);
  connect(aspectsToAngles_, &QCheckBox::clicked, this, [this](bool on) { display_.aspectsToAngles = on; });
  auto* pluto = new QGroupBox(details);
  pluto->setObjectName("GBXSimboloPlutao");
  captions_.push_back({pluto, "Simbolo de Plutao"});
  auto* pv = new QHBoxLayout(pluto);
  plutoStandard_ = new QRadioButton(QString(bodyGlyph(10, false)), pluto);
  plutoStandard_->setObjectName("RBTSbPluPadrao");
  plutoAlternative_ = new QRadioButton(QString(bodyGlyph(10, true)), pluto);
  plutoAlternative_->setObjectName("RBTSbPluAlter");
  for (QRadioButton* rb : {plutoStandard_, plutoAlternative_}) {
    rb->setFont(symbolFont(18));
    pv->addWidget(rb);
  }
  connect(plutoStandard_, &QRadioButton::clicked, this, [this] { display_.plutoGlyph = 0; });
  connect(plutoAlternative_, &QRadioButton::clicked, this, [this] { display_.plutoGlyph = 1; });
  dv->addWidget(pluto);
  grid->addWidget(details, 0, 1);

  auto* period = new QGroupBox(page);
  period->setObjectName("LBLongSecundarias");
  captions_.push_back({period, "Long Secundarias"});
  auto* sv = new QVBoxLayout(period);
  periodStart_ = new QRadioButton(period);
  periodStart_->setObjectName("RBTLongSecIni");
  periodMiddle_ = new QRadioButton(period);
  periodMiddle_->setObjectName("RBTLongSecMeio");
  captions_.push_back({periodStart_, "Inicio do periodo"});
  captions_.push_back({periodMiddle_, "Meio do periodo"});
  sv->addWidget(periodStart_);
  sv->addWidget(periodMiddle_);
  connect(periodStart_, &QRadioButton::clicked, this, [this] { desktop_.progressedPeriodPoint = 1; });
  connect(periodMiddle_, &QRadioButton::clicked, this, [this] { desktop_.progressedPeriodPoint = 2; });
  grid->addWidget(period, 1, 1);

  auto* start = new QGroupBox(page);
  start->setObjectName("LBMapaInicial");
  captions_.push_back({start, "IniciarProgramaCom"});
  auto* stv = new QVBoxLayout(start);
  const std::array<std::pair<const char*, const char*>, 4> starts{{{"RBTNenhum", "Nenhum mapa"},
                                                                    {"RBTMapaAgora", "Mapa de Agora"},
                                                                    {"RBTMapaPadrao", "Mapa padrao"},
                                                                    {"RBTUltimoMapa", "Ultimo mapa"}}};
  for (int k = 0; k < 4; ++k) {
    auto* rb = new QRadioButton(start);
    rb->setObjectName(starts[static_cast<std::size_t>(k)].first);
    captions_.push_back({rb, starts[static_cast<std::size_t>(k)].second});
    startCharts_[static_cast<std::size_t>(k)] = rb;
    stv->addWidget(rb);
    connect(rb, &QRadioButton::clicked, this, [this, k] { display_.startChart = k; });
  }
  grid->addWidget(start, 2, 1);

  auto* others = new QGroupBox(page);
  others->setObjectName("LBOutrosAjustes");
  captions_.push_back({others, "OutrosAjustes"});
  auto* og = new QGridLayout(others);
  int row = 0;
  auto list = [&](const char* name, const char* key, QComboBox*& combo, std::function<void(int)> chosen) {
    auto* label = new QLabel(others);
    captions_.push_back({label, key});
    combo = new QComboBox(others);
    combo->setObjectName(name);
    og->addWidget(label, row / 2, (row % 2) * 2);
    og->addWidget(combo, row / 2, (row % 2) * 2 + 1);
    ++row;
    connect(combo, &QComboBox::activated, this, std::move(chosen));
  };
  list("CBXFormatoData", "FormatoData", dateFormat_, [this](int i) { display_.dateFormat = i + 1; });
  list("CBXFormatoHora", "FormatoHora", timeFormat_, [this](int i) { display_.timeFormat = i + 1; });
  list("CBXZodiacoInicial", "ZodiacoInicial", startZodiac_, [this](int i) { display_.startZodiacType = i; });
  list("CBXReguaRetif", "EscalaRetif", rectificationScale_, [this](int i) { display_.rectificationScale = i; });
  list("CBXChavePrim", "ChavePrimarias", primaryKey_, [this](int i) { technique_.primaryKey = i; });
  list("CBXEstiloIndiano", "CfgEstiloIndiano", indianStyle_, [this](int i) { technique_.indianChartStyle = i; });
  list("CBXGrahas", "CfgGrahas", grahaLabels_, [this](int i) { technique_.grahaNames = i == 1; });
  list("CBXAnoDasha", "CfgAnoDasha", dashaYear_, [this](int i) { technique_.dashaYear = i; });
  partsByNight_ = new QCheckBox(others);
  partsByNight_->setObjectName("CHBPtArabNoiteConf");
  captions_.push_back({partsByNight_, "PtArabNoiteCfg"});
  og->addWidget(partsByNight_, row / 2, (row % 2) * 2, 1, 2);
  connect(partsByNight_, &QCheckBox::clicked, this, [this](bool on) { technique_.arabicPartsByNight = on; });
  grid->addWidget(others, 3, 0, 1, 2);
  grid->setRowStretch(4, 1);
}

void TfConfig::fillOtherItems() {
  auto refill = [](QComboBox* combo, const QStringList& items) {
    const int at = combo->currentIndex();
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(at);
  };
  QStringList dates, times;
  for (int order = 1; order <= 6; ++order)
    dates << QString::fromStdString(dateFromInternal(order, "+21.03.1985"));
  for (int form = 1; form <= 2; ++form) times << QString::fromStdString(timeFromInternal(form, "14:30:00"));
  refill(dateFormat_, dates);
  refill(timeFormat_, times);
  refill(startZodiac_, {caption("UltimoZodiaco"), caption("Ocidental"), caption("Hindu")});
  refill(rectificationScale_, {caption("Graus"), caption("Minutos")});
  refill(primaryKey_, {caption("Ptolomeu"), caption("Naibod"), caption("Arco Solar")});
  refill(indianStyle_, {caption("CfgIndianoNorte"), caption("CfgIndianoSul")});
  refill(grahaLabels_, {caption("CfgGrahaSimbolos"), caption("CfgGrahaNomes")});
  refill(dashaYear_, caption("CfgAnosDasha").split('|'));
}

void TfConfig::fillDisplay() {
  filling_ = true;
  for (const BodyButton& b : kBodyButtons)
    bodyButtons_[static_cast<std::size_t>(b.body)]->setChecked(
        display_.shownBodies[static_cast<std::size_t>(b.body)]);
  plutoAlternative_->setChecked(display_.plutoGlyph == 1);
  plutoStandard_->setChecked(display_.plutoGlyph != 1);
  aspectsToAngles_->setChecked(display_.aspectsToAngles);
  periodStart_->setChecked(desktop_.progressedPeriodPoint == 1);
  periodMiddle_->setChecked(desktop_.progressedPeriodPoint != 1);
  const int start = display_.startChart >= 0 && display_.startChart <= 3 ? display_.startChart : 0;
  startCharts_[static_cast<std::size_t>(start)]->setChecked(true);
  dateFormat_->setCurrentIndex(std::clamp(display_.dateFormat, 1, 6) - 1);
  timeFormat_->setCurrentIndex(std::clamp(display_.timeFormat, 1, 2) - 1);
  startZodiac_->setCurrentIndex(std::clamp(display_.startZodiacType, 0, 2));
  rectificationScale_->setCurrentIndex(display_.rectificationScale == 1 ? 1 : 0);
  primaryKey_->setCurrentIndex(std::clamp(technique_.primaryKey, 0, 2));
  indianStyle_->setCurrentIndex(technique_.indianChartStyle == 1 ? 1 : 0);
  grahaLabels_->setCurrentIndex(technique_.grahaNames ? 1 : 0);
  dashaYear_->setCurrentIndex(std::clamp(technique_.dashaYear, 0, 2));
  partsByNight_->setChecked(technique_.arabicPartsByNight);
  filling_ = false;
}

// A whole group becomes the opposite of its first body's state.
void TfConfig::groupClicked(int first, int last, int extra) {
  const bool on = !display_.shownBodies[static_cast<std::size_t>(first)];
  for (int b = first; b <= last; ++b) display_.shownBodies[static_cast<std::size_t>(b)] = on;
  if (extra > 0) display_.shownBodies[static_cast<std::size_t>(extra)] = on;
  fillDisplay();
}

// --- scheme page ----------------------------------------------------------------------------

void TfConfig::buildSchemePage(QWidget* page) {
  auto* grid = new QGridLayout(page);
  auto* top = new QHBoxLayout;
  schemeList_ = new QComboBox(page);
  schemeList_->setObjectName("CBXPadroesMandala");
  schemeList_->setMinimumContentsLength(18);
  top->addWidget(schemeList_, 1);
  connect(schemeList_, &QComboBox::activated, this,
          [this](int entry) { chooseScheme(schemeList_->itemData(entry).toInt()); });
  auto textButton = [&](const char* name, const char* key) {
    auto* b = new QToolButton(page);
    b->setObjectName(name);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    captions_.push_back({b, key});
    hints_.push_back({b, key});
    top->addWidget(b);
    return b;
  };
  deleteButton_ = textButton("BTExcluirPadrao", "Excluir padrao");
  auto* add = textButton("BTNovoPadrao", "Novo padrao");
  auto* copy = textButton("BTCopiarPadrao", "Copiar padrao");
  auto* rename = textButton("BTRenomearPadrao", "Renomear padrao");
  saveButton_ = textButton("BTGravarZodiaco", "Gravar");
  connect(deleteButton_, &QToolButton::clicked, this, &TfConfig::deleteScheme);
  connect(saveButton_, &QToolButton::clicked, this, &TfConfig::saveScheme);
  for (QToolButton* b : {add, copy, rename})
    connect(b, &QToolButton::clicked, this, [this, b, copy, rename] {
      nameAction_ = b == copy ? NameAction::Copy : b == rename ? NameAction::Rename : NameAction::New;
      nameEdit_->setText(b == rename ? schemeList_->currentText() : QString());
      namePanel_->show();
      nameEdit_->setFocus();
    });
  grid->addLayout(top, 0, 0, 1, 2);

  namePanel_ = new QWidget(page);
  namePanel_->setObjectName("PNIncluirPadrao");
  auto* nh = new QHBoxLayout(namePanel_);
  nh->setContentsMargins(0, 0, 0, 0);
  auto* nameLabel = new QLabel(namePanel_);
  captions_.push_back({nameLabel, "Nome"});
  nameEdit_ = new QLineEdit(namePanel_);
  nameEdit_->setObjectName("EDIncluirPadrao");
  nameEdit_->setMaxLength(30);
  auto* nameOk = new QPushButton(namePanel_);
  nameOk->setObjectName("BTIncluirOK");
  auto* nameCancel = new QPushButton(namePanel_);
  nameCancel->setObjectName("BTIncluirCancela");
  captions_.push_back({nameOk, "OK"});
  captions_.push_back({nameCancel, "Cancelar"});
  nh->addWidget(nameLabel);
  nh->addWidget(nameEdit_, 1);
  nh->addWidget(nameOk);
  nh->addWidget(nameCancel);
  connect(nameOk, &QPushButton::clicked, this, [this] {
    const QString name = nameEdit_->text().trimmed();
    if (name.isEmpty()) return;
    if (nameAction_ == NameAction::Rename) renameScheme(name);
    else addScheme(name, nameAction_ == NameAction::Copy);
  });
  connect(nameCancel, &QPushButton::clicked, namePanel_, &QWidget::hide);
  namePanel_->hide();
  grid->addWidget(namePanel_, 1, 0, 1, 2);

  auto* left = new QVBoxLayout;
  auto* sets = new QHBoxLayout;
  screenButton_ = toggleButton(page, "BTTela");
  paperButton_ = toggleButton(page, "BTImpressora");
  screenButton_->setAutoExclusive(true);
  paperButton_->setAutoExclusive(true);
  screenButton_->setChecked(true);
  captions_.push_back({screenButton_, "Tela"});
  captions_.push_back({paperButton_, "Impressora"});
  for (QToolButton* b : {screenButton_, paperButton_}) {
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    sets->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, b] {
      paperSet_ = b == paperButton_;
      fillScheme();
    });
  }
  left->addLayout(sets);
  auto* blocks = new QGridLayout;
  int row = 0;
  for (const ColourBlock& block : kBlocks) {
    auto* b = new ColourBlockButton(page);
    b->setObjectName(block.name);
    b->setIconSize(QSize(28, 14));
    b->setAutoRaise(false);
    auto* label = new QLabel(page);
    label->setObjectName(QString("LB") + block.name);
    captions_.push_back({label, block.key});
    blocks->addWidget(b, row, 0);
    blocks->addWidget(label, row, 1);
    const char* name = block.name;
    b->doubleClicked = [this, name] { colourBlockDoubleClicked(name); };
    ++row;
  }
  left->addLayout(blocks);
  left->addStretch();
  grid->addLayout(left, 2, 0);

  auto* right = new QVBoxLayout;
  auto* bands = new QHBoxLayout;
  bands->setSpacing(1);
  for (int t = 0; t < 8; ++t) {
    auto* b = new QToolButton(page);
    b->setObjectName(kBandButtons[static_cast<std::size_t>(t)]);
    b->setCheckable(true);
    b->setAutoExclusive(true);
    b->setIconSize(QSize(30, 30));
    bandButtons_[static_cast<std::size_t>(t)] = b;
    bands->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, t] { chooseBandType(t); });
  }
  right->addLayout(bands);
  auto* count = new QHBoxLayout;
  auto* countLabel = new QLabel(page);
  countLabel->setObjectName("LBTotalCores");
  captions_.push_back({countLabel, "Nr de cores"});
  colourCount_ = new QComboBox(page);
  colourCount_->setObjectName("CBXTotalCores");
  connect(colourCount_, &QComboBox::activated, this,
          [this](int entry) { chooseColourCount(colourCount_->itemText(entry).toInt()); });
  count->addWidget(countLabel);
  count->addWidget(colourCount_);
  count->addStretch();
  right->addLayout(count);
  anchorPanel_ = new QWidget(page);
  auto* ah = new QHBoxLayout(anchorPanel_);
  ah->setContentsMargins(0, 0, 0, 0);
  auto* anchorLabel = new QLabel(anchorPanel_);
  anchorLabel->setObjectName("LBCorInicial");
  captions_.push_back({anchorLabel, "Cor inicial"});
  anchorAscendant_ = new QRadioButton(anchorPanel_);
  anchorAscendant_->setObjectName("RBTAscendente");
  anchorAries_ = new QRadioButton(anchorPanel_);
  anchorAries_->setObjectName("RBTZeroAries");
  captions_.push_back({anchorAscendant_, "PLE11"});
  captions_.push_back({anchorAries_, "ZeroAries"});
  ah->addWidget(anchorLabel);
  ah->addWidget(anchorAscendant_);
  ah->addWidget(anchorAries_);
  ah->addStretch();
  connect(anchorAscendant_, &QRadioButton::clicked, this, [this] {
    editedSet().anchored = true;
    redrawPreview();
  });
  connect(anchorAries_, &QRadioButton::clicked, this, [this] {
    editedSet().anchored = false;
    redrawPreview();
  });
  right->addWidget(anchorPanel_);
  preview_ = new QLabel(page);
  preview_->setObjectName("IMCfZod");
  preview_->setFixedSize(200, 200);
  right->addWidget(preview_, 0, Qt::AlignHCenter);
  colourBar_ = new ColourBar(page);
  right->addWidget(colourBar_);
  colourBar_->picked = [this](int stop) { pickedStop_ = stop; };
  colourBar_->dropped = [this](int from, int to) {
    ColourStops& s = editedSet().stops;
    const auto f = static_cast<std::size_t>(from), t = static_cast<std::size_t>(to);
    if (s.colour[f] == s.colour[t]) return;
    s.colour[t] = s.colour[f];
    schemeChanged_ = true;
    redrawPreview();
  };
  colourBar_->doubleClicked = [this](int stop) {
    pickedStop_ = stop;
    if (auto c = pickColour(editedSet().stops.colour[static_cast<std::size_t>(stop)]))
      setStopColour(stop, *c);
  };
  right->addStretch();
  grid->addLayout(right, 2, 1);
}

ColourSet& TfConfig::editedSet() { return paperSet_ ? scheme_.paper : scheme_.screen; }

void TfConfig::fillScheme() {
  filling_ = true;
  schemeList_->clear();
  int current = -1;
  if (schemes_->isOpen())
    for (const auto& [code, name] : schemes_->names()) {
      if (code == schemeCode_) current = schemeList_->count();
      schemeList_->addItem(name, code);
    }
  schemeList_->setCurrentIndex(current >= 0 ? current : 0);
  schemeList_->setToolTip(schemeList_->currentText());
  deleteButton_->setEnabled(schemeList_->count() > 0);
  const ColourSet& set = editedSet();
  (set.anchored ? anchorAscendant_ : anchorAries_)->setChecked(true);
  const int type = std::clamp(set.bandType, 0, 7);
  bandButtons_[static_cast<std::size_t>(type)]->setChecked(true);
  filling_ = false;
  // The band type's own handler rebuilds the count list for the set's count.
  chooseBandType(type);
}

void TfConfig::redrawPreview() {
  ColourSet& set = editedSet();
  colourBar_->setSet(&set);
  for (int t = 0; t < 8; ++t) {
    ColourSet look = set;
    look.bandType = t;
    look.colourCount = countChoice(t, set.colourCount).count;
    bandButtons_[static_cast<std::size_t>(t)]->setIcon(QIcon(bandPicture(look, 30, false)));
  }
  for (const ColourBlock& block : kBlocks) {
    auto* b = findChild<QToolButton*>(block.name);
    b->setIcon(colourIcon(blockColour(scheme_.screen, scheme_.paper, paperSet_, block.name),
                          b->iconSize()));
  }
  preview_->setPixmap(bandPicture(set, preview_->width(), true));
  // Types 4..7 draw no border circles; the chart background is a screen colour; titles and
  // subtitles are printed only.
  findChild<QToolButton*>("BlocoBorda")->setEnabled(set.bandType <= 3);
  findChild<QToolButton*>("BlocoFundoMapa")->setEnabled(!paperSet_);
  for (const char* name : {"BlocoRetTitulos", "BlocoRetSubTitulos"}) {
    findChild<QToolButton*>(name)->setVisible(paperSet_);
    findChild<QLabel*>(QString("LB") + name)->setVisible(paperSet_);
  }
  saveButton_->setEnabled(schemeChanged_);
}

void TfConfig::updateSchemeChanged() {
  auto differs = [](const ColourSet& a, const ColourSet& b) {
    return a.bandType != b.bandType || a.colourCount != b.colourCount;
  };
  if (differs(scheme_.screen, inUse_.screen) || differs(scheme_.paper, inUse_.paper))
    schemeChanged_ = true;
}

void TfConfig::chooseBandType(int type) {
  ColourSet& set = editedSet();
  const CountChoice choice = countChoice(type, set.colourCount);
  const bool was = filling_;
  filling_ = true;
  colourCount_->clear();
  for (int n : choice.offered) colourCount_->addItem(QString::number(n));
  colourCount_->setCurrentText(QString::number(choice.count));
  filling_ = was;
  const bool free = !choice.offered.empty();
  colourCount_->setEnabled(free);
  anchorPanel_->setEnabled(free);
  colourBar_->setEnabled(free);
  set.bandType = type;
  set.colourCount = choice.count;
  updateSchemeChanged();
  redrawPreview();
}

void TfConfig::chooseColourCount(int count) {
  if (filling_ || count < 1) return;
  editedSet().colourCount = count;
  updateSchemeChanged();
  redrawPreview();
}

void TfConfig::colourBlockDoubleClicked(const char* block) {
  if (!findChild<QToolButton*>(block)->isEnabled()) return;
  if (auto c = pickColour(blockColour(scheme_.screen, scheme_.paper, paperSet_, block)))
    setSchemeColour(block, *c);
}

void TfConfig::setSchemeColour(const char* block, Colour colour) {
  blockColour(scheme_.screen, scheme_.paper, paperSet_, block) = storedColour(colour);
  schemeChanged_ = true;
  redrawPreview();
}

void TfConfig::setStopColour(int stop, Colour colour) {
  if (stop < 1 || stop > 12) return;
  editedSet().stops.colour[static_cast<std::size_t>(stop)] = storedColour(colour);
  schemeChanged_ = true;
  redrawPreview();
}

void TfConfig::chooseScheme(int code) {
  if (!schemes_->isOpen()) return;
  scheme_ = schemes_->load(code);
  schemeCode_ = scheme_.code;
  schemeChanged_ = false;
  fillScheme();
}

void TfConfig::addScheme(const QString& name, bool copy) {
  if (!schemes_->isOpen() || name.trimmed().isEmpty()) return;
  tCoresZod scheme = copy ? scheme_ : defaultScheme(name);
  scheme.code = 0;
  scheme.name = name;
  const int code = schemes_->store(scheme);
  if (code == 0) {
    QApplication::beep();
    return;
  }
  namePanel_->hide();
  chooseScheme(code);
}

void TfConfig::renameScheme(const QString& name) {
  if (!schemes_->isOpen() || name.trimmed().isEmpty() || schemeCode_ <= 0) return;
  // Only the name changes in the table; colour edits not yet saved stay unsaved.
  tCoresZod stored = schemes_->load(schemeCode_);
  stored.name = name;
  if (schemes_->store(stored) == 0) {
    QApplication::beep();
    return;
  }
  scheme_.name = name;
  if (inUse_.code == schemeCode_) inUse_.name = name;
  namePanel_->hide();
  const bool changed = schemeChanged_;
  fillScheme();
  schemeChanged_ = changed;
  saveButton_->setEnabled(changed);
}

void TfConfig::deleteScheme() {
  if (!schemes_->isOpen() || schemeList_->count() == 0) return;
  const QString name = schemeList_->currentText();
  if (!confirmDelete(caption("ApagarZodDefinitivo") + " " + name + "?")) return;
  const int code = schemeList_->currentData().toInt();
  if (!schemes_->remove(code)) {
    QApplication::beep();
    return;
  }
  // The scheme that now stands where the deleted name stood.
  const auto names = schemes_->names();
  int next = 0;
  for (const auto& [c, n] : names) {
    next = c;
    if (QString::localeAwareCompare(n, name) >= 0) break;
  }
  chooseScheme(next);  // an empty table gets its grey scheme back
  for (ColourSet* s : {&scheme_.screen, &scheme_.paper}) {
    const ColourStops twelve = signColours(*s);
    for (std::size_t k = 1; k <= 12; ++k) s->stops.colour[k] = twelve.colour[k];
  }
  inUse_ = scheme_;
  desktop_.colourScheme = scheme_.code;
  if (main_) main_->setColourScheme(scheme_);
}

void TfConfig::saveScheme() {
  if (!schemes_->isOpen()) return;
  inUse_ = scheme_;
  if (main_) main_->setColourScheme(scheme_);
  schemes_->store(scheme_);
  schemeChanged_ = false;
  saveButton_->setEnabled(false);
  QApplication::beep();
}

// --- print page -----------------------------------------------------------------------------

void TfConfig::buildPrintPage(QWidget* page) {
  auto* grid = new QGridLayout(page);

  auto* header = new QGroupBox(page);
  header->setObjectName("LBCabecalho");
  captions_.push_back({header, "Cabecalho"});
  auto* hv = new QVBoxLayout(header);
  for (int k = 0; k < 3; ++k) {
    auto* e = new QLineEdit(header);
    e->setObjectName(QString("EDCab%1").arg(k + 1));
    e->setMaxLength(36);
    headers_[static_cast<std::size_t>(k)] = e;
    hv->addWidget(e);
  }
  grid->addWidget(header, 0, 0, 1, 2);

  auto* size = new QGroupBox(page);
  size->setObjectName("LBMargemTamanho");
  captions_.push_back({size, "MargensTamImpressao"});
  auto* sg = new QGridLayout(size);
  pageBackground_ = new QWidget(size);
  pageBackground_->setObjectName("ShapeFundo");
  pageBackground_->setFixedSize(84, 120);
  pageBackground_->setAutoFillBackground(true);
  QPalette white = pageBackground_->palette();
  white.setColor(QPalette::Window, Qt::white);
  pageBackground_->setPalette(white);
  pageShape_ = new QWidget(pageBackground_);
  pageShape_->setObjectName("ShapePagina");
  pageShape_->setAutoFillBackground(true);
  QPalette grey = pageShape_->palette();
  grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  pageShape_->setPalette(grey);
  sg->addWidget(pageBackground_, 0, 0, 3, 1);
  sizeBar_ = new QSlider(Qt::Vertical, size);
  sizeBar_->setObjectName("TrackBarTamanhoMapa");
  sizeBar_->setRange(4, 100);
  sg->addWidget(sizeBar_, 0, 1, 3, 1);
  sizeLabel_ = new QLabel(size);
  sizeLabel_->setObjectName("LBTamanhoMapa");
  sg->addWidget(sizeLabel_, 0, 2);
  connect(sizeBar_, &QSlider::valueChanged, this, [this](int percent) {
    print_.wheelSizePercent = percent;
    const int w = static_cast<int>(std::lround(pageBackground_->width() * percent / 100.0));
    const int h = static_cast<int>(std::lround(pageBackground_->height() * percent / 100.0));
    pageShape_->setGeometry((pageBackground_->width() - w) / 2, (pageBackground_->height() - h) / 2, w, h);
    sizeLabel_->setText(QString::number(percent) + " %");
  });
  auto* marginLabel = new QLabel(size);
  marginLabel->setObjectName("LBMargemMM");
  captions_.push_back({marginLabel, "Margem (mm)"});
  margin_ = new QSpinBox(size);
  margin_->setObjectName("SpinMargem");
  margin_->setRange(0, 15);
  sg->addWidget(marginLabel, 1, 2);
  sg->addWidget(margin_, 2, 2);
  connect(margin_, &QSpinBox::valueChanged, this, [this](int mm) { print_.margin = mm; });
  grid->addWidget(size, 1, 0, 2, 1);

  auto* frame = new QGroupBox(page);
  frame->setObjectName("LBMoldura");
  captions_.push_back({frame, "Moldura"});
  auto* fh = new QHBoxLayout(frame);
  frames_ = new QButtonGroup(this);
  const std::array<std::pair<const char*, int>, 4> frameButtons{
      {{"BTSemMoldura", 0}, {"BTMoldura1SemSombra", 1}, {"BTMoldura1ComSombra", 11}, {"BTMolduraDupla", 2}}};
  for (auto [name, value] : frameButtons) {
    auto* b = new QToolButton(frame);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setIconSize(QSize(22, 28));
    // A small page with the frame drawn on it.
    QPixmap pm(22, 28);
    pm.fill(Qt::white);
    QPainter p(&pm);
    if (value == 11) p.fillRect(5, 5, 16, 22, Qt::darkGray);
    if (value != 0) p.drawRect(2, 2, 16, 22);
    if (value == 2) p.drawRect(4, 4, 12, 18);
    b->setIcon(QIcon(pm));
    frames_->addButton(b, value);
    fh->addWidget(b);
  }
  connect(frames_, &QButtonGroup::idClicked, this, [this](int value) { print_.frame = value; });
  grid->addWidget(frame, 1, 1);

  auto* details = new QGroupBox(page);
  details->setObjectName("LBDetalhesImpressao");
  captions_.push_back({details, "Detalhes"});
  auto* dv = new QGridLayout(details);
  degreeScale_ = new QCheckBox(details);
  degreeScale_->setObjectName("CHBMilimetragem");
  captions_.push_back({degreeScale_, "Graus do Zodiaco"});
  connect(degreeScale_, &QCheckBox::clicked, this, [this](bool on) { print_.degreeScale = on ? 1 : 0; });
  dv->addWidget(degreeScale_, 0, 0, 1, 6);
  auto* labels = new QLabel(details);
  labels->setObjectName("LBGrausPlanetas");
  captions_.push_back({labels, "Graus dos Planetas"});
  dv->addWidget(labels, 1, 0);
  const std::array<std::pair<const char*, QString>, 5> labelButtons{
      {{"BTImprimeGrau", "12°"}, {"BTImprimeSigno", QString(signGlyph(1))}, {"BTImprimeMinuto", "34'"},
       {"BTImprimeRetrogrado", "R"}, {"BTImprimeTudo", "*"}}};
  for (std::size_t k = 0; k < labelButtons.size(); ++k) {
    auto* b = new QToolButton(details);
    b->setObjectName(labelButtons[k].first);
    b->setText(labelButtons[k].second);
    b->setCheckable(k < 4);
    if (k == 1) b->setFont(symbolFont(14));
    labelButtons_[k] = b;
    dv->addWidget(b, 1, static_cast<int>(k) + 1);
    connect(b, &QToolButton::clicked, this, [this, b] { labelButtonClicked(b); });
  }
  grid->addWidget(details, 2, 1);

  auto* colours = new QGroupBox(page);
  colours->setObjectName("LBPadraoCores");
  captions_.push_back({colours, "Cores"});
  auto* ch = new QHBoxLayout(colours);
  colourPrint_ = toggleButton(colours, "BTCores");
  blackPrint_ = toggleButton(colours, "BTPreto");
  colourPrint_->setAutoExclusive(true);
  blackPrint_->setAutoExclusive(true);
  captions_.push_back({colourPrint_, "Colorido"});
  captions_.push_back({blackPrint_, "PretoBranco"});
  ch->addWidget(colourPrint_);
  ch->addWidget(blackPrint_);
  connect(colourPrint_, &QToolButton::clicked, this, [this] { print_.colour = true; });
  connect(blackPrint_, &QToolButton::clicked, this, [this] { print_.colour = false; });
  auto* printer = new QPushButton(page);
  printer->setObjectName("BTConfImpr");
  captions_.push_back({printer, "Impressora"});
  connect(printer, &QPushButton::clicked, this, [this] {
    if (headlessPlatform()) return;
    QPrinter p;
    QPrintDialog(&p, this).exec();
  });
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(colours);
  bottom->addStretch();
  bottom->addWidget(printer, 0, Qt::AlignBottom);
  grid->addLayout(bottom, 3, 0, 1, 2);
  grid->setRowStretch(4, 1);
}

void TfConfig::fillPrint() {
  filling_ = true;
  colourPrint_->setChecked(print_.colour);
  blackPrint_->setChecked(!print_.colour);
  const std::array<const std::string*, 3> lines{&print_.header1, &print_.header2, &print_.header3};
  for (std::size_t k = 0; k < 3; ++k) {
    // 36 characters are typed at most; a longer line already stored is not cut.
    const QString text = QString::fromStdString(*lines[k]);
    headers_[k]->setMaxLength(std::max(36, static_cast<int>(text.size())));
    headers_[k]->setText(text);
  }
  const int percent = std::clamp(print_.wheelSizePercent, 4, 100);
  sizeBar_->setValue(percent);
  emit sizeBar_->valueChanged(percent);  // the page preview also when the value did not move
  margin_->setValue(std::clamp(print_.margin, 0, 15));
  if (QAbstractButton* b = frames_->button(print_.frame)) b->setChecked(true);
  else frames_->button(0)->setChecked(true);
  degreeScale_->setChecked(print_.degreeScale > 0);
  const int labels = print_.bodyLabels;
  for (int k = 0; k < 4; ++k)
    labelButtons_[static_cast<std::size_t>(k)]->setChecked(labels == 15 || (labels >> k & 1) != 0);
  filling_ = false;
  labelButtonClicked(nullptr);
}

// The sign, minute and retrograde marks go with the degrees only.
void TfConfig::labelButtonClicked(QToolButton* button) {
  if (button == labelButtons_[4]) {
    const bool on = !labelButtons_[0]->isChecked();
    for (int k = 0; k < 4; ++k) labelButtons_[static_cast<std::size_t>(k)]->setChecked(on);
  }
  const bool degrees = labelButtons_[0]->isChecked();
  for (int k = 1; k < 4; ++k) {
    QToolButton* b = labelButtons_[static_cast<std::size_t>(k)];
    if (!degrees) b->setChecked(false);
    b->setEnabled(degrees);
  }
  if (filling_) return;
  int sum = 0;
  for (int k = 0; k < 4; ++k)
    if (labelButtons_[static_cast<std::size_t>(k)]->isChecked()) sum += 1 << k;
  print_.bodyLabels = sum;
}

// --- OK -------------------------------------------------------------------------------------

// A zodiac type chosen for the start takes effect at once as well: the chart on show is computed
// again in it below, and the main window shows or hides the Hindu tables. "The last zodiac"
// keeps the type in force.
void TfConfig::applyZodiacType(int type) {
  if ((type != 1 && type != 2) || !ws_.workspace) return;
  ws_.workspace->zodiacType = type;
  ws_.desktop.lastZodiacType = type;
}

void TfConfig::accept() {
  // The edit being typed in is judged first; while one holds refused text the dialog stays
  // open, so nothing half-edited reaches the file.
  if (auto* edit = qobject_cast<QLineEdit*>(focusWidget()); edit && edit != refused_)
    emit edit->editingFinished();
  if (refused_) {
    refused_->setFocus();
    return;
  }
  ws_.nodeBody = technique_.meanNode ? -13 : 13;
  bool anyShown = false;
  for (int b = 1; b <= 32; ++b) anyShown = anyShown || display_.shownBodies[static_cast<std::size_t>(b)];
  if (!anyShown) display_.shownBodies[1] = true;
  print_.header1 = headers_[0]->text().toStdString();
  print_.header2 = headers_[1]->text().toStdString();
  print_.header3 = headers_[2]->text().toStdString();
  print_.wheelSizePercent = sizeBar_->value();
  for (ColourSet* s : {&scheme_.screen, &scheme_.paper}) {
    const ColourStops twelve = signColours(*s);
    for (std::size_t k = 1; k <= 12; ++k) s->stops.colour[k] = twelve.colour[k];
  }
  desktop_.colourScheme = schemeCode_;

  // Memory takes the records the dialog edits; of the Display and Desktop records only the
  // values edited here, so that a language or graph scale chosen meanwhile is kept.
  IniVelo& s = *ws_.settings;
  s.aspects = aspects_;
  s.technique = technique_;
  s.print = print_;
  s.display.shownBodies = display_.shownBodies;
  s.display.plutoGlyph = display_.plutoGlyph;
  s.display.aspectsToAngles = display_.aspectsToAngles;
  s.display.startChart = display_.startChart;
  s.display.dateFormat = display_.dateFormat;
  s.display.timeFormat = display_.timeFormat;
  if (display_.startZodiacType != s.display.startZodiacType) applyZodiacType(display_.startZodiacType);
  s.display.startZodiacType = display_.startZodiacType;
  s.display.rectificationScale = display_.rectificationScale;
  ws_.desktop.progressedPeriodPoint = desktop_.progressedPeriodPoint;
  ws_.desktop.colourScheme = desktop_.colourScheme;

  const bool written = updateIniFile(ws_.paths.settingsFile(), [&](IniStore& ini) {
    writeAspectSettings(ini, s.aspects);
    writeTechniqueSettings(ini, s.technique);
    writeDisplaySettings(ini, s.display);
    writePrintSettings(ini, s.print);
    ini.writeInt(kDesktopSection, "DtSec", ws_.desktop.progressedPeriodPoint);
    ini.writeInt(kDesktopSection, "Mandala", ws_.desktop.colourScheme);
  });
  if (!written) QApplication::beep();
  if (schemeChanged_ && schemes_->isOpen()) schemes_->store(scheme_);
  QDialog::accept();

  if (main_) {
    main_->setColourScheme(scheme_);
    Workspace& work = *ws_.workspace;
    int code = work.techniqueCode;
    if (code > 0) {
      int slot = work.currentSlot();
      if (code != 100 && code != 101 && code != 103) {
        code = 1;
        slot = 1;
        work.techniqueParam = 1;
        work.techniqueParam2 = 1;
      }
      main_->state().stored = work.slot(1).birth.chartId >= 0;
      main_->showChart(code, slot);
    }
  }
}

}  // namespace velorin
