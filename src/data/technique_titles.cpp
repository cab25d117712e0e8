/*
 * Builds the display title of a computed chart or table from its technique code by looking up
 * language-table keys. techniqueTitle() switches on the code and reads only the part fields that
 * code needs. Fixed titles come straight from the table. Return, Moon-phase and symbolic-measure
 * titles index small key arrays, and keyAt() turns a bad index into an empty title.
 * setChartParts() copies a chart's own technique parameters into those fields, and
 * techniqueTitleKeys() exposes the full key list.
 */
#include "data/technique_titles.h"

namespace velorin {

namespace {

// Indexed by returnBody − 1, so return bodies 1..7 map to indices 0..6.
const char* const kReturnKeys[] = {"RevolucaoSol",    "RevolucaoLua",   "RevolucaoMercurio",
                                   "RevolucaoVenus",  "RevolucaoMarte", "RevolucaoJupiter",
                                   "RevolucaoSaturno"};
// Indexed directly by phase 0..3, with no offset, unlike kReturnKeys.
const char* const kPhaseKeys[] = {"Lunacao", "Lua Crescente", "Lua Cheia", "Lua Minguante"};
// Codes 53..56: the key of the symbolic measure.
const char* const kSymbolicKeys[] = {"Grau por ano", "Passo do Sol", "Arco Solar", "Naibod"};

// The list behind techniqueTitleKeys(), so it must hold every literal key in techniqueTitle()'s
// switch and every key of the three smaller arrays; a key added to the switch belongs here too.
const char* const kAllKeys[] = {"Mapa Natal",
                                "Harmonica",
                                "Pontos Medios",
                                "Estrelas",
                                "Pontos Arabicos",
                                "RevolucaoSol",
                                "RevolucaoLua",
                                "RevolucaoMercurio",
                                "RevolucaoVenus",
                                "RevolucaoMarte",
                                "RevolucaoJupiter",
                                "RevolucaoSaturno",
                                "ProgressaoAscRev",
                                "Mapa Composto",
                                "MapaRelacionamento",
                                "Comparacao",
                                "TabelaBeleza",
                                "TabelaForca",
                                "TabelaCrescimento",
                                "TabelaDepilacao",
                                "Pontos Sensiveis",
                                "Simbolica",
                                "Conversa",
                                "Direta",
                                "Grau por ano",
                                "Passo do Sol",
                                "Arco Solar",
                                "Naibod",
                                "Direcoes Primarias",
                                "Mundanas",
                                "Direcoes Secundarias",
                                "RetificacaoHorario",
                                "Lunacoes",
                                "Progressao Sinodica",
                                "Transito Diurnal",
                                "Fatum",
                                "Transito Diario",
                                "TransitosRapidos",
                                "TransitosLentos",
                                "Lunacao",
                                "Lua Crescente",
                                "Lua Cheia",
                                "Lua Minguante",
                                "Ingresso - Sol em",
                                "Ingresso - Lua em",
                                "Conjuncao",
                                "DesenvAspPlan",
                                "Marte a Plutao",
                                "Local Space",
                                "Profeccoes",
                                "Firdaria",
                                "Liberacao zodiacal",
                                "VedTitulo"};

// N is deduced from the array itself, so the bound always matches that array's length.
template <std::size_t N>
const char* keyAt(const char* const (&keys)[N], int i) {
  // Negative and too-large indices both give nullptr, which one() turns into an empty title
  // instead of reading past the array.
  return i >= 0 && static_cast<std::size_t>(i) < N ? keys[i] : nullptr;
}

// Shared by code 104 and by code 103 when its pair has no second body.
QString developmentTitle(const LanguageTable& t) {
  return t.text("DesenvAspPlan") + " - " + t.text("Marte a Plutao");
}

}  // namespace

std::span<const char* const> techniqueTitleKeys() { return kAllKeys; }

// Fills only the chart-derived fields and leaves code, harmonic, tableKind and direction as the
// caller set them. Four fields take the same techniqueParam because the title of any one code
// reads just one of them.
void setChartParts(TechniqueTitleParts& t, const ChartRecord& chart) {
  t.returnBody = chart.techniqueParam;
  t.phase = chart.techniqueParam;
  t.ingressBody = chart.techniqueParam;
  t.ingressSign = chart.techniqueParam2;
  t.pairKey = chart.techniqueParam;
}

QString techniqueTitle(const LanguageTable& t, const TechniqueTitleParts& p) {
  // A null key from keyAt() yields an empty QString rather than a lookup with a null key.
  auto one = [&](const char* key) { return key ? t.text(key) : QString(); };
  switch (p.code) {
    // Three codes share the natal chart title.
    case 1:
    case 30:
    case 35:
      return t.text("Mapa Natal");
    case 3:
      // For harmonic 5 this gives the "Harmonica" text, a blank, then "5".
      return t.text("Harmonica") + " " + QString::number(p.harmonic);
    case 4:
      return t.text("Pontos Medios");
    case 10:
      return t.text("Estrelas");
    case 11:
      return t.text("Pontos Arabicos");
    case 20:
      // returnBody 3 reads index 2, the third key; returnBody 0 or 8 falls outside the array and
      // gives an empty title.
      return one(keyAt(kReturnKeys, p.returnBody - 1));
    case 21:
      return t.text("ProgressaoAscRev");
    case 31:
      return t.text("Mapa Composto");
    case 32:
      return t.text("MapaRelacionamento");
    case 33:
      return t.text("Comparacao");
    case 40:
      // Only table kinds 4, 5, 6 and 10 have titles; any other kind gives an empty string.
      switch (p.tableKind) {
        case 4:
          return t.text("TabelaBeleza");
        case 5:
          return t.text("TabelaForca");
        case 6:
          return t.text("TabelaCrescimento");
        case 10:
          return t.text("TabelaDepilacao");
        default:
          return {};
      }
    case 51:
      return t.text("Pontos Sensiveis");
    case 53:
    case 54:
    case 55:
    case 56:
      // Only codes 53..56 reach this line, so p.code − 53 stays within 0..3. For example, code 55
      // with direction 0 gives the "Simbolica" text, the "Conversa" text, two blanks, then the
      // third symbolic key in brackets.
      return t.text("Simbolica") + " " + t.text(p.direction == 1 ? "Direta" : "Conversa") + "  [" +
             t.text(kSymbolicKeys[p.code - 53]) + "]";
    case 60:
      return t.text("Direcoes Primarias") + " [" + t.text("Mundanas") + "]";
    case 61:
      return t.text("Direcoes Secundarias");
    case 62:
      return t.text("RetificacaoHorario");
    case 66:
      return t.text("Lunacoes");
    case 67:
      return t.text("Progressao Sinodica");
    case 68:
      return t.text("Transito Diurnal");
    case 69:
      return t.text("Fatum");
    case 72:
      return t.text("Transito Diario");
    case 73:
      return t.text("TransitosRapidos");
    case 74:
      return t.text("TransitosLentos");
    case 100:
      // Phase 0..3 picks a key; any other phase gives an empty title.
      return one(keyAt(kPhaseKeys, p.phase));
    case 101:
      // Any ingressBody other than 2 takes the Sun wording; the sign number goes to the name table
      // unchecked.
      return t.text(p.ingressBody == 2 ? "Ingresso - Lua em" : "Ingresso - Sol em") + " " +
             t.name(NameTable::SignName, p.ingressSign);
    case 103: {
      // The key packs two bodies in base 16. For example, pairKey 35 gives first 2 and second 3.
      const int first = p.pairKey / 16, second = p.pairKey % 16;
      if (second == 0) return developmentTitle(t);
      return t.text("Conjuncao") + "  " + t.name(NameTable::BodyName, first) + " x " +
             t.name(NameTable::BodyName, second);
    }
    case 104:
      return developmentTitle(t);
    case 119:
      return t.text("Local Space");
    case 201:
      return t.text("Profeccoes");
    case 202:
      return t.text("Firdaria");
    case 203:
      return t.text("Liberacao zodiacal");
    case 211:
    case 212:
    case 213:
      return t.text("VedTitulo");
    // Codes not listed have no title, as the header promises.
    default:
      return {};
  }
}

}  // namespace velorin
