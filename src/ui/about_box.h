#pragma once
// The about box TfSobre: the program's picture with its version, and the works the program
// stands on (the ephemeris and its data files, the gazetteers, the zone history, the fonts,
// Qt, SQLite, SimpleIni) each with what it gives and its licence. Esc or "Fechar" closes it.
//
//   TfSobre::showFor(ws.paths, ws.language, launcher);
#include <QDialog>
#include <span>

class QTextBrowser;

namespace velorin {

class LanguageTable;
class ProgramPaths;

// One work the program uses: what it gives (a key of the language table), the work and
// where it comes from, its licence; the last two are names and stay as written.
struct Credit {
  const char* useKey;
  const char* work;
  const char* licence;
};
std::span<const Credit> programCredits();

class TfSobre : public QDialog {
 public:
  TfSobre(const LanguageTable& texts, const ProgramPaths& paths, QWidget* parent = nullptr);

  QTextBrowser* credits() const { return credits_; }

  // Opens a new about box over `parent`, deleted when closed.
  static TfSobre* showFor(const ProgramPaths& paths, const LanguageTable& texts, QWidget* parent);

 private:
  QTextBrowser* credits_;
};

}  // namespace velorin
