/*
 * Holds the main window's rules apart from its widgets: for a technique code they decide which
 * cached results a new computation drops, which panels show, the help topic, the client height,
 * the print sub-view, the technique tab, the popup's items and the slots the hints read. They also
 * hit-test the symbol boxes of a drawn wheel and build the hint texts for what was hit, and they
 * give the birth entry of the chart opened at start-up. MainWindowState carries the cache flags;
 * the prediction flag lives in its prediction record rather than in the flag array, so every
 * access goes through cached and setCached.
 */
#include "ui/main_window_rules.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <cstdio>

#include "data/help_book.h"
#include "drawing/chart_panels.h"
#include "foundations/angles.h"
#include "foundations/calendar.h"
#include "techniques/rectification.h"

namespace velorin {

namespace {

// Both bounds are inclusive: between(c, 53, 56) holds for 53, 54, 55 and 56.
bool between(int code, int lo, int hi) { return code >= lo && code <= hi; }
bool symbolic(int code) { return between(code, 53, 56); }
bool synodicFamily(int code) { return between(code, 67, 69); }

QString q(const std::string& s) { return QString::fromStdString(s); }

std::size_t index(Cached c) { return static_cast<std::size_t>(c); }

}  // namespace

// The Prediction entry is read from prediction.predictionFlag and every other entry from
// cachedFlags at its enum value, so cached and setCached must route that entry the same way.
bool MainWindowState::cached(Cached c) const {
  return c == Cached::Prediction ? prediction.predictionFlag : cachedFlags[index(c)];
}

void MainWindowState::setCached(Cached c, bool on) {
  if (c == Cached::Prediction) prediction.predictionFlag = on;
  else cachedFlags[index(c)] = on;
}

// Code 0 (new natal data) clears every flag but the rectification facts. Codes 3 and 4 drop only
// the midpoints and the harmonic chart, and the synastry charts drop the Arabic parts and the
// stars as well. The prediction techniques set the prediction flag instead of clearing it.
// Whatever the code, the print sub-view returns to 0.
void resetResults(MainWindowState& s, int code) {
  auto clear = [&](std::initializer_list<Cached> list) {
    for (Cached c : list) s.setCached(c, false);
  };
  if (code == 0) {
    // The rectification facts belong to the native, not to a computation: only new natal data
    // lets them go (the window clears them itself).
    for (int i = 0; i < kCachedCount; ++i)
      if (static_cast<Cached>(i) != Cached::RectificationFacts) s.setCached(static_cast<Cached>(i), false);
  } else if (code == 3 || code == 4) {
    clear({Cached::Midpoints, Cached::HarmonicChart});
  } else if (code == 30 || code == 31 || code == 32 || code == 35) {
    clear({Cached::Midpoints, Cached::ArabicParts, Cached::Stars, Cached::HarmonicChart});
  } else if (between(code, 66, 69)) {
    clear({Cached::Midpoints, Cached::HarmonicChart});
    s.setCached(Cached::Prediction, true);
  } else if (code == 51 || symbolic(code) || code == 60 || code == 61 || between(code, 72, 74)) {
    s.setCached(Cached::Prediction, true);
  }
  s.printSubView = 0;
}

// The name of a panel is read by its enum value as an index, so the order of this table must
// follow the Panel enumeration.
const char* panelName(Panel panel) {
  static const char* const kNames[kPanelCount] = {
      "PNRadical",   "PNResultados", "PNBotoesResultados", "PNPrimarias",  "PNSecundarias",
      "PNRetificacao", "PNTransitos", "PNLunacoes",        "PNComparacao", "PNMapaG",
      "PNHindu",     "PNDesenvCj",   "PNLocalSpace",       "PNDataPrev",   "TSetMapaPessoal",
      "TSetSinastria", "PNSenhoresTempo"};
  return kNames[static_cast<std::size_t>(panel)];
}

bool resultsWithoutButtons(int code) { return symbolic(code) || synodicFamily(code); }

bool offersInterAspects(int code) {
  return code == 20 || code == 30 || symbolic(code) || synodicFamily(code);
}

bool drawsHousesAndDial(int code) {
  return code == 1 || code == 20 || between(code, 30, 32) || code == 35 || symbolic(code) ||
         synodicFamily(code) || code == 100 || code == 101 || code == 103;
}

// Code 61 shows Secundarias, DataPrev and MapaPessoal but no wheel, since 61 is in none of the
// wheel's ranges. Code 1 with hindu set shows Radical, MapaPessoal and Hindu, and hides Resultados
// and BotoesResultados.
PanelSet visiblePanels(int code, bool hindu) {
  PanelSet set{};
  auto on = [&](Panel p, bool v) { set[static_cast<std::size_t>(p)] = v; };
  const bool resultsWithButtons = code == 1 || code == 20 || between(code, 30, 32) ||
                                  code == 35 || code == 100 || code == 101 || code == 103;
  // The wheel frame shows for the result techniques, the symbolic directions, lunations and the
  // synodic family (66..69), and the transits (72..74).
  const bool wheel = resultsWithButtons || symbolic(code) || between(code, 66, 69) ||
                     between(code, 72, 74);
  const bool results = resultsWithButtons || resultsWithoutButtons(code);
  // The sidereal-Hindu mode shows its tables in place of the result pages; the wheel and the
  // technique tabs stay.
  const bool hinduTables = hindu && results;
  on(Panel::Radical, wheel);
  on(Panel::Resultados, results && !hinduTables);
  on(Panel::BotoesResultados, resultsWithButtons && !hinduTables);
  on(Panel::Hindu, hinduTables);
  on(Panel::Primarias, code == 60);
  on(Panel::Secundarias, code == 61);
  on(Panel::Retificacao, code == 62);
  on(Panel::Transitos, between(code, 72, 74));
  on(Panel::Lunacoes, code == 66);
  on(Panel::Comparacao, code == 33);
  on(Panel::MapaG, code == 51);
  on(Panel::DesenvCj, code == 104);
  on(Panel::LocalSpace, code == 119);
  // The time lords: their tab, under the prediction date, without a wheel.
  const bool timeLords = between(code, 201, 203);
  on(Panel::SenhoresTempo, timeLords);
  on(Panel::DataPrev, code == 51 || symbolic(code) || code == 60 || code == 61 ||
                          between(code, 66, 69) || between(code, 72, 74) || timeLords);
  on(Panel::MapaPessoal, code == 1 || code == 51 || symbolic(code) || between(code, 60, 62) ||
                            between(code, 66, 69) || between(code, 72, 74) || code == 119 || timeLords);
  on(Panel::Sinastria, between(code, 30, 35));
  return set;
}

// Conjunctions and rectification are tested before the Hindu mode, so they keep their own topic
// even in that mode.
int helpTopicFor(int code, bool hindu) {
  if (code == 103 || code == 104) return kHelpTopicConjunctions;
  if (code == kRectificationTechnique) return kHelpTopicRectification;
  if (hindu) return kHelpTopicHindu;
  if (code == 1) return kHelpTopicChartWindow;
  return kHelpTopicTechniques;
}

// Only codes 20, 100, 101, 103 and 104 are shorter; for example code 20 with the stored 482 gives
// 461.
int clientHeightFor(int code, int storedHeight) {
  const bool shorter = code == 20 || code == 100 || code == 101 || code == 103 || code == 104;
  return shorter ? storedHeight - 21 : storedHeight;
}

// Maps the tab shown on the points or complements page to a print code. Any other page, or a tab
// beyond those listed, gives 0.
int printSubViewFor(int page, int tab) {
  if (page == kPointsPage) return tab == 0 ? 112 : tab == 1 ? 114 : 0;
  if (page == kComplementsPage) return tab == 0 ? 113 : tab == 1 ? 111 : tab == 2 ? 115 : 0;
  return 0;
}

// This is the tab's index in the technique tab bar, and several codes share a tab: 72..74 give 3
// and 53..56 give 5. Codes without a tab give -1.
int tabOfTechnique(int code) {
  switch (code) {
    case 1: return 0;
    case 60: return 1;
    case 61: return 2;
    case 72: case 73: case 74: return 3;
    case 66: return 4;
    case 53: case 54: case 55: case 56: return 5;
    case 68: return 6;
    case 67: return 7;
    case 69: return 8;
    case 51: return 9;
    case 119: return 10;
    case 62: return 11;
    case 201: case 202: case 203: return 12;
    default: return -1;
  }
}

// A direction of zero or more gives the converse key and a negative one the direct key. Archiving
// is offered only for a natal (1) or partner (30) chart not yet stored, and comments only for a
// stored chart.
PopupState popupStateFor(int code, bool stored, bool housesShown, int direction) {
  PopupState p;
  p.arrangement = code == 20 || code == 30 || symbolic(code) || synodicFamily(code);
  p.kind = code == 20 ? "Revolucao" : code == 30 ? "Parceiro" : symbolic(code) ? "Simbolica"
         : code == 67 ? "Sinodica" : code == 68 ? "Diurnal" : code == 69 ? "Fatum" : "";
  p.direction = symbolic(code);
  p.directionKey = direction >= 0 ? "popMovimentoConverso" : "popMovimentoDireto";
  p.commentsEnabled = stored;
  p.houses = code == 1;
  p.housesKey = housesShown ? "imQuadro cosmico" : "imMapa Natal";
  p.archive = (code == 1 || code == 30) && !stored;
  p.makeNatal = code == 20 || code == 30 || code == 100 || code == 101 || code == 103 || code == 110;
  p.makeDefault = code == 1 || code == 30;
  return p;
}

// For the two-chart techniques, modes 1 and 3 put the natal slot 1 first and mode 2 puts it
// second. For code 61 both slots follow the secondary tab, so tab 0 gives {1, 1}.
std::pair<int, int> hintSlots(int code, int mode, int current, int secondaryTab) {
  if (code == 20 || code == 30 || symbolic(code) || synodicFamily(code) || code == 72) {
    if (mode == 1 || mode == 3) return {1, current};
    if (mode == 2) return {current, 1};
    return {current, current};
  }
  if (code == 33 || code == 51 || code == 60 || code == 62 || code == 66 || code == 73 ||
      code == 74)
    return {1, current};
  if (code == 61) return {secondaryTab + 1, secondaryTab + 1};
  return {current, current};
}

// The hit is coded as 100+body (central), 200+body (outer), 300+house (central), 400+house
// (outer), 701/702 (elements), 801/802 (house weights), or 0 for nothing. A box item of 33 or more
// is a house, item minus 32, so item 35 is house 3. Central bodies are tested first, so a body
// overlapping any other box wins. The wheel type decides which other boxes are tested at all.
int symbolAt(const ScreenResult& d, int type, QPoint p) {
  auto find = [&](const SymbolBoxes& boxes, bool houses) {
    for (const CaixaSimbolo& b : boxes) {
      const bool house = b.item >= 33;
      // Edges included: QRect::contains already counts the right and bottom edges.
      if (house == houses && b.box.contains(p)) return houses ? b.item - 32 : b.item;
    }
    return 0;
  };
  if (int body = find(d.centralBoxes, false)) return 100 + body;
  if (type == 2 || type == 3 || type == 5 || type == 8)
    if (int body = find(d.outerBoxes, false)) return 200 + body;
  if (type == 1 || type == 7 || type == 8)
    if (int house = find(d.centralBoxes, true)) return 300 + house;
  if (type == 8)
    if (int house = find(d.outerBoxes, true)) return 400 + house;
  if (((type >= 1 && type <= 5) || type == 7 || type == 8) && d.elementBox.contains(p))
    return 701;
  if (type == 8) {
    if (d.outerElementBox.contains(p)) return 702;
    if (d.houseWeightBox.contains(p)) return 801;
    if (d.outerHouseWeightBox.contains(p)) return 802;
  }
  return 0;
}

// The hundreds of the hit pick the chart: the 2xx and 4xx hits and 702 and 802 read the outer
// chart, and all others read the central one.
QString symbolHint(int hit, int code, const ChartRecord& central, const ChartRecord& outer) {
  const ChartRecord& c = (hit >= 200 && hit < 300) || (hit >= 400 && hit < 500) || hit == 702 ||
                                 hit == 802
                             ? outer
                             : central;
  if ((hit > 100 && hit <= 132) || (hit > 200 && hit <= 232)) {
    const int body = hit % 100;
    const QString name = textOf(QString("PLE%1").arg(body, 2, 10, QChar('0')).toUtf8().constData());
    const double lon = c.positions.longitude[body];
    // The local-space technique (119) shows the name and longitude only, without speed or house.
    if (code == 119) return name + q(formatAngle(": G\u00b0 m'", lon));
    return name + "\n" + textOf("Long") + q(formatAngle(": g S m' s r", lon, c.positions.speed[body])) +
           "\n" + textOf("Casa") + ": " + houseLabel(c.houseByOrb[body]);
  }
  if ((hit > 300 && hit <= 312) || (hit > 400 && hit <= 412)) {
    const int house = hit % 100;
    return textOf("Casa") + " " + QString::number(house) + q(formatAngle(":  g S m", c.cusp[house]));
  }
  if (hit == 701 || hit == 702) {
    QStringList lines;
    for (int i = 1; i <= 7; ++i)
      lines << textOf(QString("Elem%1").arg(i).toUtf8().constData()) + "=   " +
                   QString::number(c.elementSums[i]);
    return "-" + textOf("Elementos") + "-\n\n" + lines.join("\n");
  }
  if (hit == 801 || hit == 802) {
    // The house weights are summed in three groups, angular, succedent and cadent, and " ponto" is
    // used only when a total is exactly 1.
    static const char* const kGroups[] = {"Angulares", "Sucedentes", "Cadentes"};
    QStringList lines;
    const std::array<int, 3> totals = houseGroupSums(c);
    for (int g = 0; g < 3; ++g) {
      const int total = totals[static_cast<std::size_t>(g)];
      lines << textOf((std::string("Casas ") + kGroups[g] + ":").c_str()) + " " +
                   QString::number(total) + textOf(total == 1 ? " ponto" : " pontos");
    }
    return "-" + textOf("Ponderacao por Casas") + "-\n\n" + lines.join("\n");
  }
  return {};
}

// A marker up to 12 is labelled a New Moon and any higher one a Full Moon.
QString lunationHint(int marker, double longitude, const QString& house) {
  return textOf(marker <= 12 ? "Lua Nova" : "Lua Cheia") + "\n" + textOf("Long") +
         q(formatAngle(": g S m'", longitude)) + "\n" + textOf("Casa") + ": " + house;
}

QString midheavenHint(const ChartRecord& chart) {
  // Longitude index 12 holds the Midheaven, which is shown as the cusp of house 10.
  return textOf("Casa") + " 10" + q(formatAngle(":  g S m", chart.positions.longitude[12]));
}

// For example, zoneHours of 3 at 12:00:00 UT gives 09:00:00. At 01:00:00 UT the same zone gives
// 22:00:00 on the previous date, because the date is taken after the shift.
std::pair<std::string, std::string> momentInZone(const QDateTime& now, const std::string& zone) {
  // West zones are behind UT: local = UT - offset.
  const QDateTime local =
      now.toUTC().addSecs(-static_cast<qint64>(std::lround(zoneHours(zone) * 3600)));
  return {local.date().toString("dd.MM.yyyy").toStdString(),
          local.time().toString("HH:mm:ss").toStdString()};
}

// Start chart 1 is now at the default place, 2 the default chart and 3 the last chart. Any other
// value opens no chart.
std::optional<BirthEntry> startUpChart(int startChart, const IniVelo& s, const QDateTime& now,
                                       const std::string& nowName) {
  switch (startChart) {
    case 1: {
      // The chart of now at the default place.
      const DefaultPlace& place = s.defaultPlace;
      BirthEntry e;
      e.name = nowName;
      e.place = place.place;
      e.zone = place.zoneText;
      e.latitude = place.latitudeText;
      e.longitude = place.longitudeText;
      // When the zone text is not valid, the local mean zone of the longitude replaces it. That
      // zone is written back too, so the date and time below agree with the zone the entry holds.
      const std::string zone = validZoneText(e.zone) ? e.zone : localMeanZone(e.longitude);
      e.zone = zone;
      std::tie(e.date, e.time) = momentInZone(now, zone);
      return e;
    }
    case 2: return entryOf(s.defaultChart);
    case 3: return entryOf(s.lastChart);
    default: return std::nullopt;
  }
}

}  // namespace velorin
