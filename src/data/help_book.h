#pragma once
// The help book: one HTML book per interface language in the help folder "_HLP",
// "_HLP/<language>/index.html", shown by the help window. Context help asks for a topic by
// number; a topic is an anchor of the book named "topic-" and the number ("topic-16"). A
// language without a book of its own shows the English book, else the Brazilian Portuguese
// one; a topic without an anchor opens the top of the book.
//
//   QUrl url = helpTopicUrl(paths, lng.language(), kHelpTopicDataEntry);
//   if (!url.isEmpty()) TfAjuda::open(url);
#include <QString>
#include <QUrl>
#include <set>
#include <span>

#include "data/program_paths.h"

namespace velorin {

// The topics the windows open.
inline constexpr int kHelpTopicContents = 3;    // the launcher's help button and "Índice"
inline constexpr int kHelpTopicDataEntry = 16;  // the data-entry dialog's "Ajuda"
// F1 opens the topic of the window in use.
inline constexpr int kHelpTopicChartWindow = 20;    // the main window: wheel and result pages
inline constexpr int kHelpTopicTechniques = 21;     // the main window on another technique
inline constexpr int kHelpTopicRectification = 22;  // the rectification tab
inline constexpr int kHelpTopicConjunctions = 23;   // great conjunctions and their development
inline constexpr int kHelpTopicHindu = 24;          // the main window in the Hindu zodiac
inline constexpr int kHelpTopicTables = 25;         // the astrological tables
inline constexpr int kHelpTopicFiles = 26;          // the chart files
inline constexpr int kHelpTopicSettings = 27;       // the configuration dialog
inline constexpr int kHelpTopicLauncher = 28;       // the launcher bar

// Every topic number the program opens; each shipped book has an anchor for each.
std::span<const int> helpTopics();

// The book's folder of a language 0..6 inside the help folder ("pt-BR", "en", "fr", "es",
// "pt-PT", "it", "de"); empty outside.
QString helpBookFolderName(int language);
// The anchor name of a topic: "topic-" and the number.
QString helpTopicAnchor(int topic);
// The book file of a language inside a help folder, whether or not it exists.
QString helpBookFile(const QString& helpFolder, int language);

// The URL to show for a topic in a language: the language's book, else the English one, else
// the Brazilian Portuguese one, with the topic's anchor as fragment when the book has it.
// Empty when no book is there at all.
QUrl helpTopicUrl(const ProgramPaths& paths, int language, int topic);

// The topic numbers a book file has anchors for; empty when it cannot be read.
std::set<int> helpBookTopics(const QString& bookFile);

}  // namespace velorin
