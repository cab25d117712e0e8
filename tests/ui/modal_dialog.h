#pragma once
// Working a modal dialog from a test: the dialog runs its own event loop, so the test's steps
// run inside it, from a timer that waits for the dialog to come up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

namespace velorin {

// Runs `action`, which opens a modal dialog, and works the dialog from inside its own loop with
// `inside` (which ends it, or it is closed after). False when no dialog opened.
inline bool whileModal(const std::function<void()>& action,
                       const std::function<void(QWidget*)>& inside) {
  bool opened = false;
  int tries = 0;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !opened) {
      opened = true;
      poll.stop();
      EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
      inside(modal);
      if (modal->isVisible()) modal->close();
    } else if (++tries > 250) {
      poll.stop();
    }
  });
  poll.start();
  action();
  return opened;
}

}  // namespace velorin
