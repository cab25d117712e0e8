#include "ui/context_help.h"

#include <QShortcut>
#include <QWidget>

#include "ui/help_window.h"

namespace velorin {

void addContextHelp(QWidget& window, const ProgramPaths& paths, const LanguageTable& texts,
                    std::function<int()> topic) {
  // Each window's own F1: the one of the window that has the focus answers.
  auto* f1 = new QShortcut(QKeySequence::HelpContents, &window);
  f1->setObjectName("SCAjuda");
  f1->setContext(Qt::WindowShortcut);
  QObject::connect(f1, &QShortcut::activated, &window, [&window, &paths, &texts, topic] {
    TfAjuda::showTopic(paths, texts, topic(), &window);
  });
}

}  // namespace velorin
