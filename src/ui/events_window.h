#pragma once
// TfEventos, the events of the sky: Moon phases, ingresses, stations, eclipses, void-of-course
// Moons, or the exact transits to the natal chart, over a span of dates, found on a worker
// thread while the window stays live, listed by date on the clocks of the natal place, each
// time in the zone in force then.
#include <QDialog>
#include <memory>
#include <vector>

#include "foundations/place_clock.h"
#include "techniques/sky_events.h"
#include "techniques/transits.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace velorin {

struct Workstation;
class BackgroundSearch;

// The kinds of the list, in the order of the window's choice.
enum class EventKind { Phases, Ingresses, Stations, Eclipses, VoidMoon, Transits };

// One line of the list: the moment and what happened, in the language in force.
struct EventLine {
  double jdUT = 0;
  QString text;
};
// (`clock` for the end of a void Moon)
std::vector<EventLine> eventLines(const std::vector<SkyEvent>& events, const PlaceClock& clock);
std::vector<EventLine> eventLines(const std::vector<ExactTransit>& transits);

class TfEventos : public QDialog {
  Q_OBJECT
 public:
  explicit TfEventos(Workstation& ws, QWidget* parent = nullptr);
  ~TfEventos() override;

  // "Calcular": checks the two dates (a refused one beeps, is reset and keeps the focus) and
  // starts the search; false when a date was refused.
  bool calculate();
  bool searching() const;
  void applyLanguage();

 private:
  void fill();
  // The clocks of the natal place, and the zone of the list named above it.
  void showZoneName();

  Workstation& ws_;
  QComboBox* kind_;
  QLineEdit* from_;
  QLineEdit* to_;
  QPushButton* calculate_;
  QPushButton* cancel_;
  QProgressBar* progress_;
  QLabel* zoneName_;  // the zone the times are in
  QTableWidget* list_;
  BackgroundSearch* search_;
  QString acceptedFrom_, acceptedTo_;
  // What the search thread found; its lines are written on the window's thread, where the
  // language table is read.
  struct Found {
    std::vector<SkyEvent> sky;
    std::vector<ExactTransit> transits;
  };
  std::shared_ptr<Found> pending_;
  std::vector<EventLine> lines_;
  PlaceClock clock_;
};

}  // namespace velorin
