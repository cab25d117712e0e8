/*
 * The launcher bar TFormB: a window across the top of the screen with speed buttons, some of them
 * with popup menus, a logo and a painted grey gradient. It owns the commands as actions.
 * installCommandBars lends them to the main window TFormP, and updateCommands enables them from
 * the state of the workstation and the main window. The free functions compute the button
 * positions from the form layout file, the flag icons and the print requests for a technique or
 * sub view. The constructor builds the buttons and menus; the first show or activation applies the
 * language and shows the start-up chart. A one-second timer flushes the chart table every tenth
 * tick, and closing the bar ends the application.
 */
#include "ui/launcher.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <numbers>

#include "config/form_layout.h"
#include "config/ini_store.h"
#include "data/captions.h"
#include "data/help_book.h"
#include "data/startup.h"
#include "ui/command_bars.h"
#include "ui/data_entry.h"
#include "ui/events_window.h"
#include "printing/pdf_file.h"
#include "printing/print_job.h"
#include "techniques/vedic_points.h"
#include "ui/tables_dialog.h"
#include "ui/window_memory.h"
#include "ui/context_help.h"
#include "ui/file_maintenance.h"
#include "ui/about_box.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/qt_translations.h"
#include "ui/startup_windows.h"

namespace velorin {

namespace {

// The name is the button's object name. A non-empty menu name gives the button an arrow part and
// the wider arrow width in the layout.
struct ButtonInfo {
  const char* name;
  const char* menu;  // the popup menu's name, "" for none
};

// Indexed by button number minus one. The menu names set here are also the menus' object names,
// through which captions and lookups find them.
const ButtonInfo kButtons[kLauncherButtonCount] = {
    {"BTNovoMapa", "PopupNovoMapa"},
    {"BTArquivos", ""},
    {"BTMundial", "PopupMundial"},
    {"BTSinastria", ""},
    {"BTRevolucao", ""},
    {"BTTabelas", ""},
    {"BTHindu", ""},
    {"BTReserva", ""},
    {"BTZoomMais", ""},
    {"BTZoomMenos", ""},
    {"BTImpressao", "PopupImpressao"},
    {"BTConfiguracao", ""},
    {"BTHelp", "PopupAjuda"},
    {"BTIdiomas", "PopupIdiomas"},
    {"BTMinimizar", ""},
    {"BTFim", ""},
};

// The language menu: each language in its own words, in the order of "Idioma".
const char* const kLanguageItems[kLanguageCount] = {
    "Português &Brasil",   "&English",  "&Français", "E&spañol",
    "&Português Portugal", "&Italiano", "&Deutsch"};

// Parallel to the page table below, both indexed by sub view minus 111. Example: sub view 113
// gives the key "Estrelas" and page kind 10.
const char* const kSubViewKeys[] = {"Harmonica", "Pontos Medios", "Estrelas", "Pontos Arabicos",
                                    "ProgressaoAscRev"};
const int kSubViewPages[] = {3, 4, 10, 11, 21};

// The bar's gradient, from 0xF6F6F6 at the top to 0x888888 at the bottom in 30 bands.
constexpr int kGradientSteps = 30;
// The grey level of the first band and of the last band. paintEvent interpolates between them.
constexpr int kGradientTop = 0xF6;
constexpr int kGradientBottom = 0x88;

// The configuration dialog's pages the launcher opens.
constexpr int kConfigurationFirstPage = 1;
// The page that the print button's right click, the print menu's page item and an unusable print
// button all open.
constexpr int kConfigurationPrintPage = 5;

// Icon side in pixels. Each glyph below is drawn in these coordinates.
constexpr int kIconSide = 28;

// --- Button glyphs ---------------------------------------------------------------------------

const QColor kInk(0x2A, 0x30, 0x3C);
// The colours shared by the glyphs and the logo.
const QColor kGold(0xC0, 0x8A, 0x1E);
const QColor kBlue(0x2B, 0x5E, 0x8C);

// A transparent square, so that buttons without a glyph show nothing.
QPixmap blankIcon() {
  QPixmap pixmap(kIconSide, kIconSide);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// Outer circle, inner circle at 0.62 of the radius, and twelve spokes 30 degrees apart joining the
// two.
void drawWheelGlyph(QPainter& p, QPointF centre, double radius) {
  p.drawEllipse(centre, radius, radius);
  p.drawEllipse(centre, radius * 0.62, radius * 0.62);
  for (int i = 0; i < 12; ++i) {
    const double a = i * std::numbers::pi / 6;
    p.drawLine(centre + QPointF(std::cos(a), std::sin(a)) * radius * 0.62,
               centre + QPointF(std::cos(a), std::sin(a)) * radius);
  }
}

// The glyph of button 1..16.
QIcon buttonIcon(int number) {
  // Numbers with no case here, such as 7, 8 and 14, get the blank square. Button 14 gets its flag
  // later from showLanguageFlag.
  QPixmap pixmap = blankIcon();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(kIconSide / 2.0, kIconSide / 2.0);
  QPen pen(kInk, 1.6);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  switch (number) {
    case 1: {  // a new chart: the wheel with a plus
      drawWheelGlyph(p, c - QPointF(2, 2), 10);
      p.setPen(QPen(kGold, 3));
      p.drawLine(QPointF(20, 24), QPointF(27, 24));
      p.drawLine(QPointF(23.5, 20.5), QPointF(23.5, 27.5));
      break;
    }
    case 2: {  // the chart files: a folder
      QPainterPath folder;
      folder.moveTo(3, 8);
      folder.lineTo(11, 8);
      folder.lineTo(13, 11);
      folder.lineTo(25, 11);
      folder.lineTo(25, 23);
      folder.lineTo(3, 23);
      folder.closeSubpath();
      p.setBrush(QColor(0xE8, 0xC8, 0x70));
      p.drawPath(folder);
      p.drawLine(QPointF(3, 14), QPointF(25, 14));
      break;
    }
    case 3: {  // mundane astrology: the globe
      p.setBrush(QColor(0xCC, 0xDD, 0xED));
      p.drawEllipse(c, 11, 11);
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(c, 5, 11);
      p.drawLine(c - QPointF(11, 0), c + QPointF(11, 0));
      p.drawLine(c - QPointF(9, 5.5), c + QPointF(9, -5.5));
      p.drawLine(c - QPointF(9, -5.5), c + QPointF(9, 5.5));
      break;
    }
    case 4: {  // synastry: two charts overlapping
      p.setPen(QPen(kBlue, 1.8));
      p.drawEllipse(QPointF(10, 14), 8, 8);
      p.setPen(QPen(kGold, 1.8));
      p.drawEllipse(QPointF(18, 14), 8, 8);
      break;
    }
    case 5: {  // returns: the Sun and an arrow coming round
      p.setBrush(kGold);
      p.drawEllipse(c, 2.5, 2.5);
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(c, 6.5, 6.5);
      p.setPen(QPen(kBlue, 1.8));
      // Qt arc angles are in sixteenths of a degree: a sweep of 300 degrees starting at 100 leaves
      // a gap where the arrowhead sits.
      p.drawArc(QRectF(2, 2, 24, 24), 100 * 16, 300 * 16);
      p.setBrush(kBlue);
      p.drawPolygon(QPolygonF({QPointF(11, 0.5), QPointF(11, 6.5), QPointF(15.5, 3)}));
      break;
    }
    case 6: {  // tables: a grid
      p.setBrush(Qt::white);
      p.drawRect(QRectF(3.5, 5.5, 21, 17));
      for (int x : {10, 17}) p.drawLine(QPointF(x + 0.5, 5.5), QPointF(x + 0.5, 22.5));
      for (int y : {11, 16}) p.drawLine(QPointF(3.5, y + 0.5), QPointF(24.5, y + 0.5));
      break;
    }
    case 9:
    case 10: {  // zoom in and out
      p.drawEllipse(QPointF(12, 12), 7, 7);
      p.drawLine(QPointF(17, 17), QPointF(24, 24));
      p.drawLine(QPointF(8.5, 12), QPointF(15.5, 12));
      // Both zoom glyphs share the lens and the minus bar; only zoom in (9) adds the vertical
      // stroke that makes a plus.
      if (number == 9) p.drawLine(QPointF(12, 8.5), QPointF(12, 15.5));
      break;
    }
    case 11: {  // printing: a printer with its sheet
      p.setBrush(Qt::white);
      p.drawRect(QRectF(8.5, 3.5, 11, 8));
      p.setBrush(QColor(0x9A, 0xA2, 0xB0));
      p.drawRoundedRect(QRectF(3.5, 10.5, 21, 10), 2, 2);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(8.5, 17.5, 11, 8));
      p.drawLine(QPointF(10.5, 21), QPointF(17.5, 21));
      break;
    }
    case 12: {  // configuration: a toothed wheel
      p.setBrush(QColor(0x9A, 0xA2, 0xB0));
      QPainterPath gear;
      // Sixteen corners 22.5 degrees apart, alternating between radius 11 and 8.5, give eight
      // teeth.
      for (int i = 0; i < 16; ++i) {
        const double a = i * std::numbers::pi / 8;
        const double r = i % 2 == 0 ? 11 : 8.5;
        const QPointF pt = c + QPointF(std::cos(a), std::sin(a)) * r;
        if (i == 0)
          gear.moveTo(pt);
        else
          gear.lineTo(pt);
      }
      gear.closeSubpath();
      p.drawPath(gear);
      p.setBrush(Qt::white);
      p.drawEllipse(c, 3.5, 3.5);
      break;
    }
    case 13: {  // help: a question mark in a circle
      p.setBrush(kBlue);
      p.setPen(Qt::NoPen);
      p.drawEllipse(c, 11, 11);
      p.setPen(Qt::white);
      QFont f("DejaVu Sans");
      f.setPixelSize(17);
      f.setBold(true);
      p.setFont(f);
      p.drawText(QRectF(0, 0, kIconSide, kIconSide), Qt::AlignCenter, "?");
      break;
    }
    case 15: {  // minimise: a bar at the bottom
      p.setBrush(kInk);
      p.drawRect(QRectF(6, 19, 16, 3));
      break;
    }
    case 16: {  // quit: a door left open
      p.setBrush(QColor(0xE6, 0xE6, 0xE6));
      p.drawRect(QRectF(6.5, 3.5, 14, 21));
      p.setBrush(QColor(0x9E, 0x2B, 0x25));
      QPainterPath door;
      door.moveTo(6.5, 3.5);
      door.lineTo(15.5, 6.5);
      door.lineTo(15.5, 27.5);
      door.lineTo(6.5, 24.5);
      door.closeSubpath();
      p.drawPath(door);
      break;
    }
    default:
      break;
  }
  return QIcon(pixmap);
}

// The product logo of the bar, 128 x 31.
QImage logoImage() {
  // Drawn once per LogoLabel into a transparent image, so the bar's gradient shows around the
  // wheel and the word.
  QImage image(128, 31, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(QPen(kGold, 1.4));
  drawWheelGlyph(p, QPointF(15, 15.5), 13);
  p.setBrush(kGold);
  p.drawEllipse(QPointF(15, 15.5), 2.5, 2.5);
  QFont f("DejaVu Serif");
  f.setPixelSize(19);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(0x30, 0x28, 0x18));
  p.drawText(QRectF(32, 0, 96, 31), Qt::AlignLeft | Qt::AlignVCenter, "Velorin");
  return image;
}

class LogoLabel : public QWidget {
 public:
  // The widget takes the image's size and lets mouse events through to the bar beneath it.
  explicit LogoLabel(QWidget* parent) : QWidget(parent), image_(logoImage()) {
    setObjectName("IMLogo");
    setFixedSize(image_.size());
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, image_);
  }

 private:
  QImage image_;
};

}  // namespace

// --- Free functions --------------------------------------------------------------------------

const char* launcherButtonName(int number) {
  // Numbers outside 1..kLauncherButtonCount give an empty name rather than reading past the table.
  if (number < 1 || number > kLauncherButtonCount) return "";
  return kButtons[number - 1].name;
}

bool launcherButtonHasMenu(int number) {
  // A button has a menu only when its entry names one; out-of-range numbers have none.
  return number >= 1 && number <= kLauncherButtonCount && *kButtons[number - 1].menu != '\0';
}

LauncherLayout readLauncherLayout(const std::string& formLayoutFile) {
  LauncherLayout l;
  IniStore ini;
  // A file that fails to load leaves every default in place. Below, each entry replaces the
  // defaults only when present and positive.
  if (!ini.load(formLayoutFile)) return l;
  if (auto frame = readLayoutEntry(ini, "TlBas", "Frm"); frame && frame->height > 0)
    l.barHeight = frame->height;
  if (auto bt = readLayoutEntry(ini, "TlBas", "BT"); bt && bt->height > 0) {
    l.buttonTop = bt->top;
    l.buttonHeight = bt->height;
  }
  if (auto normal = readLayoutEntry(ini, "TlBas", "BTNormal"); normal && normal->width > 0)
    l.normalWidth = normal->width;
  if (auto arrow = readLayoutEntry(ini, "TlBas", "BTSeta"); arrow && arrow->width > 0)
    l.arrowWidth = arrow->width;
  return l;
}

// Buttons 1..8 are placed from x = 5 to the right with one pixel between them. Buttons 16 down to
// 9 are packed against the right edge the same way. Example: bar 1000 wide, normal width 30:
// button 16 at 969 and button 15 at 938. Hidden buttons are placed too; 7, 8, 9 and 10 sit at the
// inner ends of their groups, so no visible button leaves a gap.
std::array<int, kLauncherButtonCount> launcherButtonLefts(const LauncherLayout& layout,
                                                          int barWidth) {
  std::array<int, kLauncherButtonCount> lefts{};
  auto width = [&](int number) {
    return launcherButtonHasMenu(number) ? layout.arrowWidth : layout.normalWidth;
  };
  int x = 5;
  for (int n = 1; n <= 8; ++n) {
    lefts[n - 1] = x;
    x += width(n) + 1;
  }
  int right = barWidth - 1;  // the first pixel not covered
  for (int n = kLauncherButtonCount; n >= 9; --n) {
    lefts[n - 1] = right - width(n);
    right = lefts[n - 1] - 1;
  }
  return lefts;
}

int nextLanguage(int language) {
  // The order that the language button steps through, wrapping from the last back to the first.
  static const int kCycle[] = {
      kPortugueseBrazil, kPortuguesePortugal, kGerman, kEnglish, kSpanish, kFrench, kItalian};
  for (int i = 0; i < kLanguageCount; ++i)
    if (kCycle[i] == language) return kCycle[(i + 1) % kLanguageCount];
  // A language not in the cycle starts again at Brazilian Portuguese.
  return kPortugueseBrazil;
}

// Bands are given as shares of the width or height. The default case also covers any language
// without a case of its own. Each flag ends with a one-pixel grey border.
QImage flagImage(int language, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const double w = width, h = height;
  auto vertical = [&](std::initializer_list<std::pair<QColor, double>> bands) {
    double x = 0;
    for (const auto& [colour, share] : bands) {
      p.fillRect(QRectF(x, 0, w * share, h), colour);
      x += w * share;
    }
  };
  auto horizontal = [&](std::initializer_list<std::pair<QColor, double>> bands) {
    double y = 0;
    for (const auto& [colour, share] : bands) {
      p.fillRect(QRectF(0, y, w, h * share), colour);
      y += h * share;
    }
  };
  switch (language) {
    case kEnglish: {
      p.fillRect(image.rect(), QColor(0x01, 0x21, 0x69));
      p.setPen(QPen(Qt::white, h / 5));
      p.drawLine(QPointF(0, 0), QPointF(w, h));
      p.drawLine(QPointF(0, h), QPointF(w, 0));
      p.setPen(QPen(QColor(0xC8, 0x10, 0x2E), h / 12));
      p.drawLine(QPointF(0, 0), QPointF(w, h));
      p.drawLine(QPointF(0, h), QPointF(w, 0));
      p.setPen(Qt::NoPen);
      p.fillRect(QRectF(0, h * 0.34, w, h * 0.32), Qt::white);
      p.fillRect(QRectF(w * 0.42, 0, w * 0.16, h), Qt::white);
      p.fillRect(QRectF(0, h * 0.4, w, h * 0.2), QColor(0xC8, 0x10, 0x2E));
      p.fillRect(QRectF(w * 0.45, 0, w * 0.1, h), QColor(0xC8, 0x10, 0x2E));
      break;
    }
    case kFrench:
      vertical({{QColor(0x00, 0x23, 0x95), 1 / 3.0},
                {Qt::white, 1 / 3.0},
                {QColor(0xED, 0x29, 0x39), 1 / 3.0}});
      break;
    case kSpanish:
      horizontal({{QColor(0xAA, 0x15, 0x1B), 0.25},
                  {QColor(0xF1, 0xBF, 0x00), 0.5},
                  {QColor(0xAA, 0x15, 0x1B), 0.25}});
      break;
    case kPortuguesePortugal:
      vertical({{QColor(0x04, 0x6A, 0x38), 0.4}, {QColor(0xDA, 0x29, 0x1C), 0.6}});
      p.setBrush(QColor(0xFF, 0xE9, 0x00));
      p.drawEllipse(QPointF(w * 0.4, h / 2), h * 0.22, h * 0.22);
      break;
    case kItalian:
      vertical({{QColor(0x00, 0x92, 0x46), 1 / 3.0},
                {Qt::white, 1 / 3.0},
                {QColor(0xCE, 0x2B, 0x37), 1 / 3.0}});
      break;
    case kGerman:
      horizontal({{Qt::black, 1 / 3.0},
                  {QColor(0xDD, 0x00, 0x00), 1 / 3.0},
                  {QColor(0xFF, 0xCE, 0x00), 1 / 3.0}});
      break;
    default: {  // Brazil
      p.fillRect(image.rect(), QColor(0x00, 0x9C, 0x3B));
      p.setBrush(QColor(0xFF, 0xDF, 0x00));
      p.drawPolygon(QPolygonF({QPointF(w / 2, h * 0.1), QPointF(w * 0.92, h / 2),
                               QPointF(w / 2, h * 0.9), QPointF(w * 0.08, h / 2)}));
      p.setBrush(QColor(0x00, 0x27, 0x76));
      p.drawEllipse(QPointF(w / 2, h / 2), h * 0.24, h * 0.24);
      break;
    }
  }
  p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
  return image;
}

PrintRequest techniquePrint(int techniqueCode, int currentSlot) {
  PrintRequest r;
  r.techniqueCode = techniqueCode;
  // These techniques print from the slot being worked on; every other one prints from slot 1.
  const bool ownSlot = techniqueCode == 30 || techniqueCode == 100 || techniqueCode == 101 ||
                       techniqueCode == 103 || techniqueCode == 104;
  r.slot = ownSlot ? currentSlot : 1;
  // Codes 20 and 31..33 also print slot 2. Example: code 20 with current slot 3 gives slot 1,
  // second slot 2 and current slot 3.
  if (techniqueCode == 20 || (techniqueCode >= 31 && techniqueCode <= 33)) r.secondSlot = 2;
  r.currentSlot = currentSlot;
  return r;
}

PrintRequest subViewPrint(int subView, int currentSlot) {
  PrintRequest r;
  // Outside 111..115 the default request is returned unchanged, with no sub view page.
  if (subView < 111 || subView > 115) return r;
  r.techniqueCode = subView;
  r.slot = 1;
  r.pageKind = kSubViewPages[subView - 111];
  // Sub view 111 is printed with current slot 0; the others keep the caller's slot.
  r.currentSlot = subView == 111 ? 0 : currentSlot;
  return r;
}

const char* subViewKey(int subView) {
  // The key of the sub view's caption, or empty for anything outside 111..115.
  if (subView < 111 || subView > 115) return "";
  return kSubViewKeys[subView - 111];
}

// --- TFormB ----------------------------------------------------------------------------------

TFormB::TFormB(Workstation& ws, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ws_(ws),
      layout_(readLauncherLayout(ws.paths.formLayoutFile())) {
  setObjectName("FormB");
  setWindowTitle(QString("Velorin ") + kEditionWord);
  setFocusPolicy(Qt::StrongFocus);
  // The Qt translations follow the interface language before any widget or dialog text is made.
  useQtTranslations(ws_.language.language());
  // The default data entry opens only while a main window is set; without one it reports nothing
  // computed.
  openDataEntry = [this](int mode, int slot, int param1, int param2) {
    return main_ != nullptr && TfEntDados::open(ws_, *main_, mode, slot, param1, param2, this);
  };
  buildButtons();
  buildMenus();
  logo_ = new LogoLabel(this);

  // The whole width of the screen, at its top-left corner.
  QRect screen(0, 0, 800, 600);
  // Without a primary screen the bar assumes 800 by 600.
  if (const QScreen* s = QGuiApplication::primaryScreen()) screen = s->availableGeometry();
  setMinimumWidth(minimumBarWidth());
  setFixedHeight(layout_.barHeight);
  // The bar spans the screen's full width at its top left. rememberPlacement, called next, may put
  // it back where it was saved.
  setGeometry(screen.x(), screen.y(), screen.width(), layout_.barHeight);
  rememberPlacement(*this, ws_.paths.settingsFile());
  addContextHelp(*this, ws_.paths, ws_.language, kHelpTopicLauncher);
  // Runs after the geometry is set, since the right-hand group depends on the width.
  layOutButtons();

  // Ticks once a second; tick acts only on every tenth.
  timer_ = new QTimer(this);
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &TFormB::tick);
  timer_->start();
  updateCommands();
}

TFormB::~TFormB() = default;

void TFormB::buildButtons() {
  for (int n = 1; n <= kLauncherButtonCount; ++n) {
    auto* b = new QToolButton(this);
    b->setObjectName(launcherButtonName(n));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);  // speed buttons: the bar keeps the focus
    b->setIcon(buttonIcon(n));
    b->setIconSize(QSize(kIconSide, kIconSide));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The main part of the button emits clicked and the arrow opens the menu, so these buttons
    // have a default command besides their menu.
    if (launcherButtonHasMenu(n)) b->setPopupMode(QToolButton::MenuButtonPopup);
    buttons_[n - 1] = b;
  }
  // Only 1..3 and 9..16 are laid out visible; then synastry, returns and tables are shown and
  // 7..10 hidden.
  for (int n = 7; n <= 10; ++n) buttons_[n - 1]->hide();

  // The commands of the plain buttons are actions, so that the main window's menu bar and
  // tool bar offer the very same ones; each button triggers its action.
  const auto command = [this](const char* name, int number, auto run) {
    // Each command becomes an application-wide action, and the button's click triggers that same
    // action, so the bar, the main window's menu bar and the shortcut all run one handler.
    auto* a = new QAction(this);
    a->setObjectName(name);
    a->setIcon(buttonIcon(number));
    addCommand(a);
    connect(a, &QAction::triggered, this, run);
    connect(button(number), &QToolButton::clicked, a, &QAction::trigger);
    return a;
  };
  command("acArquivos", 2, [this] { openChartFiles(0); })->setShortcut(QKeySequence::Open);
  // Data entry mode 30 into slot 2. runDataEntry refuses modes that are not available.
  command("acSinastria", 4, [this] { runDataEntry(30, 2); });
  command("acRevolucao", 5, [this] { runDataEntry(20, 2, 1); });
  command("acTabelas", 6, [this] { openTables(); });
  command("acConfiguracao", 12, [this] {
    if (openConfiguration) openConfiguration(kConfigurationFirstPage);
  });
  command("acMinimizar", 15, [this] { minimise(); });
  command("acFim", 16, [this] { quit(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  // The launcher itself is an option: the menu bar's item shows or hides it for good.
  auto* shown = new QAction(this);
  // The main window's menu bar shows this action. Its state is kept in the desktop settings.
  shown->setObjectName("acMostraLancador");
  shown->setCheckable(true);
  shown->setChecked(ws_.desktop.showLauncher != 0);
  connect(shown, &QAction::toggled, this, &TFormB::setShown);
  // The print button's default depends on the state. With a print sub view shown it opens its menu
  // to choose what to print. Otherwise it prints the current page when printing is possible, or
  // else opens the configuration's print page.
  connect(button(11), &QToolButton::clicked, this, [this] {
    if (main_ && main_->state().printSubView != 0)
      button(11)->showMenu();
    else if (item("imImpressao")->isEnabled())
      printCurrent();
    else if (openConfiguration)
      openConfiguration(kConfigurationPrintPage);
  });
  // Right clicks on the print button are caught in eventFilter.
  button(11)->installEventFilter(this);
  connect(button(14), &QToolButton::clicked, this, &TFormB::cycleLanguage);
}

void TFormB::buildMenus() {
  // The menu's object name comes from the button table; captions and the lookups by name rely on
  // it.
  auto makeMenu = [this](int number) {
    auto* m = new QMenu(this);
    m->setObjectName(kButtons[number - 1].menu);
    button(number)->setMenu(m);
    // The pointer left the button while the menu held it: no leave event comes, so the button
    // would stay drawn raised and pressed once the menu closes.
    connect(m, &QMenu::aboutToHide, this, [this, number] {
      QToolButton* b = button(number);
      // The underMouse flag is cleared only if the pointer really left the button, so a button
      // still hovered stays raised.
      if (!b->rect().contains(b->mapFromGlobal(QCursor::pos()))) b->setAttribute(Qt::WA_UnderMouse, false);
      b->setDown(false);
      b->update();
    });
    return m;
  };
  // The object name doubles as the item's first text until applyCaptions gives it the language's
  // caption.
  auto add = [](QMenu* m, const char* name, auto slot) {
    QAction* a = m->addAction(QString::fromLatin1(name));
    a->setObjectName(name);
    QObject::connect(a, &QAction::triggered, m, slot);
    return a;
  };

  QMenu* novo = makeMenu(1);
  QAction* imNovo = add(novo, "imNovoMapa", [this] { newChart(); });
  imNovo->setIcon(buttonIcon(1));
  imNovo->setShortcut(QKeySequence::New);
  addCommand(imNovo);
  // Button 1's main part runs New Chart. The action is also registered as a command, so its
  // shortcut works in the main window too.
  connect(button(1), &QToolButton::clicked, imNovo, &QAction::trigger);
  add(novo, "imRepoeRadical", [this] { restoreNatal(); });

  QMenu* mundial = makeMenu(3);
  // Button 3's main part runs the first item, the lunar phases; the arrow offers the rest.
  connect(button(3), &QToolButton::clicked, add(mundial, "imFasesLua", [this] { runDataEntry(100, 2); }),
          &QAction::trigger);
  mundial->menuAction()->setObjectName("mnMundial");
  add(mundial, "imIngresso", [this] { runDataEntry(101, 2, 1); });
  // The submenu and its menu action get object names of their own, so captions reach them and
  // updateCommands can disable the whole submenu.
  QMenu* conj = mundial->addMenu("imConjuncoes");
  conj->setObjectName("imConjuncoes");
  conj->menuAction()->setObjectName("imConjuncoesItem");
  add(conj, "imConjuncoesDesenvolvimento", [this] { runDataEntry(104, 2); });
  add(conj, "imConjuncoesMapa", [this] { runDataEntry(103, 2); });
  add(mundial, "imEventosCeu", [this] { openEvents(); });

  QMenu* printing = makeMenu(11);
  add(printing, "imMapaAtual", [this] { printCurrent(); });
  add(printing, "imSubOpcao", [this] { printSubView(); });
  // Named so that preparePrintMenu can hide it together with the sub view items.
  printing->addSeparator()->setObjectName("imSeparadorImpressao");
  QAction* printShown = add(printing, "imImpressao", [this] { printCurrent(); });
  printShown->setIcon(buttonIcon(11));
  printShown->setShortcut(QKeySequence::Print);  // the page shown
  addCommand(printShown);
  // The black flag only changes this request; runPrint restores the colour setting afterwards.
  add(printing, "imImprimePreto", [this] {
    PrintRequest r = techniquePrint(shownTechnique(), ws_.workspace->currentSlot());
    r.black = true;
    runPrint(r);
  });
  // Technique code 0 makes printRequested show only the page set-up dialog.
  add(printing, "imConfiguraImpressao", [this] {
    PrintRequest r;
    r.techniqueCode = 0;  // the print dialog only
    if (print) print(r);
  });
  add(printing, "imConfPaginaImpressa", [this] {
    if (openConfiguration) openConfiguration(kConfigurationPrintPage);
  });
  // The menu is prepared each time just before it opens, since the sub view can change at any
  // time.
  connect(printing, &QMenu::aboutToShow, this, &TFormB::preparePrintMenu);

  QMenu* help = makeMenu(13);
  QAction* index = add(help, "imIndice", [this] { showHelpIndex(); });
  index->setIcon(buttonIcon(13));
  connect(button(13), &QToolButton::clicked, index, &QAction::trigger);
  help->addSeparator();
  add(help, "imSobre", [this] { showAbout(); });

  QMenu* languages = makeMenu(14);
  // The group makes the language items exclusive. showLanguageFlag checks the current one by its
  // object name.
  auto* group = new QActionGroup(languages);
  for (int l = 0; l < kLanguageCount; ++l) {
    QAction* a = languages->addAction(QIcon(QPixmap::fromImage(flagImage(l))),
                                      QString::fromUtf8(kLanguageItems[l]));
    a->setObjectName(QString("imIdioma%1").arg(l));
    a->setCheckable(true);
    group->addAction(a);
    connect(a, &QAction::triggered, this, [this, l] { chooseLanguage(l); });
  }
}

QToolButton* TFormB::button(int number) const {
  // Null outside 1..kLauncherButtonCount.
  return number >= 1 && number <= kLauncherButtonCount ? buttons_[number - 1] : nullptr;
}

// Menus and actions are looked up by object name among the launcher's descendants, so those names
// must stay unique among them.
QMenu* TFormB::menu(const char* name) const { return findChild<QMenu*>(name); }

QAction* TFormB::item(const char* name) const { return findChild<QAction*>(name); }

void TFormB::addCommand(QAction* action) {
  // One shortcut for the launcher and the main window alike: it works in whichever of the two
  // is shown (a modal dialog holds it back), and never twice.
  action->setShortcutContext(Qt::ApplicationShortcut);
  // Added to the launcher so its shortcut works even though the action appears in no launcher
  // menu.
  addAction(action);
}

void TFormB::setShown(bool shown) {
  ws_.desktop.showLauncher = shown ? 1 : 0;
  // Setting the check only when it differs stops the toggled signal, which calls back here, after
  // one round.
  if (QAction* a = item("acMostraLancador"); a && a->isChecked() != shown) a->setChecked(shown);
  // Hidden, the launcher still holds the commands; the main window's menus offer them.
  if (!shown) hide();
  else if (!isVisible()) show();
}

// Detaching a previous main window takes back the command bars, its signals and the callbacks
// given to it. print is cleared, so every print command turns off. A null window leaves the
// launcher alone.
void TFormB::setMainWindow(TFormP* window) {
  if (main_ != nullptr) {
    main_->setCommandBars(nullptr, nullptr);
    disconnect(main_, nullptr, this, nullptr);
    main_->archiveChart = nullptr;
    main_->openConfiguration = nullptr;
    print = nullptr;
  }
  main_ = window;
  if (main_ == nullptr) return;
  print = [this](const PrintRequest& r) { printRequested(r); };
  installCommandBars(*this, *main_);
  connect(main_, &TFormP::chartShown, this, &TFormB::onChartShown);
  // "Arquivar mapa" of the wheel's menu stores the chart in the chart table's selected group.
  main_->archiveChart = [this](BirthData& birth) -> QString {
    // An empty string means stored. Any other string is the message to show: no chart table, or
    // the table's last error.
    if (!ws_.charts || !ws_.charts->isOpen()) return ws_.language.text("ManutencaoArquivos");
    const int key = ws_.charts->storeChart(birth, ws_.desktop.selectedGroup);
    if (key <= 0) return ws_.charts->lastError();
    birth.chartId = key;  // the chart shown is now the table's row
    return {};
  };
  main_->openConfiguration = [this](int page) {
    if (openConfiguration) openConfiguration(page);
  };
  main_->openComments = [this](int chartId) { openChartFiles(chartId); };
  updateCommands();
}

void TFormB::openChartFiles(int chartId) {
  // Chart id 0 opens the files window without moving to a chart.
  showChartFiles([chartId](TfArquivos& window) {
    if (chartId > 0) window.moveToChart(chartId);
  });
}

void TFormB::offerChartFileImport(const QString& file) {
  // The file is captured by reference; this works because showChartFiles calls prepare before it
  // returns.
  showChartFiles([&file](TfArquivos& window) { window.offerImport(file); });
}

void TFormB::showChartFiles(const std::function<void(TfArquivos&)>& prepare) {
  // Nothing happens without an open chart table and a main window.
  if (!ws_.charts || !ws_.charts->isOpen() || main_ == nullptr) return;
  const IniVelo& s = *ws_.settings;
  // A chart opened there fills slot 1: it is computed, shown and becomes the last chart.
  auto opened = [this](int chartId) {
    const auto row = ws_.charts->chart(chartId);
    // A chart that cannot be read or computed still resets the election to the current natal
    // chart, but it is not added to the history.
    const bool shown = row && main_->showStoredChart(birthDataOf(*row)) == EntryRefusal::None;
    main_->state().election.reset(ws_.workspace->natal().jdUT);
    if (shown) addToHistory(ws_.chartHistory, ws_.workspace->natal().birth);
  };
  // Both windows stay busy from here, so their commands are off while the modal files window is
  // prepared.
  setCommandsBusy(true);
  main_->setBusy(true);
  {
    // The window lives in this block, so it is destroyed before the commands are released below.
    TfArquivos window({.charts = *ws_.charts,
                       .atlas = ws_.atlas.get(),
                       .language = ws_.language,
                       .workspace = *ws_.workspace,
                       .dateOrder = s.display.dateFormat,
                       .timeFormat = s.display.timeFormat,
                       .chartOpened = opened,
                       .formLayoutFile = ws_.paths.formLayoutFile()},
                      1, this);
    prepare(window);
    rememberPlacement(window, ws_.paths.settingsFile());
    addContextHelp(window, ws_.paths, ws_.language, kHelpTopicFiles);
    main_->setBusy(false);  // lifted once the window is up
    window.exec();
  }
  setCommandsBusy(false);
}

// The narrowest bar on which the right group of buttons, flush right, leaves a gap after the
// left group: a narrow screen (or a large scale) never lays one button over another.
int TFormB::minimumBarWidth() const {
  // The positions are computed for a very wide bar, where the groups cannot meet. Only visible
  // buttons count. Example: the left group ends at 200 and the right group spans 300, so the width
  // is 200 + 8 + 300 = 508, and never less than 400.
  constexpr int kWide = 100000, kGap = 8;
  const auto lefts = launcherButtonLefts(layout_, kWide);
  int leftEnd = 0, rightStart = kWide;
  for (int n = 1; n <= kLauncherButtonCount; ++n) {
    // Hidden buttons take no room, so they do not widen the minimum.
    if (buttons_[n - 1]->isHidden()) continue;
    const int w = launcherButtonHasMenu(n) ? layout_.arrowWidth : layout_.normalWidth;
    if (n <= 8) leftEnd = std::max(leftEnd, lefts[n - 1] + w);
    else rightStart = std::min(rightStart, lefts[n - 1]);
  }
  return std::max(400, leftEnd + kGap + (kWide - rightStart));
}

void TFormB::layOutButtons() {
  const auto lefts = launcherButtonLefts(layout_, width());
  for (int n = 1; n <= kLauncherButtonCount; ++n) {
    // Hidden buttons get a geometry too, ready for the case in which they are shown.
    const int w = launcherButtonHasMenu(n) ? layout_.arrowWidth : layout_.normalWidth;
    buttons_[n - 1]->setGeometry(lefts[n - 1], layout_.buttonTop, w, layout_.buttonHeight);
  }
  // Centred, three pixels from the top. It is then hidden if any visible button overlaps it.
  logo_->move((width() - logo_->width()) / 2, 3);
  // The logo gives way to the buttons on a narrow bar.
  const QRect logo = logo_->geometry();
  bool free = true;
  for (QToolButton* b : buttons_)
    if (b->isVisibleTo(this) && b->geometry().intersects(logo)) free = false;
  logo_->setVisible(free);
}

void TFormB::applyLanguage() {
  // The menus and their items are children of the launcher, found with its buttons.
  applyCaptions(*this, launcherCaptions(), ws_.language);
  // The flag button shows the language now chosen, and its menu item is checked.
  showLanguageFlag();
}

void TFormB::showLanguageFlag() {
  const int language = ws_.language.language();
  button(14)->setIcon(QIcon(QPixmap::fromImage(flagImage(language, 26, 18))));
  // The item is found by the same object name that buildMenus gave it.
  if (QAction* a = item(QString("imIdioma%1").arg(language).toLatin1().constData()))
    a->setChecked(true);
}

// Runs once, from whichever comes first: the deferred call after the first show, or the first
// activation.
void TFormB::firstActivation() {
  if (activated_) return;
  activated_ = true;
  applyLanguage();
  updateCommands();
  // The colour scheme of "Mandala" and the Pluto glyph of "SbPlu" are read by the main window
  // when it is made and at each drawing.
  if (!chartComputed_) {
    // On a first run the configuration opens before the start-up chart is computed from its
    // settings.
    if (ws_.firstRun && openConfiguration) openConfiguration(kConfigurationFirstPage);
    showStartUpChart();
  }
}

// Without a main window there is nothing to show. Without a start-up entry the main window opens
// with no chart.
void TFormB::showStartUpChart() {
  if (main_ == nullptr) return;
  const IniVelo& s = *ws_.settings;
  auto entry = startUpChart(s.display.startChart, s, QDateTime::currentDateTimeUtc(),
                            ws_.language.textUtf8("Mapa de Agora"));
  if (!entry) {
    main_->show();
    return;
  }
  // A start-up chart that cannot be computed falls back to the default chart.
  if (main_->showNatal(*entry) != EntryRefusal::None) main_->showNatal(entryOf(s.defaultChart));
  // The chart actually shown, which may be the default chart, goes into the history.
  addToHistory(ws_.chartHistory, ws_.workspace->natal().birth);
  main_->show();
}

void TFormB::onChartShown() {
  // Printing and the tables need a computed chart; from now on they can be enabled.
  chartComputed_ = true;
  // A chart computed from the bar brings back a main window the user had closed.
  if (isVisible() && main_ && !main_->isVisible()) main_->show();
  updateCommands();
}

void TFormB::updateCommands() {
  // The launcher's own busy flag and the main window's both hold the commands back.
  const bool busy = commandsBusy_ || (main_ && main_->busy());
  auto enable = [](QWidget* w, bool on) {
    if (w) w->setEnabled(on);
  };
  auto enableItem = [this](const char* name, bool on) {
    if (QAction* a = item(name)) a->setEnabled(on);
  };
  // A button and the action of its command (in the main window's bars too) go together.
  auto enableCommand = [&](int number, const char* name, bool on) {
    enable(button(number), on);
    enableItem(name, on);
  };
  // Printing needs the print callback, which exists only with a main window, a computed chart and
  // no busy state.
  const bool canPrint = static_cast<bool>(print) && chartComputed_ && !busy;
  // New Chart depends only on data entry mode 1 being available, not on the busy state.
  enable(button(1), dataEntryModeAvailable(1));
  enableItem("imNovoMapa", dataEntryModeAvailable(1));
  enableItem("imRepoeRadical", true);
  enableCommand(2, "acArquivos", ws_.charts != nullptr && !busy);
  // Button 3 stays usable while any one of the mundane modes is, since its menu offers them
  // separately.
  enable(button(3), dataEntryModeAvailable(100) || dataEntryModeAvailable(101) ||
                        dataEntryModeAvailable(103) || dataEntryModeAvailable(104));
  enableItem("imFasesLua", dataEntryModeAvailable(100));
  enableItem("imIngresso", dataEntryModeAvailable(101));
  enableItem("imConjuncoesDesenvolvimento", dataEntryModeAvailable(104));
  enableItem("imConjuncoesMapa", dataEntryModeAvailable(103));
  if (QMenu* conj = menu("imConjuncoes"))
    conj->setEnabled(dataEntryModeAvailable(103) || dataEntryModeAvailable(104));
  enableCommand(4, "acSinastria", dataEntryModeAvailable(30));
  enableCommand(5, "acRevolucao", dataEntryModeAvailable(20));
  enableCommand(6, "acTabelas", !busy && chartComputed_);
  enableItem("imEventosCeu", !busy);
  // The print button stays on even without a chart, because its click then falls back to the
  // configuration.
  enable(button(11), !busy && (static_cast<bool>(print) || static_cast<bool>(openConfiguration)));
  enableItem("imMapaAtual", canPrint);
  enableItem("imSubOpcao", canPrint);
  enableItem("imImpressao", canPrint);
  enableItem("imImprimePreto", canPrint);
  enableItem("imConfiguraImpressao", static_cast<bool>(print) && !busy);
  enableItem("imConfPaginaImpressa", static_cast<bool>(openConfiguration));
  enableCommand(12, "acConfiguracao", static_cast<bool>(openConfiguration));
}

void TFormB::preparePrintMenu() {
  // Without a main window, or with sub view 0, the sub view items are hidden.
  const int subView = main_ ? main_->state().printSubView : 0;
  const bool shown = subView >= 111 && subView <= 115;
  item("imMapaAtual")->setVisible(shown);
  item("imSubOpcao")->setVisible(shown);
  item("imSeparadorImpressao")->setVisible(shown);
  // The sub view item takes its caption from the sub view's own key.
  if (shown) item("imSubOpcao")->setText(ws_.language.text(subViewKey(subView)));
  updateCommands();
}

void TFormB::setCommandsBusy(bool busy) {
  commandsBusy_ = busy;
  updateCommands();
}

bool TFormB::runDataEntry(int mode, int slot, int param1, int param2) {
  // An unavailable mode, or no data entry at all, returns false without marking anything busy.
  if (!dataEntryModeAvailable(mode) || !openDataEntry) return false;
  setCommandsBusy(true);
  // The call does not return until the entry window closes, so the commands stay off for that
  // whole time.
  const bool computed = openDataEntry(mode, slot, param1, param2);
  setCommandsBusy(false);
  return computed;
}

void TFormB::runPrint(PrintRequest request) {
  if (!print) return;
  // The current slot and the colour setting are changed only for this print and restored in
  // reverse order afterwards.
  Workspace& work = *ws_.workspace;
  const int current = work.currentSlot();
  PrintSettings& printing = ws_.settings->print;
  const bool colour = printing.colour;
  if (request.black) printing.colour = false;
  setCommandsBusy(true);
  if (main_) main_->setBusy(true);
  work.setCurrentSlot(request.currentSlot);
  // Printing runs to its end inside this call, so the changes above never outlast it.
  print(request);
  work.setCurrentSlot(current);
  if (main_) main_->setBusy(false);
  setCommandsBusy(false);
  printing.colour = colour;  // "Imprime em Preto" is for this print only
}

QPrinter& TFormB::printer() {
  // Made on first use and kept, so that the page set-up and the printer chosen carry over from one
  // job to the next.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void TFormB::printRequested(const PrintRequest& r) {
  // The page set-up changes the kept printer only; nothing is printed.
  if (r.techniqueCode == 0) {  // "Configura impressão": the printer's page set-up only
    QPageSetupDialog(&printer(), this).exec();
    return;
  }
  if (!main_) return;
  // A printer of this job's own, so that one that failed to start cannot refuse the next job.
  QWidget* over = tables_ ? static_cast<QWidget*>(tables_) : this;
  QPrinter job(QPrinter::HighResolution);
  // The job starts from the kept printer's set-up. After the user's choice the set-up is copied
  // back, so the next job starts from it.
  copyPrinterSetup(printer(), job);
  // Nothing may wait for the user without a screen: there the printer prints as it is set up.
  const bool chosen = choosePrinter ? choosePrinter(job)
                                    : headlessPlatform() || QPrintDialog(&job, over).exec() == QDialog::Accepted;
  if (!chosen) return;
  copyPrinterSetup(job, printer());
  // A sub view's page kind takes the place of the technique code.
  const int code = r.pageKind != 0 ? r.pageKind : r.techniqueCode;
  // The tables page prints the table, kind and zone of the open tables dialog.
  auto handOver = [this, code](PrintTables& tables) {
    // Only a tables page, and only while the tables dialog is open, gets its table, tag and clock.
    if (code != kTablesPrintCode || !tables_) return;
    tables.lunarAspects = &tables_->table();
    tables.tablesTag = tables_->tag();
    tables.clock = tables_->clock();
  };
  // A page printed into a PDF file replaces the file only when it is whole.
  const int pages = printToPdfFile(job, [&](QPrinter& p) {
    // Black printing is passed as the code made negative. Example: code 10 in black becomes -10.
    return main_->printOn(p, r.black ? -code : code, r.slot, r.secondSlot, handOver);
  });
  // A printed page clears the last failure. Zero pages reports one.
  if (pages > 0) printFailure_.clear();
  else reportPrintFailure(job, over);
}

void TFormB::reportPrintFailure(const QPrinter& job, QWidget* over) {
  // Where the page should have gone: the file, the printer, or none at all.
  const QString where = !job.outputFileName().isEmpty() ? job.outputFileName()
                        : !job.printerName().isEmpty()  ? job.printerName()
                                                        : ws_.language.text("MsgSemImpressora");
  // The failure text is kept in printFailure_ besides being shown.
  printFailure_ = ws_.language.text("MsgImpressaoFalhou") + "\n" + where;
  QApplication::beep();
  // Without a screen there is only the beep, since no dialog may wait for the user.
  if (!headlessPlatform()) QMessageBox::warning(over, windowTitle(), printFailure_);
}

// Data entry mode 1 into slot 1.
void TFormB::newChart() { runDataEntry(1, 1); }

void TFormB::restoreNatal() {
  // Technique 1 in slot 1.
  if (main_) main_->showChart(1, 1);
}

void TFormB::chooseLanguage(int language) {
  // Any number outside the languages falls back to Brazilian Portuguese.
  if (language < 0 || language >= kLanguageCount) language = kPortugueseBrazil;
  ws_.language.initialise(language);
  useQtTranslations(ws_.language.language());
  ws_.desktop.language = ws_.language.language();
  // The atlas follows the interface language, so place names match it.
  if (ws_.atlas) ws_.atlas->setLanguage(ws_.language.language());
  applyLanguage();
  if (main_) main_->applyLanguage();
  // Without a chart on screen there is nothing to draw again.
  if (!chartComputed_ || main_ == nullptr) return;
  // The chart on screen again, in the new language's names: a mundane chart as it is, any
  // other technique gives way to the natal chart.
  Workspace& work = *ws_.workspace;
  const int code = work.techniqueCode;
  // These mundane codes are drawn again from the current slot.
  if (code == 100 || code == 101 || code == 103 || code == 104) {
    main_->showChart(code, work.currentSlot());
    return;
  }
  // Both technique parameters go back to 1 before the natal chart is shown.
  work.techniqueParam = 1;
  work.techniqueParam2 = 1;
  main_->showChart(1, 1);
}

void TFormB::openTables() {
  // Only one tables dialog at a time; a second request while it is open does nothing.
  if (tables_) return;
  Workspace& work = *ws_.workspace;
  const int code = work.techniqueCode, current = work.currentSlot();
  // Slot 0 keeps a copy of the current chart, and the technique switches to tables in slot 3. The
  // finished handler below undoes these three steps in reverse order.
  work.copySlot(current, 0);
  work.techniqueCode = kTablesPrintCode;
  work.setCurrentSlot(3);
  tables_ = new TfTabelas(ws_, this);
  tables_->setAttribute(Qt::WA_DeleteOnClose);
  addContextHelp(*tables_, ws_.paths, ws_.language, kHelpTopicTables);
  rememberPlacement(*tables_, ws_.paths.settingsFile());
  // The dialog's print button prints the slot the dialog shows, through the same path as the bar's
  // own prints.
  tables_->print = [this](const TfTabelas& t) {
    PrintRequest r;
    r.techniqueCode = kTablesPrintCode;
    r.slot = t.slot();
    r.currentSlot = ws_.workspace->currentSlot();
    runPrint(r);
  };
  tables_->openPrintSettings = [this] {
    if (openConfiguration) openConfiguration(kConfigurationPrintPage);
  };
  // The code and slot are captured from before the switch, so the workspace returns to them
  // however the dialog closes.
  connect(tables_, &QDialog::finished, this, [this, code, current] {
    Workspace& w = *ws_.workspace;
    w.techniqueCode = code;
    w.setCurrentSlot(current);
    w.copySlot(0, current);
    // Slot 0 held a copy of the chart meanwhile: the harmonic chart and the midpoints, which live
    // there, are computed again when their tabs are shown.
    if (main_) {
      main_->state().setCached(Cached::HarmonicChart, false);
      main_->state().setCached(Cached::Midpoints, false);
    }
    // Deletion on close ends the dialog, so only the pointer has to be cleared; openTables can
    // then make a new one.
    tables_ = nullptr;
  });
  // open returns at once, so the tables stay on screen while the bar keeps running.
  tables_->openFor(kMars, 1);
  tables_->open();
}

void TFormB::openEvents() {
  // Made once and kept; each call refreshes its language and brings it to the front.
  if (!events_) {
    events_ = new TfEventos(ws_, this);
    events_->setWindowFlag(Qt::Window);
    rememberPlacement(*events_, ws_.paths.settingsFile());
    addContextHelp(*events_, ws_.paths, ws_.language, kHelpTopicTechniques);
  }
  events_->applyLanguage();
  events_->show();
  events_->raise();
}

void TFormB::cycleLanguage() { chooseLanguage(nextLanguage(ws_.language.language())); }

// The technique whose page is shown: the Jyotish tables' when the Hindu panel shows them.
int TFormB::shownTechnique() const {
  // When the main window shows the Jyotish pages, they are what gets printed.
  return main_ && main_->showsJyotishPages() ? kVimshottariTechnique : ws_.workspace->techniqueCode;
}

void TFormB::printCurrent() { runPrint(techniquePrint(shownTechnique(), ws_.workspace->currentSlot())); }

void TFormB::printSubView() {
  if (main_ == nullptr) return;
  runPrint(subViewPrint(main_->state().printSubView, ws_.workspace->currentSlot()));
}

void TFormB::showHelpIndex() {
  // The help window is made a child of the bar.
  TfAjuda::showTopic(ws_.paths, ws_.language, kHelpTopicContents, this);
}

void TFormB::showAbout() { TfSobre::showFor(ws_.paths, ws_.language, this); }

void TFormB::minimise() {
  // Both windows minimise; a hidden launcher stays hidden.
  if (main_) main_->showMinimized();
  if (isVisible()) showMinimized();
}

void TFormB::quit() {
  // Closing the main window stops the date tracking of the prediction panel.
  if (main_) main_->close();
  // closeEvent then ends the application.
  close();
}

void TFormB::tick() {
  // Every tenth tick, about ten seconds at the one-second interval, the chart table and the colour
  // schemes are written out.
  if (++ticks_ < 10) return;
  ticks_ = 0;
  ++flushes_;
  if (ws_.charts && ws_.charts->isOpen()) ws_.charts->flush();
  if (main_ && main_->colourSchemes() && main_->colourSchemes()->isOpen())
    main_->colourSchemes()->ForcaGravacao();
}

void TFormB::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The zero-delay call lets the show finish before the activation work starts.
  if (!activated_) QTimer::singleShot(0, this, &TFormB::firstActivation);
}

void TFormB::changeEvent(QEvent* event) {
  // Activation may come before the deferred call; firstActivation then runs only once.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) firstActivation();
  QWidget::changeEvent(event);
}

void TFormB::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The right-hand group depends on the width, so the buttons move with every resize.
  layOutButtons();
  // A resize while a chart exists repeats the activation's captions and flag.
  if (activated_ && chartComputed_) applyLanguage();
}

// A right-button press on the print button opens the configuration on its print page.
bool TFormB::eventFilter(QObject* watched, QEvent* event) {
  // The press is swallowed even when nothing opens, so a right click never clicks the print
  // button.
  if (watched == button(11) && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    if (openConfiguration && button(11)->isEnabled()) openConfiguration(kConfigurationPrintPage);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TFormB::keyPressEvent(QKeyEvent* event) {
  // Enter or Return with no modifier starts a new chart.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      event->modifiers() == Qt::NoModifier) {
    newChart();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TFormB::closeEvent(QCloseEvent* event) {
  // The main window closes first, then the timer stops, so nothing is flushed during shut-down.
  if (main_ && main_->isVisible()) main_->close();
  timer_->stop();
  QWidget::closeEvent(event);
  // The launcher is the application's main window: closing it ends the message loop, and the
  // shut-down follows.
  QCoreApplication::quit();
}

void TFormB::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Band bounds use integer division, so the bands tile rows 0 to h-1 with no gap and the last row
  // is left unpainted. Example: band 0 gets grey 0xF6 and band 29 gets 0x88.
  const int h = height() - 1;  // the bar is one pixel less than the client height
  for (int i = 0; i < kGradientSteps; ++i) {
    const int grey = kGradientTop + (kGradientBottom - kGradientTop) * i / (kGradientSteps - 1);
    const int top = h * i / kGradientSteps;
    const int bottom = h * (i + 1) / kGradientSteps;
    p.fillRect(0, top, width(), bottom - top, QColor(grey, grey, grey));
  }
}

}  // namespace velorin
