/*
 * Builds and drives the main chart window: a grey form holding the natal wheel, three stacks of
 * result tabs, a prediction date strip, one hidden panel per technique and two tab bars at the
 * bottom, all placed by hand in layOut rather than by a layout manager. Each request, whether a
 * tab click, a shortcut, a popup item or a panel signal, ends in showChart or a sibling such as
 * showSynastry or startRectification. These fill the workspace slots through the chart pipeline,
 * keep the technique's tables in members, call activate to show the right panels and then call
 * redraw. redraw paints the wheel into the current ImageControl and calls refreshResults, which
 * fills only the result tab in view and, on the points and complements pages, recomputes only what
 * the cache flags in state_ mark stale. The workspace slots are shared by every method here; slot
 * 0 serves as scratch for entry checks and the harmonic chart, and a chart whose jdUT is 0 counts
 * as not computed.
 */
#include "ui/main_window.h"

#include <QDateTime>
#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QFontMetrics>
#include <QStyle>
#include <QTabBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>
#include <string_view>

#include "config/form_layout.h"
#include "config/settings.h"
#include "data/place_zone.h"
#include "data/captions.h"
#include "data/rectification_facts.h"
#include "data/folders.h"
#include "data/star_list.h"
#include "data/startup.h"
#include "data/technique_titles.h"
#include "drawing/chart_panels.h"
#include "drawing/colours.h"
#include "drawing/dial_strip.h"
#include "drawing/glyphs.h"
#include "printing/print_job.h"
#include "foundations/angles.h"
#include "ui/data_panels.h"
#include "foundations/calendar.h"
#include "techniques/electional.h"
#include "techniques/prediction_date.h"
#include "techniques/returns.h"
#include "ui/panels/comparison_panel.h"
#include "ui/panels/development_panel.h"
#include "ui/panels/harmonics_panel.h"
#include "ui/panels/hindu_panel.h"
#include "ui/panels/local_space_panel.h"
#include "ui/panels/time_lords_panel.h"
#include "ui/panels/timeline_panel.h"
#include "ui/panels/lunations_panel.h"
#include "ui/panels/midpoints_panel.h"
#include "ui/panels/primary_panel.h"
#include "ui/panels/rectification_panel.h"
#include "ui/panels/progressions_panel.h"
#include "ui/panels/return_progression_grid.h"
#include "ui/panels/sensitive_points_panel.h"
#include "ui/panels/arabic_parts_panel.h"
#include "ui/panels/stars_panel.h"
#include "ui/panels/symbolic_panel.h"
#include "ui/panels/transits_panel.h"
#include "ui/prediction_panel.h"
#include "ui/window_memory.h"
#include "ui/context_help.h"
#include "ui/startup_windows.h"
#include "ui/tab_captions.h"

namespace velorin {

namespace {

// The grey of the form and of every technique panel.
const QColor kFormGrey(0xC0, 0xC0, 0xC0);
// Height of each bottom tab bar. layOut reserves it plus 2 pixels, and the minimum window height
// leaves it out, so the window may be one tab bar lower than as laid out.
constexpr int kTabSetHeight = 21;
// Height of the strip of three page buttons above the result tabs. When the strip shows, the tab
// pages start 4 pixels below its end, 28 pixels down in all.
constexpr int kButtonBarHeight = 24;
// The narrowest the result pages may become beside the wheel.
constexpr int kResultsWidth = 352;

// Creates a label owned by parent, empty unless text is given. The object name is what captions,
// findChild lookups and the drag filter use to find it.
QLabel* label(QWidget* parent, const char* name, const QString& text = {}) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

// Creates a named frame that fills its own background with the form grey. When layOut stacks
// several frames on the same rectangle, the one on top then hides those beneath it.
QFrame* panel(QWidget* parent, const char* name) {
  auto* p = new QFrame(parent);
  p->setObjectName(name);
  p->setAutoFillBackground(true);
  QPalette pal = p->palette();
  pal.setColor(QPalette::Window, kFormGrey);
  p->setPalette(pal);
  return p;
}

// A tab page whose caption the language sets through its "title".
QWidget* tabPage(QTabWidget* tabs, const char* name, const char* key) {
  // The caption is also kept in the page's "title" property, because applyLanguage rewrites every
  // tab text from that property.
  auto* page = new QWidget(tabs);
  page->setObjectName(name);
  page->setProperty("title", textOf(key));
  tabs->addTab(page, textOf(key));
  return page;
}

// The captions of the synastry tabs: person 1, the partner, composite, relationship, comparison.
constexpr const char* kSynastryTabKeys[] = {"Radical", "Parceiro", "Composto", "Relacionamento",
                                            "Comparacao"};

// A grid of a technique still to come: a named, empty surface in its panel.
QWidget* placeholder(QWidget* parent, const char* name) {
  auto* w = new QWidget(parent);
  w->setObjectName(name);
  return w;
}

}  // namespace

// --- TFormP -------------------------------------------------------------------------------

TFormP::TFormP(Workstation& ws, QWidget* parent)
    : QWidget(parent),
      ws_(ws),
      chartSettings_(ws.paths.settingsFile()),
      pipeline_(*ws.workspace, chartSettings_),
      schemes_(std::make_unique<TaqZOD>()) {
  // The form paints itself in the same grey as the panels, so gaps between hand-placed panels show
  // no other colour.
  setObjectName("FormP");
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kFormGrey);
  setPalette(pal);
  // The pipeline calls back here to drop cached results, and the code it passes goes to
  // resetResults together with this window's state.
  pipeline_.resultReset = [this](int code) { resetResults(state_, code); };
  // The lunation and return searches are registered once, before any chart is computed.
  registerLunationSearches(pipeline_);
  registerReturnSearches(pipeline_);
  // Place clocks come from the workstation's atlas. Its raw pointer is passed whether or not an
  // atlas is loaded.
  pipeline_.placeClocks = [this](const BirthData& b) { return placeClockOf(ws_.atlas.get(), b); };
  // Gives the stored conjunction moments for a key. With no conjunction store, the search gets an
  // empty list.
  registerConjunctionSearch(pipeline_, [this](int key) {
    return ws_.conjunctions ? ws_.conjunctions->storedMoments(key) : std::vector<double>{};
  });
  // The scheme named in the desktop settings is loaded only when the scheme folder opens;
  // otherwise a built-in scheme chosen by name is used. Either way scheme_ is set before the first
  // drawing.
  if (schemes_->AbreZOD(QString::fromStdString(ws.paths[Folder::ColourSchemes])))
    scheme_ = schemes_->load(ws.desktop.colourScheme);
  else
    scheme_ = defaultScheme("Cinza Base");
  // Harmonic order 2 is the starting order. The part and star sorts and the rectification graph
  // scale start from the stored settings, and the panels write their changes back to those same
  // places.
  state_.harmonic = 2;
  state_.arabicPartSort = ws.desktop.arabicPartSort;
  state_.starSort = ws.desktop.starSort;
  state_.graphScale = ws.settings->display.rectificationScale;

  // Every widget must exist before the shortcuts, the placement and activate below touch them.
  buildLayout();
  // The platform's Copy key sequence copies the chart to the clipboard as text and JSON.
  connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this,
          &TFormP::copyChartToClipboard);
  // Ctrl+S stores the chart shown in the chart table; Ctrl+Tab and Ctrl+Shift+Tab go to the
  // next or the previous technique tab that computes.
  connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &TFormP::onArchive);
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this), &QShortcut::activated, this,
          [this] { stepTechniqueTab(1); });
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this),
          &QShortcut::activated, this, [this] { stepTechniqueTab(-1); });
  // Context help asks for its topic only when help is wanted, so it follows the technique shown at
  // that moment and whether the workspace's zodiac type is 2.
  addContextHelp(*this, ws.paths, ws.language, [this] {
    return helpTopicFor(techniqueCode(), ws_.workspace->zodiacType == 2);
  });
  // The window is 800 pixels wide and 482 high as laid out; a larger one gives the wheel room.
  // The status line comes below the window as laid out.
  setMinimumSize(kWidth, kStoredHeight - kTabSetHeight + kStatusHeight);
  // The starting height includes the tab set, unlike the minimum above; the two differ by exactly
  // kTabSetHeight.
  resize(kWidth, kStoredHeight + kStatusHeight);
  // A missing file or entry leaves the position alone. Otherwise the left edge moves to the stored
  // value unless keepsLeft() holds, and the top likewise unless keepsTop() holds.
  IniStore layout;
  if (layout.load(ws.paths.formLayoutFile()))
    if (auto frame = readLayoutEntry(layout, "MapaG", "Frm")) {
      if (!frame->keepsLeft()) move(frame->left, y());
      if (!frame->keepsTop()) move(x(), frame->top);
    }
  // The wheel's side and the element bars as laid out; a larger window scales both.
  layoutSide_ = wheelSide(layout, 1);
  elementBars_ = elementBarLayout(layout);
  dialLayout_ = dialLayout(layout, 2);
  // rememberPlacement reports whether a stored placement was applied. setCommandBars then leaves
  // the height alone instead of growing it by the bars.
  placedFromMemory_ = rememberPlacement(*this, ws.paths.settingsFile());
  // applyLanguage needs every panel built, and it calls layOut and redraw itself.
  applyLanguage();
  // activate(1) comes last because it resizes the window, shows the panels of code 1 and selects
  // the result page, all of which need the widgets and captions above.
  activate(1);
}

TFormP::~TFormP() = default;

// Every method here reads the technique from the shared workspace. Code that sets
// work.techniqueCode directly therefore changes what redraw, hints, printing and refreshResults do
// next.
int TFormP::techniqueCode() const { return ws_.workspace->techniqueCode; }

void TFormP::buildLayout() {
  // The natal wheel sits in its own grey frame, which layOut sizes to the wheel's side plus 8
  // pixels.
  radical_ = panel(this, "PNRadical");
  wheel_ = new ImageControl("IMMapaG", radical_);
  showHints(wheel_);
  // Any resize repaints, since the wheel image is drawn for the control's size.
  connect(wheel_, &ImageControl::resized, this, [this] { redraw(); });
  wheel_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The popup's items are set for the current technique at each request, just before it opens at
  // the click point.
  connect(wheel_, &QWidget::customContextMenuRequested, this, [this](QPoint p) {
    preparePopup();
    popup_->popup(wheel_->mapToGlobal(p));
  });
  // Creates hidden labels over the wheel, one per name. placeHintLabels lays the first eight over
  // the drawn symbols, and LBAngulo shows the longitude while a label is dragged.
  for (const char* name : {"LBSol", "LBLua", "LBMer", "LBVen", "LBMar", "LBJup", "LBSat", "LBC10",
                           "LBAngulo"}) {
    QLabel* l = label(wheel_, name);
    // The labels must receive mouse events, because dragging one of them is how an election by
    // hand starts.
    l->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    l->hide();
    // Every label except the LBAngulo readout gets this window's event filter, which turns
    // presses, moves and releases into elections.
    if (std::string_view(name) != "LBAngulo") l->installEventFilter(this);
  }
  // Creates two pairs of corner buttons, all hidden at first; activate and updateElectionButtons
  // decide which pair shows.
  for (const char* name : {"BTConjPraTras", "BTConjPraFrente", "BTUndoEleicao", "BTRedoEleicao"}) {
    auto* b = new QToolButton(radical_);
    b->setObjectName(name);
    b->hide();
  }
  radical_->findChild<QToolButton*>("BTConjPraTras")->setText(QString::fromUtf8("\u25C0"));
  radical_->findChild<QToolButton*>("BTConjPraFrente")->setText(QString::fromUtf8("\u25B6"));
  // The left arrow calls stepConjunction with 1, which moves the chart 20 days earlier; the right
  // arrow calls it with 2, which moves it 20 days later.
  connect(radical_->findChild<QToolButton*>("BTConjPraTras"), &QToolButton::clicked, this,
          [this] { stepConjunction(1); });
  connect(radical_->findChild<QToolButton*>("BTConjPraFrente"), &QToolButton::clicked, this,
          [this] { stepConjunction(2); });
  radical_->findChild<QToolButton*>("BTUndoEleicao")->setText(QString::fromUtf8("\u21B6"));
  radical_->findChild<QToolButton*>("BTRedoEleicao")->setText(QString::fromUtf8("\u21B7"));
  // Undo and redo walk the election history kept in state_.election.
  connect(radical_->findChild<QToolButton*>("BTUndoEleicao"), &QToolButton::clicked, this,
          &TFormP::undoElection);
  connect(radical_->findChild<QToolButton*>("BTRedoEleicao"), &QToolButton::clicked, this,
          &TFormP::redoElection);

  // The result pages and technique panels are created before the prediction strip and the tab
  // bars, so those later siblings lie above them in stacking order.
  buildResultPages();
  buildTechniquePanels();

  // The prediction date strip edits state_.prediction in place, and each change recomputes the
  // current technique in the current slot.
  prediction_ = new PredictionDatePanel(state_.prediction, this);
  connect(prediction_, &PredictionDatePanel::dateChanged, this, [this] {
    showChart(techniqueCode(), ws_.workspace->currentSlot());
  });
  // The strip's event request goes to moveToNextEvent, with a flag saying whether to search
  // backward.
  connect(prediction_, &PredictionDatePanel::eventWanted, this, &TFormP::moveToNextEvent);
  prediction_->offerEvents();

  // The technique tab bar hangs its tabs downward at the bottom of the window, with no base line
  // drawn.
  techniqueTabs_ = new QTabBar(this);
  techniqueTabs_->setObjectName("TSetMapaPessoal");
  techniqueTabs_->setShape(QTabBar::RoundedSouth);
  techniqueTabs_->setDrawBase(false);
  // Twelve tabs share the window's width; a caption that cannot fit whole is shortened, never
  // scrolled away.
  techniqueTabs_->setExpanding(true);
  techniqueTabs_->setUsesScrollButtons(false);
  techniqueTabs_->setElideMode(Qt::ElideRight);
  for (const char* key : techniqueTabKeys()) techniqueTabs_->addTab(textOf(key));
  // The techniques built so far; the others keep their tabs, disabled.
  for (int i = 1; i < techniqueTabs_->count(); ++i) techniqueTabs_->setTabEnabled(i, false);
  // The tabs of these twelve codes are enabled again, each found through tabOfTechnique.
  for (int code : {kProgressionsTechnique, kDailyTransits, kLunationTechnique, kDegreePerYear,
                   kDiurnalTechnique, kSynodicTechnique, kFatumTechnique, kPrimaryTechnique,
                   kLocalSpaceTechnique, kSensitiveTechnique, kRectificationTechnique, kProfectionsTechnique})
    techniqueTabs_->setTabEnabled(tabOfTechnique(code), true);
  // The connection uses tabBarClicked rather than currentChanged: a click on the tab already
  // current still restarts its technique, and setCurrentIndex called from code starts nothing.
  connect(techniqueTabs_, &QTabBar::tabBarClicked, this, &TFormP::technicalTabClicked);

  // The synastry tab bar is placed on the same bottom strip as the technique bar and starts
  // hidden; activate shows it for codes 30 to 35.
  synastryTabs_ = new QTabBar(this);
  synastryTabs_->setObjectName("TSetSinastria");
  synastryTabs_->setShape(QTabBar::RoundedSouth);
  for (const char* key : kSynastryTabKeys) synastryTabs_->addTab(textOf(key));
  synastryTabs_->hide();
  connect(synastryTabs_, &QTabBar::tabBarClicked, this, &TFormP::synastryTabClicked);

  // The popup's actions are created once here; preparePopup only shows, checks and names them.
  buildPopup();

  // layOut places the status line at the window's bottom, kStatusHeight pixels high.
  statusLine_ = new QStatusBar(this);
  statusLine_->setObjectName("SBStatus");
  statusLine_->setSizeGripEnabled(false);
}

void TFormP::buildResultPages() {
  // results_ is the right-hand frame. The button strip and the page stack both sit inside it, at
  // positions set by layOut.
  results_ = panel(this, "PNResultados");
  resultButtons_ = panel(results_, "PNBotoesResultados");
  auto* buttons = new QHBoxLayout(resultButtons_);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(2);
  const char* names[3] = {"BTResultMapaG", "BTPontosMapaG", "BTComplementosMapaG"};
  // The three buttons are checkable and auto-exclusive, so at most one stays down. Button i
  // selects page i + 1; for example, the third button selects page 3.
  for (int i = 0; i < 3; ++i) {
    auto* b = new QToolButton(resultButtons_);
    b->setObjectName(names[i]);
    b->setCheckable(true);
    b->setAutoExclusive(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    buttons->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, i] { selectResultPage(i + 1); });
  }

  // The stack holds the three tab widgets in page order, so page p is stack index p − 1.
  pages_ = new QStackedWidget(results_);
  resultTabs_ = new QTabWidget(pages_);
  resultTabs_->setObjectName("PCResultMapaG");
  pointTabs_ = new QTabWidget(pages_);
  pointTabs_->setObjectName("PCPontosMapaG");
  complementTabs_ = new QTabWidget(pages_);
  complementTabs_->setObjectName("PCComplementosMapaG");
  // Document mode draws the tab widgets without a frame of their own.
  for (QTabWidget* t : {resultTabs_, pointTabs_, complementTabs_}) {
    t->setDocumentMode(true);
    pages_->addWidget(t);
  }

  // Aspects: the grid under its tab set, with the legends of applying and separating aspects.
  QWidget* aspectsPage = tabPage(resultTabs_, "TSAspectos", "Aspectos");
  auto* aspectsColumn = new QVBoxLayout(aspectsPage);
  aspectsColumn->setContentsMargins(2, 2, 2, 2);
  aspects_ = new AspectGrid(aspectsPage);
  aspectsColumn->addWidget(aspects_, 1);
  auto* legends = new QHBoxLayout;
  // Creates four legend labels. The two LBLeg labels start hidden, and refreshResults toggles only
  // LBAplicativos and LBSeparativos.
  for (const char* name : {"LBAplicativos", "LBSeparativos", "LBLegRadical", "LBLegRevol"}) {
    QLabel* l = label(aspectsPage, name);
    l->setWordWrap(true);
    legends->addWidget(l);
  }
  aspectsPage->findChild<QLabel*>("LBLegRadical")->hide();
  aspectsPage->findChild<QLabel*>("LBLegRevol")->hide();
  aspectsColumn->addLayout(legends);

  // Coordinates: the zodiac line, the grid of every body and the detail of the selected one.
  QWidget* coordinatesPage = tabPage(resultTabs_, "TSCoordenadas", "Coordenadas");
  auto* column = new QVBoxLayout(coordinatesPage);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(2);
  zodiacLabel_ = label(coordinatesPage, "LBZodiaco");
  column->addWidget(zodiacLabel_);
  auto* scroll = new QScrollArea(coordinatesPage);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  // Created without a parent: setWidget gives the scroll area ownership, and a resizable widget
  // grows with the area but scrolls once the area is below its minimum height.
  coordinates_ = new CoordinatesGrid;
  coordinates_->setMinimumHeight(33 * 17);  // the header and 32 bodies at a readable height
  scroll->setWidget(coordinates_);
  column->addWidget(scroll, 1);
  detail_ = new BodyDetailPanel(coordinatesPage);
  column->addWidget(detail_);
  // Selecting a body shows its detail, computed from the current chart, the technique code and the
  // heliocentric setting.
  connect(coordinates_, &CoordinatesGrid::bodySelected, this, [this](int body) {
    const ChartRecord& chart = ws_.workspace->current();
    detail_->show(bodyDetail(chart, techniqueCode(), ws_.settings->technique.helio, body));
  });

  QWidget* housesPage = tabPage(resultTabs_, "TSCasas", "Casas");
  auto* housesColumn = new QVBoxLayout(housesPage);
  housesColumn->setContentsMargins(2, 2, 2, 2);
  houses_ = new HousesImage(housesPage);
  housesColumn->addWidget(houses_);

  QWidget* dialPage = tabPage(resultTabs_, "TSDial", "Dial/ Enquadr");
  auto* dialColumn = new QVBoxLayout(dialPage);
  dialColumn->setContentsMargins(0, 0, 0, 0);
  // The dial is an image drawn by refreshResults, not a set of laid-out widgets.
  dial_ = new ImageControl("IMDialEnquadramento", dialPage);
  dialColumn->addWidget(dial_);
  // The dial is drawn for the page's size: again after every change of it.
  connect(dial_, &ImageControl::resized, this, [this] {
    // A hidden dial is drawn when its page next shows, because the tab change calls
    // refreshResults.
    if (dial_->isVisible()) refreshResults();
  });

  // The symbolic directions' arcs and exact aspects, shown with the directed chart only.
  QWidget* directionsPage = tabPage(resultTabs_, "TSDirecoes", "Direcoes");
  auto* directionsColumn = new QVBoxLayout(directionsPage);
  directionsColumn->setContentsMargins(0, 0, 0, 0);
  symbolicPanel_ = new SymbolicPanel(directionsPage);
  directionsColumn->addWidget(symbolicPanel_);
  connect(symbolicPanel_, &SymbolicPanel::momentChosen, this, &TFormP::movePredictionTo);
  // Hiding the tab keeps the indices of the other tabs, so the switch in refreshResults can still
  // use the fixed indices 0 to 3. activate shows this tab only for symbolic directions.
  resultTabs_->setTabVisible(resultTabs_->indexOf(directionsPage), false);

  // The timeline of the natal chart: a click on a period moves the prediction date to its pass.
  timelinePage_ = tabPage(resultTabs_, "TSLinhaTempo", "LinhaTempo");
  auto* timelineColumn = new QVBoxLayout(timelinePage_);
  timelineColumn->setContentsMargins(0, 0, 0, 0);
  timelinePanel_ = new TimelinePanel(timelinePage_);
  timelineColumn->addWidget(timelinePanel_);
  // The chosen moment goes into slot 2 under the technique's rules and the natal place's clock,
  // and the technique is then computed again in slot 2.
  connect(timelinePanel_, &TimelinePanel::momentChosen, this, [this](double jd) {
    ChartRecord& prediction = ws_.workspace->slot(2);
    setPredictionMoment(prediction, jd, techniqueCode(), state_.prediction, natalClock());
    showChart(techniqueCode(), 2);
  });

  // Points and complements: the midpoints, the fixed stars and the harmonic chart of the chart
  // shown, each computed when its tab shows it after the chart changed.
  auto fill = [](QWidget* page, QWidget* content) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
  };
  QWidget* midpointsPage = tabPage(pointTabs_, "TSPtMedios", "Medios");
  fill(midpointsPage, midpointsPanel_ = new MidpointsPanel(midpointsPage));
  // A new focus only marks the midpoints stale. refreshResults then recomputes them, since their
  // tab is the one in view.
  connect(midpointsPanel_, &MidpointsPanel::focusChosen, this, [this] {
    state_.setCached(Cached::Midpoints, false);
    refreshResults();
  });
  QWidget* arabicPage = tabPage(pointTabs_, "TSPtArabicos", "Arabicos");
  fill(arabicPage, arabicPartsPanel_ = new ArabicPartsPanel(arabicPage));
  connect(arabicPartsPanel_, &ArabicPartsPanel::sortChosen, this, [this](int sort) {
    // Kept for the next start; the parts are computed again in the new order.
    state_.arabicPartSort = ws_.desktop.arabicPartSort = sort;
    state_.setCached(Cached::ArabicParts, false);
    refreshResults();
  });
  // The night choice is stored only in the settings file. The parts are marked stale and
  // recomputed at once, reading arabicPartsByNight through chartSettings_.
  connect(arabicPartsPanel_, &ArabicPartsPanel::reversalChosen, this, [this](bool night) {
    // A technique setting: written to the settings file, which every computation reads.
    updateIniFile(ws_.paths.settingsFile(),
                  [night](IniStore& ini) { ini.writeBool(kTechniqueSection, "PtArabNoite", night); });
    state_.setCached(Cached::ArabicParts, false);
    refreshResults();
  });
  QWidget* starsPage = tabPage(complementTabs_, "TSEstrelas", "Estrelas");
  fill(starsPage, starsPanel_ = new StarsPanel(starsPage));
  // The cache flag stays set, so the stars are not recomputed.
  connect(starsPanel_, &StarsPanel::sortChosen, this, [this](int sort) {
    // Kept for the next start; the stars are only put in the other order.
    state_.starSort = ws_.desktop.starSort = sort;
  });
  QWidget* harmonicsPage = tabPage(complementTabs_, "TSHarmonicas", "Harmonicas");
  fill(harmonicsPage, harmonicsPanel_ = new HarmonicsPanel(harmonicsPage));
  // A new harmonic order marks only the harmonic chart stale.
  connect(harmonicsPanel_, &HarmonicsPanel::orderChosen, this, [this](int order) {
    state_.harmonic = order;
    state_.setCached(Cached::HarmonicChart, false);
    refreshResults();
  });
  // The harmonics panel starts with no chart, at the starting order.
  harmonicsPanel_->showChart(nullptr, state_.harmonic);
  // The return Ascendant progression of a solar return under its heading.
  QWidget* progressionPage = tabPage(complementTabs_, "TSProgRev", "Progressao");
  auto* progressionColumn = new QVBoxLayout(progressionPage);
  progressionColumn->setContentsMargins(2, 2, 2, 2);
  QLabel* heading = label(progressionPage, "GradProgRev");
  heading->setWordWrap(true);
  QFont headingFont = heading->font();
  headingFont.setBold(true);
  heading->setFont(headingFont);
  progressionColumn->addWidget(heading);
  returnGrid_ = new ReturnProgressionGrid(progressionPage);
  // The grid is aligned left and takes all the spare height.
  progressionColumn->addWidget(returnGrid_, 1, Qt::AlignLeft);

  // A tab shown computes what it shows, and tells the print command which table it is.
  for (QTabWidget* t : {resultTabs_, pointTabs_, complementTabs_})
    connect(t, &QTabWidget::currentChanged, this, [this, t](int index) {
      if (pages_->currentWidget() == t) state_.printSubView = printSubViewFor(state_.resultPage, index);
      refreshResults();
    });
}

void TFormP::buildTechniquePanels() {
  // Each Spec names a technique frame and the object names its grids carry as empty surfaces.
  struct Spec {
    const char* panel;
    std::vector<const char*> children;
  };
  const Spec specs[] = {
      {"PNPrimarias", {"IMPrim", "DGPrimPlanetas", "DGPrimLuminares", "DGEspelho"}},
      {"PNSecundarias", {"IMSecundarias", "DGBasicasPre", "DGBasicasPro", "DGLuaPre", "DGLuaPro",
                         "DGCabecBasicas", "DGCabecLua", "TSetMapasSec"}},
      {"PNRetificacao", {"IMRetif", "IMGrafRetif"}},
      {"PNTransitos", {"DGTran"}},
      {"PNLunacoes", {"DGLunacao", "TSetLunacao"}},
      {"PNComparacao", {"IMComparacao", "DGInterCasas"}},
      {"PNMapaG", {"IMMapa"}},
      {"PNHindu", {"DGHindu", "PCResultHindu"}},
      {"PNDesenvCj", {"DGConj", "DGCabConj", "PNDataConj"}},
      {"PNLocalSpace", {"IMLocalSpace", "PCLSpace", "DGAspLSpace", "DGCoordLSpace"}},
      {"PNSenhoresTempo", {}},
  };
  // Each frame is matched to its panel class by name. A frame that gets a panel holds it in a
  // margin-free column; the other branch places the named empty surfaces instead.
  for (const Spec& s : specs) {
    QFrame* p = panel(this, s.panel);
    QWidget* content = nullptr;
    if (std::string_view(s.panel) == "PNTransitos") content = transitsPanel_ = new TransitsPanel(p);
    if (std::string_view(s.panel) == "PNLunacoes") content = lunationsPanel_ = new LunationsPanel(p);
    if (std::string_view(s.panel) == "PNSecundarias")
      content = progressionsPanel_ = new ProgressionsPanel(p);
    if (std::string_view(s.panel) == "PNComparacao")
      content = comparisonPanel_ = new ComparisonPanel(p);
    if (std::string_view(s.panel) == "PNPrimarias") content = primaryPanel_ = new PrimaryPanel(p);
    if (std::string_view(s.panel) == "PNLocalSpace") content = localSpacePanel_ = new LocalSpacePanel(p);
    if (std::string_view(s.panel) == "PNSenhoresTempo") content = timeLordsPanel_ = new TimeLordsPanel(p);
    if (std::string_view(s.panel) == "PNMapaG") content = sensitivePanel_ = new SensitivePointsPanel(p);
    if (std::string_view(s.panel) == "PNHindu") content = hinduPanel_ = new HinduPanel(p);
    if (std::string_view(s.panel) == "PNRetificacao") content = rectificationPanel_ = new RectificationPanel(p);
    if (std::string_view(s.panel) == "PNDesenvCj")
      content = developmentPanel_ = new DevelopmentPanel(state_.prediction, p);
    if (content) {
      auto* layout = new QVBoxLayout(p);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->addWidget(content);
    } else {
      for (const char* child : s.children) placeholder(p, child);
    }
    // Every technique frame starts hidden and goes into techniquePanels_. applyPanels shows the
    // frames by object name, and layOut stacks them over the results' rectangle.
    p->hide();
    techniquePanels_.push_back(p);
  }
  // The connections below dereference every panel pointer set in the loop, so each of those names
  // must stay in the list above.
  connect(transitsPanel_, &TransitsPanel::bodyChosen, this, &TFormP::startTransits);
  // The comparison is redrawn at its new size only while it is the technique shown.
  connect(comparisonPanel_, &ComparisonPanel::resized, this, [this] {
    if (techniqueCode() == kComparisonTechnique) drawComparison();
  });
  // Mouse-over hints on the comparison picture use the same hintAt as the main wheel.
  showHints(comparisonPanel_->image());
  // Choosing a lunation redraws the wheel, since redraw passes the panel's selected lunation as
  // the lunation key.
  connect(lunationsPanel_, &LunationsPanel::lunationSelected, this, [this] { redraw(); });
  // The progressions' wheel: the chart chosen is only drawn again; its hints as the main wheel's.
  // The pre-natal chart is computed when it is to be shown: the table needs only its places.
  connect(progressionsPanel_, &ProgressionsPanel::wheelSlotChosen, this, [this](int slot) {
    // Slot 3 needs the pre-natal chart computed first, and only under the progressions technique.
    // The other slots were already filled by showChart.
    if (slot == 3 && techniqueCode() == kProgressionsTechnique)
      computePrenatalChart(pipeline_, predictive_.progressions);
    redraw();
  });
  connect(progressionsPanel_, &ProgressionsPanel::momentChosen, this, &TFormP::movePredictionTo);
  // These four wheels repaint on resize and show hints in the same way as the main wheel.
  hookWheel(progressionsPanel_->wheel());
  hookWheel(primaryPanel_->wheel());
  hookWheel(localSpacePanel_->wheel());
  hookWheel(rectificationPanel_->wheel());
  // A change in the facts rescores the birth times and then redraws, since scoring recomputes the
  // test chart in slot 3.
  connect(rectificationPanel_, &RectificationPanel::factsChanged, this, [this] {
    scoreRectification();
    redraw();
  });
  // A new scale is kept both in state_ and in the display settings, then the scores are shown
  // again without a redraw.
  connect(rectificationPanel_, &RectificationPanel::scaleChosen, this, [this](int scale) {
    state_.graphScale = ws_.settings->display.rectificationScale = scale;
    scoreRectification();
  });
  // The facts are saved under the natal chart's id. On success the panel is marked saved and
  // nothing more is done.
  connect(rectificationPanel_, &RectificationPanel::saveWanted, this, [this] {
    const int key = ws_.workspace->natal().birth.chartId;
    if (ws_.charts && saveFacts(*ws_.charts, key, rectificationPanel_->facts())) {
      rectificationPanel_->markSaved();
      return;
    }
    // The chart table's own words; the facts stay in memory to be saved again.
    QApplication::beep();
    // No message box appears on a headless platform, and without a chart table only the beep is
    // given.
    if (!headlessPlatform() && ws_.charts)
      QMessageBox::warning(this, windowTitle(), ws_.charts->lastError());
  });
  // The tab asks for a stored chart and offers to store it: then it opens on the stored chart.
  connect(rectificationPanel_, &RectificationPanel::storeChartWanted, this, [this] {
    onArchive();
    if (ws_.workspace->natal().birth.chartId > 0) startRectification();
  });
  connect(primaryPanel_, &PrimaryPanel::momentChosen, this, &TFormP::movePredictionTo);
  // The time lords: a page names the technique printed; a variant chosen is a technique setting,
  // written to the settings file that every computation reads; the tables follow at once.
  connect(timeLordsPanel_, &TimeLordsPanel::pageChosen, this, [this](int code) {
    // A page switch only renames the technique in force, and only while a time lord technique is
    // shown. No table is recomputed, but printing and hints then use the page's code.
    if (isTimeLordTechnique(techniqueCode())) ws_.workspace->techniqueCode = code;
  });
  // The key and value are written into the technique section, and the tables are recomputed in
  // slot 2 if a time lord technique is shown.
  connect(timeLordsPanel_, &TimeLordsPanel::variantChosen, this, [this](const QString& key, const QString& value) {
    updateIniFile(ws_.paths.settingsFile(), [&](IniStore& ini) {
      ini.writeString(kTechniqueSection, key.toStdString(), value.toStdString());
    });
    if (isTimeLordTechnique(techniqueCode())) showChart(techniqueCode(), 2);
  });
  // A new point recomputes the tables, which read the panel's profection point in showChart.
  connect(timeLordsPanel_, &TimeLordsPanel::pointChosen, this, [this] {
    if (isTimeLordTechnique(techniqueCode())) showChart(techniqueCode(), 2);
  });
  // The development's own date panel and interval: each change computes it again.
  connect(developmentPanel_->datePanel(), &PredictionDatePanel::dateChanged, this,
          [this] { showChart(kDevelopmentTechnique, 2); });
  // The interval is kept in the desktop settings, where showChart reads it for the development.
  connect(developmentPanel_, &DevelopmentPanel::intervalChosen, this, [this](int days) {
    ws_.desktop.conjunctionInterval = days;
    showChart(kDevelopmentTechnique, 2);
  });
  // The sensitive points picture follows the comparison's rule: it is redrawn at its new size only
  // while it is shown.
  connect(sensitivePanel_, &SensitivePointsPanel::resized, this, [this] {
    if (techniqueCode() == kSensitiveTechnique) drawSensitivePointsPicture();
  });
  showHints(sensitivePanel_->image());
  // The search covers 365.25 days from the prediction chart's moment, against the natal chart with
  // the current aspects, and it runs inside the transits panel.
  connect(transitsPanel_, &TransitsPanel::yearSearchWanted, this, [this] {
    Workspace& work = *ws_.workspace;
    const ChartRecord& prediction = work.slot(2);
    TransitsPanel::YearSearch search;
    search.request = exactTransitRequest(work.natal(), 0, chartSettings_.aspects(), prediction.jdUT,
                                         prediction.jdUT + 365.25);
    search.ephemerisFolder = ws_.paths[Folder::Ephemeris];
    search.calc = pipeline_.calcSettingsOf(2);
    search.zoneText = prediction.birth.zoneText;
    transitsPanel_->startYearSearch(search);
  });
  // A chosen exact transit moves the prediction chart to its moment and recomputes, as a choice on
  // the timeline does.
  connect(transitsPanel_, &TransitsPanel::momentChosen, this, [this](double jd) {
    ChartRecord& prediction = ws_.workspace->slot(2);
    setPredictionMoment(prediction, jd, techniqueCode(), state_.prediction, natalClock());
    showChart(techniqueCode(), 2);
  });
}

void TFormP::buildPopup() {
  popup_ = new QMenu(this);
  popup_->setObjectName("PopupMenuTipoMapa2");
  // Actions are created with empty text and found again by object name; preparePopup and
  // applyCaptions set their words.
  auto add = [this](const char* name) {
    auto* a = popup_->addAction(QString());
    a->setObjectName(name);
    return a;
  };
  // The three arrangements are exclusive. Choosing one stores its index, 0 to 2, as chosenMode and
  // redraws, and displayModeFor then turns that index into a display mode.
  auto* arrangement = new QActionGroup(popup_);
  const char* modes[3] = {"imMapaPadrao", "imMapa2Externo", "imMapa2Interno"};
  for (int i = 0; i < 3; ++i) {
    QAction* a = add(modes[i]);
    a->setCheckable(true);
    a->setActionGroup(arrangement);
    connect(a, &QAction::triggered, this, [this, i] {
      state_.chosenMode = i;
      redraw();
    });
  }
  popup_->addSeparator();
  // Direct motion passes key 0, which chooseSymbolicDirection treats as a flip of the workspace's
  // direction sign.
  connect(add("imMovimentoDireto"), &QAction::triggered, this, [this] { chooseSymbolicDirection(0); });
  auto* keys = new QActionGroup(popup_);
  // The four symbolic keys are consecutive codes starting at kDegreePerYear: the first item gives
  // kDegreePerYear and the fourth gives kDegreePerYear + 3.
  int key = kDegreePerYear;
  for (const char* name : {"imGrauPorAno", "imPassoDoSol", "imArcoSolar", "imNaibod"}) {
    QAction* a = add(name);
    a->setCheckable(true);
    a->setActionGroup(keys);
    connect(a, &QAction::triggered, this, [this, key] { chooseSymbolicDirection(key); });
    ++key;
  }
  popup_->addSeparator();
  connect(add("imComentarios"), &QAction::triggered, this, [this] {
    // These callbacks are optional, and an item whose callback is unset does nothing.
    if (openComments) openComments(ws_.workspace->natal().birth.chartId);
  });
  connect(add("imConfiguracaoZodiaco"), &QAction::triggered, this, [this] {
    if (openConfiguration) openConfiguration(2);  // the technique page
  });
  // Toggles the houses and redraws; placeHintLabels shows LBC10 only while the houses are shown.
  connect(add("imMostrarCasas"), &QAction::triggered, this, [this] {
    state_.housesShown = !state_.housesShown;
    redraw();
  });
  connect(add("imArquivarMapa"), &QAction::triggered, this, &TFormP::onArchive);
  connect(add("imTornarMapaNatal"), &QAction::triggered, this, &TFormP::onMakeNatal);
  connect(add("imTornarMapaPadrao"), &QAction::triggered, this, &TFormP::onMakeDefault);
}

void TFormP::preparePopup() {
  const int code = techniqueCode();
  // popupStateFor decides, from the technique, the stored flag, the houses flag and the direction,
  // which items show and which caption keys they use.
  PopupState p = popupStateFor(code, state_.stored, state_.housesShown, ws_.workspace->direction);
  auto item = [this](const char* name) { return popup_->findChild<QAction*>(name); };
  const char* modes[3] = {"imMapaPadrao", "imMapa2Externo", "imMapa2Interno"};
  for (int i = 0; i < 3; ++i) {
    QAction* a = item(modes[i]);
    a->setVisible(p.arrangement);
    a->setChecked(state_.chosenMode == i);
    // Captions are set only on shown arrangement items. Item 0 uses a fixed key, while items 1 and
    // 2 build theirs from "pop", the chart kind and "Externo" or "Interno".
    if (p.arrangement)
      a->setText(i == 0 ? textOf("popMapa Padrao")
                        : textOf((std::string("pop") + p.kind + (i == 1 ? "Externo" : "Interno")).c_str()));
  }
  item("imMovimentoDireto")->setVisible(p.direction);
  item("imMovimentoDireto")->setText(textOf(p.directionKey));
  // key runs in step with the four names, so the checked item is the one whose key equals
  // symbolicKey_; with symbolicKey_ equal to kDegreePerYear + 2, the third item is checked.
  int key = kDegreePerYear;
  for (const char* name : {"imGrauPorAno", "imPassoDoSol", "imArcoSolar", "imNaibod"}) {
    item(name)->setVisible(p.direction);
    item(name)->setChecked(key++ == symbolicKey_);
  }
  item("imComentarios")->setEnabled(p.commentsEnabled);
  item("imMostrarCasas")->setVisible(p.houses);
  item("imMostrarCasas")->setText(textOf(p.housesKey));
  item("imArquivarMapa")->setVisible(p.archive);
  item("imTornarMapaNatal")->setVisible(p.makeNatal);
  item("imTornarMapaPadrao")->setVisible(p.makeDefault);
}

// The legends of applying and separating aspects show the orb cells they explain, as the grid
// draws them, before their words.
void TFormP::showOrbSwatches() {
  // Orb 2 gives the cell of the applying legend and −2 that of the separating one; a label that is
  // not found is skipped.
  for (const auto& [name, orb] : {std::pair{"LBAplicativos", 2}, std::pair{"LBSeparativos", -2}}) {
    auto* legend = findChild<QLabel*>(name);
    if (!legend) continue;
    // Called right after the captions are set: the label holds its words alone.
    const AspectCell cell = orbCell(orb);
    const QString words = legend->text();
    legend->setTextFormat(Qt::RichText);
    // The cell's fill and text colour become an inline style. The legend's own words are
    // HTML-escaped because the label now reads its text as rich text.
    legend->setText(QString("<span style=\"background-color:%1; color:%2; font-weight:bold\">&nbsp;%3&nbsp;</span> %4")
                        .arg(toQColor(cell.fill).name(), toQColor(cell.colour).name(), cell.text, words.toHtmlEscaped()));
  }
}

void TFormP::applyLanguage() {
  // Captions are applied by object name to this window's children first. The swatches must come
  // right after, while each legend still holds its plain words.
  applyCaptions(*this, mainWindowCaptions(), ws_.language);
  showOrbSwatches();
  // Each panel sets its own captions.
  transitsPanel_->applyLanguage();
  lunationsPanel_->applyLanguage();
  progressionsPanel_->applyLanguage();
  symbolicPanel_->applyLanguage();
  hinduPanel_->applyLanguage();
  primaryPanel_->applyLanguage();
  localSpacePanel_->applyLanguage();
  timeLordsPanel_->applyLanguage();
  rectificationPanel_->applyLanguage();
  developmentPanel_->applyLanguage();
  returnGrid_->applyLanguage();
  midpointsPanel_->applyLanguage();
  starsPanel_->applyLanguage();
  arabicPartsPanel_->applyLanguage();
  harmonicsPanel_->applyLanguage();
  timelinePanel_->applyLanguage();
  // The timeline page's title property is refreshed here, and the loop below copies every page's
  // title into its tab.
  timelinePage_->setProperty("title", textOf("LinhaTempo"));
  // The stars' and parts' names are those of the language now in force.
  if (starListLanguage_ != ws_.language.language()) state_.setCached(Cached::Stars, false);
  if (arabicPartLanguage_ != ws_.language.language()) state_.setCached(Cached::ArabicParts, false);
  // The popup's actions get their captions through a pass of their own.
  applyCaptions(*popup_, mainWindowCaptions(), ws_.language);
  for (QTabWidget* tabs : {resultTabs_, pointTabs_, complementTabs_})
    for (int i = 0; i < tabs->count(); ++i)
      tabs->setTabText(i, tabs->widget(i)->property("title").toString());
  // Tab texts are reset by position, which works because the same key lists are walked in the same
  // order in which the tabs were added.
  int i = 0;
  for (const char* key : techniqueTabKeys()) techniqueTabs_->setTabText(i++, textOf(key));
  i = 0;
  for (const char* key : kSynastryTabKeys) synastryTabs_->setTabText(i++, textOf(key));
  // The new captions' widths, at once.
  layOut();
  redraw();
}

void TFormP::activate(int code) {
  // The technique is set before any of the checks below read it through techniqueCode().
  ws_.workspace->techniqueCode = code;
  // The Pluto buttons of the transits and midpoints tabs show the glyph of the settings.
  const bool alternativePluto = ws_.settings->display.plutoGlyph == 1;
  for (const char* name : {"BTTrPlu", "BTPMedPlu"})
    if (auto* pluto = findChild<QAbstractButton*>(name)) pluto->setText(QString(bodyGlyph(10, alternativePluto)));
  const bool hindu = ws_.workspace->zodiacType == 2;
  // The window only grows: its height becomes the larger of the current height and the technique's
  // client height plus the bars and the status line.
  resize(width(), std::max(height(), clientHeightFor(code, kStoredHeight) + commandBarsHeight() +
                                         kStatusHeight));
  techniqueTabs_->setVisible(shows(visiblePanels(code, hindu), Panel::MapaPessoal));
  // The synastry tab bar shows for codes 30 to 35 only.
  synastryTabs_->setVisible(code >= 30 && code <= 35);
  // Complement tab 2 is the return progression page. It shows only for code 20 with technique
  // parameter 1, and if it was current, the stars tab at index 0 takes its place.
  const bool solarReturn = code == 20 && ws_.workspace->techniqueParam == 1;
  complementTabs_->setTabVisible(2, solarReturn);
  if (!solarReturn && complementTabs_->currentIndex() == 2) complementTabs_->setCurrentIndex(0);
  // The directions tab is found by its object name. If it was current while being hidden, the
  // aspects tab at index 0 is selected instead.
  const int directions = resultTabs_->indexOf(resultTabs_->findChild<QWidget*>("TSDirecoes"));
  resultTabs_->setTabVisible(directions, isSymbolicDirection(code));
  if (!isSymbolicDirection(code) && resultTabs_->currentIndex() == directions)
    resultTabs_->setCurrentIndex(0);
  auto button = [this](const char* name) { return radical_->findChild<QToolButton*>(name); };
  // The two arrows show only for code 103.
  button("BTConjPraTras")->setVisible(code == 103);
  button("BTConjPraFrente")->setVisible(code == 103);
  updateElectionButtons();
  applyPanels(code);
  // A technique without page buttons always shows page kResultsPage, while other techniques return
  // to the page last chosen.
  if (resultsWithoutButtons(code)) selectResultPage(kResultsPage);
  else selectResultPage(state_.resultPage);
  // The tab bar follows the technique with its signals blocked; a technique with no tab, whose
  // index is below 0, leaves the bar as it is.
  if (int tab = tabOfTechnique(code); tab >= 0) {
    QSignalBlocker block(techniqueTabs_);
    techniqueTabs_->setCurrentIndex(tab);
  }
}

void TFormP::applyPanels(int code) {
  const bool hindu = ws_.workspace->zodiacType == 2;
  // The display mode is derived from the code and the arrangement chosen in the popup.
  displayMode_ = displayModeFor(code, state_.chosenMode);
  const PanelSet set = visiblePanels(code, hindu);
  radical_->setVisible(shows(set, Panel::Radical));
  results_->setVisible(shows(set, Panel::Resultados));
  resultButtons_->setVisible(shows(set, Panel::BotoesResultados));
  prediction_->setVisible(shows(set, Panel::DataPrev));
  // Each technique frame is compared with every Panel value by name, so a frame whose name no
  // Panel carries keeps its current visibility.
  for (QFrame* p : techniquePanels_) {
    for (int i = 0; i < kPanelCount; ++i)
      if (p->objectName() == panelName(static_cast<Panel>(i))) p->setVisible(shows(set, static_cast<Panel>(i)));
  }
  // The aspect tabs: inter-aspects only for the techniques compared with the natal chart.
  aspects_->setChart(&ws_.workspace->current(), offersInterAspects(code));
  // layOut runs after the visibility changes, because it sizes everything by what is hidden.
  layOut();
}

void TFormP::selectResultPage(int page) {
  // The page is forced to kResultsPage for techniques without buttons and then clamped to 1..3;
  // for example, 0 becomes 1, 5 becomes 3, and page 2 is stack index 1.
  if (resultsWithoutButtons(techniqueCode())) page = kResultsPage;
  state_.resultPage = std::clamp(page, 1, 3);
  pages_->setCurrentIndex(state_.resultPage - 1);
  const char* names[3] = {"BTResultMapaG", "BTPontosMapaG", "BTComplementosMapaG"};
  // The page's button is checked from code, so the strip matches even when activate chose the
  // page.
  resultButtons_->findChild<QToolButton*>(names[state_.resultPage - 1])->setChecked(true);
  auto* tabs = static_cast<QTabWidget*>(pages_->currentWidget());
  // The print code follows the page and the tab current in it.
  state_.printSubView = printSubViewFor(state_.resultPage, tabs->currentIndex());
  refreshResults();
}

void TFormP::showStatus(const QString& message) {
  // The message clears itself after kStatusShownMs milliseconds.
  statusLine_->showMessage(message, kStatusShownMs);
}

void TFormP::setCommandBars(QMenuBar* menus, QToolBar* tools) {
  // Takes over the bars passed in, deleting any earlier ones; either bar may be null.
  const int before = commandBarsHeight();
  delete menuBar_;
  delete toolBar_;
  menuBar_ = menus;
  toolBar_ = tools;
  // Each bar is reparented into this window, where layOut places it, and then shown.
  for (QWidget* bar : {static_cast<QWidget*>(menus), static_cast<QWidget*>(tools)}) {
    if (!bar) continue;
    bar->setParent(this);
    bar->show();
  }
  // The bars come on top of the window as laid out: it grows by their height, unless it stands
  // as the user left it, bars included.
  const int grown = commandBarsHeight() - before;
  // The minimum height counts the bars. For example, with no bars before, a 22-pixel menu bar and
  // a 30-pixel tool bar raise the minimum by 52, and so the height of a window not placed from
  // memory.
  setMinimumHeight(kStoredHeight - kTabSetHeight + commandBarsHeight() + kStatusHeight);
  if (!placedFromMemory_) resize(width(), height() + grown);
  layOut();
}

int TFormP::commandBarsHeight() const {
  // Sums the size-hint heights of the bars that are not hidden; a missing bar adds nothing.
  int h = 0;
  for (QWidget* bar : {static_cast<QWidget*>(menuBar_), static_cast<QWidget*>(toolBar_)})
    if (bar && !bar->isHidden()) h += bar->sizeHint().height();
  return h;
}

void TFormP::layOut() {
  // Below the command bars, the window as laid out: `y0` its top, `h` its height.
  const int y0 = commandBarsHeight();
  const int w = width(), h = height() - y0 - kStatusHeight;
  // The status line spans the bottom kStatusHeight pixels at the window's full width.
  statusLine_->setGeometry(0, height() - kStatusHeight, w, kStatusHeight);
  if (menuBar_) menuBar_->setGeometry(0, 0, w, menuBar_->sizeHint().height());
  // The tool bar goes below the menu bar's current height, or at the top when there is no menu
  // bar.
  if (toolBar_)
    toolBar_->setGeometry(0, menuBar_ ? menuBar_->height() : 0, w, toolBar_->sizeHint().height());
  // Shown or hidden as set, whether or not the window itself shows yet.
  const int tabs = !techniqueTabs_->isHidden() || !synastryTabs_->isHidden() ? kTabSetHeight + 2 : 0;
  // With either tab bar shown, 23 pixels (21 + 2) are kept for it; the rest of the height is
  // usable.
  const int usable = h - tabs;
  const bool wheelShown = !radical_->isHidden();
  // The wheel keeps its square and takes what the result pages leave.
  const int side = std::max(layoutSide_, std::min(usable - 4, w - kResultsWidth - 8));
  // right is where the prediction strip, the results and the technique panels begin; it is 0 when
  // the wheel frame is hidden.
  int right = 0;
  if (wheelShown) {
    // The frame is 8 pixels wider than the side. The wheel inside is 4 wider than the side and
    // starts at 2, which leaves a 2-pixel margin on each side.
    radical_->setGeometry(0, y0, side + 8, usable);
    wheel_->setGeometry(2, 2, side + 4, usable - 4);
    right = side + 8;
    // The conjunction chart's arrows side by side in the wheel's upper left corner.
    radical_->findChild<QToolButton*>("BTConjPraTras")->setGeometry(6, 6, 24, 22);
    radical_->findChild<QToolButton*>("BTConjPraFrente")->setGeometry(32, 6, 24, 22);
    // The electional undo and redo in the same corner of the natal wheel.
    radical_->findChild<QToolButton*>("BTUndoEleicao")->setGeometry(6, 6, 24, 22);
    radical_->findChild<QToolButton*>("BTRedoEleicao")->setGeometry(32, 6, 24, 22);
  }
  int top = 0;
  // When shown, the prediction strip takes a 26-pixel row at the top of the right side and pushes
  // the results down by 28.
  if (!prediction_->isHidden()) {
    prediction_->setGeometry(right, y0, w - right, 26);
    top = 28;
  }
  const bool buttons = !resultButtons_->isHidden();
  results_->setGeometry(right, y0 + top, w - right, usable - top);
  // The button strip is placed even when hidden, so it is already in place when activate shows it.
  resultButtons_->setGeometry(2, 2, w - right - 4, kButtonBarHeight);
  // The pages start 28 pixels down under the strip, or at the frame's top when the strip is
  // hidden.
  const int pagesTop = buttons ? kButtonBarHeight + 4 : 0;
  pages_->setGeometry(2, pagesTop, w - right - 4, usable - top - pagesTop - 2);
  // The result tab captions are fitted to the page width less 4.
  for (QTabWidget* t : {resultTabs_, pointTabs_, complementTabs_}) fitTabCaptions(t->tabBar(), pages_->width() - 4, 1.0);
  // A technique's panel takes what the wheel leaves, or the whole width.
  for (QFrame* p : techniquePanels_) {
    p->setGeometry(right, y0 + top, w - right, usable - top);
    // Shown panels are raised so that they cover the results frame, which occupies the same
    // rectangle.
    if (!p->isHidden()) p->raise();
  }
  // The prediction strip goes on top of any technique panel.
  prediction_->raise();
  // Both tab bars get the same place at the bottom of the usable height, with their captions
  // fitted to the full width.
  for (QTabBar* bar : {techniqueTabs_, synastryTabs_}) {
    fitTabCaptions(bar, w);
    bar->setGeometry(0, y0 + h - kTabSetHeight - 2, w, kTabSetHeight + 2);
  }
}

// Every resize places all the parts again.
void TFormP::resizeEvent(QResizeEvent*) { layOut(); }

// --- Elections by hand ---------------------------------------------------------------------------

double TFormP::wheelAngle(QPoint point) const {
  const QPointF centre(wheel_->width() / 2.0, wheel_->height() / 2.0);
  const double dx = point.x() - centre.x(), dy = point.y() - centre.y();
  return norm360(std::atan2(dy, -dx) * 180 / std::numbers::pi);
}

bool TFormP::eventFilter(QObject* watched, QEvent* event) {
  auto* label = qobject_cast<QLabel*>(watched);
  const QEvent::Type type = event->type();
  // Only mouse presses, moves and releases on labels are handled here; everything else goes to the
  // base class.
  if (!label || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
    return QWidget::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  // Global positions are used, so the drag offset does not change while the label itself moves.
  const QPoint at = mouse->globalPosition().toPoint();
  if (type == QEvent::MouseButtonPress) {
    // The body is the label's place in this list plus 1; LBC10 gives kMidheaven and any other name
    // gives 0.
    static const char* const kLabels[] = {"LBSol", "LBLua", "LBMer", "LBVen", "LBMar", "LBJup", "LBSat"};
    int body = label->objectName() == "LBC10" ? kMidheaven : 0;
    for (int b = 0; b < 7; ++b)
      if (label->objectName() == kLabels[b]) body = b + 1;
    // A press starts a drag only on a body label, with the left button, under code 1 and with
    // houses shown; otherwise the event goes on to the label.
    if (body == 0 || mouse->button() != Qt::LeftButton || techniqueCode() != 1 || !state_.housesShown) return false;
    const ChartRecord& natal = ws_.workspace->natal();
    const QPoint centre = label->geometry().center();
    // The drag records the label, the body, the label's and the mouse's start positions, the natal
    // moment, the body's natal longitude, the angle of the label's centre, a not-moved flag and
    // the style sheet to restore on release.
    drag_ = {label, body, label->pos(), at, natal.jdUT, natal.longitude()[static_cast<std::size_t>(body)],
             wheelAngle(centre), false, label->styleSheet()};
    // The held label turns green and loses its tooltip until release.
    label->setStyleSheet("color: #91ff91;");
    label->setToolTip(QString());
    return true;
  }
  // Moves and releases are taken only for the label being dragged.
  if (drag_.label != label) return false;
  // The label follows the mouse by the same offset: a label starting at (100, 50) with the mouse
  // moved by (+12, −5) goes to (112, 45).
  const QPoint moved = drag_.labelStart + (at - drag_.mouseStart);
  const int limit = wheel_->height() - 20;
  if (type == QEvent::MouseMove) {
    // A move that would put the label's corner on or beyond 0, or on or beyond the wheel's height
    // less 20, is swallowed without moving the label.
    if (moved.x() <= 0 || moved.y() <= 0 || moved.x() >= limit || moved.y() >= limit) return true;
    // A move back onto the starting point does not count as a drag.
    if (at == drag_.mouseStart) return true;
    drag_.moved = true;
    label->move(moved);
  }
  // The body's true longitude plus the angle dragged, not the place its label was spread to.
  const double target = norm360(drag_.startLongitude + wheelAngle(label->geometry().center()) - drag_.startAngle);
  QLabel* angle = wheel_->findChild<QLabel*>("LBAngulo");
  if (type == QEvent::MouseMove) {
    angle->setText(textOf("Long") + QString::fromStdString(formatAngle(": g S m", target)));
    angle->adjustSize();
    angle->show();
    angle->raise();
    // The wheel follows the symbol.
    elect(drag_.body, drag_.startJd, target, false);
    // The label is shown, moved and raised again after the wheel is redrawn, so it stays above the
    // new picture.
    label->show();
    label->move(moved);
    label->raise();
    return true;
  }
  // The release: a press without a drag changes nothing.
  ElectionDrag done = drag_;
  // The drag is cleared before elect, so the redraw that elect triggers places every label, this
  // one included.
  drag_ = {};
  label->setStyleSheet(done.styleSheet);
  angle->hide();
  // A real drag is accepted into the history and shows the whole chart, while a plain click only
  // puts the labels back.
  if (done.moved) elect(done.body, done.startJd, target, true);
  else placeHintLabels();
  return true;
}

void TFormP::moveToElection(double jdUT, bool following) {
  // The natal chart itself moves to the new moment.
  moveNatalTo(pipeline_, jdUT);
  // While the mouse moves only the wheel follows (the window stays enabled, so the drag goes
  // on); the drop shows the whole chart.
  if (following) redraw();
  else showChart(1, 1);
}

bool TFormP::elect(int body, double from, double target, bool accept) {
  // The history starts at the moment the first election is made from.
  if (state_.election.empty()) state_.election.reset(from);
  // Finds the moment at which the body reaches the target longitude, starting from the given
  // moment and using slot 1's calculation settings.
  const double jd = electionalMoment(body, from, target, pipeline_.calcSettingsOf(1));
  // A moment that is not finite or lies outside the ephemeris beeps and returns the chart to the
  // history's current moment, either following or fully shown, matching the call.
  if (!std::isfinite(jd) || !withinEphemeris(jd)) {
    QApplication::beep();
    moveToElection(state_.election.current(), !accept);
    return false;
  }
  // Only an accepted moment enters the history; the moments passed through during a drag do not.
  if (accept) state_.election.push(jd);
  moveToElection(jd, !accept);
  return true;
}

void TFormP::undoElection() {
  // With nothing to undo, nothing changes.
  if (!state_.election.canUndo()) return;
  moveToElection(state_.election.undo());
}

void TFormP::redoElection() {
  if (!state_.election.canRedo()) return;
  moveToElection(state_.election.redo());
}

void TFormP::updateElectionButtons() {
  // The pair shows under code 1 once the history has entries, and each button is enabled as the
  // history allows.
  const bool shown = techniqueCode() == 1 && !state_.election.empty();
  for (const char* name : {"BTUndoEleicao", "BTRedoEleicao"}) radical_->findChild<QToolButton*>(name)->setVisible(shown);
  radical_->findChild<QToolButton*>("BTUndoEleicao")->setEnabled(state_.election.canUndo());
  radical_->findChild<QToolButton*>("BTRedoEleicao")->setEnabled(state_.election.canRedo());
}

void TFormP::closeEvent(QCloseEvent* event) {
  // Live date tracking and any running year search stop before the window closes.
  prediction_->stopTracking();
  transitsPanel_->cancelYearSearch();
  QWidget::closeEvent(event);
}

bool TFormP::showChart(int code, int slot) {
  Workspace& work = *ws_.workspace;
  // The window is disabled with a wait cursor while computing, and setBusy(false) near the end
  // restores it.
  setBusy(true);
  // Predictive techniques and sensitive points always go to slot 2 and local space to slot 4,
  // whatever slot the caller passed.
  if (isPredictiveChart(code) || code == kSensitiveTechnique) slot = 2;
  if (code == kLocalSpaceTechnique) slot = 4;  // always from the natal chart, into slot 4
  // The current slot and the technique are set before prepareChart, which reads them from the
  // workspace.
  work.setCurrentSlot(slot);
  work.techniqueCode = code;
  pipeline_.prepareChart(code, slot);
  if (isPredictiveChart(code)) {
    // The prediction chart rebuilt from the natal chart and the prediction date, then the
    // technique's chart derived from it (and for the progressions the pre-natal one in slot 3).
    rebuildTechniqueChart(work.slot(2), work.natal(), code, state_.prediction, todayText(), natalClock());
    computePredictiveChart(pipeline_, code, ws_.desktop.progressedPeriodPoint == 2, predictive_,
                           progressionsPanel_->wheelSlot() == 3);
    // The flag marks that a prediction date is in use.
    state_.prediction.predictionFlag = true;
  } else if (code == kReturnTechnique) {
    computeReturnChart(pipeline_, slot, predictive_);
  } else if (code == kLocalSpaceTechnique) {
    computeLocalSpace(pipeline_, localSpace_);
  } else if (code == kSensitiveTechnique) {
    // The prediction chart at 00:00 of the prediction date; the points take its place in slot 2.
    rebuildTechniqueChart(work.slot(2), work.natal(), code, state_.prediction, todayText(), natalClock());
    sensitive_ = computeSensitivePoints(pipeline_);
    state_.prediction.predictionFlag = true;
  } else {
    pipeline_.computeChart(code, slot);
  }
  if (code == kPrimaryTechnique) {
    // Only the prediction chart's moment counts: the natal chart's directions about that age.
    primary_ = computePrimaryDirections(work.natal(), work.slot(slot).jdUT,
                                        primaryKeyOf(chartSettings_.technique().primaryKey),
                                        pipeline_.calcFlagsOf(1));
    state_.prediction.predictionFlag = true;
  }
  // Codes kDailyTransits through kSlowTransits share one table, built for the body that
  // startTransits set as the technique parameter.
  if (code >= kDailyTransits && code <= kSlowTransits) {
    // The prediction chart of the transits: its table, and the transiting bodies in its rows.
    computeTransits({work.natal(), pipeline_.calcFlagsOf(slot), chartSettings_.aspects()},
                    work.techniqueParam, work.slot(slot), transits_);
    state_.prediction.predictionFlag = true;
  }
  if (isTimeLordTechnique(code)) {
    // The natal chart's periods; the prediction date tells which are in force.
    timeLords_ = timeLordTables(timeLordChart(work.natal()),
                                timeLordOptions(chartSettings_.technique(), timeLordsPanel_->profectionPoint()),
                                work.slot(slot).jdUT);
    state_.prediction.predictionFlag = true;
  }
  // The development uses the interval kept in the desktop settings.
  if (code == kDevelopmentTechnique)
    development_ = conjunctionDevelopment(work.slot(slot).jdUT, ws_.desktop.conjunctionInterval,
                                          pipeline_.calcFlagsOf(slot), chartSettings_.aspects());
  if (code == kLunationTechnique) {
    lunations_ = annualLunations(work.slot(slot).jdUT, pipeline_.calcFlagsOf(slot), work.natal(),
                                 chartSettings_.aspects());
    state_.prediction.predictionFlag = true;
  }
  // A new chart resets the popup arrangement to its first choice.
  state_.chosenMode = 0;
  // The stored flag holds only for code 1 with a chart id of 0 or more.
  state_.stored = work.slot(slot).birth.chartId >= 0 && code == 1;
  // A chart computed anew, even for the same technique (another chart opened from the table,
  // the settings changed): the midpoints, stars and harmonic chart are of the chart before.
  for (Cached c : {Cached::Midpoints, Cached::ArabicParts, Cached::Stars, Cached::HarmonicChart})
    state_.setCached(c, false);
  // Another chart may have taken the slots of the partner, composite and relationship charts.
  if (code < kSynastryTechnique || code > kFirstPersonTechnique) state_.setCached(Cached::Synastry, false);
  // activate shows the technique's panels before their tables are filled and the wheel is drawn.
  activate(code);
  if (code >= kDailyTransits && code <= kSlowTransits)
    transitsPanel_->showTable(transits_, work.techniqueParam, work.slot(slot));
  if (code == kLunationTechnique) lunationsPanel_->showTable(lunations_, work.slot(slot));
  if (code == kDevelopmentTechnique)
    developmentPanel_->showTable(development_, work.slot(slot), work.natal(), ws_.settings->display.dateFormat);
  if (code == kProgressionsTechnique)
    progressionsPanel_->showTable(predictive_.progressions, work.slot(2), predictive_.perfections);
  if (isSymbolicDirection(code))
    symbolicPanel_->showArcs(predictive_.arcs, code, work.slot(2).direction, work.slot(2),
                             predictive_.perfections);
  // The return progression grid is filled only when the slot's technique parameter is kSun.
  if (code == kReturnTechnique && work.slot(slot).techniqueParam == kSun)
    returnGrid_->showTable(predictive_.returnAscendant, work.slot(slot));
  if (code == kPrimaryTechnique) primaryPanel_->showDirections(primary_, work.natal(), work.slot(slot));
  if (code == kLocalSpaceTechnique) localSpacePanel_->showRecord(localSpace_, work.slot(4), work.natal());
  if (isTimeLordTechnique(code)) {
    timeLordsPanel_->setPageCode(code);
    timeLordsPanel_->showTables(timeLords_, work.natal().birth);
  }
  // redraw comes after the tables, because it also refreshes the result pages from the chart now
  // in the slot.
  redraw();
  setBusy(false);
  // chartShown is emitted once the window is enabled again.
  emit chartShown();
  return true;
}

void TFormP::stepConjunction(int direction) {
  Workspace& work = *ws_.workspace;
  // This only acts under kConjunctionTechnique.
  if (techniqueCode() != kConjunctionTechnique) return;
  const int slot = work.currentSlot();
  ChartRecord& chart = work.slot(slot);
  // Direction 1 moves the chart 20 days back and any other value 20 days ahead; with 1, jdUT
  // 2451545.0 becomes 2451525.0.
  chart.jdUT += direction == 1 ? -20 : 20;
  // The pipeline takes the parameters from the workspace: the same pair, the search's side.
  work.techniqueParam = chart.techniqueParam;
  work.techniqueParam2 = direction;
  showChart(kConjunctionTechnique, slot);
}

void TFormP::startTransits(int selectedBody) {
  // The technique code is derived from the body chosen, which also becomes the technique
  // parameter.
  startPrediction(transitCodeFor(selectedBody), selectedBody);
}

void TFormP::startLunations() { startPrediction(kLunationTechnique, 0); }

void TFormP::startPredictiveChart(int code) {
  // A symbolic key is remembered so that the popup and the symbolic directions' tab use it later.
  if (isSymbolicDirection(code)) symbolicKey_ = code;
  startPrediction(code, 0);
}

void TFormP::chooseSymbolicDirection(int key) {
  // Ignored unless a symbolic direction is shown. Key 0 flips the direction, so a negative
  // direction becomes 1 and 0 or a positive one becomes −1; any other key becomes the symbolic
  // key. Both recompute in slot 2.
  if (!isSymbolicDirection(techniqueCode())) return;
  if (key == 0) ws_.workspace->direction = ws_.workspace->direction < 0 ? 1 : -1;
  else symbolicKey_ = key;
  showChart(symbolicKey_, 2);
}

void TFormP::moveToNextEvent(bool previous) {
  Workspace& work = *ws_.workspace;
  const ChartRecord& shown = work.slot(work.currentSlot());
  // Nothing happens without a natal chart and a computed chart on show.
  if (work.natal().jdUT == 0 || shown.jdUT == 0) return;
  // The next exact transit of Sun..Pluto to the natal points, from the moment shown.
  NextEventRequest request;
  request.jdUT = shown.jdUT;
  request.previous = previous;
  // The calculation flags come from slot 1's settings.
  request.flags = calcFlags(pipeline_.calcSettingsOf(1));
  request.aspects = chartSettings_.aspects();
  // Only the natal part of an exact transit request is used here.
  request.natal = exactTransitRequest(work.natal(), request.flags, request.aspects, 0, 0).natal;
  // When an event is found, the strip leaves its "now" state and moves to the event's moment.
  if (const std::optional<NextEvent> found = findNextEvent(request)) {
    prediction_->setNow(false);
    prediction_->moveTo(found->jdUT());
  }
}

void TFormP::showTimeline() {
  Workspace& work = *ws_.workspace;
  // Without a natal chart there is no timeline.
  if (work.natal().jdUT == 0) return;
  TimelinePanel::Inputs in;
  in.natal = work.natal();
  in.calc = pipeline_.calcSettingsOf(1);
  in.aspects = chartSettings_.aspects();
  in.ephemerisFolder = ws_.paths[Folder::Ephemeris];
  // Today as a Julian day: 2440587.5 is the Julian day of the Unix epoch and a day has 86,400,000
  // ms, so a moment one day after the epoch gives 2440588.5.
  in.today = 2440587.5 + static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 86400000.0;
  // The prediction date of the predictive techniques; today when none is shown.
  in.prediction = work.slot(2).jdUT != 0 ? work.slot(2).jdUT : in.today;
  // The panel also gets the print frame and margin from the settings.
  timelinePanel_->setPageFrame(ws_.settings->print.frame, ws_.settings->print.margin);
  timelinePanel_->showInputs(in);
}

void TFormP::movePredictionTo(double jdUT) {
  prediction_->moveTo(jdUT);
}

void TFormP::hookWheel(ImageControl* image) {
  // Repaints on resize and shows hints like the main wheel.
  connect(image, &ImageControl::resized, this, [this] { redraw(); });
  showHints(image);
}

void TFormP::showHints(ImageControl* image) {
  // The hint under the mouse becomes the image's tooltip, and an empty hint hides any tooltip
  // already shown.
  connect(image, &ImageControl::mouseMoved, this, [this, image](QPoint p) {
    const QString hint = hintAt(p);
    image->setToolTip(hint);
    if (hint.isEmpty()) QToolTip::hideText();
  });
}

void TFormP::startPrediction(int code, int param) {
  Workspace& work = *ws_.workspace;
  // Without a natal chart no prediction starts.
  if (work.natal().jdUT == 0) return;
  work.techniqueCode = code;
  work.techniqueParam = param;
  // Slot 2 is prepared and rebuilt from the natal chart and the prediction date before showChart
  // computes the technique there.
  pipeline_.prepareChart(code, 2);
  rebuildTechniqueChart(work.slot(2), work.natal(), code, state_.prediction, todayText(), natalClock());
  showChart(code, 2);
  // After the chart is shown, the strip is bound to slot 2 and the natal chart, with the atlas's
  // zone list or an empty list when there is no atlas.
  prediction_->setUp(&work.slot(2), &work.natal(), code, ws_.settings->display.dateFormat,
                     ws_.atlas ? ws_.atlas->zoneList(domainTexts()) : QStringList{}, true, 1,
                     natalClock());
}

EntryRefusal TFormP::showSearchedChart(int code, int slot, const BirthEntry& entry, int dateOrder,
                                       int timeFormat) {
  Workspace& work = *ws_.workspace;
  const int previous = work.techniqueCode;
  // The technique is set for the entry check and restored on a refusal, so a refused entry leaves
  // the window as it was.
  work.techniqueCode = code;
  const EntryRefusal refusal = pipeline_.enterBirthData(slot, entry, dateOrder, timeFormat);
  if (refusal != EntryRefusal::None) {
    work.techniqueCode = previous;
    return refusal;
  }
  pipeline_.prepareChart(code, slot);
  // The entered slot is prepared and given its ayanamsa before it is shown.
  pipeline_.setAyanamsa(slot);
  showChart(code, slot);
  return EntryRefusal::None;
}

void TFormP::showSynastry(int code) {
  Workspace& work = *ws_.workspace;
  // Codes outside kSynastryTechnique..kComparisonTechnique fall back to kSynastryTechnique.
  if (code < kSynastryTechnique || code > kComparisonTechnique) code = kSynastryTechnique;
  // The overlays are computed once and reused while moving between synastry tabs, until a cache
  // reset clears the flag.
  if (!state_.cached(Cached::Synastry)) {
    setBusy(true);
    overlays_ = computeSynastry(pipeline_);
    setBusy(false);
    state_.setCached(Cached::Synastry, true);
  }
  // The partner's chart, the composite and the relationship chart in slots 2, 3 and 4; the
  // comparison reads slots 1 and 2.
  work.setCurrentSlot(code == kComparisonTechnique ? 2 : code - 28);
  work.techniqueCode = code;
  // The chart counts as stored only for kSynastryTechnique with slot 2's chart id at 0 or more.
  state_.stored = code == kSynastryTechnique && work.slot(2).birth.chartId >= 0;
  activate(code);
  {
    QSignalBlocker block(synastryTabs_);
    // The tab index is code − 29, so code 31 selects tab 2.
    synastryTabs_->setCurrentIndex(code - 29);
  }
  redraw();
  emit chartShown();
}

EntryRefusal TFormP::showPartner(const BirthEntry& entry, int dateOrder, int timeFormat) {
  Workspace& work = *ws_.workspace;
  const int previous = work.techniqueCode;
  work.techniqueCode = kSynastryTechnique;
  // The birth data go into slot 2; a refusal restores the technique and returns the reason.
  const EntryRefusal refusal = pipeline_.enterBirthData(2, entry, dateOrder, timeFormat);
  if (refusal != EntryRefusal::None) {
    work.techniqueCode = previous;
    return refusal;
  }
  // New birth data: every cached result goes, the synastry's too; the natal chart's facts stay.
  resetResults(state_, 0);
  state_.chosenMode = 0;
  showSynastry(kSynastryTechnique);
  return EntryRefusal::None;
}

void TFormP::synastryTabClicked(int index) {
  // Clicks outside the five tabs come as −1 and are ignored.
  if (index < 0 || index > 4) return;
  Workspace& work = *ws_.workspace;
  // Tab 0 maps to kFirstPersonTechnique, and tab i above 0 maps to code i + 29; tab 2, for
  // example, is code 31.
  const int code = index == 0 ? kFirstPersonTechnique : index + 29;
  state_.chosenMode = 0;
  resetResults(state_, code);
  // The pipeline prepares slot index + 1, except for tab 4, which prepares slot 3.
  pipeline_.prepareChart(code, index == 4 ? 3 : index + 1);
  if (index > 0) {
    showSynastry(code);
    return;
  }
  // Person 1's chart as it stands: nothing is computed.
  work.setCurrentSlot(1);
  work.techniqueCode = code;
  activate(code);
  redraw();
}

void TFormP::drawComparison() {
  const Workspace& work = *ws_.workspace;
  ComparisonDrawing d;
  d.first = &work.slot(1);
  d.second = &work.slot(2);
  // The overlays come from the last computeSynastry, and drawing_ keeps the result so that hints
  // can find its symbols.
  d.overlays = overlays_;
  d.set = scheme_.screen;
  d.options = wheelOptionsOf(*ws_.settings);
  TechniqueTitleParts title;
  title.code = kComparisonTechnique;
  d.title = techniqueTitle(ws_.language, title);
  const ComparisonResult result = comparisonPanel_->showComparison(d);
  drawing_ = result.screen;
  wheelType_ = 8;  // both wheels' symbols answer the mouse-over
  setWindowTitle(drawing_.caption);
}

void TFormP::drawSensitivePointsPicture() {
  Workspace& work = *ws_.workspace;
  if (work.natal().jdUT == 0) return;
  SensitivePointsDrawing d;
  d.points = &sensitive_;
  d.natal = &work.natal();
  d.prediction = &work.slot(2);
  d.set = scheme_.screen;
  d.options = wheelOptionsOf(*ws_.settings);
  d.options.housesShown = state_.housesShown;
  d.elementBars = elementBars_;
  d.elementBarsSide = layoutSide_;
  TechniqueTitleParts title;
  title.code = kSensitiveTechnique;
  d.title = techniqueTitle(ws_.language, title);
  d.dateOrder = ws_.settings->display.dateFormat;
  // Mode 0 and wheel type 7 tell symbolAt and hintSlots how to read this picture.
  displayMode_ = 0;
  wheelType_ = 7;
  drawing_ = sensitivePanel_->showPoints(d);
  setWindowTitle(drawing_.caption);
}

EntryRefusal TFormP::showNatal(const BirthEntry& entry, int dateOrder, int timeFormat,
                               int chartId) {
  Workspace& work = *ws_.workspace;
  work.techniqueCode = 1;
  // All cached results are dropped for the new birth data.
  resetResults(state_, 0);
  state_.setCached(Cached::RectificationFacts, false);  // another native: unsaved facts go
  setBusy(true);
  // The window is busy only during computeNatal; a refusal returns before any slot's chart id is
  // touched.
  EntryRefusal refusal = pipeline_.computeNatal(entry, dateOrder, timeFormat);
  setBusy(false);
  if (refusal != EntryRefusal::None) return refusal;
  // Slots 1 to 4 all receive the chart id.
  for (int slot = 1; slot <= 4; ++slot) work.slot(slot).birth.chartId = chartId;
  work.setCurrentSlot(1);
  state_.stored = chartId >= 0;
  // Houses show again for each new natal chart.
  state_.housesShown = true;
  activate(1);
  redraw();
  emit chartShown();
  return EntryRefusal::None;
}

EntryRefusal TFormP::checkEntry(int mode, const BirthEntry& entry, int dateOrder, int timeFormat,
                                BirthData* entered) {
  // Entered into the scratch slot, so that nothing the user sees changes.
  Workspace& work = *ws_.workspace;
  const int code = work.techniqueCode;
  // The technique code is mode during the check. The current code and slot 0's birth data are
  // restored afterwards, and entered receives the checked data only when nothing was refused.
  work.techniqueCode = mode;
  const BirthData scratch = work.slot(0).birth;
  EntryRefusal refusal = pipeline_.enterBirthData(0, entry, dateOrder, timeFormat);
  if (entered && refusal == EntryRefusal::None) *entered = work.slot(0).birth;
  work.slot(0).birth = scratch;
  work.techniqueCode = code;
  return refusal;
}

ImageControl* TFormP::wheelImage() const {
  // Selects the ImageControl that carries the wheel for the technique; every other code uses the
  // main wheel.
  switch (techniqueCode()) {
    case kProgressionsTechnique: return progressionsPanel_->wheel();
    case kPrimaryTechnique: return primaryPanel_->wheel();
    case kLocalSpaceTechnique: return localSpacePanel_->wheel();
    case kSensitiveTechnique: return sensitivePanel_->image();
    case kRectificationTechnique: return rectificationPanel_->wheel();
    default: return wheel_;
  }
}

void TFormP::redraw() {
  // Returns early until both the main wheel and the progressions panel exist.
  if (!wheel_ || !progressionsPanel_) return;
  const int code = techniqueCode();
  // Comparison and sensitive points draw their own pictures and skip the hint labels and result
  // refresh below.
  if (code == kComparisonTechnique) {
    drawComparison();
    return;
  }
  if (code == kSensitiveTechnique) {
    drawSensitivePointsPicture();
    return;
  }
  ImageControl* image = wheelImage();
  // A control with no width yet has nothing to draw on.
  if (image->width() <= 0) return;
  Workspace& work = *ws_.workspace;
  displayMode_ = displayModeFor(code, state_.chosenMode);
  wheelType_ = wheelTypeFor(code, displayMode_);
  // The image is cleared to the scheme's background even when no chart is drawn.
  image->reset(toQColor(scheme_.screen.chartBackground));
  // The progressions' wheel shows the natal, progressed or pre-natal chart, as chosen; the
  // primary directions' the natal chart.
  const ChartRecord& current = code == kProgressionsTechnique ? work.slot(progressionsPanel_->wheelSlot())
                               : code == kPrimaryTechnique    ? work.natal()
                                                              : work.current();
  // An uncomputed chart leaves the image blank and drawing_ empty, so hints find nothing on it.
  if (current.jdUT != 0) {
    ScreenDrawing d;
    d.techniqueCode = code;
    d.displayMode = displayMode_;
    d.wheelType = wheelType_;
    // The box is a square 6 pixels smaller than the control's shorter side; a 500 × 420 control
    // gives 414.
    const int side = std::min(image->width(), image->height()) - 6;
    d.box = {1, 1, side, side};
    // In a bi-wheel the natal chart is inside in mode 1 and outside in mode 2.
    const ChartRecord& natal = work.natal();
    d.central = &current;
    // Wheel types 2 to 5 are bi-wheels with a central and an outer chart.
    if (wheelType_ >= 2 && wheelType_ <= 5) {
      d.central = displayMode_ == 2 ? &current : &natal;
      d.outer = displayMode_ == 2 ? &natal : &current;
    }
    // The header lines: the first chart's date, time and zone on the left, the second's right.
    d.headerA = &natal;
    d.headerB = &work.slot(2);
    d.set = scheme_.screen;
    d.transits = &transits_;
    d.lunations = &lunations_;
    d.lunationKey = lunationsPanel_->selectedLunation();
    d.options = wheelOptionsOf(*ws_.settings);
    d.options.housesShown = state_.housesShown;
    // The element bars as laid out for the wheel's side, scaled with it.
    const double scale = static_cast<double>(side) / layoutSide_;
    auto scaled = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
    d.elementBars = {scaled(elementBars_.left), scaled(elementBars_.top),
                     scaled(elementBars_.height), std::max(1, scaled(elementBars_.barWidth))};
    TechniqueTitleParts title;
    title.code = code;
    setChartParts(title, work.current());  // the return body, phase, ingress or pair shown
    title.harmonic = state_.harmonic;
    title.direction = work.direction;
    d.title = techniqueTitle(ws_.language, title);
    // The painter draws straight into the control's image and ends with the block, before
    // image->update() is called.
    QPainter painter(&image->image());
    Canvas canvas{painter, Surface::Screen};
    drawing_ = drawScreen(canvas, d);
    setWindowTitle(drawing_.caption);
  } else {
    drawing_ = {};
  }
  image->update();
  placeHintLabels();
  refreshResults();
}

void TFormP::placeHintLabels() {
  // Index 0 is empty so that body numbers 1 to 7 index the names directly.
  static const char* const kLabels[8] = {"", "LBSol", "LBLua", "LBMer", "LBVen",
                                         "LBMar", "LBJup", "LBSat"};
  const int code = techniqueCode();
  // The label being dragged stays under the mouse (hiding it would end the drag).
  for (int body = 1; body <= 7; ++body)
    if (QLabel* l = wheel_->findChild<QLabel*>(kLabels[body]); l != drag_.label) l->hide();
  if (QLabel* l = wheel_->findChild<QLabel*>("LBC10"); l != drag_.label) l->hide();
  // Labels are placed only for code 1 on wheel type 1.
  if (code != 1 || wheelType_ != 1) return;
  const ChartRecord& chart = ws_.workspace->current();
  // For each drawn symbol box of the central chart, items 1 to 7 place their label one pixel left
  // of the box, with the hint for 100 + item.
  for (const CaixaSimbolo& box : drawing_.centralBoxes) {
    if (box.item >= 1 && box.item <= 7) {
      QLabel* l = wheel_->findChild<QLabel*>(kLabels[box.item]);
      if (l == drag_.label) continue;
      l->setGeometry(box.box.adjusted(-1, 0, -1, 0));
      l->setToolTip(symbolHint(100 + box.item, code, chart, chart));
      l->show();
    } else if (box.item == 32 + 10 && state_.housesShown && drag_.label != wheel_->findChild<QLabel*>("LBC10")) {
      QLabel* l = wheel_->findChild<QLabel*>("LBC10");
      l->setGeometry(box.box.translated(-6, 0));
      l->setToolTip(midheavenHint(chart));
      l->show();
    }
  }
}

void TFormP::refreshPointsAndComplements() {
  Workspace& work = *ws_.workspace;
  const ChartRecord& chart = work.current();
  const int page = state_.resultPage;
  // Takes the current tab of the points page when that page is shown, and otherwise that of the
  // complements page.
  const QWidget* tab = (page == kPointsPage ? pointTabs_ : complementTabs_)->currentWidget();
  // With no chart, every panel is emptied and the cache flags stay as they are.
  if (chart.jdUT == 0) {
    midpointsPanel_->clear();
    arabicPartsPanel_->clear();
    starsPanel_->clear();
    harmonicsPanel_->showChart(nullptr, state_.harmonic);
    return;
  }
  // Only the panel in view is computed, and only when its flag says stale; each flag is set right
  // after its result, so the next refresh skips it.
  if (page == kPointsPage && tab == midpointsPanel_->parentWidget()) {
    if (!state_.cached(Cached::Midpoints)) {
      midpoints_ = focusMidpoints(chart, midpointsPanel_->focus(), work.natal(), chartSettings_.aspects());
      state_.setCached(Cached::Midpoints, true);
      midpointsPanel_->showMidpoints(midpoints_, midpointsPanel_->focus());
    }
  } else if (page == kPointsPage && tab == arabicPartsPanel_->parentWidget()) {
    if (!state_.cached(Cached::ArabicParts)) {
      // The parts table is reloaded only after a change of language, and only when a parts source
      // exists.
      if (arabicPartLanguage_ != ws_.language.language() && ws_.arabicParts) {
        arabicPartLanguage_ = ws_.language.language();
        arabicPartTable_ = ws_.arabicParts->parts(arabicPartLanguage_);
      }
      const bool night = chartSettings_.technique().arabicPartsByNight;
      const std::vector<ArabicPart> parts = computeArabicParts(
          chart, work.natal(), arabicPartTable_, chartSettings_.aspects(), {state_.arabicPartSort, night});
      state_.setCached(Cached::ArabicParts, true);
      arabicPartsPanel_->showParts(parts, state_.arabicPartSort, night);
    }
  } else if (page == kComplementsPage && tab == starsPanel_->parentWidget()) {
    if (!state_.cached(Cached::Stars)) {
      // The star list is reread only after a change of language.
      if (starListLanguage_ != ws_.language.language()) {
        starListLanguage_ = ws_.language.language();
        // The Files folder text is joined directly to the file name, so it must end with its
        // separator.
        starList_ = loadStarList(QString::fromStdString(ws_.paths[Folder::Files] + "fixed_stars.tsv"),
                                 starListLanguage_);
      }
      const std::vector<FixedStar> stars = fixedStars(chart, pipeline_.calcFlagsOf(work.currentSlot()),
                                                      work.natal(), starList_, chartSettings_.aspects());
      state_.setCached(Cached::Stars, true);
      starsPanel_->showStars(stars, state_.starSort);
    }
  } else if (page == kComplementsPage && tab == harmonicsPanel_->parentWidget()) {
    if (!state_.cached(Cached::HarmonicChart)) {
      // Built in the scratch slot; the tab shown keeps its print code.
      const int printSubView = state_.printSubView;
      pipeline_.computeHarmonicChart(state_.harmonic);
      state_.printSubView = printSubView;
      state_.setCached(Cached::HarmonicChart, true);
      harmonicsPanel_->showChart(&work.slot(0), state_.harmonic);
    }
  }
}

bool TFormP::showsJyotishPages() const {
  // True only when the Hindu panel exists, the zodiac type is 2, the panel would be visible within
  // this window, and the panel itself shows its Jyotish pages.
  return hinduPanel_ && ws_.workspace->zodiacType == 2 && hinduPanel_->isVisibleTo(this) && hinduPanel_->showsJyotish();
}

void TFormP::refreshResults() {
  // The Hindu panel stands in for the result pages in the Hindu zodiac.
  if (hinduPanel_ && ws_.workspace->zodiacType == 2) {
    const ChartRecord& shown = ws_.workspace->current();
    // The dashas in force at the prediction date, when one is set.
    hinduPanel_->showChart(shown.jdUT != 0 ? &shown : nullptr, ws_.workspace->slot(2).jdUT, chartSettings_.technique());
  }
  // Nothing more is done while the results frame is missing or hidden.
  if (!results_ || results_->isHidden()) return;
  const ChartRecord& chart = ws_.workspace->current();
  const bool computed = chart.jdUT != 0;
  const int code = techniqueCode();
  // Pages 2 and 3 are handled by refreshPointsAndComplements.
  if (state_.resultPage != kResultsPage) {
    refreshPointsAndComplements();
    return;
  }
  // The timeline tab is checked by its widget before the switch, which covers tabs 0 to 3 only.
  if (resultTabs_->currentWidget() == timelinePage_) {
    showTimeline();
    return;
  }
  switch (resultTabs_->currentIndex()) {
    case 0: {
      const bool legends = code == 1 || code == 20 || code == 30 || code == 32 || code == 35 ||
                           (code >= 67 && code <= 69) || code == 100 || code == 101 || code == 103;
      aspects_->setChart(computed ? &chart : nullptr, offersInterAspects(code));
      auto* page = resultTabs_->widget(0);
      page->findChild<QLabel*>("LBAplicativos")->setVisible(legends);
      page->findChild<QLabel*>("LBSeparativos")->setVisible(legends);
      break;
    }
    case 1: {
      const bool helio = ws_.settings->technique.helio;
      coordinates_->setChart(computed ? &chart : nullptr, code, helio);
      // Mode 0 is captioned as the tropical zodiac. Other modes build a caption key with two
      // digits (mode 5 gives "ZodSid05"), followed by the ayanamsa in brackets.
      if (chart.zodiacMode == 0) {
        zodiacLabel_->setText(textOf("Zodiaco Tropico"));
      } else {
        const QString mode = QString("ZodSid%1").arg(chart.zodiacMode, 2, 10, QChar('0'));
        zodiacLabel_->setText(textOf("Zodiaco") + " " + textOf(mode.toUtf8().constData()) + " [" +
                              QString::fromStdString(formatAngle("g\u00b0m s", chart.ayanamsa)) + "]");
      }
      // The detail shows the selected body, or body 1 when none is selected.
      const int body = coordinates_->selectedBody() > 0 ? coordinates_->selectedBody() : 1;
      if (computed) detail_->show(bodyDetail(chart, code, helio, body));
      break;
    }
    case 2: houses_->setChart(computed ? &chart : nullptr); break;
    case 3:
      // The dial strip and the framing list on the scheme's ground.
      dial_->reset(kFormGrey);
      if (computed) {
        QPainter painter(&dial_->image());
        Canvas canvas{painter, Surface::Screen};
        drawDialPicture(canvas, dialLayout_, chart, scheme_.screen.chartBackground);
      }
      dial_->update();
      break;
    default: break;
  }
}

QString TFormP::hintAt(QPoint point) const {
  // symbolAt returns 0 away from any symbol. Otherwise hintSlots picks which slots the hit refers
  // to, using the progressions wheel slot less 1.
  const int hit = symbolAt(drawing_, wheelType_, point);
  if (hit == 0) return {};
  const Workspace& work = *ws_.workspace;
  auto [central, outer] = hintSlots(techniqueCode(), displayMode_, work.currentSlot(),
                                    progressionsPanel_->wheelSlot() - 1);
  return symbolHint(hit, techniqueCode(), work.slot(central), work.slot(outer));
}

void TFormP::setBusy(bool on) {
  // Repeated calls with the same value do nothing, so the override cursor is set once and restored
  // once. While busy, the disabled window takes no input.
  if (on == busy_) return;
  busy_ = on;
  setEnabled(!on);
  if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

const PlaceClock& TFormP::natalClock() {
  const BirthData& natal = ws_.workspace->natal().birth;
  // The clock is computed once for each set of natal birth data and kept beside a copy of those
  // data; any change in them computes it again, replacing the object the returned reference points
  // to.
  if (!natalClock_ || natalClock_->first != natal)
    natalClock_.emplace(natal, placeClockOf(ws_.atlas.get(), natal));
  return natalClock_->second;
}

void TFormP::stepTechniqueTab(int direction) {
  // Walks from the current tab in the given direction and wraps round, skipping disabled tabs.
  // With 12 tabs, at tab 0 and direction −1, the first tried is ((0 − 1) % 12 + 12) % 12 = 11. If
  // no other tab is enabled, nothing changes.
  if (!techniqueTabs_->isVisibleTo(this) || techniqueTabs_->count() == 0) return;
  const int count = techniqueTabs_->count();
  for (int i = 1, at = techniqueTabs_->currentIndex(); i < count; ++i) {
    const int next = ((at + direction * i) % count + count) % count;
    if (!techniqueTabs_->isTabEnabled(next)) continue;
    techniqueTabs_->setCurrentIndex(next);
    // setCurrentIndex does not emit tabBarClicked, so the technique is started here directly.
    technicalTabClicked(next);
    return;
  }
}

void TFormP::technicalTabClicked(int index) {
  // Every tab click resets the arrangement and restarts the election history from the natal
  // moment.
  state_.chosenMode = 0;
  state_.election.reset(ws_.workspace->natal().jdUT);
  // Tab 0 shows the natal chart in slot 1.
  if (index == 0) showChart(1, 1);
  if (index == tabOfTechnique(kDailyTransits)) startTransits(0);
  if (index == tabOfTechnique(kLunationTechnique)) startLunations();
  if (index == tabOfTechnique(kPrimaryTechnique)) startPrediction(kPrimaryTechnique, 0);
  if (index == tabOfTechnique(kLocalSpaceTechnique)) showChart(kLocalSpaceTechnique, 4);
  if (index == tabOfTechnique(kSensitiveTechnique)) startPrediction(kSensitiveTechnique, 0);
  if (index == tabOfTechnique(kRectificationTechnique)) startRectification();
  // The profections tab starts whichever time lord page the panel shows.
  if (index == tabOfTechnique(kProfectionsTechnique)) startPrediction(timeLordsPanel_->pageCode(), 0);
  // The symbolic directions' tab is matched through symbolicKey_, so the key last chosen is the
  // one started.
  for (int code : {kProgressionsTechnique, symbolicKey_, kDiurnalTechnique, kSynodicTechnique,
                   kFatumTechnique})
    if (index == tabOfTechnique(code)) startPredictiveChart(code);
}

void TFormP::startRectification() {
  Workspace& work = *ws_.workspace;
  // A natal chart is needed.
  if (work.natal().jdUT == 0) return;
  setBusy(true);
  work.techniqueCode = kRectificationTechnique;
  // The test chart lives in slot 3, while the pipeline prepares slot 1.
  work.setCurrentSlot(3);
  pipeline_.prepareChart(kRectificationTechnique, 1);
  RectificationPanel::Context context{&work.natal(), pipeline_.calcFlagsOf(1), chartSettings_.aspects(),
                                      ws_.settings->display.dateFormat};
  // The facts are read once a chart; later openings find them, saved or not, in memory.
  std::vector<Fact> loaded;
  // A chart opened from the chart table keeps no facts of the chart before.
  const bool load = !state_.cached(Cached::RectificationFacts) || rectificationKey_ != work.natal().birth.chartId;
  rectificationKey_ = work.natal().birth.chartId;
  // Facts are loaded only for chart ids above 0 and only when a chart table exists.
  if (load && ws_.charts && work.natal().birth.chartId > 0)
    loaded = loadFacts(*ws_.charts, work.natal(), context.flags, context.aspects);
  state_.setCached(Cached::RectificationFacts, true);
  // A null list tells the panel to keep the facts it already holds.
  rectificationPanel_->open(context, load ? &loaded : nullptr);
  scoreRectification();
  state_.chosenMode = 0;
  activate(kRectificationTechnique);
  redraw();
  setBusy(false);
  emit chartShown();
}

void TFormP::scoreRectification() {
  Workspace& work = *ws_.workspace;
  const std::vector<Fact>& facts = rectificationPanel_->facts();
  // About 20 ms for twenty facts and 0.1 s for a full list: the window waits for it.
  rectification_ = searchBirthTime(work.natal(), facts, pipeline_.calcFlagsOf(1), chartSettings_.aspects());
  // The trial at index best supplies the minutes from which the test chart is computed.
  computeTestChart(pipeline_, rectification_.trials[static_cast<std::size_t>(rectification_.best)].minutes);
  work.setCurrentSlot(3);
  rectificationPanel_->showScores(scoreHistogram(facts), state_.graphScale, rectification_);
}

void TFormP::onArchive() {
  Workspace& work = *ws_.workspace;
  // Code 30 archives slot 2, and any other code archives slot 1.
  const int slot = techniqueCode() == 30 ? 2 : 1;
  // Without an archive callback, nothing happens.
  if (!archiveChart) return;
  const QString error = archiveChart(work.slot(slot).birth);
  // An empty error text means the chart was stored.
  if (!error.isEmpty()) {
    // The chart table's own words; the item stays so that the user can try again.
    QApplication::beep();
    if (!headlessPlatform()) QMessageBox::warning(this, windowTitle(), error);
    return;
  }
  state_.stored = true;
  // The status line names the stored chart.
  showStatus(textOf("MsgMapaGravado").arg(QString::fromStdString(work.slot(slot).birth.name)));
}

void TFormP::copyChartToClipboard() {
  // Needs the copy callback and a computed natal chart.
  if (!copyChart || ws_.workspace->natal().jdUT == 0) return;
  const auto [text, json] = copyChart();
  // The clipboard takes ownership of the MIME data, which carries the text and the JSON side by
  // side.
  auto* data = new QMimeData;
  data->setText(QString::fromStdString(text));
  data->setData("application/json", QByteArray::fromStdString(json));
  QApplication::clipboard()->setMimeData(data);
}

void TFormP::onMakeNatal() {
  Workspace& work = *ws_.workspace;
  // The current slot is copied over slot 1 and shown as code 1.
  work.copySlot(work.currentSlot(), 1);
  work.setCurrentSlot(1);
  work.techniqueCode = 1;
  activate(1);
  redraw();
}

void TFormP::onMakeDefault() {
  // The natal birth data become the default chart, both in memory and in the settings file's
  // default chart section.
  ws_.settings->defaultChart = ws_.workspace->natal().birth;
  updateIniFile(ws_.paths.settingsFile(), [&](IniStore& ini) {
    writeBirthData(ini, kDefaultChartSection, ws_.settings->defaultChart);
  });
}

int TFormP::printOn(QPrinter& printer, int code, int chartSlot, int secondSlot,
                    const std::function<void(PrintTables&)>& handOver) {
  // The job holds pointers to this window's tables and settings, which stay alive because
  // printPage runs within this call.
  PrintJob job;
  job.code = code;
  job.workspace = ws_.workspace.get();
  job.chartSlot = chartSlot;
  job.secondSlot = secondSlot;
  job.displayMode = displayMode_;
  job.settings = ws_.settings.get();
  job.settingsFile = QString::fromStdString(ws_.paths.settingsFile());
  job.scheme = &scheme_;
  job.language = &ws_.language;
  job.imagesFolder = QString::fromStdString(ws_.paths[Folder::Images]);
  job.technique = chartSettings_.technique();
  job.aspects = chartSettings_.aspects();
  job.timeFormat = ws_.settings->display.timeFormat;
  PrintTables& t = job.tables;
  t.transits = &transits_;
  t.lunations = &lunations_;
  t.predictive = &predictive_;
  t.primary = &primary_;
  t.timeLords = &timeLords_;
  t.localSpace = &localSpace_;
  t.sensitive = &sensitive_;
  t.overlays = &overlays_;
  t.stars = &starsPanel_->stars();
  t.zodiacalOrder = starsPanel_->sort() == 1;
  t.symbolicKey = symbolicKey_;
  t.facts = &rectificationPanel_->facts();
  t.rectification = &rectification_;
  t.arabicParts = &arabicPartsPanel_->parts();
  t.zodiacalParts = arabicPartsPanel_->sort() == 1;
  t.development = &development_;
  // The lunations' times on the natal place's clocks, unless the user chose their zone.
  if (!state_.prediction.zoneByHand) t.clock = natalClock();
  // handOver may change the tables before printing.
  if (handOver) handOver(job.tables);
  // Returns whatever printPage returns.
  return printPage(printer, job);
}

}  // namespace velorin
