#pragma once
// The rectification tab, PNRetificacao: the wheel of the chart under test (IMRetif) over the
// graph of the votes (IMGrafRetif) and the best trial time; beside them the fact entry, the fact
// list (DGListaFatosRetif), the importance and the save button, the aspect grid of the current
// fact (DGAspRetif) with the indicator of the aspect chosen, and the selected aspects with their
// weights (DGAspSelec). The facts live here from the tab's first opening for a chart until
// another natal chart is loaded; the main window loads, scores and saves them.
#include <QWidget>
#include <functional>
#include <vector>

#include "techniques/rectification.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace velorin {

class ImageControl;

// DGAspRetif: the six progressed points of a fact against natal Sun..Pluto; a click on an angle
// row's aspect chooses it, a double click selects it.
class FactAspectGrid : public QWidget {
  Q_OBJECT
 public:
  explicit FactAspectGrid(QWidget* parent);
  void setFact(const Fact* fact);
  // The chosen cell: angle point 1..4 and body 1..10, 0 when none.
  int chosenPoint() const { return point_; }
  int chosenBody() const { return body_; }
  void choose(int s, int c);

 signals:
  void chosen();
  void selectWanted();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool cellAt(QPoint p, int& s, int& c) const;
  const Fact* fact_ = nullptr;
  int point_ = 0, body_ = 0;
};

// IMGrafRetif: 21 bars for the signed orbs -10..+10, in degrees or in minutes of birth time.
class RectificationGraph : public QWidget {
  Q_OBJECT
 public:
  explicit RectificationGraph(QWidget* parent);
  void setHistogram(const RectificationHistogram& h, int scale);
  const RectificationHistogram& histogram() const { return histogram_; }

 signals:
  void scaleChosen(int scale);

 protected:
  void paintEvent(QPaintEvent*) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  RectificationHistogram histogram_;
  int scale_ = 0;
  QMenu* menu_;
};

class RectificationPanel : public QWidget {
  Q_OBJECT
 public:
  explicit RectificationPanel(QWidget* parent = nullptr);

  // What the facts are analysed against: the natal chart, its flags and aspect settings, and the
  // date order of the date field.
  struct Context {
    const ChartRecord* natal = nullptr;
    std::int32_t flags = 0;
    AspectSettings aspects;
    int dateOrder = 1;
  };
  // Opens the tab on a chart: `facts` are those loaded (nothing when they are still in memory);
  // a chart without a key disables the panel with the message why.
  void open(const Context& context, const std::vector<Fact>* facts);
  const std::vector<Fact>& facts() const { return facts_; }
  int currentFact() const { return current_; }
  // The votes and the search's result, shown in the graph and under it.
  void showScores(const RectificationHistogram& h, int scale, const RectificationSearch& search);
  // Saving succeeded: the save button waits for the next change.
  void markSaved();
  void applyLanguage();
  ImageControl* wheel() const { return wheel_; }

  // Editing as the tab's controls do it; false (and a beep) when refused.
  bool addFact(const QString& description, const QString& date);
  void selectFact(int index);
  bool deleteFact(int index);
  bool setImportance(int importance);
  bool selectChosenAspect();
  bool unselectAspect(int row);
  // Types a weight into row `row` of DGAspSelec: a digit 0..3, anything else beeps.
  bool typeWeight(int row, const QString& text);
  void cycleWeight(int row);

  // Asks before a fact is deleted; headless runs answer yes.
  std::function<bool(const QString&)> confirm;

 signals:
  void factsChanged();
  void saveWanted();
  // The natal chart is not in the chart table: the button under the message stores it.
  void storeChartWanted();
  void scaleChosen(int scale);

 protected:
  // Delete in the fact list deletes the fact; in DGAspSelec it unselects, and a digit is a weight.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void refresh();
  void showFactList();
  void showSelections();
  void showIndicator();
  void showBestTrial();
  void changed();
  Fact* current();

  Context context_;
  std::vector<Fact> facts_;
  int current_ = -1;
  bool enabled_ = false;
  bool dirty_ = false;
  Trial bestTrial_;

  QWidget* body_;
  QLabel* message_;
  ImageControl* wheel_;
  RectificationGraph* graph_;
  QLabel* best_;
  QComboBox* description_;
  QLineEdit* date_;
  QLabel* birthTime_;
  QPushButton* ok_;
  QTableWidget* list_;
  QComboBox* importance_;
  QPushButton* save_;
  QPushButton* storeChart_;
  FactAspectGrid* aspects_;
  QLabel* indicatorPoint_;
  QLabel* indicatorAspect_;
  QLabel* indicatorBody_;
  QLabel* indicatorOrb_;
  QToolButton* include_;
  QTableWidget* selected_;
  std::vector<QLabel*> captions_;
};

}  // namespace velorin
