#include "foundations/domain_texts.h"

#include <array>

namespace velorin {
namespace {

constexpr std::array<const char*, 12> kMonths = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                                 "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
constexpr std::array<const char*, 12> kSigns = {"Ár", "Tu", "Gê", "Câ", "Le", "Vi",
                                                "Li", "Es", "Sg", "Cp", "Aq", "Pe"};

const DefaultDomainTexts kDefaults;
const DomainTexts* current = &kDefaults;

}  // namespace

std::string DefaultDomainTexts::monthName(int month) const {
  return month >= 1 && month <= 12 ? kMonths[month - 1] : "";
}

std::string DefaultDomainTexts::signAbbreviation(int sign) const {
  return sign >= 1 && sign <= 12 ? kSigns[sign - 1] : "";
}

std::string DefaultDomainTexts::text(std::string_view key) const {
  if (key == "AC") return "a.C.";
  if (key == " AC") return " a.C.";
  if (key == "J(uliano)") return "J";
  return "XXXXX";
}

const DomainTexts& domainTexts() { return *current; }

void setDomainTexts(const DomainTexts* source) { current = source ? source : &kDefaults; }

}  // namespace velorin
