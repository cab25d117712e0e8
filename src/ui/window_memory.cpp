/*
 * Keeps each window's geometry and splitter states in the settings INI file, per set of screens.
 * rememberPlacement reads what was saved under the window's object name and the current screen-set
 * key, fits it onto the available screen areas, restores named splitters, then attaches a
 * PlacementKeeper that writes them back when the window closes or hides. Since the key comes from
 * the screens' geometries, each monitor arrangement keeps its own placement.
 */
#include "ui/window_memory.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QWidget>

#include "config/ini_store.h"
#include "config/settings.h"
#include "config/window_placement.h"

namespace velorin {

namespace {

// Writes the window's placement when it closes or hides, for the screens of that moment.
class PlacementKeeper : public QObject {
 public:
  PlacementKeeper(QWidget& window, std::string settingsFile)
      : QObject(&window), window_(window), file_(std::move(settingsFile)) {
    // The keeper is a child of the window, so it is deleted with it.
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) return false;
    if (event->type() == QEvent::Show) shown_ = true;
    // Closed or hidden after it was shown; a window minimised keeps the place it had.
    const bool leaving = event->type() == QEvent::Close || event->type() == QEvent::Hide;
    if (leaving && shown_ && !window_.isMinimized()) {
      save();
      // After a Hide nothing more is saved until the next Show; after a Close it stays set, so the
      // Hide that follows a close saves again.
      shown_ = event->type() != QEvent::Hide;
    }
    return false;
  }

 private:
  void save() {
    const QString screens = currentScreenSetKey();
    const QString name = window_.objectName();
    const bool maximised = window_.isMaximized();
    // A maximised window keeps the size it had before, for when it is restored.
    const QRect normal = maximised ? window_.normalGeometry() : window_.geometry();
    updateIniFile(file_, [&](IniStore& ini) {
      // An invalid rectangle is not written, but the splitters still are.
      if (normal.isValid()) writeWindowPlacement(ini, name, screens, {normal, maximised});
      for (QSplitter* s : window_.findChildren<QSplitter*>())
        if (!s->objectName().isEmpty())
          writeSplitterState(ini, name, s->objectName(), screens, s->saveState());
    });
  }

  QWidget& window_;
  std::string file_;
  bool shown_ = false;
};

}  // namespace

QList<QRect> availableScreens() {
  QList<QRect> areas;
  // Available areas leave out the space of task bars, so a restored window lands where it can be
  // seen.
  for (const QScreen* s : QGuiApplication::screens()) areas << s->availableGeometry();
  return areas;
}

QString currentScreenSetKey() {
  QList<QRect> screens;
  // The key uses whole screen geometries, so the same monitors give the same key even when their
  // panels change.
  for (const QScreen* s : QGuiApplication::screens()) screens << s->geometry();
  return screenSetKey(screens);
}

bool rememberPlacement(QWidget& window, const std::string& settingsFile) {
  bool restored = false;
  IniStore ini;
  if (ini.load(settingsFile)) {
    const QString screens = currentScreenSetKey();
    const QString name = window.objectName();
    if (const auto saved = readWindowPlacement(ini, name, screens))
      if (const auto placed = placementOnScreens(saved->geometry, availableScreens())) {
        window.setGeometry(*placed);
        restored = true;
        // Geometry is set before maximising, so the window has its saved normal size when it is
        // restored.
        if (saved->maximised) window.setWindowState(window.windowState() | Qt::WindowMaximized);
      }
    // Splitter states are restored even when no placement was found; an empty saved state is
    // skipped.
    for (QSplitter* s : window.findChildren<QSplitter*>())
      if (const QByteArray state = readSplitterState(ini, name, s->objectName(), screens);
          !state.isEmpty())
        s->restoreState(state);
  }
  // The keeper is attached even when the file could not be loaded, so the first close writes a
  // placement.
  new PlacementKeeper(window, settingsFile);
  return restored;
}

}  // namespace velorin
