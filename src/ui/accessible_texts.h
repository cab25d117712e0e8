#pragma once
// What a screen reader says of a window's controls: an accessible name and description in the
// interface language for each control, found by its object name (the component names the
// windows give their controls).
//
//   applyAccessibleTexts(dialog, dataEntryAccessibleTexts(), ws.language);
#include <QString>
#include <span>

class QWidget;

namespace velorin {

class LanguageTable;

struct AccessibleText {
  const char* control;  // object name; every control of that name under the root
  const char* nameKey;  // key of the name; its "&" and closing ":" or "..." are dropped
  const char* descriptionKey;
};

// A caption as it is read aloud: without the accelerator's "&", a closing colon or dots.
QString spokenCaption(const QString& caption);

// Sets the name and description of the listed controls under `root`. False when a listed
// control is missing; the others are still set.
bool applyAccessibleTexts(QWidget& root, std::span<const AccessibleText> texts,
                          const LanguageTable& language);

// The lists of the data-entry dialog and of the chart files window.
std::span<const AccessibleText> dataEntryAccessibleTexts();
std::span<const AccessibleText> fileMaintenanceAccessibleTexts();

}  // namespace velorin
