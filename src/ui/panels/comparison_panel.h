#pragma once
// The comparison tab of a synastry, PNComparacao: the picture IMComparacao (both wheels, the
// house analysis, the bars and the inter-aspects) in an area that scrolls when the window is
// smaller than the picture, and the house overlay grid DGInterCasas in its place on it.
#include <QWidget>

#include "drawing/comparison_view.h"

class QScrollArea;

namespace velorin {

class ImageControl;

// DGInterCasas: each person's bodies in the other's houses.
class OverlayGrid : public QWidget {
  Q_OBJECT
 public:
  explicit OverlayGrid(QWidget* parent = nullptr);
  void setOverlays(const HouseOverlays& overlays, int rowHeight, const std::array<int, 3>& widths);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  HouseOverlays overlays_;
  int rowHeight_ = 18;
  std::array<int, 3> widths_{36, 56, 56};
};

class ComparisonPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ComparisonPanel(QWidget* parent = nullptr);
  // Draws the view with the wheels as large as the panel allows with everything in sight.
  ComparisonResult showComparison(ComparisonDrawing d);
  ImageControl* image() const { return image_; }
  OverlayGrid* overlayGrid() const { return grid_; }

 signals:
  void resized();

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  QScrollArea* scroll_;
  QWidget* content_;
  ImageControl* image_;
  OverlayGrid* grid_;
};

}  // namespace velorin
