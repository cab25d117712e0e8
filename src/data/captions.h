#pragma once
// Captions by object name: a window's controls carry their component names as object names
// ("BTNovoMapa", "LBNome"), and a fixed list of (control, key) pairs says which text of the
// language table each one shows. Applying a list finds each control under a root object and
// sets its caption, tool tip or window title through the meta-object system, so this needs
// QtCore only.
#include <QObject>
#include <span>

#include "data/language.h"

namespace velorin {

enum class CaptionTarget {
  Caption,  // "text", else "title" (buttons, labels, actions; group boxes, menus, tab pages)
  Hint,     // "toolTip"
  Window,   // "windowTitle"
};

struct Caption {
  const char* control;  // object name
  CaptionTarget target;
  const char* key;
  const char* prefix = "";  // put before the text ("&" for a menu accelerator)
  const char* suffix = "";  // put after it (" " on gradient labels)
};

// The lists of the launcher, the data-entry dialog and the main window.
std::span<const Caption> launcherCaptions();
std::span<const Caption> dataEntryCaptions();
std::span<const Caption> mainWindowCaptions();
// The keys of the main window's technique tabs, in tab order.
std::span<const char* const> techniqueTabKeys();

// Sets every caption of the list on the controls under `root` (root included) whose object
// name is the caption's control. False when a control is missing or has none of the target
// properties; the other captions are still set.
bool applyCaptions(QObject& root, std::span<const Caption> captions, const LanguageTable& texts);

}  // namespace velorin
