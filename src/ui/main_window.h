#pragma once
// TFormP, the main window: the wheel of the chart shown with its hint labels, the result pages
// with their tabs, one panel per technique of which only the current technique's show, the
// technique tab sets, the prediction date panel and the wheel's popup menu. It owns the state
// of what is shown (technique code, slot, display mode, houses, result page, cached results)
// and switches panels and tabs when that state changes. Charts are computed by the pipeline;
// the window only asks for them and draws them with the composer.
#include <QFrame>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "chart/pipeline.h"
#include "config/ini_chart_settings.h"
#include "drawing/colour_schemes.h"
#include "drawing/composer.h"
#include "drawing/dial_strip.h"
#include "foundations/place_clock.h"
#include "techniques/local_space.h"
#include "techniques/time_lords.h"
#include "techniques/lunations.h"
#include "techniques/arabic_parts.h"
#include "techniques/conjunctions.h"
#include "techniques/midpoints_harmonics_stars.h"
#include "techniques/predictive_charts.h"
#include "techniques/primary_directions.h"
#include "techniques/rectification.h"
#include "techniques/sensitive_points.h"
#include "techniques/synastry.h"
#include "techniques/transits.h"
#include "ui/image_control.h"
#include "ui/main_window_rules.h"

class QLabel;
class QPrinter;
class QMenu;
class QMenuBar;
class QToolBar;
class QStatusBar;
class QAction;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QToolButton;

namespace velorin {

struct PrintTables;

struct Workstation;
class AspectGrid;
class BodyDetailPanel;
class CoordinatesGrid;
class HousesImage;
class PredictionDatePanel;
class TransitsPanel;
class LunationsPanel;
class ProgressionsPanel;
class SymbolicPanel;
class ReturnProgressionGrid;
class ComparisonPanel;
class MidpointsPanel;
class StarsPanel;
class ArabicPartsPanel;
class HarmonicsPanel;
class HinduPanel;
class PrimaryPanel;
class LocalSpacePanel;
class TimelinePanel;
class SensitivePointsPanel;
class RectificationPanel;
class DevelopmentPanel;
class TimeLordsPanel;

class TFormP : public QWidget {
  Q_OBJECT
 public:
  // The client height of the window as laid out (600 less the launcher's 118).
  static constexpr int kStoredHeight = 482;
  static constexpr int kWidth = 800;

  explicit TFormP(Workstation& ws, QWidget* parent = nullptr);
  ~TFormP() override;

  // Computes `slot` for the technique and shows it: the one entry that computes and shows a
  // chart. False when the slot's birth data were refused (nothing changes then).
  bool showChart(int techniqueCode, int slot);
  // The chart of a searched moment (100 a Moon phase, 101 an ingress, with the workspace's
  // technique parameters) from the date and place typed, in `slot`, shown.
  EntryRefusal showSearchedChart(int code, int slot, const BirthEntry& entry, int dateOrder = 1,
                                 int timeFormat = 1);
  // The synastry display for a code 30..33 (any other code shows the partner's chart, 30): the
  // partner, composite and relationship charts and the overlays are computed once, until the
  // synastry-computed flag is cleared; then the chart of the code, or for 33 the comparison.
  void showSynastry(int code);
  // The partner's birth data typed in the data entry into slot 2, then the synastry shown (30).
  EntryRefusal showPartner(const BirthEntry& entry, int dateOrder = 1, int timeFormat = 1);
  const HouseOverlays& houseOverlays() const { return overlays_; }
  // Computes a new natal chart from typed birth data into slot 1 and shows it; `chartId` is the
  // chart table's row it came from (-1 none).
  EntryRefusal showNatal(const BirthEntry& entry, int dateOrder = 1, int timeFormat = 1,
                         int chartId = -1);
  // A chart of the chart table computed from its birth data, exactly as typed ones are, and shown.
  EntryRefusal showStoredChart(const BirthData& stored) {
    return showNatal(entryOf(stored), 1, 1, stored.chartId);
  }
  // The checks of "Calcular" without computing: which field a technique (mode) would refuse.
  // `entered`, when given, receives the birth data as the chart would hold them.
  EntryRefusal checkEntry(int mode, const BirthEntry& entry, int dateOrder = 1,
                          int timeFormat = 1, BirthData* entered = nullptr);
  // Draws the current slot again for the current technique (after a display change).
  void redraw();
  // The transits tab for a selected body (0 daily, 1..5 fast, 6..10 slow): the prediction chart
  // in slot 2 at the prediction date, the transit table and the wheel.
  void startTransits(int selectedBody);
  const TransitTable& transitTable() const { return transits_; }
  // The lunations tab: the annual lunation table from the prediction date in slot 2.
  void startLunations();
  const LunationTable& lunationTable() const { return lunations_; }
  // The charts of the prediction date derived by a time key: secondary progressions (61),
  // symbolic directions (53..56), the diurnal (68), synodic (67) and Fatum (69) charts, in slot 2.
  void startPredictiveChart(int code);
  // The results of the last progressions, directions and solar return.
  const PredictiveResults& predictiveResults() const { return predictive_; }
  // The primary directions about the age at the prediction date, as last computed.
  const PrimaryDirections& primaryDirections() const { return primary_; }
  // The local-space directions of the natal chart (slot 4 holds their chart).
  const LocalSpaceRecord& localSpaceRecord() const { return localSpace_; }
  // The sensitive points at the prediction date, as last computed.
  const SensitivePoints& sensitivePoints() const { return sensitive_; }
  // The conjunction development (code 104) of slot 2, as last computed.
  const DevelopmentTable& developmentTable() const { return development_; }
  // The conjunction chart's arrows: the conjunction before (direction 1) or after (2) the one
  // shown, searched 20 days back or on.
  void stepConjunction(int direction);
  // The rectification tab: the facts of the natal chart (loaded from the chart table on the
  // first opening for a chart), scored, and the chart of the best trial time in slot 3 with the
  // natal copy in slot 4.
  void startRectification();
  const RectificationSearch& rectificationSearch() const { return rectification_; }
  // The symbolic key in force (53..56) while the window lives.
  int symbolicKey() const { return symbolicKey_; }

  // Activation for a technique code: heights, tab sets, panels, result page.
  void activate(int techniqueCode);
  void selectResultPage(int page);
  // The captions of the language now in force.
  void applyLanguage();
  // The busy state of a long computation: window disabled, hourglass cursor.
  void setBusy(bool busy);
  bool busy() const { return busy_; }
  // The Hindu panel shows its Jyotish pages: the page printed is theirs.
  bool showsJyotishPages() const;
  // Prints the page of a print code (negative: in black) with the charts and the tables shown:
  // the header from `chartSlot`, the second chart of returns and the synastry family from
  // `secondSlot`. Returns the sheets printed, 0 when the printer did not start. `handOver` adds
  // the tables of a dialog (the astrological tables) to those of the window.
  int printOn(QPrinter& printer, int code, int chartSlot, int secondSlot,
              const std::function<void(PrintTables&)>& handOver = {});

  // Hooks the launcher connects: storing a chart in the chart table (returns the table's
  // message, empty on success), opening the file maintenance on a chart, the configuration.
  // On success the chart table's key of the row is put into `birth`.
  std::function<QString(BirthData&)> archiveChart;
  std::function<void(int chartId)> openComments;
  std::function<void(int page)> openConfiguration;
  // The chart shown as `velorin chart` writes it: its text and its JSON line (the command line
  // installs it). Ctrl+C puts both on the clipboard as text/plain and application/json.
  std::function<std::pair<std::string, std::string>()> copyChart;
  void copyChartToClipboard();

  // The menu bar and the tool bar of the launcher's commands, above everything else; the
  // window takes them over (nullptr removes those it has).
  void setCommandBars(QMenuBar* menus, QToolBar* tools);
  QMenuBar* menuBar() const { return menuBar_; }
  QToolBar* toolBar() const { return toolBar_; }

  // A message in the status line under the window, for a few seconds.
  void showStatus(const QString& message);
  QStatusBar* statusLine() const { return statusLine_; }

  MainWindowState& state() { return state_; }
  // The colour-scheme table the wheel's scheme was read from (the launcher flushes it).
  TaqZOD* colourSchemes() const { return schemes_.get(); }
  // The wheel colour scheme in use; setting it draws the chart again with it.
  const tCoresZod& colourScheme() const { return scheme_; }
  void setColourScheme(const tCoresZod& scheme) {
    scheme_ = scheme;
    redraw();
  }
  int techniqueCode() const;
  int displayMode() const { return displayMode_; }
  const ScreenResult& lastDrawing() const { return drawing_; }
  int lastWheelType() const { return wheelType_; }
  QMenu* wheelMenu() const { return popup_; }
  ImageControl* wheel() const { return wheel_; }
  // The hint the mouse-over would show at a point of the wheel image ("" when nothing is hit).
  QString hintAt(QPoint point) const;
  // The wheel image the current technique draws on (IMSecundarias for the progressions).
  ImageControl* wheelImage() const;
  // Updates the popup's items for what is shown, as right before it opens.
  void preparePopup();

  // Elections by hand: the natal chart moved to the moment nearest `from` at which `body` (1..10,
  // 12 the Midheaven) stands at `target`; `accept` (a drop) puts the moment on the undo stack and
  // shows the whole chart, else (a step of the drag) only the wheel is drawn again.
  // A moment outside the ephemeris leaves the chart at the stack's moment, beeps and gives false.
  bool elect(int body, double from, double target, bool accept);
  // BTUndoEleicao, BTRedoEleicao: the moment before or after on the stack, when there is one.
  void undoElection();
  void redoElection();

 signals:
  void chartShown();

 protected:
  void resizeEvent(QResizeEvent*) override;
  void closeEvent(QCloseEvent* event) override;
  // The drag of the hint labels of the Sun .. Saturn and the Midheaven on the natal wheel.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showOrbSwatches();
  struct ElectionDrag {
    QLabel* label = nullptr;  // null: no drag
    int body = 0;
    QPoint labelStart, mouseStart;
    double startJd = 0, startLongitude = 0, startAngle = 0;
    bool moved = false;
    QString styleSheet;
  };
  // The angle of a point of the wheel, counter-clockwise from the left horizontal, in degrees.
  double wheelAngle(QPoint point) const;
  void moveToElection(double jdUT, bool following = false);
  void updateElectionButtons();

  void buildLayout();
  // The height the command bars take at the top, 0 without them.
  int commandBarsHeight() const;
  void buildResultPages();
  void buildTechniquePanels();
  void buildPopup();
  void layOut();
  void applyPanels(int techniqueCode);
  void refreshResults();
  // The midpoints, Arabic parts, fixed stars or harmonic chart of the tab shown, computed when
  // stale.
  void refreshPointsAndComplements();
  void placeHintLabels();
  void technicalTabClicked(int index);
  // The next (1) or previous (-1) enabled technique tab, as a click on it.
  void stepTechniqueTab(int direction);
  // The clocks of the natal place, looked up in the atlas once for each natal chart rather
  // than at every step of the prediction date.
  const PlaceClock& natalClock();
  std::optional<std::pair<BirthData, PlaceClock>> natalClock_;
  // TSetSinastria: tab 0 person 1's chart (35), 1 the partner's (30), 2 the composite (31),
  // 3 the relationship chart (32), 4 the comparison (33).
  void synastryTabClicked(int index);
  void drawComparison();
  // A technique on the prediction date: its chart in slot 2 rebuilt from the natal chart and the
  // date, computed and shown, and the prediction date panel set up for it.
  void startPrediction(int code, int param);
  // The popup's symbolic direction items: a key 53..56, or 0 to flip the direction's sign.
  void chooseSymbolicDirection(int key);
  // A moment chosen in a list of the technique: the prediction date moves to it.
  void movePredictionTo(double jdUT);
  // The timeline page for the natal chart and the prediction date.
  void showTimeline();
  // The prediction date to the next (previous) exact transit to the natal chart.
  void moveToNextEvent(bool previous);
  // The picture of the sensitive points, with the natal wheel, in IMMapa.
  void drawSensitivePointsPicture();
  // A technique panel's own wheel: redrawn when its size changes, its symbols hinted.
  void hookWheel(ImageControl* image);
  // The hint of the symbol under the mouse on a picture with the wheel, as its tool tip.
  void showHints(ImageControl* image);
  void onArchive();
  void onMakeNatal();
  void onMakeDefault();

  Workstation& ws_;
  IniChartSettings chartSettings_;
  ChartPipeline pipeline_;
  std::unique_ptr<TaqZOD> schemes_;
  tCoresZod scheme_;
  MainWindowState state_;
  int displayMode_ = 0;
  int wheelType_ = 1;
  ScreenResult drawing_;
  bool busy_ = false;
  int layoutSide_ = 440;  // the natal wheel's side in the form layout
  ElementBarLayout elementBars_;
  DialLayout dialLayout_;  // the dial strip of the "Dial/ Enquadr" page, as laid out

  QFrame* radical_ = nullptr;
  ImageControl* wheel_ = nullptr;
  QFrame* results_ = nullptr;
  QWidget* resultButtons_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QTabWidget* resultTabs_ = nullptr;
  QTabWidget* pointTabs_ = nullptr;
  QTabWidget* complementTabs_ = nullptr;
  AspectGrid* aspects_ = nullptr;
  CoordinatesGrid* coordinates_ = nullptr;
  BodyDetailPanel* detail_ = nullptr;
  QLabel* zodiacLabel_ = nullptr;
  HousesImage* houses_ = nullptr;
  ImageControl* dial_ = nullptr;
  PredictionDatePanel* prediction_ = nullptr;
  TransitsPanel* transitsPanel_ = nullptr;
  TransitTable transits_;
  LunationsPanel* lunationsPanel_ = nullptr;
  LunationTable lunations_{};
  ProgressionsPanel* progressionsPanel_ = nullptr;
  SymbolicPanel* symbolicPanel_ = nullptr;
  ReturnProgressionGrid* returnGrid_ = nullptr;
  ComparisonPanel* comparisonPanel_ = nullptr;
  MidpointsPanel* midpointsPanel_ = nullptr;
  StarsPanel* starsPanel_ = nullptr;
  HarmonicsPanel* harmonicsPanel_ = nullptr;
  HinduPanel* hinduPanel_ = nullptr;
  std::vector<Midpoint> midpoints_;
  std::vector<StarEntry> starList_;  // the list named in the language of starListLanguage_
  int starListLanguage_ = -1;
  ArabicPartsPanel* arabicPartsPanel_ = nullptr;
  std::vector<ArabicPartDefinition> arabicPartTable_;  // named in arabicPartLanguage_
  int arabicPartLanguage_ = -1;
  PrimaryPanel* primaryPanel_ = nullptr;
  PrimaryDirections primary_;
  LocalSpacePanel* localSpacePanel_ = nullptr;
  TimelinePanel* timelinePanel_ = nullptr;
  QWidget* timelinePage_ = nullptr;
  LocalSpaceRecord localSpace_;
  TimeLordsPanel* timeLordsPanel_ = nullptr;
  TimeLordTables timeLords_;  // profections, firdaria and releasing at the prediction date
  SensitivePointsPanel* sensitivePanel_ = nullptr;
  SensitivePoints sensitive_;
  DevelopmentPanel* developmentPanel_ = nullptr;
  DevelopmentTable development_;
  ElectionDrag drag_;
  RectificationPanel* rectificationPanel_ = nullptr;
  RectificationSearch rectification_;
  int rectificationKey_ = 0;  // the chart key the facts in memory belong to
  // The votes and the search after a change of the facts, and the chart of the best time.
  void scoreRectification();
  HouseOverlays overlays_;
  PredictiveResults predictive_;
  int symbolicKey_ = kDegreePerYear;
  bool placedFromMemory_ = false;  // where the user left it in the last run
  static constexpr int kStatusHeight = 20;
  static constexpr int kStatusShownMs = 8000;
  QStatusBar* statusLine_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QTabBar* techniqueTabs_ = nullptr;
  QTabBar* synastryTabs_ = nullptr;
  QMenu* popup_ = nullptr;
  std::vector<QFrame*> techniquePanels_;
};

}  // namespace velorin
