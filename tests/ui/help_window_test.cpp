#include "ui/help_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTextBrowser>

#include "data/help_book.h"
#include "data/language.h"
#include "data/program_paths.h"

namespace velorin {
namespace {

// The help window opens the shipped book at a topic: the data-entry topic lies further down
// the page than the contents, and asking the same window for the contents goes back up.
TEST(HelpWindow, OpensTheBookAtTheTopicsAnchor) {
  const ProgramPaths paths(VELORIN_PROGRAM_DIR);
  TfAjuda window;
  window.show();
  for (int language : {kPortugueseBrazil, kEnglish}) {
    window.openUrl(helpTopicUrl(paths, language, kHelpTopicDataEntry));
    QApplication::processEvents();
    EXPECT_EQ(window.url().fragment(), "topic-16");
    EXPECT_TRUE(window.url().path().endsWith(helpBookFolderName(language) + "/index.html"));
    EXPECT_FALSE(window.browser()->toPlainText().isEmpty());
    const int dataEntry = window.browser()->verticalScrollBar()->value();
    EXPECT_GT(dataEntry, 0) << language;

    window.openUrl(helpTopicUrl(paths, language, kHelpTopicContents));
    QApplication::processEvents();
    EXPECT_LT(window.browser()->verticalScrollBar()->value(), dataEntry) << language;
  }
}

// The one help window follows the interface language, and there is no window without a book.
TEST(HelpWindow, ShowTopicOpensTheBookOfTheLanguageInOneWindow) {
  LanguageTable lng;
  ASSERT_TRUE(lng.open(VELORIN_PROGRAM_DIR "/_LNG"));
  lng.initialise(kGerman);
  QWidget owner;
  const ProgramPaths paths(VELORIN_PROGRAM_DIR);
  TfAjuda* window = TfAjuda::showTopic(paths, lng, kHelpTopicDataEntry, &owner);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Hilfe");
  EXPECT_TRUE(window->url().path().endsWith("/de/index.html"));
  EXPECT_EQ(window->url().fragment(), "topic-16");

  lng.initialise(kEnglish);
  EXPECT_EQ(TfAjuda::showTopic(paths, lng, kHelpTopicContents, &owner), window);
  EXPECT_EQ(window->windowTitle(), "Help");
  EXPECT_TRUE(window->url().path().endsWith("/en/index.html"));
  EXPECT_EQ(window->url().fragment(), "topic-3");

  EXPECT_EQ(TfAjuda::showTopic(ProgramPaths("/no/such/program"), lng, 3, &owner), nullptr);
}

}  // namespace
}  // namespace velorin
