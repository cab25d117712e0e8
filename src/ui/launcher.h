#pragma once
// TFormB, the launcher: the thin bar across the top of the screen from which the user starts
// every chart and technique, prints, changes the language, gets help and quits. It is the
// application's main window: its first activation shows the start-up chart in the main window
// below it, its one-second timer flushes the tables every ten seconds, and closing it ends the
// message loop (the shut-down follows).
//
// Buttons are numbered 1..16 for the layout: 1..8 from the left, 16 down to 9 from the right.
// Commands whose windows or techniques are not built yet are present and disabled.
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>

#include "ui/splash.h"

class QAction;
class QMenu;
class QPrinter;
class QTimer;
class QToolButton;

namespace velorin {

struct Workstation;
class TFormP;
class TfArquivos;

inline constexpr int kLauncherButtonCount = 16;

// The object names of the buttons 1..16 (index 0 is button 1); the spare button 8 is
// "BTReserva".
const char* launcherButtonName(int number);
// Whether button 1..16 has a drop-down arrow (it owns a popup menu).
bool launcherButtonHasMenu(int number);

// The widths and heights of the bar, from section "TlBas" of the form layout file: "Frm" the
// client height, "BT" the top and height of the buttons, "BTNormal" and "BTSeta" the width of a
// button without and with a drop-down arrow.
struct LauncherLayout {
  int barHeight = 64;
  int buttonTop = 6;
  int buttonHeight = 50;
  int normalWidth = 46;
  int arrowWidth = 60;
};
LauncherLayout readLauncherLayout(const std::string& formLayoutFile);

// The left edge of each button 1..16 in a bar of `barWidth` pixels: 1..8 from x = 5, each one
// pixel after the previous one's right edge; 16 down to 9 from the right, the last ending one
// pixel before the bar's right edge, each earlier one ending one pixel before the next starts.
std::array<int, kLauncherButtonCount> launcherButtonLefts(const LauncherLayout& layout,
                                                          int barWidth);

// The language after `language` when the language button is pressed: Portuguese (Brazil),
// Portuguese (Portugal), German, English, Spanish, French, Italian, and round again.
int nextLanguage(int language);

// A language's flag, `width` x `height`, for the language menu and button (0..6 as "Idioma").
QImage flagImage(int language, int width = 22, int height = 15);

// What the launcher prints: the page of a technique from a slot (with a second chart for returns
// and the synastry family), or a sub-view page of slot 1; in black when asked.
struct PrintRequest {
  int techniqueCode = 1;
  int slot = 1;
  int secondSlot = 0;       // 2 for the return and synastry family pages, else 0
  int pageKind = 0;         // 0 the technique's page; 3, 4, 10, 11, 21 the sub-views 111..115
  int currentSlot = 1;      // the current slot while the page is printed
  bool black = false;       // "Imprime em Preto": the colour setting is off for this print only
};
// The page that prints the technique shown: the current slot for 30, 100, 101, 103 and 104,
// slot 1 otherwise, with slot 2 as second chart for 20 and 31..33.
PrintRequest techniquePrint(int techniqueCode, int currentSlot);
// The page of a sub-view 111..115 (harmonics, midpoints, stars, Arabic parts, the return
// Ascendant progression) of slot 1; the harmonic chart prints with slot 0 current.
PrintRequest subViewPrint(int subView, int currentSlot);
// The caption key of a sub-view's print item, "" outside 111..115.
const char* subViewKey(int subView);

class TfEventos;
class TfTabelas;

class TFormB : public QWidget {
  Q_OBJECT
 public:
  explicit TFormB(Workstation& ws, QWidget* parent = nullptr);
  ~TFormB() override;

  // The main window below the bar, once it exists (start-up creates it after the launcher).
  void setMainWindow(TFormP* window);
  TFormP* mainWindow() const { return main_; }
  // What the print commands print on: the system's default until the print dialog picks
  // another (a PDF file for the tests). Each job prints on a fresh printer set up as this one,
  // and the print dialog's choice is kept here for the next.
  QPrinter& printer();
  // The text of the last print that failed to start, empty after one that printed.
  const QString& printFailure() const { return printFailure_; }

  // The first activation: captions, the language's flag, and, when no chart has been computed
  // yet, the start-up chart of "MapaInicial". Runs once; later calls do nothing.
  void firstActivation();
  bool activated() const { return activated_; }
  // Whether a chart has been computed and shown since start.
  bool chartComputed() const { return chartComputed_; }

  // Commands.
  void newChart();      // BTNovoMapa, "&Novo mapa", Enter
  void restoreNatal();  // "&Repõe Radical"
  void chooseLanguage(int language);
  void cycleLanguage();                  // a press on BTIdiomas
  void openChartFiles(int chartId = 0);  // BTArquivos; the wheel menu's comments on a chart
  // The chart files window with an AAF or CSV file offered for import (a file opened with the
  // program).
  void offerChartFileImport(const QString& file);
  void printCurrent();                   // BTImpressao, "Mapa atual"
  int shownTechnique() const;
  void printSubView();                   // "Sub-opção"
  void showHelpIndex();                  // BTHelp, "&Índice"
  void showAbout();                      // "&Sobre..."
  void openEvents();                     // "imEventosCeu": the events of the sky
  // BTTabelas: the astrological tables of the natal chart, the current slot kept in slot 0 and
  // the technique and slot restored when the dialog closes.
  void openTables();
  TfTabelas* tablesDialog() const { return tables_; }
  void minimise();                       // BTMinimizar
  void quit();                           // BTFim
  // Shows or hides the bar for good ("Lancador" of the Desktop settings); hidden, its commands
  // stay in the main window's menu bar and tool bar.
  void setShown(bool shown);

  // Opens the data-entry dialog for a mode and slot; the dialog by default. Tests replace it.
  std::function<bool(int mode, int slot, int param1, int param2)> openDataEntry;
  // Prints a page. Unset until the print job exists: the print commands stay disabled then.
  std::function<void(const PrintRequest&)> print;
  // The print dialog of every print job, on the job's printer; false when cancelled (nothing is
  // printed then). The system's dialog, which offers printing to a PDF file, by default; on a
  // platform without a screen the printer as it is set up. Tests replace it.
  std::function<bool(QPrinter& printer)> choosePrinter;
  // Opens the configuration dialog on a page (1 the first, the print page otherwise). Unset
  // until the dialog exists: the first run then goes straight on.
  std::function<void(int page)> openConfiguration;

  // Lays the buttons out again for the bar's width.
  void layOutButtons();
  int minimumBarWidth() const;
  // Re-enables or disables the commands for the state now (chart computed, sub-view, busy).
  void updateCommands();
  // One tick of the one-second timer; every tenth flushes the tables.
  void tick();
  int ticks() const { return ticks_; }
  int flushes() const { return flushes_; }

  QToolButton* button(int number) const;
  QMenu* menu(const char* name) const;
  // Any command of the launcher by its object name: a menu item ("imNovoMapa"), a plain
  // button's action ("acArquivos"), or a menu's own action ("mnMundial").
  QAction* item(const char* name) const;
  QTimer* timer() const { return timer_; }
  const LauncherLayout& layout() const { return layout_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildButtons();
  // A command reached from any window: its shortcut works wherever it is offered.
  void addCommand(QAction* action);
  void buildMenus();
  void applyLanguage();
  void showLanguageFlag();
  void showStartUpChart();
  bool runDataEntry(int mode, int slot, int param1 = 0, int param2 = 0);
  // The chart files window, made ready by `prepare` before it is shown.
  void showChartFiles(const std::function<void(TfArquivos&)>& prepare);
  void setCommandsBusy(bool busy);
  void runPrint(PrintRequest request);
  // The print commands' own work: the printer set-up, or the page of a request on the printer.
  void printRequested(const PrintRequest& request);
  // A print that did not start, said in words: in a message box over `over`, and kept for
  // printFailure().
  void reportPrintFailure(const QPrinter& printer, QWidget* over);
  void onChartShown();
  void preparePrintMenu();

  Workstation& ws_;
  TFormP* main_ = nullptr;
  std::unique_ptr<QPrinter> printer_;
  QString printFailure_;
  LauncherLayout layout_;
  std::array<QToolButton*, kLauncherButtonCount> buttons_{};
  QWidget* logo_ = nullptr;
  QTimer* timer_ = nullptr;
  int ticks_ = 0;
  int flushes_ = 0;
  bool activated_ = false;
  bool chartComputed_ = false;
  bool commandsBusy_ = false;
  TfEventos* events_ = nullptr;  // the events window, made when first opened
  TfTabelas* tables_ = nullptr;  // the astrological tables while they are open
};

}  // namespace velorin
