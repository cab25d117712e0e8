#pragma once
// TfEntDados, "Entrada de Dados": the modal dialog in which the user types, or picks from the
// chart table, the atlas or the chart history, the birth data of one chart slot, and asks for
// the computation ("Calcular") or stores the chart and computes it ("&Gravar"). The mode (a
// technique code) decides which fields are enabled, the choice panel and what runs on OK.
#include <QDialog>
#include <QStringList>
#include <array>

#include "chart/chart_record.h"
#include "chart/pipeline.h"

class QCheckBox;
class QLabel;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;
class QFrame;
class QFocusEvent;
class QButtonGroup;

namespace velorin {

struct DefaultPlace;
struct Workstation;
class TFormP;

// The modes the dialog serves, and which of them compute today (the others' launcher commands
// stay disabled until their techniques exist).
bool dataEntryModeAvailable(int mode);

// The enabled pattern of the seven fields (name, date, time, place, zone, latitude, longitude).
const char* enabledFields(int mode);

// The conjunction chart's pair among the six buttons Mars..Pluto (index 0..5): the key
// 16 x (b1 + 4) + (b2 + 4) of the two pressed (b counted Mars = 1); none pressed is Mars and
// Jupiter, one alone goes with the next one (Pluto alone with Neptune).
int conjunctionPairOfButtons(const std::array<bool, 6>& pressed);
// With a third button just pressed (`pressed` 0..5), the one to release: the first pressed after it
// toward Pluto, else the first from Jupiter on; Mars is never released this way. -1 when no
// third is pressed.
int conjunctionButtonToRelease(const std::array<bool, 6>& down, int pressed);

// The chart history: at most 100 entries, oldest first; the 101st drops the first.
void addToHistory(std::vector<BirthData>& history, const BirthData& entry);

class TfEntDados : public QDialog {
  Q_OBJECT
 public:
  TfEntDados(Workstation& ws, TFormP& mainWindow, int mode, int slot, int param1 = 0,
             int param2 = 0, QWidget* parent = nullptr);
  ~TfEntDados() override;

  // Opens the dialog modally with the busy state of the main window around its start; true when
  // a chart was computed.
  static bool open(Workstation& ws, TFormP& mainWindow, int mode, int slot, int param1 = 0,
                   int param2 = 0, QWidget* owner = nullptr);

  // "Calcular": checks every field; on a refusal beeps, resets and focuses the field and
  // returns it; on success computes and shows the chart and accepts the dialog.
  EntryRefusal calculate();
  // "&Gravar": the same checks first; then stores the chart in the chart table and computes.
  EntryRefusal store();

  // Fills the fields from stored birth data (a chart table row, a history entry).
  void load(const BirthData& birth);
  // Picks the atlas's current city into place, zone, latitude and longitude.
  void pickCurrentCity();
  // Loads the chart table's row of that name when it exists; false otherwise.
  bool pickStoredChart(const QString& name);
  // The chart of now at the default place (the button beside the name).
  void fillChartOfNow();

  int mode() const { return mode_; }
  QMenu* historyMenu() const { return historyMenu_; }
  QMenu* groupMenu() const { return groupMenu_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();
  void describeChoices();
  void showEntry(const BirthData& b);
  // The date field and the AC box from birth data (in the calendar the date was typed in).
  void showDate(const BirthData& b);
  // Place, zone and coordinates of "Cidade Padrão", daylight saving off.
  const DefaultPlace& showDefaultPlace();
  // A refused field: beep, a message naming what was typed, the focus; the time and the place
  // keep what was typed for the user to mend, the other fields show the last accepted value.
  void refuse(EntryRefusal field);
  // The place typed made the chart's place when the field is left or the chart computed: the
  // atlas entry highlighted in the list, else the first ranked of that name, else the first whose
  // name begins with it. False (refused) when the atlas has no such place.
  bool applyTypedPlace();
  // Field checks on leaving a field: false (beep, reset, focus kept) when refused.
  bool checkDate();
  bool checkField(QLineEdit* edit, EntryRefusal field);
  // The checks of "Calcular" over every field; a refused one is reset and focused. `entered`
  // receives the birth data as the chart will hold it.
  EntryRefusal checkFields(const BirthEntry& entry, BirthData* entered = nullptr);
  BirthEntry entryFromFields() const;
  QString zoneText() const;
  void selectZone(const QString& zone);
  // While the zone came from the atlas: the zone in force at the date and time typed, the
  // daylight-saving box, and the warning of a skipped or repeated local time.
  void showZoneInForce();
  void forgetAtlasZone();
  void fillHistoryMenu();
  // "&Todos" and one item per identification group; the choice filters the chart list.
  void fillGroupMenu();
  int selectedGroupCode() const;
  void openPlaceList(bool focus);
  void openNameList(bool focus);
  // Shows a list panel as a drop-down under its field.
  void dropDown(QFrame* panel, QLineEdit* under);
  // A drop-down closes when the focus goes from its field and its list to another control.
  void closeListLeft(QObject* left, const QFocusEvent* event);
  void closeLists();

  Workstation& ws_;
  TFormP& main_;
  int mode_, slot_, param1_, param2_;
  BirthData current_;     // the values last accepted, field by field
  BirthData lastLoaded_;  // to tell whether the name was changed
  bool newEntry_ = true;
  bool fromHistory_ = false;
  bool fromTable_ = false;
  QStringList zones_;
  QByteArray atlasZone_;  // the IANA zone of the city picked, while the zone follows it
  double atlasLongitude_ = 0;

  QLineEdit *name_ = nullptr, *date_ = nullptr, *time_ = nullptr, *place_ = nullptr,
            *latitude_ = nullptr, *longitude_ = nullptr;
  QCheckBox *beforeChrist_ = nullptr, *gregorian_ = nullptr, *daylightSaving_ = nullptr;
  QComboBox* zone_ = nullptr;
  QLabel* zoneWarning_ = nullptr;
  QLabel* message_ = nullptr;  // why the last input was refused
  QPushButton *ok_ = nullptr, *save_ = nullptr, *cancel_ = nullptr, *help_ = nullptr;
  QToolButton *now_ = nullptr, *defaultPlace_ = nullptr, *popup_ = nullptr;
  QFrame *namePanel_ = nullptr, *placePanel_ = nullptr, *choicePanel_ = nullptr;
  QListWidget *nameList_ = nullptr, *placeList_ = nullptr;
  QButtonGroup* choices_ = nullptr;
  QButtonGroup* signChoices_ = nullptr;  // the ingress chart's sign
  std::array<QToolButton*, 6> pairButtons_{};  // the conjunction chart's Mars..Pluto
  QToolButton *previous_ = nullptr, *next_ = nullptr;
  QMenu* popupMenu_ = nullptr;
  QMenu* groupMenu_ = nullptr;
  QMenu* historyMenu_ = nullptr;
};

}  // namespace velorin
