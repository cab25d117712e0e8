// Elections by hand on the natal wheel offscreen: a click on a symbol changes nothing, a drag
// moves the chart to the moment the body stands where it was dropped, undo and redo walk the
// moments, and the Midheaven of a sidereal chart lands in the chart's zodiac.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "foundations/angles.h"
#include "techniques/longitude_search.h"
#include "technique_tab_fixture.h"

namespace velorin {
namespace {

class ElectionalDrag : public testing::NatalWindow {
 protected:
  const ChartRecord& natal() { return ws->workspace->natal(); }
  QLabel* label(const char* name) { return window->findChild<QLabel*>(name); }
  QToolButton* button(const char* name) { return window->findChild<QToolButton*>(name); }
  QWidget* wheel(QLabel* l) { return l->parentWidget(); }

  void send(QLabel* l, QEvent::Type type, QPoint global) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(l->mapFromGlobal(global)), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(l, &e);
  }
  // The label turned `degrees` counter-clockwise about the wheel's centre, in steps of the mouse.
  // Returns the angle turned as the label's centre measures it.
  double drag(QLabel* l, double degrees, int steps = 4) {
    const QPointF centre(wheel(l)->width() / 2.0, wheel(l)->height() / 2.0);
    const QPointF from = QPointF(l->geometry().center()) - centre;
    const QPoint press = l->mapToGlobal(l->rect().center());
    const QPoint start = l->pos();
    send(l, QEvent::MouseButtonPress, press);
    QPoint to;
    for (int i = 1; i <= steps; ++i) {
      // Counter-clockwise on the screen, where y grows downwards.
      const double a = -degrees * i / steps * std::numbers::pi / 180;
      const QPointF p(from.x() * std::cos(a) - from.y() * std::sin(a), from.x() * std::sin(a) + from.y() * std::cos(a));
      to = press + (p - from).toPoint();
      send(l, QEvent::MouseMove, to);
    }
    // Where the label's centre ends, as the window measures it.
    const QPointF end = QPointF(QRect(start + (to - press), l->size()).center()) - centre;
    send(l, QEvent::MouseButtonRelease, to);
    auto angle = [](QPointF v) { return norm360(std::atan2(v.y(), -v.x()) * 180 / std::numbers::pi); };
    return angle(end) - angle(from);
  }
};

TEST_F(ElectionalDrag, AClickWithoutMovingChangesNothing) {
  const double jd = natal().jdUT;
  QLabel* venus = label("LBVen");
  ASSERT_TRUE(venus->isVisible());
  const QPoint at = venus->mapToGlobal(venus->rect().center());
  send(venus, QEvent::MouseButtonPress, at);
  send(venus, QEvent::MouseButtonRelease, at);
  EXPECT_EQ(natal().jdUT, jd);
  EXPECT_FALSE(button("BTUndoEleicao")->isVisible());
}

TEST_F(ElectionalDrag, DropsMoveTheChartAndUndoRedoWalkThem) {
  const double start = natal().jdUT;
  const double sun = natal().longitude()[kSun];
  const double turned = drag(label("LBSol"), 20);
  ASSERT_GT(std::fabs(turned), 5);
  // The Sun's own longitude plus the angle dragged.
  EXPECT_LT(std::fabs(signedGap(natal().longitude()[kSun], norm360(sun + turned))), 0.001);
  EXPECT_NEAR(natal().jdUT - start, turned * 365.2422 / 360, 1.5);
  const double dropped = natal().jdUT;
  EXPECT_TRUE(button("BTUndoEleicao")->isVisible());
  EXPECT_TRUE(button("BTUndoEleicao")->isEnabled());
  EXPECT_FALSE(button("BTRedoEleicao")->isEnabled());
  if (const char* folder = std::getenv("VELORIN_LOOK")) window->grab().save(QString(folder) + "/elected.png");
  button("BTUndoEleicao")->click();
  EXPECT_NEAR(natal().jdUT, start, 1e-9);
  EXPECT_FALSE(button("BTUndoEleicao")->isEnabled());
  button("BTUndoEleicao")->click();  // nothing more to undo
  EXPECT_NEAR(natal().jdUT, start, 1e-9);
  button("BTRedoEleicao")->click();
  EXPECT_NEAR(natal().jdUT, dropped, 1e-9);
  EXPECT_FALSE(button("BTRedoEleicao")->isEnabled());
}

TEST_F(ElectionalDrag, TheMidheavenFollowsTheDrop) {
  const double mc = natal().longitude()[kMidheaven];
  QLabel* l = label("LBC10");
  ASSERT_TRUE(l->isVisible());
  const double turned = drag(l, -15, 3);
  EXPECT_LT(std::fabs(signedGap(natal().longitude()[kMidheaven], norm360(mc + turned))), 0.07);
}

}  // namespace
}  // namespace velorin
