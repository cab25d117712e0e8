// The help books: every topic the program opens is an anchor of every shipped book, the books
// link only inside themselves, the build lays them out in "_HLP", and a topic falls back to
// another language's book or to the top of the book.
#include "data/help_book.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "config/temp_folder.h"
#include "data/language.h"

namespace velorin {
namespace {

using testing::TempFolder;

const QString kBooks = VELORIN_DATA_DIR "/help";

// topic -> where the code names it: the topic constants and the literal topics passed to
// helpTopicUrl() anywhere in the sources.
std::map<int, QString> topicsInSources() {
  static const QRegularExpression constant(R"re(\bkHelpTopic\w*\s*=\s*(\d+))re");
  static const QRegularExpression call(R"re(\bhelpTopicUrl\s*\([^;]*?,\s*(\d+)\s*\))re");
  std::map<int, QString> uses;
  QDirIterator it(VELORIN_SOURCE_DIR, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString source = QString::fromUtf8(file.readAll());
    for (const auto* pattern : {&constant, &call})
      for (auto m = pattern->globalMatch(source); m.hasNext();) {
        const auto match = m.next();
        const int line = source.left(match.capturedStart()).count('\n') + 1;
        uses.emplace(match.captured(1).toInt(), QString("%1:%2").arg(path).arg(line));
      }
  }
  for (int topic : helpTopics()) uses.emplace(topic, "helpTopics()");
  return uses;
}

// language folder -> book file, for every book shipped in data/help.
std::map<QString, QString> shippedBooks() {
  std::map<QString, QString> books;
  for (const QString& dir : QDir(kBooks).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    books.emplace(dir, kBooks + "/" + dir + "/index.html");
  return books;
}

QString readText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(HelpBook, EveryTopicTheCodeOpensIsAnAnchorOfEveryBook) {
  const auto uses = topicsInSources();
  EXPECT_TRUE(uses.count(kHelpTopicContents) && uses.count(kHelpTopicDataEntry));
  const auto books = shippedBooks();
  for (int language : {kPortugueseBrazil, kEnglish})
    EXPECT_TRUE(books.count(helpBookFolderName(language))) << language;
  for (const auto& [folder, file] : books) {
    bool known = false;
    for (int language = 0; language < kLanguageCount; ++language)
      known = known || helpBookFolderName(language) == folder;
    EXPECT_TRUE(known) << "help/" << folder.toStdString() << " is no interface language";
    const std::set<int> anchors = helpBookTopics(file);
    for (const auto& [topic, where] : uses)
      EXPECT_TRUE(anchors.count(topic)) << "help/" << folder.toStdString() << " has no topic "
                                        << topic << " (" << where.toStdString() << ")";
  }
}

// Every book is a page that the help window shows on its own: in-book links that land on an
// anchor, no scripts, no pictures or style sheets to load, no links out.
TEST(HelpBook, BooksLinkOnlyInsideThemselves) {
  static const QRegularExpression anchor(R"re(\b(?:name|id)\s*=\s*"([^"]+)")re");
  static const QRegularExpression href(R"re(\bhref\s*=\s*"([^"]*)")re");
  static const QRegularExpression loads(R"re(<\s*(script|img|link|iframe|object)\b|\bsrc\s*=)re",
                                        QRegularExpression::CaseInsensitiveOption);
  for (const auto& [folder, file] : shippedBooks()) {
    const QString html = readText(file);
    ASSERT_FALSE(html.isEmpty()) << file.toStdString();
    EXPECT_TRUE(html.contains("charset=utf-8", Qt::CaseInsensitive)) << folder.toStdString();
    EXPECT_FALSE(loads.match(html).hasMatch()) << folder.toStdString();
    std::set<QString> names;
    for (auto m = anchor.globalMatch(html); m.hasNext();) names.insert(m.next().captured(1));
    int links = 0;
    for (auto m = href.globalMatch(html); m.hasNext(); ++links) {
      const QString target = m.next().captured(1);
      EXPECT_TRUE(target.startsWith('#') && names.count(target.mid(1)))
          << "help/" << folder.toStdString() << ": link to \"" << target.toStdString() << "\"";
    }
    EXPECT_GT(links, 10) << folder.toStdString() << " has no table of contents";
  }
}

// The books are translations of one book: every language has the same anchors, so a section
// added to one book and not to another shows here; and every section (a heading with an anchor
// before it) is reachable from its book's table of contents.
TEST(HelpBook, EveryBookHasTheSameSectionsAllInItsContents) {
  static const QRegularExpression anchor(R"re(<a name="([^"]+)"></a>)re");
  static const QRegularExpression section(R"re(((?:<a name="[^"]+"></a>\s*)+)<h[23]>([^<]*))re");
  static const QRegularExpression href(R"re(href="#([^"]+)")re");
  const auto namesIn = [](const QString& html) {
    std::set<QString> names;
    for (auto m = anchor.globalMatch(html); m.hasNext();) names.insert(m.next().captured(1));
    return names;
  };
  const auto books = shippedBooks();
  ASSERT_TRUE(books.count("en"));
  const std::set<QString> english = namesIn(readText(books.at("en")));
  for (const auto& [folder, file] : books) {
    const QString html = readText(file);
    EXPECT_EQ(namesIn(html), english) << "help/" << folder.toStdString();
    const qsizetype tocStart = html.indexOf("<ul class=\"toc\">");
    ASSERT_GE(tocStart, 0) << folder.toStdString();
    const QString toc = html.mid(tocStart, html.indexOf("</ul>\n\n", tocStart) - tocStart);
    std::set<QString> listed;
    for (auto m = href.globalMatch(toc); m.hasNext();) listed.insert(m.next().captured(1));
    for (auto m = section.globalMatch(html); m.hasNext();) {
      const auto heading = m.next();
      const std::set<QString> names = namesIn(heading.captured(1));
      EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                              [&](const QString& n) { return listed.count(n) > 0; }))
          << "help/" << folder.toStdString() << ": \"" << heading.captured(2).toStdString()
          << "\" is not in the contents";
    }
  }
}

TEST(HelpBook, BuildCopiesTheBooksIntoTheHelpFolder) {
  for (const auto& [folder, file] : shippedBooks())
    EXPECT_EQ(readText(VELORIN_BUILD_PROGRAM_DIR "_HLP/" + folder + "/index.html"), readText(file))
        << folder.toStdString();
}

TEST(HelpBook, TopicFallsBackToAnotherBookAndToTheTop) {
  const std::string withBoth = "<a name=\"topic-3\"></a><a name=\"topic-16\"></a>";
  const std::string withContents = "<a name='topic-3'></a><h2 id=\"topic-40\">x</h2>";
  struct Case {
    std::vector<std::pair<const char*, std::string>> books;  // folder, content
    int language;
    int topic;
    const char* expectedFolder;  // nullptr: no URL
    const char* expectedFragment;
  };
  const std::vector<Case> cases = {
      {{{"de", withBoth}, {"en", withBoth}}, kGerman, 16, "de", "topic-16"},
      {{{"en", withBoth}, {"pt-BR", withBoth}}, kItalian, 16, "en", "topic-16"},
      {{{"pt-BR", withBoth}}, kFrench, 3, "pt-BR", "topic-3"},
      {{{"pt-BR", withBoth}}, kEnglish, 16, "pt-BR", "topic-16"},
      {{{"es", withContents}}, kSpanish, 16, "es", ""},
      {{{"es", withContents}}, kSpanish, 40, "es", "topic-40"},
      {{{"en", withBoth}}, 7, 3, "en", "topic-3"},
      {{{"en", withBoth}}, -1, 999, "en", ""},
      {{{"fr", withBoth}}, kGerman, 3, nullptr, ""},
      {{}, kPortugueseBrazil, 3, nullptr, ""},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    TempFolder home;
    for (const auto& [folder, content] : c.books) {
      std::filesystem::create_directories(home.file(std::string("_HLP/") + folder));
      home.write(std::string("_HLP/") + folder + "/index.html", content);
    }
    const QUrl url = helpTopicUrl(ProgramPaths(home.path()), c.language, c.topic);
    if (!c.expectedFolder) {
      EXPECT_TRUE(url.isEmpty()) << "case " << i;
      continue;
    }
    EXPECT_TRUE(url.isLocalFile()) << "case " << i;
    EXPECT_EQ(url.toLocalFile().toStdString(),
              home.file(std::string("_HLP/") + c.expectedFolder + "/index.html"))
        << "case " << i;
    EXPECT_EQ(url.fragment().toStdString(), c.expectedFragment) << "case " << i;
  }
}

}  // namespace
}  // namespace velorin
