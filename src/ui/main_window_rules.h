#pragma once
// The rules of the main window that do not need a widget: its state, which panels a technique
// shows, the result reset, the wheel's popup menu by technique, the start-up chart, and the
// hints of the symbols under the mouse. TFormP applies them to its widgets.
#include <QDateTime>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "chart/chart_record.h"
#include "chart/pipeline.h"
#include "config/settings.h"
#include "drawing/composer.h"
#include "techniques/electional.h"
#include "techniques/prediction_date.h"

namespace velorin {

// The seven cached results of the result tabs; a tab computes its table when its flag is clear
// and then sets it. The fifth, "a predictive technique has been shown", is the prediction flag
// that the technique chart rebuild reads, so it lives in the prediction state.
enum class Cached { Midpoints, ArabicParts, Stars, HarmonicChart, Prediction, RectificationFacts,
                    Synastry };
inline constexpr int kCachedCount = 7;

// Result pages: which page control of the result panel shows.
enum ResultPage { kResultsPage = 1, kPointsPage = 2, kComplementsPage = 3 };

// The window's state besides the technique code and the current slot, which the workspace holds.
struct MainWindowState {
  int chosenMode = 0;        // the popup's wheel arrangement: 0 single, 1 external, 2 internal
  bool housesShown = true;   // false: the chart without houses (a cosmic chart)
  int resultPage = kResultsPage;
  bool stored = false;       // the chart shown was read from or written to the chart table
  int graphScale = 0;        // rectification graph: 0 degrees, 1 minutes
  int harmonic = 2;          // 2..360
  int arabicPartSort = 0;    // 0 alphabetical, 1 zodiacal
  int starSort = 0;
  ElectionStack election;  // the moments of the electional adjustments, for undo and redo
  std::array<bool, kCachedCount> cachedFlags{};  // all but Cached::Prediction
  PredictionState prediction;
  int printSubView = 0;  // 111..115 for the visible points or complements tab, 0 none

  bool cached(Cached c) const;
  void setCached(Cached c, bool on);
};

// The result reset after a computation, by the technique code: 0 clears every cached result but
// the rectification facts, which only new natal data clears;
// 3 and 4 (harmonic chart, midpoints in the scratch slot) the midpoints and harmonics; the
// synastry family also the Arabic parts and stars; the predictive codes set the prediction flag.
// Every call clears the print sub-view code.
void resetResults(MainWindowState& state, int techniqueCode);

// The panels and tab sets of the window that a technique shows or hides.
enum class Panel {
  Radical, Resultados, BotoesResultados, Primarias, Secundarias, Retificacao, Transitos,
  Lunacoes, Comparacao, MapaG, Hindu, DesenvCj, LocalSpace, DataPrev, MapaPessoal, Sinastria,
  SenhoresTempo
};
inline constexpr int kPanelCount = 17;
const char* panelName(Panel panel);  // "PNRadical", ..., "TSetMapaPessoal", "TSetSinastria"
using PanelSet = std::array<bool, kPanelCount>;
// Which panels show for a technique code, in the normal (Western) or the sidereal-Hindu mode
// (its tables in place of the result pages).
PanelSet visiblePanels(int techniqueCode, bool hindu);
inline bool shows(const PanelSet& set, Panel p) { return set[static_cast<std::size_t>(p)]; }

// Codes whose result panel hangs from the top without its page buttons (symbolic directions,
// synodic, diurnal and Fatum).
bool resultsWithoutButtons(int techniqueCode);
// Whether the aspect tabs offer the inter-aspects with the natal chart.
bool offersInterAspects(int techniqueCode);
// Whether the houses table and the dial are drawn for the code.
bool drawsHousesAndDial(int techniqueCode);
// Codes without the technique tab set lose its height from the client area.
int clientHeightFor(int techniqueCode, int storedHeight);

// The help topic F1 opens over the main window showing a technique (in the Hindu zodiac when
// `hindu`): the great conjunctions, the rectification, the Hindu panel, the other predictive
// and comparative techniques, or the chart window itself.
int helpTopicFor(int techniqueCode, bool hindu);
// The print code of the visible page's active tab (page 2: midpoints 112, Arabic parts 114;
// page 3: stars 113, harmonics 111, return progression 115), 0 otherwise.
int printSubViewFor(int page, int tabIndex);

// The technique tab set: tab 0 natal, 1 primary directions, 2 secondary progressions,
// 3 transits, 4 lunations, 5 symbolic directions, 6 diurnal, 7 synodic, 8 Fatum, 9 sensitive
// points, 10 local space, 11 rectification. The tab of a technique code, -1 for none.
inline constexpr int kTechniqueTabCount = 12;
int tabOfTechnique(int techniqueCode);

// The wheel's popup menu for a technique.
struct PopupState {
  bool arrangement = false;  // imMapaPadrao, imMapa2Externo, imMapa2Interno
  const char* kind = "";     // "Revolucao", "Parceiro", ... of the arrangement captions
  bool direction = false;    // imMovimentoDireto and the four symbolic direction items
  const char* directionKey = "popMovimentoConverso";
  bool commentsEnabled = false;
  bool houses = false;       // imMostrarCasas
  const char* housesKey = "imQuadro cosmico";
  bool archive = false;      // imArquivarMapa
  bool makeNatal = false;    // imTornarMapaNatal
  bool makeDefault = false;  // imTornarMapaPadrao
};
PopupState popupStateFor(int techniqueCode, bool stored, bool housesShown, int direction);

// Which slots the mouse-over reads for the central and the outer chart. `secondaryTab` is the
// selected tab of the secondary directions' chart tabs.
std::pair<int, int> hintSlots(int techniqueCode, int displayMode, int currentSlot,
                              int secondaryTab = 0);

// The symbol under the pointer in the boxes of the last screen drawing, trying the groups that
// the wheel type enables in this order: central bodies 100 + body, outer bodies 200 + body,
// central houses 300 + house, outer houses 400 + house, element boxes 701 and 702, house-weight
// boxes 801 and 802. 0 when nothing is hit.
int symbolAt(const ScreenResult& drawing, int wheelType, QPoint point);
// The hint of a hit: the central chart's data for the central groups, the outer chart's for the
// others. Empty for 0.
QString symbolHint(int hit, int techniqueCode, const ChartRecord& central,
                   const ChartRecord& outer);
// A lunation marker's hint (markers 1..12 new moons, 13..24 full moons).
QString lunationHint(int marker, double longitude, const QString& house);
// The hint of the Midheaven's label.
QString midheavenHint(const ChartRecord& chart);

// The birth data of the start-up chart of "MapaInicial": 1 the chart of now at the default
// place, 2 the default chart, 3 the last chart; nothing for 0 or another value. `nowName` is
// the translated "Mapa de Agora".
std::optional<BirthEntry> startUpChart(int startChart, const IniVelo& settings,
                                       const QDateTime& now, const std::string& nowName);
// The civil date ("dd.mm.yyyy") and time ("hh:mm:ss") of a moment in a zone text: the chart of
// now is the system's UTC written in the zone shown, whatever the local clock's daylight saving.
std::pair<std::string, std::string> momentInZone(const QDateTime& now, const std::string& zone);

}  // namespace velorin
