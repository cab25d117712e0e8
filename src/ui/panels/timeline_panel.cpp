/*
 * Shows either a timeline of aspect periods or a graphic ephemeris, over a span of months starting
 * with the prediction date's month. TimelinePanel runs the period search on a BackgroundSearch
 * into a shared vector and moves it into periods_ when the search finishes. showView then passes
 * TimelineCanvas either periods_ with the current filter or a freshly sampled ephemeris. The
 * canvas keeps the full span, a visible window inside it (shownFrom_ to shownTo_) and a first row;
 * zoom, scrolling, the wheel and keys change these. Hovering shows a period's tooltip, and a left
 * click emits a chosen moment.
 */
#include "ui/panels/timeline_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "drawing/chart_panels.h"
#include "foundations/calendar.h"
#include "foundations/domain_texts.h"
#include "foundations/text.h"
#include "printing/pdf_file.h"
#include "ui/startup_windows.h"

namespace velorin {

namespace {

constexpr int kRowHeight = 16;
// Span choices in months; index kDefaultSpan = 3 is 12 months.
constexpr std::array<int, 7> kSpanMonths{1, 3, 6, 12, 24, 60, 120};
constexpr int kDefaultSpan = 3;  // a year
// Bodies combo index i from 3 on selects body i - 2, so index 3 is body 1.
constexpr int kEachBody = 3;     // bodies combo: all, fast, slow, then each point 1..12

QString q(const std::string& s) { return QString::fromStdString(s); }
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The first day of the month of `jd`, and that day `months` later (UT).
std::pair<double, double> monthSpan(double jd, int months) {
  // Months are counted from January as 0. For example, month 11 plus 3 months gives last = 13, so
  // the end is the first of month 13 % 12 + 1 = 2 of the next year.
  const CivilDate d = civilFromJulianDay(jd).date;
  const int last = d.month - 1 + months;
  int year = d.year + last / 12;
  if (d.year < 0 && year >= 0) ++year;  // no year 0
  // Both ends are taken at 0h on day 1.
  return {julianDayAt0h(1, d.month, d.year), julianDayAt0h(1, last % 12 + 1, year)};
}

}  // namespace

// --- TimelineCanvas ------------------------------------------------------------------------------

TimelineCanvas::TimelineCanvas(QWidget* parent) : QWidget(parent) {
  setObjectName("IMLinhaTempo");
  // Strong focus takes the keys, and mouse tracking delivers moves without a button held, for the
  // tooltips.
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setMinimumSize(320, 200);
}

void TimelineCanvas::setTimeline(const std::vector<TimelinePeriod>* periods, const TimelineFilter& filter,
                                 const TimelineSpan& span) {
  // Setting a timeline leaves ephemeris mode, so painting, zooming and hit tests use the rows
  // again.
  ephemeris_ = nullptr;
  // When the span is unchanged, the visible window is kept, so changing a filter does not undo a
  // zoom.
  const bool sameSpan = span.from == span_.from && span.to == span_.to;
  span_ = span;
  shown_ = periods ? filteredPeriods(*periods, filter) : std::vector<TimelinePeriod>{};
  // Rows are built from the filtered periods only.
  rows_ = timelineRows(shown_, span.from);
  if (!sameSpan) {
    shownFrom_ = span.from;
    shownTo_ = span.to;
  }
  // The first row is kept within the new row count, and is 0 when there are no rows.
  firstRow_ = std::clamp(firstRow_, 0, std::max(0, static_cast<int>(rows_.size()) - 1));
  update();
}

void TimelineCanvas::setEphemeris(const GraphicEphemeris* ephemeris, const std::array<double, 13>& natal,
                                  const TimelineSpan& span) {
  ephemeris_ = ephemeris;
  natal_ = natal;
  span_ = span;
  shownFrom_ = span.from;
  shownTo_ = span.to;
  update();
}

void TimelineCanvas::setTexts(const TimelineTexts& texts) {
  texts_ = texts;
  update();
}

TimelineSpan TimelineCanvas::viewSpan() const {
  TimelineSpan s = span_;
  s.from = shownFrom_;
  s.to = shownTo_;
  return s;
}

TimelineLayout TimelineCanvas::layout() const {
  return timelineLayout(rect(), viewSpan(), static_cast<int>(rows_.size()), firstRow_, kRowHeight);
}

// A factor above 1 narrows the window. The width is kept between min(7 days, span) and the whole
// span, and the time `about` keeps its share of the window.
void TimelineCanvas::zoom(double factor, double about) {
  if (ephemeris_) return;  // the ephemeris shows its span whole
  const double span = span_.to - span_.from;
  double width = std::clamp((shownTo_ - shownFrom_) / factor, std::min(7.0, span), span);
  about = std::clamp(about, shownFrom_, shownTo_);
  // For example, a 100-day window, factor 2 and `about` a quarter of the way in give a 50-day
  // window that starts 12.5 days before `about`.
  const double share = (about - shownFrom_) / std::max(1e-9, shownTo_ - shownFrom_);
  shownFrom_ = std::clamp(about - share * width, span_.from, span_.to - width);
  shownTo_ = shownFrom_ + width;
  update();
}

void TimelineCanvas::scrollTime(double share) {
  const double width = shownTo_ - shownFrom_;
  // share is a fraction of the visible width; 0.1 moves a tenth. The window is clamped so it stays
  // inside the span.
  shownFrom_ = std::clamp(shownFrom_ + share * width, span_.from, span_.to - width);
  shownTo_ = shownFrom_ + width;
  update();
}

void TimelineCanvas::scrollRows(int rows) {
  const int visible = std::max(1, layout().rowCount);
  // The last first row is the one that leaves a full page of rows in view.
  firstRow_ = std::clamp(firstRow_ + rows, 0, std::max(0, static_cast<int>(rows_.size()) - visible));
  update();
}

const TimelinePeriod* TimelineCanvas::periodAt(QPoint p) const {
  if (ephemeris_) return nullptr;
  const TimelineLayout l = layout();
  const int row = l.rowAt(p);
  if (row < 0 || !l.chart.contains(p)) return nullptr;
  // slack is 3 pixels in days. At 10 pixels per day it is 0.3 days, which makes thin bars easier
  // to hit.
  const double jd = l.jdAt(p.x()), slack = 3 / std::max(1e-9, l.xOf(l.from + 1) - l.xOf(l.from));
  // A period with no entry or exit inside the search counts as open to the span's start or end.
  for (const TimelinePeriod* period : rows_[at(row)].periods)
    if (period->entersOrb.value_or(span_.from) - slack <= jd && jd <= period->leavesOrb.value_or(span_.to) + slack)
      return period;
  return nullptr;
}

QString TimelineCanvas::describe(const TimelinePeriod& p) const {
  const DomainTexts& names = domainTexts();
  // Keeps the ten characters after the first character of the formatted moment.
  auto date = [this](double jd) { return q(formatMoment("dH", span_.zone.toStdString(), jd).substr(1, 10)); };
  const char* technique = p.technique == TimelineTechnique::Transits       ? "Transito"
                          : p.technique == TimelineTechnique::Progressions ? "Progressao"
                                                                           : "Arco Solar";
  QString words = textOf(technique) + ": " + q(names.bodyName(p.body)) + " " + q(names.aspectName(p.kind)) + " " +
                  q(names.bodyName(p.natal)) + " (" + textOf("Radical") + ")\n" +
                  (p.entersOrb ? date(*p.entersOrb) : QStringLiteral("…")) + " " + textOf("TLAte") + " " +
                  (p.leavesOrb ? date(*p.leavesOrb) : QStringLiteral("…"));
  QStringList passes;
  // Each exact pass is listed with R when retrograde, D otherwise.
  for (const TimelinePass& pass : p.passes) passes << date(pass.jdUT) + (pass.retrograde ? " R" : " D");
  if (!passes.isEmpty()) words += "\n" + textOf("TLExato") + ": " + passes.join(", ");
  return words;
}

void TimelineCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Canvas canvas{painter, Surface::Screen};
  // The ephemeris fills the whole widget; rows and scrolling do not apply to it.
  if (ephemeris_) {
    drawGraphicEphemeris(canvas, rect(), viewSpan(), texts_, *ephemeris_, natal_);
    return;
  }
  drawTimeline(canvas, layout(), viewSpan(), texts_, rows_);
}

void TimelineCanvas::mouseMoveEvent(QMouseEvent* event) {
  const TimelinePeriod* p = periodAt(event->position().toPoint());
  const QString words = p ? describe(*p) : QString();
  // The tooltip is cleared when the cursor leaves every period, and shown at once when there is
  // text.
  setToolTip(words);
  if (!words.isEmpty()) QToolTip::showText(event->globalPosition().toPoint(), words, this);
}

void TimelineCanvas::mousePressEvent(QMouseEvent* event) {
  setFocus();
  const TimelinePeriod* p = periodAt(event->position().toPoint());
  // Clicks off a period, or with other buttons, only take focus.
  if (!p || event->button() != Qt::LeftButton) return;
  const double jd = layout().jdAt(event->position().x());
  // The middle of the orb is used only when the period has no passes. Otherwise the first pass
  // replaces it, then any nearer pass: with passes at days 10 and 40 and a click at 30, day 40 is
  // chosen.
  double chosen = (p->entersOrb.value_or(span_.from) + p->leavesOrb.value_or(span_.to)) / 2;
  for (std::size_t i = 0; i < p->passes.size(); ++i)
    if (i == 0 || std::fabs(p->passes[i].jdUT - jd) < std::fabs(chosen - jd)) chosen = p->passes[i].jdUT;
  emit momentChosen(chosen);
}

void TimelineCanvas::wheelEvent(QWheelEvent* event) {
  // 120 units make one notch, so smaller deltas round down to no movement.
  const int notches = event->angleDelta().y() / 120;
  // Control zooms by 1.25 per notch around the time under the cursor. Shift scrolls a tenth of the
  // window per notch, and a plain wheel scrolls three rows per notch, both moving back in time or
  // rows as the wheel turns up.
  if (event->modifiers() & Qt::ControlModifier) zoom(std::pow(1.25, notches), layout().jdAt(event->position().x()));
  else if (event->modifiers() & Qt::ShiftModifier) scrollTime(-0.1 * notches);
  else scrollRows(-3 * notches);
  event->accept();
}

void TimelineCanvas::keyPressEvent(QKeyEvent* event) {
  const double centre = (shownFrom_ + shownTo_) / 2;
  // A page keeps one row of overlap, and is never less than one row.
  const int page = std::max(1, layout().rowCount - 1);
  switch (event->key()) {
    case Qt::Key_Plus: case Qt::Key_Equal: zoom(2, centre); break;
    case Qt::Key_Minus: zoom(0.5, centre); break;
    case Qt::Key_Left: scrollTime(-0.1); break;
    case Qt::Key_Right: scrollTime(0.1); break;
    case Qt::Key_Up: scrollRows(-1); break;
    case Qt::Key_Down: scrollRows(1); break;
    case Qt::Key_PageUp: scrollRows(-page); break;
    case Qt::Key_PageDown: scrollRows(page); break;
    // Home shows the whole span again from the first row.
    case Qt::Key_Home:
      shownFrom_ = span_.from;
      shownTo_ = span_.to;
      firstRow_ = 0;
      update();
      break;
    // Other keys go to QWidget and are not accepted here.
    default: QWidget::keyPressEvent(event); return;
  }
  event->accept();
}

// --- TimelinePanel -------------------------------------------------------------------------------

TimelinePanel::TimelinePanel(QWidget* parent) : QWidget(parent) {
  setObjectName("PNLinhaTempo");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  auto* choices = new QHBoxLayout;
  // choices is captured by reference, so after it points to the second row, later combos go there.
  auto combo = [this, &choices](const char* name) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    choices->addWidget(c);
    return c;
  };
  view_ = combo("CBVistaTempo");
  spanChoice_ = combo("CBPeriodoTempo");
  constexpr std::array<const char*, kTimelineTechniques> names{"CXTransitos", "CXProgressoes", "CXArcoSolar"};
  for (int t = 0; t < kTimelineTechniques; ++t) {
    techniques_[at(t)] = new QCheckBox(this);
    techniques_[at(t)]->setObjectName(names[at(t)]);
    techniques_[at(t)]->setChecked(true);
    choices->addWidget(techniques_[at(t)]);
  }
  // The filters on a second line: the page is often narrow beside the wheel.
  choices->addStretch(1);
  column->addLayout(choices);
  // The bodies, aspects, natal and modulus combos and the controls after them go on this second
  // line.
  choices = new QHBoxLayout;
  bodies_ = combo("CBCorposTempo");
  aspects_ = combo("CBAspectosTempo");
  natal_ = combo("CBRadicalTempo");
  modulus_ = combo("CBModulo");
  declination_ = new QCheckBox(this);
  declination_->setObjectName("CXDeclinacao");
  choices->addWidget(declination_);
  choices->addStretch(1);
  progress_ = new QProgressBar(this);
  progress_->setRange(0, 100);
  progress_->setMaximumWidth(160);
  progress_->hide();
  choices->addWidget(progress_);
  cancel_ = new QPushButton(this);
  cancel_->setObjectName("BTCancelaTempo");
  cancel_->hide();
  choices->addWidget(cancel_);
  print_ = new QPushButton(this);
  print_->setObjectName("BTImprimeTempo");
  choices->addWidget(print_);
  column->addLayout(choices);
  canvas_ = new TimelineCanvas(this);
  column->addWidget(canvas_, 1);
  for (double m : kEphemerisModuli) modulus_->addItem(QString::number(m) + QChar(0x00B0), m);
  search_ = new BackgroundSearch(progress_, this);
  // pending_ is only set while a search is wanted. After cancel() resets it, a search that
  // finishes leaves periods_ as compute cleared it.
  connect(search_, &BackgroundSearch::finished, this, [this] {
    if (pending_) periods_ = std::move(*pending_);
    pending_.reset();
    progress_->hide();
    cancel_->hide();
    showView();
  });
  connect(cancel_, &QPushButton::clicked, this, &TimelinePanel::cancel);
  connect(print_, &QPushButton::clicked, this, [this] {
    QPrinter printer(QPrinter::HighResolution);
    // Nothing may wait for the user without a screen: there the printer prints as it is set up.
    const bool chosen = choosePrinter ? choosePrinter(printer)
                                      : headlessPlatform() || QPrintDialog(&printer, this).exec() == QDialog::Accepted;
    // choosePrinter, when set, replaces the dialog. Without a screen the printer is taken as it
    // is. A print result of 0 beeps.
    if (chosen && print(printer, frameKind_, marginMm_) == 0) QApplication::beep();
  });
  connect(canvas_, &TimelineCanvas::momentChosen, this, &TimelinePanel::momentChosen);
  // Changing the view or a filter only redraws from the periods already found.
  for (QComboBox* c : {view_, bodies_, aspects_, natal_, modulus_})
    connect(c, &QComboBox::currentIndexChanged, this, [this] { showView(); });
  // A new span needs a new search.
  connect(spanChoice_, &QComboBox::currentIndexChanged, this, [this] { compute(); });
  for (QCheckBox* c : techniques_) connect(c, &QCheckBox::toggled, this, [this] { showView(); });
  connect(declination_, &QCheckBox::toggled, this, [this] { showView(); });
  applyLanguage();
}

// The background search is cancelled before the panel goes.
TimelinePanel::~TimelinePanel() { search_->cancel(); }

void TimelinePanel::applyLanguage() {
  const DomainTexts& names = domainTexts();
  auto refill = [](QComboBox* c, const QStringList& items) {
    // Signals are blocked while refilling, so a language change does not trigger showView or
    // compute for each combo.
    const QSignalBlocker block(c);
    const int index = std::max(0, c->currentIndex());
    c->clear();
    c->addItems(items);
    c->setCurrentIndex(std::min(index, static_cast<int>(items.size()) - 1));
  };
  refill(view_, {textOf("LinhaTempo"), textOf("EfemGrafica")});
  QStringList spans;
  for (int months : kSpanMonths)
    spans << (months < 12 ? QString("%1 %2").arg(months).arg(textOf(months == 1 ? "Mes" : "TLMeses"))
                          : QString("%1 %2").arg(months / 12).arg(textOf(months == 12 ? "TLAno" : "TLAnos")));
  // The default span of a year is set only on the first fill, with signals blocked, so no search
  // starts before there are inputs.
  const bool first = spanChoice_->count() == 0;
  refill(spanChoice_, spans);
  if (first) {
    const QSignalBlocker block(spanChoice_);
    spanChoice_->setCurrentIndex(kDefaultSpan);
  }
  QStringList bodies{textOf("imTodos"), textOf("TLRapidos"), textOf("TLLentos")};
  QStringList natal{textOf("Radical") + ": " + textOf("imTodos")};
  for (int b = 1; b <= 12; ++b) {
    bodies << q(names.bodyName(b));
    natal << q(names.bodyName(b));
  }
  refill(bodies_, bodies);
  QStringList aspects{textOf("Aspectos") + ": " + textOf("imTodos")};
  for (int k = 1; k <= 9; ++k) aspects << q(names.aspectName(k));
  refill(aspects_, aspects);
  refill(natal_, natal);
  techniques_[0]->setText(textOf("Transitos"));
  techniques_[1]->setText(textOf("Progressao"));
  techniques_[2]->setText(textOf("Arco Solar"));
  declination_->setText(textOf("Declinacao"));
  cancel_->setText(textOf("Cancelar"));
  print_->setText(textOf("TLImprimir"));
  TimelineTexts texts;
  for (int m = 1; m <= 12; ++m) texts.months[at(m)] = q(names.text(QString("MesA%1").arg(m, 2, 10, QChar('0')).toStdString()));
  canvas_->setTexts(texts);
  // Before any inputs there is nothing to redraw.
  if (haveInputs_) showView();
}

TimelineFilter TimelinePanel::filter() const {
  TimelineFilter f;
  for (int t = 0; t < kTimelineTechniques; ++t) f.techniques[at(t)] = techniques_[at(t)]->isChecked();
  const int body = bodies_->currentIndex();
  // Index 1 keeps only fast bodies and index 2 only slow ones; any other index keeps both.
  f.fast = body != 2;
  f.slow = body != 1;
  // From kEachBody on, one body alone stays, with fast and slow both still allowed.
  if (body >= kEachBody) {
    f.bodies.fill(false);
    f.bodies[at(body - kEachBody + 1)] = true;
  }
  if (aspects_->currentIndex() > 0) {
    f.aspects.fill(false);
    // Aspect index k selects aspect kind k, since index 0 is all.
    f.aspects[at(aspects_->currentIndex())] = true;
  }
  if (natal_->currentIndex() > 0) {
    f.natal.fill(false);
    // Natal index b selects natal point b, since index 0 is all.
    f.natal[at(natal_->currentIndex())] = true;
  }
  return f;
}

TimelineSpan TimelinePanel::span() const {
  TimelineSpan s;
  // The span starts with anchor_'s month, and only compute moves anchor_.
  std::tie(s.from, s.to) = monthSpan(anchor_, kSpanMonths[at(std::max(0, spanChoice_->currentIndex()))]);
  s.today = inputs_.today;
  s.prediction = inputs_.prediction;
  s.zone = q(inputs_.natal.birth.zoneText);
  return s;
}

void TimelinePanel::setPageFrame(int frameKind, int marginMm) {
  frameKind_ = frameKind;
  marginMm_ = marginMm;
}

int TimelinePanel::print(QPrinter& printer, int frameKind, int marginMm) const {
  TimelinePicture picture;
  picture.span = span();
  picture.texts.title = (view_->currentIndex() == 1 ? textOf("EfemGrafica") : textOf("LinhaTempo")) + " — " +
                        q(inputs_.natal.birth.name);
  for (int m = 1; m <= 12; ++m)
    picture.texts.months[at(m)] = q(domainTexts().text(QString("MesA%1").arg(m, 2, 10, QChar('0')).toStdString()));
  if (view_->currentIndex() == 1) {
    picture.ephemeris = &ephemeris_;
    // The natal places are taken from the same request showView uses, so print and screen agree.
    picture.natal = exactTransitRequest(inputs_.natal, 0, inputs_.aspects, picture.span.from, picture.span.to).natal;
  } else {
    picture.periods = &periods_;
    picture.filter = filter();
  }
  // picture is captured by reference and is used within this call.
  return printToPdfFile(printer, [&](QPrinter& p) { return printTimelineSheets(p, picture, frameKind, marginMm); });
}

bool TimelinePanel::computing() const { return search_->running(); }

void TimelinePanel::cancel() {
  search_->cancel();
  pending_.reset();
  progress_->hide();
  cancel_->hide();
}

void TimelinePanel::showInputs(const Inputs& inputs) {
  inputs_ = inputs;
  haveInputs_ = true;
  // The span stays while the prediction date lies in it, so that a click on a bar keeps the view.
  const TimelineSpan s = span();
  // The test uses the span of the old anchor. A new natal chart, no earlier search, or a
  // prediction date outside that span starts a new search.
  if (!computedFor_ || computedFor_->first != inputs.natal.jdUT || inputs.prediction < s.from || inputs.prediction >= s.to)
    compute();
  else
    showView();
}

void TimelinePanel::compute() {
  if (!haveInputs_) return;
  // The new anchor moves the span so it starts with the prediction date's month.
  anchor_ = inputs_.prediction;  // the span begins with the prediction date's month
  const TimelineSpan s = span();
  // Only the natal time is compared later; the span start is stored alongside it.
  computedFor_ = {inputs_.natal.jdUT, s.from};
  // periods_ is emptied so the timeline shows nothing stale while the search runs.
  periods_.clear();
  // Every technique is found at once: the filters then only choose among them.
  auto result = std::make_shared<std::vector<TimelinePeriod>>();
  // The worker gets copies of the request, chart and settings and writes only into the shared
  // result, so it touches no member of the panel.
  auto natal = std::make_shared<ChartRecord>(inputs_.natal);
  const CalcSettings calc = inputs_.calc;
  TimelineRequest request{s.from, s.to, nullptr, 0, inputs_.aspects, std::nullopt, {true, true, true}};
  // pending_ holds the same vector, which the finished handler moves into periods_.
  pending_ = result;
  progress_->show();
  cancel_->show();
  search_->start(inputs_.ephemerisFolder, [request, natal, calc, result](const auto& progress, const auto& cancel) {
    // The flags are made on the worker: they set its thread's sidereal mode and place.
    TimelineRequest r = request;
    r.natal = natal.get();
    r.flags = calcFlags(calc);
    SearchControl control{progress, &cancel};
    *result = findTimelinePeriods(r, control);
  });
  // Redraws at once with the empty periods and the new span.
  showView();
}

void TimelinePanel::showView() {
  if (!haveInputs_) return;
  const bool ephemeris = view_->currentIndex() == 1;
  modulus_->setVisible(ephemeris);
  declination_->setVisible(ephemeris);
  // The timeline filters are hidden in ephemeris view, and the modulus and declination controls in
  // timeline view.
  for (QWidget* w : std::initializer_list<QWidget*>{bodies_, aspects_, natal_, techniques_[0], techniques_[1], techniques_[2]})
    w->setVisible(!ephemeris);
  TimelineTexts texts;
  for (int m = 1; m <= 12; ++m)
    texts.months[at(m)] = q(domainTexts().text(QString("MesA%1").arg(m, 2, 10, QChar('0')).toStdString()));
  texts.title = (ephemeris ? textOf("EfemGrafica") : textOf("LinhaTempo")) + " — " + q(inputs_.natal.birth.name);
  canvas_->setTexts(texts);
  const TimelineSpan s = span();
  if (ephemeris) {
    // The ephemeris is sampled again on every showView, with the canvas width, held between 200
    // and 1200, passed to the sampler.
    ephemeris_ = sampleGraphicEphemeris(s.from, s.to, std::clamp(canvas_->width(), 200, 1200), calcFlags(inputs_.calc),
                                        modulus_->currentData().toDouble(), declination_->isChecked(), true);
    const auto natal = exactTransitRequest(inputs_.natal, 0, inputs_.aspects, s.from, s.to).natal;
    canvas_->setEphemeris(&ephemeris_, natal, s);
  } else {
    canvas_->setTimeline(&periods_, filter(), s);
  }
}

}  // namespace velorin
