#include "ui/focus_frame.h"

#include <QApplication>
#include <QFocusFrame>
#include <QPointer>

namespace velorin {

namespace {

// The frame lives among the siblings of the control it frames, so it goes when their window
// goes; the next focus makes a new one.
QPointer<QFocusFrame>& frame() {
  static QPointer<QFocusFrame> f;
  return f;
}

void follow(QWidget* now) {
  if (now == nullptr || now->isWindow()) {
    if (frame()) frame()->setWidget(nullptr);
    return;
  }
  if (!frame()) {
    frame() = new QFocusFrame(now);
    frame()->setObjectName("FocusFrame");
    frame()->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  QPalette pal = frame()->palette();
  pal.setColor(QPalette::WindowText, pal.color(QPalette::Highlight));
  frame()->setPalette(pal);
  frame()->setWidget(now);
}

}  // namespace

void showKeyboardFocus(QApplication& app) {
  if (app.property("velorinFocusShown").toBool()) return;
  app.setProperty("velorinFocusShown", true);
  QObject::connect(&app, &QApplication::focusChanged, &app,
                   [](QWidget*, QWidget* now) { follow(now); });
}

QFocusFrame* keyboardFocusFrame() { return frame(); }

}  // namespace velorin
