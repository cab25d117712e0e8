// The roads by which a user casts a chart in the workstation, worked with keys and clicks as a
// user works them: a stored chart opened from the chart files, a place typed and left, a time
// typed without seconds, the keyboard's shortcuts. Each chart the window then holds is compared
// with the one `velorin chart` casts for the same data, read back through Ctrl+C.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <set>

#include "app/chart_copy.h"
#include "app/workstation.h"
#include "data/atlas.h"
#include "data/captions.h"
#include "data/chart_database.h"
#include "modal_dialog.h"
#include "program_home.h"
#include "workstation_windows.h"
#include "ui/data_entry.h"
#include "ui/launcher.h"
#include "ui/main_window.h"

namespace velorin {
namespace {

// "Teste Paulista": São Paulo in its summer time of 1985.
BirthData paulista() {
  BirthData b;
  b.name = "Teste Paulista";
  b.place = "São Paulo";
  b.dateText = "+15.12.1985";
  b.timeText = "14:00:00";
  b.month = 12;
  b.zoneText = "02.00 W";
  b.daylightSaving = true;
  b.latitudeText = "23.33.00 S";
  b.longitudeText = "046.38.00 W";
  return b;
}

class WindowRoads : public testing::WorkstationWindows {
 protected:
  void arrange() override { installChartCopy(*main, *ws); }
  // What `velorin chart ... --json` prints over the same program folder.
  std::string commandLineJson(const std::vector<std::string>& args) {
    QStringList list{"--home", QString::fromStdString(home.folder()), "chart"};
    for (const std::string& a : args) list << QString::fromStdString(a);
    list << "--json";
    QProcess velorin;
    velorin.start(VELORIN_EXECUTABLE, list);
    EXPECT_TRUE(velorin.waitForFinished(60000));
    EXPECT_EQ(velorin.exitCode(), 0) << velorin.readAllStandardError().toStdString();
    return velorin.readAllStandardOutput().toStdString();
  }
  // Ctrl+C in the main window, read back from the clipboard.
  std::string copiedJson() {
    QApplication::clipboard()->clear();
    activate(main.get());
    QTest::keyClick(main.get(), Qt::Key_C, Qt::ControlModifier);
    return QApplication::clipboard()->mimeData()->data("application/json").toStdString();
  }
};

TEST_F(WindowRoads, AStoredChartOpenedFromTheChartFilesIsTheCommandLinesChart) {
  ASSERT_GT(ws->charts->storeChart(paulista(), 0), 0);
  ASSERT_TRUE(ws->charts->flush());
  const std::string expected = commandLineJson({"--stored", "Teste Paulista"});
  for (const bool byEnter : {true, false}) {
    ASSERT_EQ(main->showNatal(sampleBirthEntry()), EntryRefusal::None);
    activate(main.get());
    // Ctrl+O from the main window: the chart files with the focus in the name search.
    const bool opened = whileModal(
        [&] { QTest::keyClick(main.get(), Qt::Key_O, Qt::ControlModifier); },
        [&](QWidget* files) {
          auto* search = files->findChild<QLineEdit*>("EDChaveMapas");
          ASSERT_NE(search, nullptr);
          EXPECT_EQ(QApplication::focusWidget(), search);
          QTest::keyClicks(search, "Teste Paul");
          if (byEnter) {
            QTest::keyClick(search, Qt::Key_Return);
            return;
          }
          // A double click is a press and a release followed by the double-click event.
          auto* grid = files->findChild<QListView*>("DGMapas");
          const QPoint at = grid->visualRect(grid->currentIndex()).center();
          QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
          QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
          QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        });
    ASSERT_TRUE(opened);
    const ChartRecord& natal = ws->workspace->natal();
    ASSERT_EQ(natal.birth.name, "Teste Paulista") << byEnter;
    // Ascendant 06°58' Aries and Midheaven 06°59' Capricorn: the sidereal time of the birth.
    EXPECT_NEAR(natal.longitude()[11], 6.97, 0.02) << byEnter;
    EXPECT_NEAR(natal.longitude()[12], 276.98, 0.02) << byEnter;
    EXPECT_EQ(copiedJson(), expected) << byEnter;
    // "Restaurar mapa natal" casts it the same once more.
    launcher->findChild<QAction*>("imRepoeRadical")->trigger();
    EXPECT_EQ(copiedJson(), expected) << byEnter;
  }
}

TEST_F(WindowRoads, CtrlNOpensTheDataEntryWithTheFocusInTheName) {
  QString focused;
  ASSERT_TRUE(whileModal([&] { QTest::keyClick(main.get(), Qt::Key_N, Qt::ControlModifier); },
                         [&](QWidget*) {
                           if (QWidget* f = QApplication::focusWidget()) focused = f->objectName();
                         }));
  EXPECT_EQ(focused, "EDNome");
}

// Ctrl+P prints the page shown, Ctrl+S stores the chart, Ctrl+Tab and Ctrl+Shift+Tab go from
// technique tab to technique tab, each from the main window as from the launcher's commands.
TEST_F(WindowRoads, KeysPrintStoreAndStepThroughTheTechniqueTabs) {
  std::vector<int> printed;
  launcher->print = [&](const PrintRequest& r) { printed.push_back(r.techniqueCode); };
  launcher->updateCommands();
  activate(main.get());
  QTest::keyClick(main.get(), Qt::Key_P, Qt::ControlModifier);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0], 1);

  const int charts = ws->charts->chartCount();
  QTest::keyClick(main.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(ws->charts->chartCount(), charts + 1);
  EXPECT_GT(ws->charts->findByName("Teste"), 0);

  QTest::keyClick(main.get(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(main->techniqueCode(), 60);  // "Primárias", the next tab
  QTest::keyClick(main.get(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(main->techniqueCode(), 1);
}

class EntryRoads : public WindowRoads {
 protected:
  void SetUp() override {
    WindowRoads::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    dialog = std::make_unique<TfEntDados>(*ws, *main, 1, 1);
    dialog->show();
    activate(dialog.get());
  }
  void TearDown() override {
    dialog.reset();
    WindowRoads::TearDown();
  }
  template <class T = QLineEdit>
  T* field(const char* name) {
    T* found = dialog->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Keys typed into a field as a user types them, over what it held.
  void typeInto(const char* name, const QString& keys) {
    QLineEdit* edit = field(name);
    edit->setFocus();
    edit->clear();
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, keys);
  }
  std::unique_ptr<TfEntDados> dialog;
};

TEST_F(EntryRoads, APlaceTypedIsAppliedWhenTheFieldIsLeftOrTheChartComputed) {
  ASSERT_TRUE(ws->atlas->findExact("Rio de Janeiro"));
  const AtlasPlace rio = ws->atlas->currentPlace();
  enum class Leave { Tab, ClickOnTheEntry, Calculate, Enter };
  for (const Leave leave : {Leave::Tab, Leave::ClickOnTheEntry, Leave::Calculate, Leave::Enter}) {
    dialog = std::make_unique<TfEntDados>(*ws, *main, 1, 1);
    dialog->show();
    activate(dialog.get());
    typeInto("EDNome", "Carioca");
    typeInto("EDLocal", "Rio de Janeiro");
    auto* list = field<QListWidget>("DB_GEntLocal");
    ASSERT_NE(list->currentItem(), nullptr);
    switch (leave) {
      case Leave::Tab: QTest::keyClick(field("EDLocal"), Qt::Key_Tab); break;
      case Leave::ClickOnTheEntry:
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->currentItem()).center());
        break;
      case Leave::Calculate: break;
      case Leave::Enter: QTest::keyClick(field("EDLocal"), Qt::Key_Return); break;
    }
    if (leave != Leave::Calculate && leave != Leave::Enter) {
      EXPECT_EQ(field("EDLatitude")->text().toStdString(), rio.latitudeText()) << int(leave);
      EXPECT_EQ(field("EDLongitude")->text().toStdString(), rio.longitudeText()) << int(leave);
    }
    if (leave != Leave::Enter) QTest::mouseClick(field<QPushButton>("BTOK"), Qt::LeftButton);
    ASSERT_EQ(dialog->result(), QDialog::Accepted) << int(leave);
    const BirthData& b = ws->workspace->natal().birth;
    EXPECT_EQ(b.latitudeText, rio.latitudeText()) << int(leave);
    EXPECT_EQ(b.longitudeText, rio.longitudeText()) << int(leave);
    EXPECT_EQ(copiedJson(), commandLineJson({"--name", "Carioca", "--place", "Rio de Janeiro",
                                             "--date", b.dateText, "--time", b.timeText}))
        << int(leave);
  }
}

TEST_F(EntryRoads, APlaceTheAtlasLacksIsRefusedAndNeverComputed) {
  const double before = ws->workspace->natal().jdUT;
  typeInto("EDLocal", "Xyzzyville");
  QTest::keyClick(field("EDLocal"), Qt::Key_Tab);
  EXPECT_TRUE(field("EDLocal")->hasFocus());
  EXPECT_EQ(field("EDLocal")->text(), "Xyzzyville");
  EXPECT_EQ(field<QLabel>("LBAviso")->text(),
            ws->language.text("LocalDesconhecido").arg("Xyzzyville"));
  EXPECT_EQ(dialog->calculate(), EntryRefusal::Place);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(ws->workspace->natal().jdUT, before);
}

TEST_F(EntryRoads, ATimeTypedWithoutSecondsIsTaken) {
  for (const char* typed : {"14:00", "1400"}) {
    typeInto("EDHora", typed);
    QTest::keyClick(field("EDHora"), Qt::Key_Tab);
    EXPECT_EQ(field("EDHora")->text(), "14:00:00") << typed;
    EXPECT_FALSE(field("EDHora")->hasFocus()) << typed;
  }
  typeInto("EDHora", "25:00");
  QTest::keyClick(field("EDHora"), Qt::Key_Tab);
  EXPECT_TRUE(field("EDHora")->hasFocus());
  EXPECT_EQ(field("EDHora")->displayText(), "25:00:__");
  EXPECT_FALSE(field<QLabel>("LBAviso")->text().isEmpty());
  typeInto("EDHora", "14:00");
  QTest::keyClick(field("EDHora"), Qt::Key_Return);  // Enter computes from any field
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(ws->workspace->natal().birth.timeText, "14:00:00");
}

// Alt + the underlined letter of each label takes the focus to its field; no two alike.
TEST_F(EntryRoads, EveryLabelHasItsOwnAcceleratorInEveryLanguage) {
  const char* labels[] = {"LBNome",  "LBData",     "LBHora",     "LBLocal",
                          "LBFuso",  "LBLatitude", "LBLongitude"};
  for (int language = 0; language < 7; ++language) {
    ws->language.initialise(language);
    TfEntDados entry(*ws, *main, 1, 1);
    std::set<QChar> letters;
    QString all;
    for (const char* name : labels) {
      const auto* label = entry.findChild<QLabel*>(name);
      ASSERT_NE(label, nullptr);
      const QString text = label->text();
      const int amp = text.indexOf('&');
      ASSERT_GE(amp, 0) << language << " " << name;
      EXPECT_NE(label->buddy(), nullptr) << name;
      EXPECT_TRUE(letters.insert(text[amp + 1].toUpper()).second) << language << " " << name;
      all += text[amp + 1].toUpper();
    }
    // No other control of the dialog takes one of those letters.
    for (const QAbstractButton* b : entry.findChildren<QAbstractButton*>()) {
      const int amp = b->text().indexOf('&');
      if (amp >= 0) {
        EXPECT_FALSE(letters.count(b->text()[amp + 1].toUpper())) << b->objectName().toStdString();
      }
    }
    if (language == 0) {
      EXPECT_EQ(all, "NDHLFTO");
    }
    if (const char* folder = std::getenv("VELORIN_LOOK")) {
      entry.show();
      entry.findChild<QLabel*>("LBAviso")->setText(ws->language.text("LocalDesconhecido").arg("Xyzzyville"));
      entry.grab().save(QString(folder) + "/entry-accelerators-" + QString::number(language) + ".png");
    }
  }
  ws->language.initialise(0);
  dialog = std::make_unique<TfEntDados>(*ws, *main, 1, 1);
  dialog->show();
  activate(dialog.get());
  QTest::keyClick(dialog.get(), Qt::Key_L, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), field("EDLocal"));
  QTest::keyClick(dialog.get(), Qt::Key_O, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), field("EDLongitude"));
}

// A chart file opened with the program (a double click in a file manager, `velorin FILE.aaf`):
// the workstation's options take it, and the chart files window offers it on its conversion
// page, the exchange format chosen by the file's name; "Converter" stores its charts.
TEST_F(WindowRoads, AChartFileOpenedWithTheProgramIsOfferedForImport) {
  const auto options = workstationOptions({"--home", "/tmp/h", "/tmp/Família.AAF"});
  ASSERT_TRUE(options.has_value());
  EXPECT_EQ(options->chartFile, "/tmp/Família.AAF");
  EXPECT_EQ(options->home, "/tmp/h");
  EXPECT_FALSE(workstationOptions({"notes.txt"}).has_value());

  const QString file = QString::fromStdString(home.folder()) + "/familia.aaf";
  QFile aaf(file);
  ASSERT_TRUE(aaf.open(QIODevice::WriteOnly));
  aaf.write("#A93:Nova,*,*,1.2.1990,10:00,Lisboa,P\n#B93:*,38n43,9w08,0hw00,0\n");
  aaf.close();
  const int charts = ws->charts->chartCount();
  ASSERT_TRUE(whileModal([&] { launcher->offerChartFileImport(file); }, [&](QWidget* files) {
    EXPECT_EQ(files->findChild<QTabWidget*>("PCArquivos")->currentWidget()->objectName(), "TSConversao");
    EXPECT_EQ(files->findChild<QLineEdit*>("EDOrigem")->text(), file);
    auto* convert = files->findChild<QPushButton*>("BTConverter");
    EXPECT_EQ(QApplication::focusWidget(), convert);
    QTest::mouseClick(convert, Qt::LeftButton);
  }));
  EXPECT_EQ(ws->charts->chartCount(), charts + 1);
  EXPECT_GT(ws->charts->findByName("Nova"), 0);
}

}  // namespace
}  // namespace velorin
