/*
 * Stores window geometry and splitter state in section "Janelas", each under a key built from the
 * window name and a text of the current screen layout, so a different layout keeps its own
 * placements. screenSetKey builds that layout text. readWindowPlacement and readSplitterState give
 * nothing, or an empty array, when the key is absent or its text does not read. placementOnScreens
 * then decides whether a read rectangle still fits some screen, and clamps it there.
 */
#include "config/window_placement.h"

#include <QStringList>

#include "config/ini_store.h"

namespace velorin {

namespace {

// How much of a window's top edge must lie on a screen for it to be put back there: enough of
// its title bar to grab and move it.
constexpr int kGripHeight = 24;
constexpr int kGripWidth = 80;

// Keys look like "Main@1920x1080+0+0"; a splitter key adds ".splitter" to the window name.
std::string keyOf(const QString& window, const QString& screens) {
  return (window + "@" + screens).toStdString();
}

}  // namespace

QString screenSetKey(const QList<QRect>& screens) {
  QStringList parts;
  for (const QRect& s : screens)
    parts << QString("%1x%2+%3+%4").arg(s.width()).arg(s.height()).arg(s.x()).arg(s.y());
  return parts.join(',');
}

std::optional<QRect> placementOnScreens(const QRect& saved, const QList<QRect>& screens) {
  if (!saved.isValid()) return std::nullopt;
  // Only a strip along the window's top, kGripHeight tall, is tested, not the whole window.
  const QRect grip(saved.x(), saved.y(), saved.width(), kGripHeight);
  const QRect* best = nullptr;
  int bestWidth = 0;
  for (const QRect& screen : screens) {
    const QRect shared = grip.intersected(screen);
    // A screen qualifies only when it holds at least 12 pixels of the strip's height; the widest
    // overlap wins, and on a tie the earlier screen.
    if (shared.height() >= kGripHeight / 2 && shared.width() > bestWidth) {
      best = &screen;
      bestWidth = shared.width();
    }
  }
  // At least 80 pixels of the strip must lie on the screen, or the whole width of a narrower
  // window, so a 60-wide window needs all 60.
  if (best == nullptr || bestWidth < std::min(kGripWidth, saved.width())) return std::nullopt;
  // On that screen whole: no larger than it, moved in from its edges.
  QRect placed(saved.topLeft(), saved.size().boundedTo(best->size()));
  // The size is already capped to the screen, so moving in from the right and bottom and then from
  // the left and top leaves every edge inside.
  if (placed.right() > best->right()) placed.moveRight(best->right());
  if (placed.bottom() > best->bottom()) placed.moveBottom(best->bottom());
  if (placed.left() < best->left()) placed.moveLeft(best->left());
  if (placed.top() < best->top()) placed.moveTop(best->top());
  return placed;
}

std::optional<WindowPlacement> readWindowPlacement(const IniStore& ini, const QString& window,
                                                   const QString& screens) {
  const auto text = ini.value(kWindowsSection, keyOf(window, screens));
  if (!text) return std::nullopt;
  const QStringList parts = QString::fromStdString(*text).split(',');
  // Exactly five integers are needed; a width or height of zero or less rejects the entry, and any
  // nonzero fifth value means maximised.
  if (parts.size() != 5) return std::nullopt;
  int v[5];
  for (int i = 0; i < 5; ++i) {
    const auto n = readIntText(parts[i].toStdString());
    if (!n) return std::nullopt;
    v[i] = *n;
  }
  if (v[2] <= 0 || v[3] <= 0) return std::nullopt;
  return WindowPlacement{QRect(v[0], v[1], v[2], v[3]), v[4] != 0};
}

void writeWindowPlacement(IniStore& ini, const QString& window, const QString& screens,
                          const WindowPlacement& p) {
  const QRect& g = p.geometry;
  const QString text = QString("%1,%2,%3,%4,%5")
                           .arg(g.x())
                           .arg(g.y())
                           .arg(g.width())
                           .arg(g.height())
                           .arg(p.maximised ? 1 : 0);
  ini.writeString(kWindowsSection, keyOf(window, screens), text.toStdString());
}

QByteArray readSplitterState(const IniStore& ini, const QString& window, const QString& splitter,
                             const QString& screens) {
  const auto text = ini.value(kWindowsSection, keyOf(window + "." + splitter, screens));
  if (!text) return {};
  return QByteArray::fromBase64(QByteArray::fromStdString(*text));
}

void writeSplitterState(IniStore& ini, const QString& window, const QString& splitter,
                        const QString& screens, const QByteArray& state) {
  ini.writeString(kWindowsSection, keyOf(window + "." + splitter, screens),
                  state.toBase64().toStdString());
}

}  // namespace velorin
