#pragma once
// What a screen reader finds in a window: every control under a root (buttons, fields, lists,
// combo boxes, page sets, progress bars) through its QAccessible interface, and the controls
// of them that lack a name or a description.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStringList>
#include <QTabWidget>

#include "data/language.h"

namespace velorin {

inline bool isControl(const QWidget* w) {
  // The parts Qt builds inside a combo box, a list or a tab bar (line edit, pop-up, scroll
  // arrows) speak for it.
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractItemView*>(p) ||
        p->inherits("QTabBar"))
      return false;
  if (w->inherits("QTabBar") || w->inherits("QScrollBar")) return false;
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QProgressBar*>(w) ||
         qobject_cast<const QTabWidget*>(w);
}

// A text that says something: not empty, not the language table's mark of a missing key.
inline bool says(const QString& text) {
  return !text.trimmed().isEmpty() && !text.contains(QLatin1String(kMissingText));
}

// "name (class)" of each control without an accessible name or description, one line.
inline std::string controlsNotDescribed(QWidget& root) {
  QStringList missing;
  for (QWidget* w : root.findChildren<QWidget*>()) {
    if (!isControl(w)) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a || !says(a->text(QAccessible::Name)) || !says(a->text(QAccessible::Description)))
      missing << w->objectName() + " (" + w->metaObject()->className() + ")";
  }
  return missing.join(", ").toStdString();
}

inline QString accessibleName(QWidget* w) {
  QAccessibleInterface* a = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
  return a ? a->text(QAccessible::Name) : QString();
}

}  // namespace velorin
