#pragma once
// Qt's own dialogs (print, file, page set-up, the buttons of message boxes) in the interface
// language, from the translations Qt ships (package qt6-translations-l10n).
namespace velorin {

// Loads Qt's translation for the interface language 0..6 in place of the one before; English
// (1) needs none. Both Portuguese interfaces read Qt's Brazilian Portuguese, the only one Qt
// has. False when the translation could not be loaded.
bool useQtTranslations(int language);

}  // namespace velorin
