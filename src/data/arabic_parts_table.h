#pragma once
// TaqPTA, "Arquivos de Pontos Arábicos": the Arabic-part definitions of "PtAr.DB" in the Arabic
// parts folder, read in one interface language. Open from start-up to shut-down.
#include <QString>
#include <memory>
#include <vector>

#include "techniques/arabic_parts.h"

namespace velorin {

class TableFile;

// The name, written-out and abbreviated formula columns of a language 0..6 ("BR", "EN", "FR",
// "ES", "PT", "IT", "DE"; another number reads "BR").
QString arabicPartLanguageCode(int language);

class TaqPTA {
 public:
  TaqPTA();
  ~TaqPTA();
  TaqPTA(const TaqPTA&) = delete;
  TaqPTA& operator=(const TaqPTA&) = delete;

  // Opens "PtAr.DB" of the folder; false (and lastError) when it is missing or unreadable.
  bool open(const QString& folder);
  void close();
  bool isOpen() const { return file_ != nullptr; }
  QString lastError() const { return error_; }

  // Every row by its code, named in `language`; an empty text of that language takes the
  // English one. Empty when the module is closed.
  std::vector<ArabicPartDefinition> parts(int language) const;

 private:
  std::unique_ptr<TableFile> file_;
  QString error_;
};

// The rows of the parts table in `folder` in one language, for a caller without the open module
// (the command line); empty when the table cannot be read.
std::vector<ArabicPartDefinition> loadArabicParts(const QString& folder, int language);

}  // namespace velorin
