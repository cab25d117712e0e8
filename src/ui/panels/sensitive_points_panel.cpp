/*
 * Shows the sensitive points picture in a scroll area. showPoints fits the wheel to the visible
 * viewport, lays the picture out around that size, repaints the image from a grey background and
 * returns the drawing's result. Resizes only emit resized, so the owner decides when to call
 * showPoints again.
 */
#include "ui/panels/sensitive_points_panel.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/image_control.h"

namespace velorin {

SensitivePointsPanel::SensitivePointsPanel(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The image is not resized by the scroll area, so it keeps the layout's size and scroll bars
  // appear when that is larger than the viewport.
  scroll_->setWidgetResizable(false);
  scroll_->setBackgroundRole(QPalette::Window);
  image_ = new ImageControl("IMMapa");
  scroll_->setWidget(image_);
  layout->addWidget(scroll_);
}

ScreenResult SensitivePointsPanel::showPoints(SensitivePointsDrawing d) {
  // The wheel takes the room the tables leave, however large the window.
  d.wheelSide = sensitivePointsWheelSide(scroll_->viewport()->size());
  layout_ = sensitivePointsLayout(d.wheelSide);
  image_->resize(layout_.size);
  image_->reset(QColor(0xC0, 0xC0, 0xC0));
  ScreenResult result;
  {
    // The painter lives in its own scope, so painting has ended before update() asks for a
    // repaint.
    QPainter painter(&image_->image());
    Canvas canvas{painter, Surface::Screen};
    result = drawSensitivePoints(canvas, d);
  }
  image_->update();
  return result;
}

void SensitivePointsPanel::resizeEvent(QResizeEvent*) { emit resized(); }

}  // namespace velorin
