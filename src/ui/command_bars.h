#pragma once
// The launcher's commands in the main window: a menu bar and a tool bar made of the launcher's
// own actions and menus, so that a maximised main window reaches the data entry, the chart
// files, printing and every other command of the bar, with the same shortcuts. Nothing is
// copied: a command is one action, enabled, captioned and triggered in one place.
class QMenuBar;
class QToolBar;

namespace velorin {

class TFormB;
class TFormP;

// Gives `window` the menu bar and the tool bar of `launcher`'s commands. The menus made for
// the bar belong to the launcher, so its captions reach them with the others.
void installCommandBars(TFormB& launcher, TFormP& window);

}  // namespace velorin
