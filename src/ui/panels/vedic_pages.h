#pragma once
// The Jyotish pages of the Hindu panel: the Vimshottari dasha tree (mahadashas opening into
// antardashas and pratyantardashas, those in force at the prediction date marked, the balance
// at birth named), a chosen varga drawn as a North or South Indian chart, and the ashtakavarga
// grid (the seven planets' bindus by sign with the sarvashtakavarga row).
#include <QWidget>

#include "chart/chart_record.h"
#include "chart/chart_settings.h"
#include "drawing/indian_chart.h"
#include "techniques/ashtakavarga.h"
#include "techniques/vimshottari.h"

class QComboBox;
class QLabel;
class QTabWidget;
class QTreeWidget;

namespace velorin {

class HinduGrid;

// A varga chart drawn to the widget's size.
class IndianChartView : public QWidget {
  Q_OBJECT
 public:
  explicit IndianChartView(QWidget* parent);
  void setChart(const IndianChart& chart, const IndianChartLook& look);
  void clear();
  const IndianChart& chart() const { return chart_; }
  bool hasChart() const { return shown_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  IndianChart chart_;
  IndianChartLook look_;
  bool shown_ = false;
};

class VedicPages : public QObject {
  Q_OBJECT
 public:
  // Adds the page "TSJyotish" to `pages`, with its own pages "TSDasha", "TSVargas" and
  // "TSAshtakavarga".
  explicit VedicPages(QTabWidget* pages);
  // The tables of a chart (nullptr clears them), the periods in force at `at` (jdUT), drawn and
  // counted as the settings say.
  void showChart(const ChartRecord* chart, double at, const TechniqueSettings& settings);
  void applyLanguage();

  QTabWidget* tabs() const { return pages_; }
  QTreeWidget* dashaTree() const { return tree_; }
  QLabel* balance() const { return balance_; }
  QComboBox* vargaChooser() const { return chooser_; }
  IndianChartView* vargaChart() const { return view_; }
  HinduGrid* ashtakavargaGrid() const { return grid_; }

 private:
  void fillTree();
  void showVarga();

  QTabWidget* pages_;
  QTreeWidget* tree_;
  QLabel* balance_;
  QComboBox* chooser_;
  IndianChartView* view_;
  HinduGrid* grid_;
  const ChartRecord* chart_ = nullptr;
  double at_ = 0;
  TechniqueSettings settings_;
  VedicPoints points_;
  Vimshottari dasha_;
  Ashtakavarga ashtaka_;
};

}  // namespace velorin
