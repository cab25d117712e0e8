#include "ui/help_book_index.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace velorin {

namespace {

constexpr int kContextBefore = 30;
constexpr int kContextAfter = 50;

// One character folded for comparison: lower case, the accent dropped ("É" -> "e"). One
// character in, one out, so that positions in the folded text are positions in the book.
QChar folded(QChar c) {
  if (c.decompositionTag() == QChar::Canonical) {
    const QString parts = c.decomposition();
    if (!parts.isEmpty()) c = parts.front();
  }
  return c.toLower();
}

QString foldedText(const QString& text) {
  QString out = text;
  for (QChar& c : out) c = folded(c);
  return out;
}

// The anchor just before a heading: the block's own format holds an empty anchor's name, the
// text's format one that wraps words.
QString anchorOf(const QTextBlock& block) {
  if (const QStringList names = block.charFormat().anchorNames(); !names.isEmpty())
    return names.front();
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QStringList names = it.fragment().charFormat().anchorNames();
    if (!names.isEmpty()) return names.front();
  }
  return {};
}

QString oneLine(QString text) {
  text.replace(QChar::LineSeparator, ' ').replace(QChar::ParagraphSeparator, ' ');
  return text.simplified();
}

}  // namespace

std::vector<HelpHeading> helpHeadings(const QTextDocument& book) {
  std::vector<HelpHeading> headings;
  for (QTextBlock b = book.begin(); b.isValid(); b = b.next()) {
    const int level = b.blockFormat().headingLevel();
    if (level < 1 || level > 3 || b.text().trimmed().isEmpty()) continue;
    headings.push_back({level, b.text().simplified(), anchorOf(b), b.position()});
  }
  return headings;
}

std::vector<HelpHit> searchHelpBook(const QTextDocument& book, const QString& words, int limit) {
  std::vector<HelpHit> hits;
  const QString wanted = foldedText(words.simplified());
  if (wanted.size() < 2) return hits;
  QString section;
  for (QTextBlock b = book.begin(); b.isValid() && static_cast<int>(hits.size()) < limit;
       b = b.next()) {
    const QString text = b.text();
    const int level = b.blockFormat().headingLevel();
    if (level >= 1 && level <= 3) section = text.simplified();
    const QString haystack = foldedText(text);
    for (int at = haystack.indexOf(wanted); at >= 0 && static_cast<int>(hits.size()) < limit;
         at = haystack.indexOf(wanted, at + wanted.size())) {
      // The words around the hit, whole.
      const int end = at + static_cast<int>(wanted.size());
      int from = std::max(0, at - kContextBefore);
      if (const int space = text.indexOf(' ', from); from > 0 && space >= 0 && space < at)
        from = space + 1;
      int to = std::min(static_cast<int>(text.size()), end + kContextAfter);
      if (const int space = text.lastIndexOf(' ', to); to < text.size() && space > end) to = space;
      QString context = oneLine(text.mid(from, to - from));
      if (from > 0) context.prepend(QStringLiteral("\u2026"));
      if (to < text.size()) context.append(QStringLiteral("\u2026"));
      hits.push_back({b.position() + at, static_cast<int>(wanted.size()), section, context});
    }
  }
  return hits;
}

}  // namespace velorin
