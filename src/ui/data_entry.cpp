/*
 * Runs the birth-data dialog: name, date, time, place, zone and coordinates, plus, for the search
 * techniques, a panel of body, phase, sign or pair buttons. Each field is checked through the main
 * window's checkEntry as the focus leaves it, and a refusal puts back the last accepted value held
 * in current_, while lastLoaded_ holds the entry last shown whole. OK, Enter or Save run
 * calculate, which applies the typed place, checks every field, hides the dialog and hands the
 * entry to the main window for the mode's chart before accepting. The name and place fields drop
 * down lists from the chart table and the atlas. A city picked from the atlas lets its zone follow
 * the date and time typed until the place or zone is changed by hand.
 */
#include "ui/data_entry.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QMessageBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/settings.h"
#include "data/atlas.h"
#include "data/place_zone.h"
#include "data/zone_history.h"
#include "data/captions.h"
#include "data/startup.h"
#include "drawing/chart_panels.h"
#include "drawing/glyphs.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "data/help_book.h"
#include "ui/accessible_texts.h"
#include "ui/context_help.h"
#include "ui/help_window.h"
#include "ui/input_masks.h"
#include "ui/main_window.h"
#include "ui/startup_windows.h"
#include "ui/window_memory.h"

namespace velorin {

namespace {

// Rows shown in a list panel around the nearest name.
constexpr int kListRows = 14;
// Minimum width of the dialog, set in build; dropDown also clips each list panel to the dialog's
// width.
constexpr int kDialogWidth = 580;
// The first day of the Gregorian calendar, as a Julian day at 0h.
constexpr double kGregorianStart = 2299160.5;

// Qt's fromStdString reads the bytes as UTF-8.
QString q(const std::string& s) { return QString::fromStdString(s); }

// A line edit with its object name and minimum width, owned by the dialog through its parent.
QLineEdit* edit(QWidget* parent, const char* name, int width) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setMinimumWidth(width);
  return e;
}

// A field's label, whose accelerator (Alt + the underlined letter) takes the focus to the field.
QLabel* fieldLabel(QWidget* parent, const char* name, QWidget* field) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setBuddy(field);
  return l;
}

// A focus leaving for another field of the dialog (Tab, a click), not a window or menu shown.
bool leavesField(const QFocusEvent* event) {
  // Used by closeListLeft and by the place field's check: focus lost to another window, a popup or
  // a shortcut leaves the lists open and the typed place unapplied.
  return event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
         event->reason() == Qt::MouseFocusReason || event->reason() == Qt::OtherFocusReason;
}

// A field counts as blank when it holds no digit at all, as a mask showing only its separators and
// placeholders does; an empty text is blank too.
bool blank(const QString& text) {
  for (QChar c : text)
    if (c.isDigit()) return false;
  return true;
}

}  // namespace

// The modes the dialog can compute; for any other mode calculate checks the fields and then
// returns without hiding the dialog or computing.
bool dataEntryModeAvailable(int mode) {
  return mode == 1 || mode == 20 || mode == 30 || mode == 100 || mode == 101 || mode == 103 ||
         mode == 104;
}

// Turns the six pair buttons, Mars first, into a pair key: b1 takes the first pressed button
// numbered from 1, b2 the last pressed one after it, and the key is 16 * (b1 + 4) + (b2 + 4),
// which build reads back with key / 16 and key % 16. For example, the second and third buttons
// give b1 = 2, b2 = 3 and the key 16 * 6 + 7 = 103.
int conjunctionPairOfButtons(const std::array<bool, 6>& pressed) {
  int b1 = 0, b2 = 0;
  for (int i = 0; i < 6; ++i)
    if (pressed[static_cast<std::size_t>(i)]) (b1 == 0 ? b1 : b2) = i + 1;
  if (b1 == 0) b1 = 1, b2 = 2;               // none: Mars and Jupiter
  else if (b2 == 0 && b1 == 6) b1 = 5, b2 = 6;  // Pluto alone: Neptune and Pluto
  else if (b2 == 0) b2 = b1 + 1;             // one alone: it and the next
  // With none pressed the key is 16 * 5 + 6 = 86; Pluto alone gives 16 * 9 + 10 = 154; the third
  // button alone gives 16 * 7 + 8 = 120.
  return 16 * (b1 + 4) + (b2 + 4);
}

// Called when button `pressed` (counted from 0) goes down. With three or more down, it returns the
// first other pressed button after it, looking from pressed + 1 to the end and then from index 1
// up to it. It returns -1 when at most two are down. For example, with 0, 2 and 4 down and 2 just
// pressed, the count is 3 and index 4 is returned.
int conjunctionButtonToRelease(const std::array<bool, 6>& down, int pressed) {
  int count = 0;
  for (bool d : down) count += d;
  if (count < 3) return -1;
  for (int i = pressed + 1; i < 6; ++i)
    if (down[static_cast<std::size_t>(i)]) return i;
  for (int i = 1; i < pressed; ++i)
    if (down[static_cast<std::size_t>(i)]) return i;
  return -1;
}

// One character per field, in build's order: name, date, time, place, zone, latitude, longitude;
// '1' enables. Mode 20 disables only the name, modes 100, 101 and 103 only the time, mode 104
// keeps name, date and zone; every other mode enables all seven.
const char* enabledFields(int mode) {
  switch (mode) {
    case 20: return "0101111";
    case 100: case 101: case 103: return "1101111";
    case 104: return "1100100";
    default: return "1111111";
  }
}

// Keeps the history at most kChartHistoryCapacity long by dropping the oldest entries at the front
// before appending: with a capacity of 10 and 10 entries, one is erased and the new one makes 10
// again. Entries are not compared with each other.
void addToHistory(std::vector<BirthData>& history, const BirthData& entry) {
  if (history.size() >= kChartHistoryCapacity)
    history.erase(history.begin(), history.begin() + (history.size() - kChartHistoryCapacity + 1));
  history.push_back(entry);
}

// The order matters: the zone list must exist before build fills the zone box, and build must have
// created and named every widget before captions, accessible texts and describeChoices reach them.
TfEntDados::TfEntDados(Workstation& ws, TFormP& mainWindow, int mode, int slot, int param1,
                       int param2, QWidget* parent)
    : QDialog(parent), ws_(ws), main_(mainWindow), mode_(mode), slot_(slot), param1_(param1),
      param2_(param2) {
  setObjectName("EntDados");
  // Without an atlas, or with an empty zone list, the box holds the local mean time text alone.
  if (ws_.atlas) zones_ = ws_.atlas->zoneList(domainTexts());
  if (zones_.isEmpty()) zones_ << ws_.language.localMeanTimeText();
  build();
  applyCaptions(*this, dataEntryCaptions(), ws_.language);
  applyAccessibleTexts(*this, dataEntryAccessibleTexts(), ws_.language);
  // Runs after the generic accessible texts, so the per-button names it sets are the ones written
  // last.
  describeChoices();

  // The starting entry: the default chart for a new chart, today at 0h for the others.
  const IniVelo& s = *ws_.settings;
  // Mode 1 starts from the settings' default chart; every other mode starts from the birth data of
  // its slot and then replaces name, date, time and calendar.
  BirthData start = mode_ == 1 ? s.defaultChart : ws_.workspace->slot(slot_).birth;
  if (mode_ != 1) {
    // Technique names looked up in the language table; mode 20 is absent, so it keeps the natal
    // name set below.
    static const std::pair<int, const char*> kNames[] = {
        {30, "Parceiro"}, {100, "Lua-Sol"}, {101, "Mapa de Ingresso"}, {103, "Conjuncoes"},
        {104, "Conjuncoes"}};
    start.name = ws_.workspace->natal().birth.name;
    for (auto [m, key] : kNames)
      if (m == mode_) start.name = cutText(ws_.language.textUtf8(key), kNameCapacity);
    start.dateText = todayText();
    start.timeText = "00:00:00";
    // Calendar 1 shows with the Gregorian box checked; showEntry checks it for any non-zero
    // calendar.
    start.calendar = 1;
  }
  // current_ holds the last accepted values that refusals restore; lastLoaded_ is the entry last
  // loaded whole, compared with the name on focus-out and Enter.
  current_ = start;
  lastLoaded_ = start;
  showEntry(start);
  // A place prefilled for another date keeps its zone in step with the date typed, as a city
  // picked from the atlas does.
  if (const PlaceClock clock = placeClockOf(ws_.atlas.get(), ws_.workspace->slot(slot_).birth);
      mode_ != 1 && clock.followsHistory()) {
    atlasZone_ = QByteArray::fromStdString(clock.historyName());
    // showZoneInForce passes this longitude to zoneInForce together with the zone name.
    atlasLongitude_ = parseAngle(start.longitudeText);
    showZoneInForce();
  }
}

TfEntDados::~TfEntDados() = default;

// The choice buttons show glyphs; a screen reader says the body, phase or sign they stand for.
void TfEntDados::describeChoices() {
  const LanguageTable& lng = ws_.language;
  const LanguageDomainTexts names(lng);
  auto describe = [](QAbstractButton* b, const QString& name, const QString& description) {
    b->setAccessibleName(name);
    b->setAccessibleDescription(description);
  };
  // Mode 100's buttons carry tags 0 to 3 for the four phases, and the clamp keeps any other tag
  // inside the table; in the other modes a choice's tag is a body number.
  if (choices_ && mode_ == 100) {
    const char* phases[] = {"Lua Nova", "Lua Crescente", "Lua Cheia", "Lua Minguante"};
    for (QAbstractButton* b : choices_->buttons())
      describe(b, lng.text(phases[std::clamp(choices_->id(b), 0, 3)]), lng.text("DescEscolhaFase"));
  } else if (choices_) {
    for (QAbstractButton* b : choices_->buttons())
      describe(b, q(names.bodyName(choices_->id(b))), lng.text("DescEscolhaCorpo"));
  }
  if (signChoices_)
    for (QAbstractButton* b : signChoices_->buttons())
      describe(b, q(names.signName(signChoices_->id(b))), lng.text("DescEscolhaSigno"));
  // Only set entries are described; build fills pairButtons_ in mode 103.
  for (std::size_t i = 0; i < pairButtons_.size(); ++i)
    if (pairButtons_[i])
      describe(pairButtons_[i], q(names.bodyName(kMars + static_cast<int>(i))),
               lng.text("DescEscolhaPar"));
  if (previous_) describe(previous_, lng.text("AcAnterior"), lng.text("DescAntPost"));
  if (next_) describe(next_, lng.text("AcPosterior"), lng.text("DescAntPost"));
}

// Creates every widget in one pass, each with an object name, lays the fields out in a grid beside
// an optional choice panel, a message line and the button bar, then installs the event filter and
// wires the signals, which need all field pointers set.
void TfEntDados::build() {
  const IniVelo& s = *ws_.settings;
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  column->addLayout(row, 1);
  auto* form = new QGridLayout;
  form->setHorizontalSpacing(6);
  row->addLayout(form);

  name_ = edit(this, "EDNome", 220);
  name_->setMaxLength(static_cast<int>(kNameCapacity));
  date_ = edit(this, "EDData", 96);
  // The date mask follows the display date format: formats 3 and 6 put the four year digits first,
  // 4 and 5 in the middle, all others last; qtInputMask converts the pattern for QLineEdit.
  date_->setInputMask(qtInputMask(s.display.dateFormat == 3 || s.display.dateFormat == 6
                                      ? "!0000.00.00;1;_"
                                      : s.display.dateFormat == 4 || s.display.dateFormat == 5
                                            ? "!00.0000.00;1;_"
                                            : "!00.00.0000;1;_"));
  beforeChrist_ = new QCheckBox(this);
  beforeChrist_->setObjectName("CHBAC");
  gregorian_ = new QCheckBox(this);
  gregorian_->setObjectName("CHBGregoriano");
  time_ = edit(this, "EDHora", 96);
  // Time format 2 adds two letters after the seconds.
  time_->setInputMask(qtInputMask(s.display.timeFormat == 2 ? "!00:00:00 >LL;1;_" : "!00:00:00;1;_"));
  place_ = edit(this, "EDLocal", 220);
  place_->setMaxLength(static_cast<int>(kPlaceCapacity));
  zone_ = new QComboBox(this);
  zone_->setObjectName("EDFuso");
  zone_->addItems(zones_);
  daylightSaving_ = new QCheckBox(this);
  daylightSaving_->setObjectName("CHBHorVerao");
  zoneWarning_ = new QLabel(this);
  zoneWarning_->setObjectName("LBAvisoFuso");
  zoneWarning_->setWordWrap(true);
  zoneWarning_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  latitude_ = edit(this, "EDLatitude", 110);
  latitude_->setInputMask(qtInputMask("!00.00.00 >L;1;_"));
  longitude_ = edit(this, "EDLongitude", 110);
  longitude_->setInputMask(qtInputMask("!900.00.00 >L;1;_"));
  now_ = new QToolButton(this);
  now_->setObjectName("BTHoraria");
  now_->setText(QString::fromUtf8("\u23F1"));
  defaultPlace_ = new QToolButton(this);
  defaultPlace_->setObjectName("BTCidadePadrao");
  defaultPlace_->setText(QString::fromUtf8("\u2302"));
  popup_ = new QToolButton(this);
  popup_->setObjectName("BTPopup");
  popup_->setText(QString::fromUtf8("\u2630"));

  form->addWidget(fieldLabel(this, "LBNome", name_), 0, 0);
  form->addWidget(name_, 0, 1, 1, 3);
  form->addWidget(now_, 0, 4);
  form->addWidget(popup_, 0, 5);
  form->addWidget(fieldLabel(this, "LBData", date_), 1, 0);
  form->addWidget(date_, 1, 1);
  form->addWidget(beforeChrist_, 1, 2);
  form->addWidget(gregorian_, 1, 3);
  form->addWidget(fieldLabel(this, "LBHora", time_), 2, 0);
  form->addWidget(time_, 2, 1);
  form->addWidget(fieldLabel(this, "LBLocal", place_), 3, 0);
  form->addWidget(place_, 3, 1, 1, 3);
  form->addWidget(defaultPlace_, 3, 4);
  form->addWidget(fieldLabel(this, "LBFuso", zone_), 4, 0);
  form->addWidget(zone_, 4, 1);
  form->addWidget(daylightSaving_, 4, 2, 1, 2);
  // The zone warning spans rows 5 and 6 beside the latitude and longitude fields.
  form->addWidget(zoneWarning_, 5, 2, 2, 4);
  form->addWidget(fieldLabel(this, "LBLatitude", latitude_), 5, 0);
  form->addWidget(latitude_, 5, 1);
  form->addWidget(fieldLabel(this, "LBLongitude", longitude_), 6, 0);
  form->addWidget(longitude_, 6, 1);
  form->setRowStretch(7, 1);

  // The list panels, the chart table by name and the atlas by city: drop-downs laid over the
  // dialog under their fields, so that the dialog keeps its size while one is open.
  namePanel_ = new QFrame(this);
  namePanel_->setObjectName("PNNome");
  nameList_ = new QListWidget(namePanel_);
  nameList_->setObjectName("DB_GEntNome");
  (new QVBoxLayout(namePanel_))->addWidget(nameList_);
  namePanel_->layout()->setContentsMargins(0, 0, 0, 0);
  placePanel_ = new QFrame(this);
  placePanel_->setObjectName("PNLocal");
  placeList_ = new QListWidget(placePanel_);
  placeList_->setObjectName("DB_GEntLocal");
  (new QVBoxLayout(placePanel_))->addWidget(placeList_);
  placePanel_->layout()->setContentsMargins(0, 0, 0, 0);
  for (QFrame* panel : {namePanel_, placePanel_}) {
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
  }
  for (QListWidget* list : {nameList_, placeList_})
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Wide enough from the start for a place with its state and country under the field.
  setMinimumWidth(kDialogWidth);
  // Hides both panels from the start; ok_ is created further down, and closeLists tests ok_ before
  // making it the default button.
  closeLists();

  // The choice panel of the techniques that search their moment.
  choicePanel_ = new QFrame(this);
  choicePanel_->setObjectName("PNPlanSigLua");
  choicePanel_->hide();
  // One exclusive group of buttons with their tags, the first (or the one the launcher asked
  // for) pressed.
  auto group = [this](QGridLayout* grid, int row, const QStringList& texts, const QString& font,
                      int firstTag, int pressed) {
    // Buttons get the tags firstTag, firstTag + 1 and so on, six to a grid row from `row` down;
    // the pressed one is the button tagged `pressed`, or the first when no button has that tag.
    // For example, mode 20's seven bodies take tags 1 to 7 on two rows.
    auto* g = new QButtonGroup(this);
    for (int i = 0; i < texts.size(); ++i) {
      auto* b = new QToolButton(choicePanel_);
      b->setCheckable(true);
      b->setFont(QFont(font, 14));
      b->setText(texts[i]);
      g->addButton(b, firstTag + i);
      grid->addWidget(b, row + i / 6, i % 6);
    }
    QAbstractButton* down = g->button(pressed);
    (down ? down : g->buttons().front())->setChecked(true);
    return g;
  };
  // Modes 20, 100 and 101 use QButtonGroup, exclusive by default, so exactly one button of each
  // group stays pressed.
  if (mode_ == 20 || mode_ == 100 || mode_ == 101) {
    auto* grid = new QGridLayout(choicePanel_);
    if (mode_ == 20) {
      QStringList bodies;
      for (int b = 1; b <= 7; ++b) bodies << QString(bodyGlyph(b));
      choices_ = group(grid, 0, bodies, "VLMd", 1, param1_);
    } else if (mode_ == 100) {
      // New Moon, first quarter, full Moon, last quarter.
      choices_ = group(grid, 0, {"\u25CF", "\u25D0", "\u25CB", "\u25D1"}, "DejaVu Sans", 0, param1_);
    } else {
      // Mode 101: two bodies on row 0 and the twelve signs, tagged 1 to 12, on rows 1 and 2, read
      // later as param2_.
      choices_ = group(grid, 0, {QString(bodyGlyph(1)), QString(bodyGlyph(2))}, "VLMd", 1, param1_);
      QStringList signs;
      for (int sign = 1; sign <= 12; ++sign) signs << QString(signGlyph(sign));
      signChoices_ = group(grid, 1, signs, "VLMd", 1, param2_);
    }
    choicePanel_->show();
  }
  if (mode_ == 103) {
    // Mars..Pluto, each a button of its own that can be released, at most two pressed; then
    // "previous" and "next", one of them or neither.
    auto* grid = new QGridLayout(choicePanel_);
    // An invalid key from the launcher falls back to Jupiter and Saturn.
    const int key = validPairKey(param1_) ? param1_ : pairKey(kJupiter, kSaturn);
    for (int i = 0; i < 6; ++i) {
      auto* b = new QToolButton(choicePanel_);
      b->setObjectName(QString("BTPlanCj%1").arg(i + 1));
      b->setCheckable(true);
      b->setFont(QFont(kFontSymbols, 14));
      b->setText(QString(bodyGlyph(kMars + i)));
      // Checked before the toggled connection exists, so the starting pair does not run the
      // release rule.
      b->setChecked(kMars + i == key / 16 || kMars + i == key % 16);
      grid->addWidget(b, 0, i);
      pairButtons_[static_cast<std::size_t>(i)] = b;
      // A button pressed as third releases one of the others; the release emits toggled(false),
      // which returns at once.
      connect(b, &QToolButton::toggled, this, [this, i](bool on) {
        if (!on) return;
        std::array<bool, 6> down{};
        // Runs only on a user toggle, when all six buttons exist.
        for (std::size_t j = 0; j < 6; ++j) down[j] = pairButtons_[j]->isChecked();
        if (int r = conjunctionButtonToRelease(down, i); r >= 0)
          pairButtons_[static_cast<std::size_t>(r)]->setChecked(false);
      });
    }
    previous_ = new QToolButton(choicePanel_);
    next_ = new QToolButton(choicePanel_);
    previous_->setObjectName("BTPostAnt1");
    next_->setObjectName("BTPostAnt2");
    previous_->setText(QString::fromUtf8("\u25C0"));
    next_->setText(QString::fromUtf8("\u25B6"));
    for (QToolButton* b : {previous_, next_}) b->setCheckable(true);
    // param2_ 1 presses previous, 2 presses next, anything else neither; calculate writes it back
    // the same way.
    previous_->setChecked(param2_ == 1);
    next_->setChecked(param2_ == 2);
    // Plain buttons rather than an exclusive group, so that both may be up; pressing one releases
    // the other.
    connect(previous_, &QToolButton::toggled, this, [this](bool on) { if (on) next_->setChecked(false); });
    connect(next_, &QToolButton::toggled, this, [this](bool on) { if (on) previous_->setChecked(false); });
    grid->addWidget(previous_, 1, 0);
    grid->addWidget(next_, 1, 1);
    choicePanel_->show();
  }
  column->addWidget(choicePanel_);

  message_ = new QLabel(this);
  message_->setObjectName("LBAviso");
  message_->setWordWrap(true);
  // The message line shows refusals and zone complaints in red.
  message_->setStyleSheet("color: #a00000");
  column->addWidget(message_);

  auto* bar = new QHBoxLayout;
  column->addLayout(bar);
  ok_ = new QPushButton(this);
  ok_->setObjectName("BTOK");
  // openNameList and openPlaceList take the default role from OK, and closeLists and closeListLeft
  // give it back.
  ok_->setDefault(true);
  save_ = new QPushButton(this);
  save_->setObjectName("BTSalvar");
  cancel_ = new QPushButton(this);
  cancel_->setObjectName("BTCancelar");
  help_ = new QPushButton(this);
  help_->setObjectName("BTAjuda");
  bar->addStretch(1);
  for (QPushButton* b : {ok_, save_, cancel_, help_}) bar->addWidget(b);
  // Saving is for modes 1 and 30 only; checkDate, the history menu and pickStoredChart change it
  // within the same rule.
  save_->setEnabled(mode_ == 1 || mode_ == 30);

  // The identification/history menu: the chart list's group filter and the last charts.
  popupMenu_ = new QMenu(this);
  groupMenu_ = popupMenu_->addMenu(QString());
  groupMenu_->setObjectName("imIdentificador");
  historyMenu_ = popupMenu_->addMenu(QString());
  historyMenu_->setObjectName("imUltimosMapas");
  // The history of last charts is offered only in modes 1 and 30, the ones that add to it.
  historyMenu_->menuAction()->setVisible(mode_ == 1 || mode_ == 30);
  popup_->setMenu(popupMenu_);
  popup_->setPopupMode(QToolButton::InstantPopup);
  fillGroupMenu();
  fillHistoryMenu();

  // Tab goes from field to field; the boxes and buttons beside them are for the mouse (the
  // keypad's "+" and "-" set the AC box from the date field).
  for (QWidget* w : std::initializer_list<QWidget*>{beforeChrist_, gregorian_, daylightSaving_})
    w->setFocusPolicy(Qt::ClickFocus);
  // The tool buttons never take the focus, so clicking them does not make a field lose it.
  for (QToolButton* b : {now_, defaultPlace_, popup_}) b->setFocusPolicy(Qt::NoFocus);

  // The fields that the mode does not use are disabled.
  QWidget* fields[7] = {name_, date_, time_, place_, zone_, latitude_, longitude_};
  const char* pattern = enabledFields(mode_);
  // The pattern string has seven characters, one for each entry of fields.
  for (int i = 0; i < 7; ++i) fields[i]->setEnabled(pattern[i] == '1');

  // The filter sees focus-out and key presses of these widgets; the zone box and the check boxes
  // are not watched.
  for (QWidget* w : {static_cast<QWidget*>(name_), static_cast<QWidget*>(date_),
                     static_cast<QWidget*>(time_), static_cast<QWidget*>(place_),
                     static_cast<QWidget*>(latitude_), static_cast<QWidget*>(longitude_),
                     static_cast<QWidget*>(nameList_), static_cast<QWidget*>(placeList_)})
    w->installEventFilter(this);

  connect(ok_, &QPushButton::clicked, this, [this] { calculate(); });
  connect(save_, &QPushButton::clicked, this, [this] { store(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] {
    TfAjuda::showTopic(ws_.paths, ws_.language, kHelpTopicDataEntry, this);
  });
  // F1 opens the same help topic as the Help button.
  addContextHelp(*this, ws_.paths, ws_.language, kHelpTopicDataEntry);
  connect(now_, &QToolButton::clicked, this, [this] {
    // The default place is shown first because fillChartOfNow reads the zone box and longitude it
    // has just set.
    showDefaultPlace();
    fillChartOfNow();
    name_->setFocus();
  });
  connect(defaultPlace_, &QToolButton::clicked, this, [this] {
    const DefaultPlace& place = showDefaultPlace();
    // The place and coordinates become accepted values; the zone is only shown in the box.
    current_.place = place.place;
    current_.latitudeText = place.latitudeText;
    current_.longitudeText = place.longitudeText;
    place_->setFocus();
  });
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Typing a name marks the chart as not stored and not from the table; the list opens without
    // the focus unless the text is the chart-of-now name or equals the accepted name.
    main_.state().stored = false;
    fromTable_ = false;
    if (text == ws_.language.text("Mapa de Agora")) closeLists();
    else if (text != q(current_.name)) openNameList(false);
  });
  connect(place_, &QLineEdit::textEdited, this, [this] {
    // A typed place drops the atlas zone with its warning, and any earlier message.
    forgetAtlasZone();
    message_->clear();
    openPlaceList(false);
  });
  // The zone of a city picked from the atlas follows the date and time; a zone the user
  // chooses stays.
  connect(zone_, &QComboBox::activated, this, [this] { forgetAtlasZone(); });
  // textChanged also fires for text set by code; showZoneInForce returns early while no atlas zone
  // is held, which showEntry and showDefaultPlace ensure by forgetting it first.
  connect(date_, &QLineEdit::textChanged, this, [this] { showZoneInForce(); });
  connect(time_, &QLineEdit::textChanged, this, [this] { showZoneInForce(); });
  for (QCheckBox* box : {beforeChrist_, gregorian_})
    connect(box, &QCheckBox::toggled, this, [this] { showZoneInForce(); });
  connect(nameList_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    pickStoredChart(item->text());
    name_->setFocus();
  });
  // A click on an atlas entry picks it, as Enter and a double click do.
  auto pickPlace = [this](QListWidgetItem* item) {
    // Each item carries its city id in Qt::UserRole, set by openPlaceList; a failed moveTo leaves
    // the fields as they are.
    if (ws_.atlas && ws_.atlas->moveTo(item->data(Qt::UserRole).toInt())) pickCurrentCity();
    place_->setFocus();
  };
  connect(placeList_, &QListWidget::itemActivated, this, pickPlace);
  connect(placeList_, &QListWidget::itemClicked, this, pickPlace);
}

void TfEntDados::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The first enabled field takes the focus, its text selected whole.
  for (QLineEdit* e : {name_, date_, time_, place_, latitude_, longitude_})
    if (e->isEnabled()) {
      e->setFocus();
      e->selectAll();
      break;
    }
}

// Shows a whole entry in the widgets only; the constructor and load set current_ and lastLoaded_
// around it.
void TfEntDados::showEntry(const BirthData& b) {
  const IniVelo& s = *ws_.settings;
  forgetAtlasZone();  // a stored chart keeps its zone
  name_->setText(q(b.name));
  showDate(b);
  gregorian_->setChecked(b.calendar != 0);
  time_->setText(q(timeFromInternal(s.display.timeFormat, b.timeText)));
  place_->setText(q(b.place));
  // A zone missing from the list is added by selectZone rather than lost.
  selectZone(q(b.zoneText));
  daylightSaving_->setChecked(b.daylightSaving);
  latitude_->setText(q(b.latitudeText));
  longitude_->setText(q(b.longitudeText));
}

// Returns the settings' own default place, which the default-place button copies into current_;
// daylight saving is cleared.
const DefaultPlace& TfEntDados::showDefaultPlace() {
  const DefaultPlace& place = ws_.settings->defaultPlace;
  forgetAtlasZone();
  place_->setText(q(place.place));
  selectZone(q(place.zoneText));
  latitude_->setText(q(place.latitudeText));
  longitude_->setText(q(place.longitudeText));
  daylightSaving_->setChecked(false);
  return place;
}

void TfEntDados::showDate(const BirthData& b) {
  // A date kept in the Julian calendar is shown as it was typed, so that opening and OK leave
  // it unchanged.
  std::string date = b.dateText.empty() ? todayText() : b.dateText;
  // Calendar 0 marks a Julian date: the internal text is Gregorian, as checkDate stores it, and is
  // converted back here for display.
  if (b.calendar == 0) date = calendarConvert(kGregorianCalendar, kJulianCalendar, date);
  // A leading '-' in the internal date sets the BC box; the date goes with its sign to
  // dateFromInternal.
  beforeChrist_->setChecked(!date.empty() && date.front() == '-');
  date_->setText(q(dateFromInternal(ws_.settings->display.dateFormat, date)));
}

void TfEntDados::selectZone(const QString& zone) {
  // A zone that the list lacks is kept as an item of its own, never replaced by local mean time.
  int at = Atlas::zoneIndex(zones_, zone);
  // zoneIndex giving 0 is taken as not found. A valid zone text is appended to both zones_ and the
  // box, so their indexes stay equal, while an invalid one leaves index 0, which zoneText reads as
  // no zone.
  if (at == 0 && validZoneText(zone.toStdString())) {
    zones_ << zone;
    zone_->addItem(zone);
    at = zone_->count() - 1;
  }
  zone_->setCurrentIndex(at);
}

QString TfEntDados::zoneText() const {
  // Index 0, and -1 for an empty box, give an empty zone.
  return zone_->currentIndex() <= 0 ? QString() : zone_->currentText();
}

// Name and place are trimmed; the masked fields go as their raw text, separators included, for
// checkEntry to read with the display formats.
BirthEntry TfEntDados::entryFromFields() const {
  BirthEntry e;
  e.name = name_->text().trimmed().toStdString();
  e.place = place_->text().trimmed().toStdString();
  e.date = date_->text().toStdString();
  e.beforeChrist = beforeChrist_->isChecked();
  e.gregorian = gregorian_->isChecked();
  e.time = time_->text().toStdString();
  e.zone = zoneText().toStdString();
  e.daylightSaving = daylightSaving_->isChecked();
  e.latitude = latitude_->text().toStdString();
  e.longitude = longitude_->text().toStdString();
  return e;
}

// Beeps and shows the refusal message with the text as typed. Date, latitude and longitude get
// their last accepted value back, time and place stay as typed, and the focus returns to the field
// with its text selected.
void TfEntDados::refuse(EntryRefusal field) {
  QApplication::beep();
  QLineEdit* target = nullptr;
  const char* key = nullptr;
  QString typed;
  switch (field) {
    case EntryRefusal::Date:
      // Read before showDate overwrites the field.
      typed = date_->text();
      key = "DataRecusada";
      showDate(current_);
      target = date_;
      break;
    case EntryRefusal::Time:
      typed = time_->text();
      key = "HoraRecusada";
      target = time_;
      break;
    case EntryRefusal::Latitude:
      typed = latitude_->text();
      key = "LatitudeRecusada";
      latitude_->setText(q(current_.latitudeText));
      target = latitude_;
      break;
    case EntryRefusal::Longitude:
      typed = longitude_->text();
      key = "LongitudeRecusada";
      longitude_->setText(q(current_.longitudeText));
      target = longitude_;
      break;
    case EntryRefusal::Place:
      typed = place_->text().trimmed();
      key = "LocalDesconhecido";
      target = place_;
      break;
    case EntryRefusal::Zone:
      // The zone refusal restores current_'s zone and returns before the shared focus and
      // selection steps, which need a line edit.
      message_->setText(ws_.language.text("FusoRecusado").arg(zone_->currentText()));
      selectZone(q(current_.zoneText));
      zone_->setFocus();
      return;
    case EntryRefusal::None: return;
  }
  message_->setText(ws_.language.text(key).arg(typed));
  target->setFocus();
  target->selectAll();
}

bool TfEntDados::checkDate() {
  if (blank(date_->text())) {
    refuse(EntryRefusal::Date);  // a blank mask shows the last accepted date again
    return false;
  }
  const IniVelo& s = *ws_.settings;
  BirthEntry e = entryFromFields();
  // Only the date is judged here: the other fields take the last accepted values.
  e.time = "00:00:00";
  e.latitude = "00.00.00 N";
  e.longitude = "000.00.00 W";
  e.zone = "00.00 GMT";
  // Time format 1 is passed whatever the display setting, to read the time text set just above.
  if (main_.checkEntry(mode_, e, s.display.dateFormat, 1) != EntryRefusal::None) {
    refuse(EntryRefusal::Date);
    return false;
  }
  // An accepted date before the Gregorian reform clears the Gregorian box (never sets it).
  const std::string date = dateToInternal(s.display.dateFormat, (e.beforeChrist ? "-" : "+") + e.date);
  // For example, a date in 1500 with the Gregorian box checked falls below kGregorianStart, so the
  // box is cleared.
  if (gregorian_->isChecked() && julianDayOf(date, "00:00:00", "00.00 GMT") < kGregorianStart)
    gregorian_->setChecked(false);
  // current_.dateText holds the Gregorian form: a date typed with the box unchecked is converted
  // from the Julian calendar.
  const std::string stored =
      e.gregorian ? date : calendarConvert(kJulianCalendar, kGregorianCalendar, date);
  // Only a changed date touches current_ and the save button, which comes back only for a new
  // entry in modes 1 and 30.
  if (stored != current_.dateText) {
    save_->setEnabled(newEntry_ && (mode_ == 1 || mode_ == 30));
    current_.dateText = stored;
    current_.calendar = gregorian_->isChecked() ? 1 : 0;
  }
  return true;
}

// Checks one of time, latitude or longitude through checkEntry in mode 1, with today's date and
// the fixed texts below in the fields not under check; on success the accepted text goes into
// current_ and the message line is cleared.
bool TfEntDados::checkField(QLineEdit* field, EntryRefusal kind) {
  if (blank(field->text())) {
    refuse(kind);
    return false;
  }
  const IniVelo& s = *ws_.settings;
  BirthEntry e;
  e.date = dateFromInternal(s.display.dateFormat, todayText());
  e.time = field == time_ ? time_->text().toStdString() : "00:00:00";
  e.latitude = field == latitude_ ? latitude_->text().toStdString() : "00.00.00 N";
  e.longitude = field == longitude_ ? longitude_->text().toStdString() : "000.00.00 W";
  e.zone = "00.00 GMT";
  if (main_.checkEntry(1, e, s.display.dateFormat, s.display.timeFormat) != EntryRefusal::None) {
    refuse(kind);
    return false;
  }
  if (field == time_) {
    // "14:00" and "1400" are shown whole once accepted.
    current_.timeText = timeToInternal(s.display.timeFormat, e.time);
    time_->setText(q(timeFromInternal(s.display.timeFormat, current_.timeText)));
  }
  // Latitude and longitude are kept as typed once accepted.
  if (field == latitude_) current_.latitudeText = e.latitude;
  if (field == longitude_) current_.longitudeText = e.longitude;
  message_->clear();
  return true;
}

// Checks the whole entry in the dialog's mode with the display formats and reports a refusal
// through refuse; entered, when given, is passed on to checkEntry.
EntryRefusal TfEntDados::checkFields(const BirthEntry& entry, BirthData* entered) {
  const IniVelo& s = *ws_.settings;
  EntryRefusal refusal =
      main_.checkEntry(mode_, entry, s.display.dateFormat, s.display.timeFormat, entered);
  if (refusal != EntryRefusal::None) refuse(refusal);
  return refusal;
}

// Looks up the typed place in the atlas and picks it; returns false only after refusing a text
// that neither matches a city exactly nor begins one.
bool TfEntDados::applyTypedPlace() {
  const QString text = place_->text().trimmed();
  // Nothing to do without an atlas, with the place field disabled, or when the text equals the
  // accepted place.
  if (!ws_.atlas || !place_->isEnabled() || text.toStdString() == current_.place) return true;
  const std::vector<int> exact = ws_.atlas->citiesNamed(text);
  const std::vector<int> begun = ws_.atlas->citiesNamed(text, true, 5000);
  if (exact.empty() && begun.empty()) {
    refuse(EntryRefusal::Place);
    return false;
  }
  // An exact match wins over a prefix match; the entry highlighted in an open place list wins over
  // both when it is among the prefix matches.
  int id = exact.empty() ? begun.front() : exact.front();
  if (const QListWidgetItem* item = placeList_->currentItem(); item && !placePanel_->isHidden()) {
    const int highlighted = item->data(Qt::UserRole).toInt();
    if (std::find(begun.begin(), begun.end(), highlighted) != begun.end()) id = highlighted;
  }
  // If the atlas cannot move to the city, the typed text stays and nothing is refused.
  if (!ws_.atlas->moveTo(id)) return true;
  pickCurrentCity();
  message_->clear();
  return true;
}

// Computes the chart for the mode and closes the dialog; returns the refusal that stopped it, or
// None.
EntryRefusal TfEntDados::calculate() {
  // The place typed is applied (or refused) before anything is computed with it.
  if (!applyTypedPlace()) return EntryRefusal::Place;
  closeLists();
  const IniVelo& s = *ws_.settings;
  const BirthEntry entry = entryFromFields();
  if (EntryRefusal refusal = checkFields(entry); refusal != EntryRefusal::None) return refusal;
  if (!dataEntryModeAvailable(mode_)) return EntryRefusal::None;  // its technique comes later
  // Hidden before the main window computes; showNatal's refusal below shows the dialog again.
  hide();
  Workspace& work = *ws_.workspace;
  // The pressed tags become the technique parameters kept in the workspace.
  if (choices_) param1_ = choices_->checkedId();
  if (signChoices_) param2_ = signChoices_->checkedId();
  if (mode_ == 103) {
    std::array<bool, 6> down{};
    for (std::size_t j = 0; j < 6; ++j) down[j] = pairButtons_[j]->isChecked();
    param1_ = conjunctionPairOfButtons(down);
    param2_ = previous_->isChecked() ? 1 : next_->isChecked() ? 2 : 0;
  }
  work.techniqueParam = param1_;
  work.techniqueParam2 = param2_;
  if (mode_ == 20 || mode_ == 100 || mode_ == 101 || mode_ == 103 || mode_ == 104) {
    // The chart of the moment searched from the date entered, at the place entered: the
    // return nearest the date, the phase or the ingress.
    main_.showSearchedChart(mode_, slot_, entry, s.display.dateFormat, s.display.timeFormat);
    accept();
    return EntryRefusal::None;
  }
  // The stored flag is read before the main window computes and written back after; chartId is
  // looked up by name only for a stored chart.
  const bool stored = main_.state().stored;
  if (mode_ == 30) {
    // The partner into slot 2, then the synastry computed and the partner's chart shown.
    main_.showPartner(entry, s.display.dateFormat, s.display.timeFormat);
    BirthData& partner = work.slot(2).birth;
    if (stored && ws_.charts) partner.chartId = ws_.charts->findByName(q(partner.name));
    main_.state().stored = stored;
    // The partner joins the history unless it bears the default chart's name or came from the
    // history.
    if (!fromHistory_ && partner.name != ws_.settings->defaultChart.name)
      addToHistory(ws_.chartHistory, partner);
    accept();
    return EntryRefusal::None;
  }
  EntryRefusal refusal = main_.showNatal(entry, s.display.dateFormat, s.display.timeFormat);
  if (refusal != EntryRefusal::None) {  // cannot happen after the checks, but never lose input
    show();
    refuse(refusal);
    return refusal;
  }
  BirthData& natal = work.natal().birth;
  if (stored && ws_.charts) natal.chartId = ws_.charts->findByName(q(natal.name));
  // Slots 2 to 4 receive the natal birth data.
  for (int slot = 2; slot <= 4; ++slot) work.copyBirthData(1, slot);
  main_.state().stored = stored;
  // The history gains the chart unless it is the default chart or came from the history.
  if (!fromHistory_ && natal.name != ws_.settings->defaultChart.name)
    addToHistory(ws_.chartHistory, natal);
  accept();
  return EntryRefusal::None;
}

// Stores the chart in the table under the selected group, then computes as OK does.
EntryRefusal TfEntDados::store() {
  if (!applyTypedPlace()) return EntryRefusal::Place;
  closeLists();
  // The checks of "Calcular" come first: nothing is stored when a field is refused.
  BirthData birth;
  if (EntryRefusal refusal = checkFields(entryFromFields(), &birth); refusal != EntryRefusal::None)
    return refusal;
  // storeChart returns a negative value on failure; the dialog stays open with the fields as they
  // are.
  if (ws_.charts && ws_.charts->storeChart(birth, ws_.desktop.selectedGroup) < 0) {
    // The chart table's own words, e.g. another program holding the lock; nothing is lost.
    QApplication::beep();
    // No message box without a display; the beep alone marks the failure.
    if (!headlessPlatform())
      QMessageBox::warning(this, windowTitle(), ws_.charts->lastError());
    return EntryRefusal::None;
  }
  // Marked stored before calculate, which keeps the flag across the computation and sets chartId
  // by name.
  main_.state().stored = true;
  save_->setEnabled(false);
  const EntryRefusal computed = calculate();
  // The dialog closes: the main window's status line says that the chart was stored.
  main_.showStatus(ws_.language.text("MsgMapaGravado").arg(QString::fromStdString(birth.name)));
  return computed;
}

// Makes b the accepted and the last loaded entry, and shows it.
void TfEntDados::load(const BirthData& b) {
  current_ = b;
  lastLoaded_ = b;
  showEntry(b);
}

// Copies the atlas's current city into the fields and current_, keeps its zone name and longitude
// so the zone follows the date, and closes the lists.
void TfEntDados::pickCurrentCity() {
  if (!ws_.atlas || !ws_.atlas->hasCity()) return;
  const AtlasPlace p = ws_.atlas->currentPlace();
  // The field shows at most kPlaceCapacity characters.
  place_->setText(p.city.left(static_cast<int>(kPlaceCapacity)));
  selectZone(p.zone);
  latitude_->setText(q(p.latitudeText()));
  longitude_->setText(q(p.longitudeText()));
  current_.place = p.city.toStdString();
  current_.zoneText = p.zone.toStdString();
  current_.latitudeText = p.latitudeText();
  current_.longitudeText = p.longitudeText();
  // Setting atlasZone_ makes the following showZoneInForce replace the atlas's zone with the one
  // in force on the typed date.
  atlasZone_ = ws_.atlas->city().ianaZone.toUtf8();
  atlasLongitude_ = p.longitude;
  showZoneInForce();
  closeLists();
}

// Called whenever the zone stops following the date: a place or zone changed by hand, or an entry
// shown whole.
void TfEntDados::forgetAtlasZone() {
  atlasZone_.clear();
  zoneWarning_->clear();
}

// Recomputes the zone from the atlas zone name at the typed date and time and shows it, with
// daylight saving, in the box and in current_; a skipped or repeated local hour is named in the
// warning with both readings.
void TfEntDados::showZoneInForce() {
  if (atlasZone_.isEmpty()) return;
  const IniVelo& s = *ws_.settings;
  // The sign from the BC box goes in front, as in checkDate.
  const std::string date = dateToInternal(
      s.display.dateFormat, (beforeChrist_->isChecked() ? "-" : "+") + date_->text().toStdString());
  const std::string time = timeToInternal(s.display.timeFormat, time_->text().toStdString());
  const ZoneInForce zone =
      zoneInForce(atlasZone_, date, time, atlasLongitude_,
                  gregorian_->isChecked() ? kGregorianCalendar : kJulianCalendar);
  if (!zone.known()) return;  // a date or time half typed: the zone stays
  selectZone(q(zone.zoneText()));
  daylightSaving_->setChecked(zone.reading.daylight);
  current_.zoneText = zone.zoneText();
  current_.daylightSaving = zone.reading.daylight;
  const auto reading = [this](const ZoneReading& r) {
    return r.daylight ? ws_.language.text("FusoVerao").arg(q(r.zoneText())) : q(r.zoneText());
  };
  // A skipped hour uses the "HoraPulada" text, a repeated one "HoraRepetida"; an unambiguous hour
  // clears the warning.
  zoneWarning_->setText(
      zone.ambiguous() ? ws_.language.text(zone.kind == ZoneInForce::Kind::Skipped ? "HoraPulada"
                                                                                   : "HoraRepetida")
                             .arg(reading(zone.reading), reading(zone.other))
                       : QString());
}

// findByName returns 0 for no chart. A chart found becomes the accepted entry, counted as stored
// and from the table, so saving is disabled and name edits do not mark it new.
bool TfEntDados::pickStoredChart(const QString& name) {
  if (!ws_.charts) return false;
  const int id = ws_.charts->findByName(name);
  if (id == 0) return false;
  auto row = ws_.charts->chart(id);
  if (!row) return false;
  load(birthDataOf(*row));
  closeLists();
  newEntry_ = false;
  fromTable_ = true;
  fromHistory_ = false;
  main_.state().stored = true;
  save_->setEnabled(false);
  return true;
}

// Sets name, date and time to the present moment: taken in UTC and converted to the zone in the
// box or, when the box shows no zone, to the local mean zone of the typed longitude. BC is cleared
// and the calendar set to Gregorian; current_ is not updated here.
void TfEntDados::fillChartOfNow() {
  const IniVelo& s = *ws_.settings;
  const QString nowName = ws_.language.text("Mapa de Agora");
  name_->setText(nowName);
  const std::string zone = zoneText().isEmpty() ? localMeanZone(longitude_->text().toStdString())
                                                : zoneText().toStdString();
  auto [date, time] = momentInZone(QDateTime::currentDateTimeUtc(), zone);
  date_->setText(q(dateFromInternal(s.display.dateFormat, "+" + date)));
  time_->setText(q(timeFromInternal(s.display.timeFormat, time)));
  beforeChrist_->setChecked(false);
  gregorian_->setChecked(true);
  closeLists();
}

// Rebuilt from ws_.chartHistory; each action's lambda holds its own copy of the entry.
void TfEntDados::fillHistoryMenu() {
  historyMenu_->clear();
  const auto& history = ws_.chartHistory;
  // Newest first; a long menu wraps into columns by itself.
  for (auto it = history.rbegin(); it != history.rend(); ++it) {
    QAction* a = historyMenu_->addAction(q(it->name));
    const BirthData entry = *it;
    connect(a, &QAction::triggered, this, [this, entry] {
      load(entry);
      closeLists();
      // An entry from the history counts as new and unsaved, and fromHistory_ keeps calculate from
      // adding it to the history again.
      newEntry_ = true;
      fromHistory_ = true;
      main_.state().stored = false;
      save_->setEnabled(mode_ == 1 || mode_ == 30);
    });
  }
}

// Position 0 is all charts, 1 onward the table's groups in order; the position is kept in
// ws_.desktop.selectedGroup, checked here, and turned into a group code by selectedGroupCode.
void TfEntDados::fillGroupMenu() {
  groupMenu_->clear();
  auto* exclusive = new QActionGroup(groupMenu_);
  auto add = [&](const QString& text, int position) {
    QAction* a = groupMenu_->addAction(text);
    a->setCheckable(true);
    a->setActionGroup(exclusive);
    a->setChecked(ws_.desktop.selectedGroup == position);
    connect(a, &QAction::triggered, this, [this, position] {
      ws_.desktop.selectedGroup = position;  // "ArqSelec"
      // An open name list is refilled for the new group.
      if (!namePanel_->isHidden()) openNameList(false);
    });
    return a;
  };
  add(ws_.language.text("imTodos"), 0)->setObjectName("imTodos");
  if (!ws_.charts) return;
  int position = 1;
  for (const QString& name : ws_.charts->groupNames()) add(name, position++);
}

// For example, position 2 returns groupCodes()[1]; position 0, or one past the last code, returns
// 0.
int TfEntDados::selectedGroupCode() const {
  if (!ws_.charts) return 0;
  const auto& codes = ws_.charts->groupCodes();
  const int position = ws_.desktop.selectedGroup;
  return position >= 1 && position <= static_cast<int>(codes.size())
             ? codes[static_cast<std::size_t>(position - 1)]
             : 0;
}

// Fills the name list with up to kListRows names of the selected group, starting two rows above
// the name nearest the typed text and highlighting it: with 40 names and the nearest at index 10,
// rows 8 to 21 show. A nearest id not in the list leaves the highlight on the first name.
void TfEntDados::openNameList(bool focus) {
  if (!ws_.charts) return;
  nameList_->clear();
  const auto names = ws_.charts->names(selectedGroupCode());
  // An empty group leaves the list empty and the panels as they were.
  if (names.empty()) return;
  const int id = ws_.charts->findNearest(name_->text());
  int at = 0;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].id == id) at = static_cast<int>(i);
  const int first = std::max(0, at - 2);
  for (int i = first; i < std::min<int>(first + kListRows, static_cast<int>(names.size())); ++i) {
    auto* item = new QListWidgetItem(names[static_cast<std::size_t>(i)].name, nameList_);
    if (i == at) nameList_->setCurrentItem(item);
  }
  // Only one panel is open at a time.
  placePanel_->hide();
  dropDown(namePanel_, name_);
  ok_->setDefault(false);
  if (focus) nameList_->setFocus();
}

// Fills the place list from the atlas cursor: findNearest places it, the cursor steps back two
// rows, up to kListRows lines are read with next(), and the cursor goes back to the nearest row.
// Each item keeps the city id for the pick.
void TfEntDados::openPlaceList(bool focus) {
  if (!ws_.atlas || !ws_.atlas->findNearest(place_->text())) return;
  placeList_->clear();
  const int at = ws_.atlas->currentRow();
  ws_.atlas->moveToRow(std::max(0, at - 2));
  for (int i = 0; i < kListRows; ++i) {
    auto* item = new QListWidgetItem(ws_.atlas->placeLine(), placeList_);
    item->setData(Qt::UserRole, ws_.atlas->city().id);
    if (ws_.atlas->currentRow() == at) placeList_->setCurrentItem(item);
    if (!ws_.atlas->next()) break;
  }
  ws_.atlas->moveToRow(at);
  namePanel_->hide();
  dropDown(placePanel_, place_);
  ok_->setDefault(false);
  if (focus) placeList_->setFocus();
}

void TfEntDados::dropDown(QFrame* panel, QLineEdit* under) {
  // Under the field, as wide as its entries need (within the dialog), down to the dialog's foot.
  auto* list = panel->findChild<QListWidget*>();
  const int margin = 4;
  const QPoint at = under->mapTo(this, QPoint(0, under->height()));
  // The wanted width covers the widest entry, the list frame, the vertical scroll bar and 8
  // pixels, and never less than the field.
  const int wanted =
      std::max(under->width(), list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                                   list->verticalScrollBar()->sizeHint().width() + 8);
  const int width = std::min(wanted, this->width() - at.x() - margin);
  // Height for at most eight rows plus frames: with 20-pixel rows and 14 entries, 8 * 20 = 160
  // plus the frames, cut at the dialog's foot less the margin, and never less than three rows.
  const int rows = list->sizeHintForRow(0) * std::max(1, std::min(list->count(), 8));
  const int height = std::min(rows + 2 * (list->frameWidth() + panel->frameWidth()) + 2,
                              this->height() - at.y() - margin);
  panel->setGeometry(at.x(), at.y(), width, std::max(height, 3 * list->sizeHintForRow(0)));
  // Raised over the fields it covers.
  panel->raise();
  panel->show();
}

// Open panels follow the dialog's new size.
void TfEntDados::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (namePanel_ && !namePanel_->isHidden()) dropDown(namePanel_, name_);
  if (placePanel_ && !placePanel_->isHidden()) dropDown(placePanel_, place_);
}

void TfEntDados::closeListLeft(QObject* left, const QFocusEvent* event) {
  // The buttons that compute read the highlighted entry first, and close the lists themselves.
  if (!leavesField(event) || ok_->underMouse() || save_->underMouse() || cancel_->underMouse())
    return;
  // The widget taking the focus: a panel stays open while the focus moves between its own field
  // and list.
  const QWidget* next = QApplication::focusWidget();
  const struct {
    QFrame* panel;
    QLineEdit* field;
    QListWidget* list;
  } drops[] = {{namePanel_, name_, nameList_}, {placePanel_, place_, placeList_}};
  for (const auto& d : drops)
    if ((left == d.field || left == d.list) && next != d.field && next != d.list) d.panel->hide();
  // OK is the default again only when both panels are closed.
  if (namePanel_->isHidden() && placePanel_->isHidden()) ok_->setDefault(true);
}

void TfEntDados::closeLists() {
  namePanel_->hide();
  placePanel_->hide();
  if (ok_) ok_->setDefault(true);
}

// Handles focus-out and key presses of the watched fields and lists; it returns false on focus-out
// so that Qt still processes it, and true for each key it consumes.
bool TfEntDados::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    // Field checks on leaving a field; a refusal keeps the focus there.
    if (watched == date_ && !ok_->underMouse() && !cancel_->underMouse()) checkDate();
    else if (watched == time_) checkField(time_, EntryRefusal::Time);
    else if (watched == latitude_) checkField(latitude_, EntryRefusal::Latitude);
    else if (watched == longitude_) checkField(longitude_, EntryRefusal::Longitude);
    else if (watched == name_ && !fromTable_ && name_->text().toStdString() != lastLoaded_.name)
      newEntry_ = true;
    else if (watched == place_ && leavesField(static_cast<QFocusEvent*>(event)) &&
             QApplication::focusWidget() != placeList_ && !cancel_->underMouse() &&
             !ok_->underMouse())
      applyTypedPlace();  // Tab or a click elsewhere; into the list the choice goes on
    closeListLeft(watched, static_cast<QFocusEvent*>(event));
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (watched == nameList_ || watched == placeList_) {
    if (key->key() == Qt::Key_Escape) {
      closeLists();
      (watched == nameList_ ? name_ : place_)->setFocus();
      return true;
    }
    if (enter && static_cast<QListWidget*>(watched)->currentItem()) {
      // Enter in a list activates the highlighted item as a double click would, picking a chart or
      // a city.
      emit static_cast<QListWidget*>(watched)->itemActivated(
          static_cast<QListWidget*>(watched)->currentItem());
      return true;
    }
    return false;
  }
  if (watched == name_) {
    // F7 fills in the chart of the present moment.
    if (key->key() == Qt::Key_F7) {
      fillChartOfNow();
      return true;
    }
    // Down opens the name list with the focus, except while the name is the chart-of-now text.
    if (key->key() == Qt::Key_Down && name_->text() != ws_.language.text("Mapa de Agora")) {
      openNameList(true);
      return true;
    }
    if (key->key() == Qt::Key_F12) {
      // F12 opens the identification and history menu.
      popupMenu_->popup(mapToGlobal(QPoint(260, 53)));
      return true;
    }
    if (enter) {
      // A stored chart of that name is loaded; either way the chart is computed.
      if (name_->text() != q(lastLoaded_.name)) pickStoredChart(name_->text());
      calculate();
      return true;
    }
    // Ctrl+U reloads the workspace's natal chart, only in mode 1.
    if (key->key() == Qt::Key_U && key->modifiers().testFlag(Qt::ControlModifier) && mode_ == 1) {
      load(ws_.workspace->natal().birth);
      return true;
    }
    return false;
  }
  if (watched == place_) {
    if (key->key() == Qt::Key_Down) {
      openPlaceList(true);
      return true;
    }
    if (enter) {
      calculate();  // the highlighted place first, then the chart
      return true;
    }
    return false;
  }
  if (enter) {
    calculate();  // from any field, also while a list is open
    return true;
  }
  // Date, time, latitude, longitude.
  if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Space) {
    auto* e = static_cast<QLineEdit*>(watched);
    e->cursorForward(false, key->key() == Qt::Key_Space ? 1 : -1);
    return true;
  }
  if (key->key() == Qt::Key_Delete) return true;
  // Keypad + and - set the BC box from the date field; other keypad keys go on to the field.
  if (watched == date_ && key->modifiers().testFlag(Qt::KeypadModifier)) {
    if (key->key() == Qt::Key_Plus) beforeChrist_->setChecked(false);
    if (key->key() == Qt::Key_Minus) beforeChrist_->setChecked(true);
    if (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Minus) return true;
  }
  return false;
}

// Runs the dialog modally, with its placement handled by rememberPlacement against the settings
// file, and returns whether it was accepted.
bool TfEntDados::open(Workstation& ws, TFormP& mainWindow, int mode, int slot, int param1,
                      int param2, QWidget* owner) {
  // The electional drops are forgotten; a natal chart computed here starts a new stack.
  ElectionStack& election = mainWindow.state().election;
  election.forget();
  TfEntDados dialog(ws, mainWindow, mode, slot, param1, param2, owner);
  rememberPlacement(dialog, ws.paths.settingsFile());
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // An accepted natal chart with an empty election stack starts one from the natal moment in UT.
  if (accepted && mode == 1 && election.empty()) election.reset(ws.workspace->natal().jdUT);
  return accepted;
}

}  // namespace velorin
