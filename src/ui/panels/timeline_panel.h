#pragma once
// The "Linha do tempo" page: the periods in orb of the transits, progressions and solar-arc
// directions over a span, as rows of bars (the timeline view), or the bodies' longitudes folded to
// a modulus (the graphic ephemeris view). Filters choose the techniques, moving bodies, aspects and
// natal points; the mouse and the keys zoom and scroll; hovering a bar names it, clicking it moves
// the prediction date to its nearest exact pass. The periods are found on a worker thread.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "chart/chart_settings.h"
#include "chart/ephemeris.h"
#include "drawing/timeline_view.h"
#include "techniques/timeline.h"
#include "ui/background_search.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPrinter;
class QPushButton;

namespace velorin {

// The picture of the page, drawn by the widget: the rows from the first shown, over the moments
// shown (a part of the span found, after zooming).
class TimelineCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit TimelineCanvas(QWidget* parent = nullptr);
  void setTimeline(const std::vector<TimelinePeriod>* periods, const TimelineFilter& filter, const TimelineSpan& span);
  void setEphemeris(const GraphicEphemeris* ephemeris, const std::array<double, 13>& natal, const TimelineSpan& span);
  void setTexts(const TimelineTexts& texts);
  // The moments shown; zoom by a factor about a moment (2 halves the time shown), scroll by
  // a share of the time shown, or by rows.
  double shownFrom() const { return shownFrom_; }
  double shownTo() const { return shownTo_; }
  void zoom(double factor, double about);
  void scrollTime(double share);
  void scrollRows(int rows);
  int firstRow() const { return firstRow_; }
  const std::vector<TimelineRow>& rows() const { return rows_; }
  TimelineLayout layout() const;
  // The words of the period under a point, and the period itself (nothing off the bars).
  const TimelinePeriod* periodAt(QPoint p) const;
  QString describe(const TimelinePeriod& p) const;

 signals:
  // A bar was clicked: the moment of its exact pass nearest the click (or of its middle).
  void momentChosen(double jdUT);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TimelineSpan viewSpan() const;
  std::vector<TimelinePeriod> shown_;
  std::vector<TimelineRow> rows_;
  const GraphicEphemeris* ephemeris_ = nullptr;
  std::array<double, 13> natal_{};
  TimelineSpan span_;
  TimelineTexts texts_;
  double shownFrom_ = 0, shownTo_ = 1;
  int firstRow_ = 0;
};

class TimelinePanel : public QWidget {
  Q_OBJECT
 public:
  explicit TimelinePanel(QWidget* parent = nullptr);
  ~TimelinePanel() override;

  // What the page computes from: the natal chart (copied), its calculation settings and aspects,
  // the ephemeris folder for the worker thread, and the moments it marks.
  struct Inputs {
    ChartRecord natal;
    CalcSettings calc;
    AspectSettings aspects;
    std::string ephemerisFolder;
    double today = 0;
    double prediction = 0;
  };
  // Shows the page for these inputs: the periods are found again when the chart or the span
  // changed, on a worker thread.
  void showInputs(const Inputs& inputs);
  // The print settings' frame kind and margin of the printed sheets.
  void setPageFrame(int frameKind, int marginMm);
  void applyLanguage();
  bool computing() const;
  void cancel();

  TimelineCanvas* canvas() const { return canvas_; }
  const std::vector<TimelinePeriod>& periods() const { return periods_; }
  TimelineFilter filter() const;
  TimelineSpan span() const;
  // The view shown on A4 landscape sheets in the page frame; the rows continue over as many
  // sheets as they need. The sheets printed, 0 when printing could not start.
  int print(QPrinter& printer, int frameKind, int marginMm) const;
  // Chooses the printer for the print button: by default the print dialog (without a screen the
  // printer as it is set up); a test may stand in its own.
  std::function<bool(QPrinter&)> choosePrinter;

 signals:
  void momentChosen(double jdUT);

 private:
  void compute();
  void showView();
  void fillChoices();

  Inputs inputs_;
  int frameKind_ = 0, marginMm_ = 5;
  bool haveInputs_ = false;
  std::optional<std::pair<double, double>> computedFor_;  // natal moment and span start
  double anchor_ = 0;  // the moment whose month begins the span
  std::vector<TimelinePeriod> periods_;
  GraphicEphemeris ephemeris_;
  std::shared_ptr<std::vector<TimelinePeriod>> pending_;
  BackgroundSearch* search_;
  QComboBox* view_;
  QComboBox* spanChoice_;
  std::array<QCheckBox*, kTimelineTechniques> techniques_{};
  QComboBox* bodies_;
  QComboBox* aspects_;
  QComboBox* natal_;
  QComboBox* modulus_;
  QCheckBox* declination_;
  QProgressBar* progress_;
  QPushButton* cancel_;
  QPushButton* print_;
  TimelineCanvas* canvas_;
};

}  // namespace velorin
