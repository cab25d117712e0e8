#pragma once
// What the help window lists beside the book: its headings as a table of contents, and the
// places where a word occurs. Both are read from the book as the browser laid it out, so a
// heading or a hit is a position in the browser's document.
//
//   for (const HelpHeading& h : helpHeadings(*browser->document())) ...
//   for (const HelpHit& hit : searchHelpBook(*browser->document(), "fuso")) ...
#include <QString>
#include <vector>

class QTextDocument;

namespace velorin {

struct HelpHeading {
  int level;  // 1 the book's title, 2 a chapter, 3 a section
  QString title;
  QString anchor;  // the anchor that stands before it ("topic-16", "atlas"), or empty
  int position;    // where the heading starts in the document
};

// The headings h1..h3 of the book in their order.
std::vector<HelpHeading> helpHeadings(const QTextDocument& book);

struct HelpHit {
  int position;     // where the word found starts in the document
  int length;       // its length there
  QString section;  // the title of the heading it stands under
  QString context;  // the words around it, on one line
};

// Every place where `words` occurs in the book, in order, at most `limit`: letters compared
// without case and without accents ("fuso" finds "Fuso", "munchen" finds "München"). Empty
// for a search of less than two letters.
std::vector<HelpHit> searchHelpBook(const QTextDocument& book, const QString& words,
                                    int limit = 200);

}  // namespace velorin
