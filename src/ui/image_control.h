#pragma once
// An image control: a widget showing a picture drawn into it (a chart wheel), reporting the
// mouse over it and its changes of size so that its owner draws again.
#include <QColor>
#include <QImage>
#include <QWidget>

namespace velorin {

// An image control: shows the picture drawn into it and reports the mouse over it.
class ImageControl : public QWidget {
  Q_OBJECT
 public:
  explicit ImageControl(const char* name, QWidget* parent = nullptr);
  QImage& image() { return image_; }
  const QImage& image() const { return image_; }
  // A fresh picture of the widget's size, filled with `background`.
  void reset(QColor background);
  QSize sizeHint() const override { return {440, 440}; }

 signals:
  void mouseMoved(QPoint point);
  void resized();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  QImage image_;
};

}  // namespace velorin
