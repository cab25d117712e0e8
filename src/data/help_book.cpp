/*
 * Maps a help topic number to a file URL in the help folder, and checks whether the book has that
 * topic's anchor. helpTopicUrl tries three languages in order: the one asked for, then English,
 * then Brazilian Portuguese. It takes the first whose index.html exists. It adds the topic as
 * fragment only when helpBookTopics lists it; helpBookTopics reads the whole file and scans it
 * with anchorPattern. Nothing is cached, so each call reads the book again.
 */
#include "data/help_book.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <array>

#include "data/language.h"

namespace velorin {

namespace {

// The list that helpTopics hands out; its size is fixed at 11 by the array type.
constexpr std::array<int, 11> kTopics = {
    kHelpTopicContents, kHelpTopicDataEntry, kHelpTopicChartWindow, kHelpTopicTechniques, kHelpTopicRectification, kHelpTopicConjunctions, kHelpTopicHindu, kHelpTopicTables, kHelpTopicFiles, kHelpTopicSettings, kHelpTopicLauncher};

// Indexed by the interface language of the language table.
constexpr std::array<const char*, kLanguageCount> kBookFolders = {"pt-BR", "en", "fr", "es",
                                                                  "pt-PT", "it", "de"};

// A missing or unreadable file yields an empty text, which holds no anchors, so the caller sees an
// empty topic set.
QString readBook(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// <a name="topic-16"> or any element with id="topic-16", either quote.
const QRegularExpression& anchorPattern() {
  // Blanks may surround the "=", case is ignored ("ID=" counts too), and capture 1 holds the
  // digits alone.
  static const QRegularExpression pattern(R"re(\b(?:name|id)\s*=\s*["']topic-(\d+)["'])re",
                                          QRegularExpression::CaseInsensitiveOption);
  return pattern;
}

}  // namespace

// The span views a static array, so it stays valid for the program's life.
std::span<const int> helpTopics() { return kTopics; }

QString helpBookFolderName(int language) {
  if (language < 0 || language >= kLanguageCount) return {};
  return QString::fromLatin1(kBookFolders[static_cast<std::size_t>(language)]);
}

QString helpTopicAnchor(int topic) { return QStringLiteral("topic-%1").arg(topic); }

QString helpBookFile(const QString& helpFolder, int language) {
  QString folder = helpFolder;
  // A slash is added only to a non-empty folder, so an empty help folder gives the relative path
  // "en/index.html".
  if (!folder.isEmpty() && !folder.endsWith('/')) folder += '/';
  return folder + helpBookFolderName(language) + QStringLiteral("/index.html");
}

QUrl helpTopicUrl(const ProgramPaths& paths, int language, int topic) {
  const QString helpFolder = QString::fromStdString(paths[Folder::Help]);
  // When the language asked for is already English or Brazilian Portuguese, that book is simply
  // checked a second time.
  for (int candidate :
       {language, static_cast<int>(kEnglish), static_cast<int>(kPortugueseBrazil)}) {
    if (helpBookFolderName(candidate).isEmpty()) continue;
    const QString file = helpBookFile(helpFolder, candidate);
    if (!QFileInfo(file).isFile()) continue;
    QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    // This anchor check reads and scans the whole book again on every call.
    if (helpBookTopics(file).count(topic)) url.setFragment(helpTopicAnchor(topic));
    return url;
  }
  return {};
}

std::set<int> helpBookTopics(const QString& bookFile) {
  std::set<int> topics;
  const QString html = readBook(bookFile);
  for (auto m = anchorPattern().globalMatch(html); m.hasNext();) {
    bool ok = false;
    // A digit run too long for int fails toInt and is skipped; an anchor that appears twice
    // collapses to one entry in the set.
    const int topic = m.next().captured(1).toInt(&ok);
    if (ok) topics.insert(topic);
  }
  return topics;
}

}  // namespace velorin
