#pragma once
// The prediction date panel "PNDataPrev": the moment of the technique chart with its step
// buttons, the date edit and tracking. The logic is prediction_date.h's; this widget shows it
// and tells the main window when the technique must be computed again.
#include <QFrame>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "chart/chart_record.h"
#include "techniques/prediction_date.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace velorin {

class PredictionDatePanel : public QFrame {
  Q_OBJECT
 public:
  explicit PredictionDatePanel(PredictionState& state, QWidget* parent = nullptr);

  // Shows the date of `slot` for a technique; `zones` is the atlas zone list (item 0 local mean
  // time), shown only when `zoneChoice` is set.
  // `interval` is the conjunction development's interval in days (its step buttons). `clock`
  // is the clocks of the natal place: the zone of each date follows them unless the user
  // chooses one.
  void setUp(ChartRecord* slot, const ChartRecord* natal, int techniqueCode, int dateOrder,
             const QStringList& zones, bool zoneChoice, double interval = 1,
             const PlaceClock& clock = {});
  // Stops tracking: every way out of the window calls it.
  void stopTracking();
  bool tracking() const { return tracking_.active(); }

  // Steps the date by signed days and asks for the technique again.
  void step(double days);
  // A step button: the large or small step back (sign -1) or forward, in calendar years and
  // months where the technique's steps are those, else in its days.
  void stepBy(int sign, bool large);
  // Moves the date to an instant found (a direction chosen) and asks for the technique again.
  void moveTo(double jdUT);
  // Applies the edit as Enter does; false when the date was refused (the edit is restored).
  bool applyEdit();
  // Opens the date's edit with the date selected: the pencil button and F2 (a double click on
  // the date too).
  void editDate();
  bool editing() const;
  // The "now" switch: while it is on, the date stays at the clock's moment, set again every
  // minute.
  void setNow(bool on);
  bool now() const;
  // Shows the next and previous event buttons (with Alt+Right and Alt+Left) and the "now"
  // switch: the window's own date panel offers them, the one of a table window not.
  void offerEvents();

  // The moment of the clock as a Julian day (UT); a test may stand in its own clock.
  std::function<double()> clock;

 signals:
  // The slot's moment changed: compute the technique again.
  void dateChanged();
  // The next (previous) event button or Alt+Right (Alt+Left): the window finds the event and
  // moves the date there with moveTo.
  void eventWanted(bool previous);

 protected:
  // Double-click on the date label opens the edit; Escape closes it again.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  void showEdit(bool on);

  PredictionState& state_;
  ChartRecord* slot_ = nullptr;
  const ChartRecord* natal_ = nullptr;
  int code_ = 0;
  int dateOrder_ = 1;
  double lastStep_ = 1;
  StepSizes steps_;
  QStringList zones_;  // the atlas zone list, item 0 local mean time
  PlaceClock clock_;
  bool zoneChosen_ = false;  // the user picked a zone in the list since the last edit
  PredictionTracking tracking_;
  QTimer timer_;
  void fitLabel();
  QLabel* label_;
  QLineEdit* edit_;
  QCheckBox* beforeChrist_;
  QComboBox* zone_;
  QToolButton* buttons_[4];
  QToolButton* play_;
  QToolButton* previousEvent_;
  QToolButton* nextEvent_;
  QToolButton* now_;
  QTimer minute_;
  QToolButton* editButton_;
  QToolButton* stop_;
};

}  // namespace velorin
