#pragma once
// The few words the computations and reports need from the language table: month, sign,
// body and aspect names and looked-up texts such as the era suffix. The language module installs its
// own source; until then the Brazilian Portuguese defaults below answer.
#include <string>
#include <string_view>

namespace velorin {

class DomainTexts {
 public:
  virtual ~DomainTexts() = default;
  // Three-letter month abbreviation, month 1..12; empty outside.
  virtual std::string monthName(int month) const = 0;
  // Two-character sign abbreviation, sign 1..12; empty outside.
  virtual std::string signAbbreviation(int sign) const = 0;
  // The text of a language-table key ("AC", " AC", "J(uliano)"); "XXXXX" when missing.
  virtual std::string text(std::string_view key) const = 0;
  // Full names: body index 1..32, sign 1..12, aspect kind 1..16; empty outside.
  virtual std::string bodyName(int body) const = 0;
  virtual std::string signName(int sign) const = 0;
  virtual std::string aspectName(int kind) const = 0;
};

// Brazilian Portuguese built-in texts.
class DefaultDomainTexts : public DomainTexts {
 public:
  std::string monthName(int month) const override;
  std::string signAbbreviation(int sign) const override;
  std::string text(std::string_view key) const override;
  std::string bodyName(int body) const override;
  std::string signName(int sign) const override;
  std::string aspectName(int kind) const override;
};

// The texts in force for the whole process (the interface language is process-wide).
const DomainTexts& domainTexts();
// Installs another source; nullptr restores the defaults. The caller keeps it alive.
void setDomainTexts(const DomainTexts* source);

}  // namespace velorin
