#include "foundations/domain_texts.h"

#include <array>

namespace velorin {
namespace {

constexpr std::array<const char*, 12> kMonths = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                                 "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
constexpr std::array<const char*, 12> kSigns = {"Ár", "Tu", "Gê", "Câ", "Le", "Vi",
                                                "Li", "Es", "Sg", "Cp", "Aq", "Pe"};

constexpr std::array<const char*, 32> kBodies = {
    "Sol",        "Lua",       "Mercúrio",         "Vênus",   "Marte",       "Júpiter",
    "Saturno",    "Urano",     "Netuno",           "Plutão",  "Ascendente",  "Meio do Céu",
    "Nodo Norte", "Parte da Fortuna", "Lilith",    "Ponto Leste", "Vértex",  "Quíron",
    "Ceres",      "Palas",     "Juno",             "Vesta",   "Cupido",      "Hades",
    "Zeus",       "Cronos",    "Apolo",            "Admeto",  "Vulcano",     "Poseidon",
    "Ísis",       "Nodo Sul"};
constexpr std::array<const char*, 12> kSignNames = {
    "Áries", "Touro",  "Gêmeos",     "Câncer",      "Leão",    "Virgem",
    "Libra", "Escorpião", "Sagitário", "Capricórnio", "Aquário", "Peixes"};
constexpr std::array<const char*, 16> kAspects = {
    "Conjunção",  "Oposição",  "Sextil", "Quadratura", "Trígono",   "Quincúncio",
    "Semi-sextil", "Semiquadratura", "Sesquiquadratura", "Vigintil", "Quindecil", "Decil",
    "Quintil",    "Tredecil",  "Biquintil", "Paralelo"};

template <std::size_t N>
std::string nameAt(const std::array<const char*, N>& names, int n) {
  return n >= 1 && static_cast<std::size_t>(n) <= N ? names[static_cast<std::size_t>(n) - 1] : "";
}

const DefaultDomainTexts kDefaults;
const DomainTexts* current = &kDefaults;

}  // namespace

std::string DefaultDomainTexts::monthName(int month) const { return nameAt(kMonths, month); }
std::string DefaultDomainTexts::signAbbreviation(int sign) const { return nameAt(kSigns, sign); }
std::string DefaultDomainTexts::bodyName(int body) const { return nameAt(kBodies, body); }
std::string DefaultDomainTexts::signName(int sign) const { return nameAt(kSignNames, sign); }
std::string DefaultDomainTexts::aspectName(int kind) const { return nameAt(kAspects, kind); }

std::string DefaultDomainTexts::text(std::string_view key) const {
  if (key == "AC") return "a.C.";
  if (key == " AC") return " a.C.";
  if (key == "J(uliano)") return "J";
  if (key == "Contraparalelo") return "Contraparalelo";
  return "XXXXX";
}

const DomainTexts& domainTexts() { return *current; }

void setDomainTexts(const DomainTexts* source) { current = source ? source : &kDefaults; }

}  // namespace velorin
