// The launcher driven offscreen over a real start-up, with the main window below it: the first
// activation, the language cycle, Enter for a new chart, the print commands, the layout of the
// bar, the flush timer, and quitting with the shut-down.
#include "ui/launcher.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTextBrowser>
#include <QPushButton>
#include <QTabWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>

#include "config/ini_store.h"
#include "program_home.h"
#include "small_disk.h"
#include "ui/about_box.h"
#include "ui/data_entry.h"
#include "ui/main_window.h"
#include "ui/tables_dialog.h"

namespace velorin {
namespace {

// A field of what poppler's pdfinfo says of a PDF file ("Pages", "Title"); empty when unreadable.
QString pdfInfo(const QString& pdf, const QString& field) {
  QProcess p;
  p.start("pdfinfo", {pdf});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  const QRegularExpression line("^" + field + R"(:\s+(.*)$)", QRegularExpression::MultilineOption);
  return line.match(QString::fromUtf8(p.readAllStandardOutput())).captured(1).trimmed();
}

// The text of a PDF file, as poppler's pdftotext reads it.
QString pdfText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {pdf, "-"});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A launcher and its main window over a start-up in a program folder.
struct Windows {
  explicit Windows(const ProgramHome& home) : ws(startWorkstation(home)) {
    if (!ws) return;
    launcher = std::make_unique<TFormB>(*ws);
    main = std::make_unique<TFormP>(*ws);
    launcher->setMainWindow(main.get());
  }
  ~Windows() {
    if (launcher) launcher->setMainWindow(nullptr);
    main.reset();
    launcher.reset();
    if (ws) shutDown(*ws);
  }
  std::unique_ptr<Workstation> ws;
  std::unique_ptr<TFormB> launcher;
  std::unique_ptr<TFormP> main;
};

class Launcher : public ::testing::Test {
 protected:
  void SetUp() override {
    w = std::make_unique<Windows>(home);
    ASSERT_NE(w->ws, nullptr);
    ws = w->ws.get();
    launcher = w->launcher.get();
    main = w->main.get();
  }
  void TearDown() override { w.reset(); }

  QString hint(const char* button) const {
    return launcher->findChild<QToolButton*>(button)->toolTip();
  }

  ProgramHome home;
  std::unique_ptr<Windows> w;
  Workstation* ws = nullptr;
  TFormB* launcher = nullptr;
  TFormP* main = nullptr;
};

TEST_F(Launcher, FirstActivationShowsTheStartUpChartOnce) {
  // "MapaInicial" 1 as shipped: the chart of now, named in the interface language.
  launcher->show();
  launcher->firstActivation();
  EXPECT_TRUE(launcher->activated());
  EXPECT_TRUE(launcher->chartComputed());
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(QString::fromStdString(ws->workspace->natal().birth.name),
            ws->language.text("Mapa de Agora"));
  EXPECT_EQ(ws->chartHistory.back().name, ws->workspace->natal().birth.name);
  EXPECT_EQ(hint("BTFim"), "Sair do Velorin");
  // Once only: a chart computed since is not replaced.
  ASSERT_EQ(main->showNatal(sampleBirthEntry()), EntryRefusal::None);
  launcher->firstActivation();
  EXPECT_EQ(ws->workspace->natal().birth.name, "Teste");
}

// Qt's own dialogs follow the interface language: a message box's buttons, the print dialog.
TEST_F(Launcher, QtsOwnDialogsSpeakTheInterfaceLanguage) {
  const struct {
    int language;
    const char* yes;
  } cases[] = {{kGerman, "&Ja"}, {kFrench, "&Oui"}, {kPortuguesePortugal, "&Sim"}, {kEnglish, "&Yes"}};
  for (const auto& c : cases) {
    launcher->chooseLanguage(c.language);
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), c.yes) << c.language;
  }
  launcher->chooseLanguage(kPortugueseBrazil);
}

TEST_F(Launcher, TheLanguageCycleChangesTheCaptionsOfBothWindows) {
  launcher->firstActivation();
  EXPECT_EQ(ws->language.language(), kPortugueseBrazil);
  // A press on the language button takes the next language of the cycle.
  const int cycle[] = {kPortuguesePortugal, kGerman, kEnglish, kSpanish, kFrench, kItalian,
                       kPortugueseBrazil};
  QToolButton* languages = launcher->findChild<QToolButton*>("BTIdiomas");
  for (int expected : cycle) {
    languages->click();
    EXPECT_EQ(ws->language.language(), expected);
    EXPECT_EQ(ws->desktop.language, expected);
    EXPECT_TRUE(launcher->findChild<QAction*>(QString("imIdioma%1").arg(expected))->isChecked());
  }
  // German from the menu: the launcher's hints and items and the main window's captions.
  launcher->findChild<QAction*>("imIdioma6")->trigger();
  EXPECT_EQ(hint("BTFim"), "Velorin beenden");
  EXPECT_EQ(hint("BTMinimizar"), "Minimieren");
  EXPECT_EQ(launcher->findChild<QAction*>("imNovoMapa")->text(), ws->language.text("imNovo Mapa"));
  EXPECT_EQ(launcher->findChild<QMenu*>("imConjuncoes")->title(), "Konjunktionen");
  auto* results = main->findChild<QTabWidget*>("PCResultMapaG");
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->tabText(0), ws->language.text("Aspectos"));
  EXPECT_NE(results->tabText(0), "Aspectos");

  // A technique chart on screen gives way to the natal chart, computed again.
  ws->workspace->techniqueCode = 20;
  ws->workspace->setCurrentSlot(2);
  launcher->findChild<QAction*>("imIdioma1")->trigger();
  EXPECT_EQ(hint("BTFim"), "Exit Velorin");
  EXPECT_EQ(ws->workspace->techniqueCode, 1);
  EXPECT_EQ(ws->workspace->currentSlot(), 1);
  EXPECT_EQ(ws->workspace->techniqueParam, 1);
  EXPECT_NE(ws->workspace->natal().jdUT, 0.0);
}

// Runs an action that opens a modal dialog, which is looked at and closed from inside its own
// loop. Returns what `look` said of it; empty when no dialog opened.
QString modalOpenedBy(const std::function<void()>& action,
                      const std::function<QString(QWidget*)>& look) {
  QString seen;
  int tries = 0;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      seen = look(modal);
      modal->close();
    } else if (++tries > 250) {
      poll.stop();
    }
  });
  poll.start();
  action();
  return seen;
}

TEST_F(Launcher, EnterAndTheFilesButtonOpenTheirDialogs) {
  ws->settings->display.startChart = 0;  // no start-up chart
  launcher->print = [](const PrintRequest&) {};
  launcher->updateCommands();
  ASSERT_TRUE(launcher->button(11)->isEnabled());
  launcher->show();
  launcher->activateWindow();
  launcher->setFocus();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  const QString entry = modalOpenedBy([&] { QApplication::sendEvent(launcher, &enter); },
                                      [&](QWidget* modal) {
                                        // The commands are held while the dialog runs.
                                        EXPECT_FALSE(launcher->button(11)->isEnabled());
                                        auto* d = qobject_cast<TfEntDados*>(modal);
                                        return d ? QString("mode %1").arg(d->mode()) : QString();
                                      });
  EXPECT_EQ(entry, "mode 1");
  EXPECT_TRUE(launcher->button(1)->isEnabled());

  const QString files = modalOpenedBy([&] { launcher->button(2)->click(); },
                                      [](QWidget* modal) { return modal->objectName(); });
  EXPECT_EQ(files, "TfArquivos");
  EXPECT_FALSE(main->busy());
}

// The help menu's "About..." opens the about box with the credits in the interface language;
// Esc closes it.
TEST_F(Launcher, AboutFromTheHelpMenuShowsTheCreditsAndClosesWithEsc) {
  ws->language.initialise(kGerman);
  launcher->show();
  launcher->findChild<QAction*>("imSobre")->trigger();
  QPointer<TfSobre> about = launcher->findChild<TfSobre*>();
  ASSERT_NE(about, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
  EXPECT_EQ(about->windowTitle(), QString::fromUtf8("Über"));
  EXPECT_TRUE(about->credits()->toPlainText().contains("Einstellungsdateien\nSimpleIni\nMIT"));
  QTest::keyClick(about, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(!about || !about->isVisible());
}

TEST_F(Launcher, CommandsOpenTheDataEntryModesTheyName) {
  struct Opened {
    int mode, slot, param1;
  };
  std::vector<Opened> opened;
  launcher->openDataEntry = [&](int mode, int slot, int param1, int) {
    opened.push_back({mode, slot, param1});
    return false;
  };
  launcher->findChild<QToolButton*>("BTNovoMapa")->click();
  launcher->findChild<QAction*>("imNovoMapa")->trigger();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].mode, 1);
  EXPECT_EQ(opened[0].slot, 1);

  // A command is enabled exactly when its technique computes in the dialog.
  const struct {
    const char* control;
    int mode;
  } commands[] = {{"BTNovoMapa", 1},        {"BTSinastria", 30},
                  {"BTRevolucao", 20},      {"imFasesLua", 100},
                  {"imIngresso", 101},      {"imConjuncoesDesenvolvimento", 104},
                  {"imConjuncoesMapa", 103}};
  for (const auto& c : commands) {
    QObject* control = launcher->findChild<QObject*>(c.control);
    ASSERT_NE(control, nullptr) << c.control;
    EXPECT_EQ(control->property("enabled").toBool(), dataEntryModeAvailable(c.mode)) << c.control;
  }
  // "Repõe Radical" computes the natal chart of slot 1 without the dialog.
  launcher->findChild<QAction*>("imRepoeRadical")->trigger();
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_TRUE(launcher->chartComputed());
  EXPECT_EQ(ws->workspace->techniqueCode, 1);
}

TEST_F(Launcher, PrintCommandsWaitForTheFirstChart) {
  std::vector<PrintRequest> printed;
  std::vector<bool> colourWhilePrinting;
  launcher->print = [&](const PrintRequest& r) {
    printed.push_back(r);
    colourWhilePrinting.push_back(ws->settings->print.colour);
  };
  launcher->updateCommands();
  auto enabled = [&](const char* name) { return launcher->findChild<QAction*>(name)->isEnabled(); };
  EXPECT_FALSE(enabled("imImpressao"));
  EXPECT_FALSE(enabled("imImprimePreto"));
  EXPECT_TRUE(enabled("imRepoeRadical"));

  launcher->firstActivation();
  EXPECT_TRUE(enabled("imImpressao"));
  EXPECT_TRUE(enabled("imImprimePreto"));

  // The print button prints the technique shown; "Imprime em Preto" prints in black once.
  launcher->findChild<QToolButton*>("BTImpressao")->click();
  launcher->findChild<QAction*>("imImprimePreto")->trigger();
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0].techniqueCode, 1);
  EXPECT_EQ(printed[0].slot, 1);
  EXPECT_FALSE(printed[0].black);
  EXPECT_TRUE(printed[1].black);
  EXPECT_TRUE(colourWhilePrinting[0]);
  EXPECT_FALSE(colourWhilePrinting[1]);
  EXPECT_TRUE(ws->settings->print.colour);
}

TEST_F(Launcher, ThePrintButtonPrintsThePageShownThroughThePrintJob) {
  launcher->firstActivation();
  const QString file = QString::fromStdString((home.path() / "printed.pdf").string());
  QPrinter& printer = launcher->printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  launcher->findChild<QToolButton*>("BTImpressao")->click();
  QFile pdf(file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // One sheet, named for the spooler after the technique and the chart.
  EXPECT_EQ(pdfInfo(file, "Pages"), "1");
  const QString title = pdfInfo(file, "Title");
  EXPECT_TRUE(title.startsWith("Velorin- ")) << title.toStdString();
  EXPECT_TRUE(title.endsWith("[" + QString::fromStdString(ws->workspace->natal().birth.name) + "]"));
  // The window is live and the colour setting as it was.
  EXPECT_FALSE(main->busy());
  EXPECT_TRUE(launcher->button(11)->isEnabled());
  EXPECT_TRUE(ws->settings->print.colour);
}

// Every print job goes through the print dialog on a printer of its own. One that cannot start
// (no printer set up, a file in a folder that does not exist) says so in words and leaves the next
// job whole: the table of the tables dialog fails, then the chart prints to a readable PDF file.
TEST_F(Launcher, AFailedPrintIsReportedAndTheNextPrintsToPdf) {
  launcher->firstActivation();
  QString file;  // what the print dialog picks: a PDF file, or (empty) nothing at all
  int dialogs = 0;
  launcher->choosePrinter = [&](QPrinter& p) {
    ++dialogs;
    p.setOutputFormat(QPrinter::PdfFormat);
    if (!file.isEmpty()) p.setOutputFileName(file);
    return true;
  };
  const QString failed = ws->language.text("MsgImpressaoFalhou");

  launcher->updateCommands();
  launcher->findChild<QToolButton*>("BTTabelas")->click();
  ASSERT_NE(launcher->tablesDialog(), nullptr);
  QTest::mouseClick(launcher->tablesDialog()->findChild<QPushButton*>("BTImprTabelas"), Qt::LeftButton);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(launcher->printFailure(), failed + "\n" + ws->language.text("MsgSemImpressora"));
  launcher->tablesDialog()->close();
  QApplication::processEvents();

  const QString nowhere = QString::fromStdString((home.path() / "missing" / "chart.pdf").string());
  file = nowhere;
  launcher->findChild<QToolButton*>("BTImpressao")->click();
  EXPECT_EQ(launcher->printFailure(), failed + "\n" + nowhere);

  file = QString::fromStdString((home.path() / "chart.pdf").string());
  launcher->findChild<QToolButton*>("BTImpressao")->click();
  EXPECT_EQ(dialogs, 3);
  EXPECT_TRUE(launcher->printFailure().isEmpty()) << launcher->printFailure().toStdString();
  EXPECT_EQ(pdfInfo(file, "Pages"), "1");
  EXPECT_TRUE(pdfText(file).contains(QString::fromStdString(ws->workspace->natal().birth.name)));
  EXPECT_FALSE(main->busy());
  EXPECT_TRUE(launcher->button(11)->isEnabled());

  // Cancelling the dialog prints nothing.
  QFile::remove(file);
  launcher->choosePrinter = [](QPrinter&) { return false; };
  launcher->findChild<QToolButton*>("BTImpressao")->click();
  EXPECT_FALSE(QFile::exists(file));
}

// In the Hindu zodiac, with the Hindu panel's Jyotish page shown, the page printed is the
// Jyotish page: D1 and D9, the dasha in force, the ashtakavarga.
TEST_F(Launcher, TheJyotishPageShownIsThePagePrinted) {
  launcher->firstActivation();
  ws->workspace->zodiacType = 2;
  ASSERT_EQ(main->showNatal(sampleBirthEntry()), EntryRefusal::None);
  auto* pages = main->findChild<QTabWidget*>("PCResultHindu");
  ASSERT_NE(pages, nullptr);
  pages->setCurrentWidget(main->findChild<QWidget*>("TSJyotish"));
  const QString file = QString::fromStdString((home.path() / "jyotish.pdf").string());
  launcher->choosePrinter = [&](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(file);
    return true;
  };
  launcher->findChild<QToolButton*>("BTImpressao")->click();
  const QString text = pdfText(file);
  for (const char* words : {"D1 Rasi", "D9 Navamsa", "Mahadasha", "SAV", "337"}) EXPECT_TRUE(text.contains(words)) << words;
  // Another page of the panel prints the chart page as before.
  pages->setCurrentIndex(pages->indexOf(main->findChild<QWidget*>("TSCasasH")));
  launcher->findChild<QToolButton*>("BTImpressao")->click();
  EXPECT_FALSE(pdfText(file).contains("Mahadasha"));
}

// A chart printed into a PDF file on a full disk is reported as failed and the file it would
// have replaced keeps every byte; with room again, the page replaces it.
TEST_F(Launcher, APdfPrintOnAFullDiskKeepsTheOldFile) {
  velorin::testing::SmallDisk disk(home.path() / "out", "size=256k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.why();
  launcher->firstActivation();
  const QString file = QString::fromStdString((home.path() / "out" / "chart.pdf").string());
  launcher->choosePrinter = [&](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(file);
    return true;
  };
  {
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old page\n");
  }
  disk.fill();
  launcher->findChild<QToolButton*>("BTImpressao")->click();
  EXPECT_EQ(launcher->printFailure(), ws->language.text("MsgImpressaoFalhou") + "\n" + file);
  QFile old(file);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "the old page\n");
  EXPECT_EQ(QDir(QString::fromStdString((home.path() / "out").string())).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"chart.pdf", "filler"}));

  std::filesystem::remove(home.path() / "out" / "filler");
  launcher->findChild<QToolButton*>("BTImpressao")->click();
  EXPECT_TRUE(launcher->printFailure().isEmpty()) << launcher->printFailure().toStdString();
  EXPECT_EQ(pdfInfo(file, "Pages"), "1");
}

TEST(LauncherPrint, TheSlotAndPageFollowTheTechnique) {
  const struct {
    int code, current, slot, second;
  } cases[] = {{1, 1, 1, 0},  {61, 2, 1, 0},  {20, 2, 1, 2}, {31, 3, 1, 2},
               {30, 2, 2, 0}, {100, 2, 2, 0}, {104, 2, 2, 0}};
  for (const auto& c : cases) {
    const PrintRequest r = techniquePrint(c.code, c.current);
    EXPECT_EQ(r.slot, c.slot) << c.code;
    EXPECT_EQ(r.secondSlot, c.second) << c.code;
  }
  EXPECT_EQ(subViewPrint(111, 1).currentSlot, 0);  // the harmonic chart lives in slot 0
  EXPECT_EQ(subViewPrint(112, 1).pageKind, 4);
  EXPECT_EQ(subViewPrint(115, 2).pageKind, 21);
  EXPECT_STREQ(subViewKey(114), "Pontos Arabicos");
}

TEST_F(Launcher, ResizingReLaysOutTheButtonsWithTheRightGroupFlushRight) {
  const LauncherLayout& l = launcher->layout();
  EXPECT_EQ(l.barHeight, 64);  // "Frm" of the shipped form layout
  EXPECT_EQ(l.arrowWidth, 60);
  launcher->show();
  for (int width : {1200, 1600, 900}) {
    launcher->resize(width, launcher->height());
    QToolButton* quit = launcher->button(16);
    EXPECT_EQ(quit->x() + quit->width(), width - 1) << width;
    for (int n = 9; n < 16; ++n)
      EXPECT_EQ(launcher->button(n)->x() + launcher->button(n)->width(),
                launcher->button(n + 1)->x() - 1)
          << width << " button " << n;
    for (int n = 1; n < 8; ++n)
      EXPECT_EQ(launcher->button(n + 1)->x(),
                launcher->button(n)->x() + launcher->button(n)->width() + 1);
    EXPECT_EQ(launcher->button(1)->x(), 5);
    EXPECT_EQ(launcher->button(1)->width(), l.arrowWidth);
    EXPECT_EQ(launcher->button(2)->width(), l.normalWidth);
    EXPECT_EQ(launcher->button(1)->y(), l.buttonTop);
  }
  // Buttons 7 to 10 are not shown.
  for (int n = 1; n <= kLauncherButtonCount; ++n)
    EXPECT_EQ(launcher->button(n)->isVisibleTo(launcher), n < 7 || n > 10) << n;
  // However narrow the screen (or large the scale), no button lies over another.
  launcher->resize(300, launcher->height());
  for (int a = 1; a <= kLauncherButtonCount; ++a)
    for (int b = a + 1; b <= kLauncherButtonCount; ++b)
      if (launcher->button(a)->isVisibleTo(launcher) && launcher->button(b)->isVisibleTo(launcher)) {
        EXPECT_FALSE(launcher->button(a)->geometry().intersects(launcher->button(b)->geometry())) << a << " " << b;
      }
}

TEST_F(Launcher, EveryTenthTickFlushesTheTables) {
  launcher->timer()->stop();
  for (int i = 0; i < 9; ++i) launcher->tick();
  EXPECT_EQ(launcher->flushes(), 0);
  launcher->tick();
  EXPECT_EQ(launcher->flushes(), 1);
  EXPECT_EQ(launcher->ticks(), 0);
  for (int i = 0; i < 10; ++i) launcher->tick();
  EXPECT_EQ(launcher->flushes(), 2);
}

TEST_F(Launcher, QuittingWritesTheLastChartThatTheNextStartShows) {
  launcher->show();
  launcher->firstActivation();
  // A chart as the data-entry dialog leaves it: computed and in the history.
  ASSERT_EQ(main->showNatal(sampleBirthEntry()), EntryRefusal::None);
  addToHistory(ws->chartHistory, ws->workspace->natal().birth);
  launcher->findChild<QToolButton*>("BTFim")->click();
  EXPECT_FALSE(launcher->isVisible());
  EXPECT_FALSE(main->isVisible());
  w.reset();  // the shut-down

  IniStore ini;
  ASSERT_TRUE(ini.load(home.folder() + "_CFG/V0.INI"));
  EXPECT_EQ(ini.readString("Último Mapa", "Nome", ""), "Teste");
  ini.writeInt("Display", "MapaInicial", 3);
  ASSERT_TRUE(ini.save(home.folder() + "_CFG/V0.INI"));

  Windows next(home);
  ASSERT_NE(next.ws, nullptr);
  next.launcher->firstActivation();
  EXPECT_EQ(next.ws->workspace->natal().birth.name, "Teste");
  EXPECT_EQ(next.ws->workspace->natal().birth.dateText, "+15.03.1985");
  EXPECT_TRUE(next.main->windowTitle().contains("Teste"));
}

TEST(LauncherFlags, EachLanguageHasItsOwnFlag) {
  for (int a = 0; a < kLanguageCount; ++a)
    for (int b = a + 1; b < kLanguageCount; ++b) EXPECT_NE(flagImage(a), flagImage(b)) << a << b;
}

}  // namespace
}  // namespace velorin
