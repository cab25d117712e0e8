#include "ui/help_window.h"

#include <QApplication>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "data/help_book.h"
#include "data/language.h"
#include "data/program_paths.h"

namespace velorin {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 560;

}  // namespace

TfAjuda::TfAjuda(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this)) {
  setObjectName("TfAjuda");
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose, false);
  browser_->setObjectName("TBAjuda");
  // The book links only inside itself; nothing is handed to another program.
  browser_->setOpenExternalLinks(false);
  browser_->setOpenLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(kWidth, kHeight);
}

// Within the same book the browser only moves: to the topic's anchor, or to the top when the
// URL has none.
void TfAjuda::openUrl(const QUrl& url) { browser_->setSource(url); }

QUrl TfAjuda::url() const { return browser_->source(); }

TfAjuda* TfAjuda::showTopic(const ProgramPaths& paths, const LanguageTable& texts, int topic,
                            QWidget* parent) {
  const QUrl url = helpTopicUrl(paths, texts.language(), topic);
  if (url.isEmpty()) {
    QApplication::beep();
    return nullptr;
  }
  static QPointer<TfAjuda> window;
  if (window && window->parentWidget() != parent) {
    window->deleteLater();
    window = nullptr;
  }
  if (!window) window = new TfAjuda(parent);
  window->setWindowTitle(texts.text("Ajuda"));
  window->openUrl(url);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace velorin
