#pragma once
// The local space tab, PNLocalSpace: the wheel IMLocalSpace with each natal body at its direction
// on the horizon of the birth place, and the page control PCLSpace with the aspects between the
// directions (TSAspLSpace, grid DGAspLSpace) and the table of directions (TSCoordLSpace, grid
// DGCoordLSpace): each body's direction as the wheel counts it (East 0°, North 90°), its compass
// bearing (North 0°, East 90°), its natal longitude and its altitude above the horizon.
#include <QWidget>

#include "chart/chart_record.h"
#include "techniques/local_space.h"
#include "ui/panels/painted_grid.h"

class QTabWidget;

namespace velorin {

class ImageControl;

// DGAspLSpace: the aspect triangle of the local-space chart, bodies 1..12.
class LocalSpaceAspectGrid : public QWidget {
  Q_OBJECT
 public:
  explicit LocalSpaceAspectGrid(QWidget* parent);
  void setChart(const ChartRecord* chart);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const ChartRecord* chart_ = nullptr;
};

// DGCoordLSpace: one row per body 1..32.
class LocalSpaceCoordinatesGrid : public PaintedGrid {
  Q_OBJECT
 public:
  static constexpr int kColumns = 5;
  explicit LocalSpaceCoordinatesGrid(QWidget* parent);
  void setRecord(const LocalSpaceRecord& record, const ChartRecord& natal);
  // The text of a cell as drawn (row = body 1..32, column 1..4); column 0 shows the body's
  // glyph and reads as its name.
  QString cellText(int row, int column) const override;
  QString columnTitle(int column) const override;

 protected:
  void drawHeader(Canvas& c) override;
  void drawRow(Canvas& c, int row) override;

 private:
  LocalSpaceRecord record_;
  BodyValues natalLongitude_{};
  bool shown_ = false;
};

class LocalSpacePanel : public QWidget {
  Q_OBJECT
 public:
  explicit LocalSpacePanel(QWidget* parent = nullptr);
  // The record of the last computation, its chart (slot 4) and the natal chart; page 0 shown.
  void showRecord(const LocalSpaceRecord& record, const ChartRecord& chart, const ChartRecord& natal);
  void applyLanguage();
  ImageControl* wheel() const { return wheel_; }
  QTabWidget* pages() const { return pages_; }
  LocalSpaceCoordinatesGrid* coordinates() const { return coordinates_; }

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  ImageControl* wheel_;
  QTabWidget* pages_;
  LocalSpaceAspectGrid* aspects_;
  LocalSpaceCoordinatesGrid* coordinates_;
};

}  // namespace velorin
