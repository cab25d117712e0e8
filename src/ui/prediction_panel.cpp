/*
 * Runs the prediction date bar of one technique slot: a label or editor for the date, a
 * before-Christ box, a zone list, step buttons, tracking and the "now" switch. Every change goes
 * through the prediction_date functions on slot_, with the shared PredictionState and the place
 * clock. After each change the panel emits dateChanged and refreshes its display from the slot.
 * Two timers drive it: timer_ steps the date while tracking, and minute_ keeps it at the clock
 * while "now" is on. Until setUp gives a slot, the step, move, edit and refresh paths return
 * without doing anything.
 */
#include "ui/prediction_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>

#include "data/atlas.h"
#include "drawing/chart_panels.h"
#include "foundations/calendar.h"
#include "ui/input_masks.h"

namespace velorin {

namespace {
// The timer's period while tracking: one step per tick.
constexpr int kTrackingTickMs = 250;

// A flat tool button sized to its text: its maximum width is the text's advance plus 8 pixels.
QToolButton* toolButton(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setAutoRaise(true);
  // Narrow, so that the moment's words keep their room in a half-width bar.
  b->setMaximumWidth(b->fontMetrics().horizontalAdvance(text) + 8);
  return b;
}
}  // namespace

PredictionDatePanel::PredictionDatePanel(PredictionState& state, QWidget* parent)
    : QFrame(parent), state_(state), timer_(this), minute_(this) {
  setObjectName("PNDataPrev");
  setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 1, 4, 1);
  row->setSpacing(3);
  label_ = new QLabel(this);
  label_->setObjectName("LBDataPrev");
  // The horizontal size policy is Ignored, so a long date text never widens the panel; fitLabel
  // elides it to whatever width the label gets.
  label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // The filter on the label catches its resizes and double-clicks; the filter on the edit catches
  // Escape.
  label_->installEventFilter(this);
  edit_ = new QLineEdit(this);
  edit_->setObjectName("EDDataPrev");
  edit_->setFixedWidth(96);
  edit_->installEventFilter(this);
  beforeChrist_ = new QCheckBox("AC", this);
  beforeChrist_->setObjectName("CHBACPrev");
  zone_ = new QComboBox(this);
  zone_->setObjectName("EDFusoPrev");
  auto* bar = new QWidget(this);
  bar->setObjectName("PNBotoesDataPrev");
  bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);  // the moment's words take the rest
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(0, 0, 0, 0);
  barRow->setSpacing(1);
  // The order of the names fixes buttons_[0..3] as large back, small back, small forward and large
  // forward, which the connections below rely on.
  const char* names[4] = {"BTPeriodoMenosPrev", "BTIntervaloMenosPrev", "BTIntervaloMaisPrev",
                          "BTPeriodoMaisPrev"};
  const char* arrows[4] = {"\u23EA", "\u25C0", "\u25B6", "\u23E9"};
  for (int i = 0; i < 4; ++i) {
    buttons_[i] = toolButton(bar, names[i], QString::fromUtf8(arrows[i]));
    barRow->addWidget(buttons_[i]);
  }
  play_ = toolButton(bar, "BTPlayTrackingPrev", QString::fromUtf8("\u25B7"));
  stop_ = toolButton(bar, "BTStopTrackingPrev", QString::fromUtf8("\u25A0"));
  barRow->addWidget(play_);
  barRow->addWidget(stop_);
  // The previous and next event, and the switch that keeps the date at the clock's moment.
  previousEvent_ = toolButton(bar, "BTEventoAnteriorPrev", QString::fromUtf8("\u23EE"));
  nextEvent_ = toolButton(bar, "BTProximoEventoPrev", QString::fromUtf8("\u23ED"));
  // A clock that stays pressed: the bar has no room for a caption beside it.
  now_ = toolButton(bar, "BTAgoraPrev", QString::fromUtf8("\u23F1"));
  now_->setCheckable(true);
  barRow->addWidget(previousEvent_);
  barRow->addWidget(nextEvent_);
  barRow->addWidget(now_);
  connect(previousEvent_, &QToolButton::clicked, this, [this] { emit eventWanted(true); });
  connect(nextEvent_, &QToolButton::clicked, this, [this] { emit eventWanted(false); });
  // Hidden until offerEvents is called.
  for (QWidget* w : std::initializer_list<QWidget*>{previousEvent_, nextEvent_, now_}) w->hide();
  // Milliseconds since the Unix epoch are converted to days (86,400,000 ms per day) and added to
  // the epoch's Julian day; for example, 43,200,000 ms later gives the epoch value plus 0.5.
  clock = [] { return 2440587.5 + static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 86400000.0; };
  minute_.setObjectName("TimerAgoraPrev");
  minute_.setInterval(60000);
  // Goes through moveTo and not step, so the "now" switch stays on while it refreshes the date
  // every 60,000 ms.
  connect(&minute_, &QTimer::timeout, this, [this] { moveTo(clock()); });
  // setNow blocks signals when it sets the check itself, so this connection does not call it back
  // in a loop.
  connect(now_, &QToolButton::toggled, this, &PredictionDatePanel::setNow);
  // The edit is opened by a visible button and by F2 wherever the main window's focus is.
  editButton_ = toolButton(this, "BTEditaDataPrev", QString::fromUtf8("\u270E"));
  connect(editButton_, &QToolButton::clicked, this, &PredictionDatePanel::editDate);
  auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
  // With WindowShortcut, F2 works wherever the focus is in this window, not only inside the panel.
  f2->setContext(Qt::WindowShortcut);
  connect(f2, &QShortcut::activated, this, &PredictionDatePanel::editDate);
  row->addWidget(editButton_);
  row->addWidget(label_, 1);
  row->addWidget(edit_);
  row->addWidget(beforeChrist_);
  row->addWidget(zone_);
  row->addWidget(bar);
  timer_.setObjectName("TimerDataTracking");
  timer_.setInterval(kTrackingTickMs);

  // Large back, small back, small forward, large forward.
  connect(buttons_[0], &QToolButton::clicked, this, [this] { stepBy(-1, true); });
  connect(buttons_[1], &QToolButton::clicked, this, [this] { stepBy(-1, false); });
  connect(buttons_[2], &QToolButton::clicked, this, [this] { stepBy(1, false); });
  connect(buttons_[3], &QToolButton::clicked, this, [this] { stepBy(1, true); });
  connect(play_, &QToolButton::clicked, this, [this] {
    // Tracking starts with the size of the last step, which is 1 day until a button is pressed.
    tracking_.start(code_, lastStep_);
    play_->hide();
    stop_->show();
    timer_.start();
  });
  connect(stop_, &QToolButton::clicked, this, &PredictionDatePanel::stopTracking);
  // One step per tick: the timer itself drives tracking, so every way out just stops it.
  connect(&timer_, &QTimer::timeout, this, [this] {
    // Ticks that return no value, or that come while there is no slot, change nothing. The step
    // bypasses step(), so lastStep_ and the "now" switch are left as they are.
    if (auto days = tracking_.tick(); days && slot_) {
      stepPredictionDate(*slot_, *days, code_, state_, clock_);
      emit dateChanged();
      refresh();
    }
  });
  connect(edit_, &QLineEdit::returnPressed, this, [this] { applyEdit(); });
  // activated fires only when the user picks a zone, not on refresh's setCurrentIndex, so
  // zoneChosen_ records only the user's own choices.
  connect(zone_, &QComboBox::activated, this, [this] { zoneChosen_ = true; });
  stop_->hide();
  // The panel starts with the label showing and the editor hidden.
  showEdit(false);
}

void PredictionDatePanel::setUp(ChartRecord* slot, const ChartRecord* natal, int code,
                                int dateOrder, const QStringList& zones, bool zoneChoice,
                                double interval, const PlaceClock& clock) {
  slot_ = slot;
  clock_ = clock;
  zoneChosen_ = false;
  natal_ = natal;
  code_ = code;
  dateOrder_ = dateOrder;
  steps_ = stepSizesFor(code, false, interval);
  for (int i = 0; i < 4; ++i) {
    // kHint maps each button to its hint: button 0 (large back) uses hint 0, button 1 (small back)
    // hint 2, button 2 (small forward) hint 3, and button 3 (large forward) hint 1.
    static const int kHint[4] = {0, 2, 3, 1};  // the hints' order: large back, large forward, ...
    buttons_[i]->setToolTip(textOf(steps_.hints[kHint[i]]));
  }
  play_->setToolTip(textOf("Iniciar tracking"));
  editButton_->setToolTip(textOf("EditaDataPrev"));
  stop_->setToolTip(textOf("Interromper tracking"));
  previousEvent_->setToolTip(textOf("TLAnterior") + " (Alt+\u2190)");
  nextEvent_->setToolTip(textOf("TLProximo") + " (Alt+\u2192)");
  now_->setToolTip(textOf("TLAgora"));
  now_->setAccessibleName(textOf("TLAgora"));
  edit_->setInputMask(qtInputMask(dateEditMask(dateOrder)));
  zones_ = zones;
  zone_->clear();
  zone_->addItems(zones);
  // While the zone list is hidden, applyEdit ignores any pick made in it and keeps the slot's own
  // zone.
  zone_->setVisible(zoneChoice);
  refresh();
}

// The full text is written to the tool tip first, because fitLabel elides from the tool tip.
void PredictionDatePanel::refresh() {
  if (!slot_) return;
  const BirthData& b = slot_->birth;
  // The zone named: its text, summer time marked, and the zone history it follows.
  QString zone = QString::fromStdString(b.zoneText);
  if (b.daylightSaving) zone = textOf("FusoVerao").arg(zone);
  if (clock_.followsHistory()) zone += "  " + QString::fromStdString(clock_.historyName());
  label_->setToolTip(QString::fromStdString(displayDate("AJM", b.dateText, b.calendar) + "  " +
                                            b.timeText + "  ") + zone);
  fitLabel();
  // A date is before Christ when its internal text starts with '-'.
  const bool bc = !b.dateText.empty() && b.dateText.front() == '-';
  beforeChrist_->setChecked(bc);
  edit_->setText(QString::fromStdString(dateFromInternal(dateOrder_, b.dateText)));
  if (!zones_.isEmpty()) zone_->setCurrentIndex(Atlas::zoneIndex(zones_, QString::fromStdString(b.zoneText)));
}

void PredictionDatePanel::showEdit(bool on) {
  label_->setVisible(!on);
  edit_->setVisible(on);
  beforeChrist_->setVisible(on);
}

void PredictionDatePanel::step(double days) {
  if (!slot_) return;
  setNow(false);  // a date of the user's own: the clock no longer leads
  lastStep_ = days;
  stepPredictionDate(*slot_, days, code_, state_, clock_);
  emit dateChanged();
  refresh();  // the zone in force, as the technique chart was rebuilt
}

// Steps measured in days go through step(). Calendar steps move 12 months (large) or 1 month
// (small) whatever the day sizes are; for example, sign -1 with large moves back 12 months.
void PredictionDatePanel::stepBy(int sign, bool large) {
  const double days = sign * (large ? steps_.large : steps_.small);
  if (!steps_.calendar) {
    step(days);
    return;
  }
  if (!slot_) return;
  lastStep_ = days;  // tracking goes on in days
  stepPredictionMonths(*slot_, sign * (large ? 12 : 1), code_, state_, clock_);
  emit dateChanged();
  refresh();
}

// Leaves the "now" switch as it is, because the minute timer moves the date through here.
void PredictionDatePanel::moveTo(double jdUT) {
  if (!slot_) return;
  setPredictionMoment(*slot_, jdUT, code_, state_, clock_);
  emit dateChanged();
  refresh();
}

// Returns false only when there is no slot or natal chart, or when the date is refused. A refused
// date restores the text, beeps and keeps the focus in the editor.
bool PredictionDatePanel::applyEdit() {
  if (!slot_ || !natal_) return false;
  setNow(false);
  std::string typed = edit_->text().toStdString();
  // Text without any digit counts as blank: it is refilled from the slot and accepted without a
  // date change.
  if (typed.find_first_of("0123456789") == std::string::npos) {
    refresh();  // a blank edit is refilled from the slot
    return true;
  }
  // A zone picked in the list is the user's and stays; otherwise the date's own zone.
  const bool chosen = zoneChosen_ && !zone_->isHidden();
  // With no user pick, the slot's zone is used; with a pick, the list's text is used, or an empty
  // zone for item 0 (local mean time).
  const std::string zone = !chosen ? slot_->birth.zoneText
                                   : zone_->currentIndex() > 0 ? zone_->currentText().toStdString()
                                                               : std::string();
  const bool wasByHand = state_.zoneByHand;
  if (chosen) state_.zoneByHand = true;
  DateEdit result = applyEditedDate(*slot_, *natal_, code_, typed, beforeChrist_->isChecked(),
                                    dateOrder_, zone, state_, clock_);
  if (result == DateEdit::Refused) {
    // Restores zoneByHand, so a refused date leaves the shared state as it was before.
    state_.zoneByHand = wasByHand;
    refresh();
    QApplication::beep();
    edit_->setFocus();
    return false;
  }
  showEdit(false);
  zoneChosen_ = false;
  // Only an Applied result emits dateChanged; any other accepted result closes the editor without
  // asking for the technique again.
  if (result == DateEdit::Applied) emit dateChanged();
  refresh();
  return true;
}

// The moment in words, cut with an ellipsis where the bar leaves it too little room (the whole
// of it in the tool tip).
void PredictionDatePanel::fitLabel() {
  // Uses the label's current width, which is why the resize filter calls this again.
  label_->setText(label_->fontMetrics().elidedText(label_->toolTip(), Qt::ElideRight, label_->width()));
}

bool PredictionDatePanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == label_ && event->type() == QEvent::Resize) fitLabel();
  // Returning true consumes the double-click and the Escape key, so the widgets never receive
  // them; all other events pass through to QFrame.
  if (watched == label_ && event->type() == QEvent::MouseButtonDblClick) {
    editDate();
    return true;
  }
  if (watched == edit_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    // Escape refills the text from the slot before hiding the editor, so anything typed is
    // discarded.
    refresh();
    showEdit(false);
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

void PredictionDatePanel::editDate() {
  if (!slot_) return;
  showEdit(true);
  edit_->setFocus(Qt::ShortcutFocusReason);
  edit_->selectAll();
}

// Uses isHidden, which answers from the editor's own hidden flag even while the panel itself is
// not on screen.
bool PredictionDatePanel::editing() const { return !edit_->isHidden(); }

void PredictionDatePanel::setNow(bool on) {
  if (now_->isChecked() != on) {
    const QSignalBlocker block(now_);
    now_->setChecked(on);
  }
  if (!on) {
    minute_.stop();
    return;
  }
  // Turning "now" on stops tracking, so the tracking timer cannot move the date away from the
  // clock. The date then jumps to the clock and is set again each minute.
  stopTracking();
  moveTo(clock());
  minute_.start();
}

bool PredictionDatePanel::now() const { return now_->isChecked(); }

void PredictionDatePanel::offerEvents() {
  // The buttons are visible only after an earlier call, so returning here means the shortcuts are
  // created once; later calls add no duplicates.
  if (!now_->isHidden()) return;
  for (QWidget* w : std::initializer_list<QWidget*>{previousEvent_, nextEvent_, now_}) w->show();
  // Alt+Left asks for the previous event (true) and Alt+Right for the next event (false).
  for (const auto& [key, previous] : {std::pair{Qt::Key_Left, true}, std::pair{Qt::Key_Right, false}}) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | key), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, previous = previous] { emit eventWanted(previous); });
  }
}

void PredictionDatePanel::stopTracking() {
  tracking_.stop();
  timer_.stop();
  stop_->hide();
  play_->show();
}

}  // namespace velorin
