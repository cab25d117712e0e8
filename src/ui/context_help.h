#pragma once
// Context help: F1 in a window opens the help book at the page of that window, or of what the
// window shows at the moment (the main window's technique).
#include <functional>

class QWidget;

namespace velorin {

class LanguageTable;
class ProgramPaths;

// F1 while `window` (or a child of it) has the focus opens the help at `topic()`.
void addContextHelp(QWidget& window, const ProgramPaths& paths, const LanguageTable& texts,
                    std::function<int()> topic);
inline void addContextHelp(QWidget& window, const ProgramPaths& paths, const LanguageTable& texts,
                           int topic) {
  addContextHelp(window, paths, texts, [topic] { return topic; });
}

}  // namespace velorin
