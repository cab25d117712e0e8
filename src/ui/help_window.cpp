/*
 * The help dialog: a text browser for the book, back and forward buttons tied to the browser's
 * history, a search field, and a side tab widget holding a contents tree and a result list.
 * showTopic keeps a single window in a static guarded pointer, then calls applyLanguage and
 * openUrl on it. openUrl loads the page, and fillContents rebuilds the tree only when the local
 * book file has changed. search stores the hits in hits_ and lists them under section titles. Each
 * list row keeps an index into hits_, which openResult uses to reach the place and select the
 * words found.
 */
#include "ui/help_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "data/help_book.h"
#include "data/language.h"
#include "ui/about_box.h"
#include "ui/accessible_texts.h"
#include "ui/help_book_index.h"
#include "ui/window_memory.h"

namespace velorin {

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 600;
constexpr int kSideWidth = 250;
// Tree items and list items each have their own roles, so the position role and the hit role can
// share Qt::UserRole. A tree item holds both a position and an anchor, so the anchor needs a
// second role.
constexpr int kPositionRole = Qt::UserRole;
constexpr int kAnchorRole = Qt::UserRole + 1;
constexpr int kHitRole = Qt::UserRole;

// Each object name below must match one set in the constructor: applyLanguage passes this table to
// applyAccessibleTexts with the current language's texts.
const AccessibleText kAccessibleTexts[] = {
    {"BTVoltar", "AjudaVoltar", "AjudaVoltarDesc"},
    {"BTAvancar", "AjudaAvancar", "AjudaAvancarDesc"},
    {"EDBuscaAjuda", "AjudaBuscar", "AjudaBuscarDesc"},
    {"BTSobre", "imSobre", "SobreDesc"},
    {"TVIndiceAjuda", "imIndice", "AjudaIndiceDesc"},
    {"LBResultadosAjuda", "AjudaResultadosT", "AjudaResultadosDesc"},
    {"TBAjuda", "Ajuda", "AjudaLivroDesc"},
};

// A flat button with an object name, through which the accessible texts and tests find it.
QToolButton* barButton(QWidget* parent, const char* name, const char* text) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(QString::fromUtf8(text));
  b->setAutoRaise(true);
  return b;
}

}  // namespace

// The texts are left empty here: they come from applyLanguage, which is why the tabs are added
// with empty labels.
TfAjuda::TfAjuda(QWidget* parent)
    : QDialog(parent),
      browser_(new QTextBrowser(this)),
      back_(barButton(this, "BTVoltar", "\u25C0")),
      forward_(barButton(this, "BTAvancar", "\u25B6")),
      about_(barButton(this, "BTSobre", "\u24D8")),
      search_(new QLineEdit(this)),
      side_(new QTabWidget(this)),
      contents_(new QTreeWidget(side_)),
      results_(new QListWidget(side_)) {
  setObjectName("TfAjuda");
  setModal(false);
  // Closing only hides the window, so the pointer that showTopic keeps stays valid and the browser
  // keeps its history.
  setAttribute(Qt::WA_DeleteOnClose, false);
  browser_->setObjectName("TBAjuda");
  // The book links only inside itself; nothing is handed to another program.
  browser_->setOpenExternalLinks(false);
  // With internal links followed by the browser itself, each click becomes a history step that
  // Back can retrace.
  browser_->setOpenLinks(true);
  search_->setObjectName("EDBuscaAjuda");
  search_->setClearButtonEnabled(true);
  side_->setObjectName("PCAjuda");
  contents_->setObjectName("TVIndiceAjuda");
  contents_->setHeaderHidden(true);
  results_->setObjectName("LBResultadosAjuda");
  results_->setWordWrap(true);
  results_->setAlternatingRowColors(true);
  side_->addTab(contents_, QString());
  side_->addTab(results_, QString());

  // The buttons stay off until the browser reports that a step back or forward exists.
  back_->setEnabled(false);
  forward_->setEnabled(false);
  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
  // The keys of a web browser, wherever the focus is in the window.
  connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this), &QShortcut::activated,
          browser_, &QTextBrowser::backward);
  connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this), &QShortcut::activated,
          browser_, &QTextBrowser::forward);
  connect(about_, &QToolButton::clicked, this, &TfAjuda::showAbout);
  connect(search_, &QLineEdit::returnPressed, this, [this] { search(search_->text()); });
  // A heading with an anchor is opened by setting the same source with that fragment, which is a
  // history step. One without an anchor only moves the cursor to the stored position, which adds
  // no step.
  connect(contents_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    const QString anchor = item->data(0, kAnchorRole).toString();
    if (!anchor.isEmpty()) {
      QUrl url = browser_->source();
      url.setFragment(anchor);
      browser_->setSource(url);
    } else {
      QTextCursor at(browser_->document());
      at.setPosition(item->data(0, kPositionRole).toInt());
      browser_->setTextCursor(at);
      browser_->ensureCursorVisible();
    }
  });
  // A click opens a heading or a result, as Enter and a double click do.
  connect(contents_, &QTreeWidget::itemClicked, contents_, &QTreeWidget::itemActivated);
  // The row's hit role is an index into hits_. Section title rows hold -1, which openResult
  // ignores.
  connect(results_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { openResult(item->data(kHitRole).toInt()); });
  connect(results_, &QListWidget::itemClicked, results_, &QListWidget::itemActivated);

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(4, 4, 4, 0);
  bar->addWidget(back_);
  bar->addWidget(forward_);
  bar->addSpacing(8);
  bar->addWidget(search_, 1);
  bar->addWidget(about_);
  auto* split = new QSplitter(this);
  split->setObjectName("SPAjuda");
  split->addWidget(side_);
  split->addWidget(browser_);
  split->setStretchFactor(1, 1);
  // The side pane starts at 250 pixels and the browser gets the other 650 of the 900.
  split->setSizes({kSideWidth, kWidth - kSideWidth});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(bar);
  layout->addWidget(split, 1);
  resize(kWidth, kHeight);
}

// Within the same book the browser only moves: to the topic's anchor, or to the top when the
// URL has none.
void TfAjuda::openUrl(const QUrl& url) {
  browser_->setSource(url);
  // Runs after setSource because the headings are read from the document that has just been
  // loaded.
  fillContents();
}

QUrl TfAjuda::url() const { return browser_->source(); }

void TfAjuda::fillContents() {
  const QString book = browser_->source().toLocalFile();
  // The same file keeps the tree and any search results. A new book, for example after a change of
  // language, clears both, because their positions belong to the old document.
  if (book == bookFile_) return;
  bookFile_ = book;
  contents_->clear();
  results_->clear();
  hits_.clear();
  // Chapters at the top level, their sections under them.
  QTreeWidgetItem* chapter = nullptr;
  for (const HelpHeading& h : helpHeadings(*browser_->document())) {
    // A section goes under the last chapter. Levels 1 and 2 are both top level and each becomes
    // the parent for the sections that follow. A section before any chapter stays at top level.
    // Example: h1 Title, h2 A, h3 a1 gives Title and A at top level, with a1 under A.
    auto* item =
        h.level == 3 && chapter ? new QTreeWidgetItem(chapter) : new QTreeWidgetItem(contents_);
    if (h.level != 3) chapter = item;
    item->setText(0, h.title);
    item->setData(0, kPositionRole, h.position);
    item->setData(0, kAnchorRole, h.anchor);
  }
}

void TfAjuda::search(const QString& words) {
  results_->clear();
  // Replaces the previous hits, up to searchHelpBook's default of 200.
  hits_ = searchHelpBook(*browser_->document(), words);
  // The hits under the title of their section, so that the list reads as the book does.
  QString section;
  for (std::size_t i = 0; i < hits_.size(); ++i) {
    const HelpHit& hit = hits_[i];
    // A title row starts each run of hits from one section. A section met again after another one
    // gets a title of its own again. Title rows can be seen but not selected, and they hold -1 as
    // their hit.
    if (i == 0 || hit.section != section) {
      section = hit.section;
      auto* title = new QListWidgetItem(section, results_);
      QFont bold = results_->font();
      bold.setBold(true);
      title->setFont(bold);
      title->setFlags(Qt::ItemIsEnabled);
      title->setData(kHitRole, -1);
    }
    auto* item = new QListWidgetItem(QStringLiteral("   ") + hit.context, results_);
    item->setData(kHitRole, static_cast<int>(i));
    item->setToolTip(hit.context);
  }
  // Before applyLanguage no language table is known, so the result count is not described.
  if (language_)
    results_->setAccessibleDescription(language_->text("AjudaResultados").arg(hits_.size()));
  side_->setCurrentWidget(results_);
  // Selects the first real hit and skips the title rows. With no hits nothing is selected, but the
  // results tab is still brought forward.
  for (int row = 0; row < results_->count(); ++row)
    if (results_->item(row)->data(kHitRole).toInt() >= 0) {
      results_->setCurrentRow(row);
      break;
    }
}

void TfAjuda::openResult(int index) {
  // Rejects the -1 of title rows and any stale index.
  if (index < 0 || index >= static_cast<int>(hits_.size())) return;
  const HelpHit& found = hits_[static_cast<std::size_t>(index)];
  // The section's heading is a step of the history, so Back returns from the hit.
  QString anchor;
  // Headings come in document order, so the last anchored one at or before the hit wins. Example:
  // anchors at 100 and 500, hit at 620, gives the anchor at 500.
  for (const HelpHeading& h : helpHeadings(*browser_->document()))
    if (h.position <= found.position && !h.anchor.isEmpty()) anchor = h.anchor;
  // The browser moves only when the section differs from the current fragment, so several hits in
  // one section do not add one history step each.
  if (!anchor.isEmpty() && anchor != browser_->source().fragment()) {
    QUrl url = browser_->source();
    url.setFragment(anchor);
    browser_->setSource(url);
  }
  QTextCursor hit(browser_->document());
  hit.setPosition(found.position);
  // Anchor at the start and position at the end select exactly the letters found.
  hit.setPosition(found.position + found.length, QTextCursor::KeepAnchor);
  browser_->setTextCursor(hit);
  browser_->ensureCursorVisible();
}

void TfAjuda::applyLanguage(const LanguageTable& texts, const ProgramPaths& paths) {
  // Only the address is kept: the table must stay alive as long as the window uses it for search
  // descriptions and the About box.
  language_ = &texts;
  paths_ = paths;
  setWindowTitle(texts.text("Ajuda"));
  applyAccessibleTexts(*this, kAccessibleTexts, texts);
  back_->setToolTip(texts.text("AjudaVoltar") + " (Alt+\u2190)");
  forward_->setToolTip(texts.text("AjudaAvancar") + " (Alt+\u2192)");
  about_->setToolTip(spokenCaption(texts.text("imSobre")));
  search_->setPlaceholderText(texts.text("AjudaBuscar"));
  side_->setTabText(0, spokenCaption(texts.text("imIndice")));
  side_->setTabText(1, texts.text("AjudaResultadosT"));
}

void TfAjuda::showAbout() {
  // Before applyLanguage no language table is known, and the button does nothing.
  if (language_) TfSobre::showFor(paths_, *language_, this);
}

TfAjuda* TfAjuda::showTopic(const ProgramPaths& paths, const LanguageTable& texts, int topic,
                            QWidget* parent) {
  const QUrl url = helpTopicUrl(paths, texts.language(), topic);
  // An empty URL means no book for this language and topic.
  if (url.isEmpty()) {
    QApplication::beep();
    return nullptr;
  }
  // The guarded pointer becomes null by itself once the window is destroyed. A call with another
  // parent discards the old window and makes a new child of the caller, so the window can take
  // input under that caller's modal dialog.
  static QPointer<TfAjuda> window;
  if (window && window->parentWidget() != parent) {
    window->deleteLater();
    window = nullptr;
  }
  if (!window) {
    window = new TfAjuda(parent);
    // Placement is remembered only for a newly made window.
    rememberPlacement(*window, paths.settingsFile());
  }
  // The language is applied on every call, since it may have changed between calls. openUrl then
  // reloads the contents only if the book file changed.
  window->applyLanguage(texts, paths);
  window->openUrl(url);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace velorin
