#pragma once
// The help window TfAjuda: the help book of the interface language in a browser, opened at the
// page of a topic. One window serves every call; asking for another topic moves it there.
//
//   TfAjuda::showTopic(paths, lng, kHelpTopicDataEntry, dialog);
#include <QDialog>
#include <QUrl>

class QTextBrowser;

namespace velorin {

class LanguageTable;
class ProgramPaths;

class TfAjuda : public QDialog {
 public:
  explicit TfAjuda(QWidget* parent = nullptr);

  // Shows the page (a local book file, with the topic's anchor as fragment).
  void openUrl(const QUrl& url);
  QUrl url() const;
  QTextBrowser* browser() const { return browser_; }

  // Opens the book of the current language at a topic in the one help window, made a child of
  // `parent` so that it takes input while a modal dialog runs. Beeps and returns nullptr when
  // no book is installed.
  static TfAjuda* showTopic(const ProgramPaths& paths, const LanguageTable& texts, int topic,
                            QWidget* parent);

 private:
  QTextBrowser* browser_;
};

}  // namespace velorin
