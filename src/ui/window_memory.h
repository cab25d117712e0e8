#pragma once
// Windows that remember where they stood: a window given to rememberPlacement() opens at the
// place, size and splitter positions it had when it last closed under the same screens, and
// writes them to the settings file (safely, never half-written) whenever it closes or hides.
#include <QList>
#include <QRect>
#include <string>

class QWidget;

namespace velorin {

// The available areas and the key of the screens now.
QList<QRect> availableScreens();
QString currentScreenSetKey();

// Restores `window` (by its object name) from the settings file and remembers it from now on.
// A place whose screen is gone is not restored: the window keeps its default placement.
// True when a remembered place was restored.
bool rememberPlacement(QWidget& window, const std::string& settingsFile);

}  // namespace velorin
