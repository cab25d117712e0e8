// The data-entry dialog driven offscreen over a real start-up: refusals, the atlas, storing,
// the chart history and the main window showing what was typed.
#include "ui/data_entry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <cstdlib>

#include "config/settings.h"
#include "foundations/calendar.h"
#include "accessible_controls.h"
#include "place_lists.h"
#include "program_home.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/main_window_rules.h"

namespace velorin {
namespace {

class DataEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    ws = startWorkstation(home);
    ASSERT_NE(ws, nullptr);
    window = std::make_unique<TFormP>(*ws);
    dialog = std::make_unique<TfEntDados>(*ws, *window, 1, 1);
    dialog->show();
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog.get());
    QApplication::processEvents();
  }
  void TearDown() override {
    dialog.reset();
    window.reset();
    if (ws) shutDown(*ws);
  }
  template <class T = QLineEdit>
  T* field(const char* name) {
    return dialog->findChild<T*>(name);
  }
  void type(const char* name, const QString& text) {
    field(name)->setFocus();
    field(name)->setText(text);
  }
  void typeChart() {
    type("EDNome", "Ana Teste");
    type("EDData", "15.03.1985");
    type("EDHora", "14:30:00");
    type("EDLocal", "Recife");
    type("EDLatitude", "08.03.00 S");
    type("EDLongitude", "034.52.00 W");
    field<QComboBox>("EDFuso")->setCurrentText("03.00 W");
  }

  ProgramHome home;
  std::unique_ptr<Workstation> ws;
  std::unique_ptr<TFormP> window;
  std::unique_ptr<TfEntDados> dialog;
};

TEST(ConjunctionButtons, PairKeyAndTheButtonReleasedByAThird) {
  // Buttons Mars..Pluto as 0..5.
  auto down = [](std::initializer_list<int> pressed) {
    std::array<bool, 6> d{};
    for (int i : pressed) d[static_cast<std::size_t>(i)] = true;
    return d;
  };
  struct Case {
    std::array<bool, 6> pressed;
    int key;
  };
  const Case keys[] = {{down({1, 2}), 103},  // Jupiter-Saturn
                       {down({}), 86},       // none: Mars-Jupiter
                       {down({2}), 120},     // Saturn alone: Saturn-Uranus
                       {down({5}), 154},     // Pluto alone: Neptune-Pluto
                       {down({0, 5}), 90}};
  for (const Case& c : keys) EXPECT_EQ(conjunctionPairOfButtons(c.pressed), c.key);
  // Mars and Jupiter pressed, then Saturn: Jupiter gives way, Mars never does.
  EXPECT_EQ(conjunctionButtonToRelease(down({0, 1, 2}), 2), 1);
  // Saturn and Pluto pressed, then Jupiter: the first after it toward Pluto.
  EXPECT_EQ(conjunctionButtonToRelease(down({1, 2, 5}), 1), 2);
  EXPECT_EQ(conjunctionButtonToRelease(down({1, 2}), 2), -1);
}

TEST_F(DataEntry, ARefusedFieldKeepsTheFocusAndSaysWhyThenTheChartIsShown) {
  typeChart();
  const QString lastLatitude = field("EDLatitude")->text();
  type("EDHora", "25:10:00");
  EXPECT_EQ(dialog->calculate(), EntryRefusal::Time);
  EXPECT_TRUE(field("EDHora")->hasFocus());
  // The impossible time stays for the user to mend, the dialog says why, nothing is computed.
  EXPECT_EQ(field("EDHora")->text(), "25:10:00");
  EXPECT_EQ(field<QLabel>("LBAviso")->text(), ws->language.text("HoraRecusada").arg("25:10:00"));
  EXPECT_EQ(ws->workspace->natal().jdUT, 0);
  EXPECT_EQ(field("EDLatitude")->text(), lastLatitude);

  type("EDHora", "14:30:00");
  EXPECT_EQ(dialog->calculate(), EntryRefusal::None);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  const ChartRecord& natal = ws->workspace->natal();
  EXPECT_EQ(natal.birth.name, "Ana Teste");
  EXPECT_EQ(natal.birth.zoneText, "03.00 W");
  EXPECT_NE(natal.jdUT, 0);
  EXPECT_EQ(ws->workspace->slot(4).birth, natal.birth);
  EXPECT_TRUE(window->windowTitle().contains("Ana Teste"));
  // The history gains the chart.
  ASSERT_FALSE(ws->chartHistory.empty());
  EXPECT_EQ(ws->chartHistory.back().name, "Ana Teste");
}

TEST_F(DataEntry, EachFieldIsRefusedByItsOwnCheck) {
  struct Case {
    const char* field;
    const char* text;
    EntryRefusal refusal;
  };
  const Case cases[] = {
      {"EDData", "31.04.2001", EntryRefusal::Date},
      {"EDHora", "14:61:00", EntryRefusal::Time},
      {"EDLatitude", "91.00.00 N", EntryRefusal::Latitude},
      {"EDLongitude", "181.00.00 W", EntryRefusal::Longitude},
  };
  for (const Case& c : cases) {
    typeChart();
    type(c.field, c.text);
    EXPECT_EQ(dialog->calculate(), c.refusal) << c.field;
    EXPECT_TRUE(field(c.field)->hasFocus()) << c.field;
    // A time stays as typed; the other fields show the last accepted value again.
    EXPECT_EQ(field(c.field)->text() == c.text, c.refusal == EntryRefusal::Time) << c.field;
    EXPECT_TRUE(field<QLabel>("LBAviso")->text().contains(c.text)) << c.field;
  }
}

TEST_F(DataEntry, APickedCityFillsPlaceCoordinatesAndTheStatesZone) {
  ASSERT_TRUE(ws->atlas->findExact("sao paulo"));
  dialog->pickCurrentCity();
  EXPECT_EQ(field("EDLocal")->text(), "São Paulo");
  EXPECT_EQ(field("EDLatitude")->text(), "23.32.51 S");
  EXPECT_EQ(field("EDLongitude")->text(), "046.38.10 W");
  EXPECT_EQ(field<QComboBox>("EDFuso")->currentText(), ws->atlas->state().standardZone);
}

TEST_F(DataEntry, ThePickedCitysZoneFollowsTheBirthMomentUntilAZoneIsChosen) {
  auto* zone = field<QComboBox>("EDFuso");
  auto* daylight = field<QCheckBox>("CHBHorVerao");
  auto* warning = dialog->findChild<QLabel*>("LBAvisoFuso");
  type("EDData", "15.12.1985");
  type("EDHora", "14:00:00");
  ASSERT_TRUE(ws->atlas->findExact("sao paulo"));
  dialog->pickCurrentCity();
  // Brazilian summer time that December; none in June.
  EXPECT_EQ(zone->currentText(), "02.00 W");
  EXPECT_TRUE(daylight->isChecked());
  type("EDData", "15.06.1985");
  EXPECT_EQ(zone->currentText(), "03.00 W");
  EXPECT_FALSE(daylight->isChecked());
  EXPECT_TRUE(warning->text().isEmpty());
  // Half an hour the clocks skipped: computed with the zone before the change, both named.
  type("EDData", "04.11.2018");
  type("EDHora", "00:30:00");
  EXPECT_EQ(zone->currentText(), "03.00 W");
  EXPECT_TRUE(warning->text().contains("03.00 W") && warning->text().contains("02.00 W")) << warning->text().toStdString();
  // A zone the user chooses is never overwritten.
  zone->setCurrentIndex(zone->findText("01.00 W"));
  emit zone->activated(zone->currentIndex());
  EXPECT_TRUE(warning->text().isEmpty());
  type("EDData", "15.12.1985");
  EXPECT_EQ(zone->currentText(), "01.00 W");
  // Nor is a stored chart's zone, whatever its date.
  ASSERT_TRUE(ws->atlas->findExact("sao paulo"));
  dialog->pickCurrentCity();
  BirthData stored = ws->settings->defaultChart;
  stored.place = "São Paulo";
  stored.dateText = "+15.12.1985";
  stored.zoneText = "03.00 W";
  stored.daylightSaving = false;
  dialog->load(stored);
  type("EDHora", "15:00:00");
  EXPECT_EQ(zone->currentText(), "03.00 W");
  EXPECT_FALSE(daylight->isChecked());
}

// A place typed in the interface language is listed and picked under its name in that language.
TEST_F(DataEntry, APlaceIsListedAndPickedUnderItsNameInTheInterfaceLanguage) {
  const struct {
    int language;
    const char* typed;
    const char* shown;
  } cases[] = {{0, "Munique", "Munique"}, {6, "München", "München"}, {1, "Lisboa", "Lisbon"},
               {4, "nova iorque", "Nova Iorque"}, {0, "nova iorque", "Nova York"}};
  for (const auto& c : cases) {
    ws->language.initialise(c.language);
    ws->atlas->setLanguage(c.language);
    TfEntDados entry(*ws, *window, 1, 1);
    entry.show();
    auto* place = entry.findChild<QLineEdit*>("EDLocal");
    place->setFocus();
    place->setText(c.typed);
    QTest::keyClick(place, Qt::Key_Down);
    const QListWidgetItem* item = entry.findChild<QListWidget*>("DB_GEntLocal")->currentItem();
    ASSERT_NE(item, nullptr) << c.typed;
    EXPECT_TRUE(item->text().startsWith(QString(c.shown) + "  \u2014  ")) << item->text().toStdString();
    if (const char* folder = std::getenv("VELORIN_LOOK"))
      entry.grab().save(QString(folder) + "/entry-place-list-" + QString::number(c.language) + ".png");
    place->setFocus();
    QTest::keyClick(place, Qt::Key_Return);
    EXPECT_EQ(place->text(), QString(c.shown));
  }
}

// The atlas list drops down under the place field, over the dialog, which keeps its size; its
// entries are wide enough to read, and places of the same name tell apart by state and country.
TEST_F(DataEntry, ThePlaceListDropsDownUnderTheFieldAndTheDialogKeepsItsSize) {
  for (int language : {kPortugueseBrazil, kGerman, kEnglish}) {
    ws->language.initialise(language);
    ws->atlas->setLanguage(language);
    TfEntDados entry(*ws, *window, 1, 1);
    entry.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&entry));
    const QSize size = entry.size();
    auto* place = entry.findChild<QLineEdit*>("EDLocal");
    place->setFocus();
    place->selectAll();
    QTest::keyClicks(place, "Sao Paulo");
    auto* list = entry.findChild<QListWidget*>("DB_GEntLocal");
    QWidget* panel = list->parentWidget();
    ASSERT_TRUE(list->isVisible()) << language;
    EXPECT_EQ(entry.size(), size);
    EXPECT_EQ(QApplication::focusWidget(), place);  // typing goes on in the field
    const QRect drop(panel->mapTo(&entry, QPoint(0, 0)), panel->size());
    const QPoint under = place->mapTo(&entry, QPoint(0, place->height()));
    EXPECT_EQ(drop.topLeft(), under);
    EXPECT_TRUE(entry.rect().contains(drop))
        << drop.x() << "," << drop.y() << " " << drop.width() << "x" << drop.height();
    EXPECT_GE(drop.height(), 3 * list->sizeHintForRow(0));
    QStringList saoPaulo = placesNamed(*list, QString::fromUtf8("São Paulo"));
    EXPECT_GE(saoPaulo.size(), 2) << saoPaulo.join(" | ").toStdString();
    EXPECT_EQ(saoPaulo.removeDuplicates(), 0) << saoPaulo.join(" | ").toStdString();
    if (const char* folder = std::getenv("VELORIN_LOOK"))
      entry.grab().save(QString(folder) + "/entry-drop-down-" + QString::number(language) + ".png");
    // Escape from the list closes it; the dialog is as it was.
    QTest::keyClick(place, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(entry.size(), size);
    // So does Tab on to the next field, from the field or from the list.
    for (QWidget* from : {static_cast<QWidget*>(place), static_cast<QWidget*>(list)}) {
      QTest::keyClick(place, Qt::Key_Down);
      ASSERT_TRUE(list->isVisible());
      from->setFocus();
      QTest::keyClick(from, Qt::Key_Tab);
      EXPECT_NE(QApplication::focusWidget(), list);
      EXPECT_FALSE(list->isVisible()) << from->objectName().toStdString();
    }
  }
}

TEST_F(DataEntry, TheSkippedTimeWarningReadsInEachLanguage) {
  for (int language : {0, 1, 6}) {
    ws->language.initialise(language);
    TfEntDados entry(*ws, *window, 1, 1);
    entry.show();
    entry.findChild<QLineEdit*>("EDData")->setText("28.03.2021");
    entry.findChild<QLineEdit*>("EDHora")->setText("02:30:00");
    ASSERT_TRUE(ws->atlas->findExact("berlin"));
    entry.pickCurrentCity();
    const QString text = entry.findChild<QLabel*>("LBAvisoFuso")->text();
    EXPECT_EQ(text, ws->language.text("HoraPulada")
                        .arg("01.00 E", ws->language.text("FusoVerao").arg("02.00 E")));
    EXPECT_FALSE(text.contains('%'));
    if (const char* folder = std::getenv("VELORIN_LOOK"))
      entry.grab().save(QString(folder) + "/entry-zone-warning-" + QString::number(language) + ".png");
  }
}

TEST_F(DataEntry, StoringChecksFirstThenStoresAndTheHistoryGainsTheChart) {
  typeChart();
  type("EDData", "31.02.1985");
  const int before = ws->charts->chartCount();
  EXPECT_EQ(dialog->store(), EntryRefusal::Date);
  EXPECT_EQ(ws->charts->chartCount(), before);  // nothing stored for a refused field

  type("EDData", "15.03.1985");
  EXPECT_EQ(dialog->store(), EntryRefusal::None);
  EXPECT_EQ(ws->charts->chartCount(), before + 1);
  const int id = ws->charts->findByName("Ana Teste");
  ASSERT_GT(id, 0);
  const BirthData stored = birthDataOf(*ws->charts->chart(id));
  EXPECT_EQ(stored.dateText, "+15.03.1985");
  EXPECT_EQ(stored.timeText, "14:30:00");
  EXPECT_EQ(stored.zoneText, "03.00 W");
  EXPECT_TRUE(window->state().stored);
  EXPECT_EQ(ws->chartHistory.back().name, "Ana Teste");

  // A new dialog finds it by name, and its history menu lists it first.
  TfEntDados again(*ws, *window, 1, 1);
  ASSERT_TRUE(again.pickStoredChart("ana teste"));
  EXPECT_EQ(again.findChild<QLineEdit*>("EDLocal")->text(), "Recife");
  ASSERT_FALSE(again.historyMenu()->actions().isEmpty());
  EXPECT_EQ(again.historyMenu()->actions().front()->text(), "Ana Teste");
}

TEST_F(DataEntry, TheGroupMenuFiltersTheChartList) {
  const int clients = ws->charts->addGroup("Clientes");
  ASSERT_GT(clients, 0);
  BirthData b = ws->settings->defaultChart;
  b.name = "Cliente Um";
  ws->charts->storeChart(b, ws->charts->groupPosition(clients));
  b.name = "Outro Mapa";
  ws->charts->storeChart(b, 0);

  TfEntDados d(*ws, *window, 1, 1);
  QList<QAction*> items = d.groupMenu()->actions();
  ASSERT_EQ(items.size(), ws->charts->groupNames().size() + 1);
  EXPECT_EQ(items.front()->text(), ws->language.text("imTodos"));
  EXPECT_TRUE(items.front()->isChecked());
  items[ws->charts->groupPosition(clients)]->trigger();
  EXPECT_EQ(ws->desktop.selectedGroup, ws->charts->groupPosition(clients));
  // Typing a name lists the charts of that group only.
  auto* name = d.findChild<QLineEdit*>("EDNome");
  name->setText("O");
  emit name->textEdited("O");
  auto* list = d.findChild<QListWidget*>("DB_GEntNome");
  ASSERT_GT(list->count(), 0);
  for (int i = 0; i < list->count(); ++i) EXPECT_EQ(list->item(i)->text(), "Cliente Um");
}

TEST_F(DataEntry, HelpOpensTheDataEntryTopic) {
  field<QPushButton>("BTAjuda")->click();
  auto* help = dialog->findChild<TfAjuda*>();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->url().fragment(), "topic-16");
}

TEST_F(DataEntry, GregorianReformAndJulianDatesKeepTheirCalendar) {
  typeChart();
  type("EDData", "10.10.1582");
  field<QCheckBox>("CHBGregoriano")->setChecked(true);
  field("EDHora")->setFocus();  // leaving the date checks it
  QApplication::processEvents();
  EXPECT_FALSE(field<QCheckBox>("CHBGregoriano")->isChecked());

  typeChart();
  type("EDData", "15.10.1582");
  field<QCheckBox>("CHBGregoriano")->setChecked(true);
  field("EDHora")->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(field<QCheckBox>("CHBGregoriano")->isChecked());

  // A Julian date is shown as typed when the chart is opened again.
  BirthData julian = ws->settings->defaultChart;
  julian.dateText = calendarConvert(kJulianCalendar, kGregorianCalendar, "+29.02.1500");
  julian.calendar = 0;
  dialog->load(julian);
  EXPECT_EQ(field("EDData")->text(), "29.02.1500");
  EXPECT_FALSE(field<QCheckBox>("CHBGregoriano")->isChecked());
}

TEST_F(DataEntry, AZoneOutsideTheListIsKeptAndItemZeroIsLocalMeanTime) {
  BirthData b = ws->settings->defaultChart;
  b.zoneText = "03.30 W";  // Newfoundland-like offsets are not all in the list
  dialog->load(b);
  EXPECT_EQ(field<QComboBox>("EDFuso")->currentText(), "03.30 W");

  typeChart();
  field<QComboBox>("EDFuso")->setCurrentIndex(0);
  type("EDLongitude", "046.38.00 W");
  ASSERT_EQ(dialog->calculate(), EntryRefusal::None);
  EXPECT_EQ(ws->workspace->natal().birth.zoneText, localMeanZone("046.38.00 W"));
}

TEST_F(DataEntry, TheDateMaskFollowsTheDateOrder) {
  const std::pair<int, QString> orders[] = {
      {1, "00.00.0000;_"}, {2, "00.00.0000;_"}, {3, "0000.00.00;_"},
      {4, "00.0000.00;_"}, {5, "00.0000.00;_"}, {6, "0000.00.00;_"}};
  for (auto [order, mask] : orders) {
    ws->settings->display.dateFormat = order;
    TfEntDados d(*ws, *window, 1, 1);
    EXPECT_EQ(d.findChild<QLineEdit*>("EDData")->inputMask(), mask) << order;
  }
  // A date typed in the year-in-the-middle order is read in that order.
  ws->settings->display.dateFormat = 4;
  TfEntDados d(*ws, *window, 1, 1);
  d.load(ws->settings->defaultChart);
  d.findChild<QLineEdit*>("EDData")->setText(QString::fromStdString(dateFromInternal(4, "+15.03.1985")));
  ASSERT_EQ(d.calculate(), EntryRefusal::None);
  EXPECT_EQ(ws->workspace->natal().birth.dateText, "+15.03.1985");
}

// A screen reader finds every control of the dialog named and described in the interface
// language, the glyph buttons of the choice panels by the body, phase or sign they stand for.
TEST_F(DataEntry, EveryControlHasAnAccessibleNameAndDescriptionInTheLanguage) {
  const struct {
    int language;
    std::vector<std::pair<const char*, const char*>> names;
  } cases[] = {
      {kPortugueseBrazil,
       {{"EDLocal", "Local"},
        {"CHBAC", "Antes de Cristo"},
        {"BTOK", "Calcular"},
        {"DB_GEntLocal", "Lugares do atlas"},
        {"BTPlanCj2", "Júpiter"},
        {"BTPostAnt1", "Conjunção anterior"}}},
      {kGerman,
       {{"EDLocal", "Ort"},
        {"CHBAC", "Vor Christus"},
        {"BTOK", "Berechnen"},
        {"DB_GEntLocal", "Orte des Atlas"},
        {"BTPlanCj2", "Jupiter"},
        {"BTPostAnt1", "Vorige Konjunktion"}}},
      {kEnglish,
       {{"EDLocal", "Place"},
        {"EDLatitude", "Latitude"},
        {"BTHoraria", "Chart of Now"},
        {"BTPlanCj6", "Pluto"}}},
  };
  for (const auto& c : cases) {
    ws->language.initialise(c.language);
    for (int mode : {1, 20, 100, 101, 103}) {
      TfEntDados entry(*ws, *window, mode, mode == 1 ? 1 : 2);
      EXPECT_EQ(controlsNotDescribed(entry), "") << c.language << " mode " << mode;
      if (mode != 103) continue;
      for (auto [control, name] : c.names)
        EXPECT_EQ(accessibleName(entry.findChild<QWidget*>(control)), name) << control;
    }
  }
  // A phase button says its phase.
  ws->language.initialise(kEnglish);
  TfEntDados phases(*ws, *window, 100, 2);
  QStringList spoken;
  for (QToolButton* b : phases.findChild<QFrame*>("PNPlanSigLua")->findChildren<QToolButton*>())
    spoken << accessibleName(b);
  EXPECT_EQ(spoken, QStringList({"New Moon", "First Quarter", "Full Moon", "Last Quarter"}));
}

TEST(DataEntryRules, HistoryMasksAndTheMomentOfNow) {
  std::vector<BirthData> history;
  for (int i = 0; i < 101; ++i) {
    BirthData b;
    b.name = std::to_string(i);
    addToHistory(history, b);
  }
  ASSERT_EQ(history.size(), 100u);
  EXPECT_EQ(history.front().name, "1");
  EXPECT_EQ(history.back().name, "100");

  EXPECT_STREQ(enabledFields(1), "1111111");
  EXPECT_STREQ(enabledFields(20), "0101111");
  EXPECT_STREQ(enabledFields(104), "1100100");

  // The chart of now is UTC written in the zone shown: 15h UT is noon at 03.00 W in July too.
  const QDateTime utc(QDate(2026, 7, 1), QTime(15, 0), Qt::UTC);
  EXPECT_EQ(momentInZone(utc, "03.00 W"), std::make_pair(std::string("01.07.2026"), std::string("12:00:00")));
  EXPECT_EQ(momentInZone(utc, "05.30 E").second, "20:30:00");
}

}  // namespace
}  // namespace velorin

namespace velorin {
namespace {

// The phase and ingress charts from the dialog in their modes: the button pressed chooses the
// phase, or the body and the sign; the main window shows the chart of the moment found.
TEST(DataEntrySearchedCharts, PhaseAndIngressFromTheChoicePanel) {
  ProgramHome home;
  auto ws = startWorkstation(home);
  ASSERT_NE(ws, nullptr);
  TFormP window(*ws);
  ASSERT_EQ(window.showNatal(sampleBirthEntry()), EntryRefusal::None);
  struct Case {
    int mode, param1, param2;
    int body;
    double longitude;  // where the body stands at the moment found
  };
  for (const Case& c : {Case{100, 2, 0, kMoon, -1}, Case{101, 2, 2, kMoon, 30}}) {
    TfEntDados dialog(*ws, window, c.mode, 2, c.mode == 101 ? 1 : 0);
    auto* panel = dialog.findChild<QFrame*>("PNPlanSigLua");
    ASSERT_NE(panel, nullptr);
    // Press the buttons of the case: the phase, or the Moon and Taurus.
    QList<QToolButton*> buttons = panel->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), c.mode == 100 ? 4 : 14);
    buttons[c.mode == 100 ? c.param1 : 1]->click();
    if (c.mode == 101) buttons[2 + c.param2 - 1]->click();
    dialog.findChild<QLineEdit*>("EDData")->setText("01.01.2027");
    if (const char* folder = std::getenv("VELORIN_LOOK"))
      dialog.grab().save(QString(folder) + "/entry-" + QString::number(c.mode) + ".png");
    ASSERT_EQ(dialog.calculate(), EntryRefusal::None) << c.mode;
    if (const char* folder = std::getenv("VELORIN_LOOK")) {
      window.resize(800, 482);
      window.grab().save(QString(folder) + "/chart-" + QString::number(c.mode) + ".png");
    }
    EXPECT_EQ(window.techniqueCode(), c.mode);
    const ChartRecord& chart = ws->workspace->slot(2);
    if (c.mode == 100) {
      const double elongation = std::fmod(chart.positions.longitude[kMoon] - chart.positions.longitude[kSun] + 720, 360);
      EXPECT_NEAR(elongation, 180, 0.01);
    } else {
      EXPECT_NEAR(chart.positions.longitude[c.body], c.longitude, 0.01);
    }
  }
  shutDown(*ws);
}

}  // namespace
}  // namespace velorin
