#pragma once
// The sensitive points tab, PNMapaG: the picture IMMapa (the points table, the house systems,
// the Balance Point's and Low Point's dates, the natal wheel and the Age Point's cycle) in an
// area that scrolls when the window is smaller than the picture.
#include <QWidget>

#include "drawing/sensitive_points_view.h"

class QScrollArea;

namespace velorin {

class ImageControl;

class SensitivePointsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit SensitivePointsPanel(QWidget* parent = nullptr);
  // Draws the picture with the wheel as large as the panel allows.
  ScreenResult showPoints(SensitivePointsDrawing d);
  ImageControl* image() const { return image_; }
  const SensitivePointsLayout& layout() const { return layout_; }

 signals:
  void resized();

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  QScrollArea* scroll_;
  ImageControl* image_;
  SensitivePointsLayout layout_;
};

}  // namespace velorin
