#pragma once
// The chart data panels as widgets the main window places: the coordinates grid "DGCoord" with
// its detail panel, the aspect grid "DGAspectos" under its tab set "TSetAspectos", and the houses
// table image "IMCasas". Each is filled from a chart slot and works on its own.
#include <QTabBar>
#include <QWidget>

#include "chart/chart_record.h"
#include "drawing/chart_panels.h"

class QLabel;

namespace velorin {

class CoordinatesGrid : public QWidget {
  Q_OBJECT
 public:
  explicit CoordinatesGrid(QWidget* parent = nullptr);
  void setChart(const ChartRecord* chart, int techniqueCode, bool heliocentric);
  int selectedBody() const { return selected_; }
  void selectBody(int body);
  QSize sizeHint() const override;
 signals:
  void bodySelected(int body);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int rowHeight() const;
  const ChartRecord* chart_ = nullptr;
  int code_ = 1;
  bool helio_ = false;
  int selected_ = 0;
};

// The detail of the selected body: labels named as the main window names them.
class BodyDetailPanel : public QWidget {
  Q_OBJECT
 public:
  explicit BodyDetailPanel(QWidget* parent = nullptr);
  void show(const BodyDetail& detail);
  QString field(const QString& objectName) const;

 private:
  QLabel* add(const char* name, int row, int column);
};

class AspectGrid : public QWidget {
  Q_OBJECT
 public:
  explicit AspectGrid(QWidget* parent = nullptr);
  // Which tabs exist: "Interaspectos" only for the techniques compared with the natal chart.
  void setChart(const ChartRecord* chart, bool interAspects);
  void setTab(AspectTab tab);
  AspectTab tab() const { return tab_; }
  QTabBar* tabs() const { return tabs_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QRect gridRect() const;
  QTabBar* tabs_;
  const ChartRecord* chart_ = nullptr;
  AspectTab tab_ = AspectTab::Zodiacal;
};

class HousesImage : public QWidget {
  Q_OBJECT
 public:
  explicit HousesImage(QWidget* parent = nullptr);
  void setChart(const ChartRecord* chart);
  QSize sizeHint() const override { return {380, 330}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const ChartRecord* chart_ = nullptr;
};

}  // namespace velorin
