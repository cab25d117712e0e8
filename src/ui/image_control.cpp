#include "ui/image_control.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace velorin {

ImageControl::ImageControl(const char* name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageControl::reset(QColor background) {
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = size() * ratio;
  // The same buffer from one drawing to the next: a new image of the wheel's size each time
  // would cost a fresh megabyte of memory and its page faults.
  if (image_.size() != pixels || image_.devicePixelRatio() != ratio) {
    image_ = QImage(pixels, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
  }
  image_.fill(background);
}

void ImageControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor grey(0xC0, 0xC0, 0xC0);  // the form's grey
  if (image_.isNull()) {
    p.fillRect(rect(), grey);
    return;
  }
  p.drawImage(0, 0, image_);
  // Grown since the picture was drawn: what it does not cover is the form's grey until it is
  // drawn again, never whatever was on the screen.
  const QSize covered = image_.deviceIndependentSize().toSize();
  if (covered.width() < width()) p.fillRect(covered.width(), 0, width() - covered.width(), height(), grey);
  if (covered.height() < height())
    p.fillRect(0, covered.height(), std::min(covered.width(), width()), height() - covered.height(), grey);
}

void ImageControl::mouseMoveEvent(QMouseEvent* event) { emit mouseMoved(event->position().toPoint()); }

void ImageControl::resizeEvent(QResizeEvent*) { emit resized(); }

}  // namespace velorin
