/*
 * Searches a date span for one kind of sky event (Moon phases, ingresses, stations, eclipses,
 * void-of-course Moon) or for exact transits to the natal chart, and lists them by date in the
 * natal place's clock. calculate() checks both dates, copies the settings it needs and starts a
 * BackgroundSearch whose worker writes into a shared Found; pending_ keeps that same object until
 * the finished handler turns it into EventLines, and fill() puts those lines into the table. The
 * Calcular and Cancelar buttons are switched so that only one search runs at a time.
 */
#include "ui/events_window.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "chart/pipeline.h"
#include "config/ini_chart_settings.h"
#include "config/settings.h"
#include "data/place_zone.h"
#include "data/startup.h"
#include "drawing/chart_panels.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "foundations/domain_texts.h"
#include "foundations/text.h"
#include "techniques/prediction_date.h"
#include "ui/background_search.h"
#include "ui/input_masks.h"
#include "ui/table_items.h"

namespace velorin {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The text key is "PLE" followed by the number in two digits: body 3 gives "PLE03" and body 12
// gives "PLE12".
QString bodyName(int body) {
  return textOf(("PLE" + std::string(body < 10 ? "0" : "") + std::to_string(body)).c_str());
}

// The eclipse named whole, its body and type together ("Eclipse solar anular").
QString eclipseText(bool solar, const std::string& type) {
  if (solar) {
    if (type == "total") return textOf("EclSolarTotal");
    if (type == "annular") return textOf("EclSolarAnular");
    if (type == "hybrid") return textOf("EclSolarHibrido");
    return textOf("EclSolarParcial");
  }
  if (type == "total") return textOf("EclLunarTotal");
  if (type == "penumbral") return textOf("EclLunarPenumbral");
  return textOf("EclLunarParcial");
}

// The order must follow EventKind, because calculate() casts the combo index straight to it.
const char* const kKindKeys[] = {"Fases da Lua", "Ingressos", "Estacoes", "Eclipses",
                                 "Lua fora de curso", "Transitos exatos"};

}  // namespace

std::vector<EventLine> eventLines(const std::vector<SkyEvent>& events, const PlaceClock& clock) {
  static const char* const phases[] = {"Lua Nova", "Lua Crescente", "Lua Cheia", "Lua Minguante"};
  std::vector<EventLine> lines;
  for (const SkyEvent& e : events) {
    QString text;
    // The phase is masked with 3 so the name index stays in 0..3; an event of an unknown kind
    // still gets a line, with empty text.
    if (e.kind == "phase") {
      text = textOf(phases[e.phase & 3]) + "  " + q(formatAngle("g S m", e.longitude));
    } else if (e.kind == "ingress") {
      text = bodyName(e.body) + " " + textOf("entra em") + " " + q(domainTexts().signName(e.sign));
      if (e.retrograde) text += " (" + textOf("retrogrado") + ")";
    } else if (e.kind == "station") {
      text = bodyName(e.body) + " " + textOf("estaciona") + " " +
             textOf(e.retrograde ? "retrogrado" : "direto") + "  " + q(formatAngle("g S m", e.longitude));
    } else if (e.kind == "eclipse") {
      text = eclipseText(e.body == kSun, e.eclipseType);
    } else if (e.kind == "void-moon") {
      // The end of the void Moon is shown in the same place clock as the list's own dates.
      text = textOf("Lua fora de curso") + " " + textOf("ate") + " " +
             q(clock.moment("d.m.a h:n", e.end));
    }
    lines.push_back({e.jdUT, text});
  }
  return lines;
}

std::vector<EventLine> eventLines(const std::vector<ExactTransit>& transits) {
  std::vector<EventLine> lines;
  for (const ExactTransit& t : transits)
    lines.push_back({t.jdUT, bodyName(t.body) + " " + QString::number(t.aspect) + "° " +
                                 bodyName(t.natal) + (t.retrograde ? " (R)" : "")});
  return lines;
}

TfEventos::TfEventos(Workstation& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  setObjectName("TfEventos");
  auto* column = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  column->addLayout(bar);
  kind_ = new QComboBox(this);
  kind_->setObjectName("CBXTipoEvento");
  // Six empty items hold the places; applyLanguage() writes their texts, so a change of language
  // only relabels them.
  for (int i = 0; i < 6; ++i) kind_->addItem(QString());
  from_ = new QLineEdit(this);
  from_->setObjectName("EDDe");
  to_ = new QLineEdit(this);
  to_->setObjectName("EDAte");
  // Date order 1 is used when there are no settings.
  const int order = ws_.settings ? ws_.settings->display.dateFormat : 1;
  for (QLineEdit* e : {from_, to_}) e->setInputMask(qtInputMask(dateEditMask(order)));
  // From today to a year on.
  const std::string today = todayText();
  acceptedFrom_ = q(dateFromInternal(order, today));
  acceptedTo_ = q(dateFromInternal(order, formatMoment("+d.m.a", "00.00 GMT", julianDayOf(today) + 365)));
  from_->setText(acceptedFrom_);
  to_->setText(acceptedTo_);
  calculate_ = new QPushButton(this);
  calculate_->setDefault(true);  // Enter computes the list
  calculate_->setObjectName("BTCalcular");
  cancel_ = new QPushButton(this);
  cancel_->setObjectName("BTCancelar");
  cancel_->setEnabled(false);
  progress_ = new QProgressBar(this);
  progress_->setObjectName("PBEventos");
  bar->addWidget(kind_);
  bar->addWidget(from_);
  bar->addWidget(to_);
  bar->addWidget(calculate_);
  bar->addWidget(cancel_);
  column->addWidget(progress_);
  zoneName_ = new QLabel(this);
  zoneName_->setObjectName("LBFusoEventos");
  column->addWidget(zoneName_);
  list_ = momentList(this, "DGEventos", 2, 150);
  column->addWidget(list_);
  search_ = new BackgroundSearch(progress_, this);
  // A non-empty transit list means a transit search; any other result is shown from the sky
  // events, and clearing pending_ releases the shared result.
  connect(search_, &BackgroundSearch::finished, this, [this] {
    lines_ = pending_->transits.empty() ? eventLines(pending_->sky, clock_) : eventLines(pending_->transits);
    pending_.reset();
    calculate_->setEnabled(true);
    cancel_->setEnabled(false);
    fill();
  });
  connect(calculate_, &QPushButton::clicked, this, &TfEventos::calculate);
  connect(cancel_, &QPushButton::clicked, this, [this] {
    search_->cancel();
    calculate_->setEnabled(true);
    cancel_->setEnabled(false);
  });
  resize(560, 480);
  applyLanguage();
}

TfEventos::~TfEventos() { search_->cancel(); }

bool TfEventos::searching() const { return search_->running(); }

void TfEventos::showZoneName() {
  const ChartRecord& natal = ws_.workspace->natal();
  // A natal chart with jdUT 0 counts as no chart and gives the default PlaceClock.
  clock_ = natal.jdUT != 0 ? placeClockOf(ws_.atlas.get(), natal.birth) : PlaceClock();
  zoneName_->setText(textOf("HorasEm").arg(q(clock_.zoneName())));
}

void TfEventos::applyLanguage() {
  setWindowTitle(textOf("Eventos do ceu"));
  for (int i = 0; i < 6; ++i) kind_->setItemText(i, textOf(kKindKeys[i]));
  calculate_->setText(textOf("Calcular"));
  cancel_->setText(textOf("Cancelar"));
  from_->setToolTip(textOf("De"));
  to_->setToolTip(textOf("Ate"));
  list_->setHorizontalHeaderLabels({textOf("Data"), textOf("Evento")});
  showZoneName();
}

// Returns false when a date was refused, and true once the search has started.
bool TfEventos::calculate() {
  const int order = ws_.settings ? ws_.settings->display.dateFormat : 1;
  const ChartRecord& natal = ws_.workspace->natal();
  showZoneName();
  // A date the ephemeris cannot reach, or a span running backwards, is refused: beep, the
  // last accepted text again, and the focus kept.
  double span[2] = {0, 0};
  QLineEdit* edits[2] = {from_, to_};
  QString* accepted[2] = {&acceptedFrom_, &acceptedTo_};
  for (int i = 0; i < 2; ++i) {
    const std::string date = dateToInternal(order, "+" + edits[i]->text().toStdString());
    const auto d = parseDate(1, date);
    // Each date becomes the Julian day of its local midnight, with the offset the place clock
    // holds at that moment; a date that fails parsing or is not a calendar date gives NaN, which
    // the test below refuses.
    span[i] = d && isCalendarDate(d->day, d->month, d->year)
                  ? julianDayOf(date, "00:00:00", clock_.atLocal(date, "00:00:00").text)
                  : NAN;
    // The start date is checked first, so the end date is compared only with a start that was
    // already accepted.
    if (!std::isfinite(span[i]) || !withinEphemeris(span[i]) || (i == 1 && span[1] < span[0])) {
      QApplication::beep();
      edits[i]->setText(*accepted[i]);
      edits[i]->setFocus();
      return false;
    }
  }
  acceptedFrom_ = from_->text();
  acceptedTo_ = to_->text();
  // One day is added so events on the end date are included; a span from one date to the same date
  // searches that whole day.
  const double from = span[0], to = span[1] + 1;  // the whole last day
  IniChartSettings settings(ws_.paths.settingsFile());
  const CalcSettings calc = ChartPipeline(*ws_.workspace, settings).calcSettingsOf(1);
  const ExactTransitRequest transits = exactTransitRequest(natal, 0, settings.aspects(), from, to);
  const EventKind kind = static_cast<EventKind>(kind_->currentIndex());
  // The worker gets its own copy of the shared pointer, so the result outlives the lambda, and
  // pending_ lets the finished handler read it.
  auto found = std::make_shared<Found>();
  pending_ = found;
  search_->start(ws_.paths[Folder::Ephemeris], [=](const auto& progress, const auto& cancel) {
    const std::int32_t flags = calcFlags(calc);  // this thread's sidereal mode and place
    const SearchControl control{progress, &cancel};
    switch (kind) {
      case EventKind::Phases: found->sky = findMoonPhases(from, to, flags, control); break;
      case EventKind::Ingresses: found->sky = findIngresses(from, to, flags, 1, 10, control); break;
      case EventKind::Stations: found->sky = findStations(from, to, flags, control); break;
      case EventKind::Eclipses: found->sky = findEclipses(from, to, control); break;
      case EventKind::VoidMoon: found->sky = findVoidMoons(from, to, flags, false, control); break;
      case EventKind::Transits: {
        ExactTransitRequest request = transits;
        request.flags = flags;
        found->transits = findExactTransits(request, progress, &cancel);
        break;
      }
    }
  });
  // Calcular stays off until the search finishes or is cancelled, so a second search cannot start
  // over the first.
  calculate_->setEnabled(false);
  cancel_->setEnabled(true);
  return true;
}

void TfEventos::fill() {
  // Sorting is off while the rows are filled so rows do not move as items are set; then the list
  // is sorted by the date column.
  list_->setSortingEnabled(false);
  list_->setRowCount(static_cast<int>(lines_.size()));
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const int row = static_cast<int>(i);
    // The date cell is built from the first '|' field without its first character and the first
    // five characters of the second field.
    const std::string moment = clock_.moment("dH", lines_[i].jdUT);
    list_->setItem(row, 0, new MomentItem(q(fieldN(moment, 1, '|').substr(1) + " " + fieldN(moment, 2, '|').substr(0, 5)),
                                          lines_[i].jdUT));
    list_->setItem(row, 1, new QTableWidgetItem(lines_[i].text));
  }
  list_->setSortingEnabled(true);
  list_->sortItems(0);
}

}  // namespace velorin
