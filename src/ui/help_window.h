#pragma once
// The help window TfAjuda: the help book of the interface language in a browser, opened at the
// page of a topic. Back and forward (Alt+Left, Alt+Right) retrace the pages shown; beside the
// book a contents pane lists its chapters and sections, and a search field lists every place a
// word occurs. One window serves every call; asking for another topic moves it there.
//
//   TfAjuda::showTopic(paths, lng, kHelpTopicDataEntry, dialog);
#include <QDialog>
#include <QUrl>

#include "data/program_paths.h"
#include "ui/help_book_index.h"

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;

namespace velorin {

class LanguageTable;

class TfAjuda : public QDialog {
 public:
  explicit TfAjuda(QWidget* parent = nullptr);

  // Shows the page (a local book file, with the topic's anchor as fragment).
  void openUrl(const QUrl& url);
  QUrl url() const;
  QTextBrowser* browser() const { return browser_; }
  QTreeWidget* contents() const { return contents_; }
  QListWidget* results() const { return results_; }
  QLineEdit* searchField() const { return search_; }

  // The texts of the window in the interface language, and the program whose credits the
  // About button shows.
  void applyLanguage(const LanguageTable& texts, const ProgramPaths& paths);

  // Lists the places of the book where `words` occur, under their sections, and shows the list.
  void search(const QString& words);
  const std::vector<HelpHit>& hits() const { return hits_; }
  // Shows the place of a search hit (0-based), the words found selected.
  void openResult(int index);

  // Opens the book of the current language at a topic in the one help window, made a child of
  // `parent` so that it takes input while a modal dialog runs. Beeps and returns nullptr when
  // no book is installed.
  static TfAjuda* showTopic(const ProgramPaths& paths, const LanguageTable& texts, int topic,
                            QWidget* parent);

 private:
  void fillContents();
  void showAbout();

  QTextBrowser* browser_;
  QToolButton *back_, *forward_, *about_;
  QLineEdit* search_;
  QTabWidget* side_;
  QTreeWidget* contents_;
  QListWidget* results_;
  std::vector<HelpHit> hits_;
  QString bookFile_;  // the book the contents were read from
  const LanguageTable* language_ = nullptr;
  ProgramPaths paths_;
};

}  // namespace velorin
