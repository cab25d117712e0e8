#pragma once
// TfConfig, the configuration dialog: the aspects and orbs of each aspect context, the
// technique settings (house systems, zodiac, node, weights, cusp orbs), the display settings,
// the wheel colour schemes and the print settings. It edits copies read from V0.INI when it
// opens; OK puts them in memory, writes them to the file and computes the chart on show again,
// any other way of closing changes nothing (except the scheme page's save, new, copy and
// delete, which act on "Zod.DB" at once).
//
//   if (TfConfig::open(ws, mainWindow, 2, launcher)) ...  // closed with OK
#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "config/settings.h"
#include "drawing/colour_schemes.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace velorin {

struct Workstation;
class TFormP;

// Pages, in their order; any other number opens the aspects page.
inline constexpr int kConfigAspectsPage = 1;
inline constexpr int kConfigTechniquePage = 2;
inline constexpr int kConfigDisplayPage = 3;
inline constexpr int kConfigSchemePage = 4;
inline constexpr int kConfigPrintPage = 5;

// The highest orb each aspect context accepts, in tenths of a degree (context 6 none).
int maxContextOrb(int context);

class TfConfig : public QDialog {
  Q_OBJECT
 public:
  // `main` may be null (no chart to recompute, the scheme in use read from the table).
  TfConfig(Workstation& ws, TFormP* main, QWidget* parent = nullptr);
  ~TfConfig() override;

  // Runs the dialog modally on a page; true when it was closed with OK.
  static bool open(Workstation& ws, TFormP* main, int page, QWidget* parent = nullptr);

  void showPage(int page);
  int page() const;

  // The working copies, as edited so far.
  const AspectSettings& aspects() const { return aspects_; }
  const TechniqueSettings& technique() const { return technique_; }
  const DisplaySettings& display() const { return display_; }
  const PrintSettings& print() const { return print_; }
  const tCoresZod& workingScheme() const { return scheme_; }
  int selectedScheme() const { return schemeCode_; }
  bool schemeChanged() const { return schemeChanged_; }

  // The colour scheme page's actions, as their buttons run them.
  void chooseScheme(int code);
  void setSchemeColour(const char* block, Colour colour);  // a colour block by object name
  void setStopColour(int stop, Colour colour);            // a band colour 1..12
  void addScheme(const QString& name, bool copy);          // "Novo padrão" / "Copia o padrão"
  void renameScheme(const QString& name);                   // the scheme selected
  void deleteScheme();                                      // asks first
  void saveScheme();                                        // "Grava" into "Zod.DB"
  // Answers the deletion question instead of asking (tests; a platform without a screen).
  std::function<bool(const QString& question)> confirmDelete;
  // Opens the colour dialog; tests replace it. Returns no colour when cancelled.
  std::function<std::optional<Colour>(Colour start)> pickColour;

 public slots:
  void accept() override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void buildAspectsPage(QWidget* page);
  void buildTechniquePage(QWidget* page);
  void buildDisplayPage(QWidget* page);
  void buildSchemePage(QWidget* page);
  void buildPrintPage(QWidget* page);
  void applyCaptions();
  // The items of the display page's lists of other settings, in the language in force.
  void fillOtherItems();
  QString caption(const char* key) const;
  void refuse(QLineEdit* edit, const QString& restore);
  // The zodiac type chosen for the start put in force now (1 Western, 2 Hindu; 0 keeps it).
  void applyZodiacType(int type);

  void fillAspects();
  void fillTechnique();
  void fillWeights();
  void fillDisplay();
  void fillScheme();
  void fillPrint();
  void redrawPreview();

  void orbEdited(int kind);
  void percentEdited(int body);
  void weightEdited(int body);
  void cuspOrbEdited(int cusp);  // 0 the inner zone "OrbeCI"
  void kindClicked(int kind);
  void groupClicked(int first, int last, int extra);
  void labelButtonClicked(QToolButton* button);
  void chooseBandType(int type);
  void chooseColourCount(int count);
  void colourBlockDoubleClicked(const char* block);

  ColourSet& editedSet();
  void updateSchemeChanged();

  Workstation& ws_;
  TFormP* main_;
  TaqZOD ownSchemes_;  // opened only when there is no main window with its table
  TaqZOD* schemes_ = nullptr;

  // Working copies.
  AspectSettings aspects_;
  TechniqueSettings technique_;
  DisplaySettings display_;
  PrintSettings print_;
  DesktopSettings desktop_;
  tCoresZod scheme_;      // the working scheme
  tCoresZod inUse_;       // the scheme in use when the dialog opened (or last saved)
  int schemeCode_ = 0;
  bool schemeChanged_ = false;
  bool filling_ = false;
  int context_ = 1;
  int chartType_ = 1;
  bool houseWeights_ = false;
  bool paperSet_ = false;
  int pickedStop_ = 0;
  std::array<QString, 17> orbText_;
  QLineEdit* refused_ = nullptr;  // an edit whose refused text stays as typed

  QTabWidget* tabs_ = nullptr;
  // Aspects page.
  QListWidget* contexts_ = nullptr;
  std::array<QCheckBox*, 17> kindBoxes_{};
  std::array<QLineEdit*, 17> orbEdits_{};
  QWidget* percentPanel_ = nullptr;
  QCheckBox* percentBox_ = nullptr;
  QWidget* percentEdits_ = nullptr;
  std::array<QLineEdit*, 13> percentEdit_{};
  // Technique page.
  std::array<QRadioButton*, 6> chartTypes_{};
  QComboBox* houseSystems_ = nullptr;
  QRadioButton* western_ = nullptr;
  QRadioButton* hindu_ = nullptr;
  QComboBox* zodiacs_ = nullptr;
  QCheckBox* siderealReturns_ = nullptr;
  QRadioButton* trueNode_ = nullptr;
  QRadioButton* meanNode_ = nullptr;
  QToolButton* elementsButton_ = nullptr;
  QToolButton* housesButton_ = nullptr;
  std::array<QLineEdit*, 13> weightEdit_{};
  std::array<QLabel*, 13> weightLabel_{};
  std::array<QLineEdit*, 13> cuspEdit_{};  // 0 the inner zone
  QLabel* cuspTitle_ = nullptr;
  // Display page.
  std::array<QToolButton*, 33> bodyButtons_{};
  QRadioButton* plutoStandard_ = nullptr;
  QRadioButton* plutoAlternative_ = nullptr;
  QCheckBox* aspectsToAngles_ = nullptr;
  // The display page's other settings: date and time forms, the zodiac type at start, the
  // rectification graph's scale, the primary directions' key, the Arabic parts by night.
  QComboBox *dateFormat_ = nullptr, *timeFormat_ = nullptr, *startZodiac_ = nullptr;
  QComboBox *rectificationScale_ = nullptr, *primaryKey_ = nullptr;
  // The Indian charts' style and graha labels, the dasha year.
  QComboBox *indianStyle_ = nullptr, *grahaLabels_ = nullptr, *dashaYear_ = nullptr;
  QCheckBox* partsByNight_ = nullptr;
  QRadioButton* periodStart_ = nullptr;
  QRadioButton* periodMiddle_ = nullptr;
  std::array<QRadioButton*, 4> startCharts_{};
  // Scheme page.
  QComboBox* schemeList_ = nullptr;
  QToolButton* deleteButton_ = nullptr;
  QToolButton* saveButton_ = nullptr;
  QWidget* namePanel_ = nullptr;
  QLineEdit* nameEdit_ = nullptr;
  enum class NameAction { New, Copy, Rename };
  NameAction nameAction_ = NameAction::New;
  QToolButton* screenButton_ = nullptr;
  QToolButton* paperButton_ = nullptr;
  std::array<QToolButton*, 8> bandButtons_{};
  QComboBox* colourCount_ = nullptr;
  QRadioButton* anchorAscendant_ = nullptr;
  QRadioButton* anchorAries_ = nullptr;
  QWidget* anchorPanel_ = nullptr;
  QLabel* preview_ = nullptr;
  class ColourBar* colourBar_ = nullptr;
  // Print page.
  QToolButton* colourPrint_ = nullptr;
  QToolButton* blackPrint_ = nullptr;
  std::array<QLineEdit*, 3> headers_{};
  QSlider* sizeBar_ = nullptr;
  QLabel* sizeLabel_ = nullptr;
  QWidget* pageShape_ = nullptr;
  QWidget* pageBackground_ = nullptr;
  QSpinBox* margin_ = nullptr;
  QButtonGroup* frames_ = nullptr;
  QCheckBox* degreeScale_ = nullptr;
  std::array<QToolButton*, 5> labelButtons_{};  // degrees, sign, minutes, retrograde, all

  std::vector<std::pair<QWidget*, const char*>> captions_;
  std::vector<std::pair<QWidget*, const char*>> hints_;
};

}  // namespace velorin
