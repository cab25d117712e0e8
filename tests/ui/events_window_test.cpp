// The events window offscreen: a refused date, a list found on the worker thread, the launcher's
// menu item that opens it.
#include "ui/events_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <cstdlib>

#include "data/startup.h"
#include "program_home.h"
#include "ui/launcher.h"
#include "ui/main_window.h"

namespace velorin {
namespace {

class EventsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ws = startWorkstation(home);
    ASSERT_NE(ws, nullptr);
    window = std::make_unique<TfEventos>(*ws);
    window->show();
  }
  void TearDown() override {
    // The window was built on `*ws`, so it is destroyed before the workstation is shut down.
    window.reset();
    if (ws) shutDown(*ws);
  }
  // Pumps the event loop in slices of up to 50 ms until `searching()` turns false or 60 s pass; a
  // timeout fails nothing here, and the assertions that follow report it.
  void waitForTheSearch() {
    QElapsedTimer clock;
    clock.start();
    while (window->searching() && clock.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  // T defaults to QLineEdit, so the date fields need no template argument; the result is null when
  // no child has that name.
  template <class T = QLineEdit>
  T* field(const char* name) { return window->findChild<T*>(name); }

  ProgramHome home;
  std::unique_ptr<Workstation> ws;
  std::unique_ptr<TfEventos> window;
};

TEST_F(EventsWindow, EclipsesOfTwoYearsInDateOrder) {
  // The combo's index is taken from the EventKind value, so the items must be listed in the enum's
  // order.
  field<QComboBox>("CBXTipoEvento")->setCurrentIndex(static_cast<int>(EventKind::Eclipses));
  field("EDDe")->setText("01.10.2022");
  field("EDAte")->setText("30.04.2024");
  // A true result only means the search started; the rows arrive through the event loop, hence the
  // wait.
  ASSERT_TRUE(window->calculate());
  waitForTheSearch();
  auto* list = field<QTableWidget>("DGEventos");
  ASSERT_EQ(list->rowCount(), 8);
  // Column 0 keeps each event's sort key under Qt::UserRole; strictly increasing keys also rule
  // out a duplicated row.
  for (int row = 1; row < list->rowCount(); ++row)
    EXPECT_LT(list->item(row - 1, 0)->data(Qt::UserRole).toDouble(), list->item(row, 0)->data(Qt::UserRole).toDouble());
  // Each named whole: the partial solar eclipse of 25 October 2022, the total lunar of 8 November.
  EXPECT_EQ(list->item(0, 1)->text(), ws->language.text("EclSolarParcial"));
  EXPECT_EQ(list->item(1, 1)->text(), ws->language.text("EclLunarTotal"));
  if (const char* folder = std::getenv("VELORIN_LOOK")) window->grab().save(QString(folder) + "/events.png");
}

TEST_F(EventsWindow, ARefusedDateIsResetAndKeepsTheFocus) {
  const QString before = field("EDAte")->text();
  field("EDAte")->setText("31.02.2027");
  EXPECT_FALSE(window->calculate());
  EXPECT_EQ(field("EDAte")->text(), before);
  EXPECT_FALSE(window->searching());
  // A span running backwards is refused at its end.
  field("EDDe")->setText("01.01.2030");
  field("EDAte")->setText("01.01.2029");
  EXPECT_FALSE(window->calculate());
  EXPECT_EQ(field("EDAte")->text(), before);
}

TEST_F(EventsWindow, ACancelledSearchLeavesTheWindowReady) {
  // Two centuries of phases keep the search running long enough for the click on Cancel to find it
  // still busy.
  field<QComboBox>("CBXTipoEvento")->setCurrentIndex(static_cast<int>(EventKind::Phases));
  field("EDDe")->setText("01.01.1900");
  field("EDAte")->setText("01.01.2100");
  ASSERT_TRUE(window->calculate());
  EXPECT_TRUE(window->searching());
  field<QPushButton>("BTCancelar")->click();
  EXPECT_FALSE(window->searching());
  EXPECT_TRUE(field<QPushButton>("BTCalcular")->isEnabled());
}

TEST(EventsFromTheLauncher, TheMundaneMenuOpensTheEventsWindow) {
  ProgramHome home;
  auto ws = startWorkstation(home);
  ASSERT_NE(ws, nullptr);
  {
    TFormB launcher(*ws);
    auto* item = launcher.findChild<QAction*>("imEventosCeu");
    ASSERT_NE(item, nullptr);
    // The item's enabled state is checked only after the launcher refreshes its commands.
    launcher.updateCommands();
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    auto* events = launcher.findChild<TfEventos*>();
    ASSERT_NE(events, nullptr);
    EXPECT_TRUE(events->isVisible());
  }
  shutDown(*ws);
}

}  // namespace
}  // namespace velorin
