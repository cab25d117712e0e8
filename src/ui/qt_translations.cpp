/*
 * Keeps at most one Qt translator installed, held in a function-static pointer. Each call first
 * removes and frees the previous translator, then loads the chosen one.
 */
#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace velorin {

bool useQtTranslations(int language) {
  // Interface languages: Brazilian Portuguese, English, French, Spanish, European Portuguese,
  // Italian, German.
  static const char* const kLocales[] = {"pt_BR", "", "fr", "es", "pt_BR", "it", "de"};
  static std::unique_ptr<QTranslator> installed;
  if (installed) QCoreApplication::removeTranslator(installed.get());
  installed.reset();
  // An index outside 0..6 is treated as English and succeeds.
  const char* locale = language >= 0 && language < 7 ? kLocales[language] : "";
  if (*locale == '\0') return true;
  auto translator = std::make_unique<QTranslator>();
  // When loading fails, no translator stays installed.
  if (!translator->load(QString("qtbase_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  QCoreApplication::installTranslator(translator.get());
  installed = std::move(translator);
  return true;
}

}  // namespace velorin
