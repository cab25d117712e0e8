#pragma once
// Where the windows stood: each window's place and size, remembered per set of screens in
// section "Janelas" of the settings file, so that the next run opens them where the user left
// them. A place is only taken back onto a screen that still exists; otherwise the window
// opens where it opens by default.
#include <QList>
#include <QRect>
#include <QString>
#include <optional>

namespace velorin {

class IniStore;

inline constexpr const char* kWindowsSection = "Janelas";

struct WindowPlacement {
  QRect geometry;  // the window's client area in screen coordinates, not maximised
  bool maximised = false;
  bool operator==(const WindowPlacement&) const = default;
};

// The screens as they are arranged now, as a key: each screen "WxH+X+Y", joined by ",".
QString screenSetKey(const QList<QRect>& screens);

// Where a window remembered at `saved` goes on screens with these available areas: the saved
// place, moved and shrunk where needed to lie on the screen that holds most of its top edge
// (the title bar the user grabs); nothing when no screen holds enough of that edge, as when the
// screen it stood on is gone.
std::optional<QRect> placementOnScreens(const QRect& saved, const QList<QRect>& screens);

// A window's placement under a set of screens, "x,y,w,h,maximised"; nothing when none is
// stored or the stored text is damaged.
std::optional<WindowPlacement> readWindowPlacement(const IniStore& ini, const QString& window,
                                                   const QString& screens);
void writeWindowPlacement(IniStore& ini, const QString& window, const QString& screens,
                          const WindowPlacement& placement);

// The state of a window's splitter (its sizes, as Qt saves them) under a set of screens.
QByteArray readSplitterState(const IniStore& ini, const QString& window, const QString& splitter,
                             const QString& screens);
void writeSplitterState(IniStore& ini, const QString& window, const QString& splitter,
                        const QString& screens, const QByteArray& state);

}  // namespace velorin
