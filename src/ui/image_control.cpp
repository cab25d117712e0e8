#include "ui/image_control.h"

#include <QMouseEvent>
#include <QPainter>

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
  if (image_.isNull()) p.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));  // the form's grey
  else p.drawImage(0, 0, image_);
}

void ImageControl::mouseMoveEvent(QMouseEvent* event) { emit mouseMoved(event->position().toPoint()); }

void ImageControl::resizeEvent(QResizeEvent*) { emit resized(); }

}  // namespace velorin
