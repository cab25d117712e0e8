#include "ui/help_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

#include "data/help_book.h"
#include "data/language.h"
#include "data/program_paths.h"
#include "ui/about_box.h"
#include "ui/help_book_index.h"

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

// A help window on the book of a language, as the program opens it, shown and laid out.
struct OpenHelp {
  explicit OpenHelp(int language) {
    EXPECT_TRUE(lng.open(VELORIN_PROGRAM_DIR "/_LNG"));
    lng.initialise(language);
    window = TfAjuda::showTopic(ProgramPaths(VELORIN_PROGRAM_DIR), lng, kHelpTopicContents, &owner);
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  int scrolled() const { return window->browser()->verticalScrollBar()->value(); }
  LanguageTable lng;
  QWidget owner;
  TfAjuda* window = nullptr;
};

QTreeWidgetItem* headingNamed(QTreeWidget* tree, const QString& start) {
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->text(0).startsWith(start)) return *it;
  return nullptr;
}

// The contents pane lists the chapters with their sections under them; a click on one shows it,
// and Back and Forward (buttons and Alt+Left / Alt+Right, wherever the focus is) retrace the way.
TEST(HelpWindow, ContentsOpenTheSectionsAndBackAndForwardRetraceThem) {
  OpenHelp help(kEnglish);
  QTreeWidget* contents = help.window->contents();
  ASSERT_GT(contents->topLevelItemCount(), 8);
  QTreeWidgetItem* dataEntry = headingNamed(contents, "3. Data entry");
  QTreeWidgetItem* atlas = headingNamed(contents, "3.8 Picking a city");
  ASSERT_NE(dataEntry, nullptr);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->parent(), dataEntry);
  EXPECT_EQ(help.window->findChild<QToolButton*>("BTVoltar")->isEnabled(), false);

  auto click = [&](QTreeWidgetItem* item) {
    contents->scrollToItem(item);
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {},
                      contents->visualItemRect(item).center());
    QApplication::processEvents();
  };
  const int top = help.scrolled();
  click(dataEntry);
  EXPECT_EQ(help.window->url().fragment(), "topic-16");
  const int atDataEntry = help.scrolled();
  EXPECT_GT(atDataEntry, top);
  click(atlas);
  EXPECT_EQ(help.window->url().fragment(), "atlas");
  EXPECT_GT(help.scrolled(), atDataEntry);

  auto* back = help.window->findChild<QToolButton*>("BTVoltar");
  auto* forward = help.window->findChild<QToolButton*>("BTAvancar");
  ASSERT_TRUE(back->isEnabled());
  QTest::mouseClick(back, Qt::LeftButton);
  EXPECT_EQ(help.window->url().fragment(), "topic-16");
  EXPECT_EQ(help.scrolled(), atDataEntry);
  ASSERT_TRUE(forward->isEnabled());
  QTest::mouseClick(forward, Qt::LeftButton);
  EXPECT_EQ(help.window->url().fragment(), "atlas");
  // The keys, with the focus in the search field and in the book.
  help.window->searchField()->setFocus();
  QTest::keyClick(help.window->searchField(), Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(help.window->url().fragment(), "topic-16");
  help.window->browser()->setFocus();
  QTest::keyClick(help.window->browser(), Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(help.window->url().fragment(), "atlas");
}

// The search runs over the whole book, without regard to case or accents; a result opens the
// page with the words found selected and in view, and Back returns from it.
TEST(HelpWindow, SearchListsEveryHitAndOpensItsPlace) {
  OpenHelp help(kPortugueseBrazil);
  QTest::keyClicks(help.window->searchField(), "HORARIO DE VERAO");
  QTest::keyClick(help.window->searchField(), Qt::Key_Return);
  QListWidget* results = help.window->results();
  ASSERT_TRUE(results->isVisible());
  const std::vector<HelpHit>& hits = help.window->hits();
  ASSERT_GE(hits.size(), 2u);
  const QString book = help.window->browser()->toPlainText();
  EXPECT_EQ(static_cast<int>(hits.size()), book.count("horário de verão", Qt::CaseInsensitive));
  // Each hit is listed under the title of its section; the last one lies far down the book.
  QListWidgetItem* last = results->item(results->count() - 1);
  EXPECT_TRUE(last->text().contains("horário de verão", Qt::CaseInsensitive));
  EXPECT_EQ(results->findItems(hits.back().section, Qt::MatchExactly).size(), 1);
  results->scrollToItem(last);
  QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                    results->visualItemRect(last).center());
  const QTextCursor shown = help.window->browser()->textCursor();
  EXPECT_EQ(shown.selectedText().toLower(), "horário de verão");
  const QRect hit = help.window->browser()->cursorRect(shown);
  EXPECT_TRUE(help.window->browser()->viewport()->rect().contains(hit.center()));
  EXPECT_GT(help.scrolled(), 0);
  QTest::mouseClick(help.window->findChild<QToolButton*>("BTVoltar"), Qt::LeftButton);
  EXPECT_EQ(help.window->url().fragment(), "topic-3");

  // Words the book lacks give an empty list; a single letter is no search.
  help.window->search("xyzzy");
  EXPECT_EQ(results->count(), 0);
  EXPECT_TRUE(help.window->hits().empty());
  EXPECT_TRUE(searchHelpBook(*help.window->browser()->document(), "a").empty());
}

// The About box from the help window: every work with its licence as the README gives it, the
// texts in the interface language, read by a screen reader, closed by Esc.
TEST(HelpWindow, AboutBoxListsTheWorksAndTheirLicencesAndClosesWithEsc) {
  for (int language : {kGerman, kEnglish}) {
    OpenHelp help(language);
    QTest::mouseClick(help.window->findChild<QToolButton*>("BTSobre"), Qt::LeftButton);
    QPointer<TfSobre> about = help.window->findChild<TfSobre*>();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    // Each work on a row with its licence, under the column titles.
    const QString credits = about->credits()->toPlainText();
    for (const Credit& c : programCredits()) {
      const QString row = help.lng.text(c.useKey) + "\n" + c.work + "\n" + c.licence;
      EXPECT_TRUE(credits.contains(row)) << row.toStdString();
    }
    for (const char* work :
         {"Swiss Ephemeris 2.10", "swe-basic-data", "GeoNames", "Unicode CLDR", "tzdata",
          "Noto Sans Symbols", "DejaVu Sans", "Qt 6", "SQLite", "SimpleIni"})
      EXPECT_TRUE(credits.contains(work)) << work;
    for (const char* licence : {"AGPL-3.0", "CC0-1.0", "CC BY 4.0", "Unicode License V3",
                                "SIL Open Font License 1.1", "LGPL-3.0", "MIT", "public domain"})
      EXPECT_TRUE(credits.contains(licence)) << licence;
    EXPECT_TRUE(credits.contains(language == kGerman
                                     ? "Positionen der Planeten, des Mondes und der Asteroiden"
                                     : "Positions of the planets, the Moon and the asteroids"));
    EXPECT_TRUE(credits.contains(language == kGerman ? "Wofür\nWerk und Quelle\nLizenz"
                                                     : "What it gives\nWork and source\nLicence"));
    for (const Credit& c : programCredits())
      EXPECT_NE(help.lng.text(c.useKey), c.useKey) << c.useKey;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(about->credits());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->text(QAccessible::Name), language == kGerman ? "Über" : "About");

    // Esc where the user's keys go: the box has the focus.
    ASSERT_TRUE(about->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!about || !about->isVisible()) << language;
  }
}

// The help window's own controls are named and described for a screen reader in the interface
// language.
TEST(HelpWindow, ControlsHaveAccessibleNamesInTheLanguage) {
  OpenHelp help(kGerman);
  const std::pair<const char*, const char*> expected[] = {{"BTVoltar", "Zurück"},
                                                          {"BTAvancar", "Vorwärts"},
                                                          {"EDBuscaAjuda", "Hilfe durchsuchen"},
                                                          {"TVIndiceAjuda", "Inhalt"},
                                                          {"BTSobre", "Über"}};
  for (auto [control, name] : expected) {
    QWidget* w = help.window->findChild<QWidget*>(control);
    ASSERT_NE(w, nullptr) << control;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    EXPECT_EQ(a->text(QAccessible::Name), name) << control;
    EXPECT_FALSE(a->text(QAccessible::Description).isEmpty()) << control;
  }
}

}  // namespace
}  // namespace velorin
