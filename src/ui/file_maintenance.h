#pragma once
// The file-maintenance window "Manutenção de Arquivos": the stored charts (search, browse,
// edit, delete, groups, notes, opening a chart into slot 1), the atlas, and the conversion of
// chart files of earlier versions and other programs.
//
//   TfArquivos window({charts, &atlas, language, workspace, 1, 1,
//                      [&](int id) { mainWindow.showOpenedChart(id); }}, 1);
//   window.exec();
//
// The controls carry their component names as object names ("EDData", "DGMapas",
// "NavMapas07" for the charts navigator's post button, numbered by button kind).
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/chart_database.h"
#include "data/chart_import.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace velorin {

class Atlas;
class LanguageTable;
class ChartNameModel;

struct FileMaintenanceContext {
  TaqMPP& charts;
  Atlas* atlas = nullptr;  // without it the atlas page and the place lookup are empty
  const LanguageTable& language;
  Workspace& workspace;
  int dateOrder = 1;   // "FData" 1..6
  int timeFormat = 1;  // "FHora" 1..4
  // A chart opened (double click or Enter in the list) after the window closed: the main window
  // computes it from its stored birth data into slot 1, shows it and re-bases the undo stack of
  // the electional adjustment on it.
  std::function<void(int chartId)> chartOpened;
  // The form layout file; its section "Arq" gives the window's place and size (never smaller
  // than its contents need). Empty: none.
  std::string formLayoutFile = {};
};

class TfArquivos : public QDialog {
  Q_OBJECT

 public:
  // Page 1 charts, 2 atlas, 3 conversion.
  explicit TfArquivos(FileMaintenanceContext context, int page = 1, QWidget* parent = nullptr);
  ~TfArquivos() override;

  // Called for every refused value; QApplication::beep by default.
  std::function<void()> beep;
  // Asks before a chart is deleted; a question box by default.
  std::function<bool(const QString& question)> confirm;
  // Chooses the exchange file to import (`save` false) or to export into; a file dialog by
  // default. Empty: cancelled.
  std::function<QString(bool save)> chooseFile;

  int currentChartId() const { return current_.id; }
  bool isEditing() const { return editing_; }

  // The conversion page with an AAF or CSV chart file (by its extension) chosen as the source,
  // ready for "Converter": a chart file opened with the program is offered so for import.
  void offerImport(const QString& file);

  // The charts navigator.
  void moveToChart(int id);
  bool edit();
  // Checks the birth data and writes the row; false (beep, focus on the field, nothing
  // written) when a field is refused or the write fails.
  bool post();
  void cancelEdit();
  bool removeCurrent();
  // Fills the slots from the current chart, closes the window and tells the main window.
  void openCurrentChart();
  // Adds a group from the new-group panel; false (beep, focus kept) for an empty name or one
  // longer than 20 characters.
  bool addNewGroup();
  void showNewGroupPanel();
  // "Zone from the atlas" on request: the chart's place looked up in the atlas by name and the
  // zone in force at its date and time put into the fields, for the user to post or cancel;
  // false (beep, focus on the place) when the atlas has no place of that name.
  bool zoneFromAtlas();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;
  // On the charts page the name search takes the focus: type a name, Enter opens the chart.
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildChartsPage();
  QWidget* buildAtlasPage();
  QWidget* buildConversionPage();
  QString text(const char* key) const;

  void reloadNames(int selectId);
  void showChart(int id);
  void fillGroupList();
  void setEditing(bool on);
  void markEdited();
  // Field checks; each returns false after a beep with the focus put back on the field.
  bool checkDate();
  bool checkTime();
  bool checkCoordinate(QLineEdit* field, bool latitude);
  QString internalDate() const;  // "+dd.mm.yyyy" as typed, in the calendar shown
  void refuse(QWidget* field);
  void writeFailed(const QString& detail);

  void placeTyped(const QString& text);
  void placePicked();
  // The zone in force at the chart's date and time in the atlas's current city (its state's
  // standard zone when the city names no zone history) into the zone and daylight-saving fields.
  void takeAtlasZone();
  void closePlacePanel();

  void atlasSearch(const QString& text);
  void atlasMove(int kind);
  void showCity();

  void conversionChanged();
  void convert();
  void exportCharts();
  // The exchange format chosen on the conversion page (AAF or CSV), none for a folder format.
  std::optional<ExchangeFormat> exchangeChosen() const;
  int formatChosen() const;

  FileMaintenanceContext ctx_;
  StoredChart current_;
  bool editing_ = false;
  bool loading_ = false;
  std::unique_ptr<ChartNameModel> names_;
  QStringList zones_;

  QTabWidget* pages_ = nullptr;
  // Charts page.
  QLineEdit* search_ = nullptr;
  QListView* grid_ = nullptr;
  std::vector<QToolButton*> navigator_;
  QWidget* birthPanel_ = nullptr;
  QLineEdit *date_ = nullptr, *time_ = nullptr, *latitude_ = nullptr, *longitude_ = nullptr;
  QCheckBox *beforeChrist_ = nullptr, *gregorian_ = nullptr, *daylightSaving_ = nullptr;
  QComboBox* zone_ = nullptr;
  QLineEdit* place_ = nullptr;
  QListWidget* placePanel_ = nullptr;
  QComboBox* group_ = nullptr;
  QFrame* newGroupPanel_ = nullptr;
  QLineEdit* newGroup_ = nullptr;
  QLineEdit *address_ = nullptr, *district_ = nullptr, *postalCode_ = nullptr, *city_ = nullptr,
            *phone_ = nullptr, *email_ = nullptr;
  QPlainTextEdit *comments_ = nullptr, *history_ = nullptr;
  // Atlas page.
  QLineEdit* atlasSearch_ = nullptr;
  QListWidget* atlasGrid_ = nullptr;
  QWidget* atlasDetail_ = nullptr;
  QComboBox* category_ = nullptr;
  QLineEdit *stateAbbrev_ = nullptr, *stateName_ = nullptr, *countryAbbrev_ = nullptr,
            *countryName_ = nullptr, *standardZone_ = nullptr, *cityLatitude_ = nullptr,
            *cityLongitude_ = nullptr, *gregorianStart_ = nullptr;
  // Conversion page.
  QLabel* sourceLabel_ = nullptr;
  QComboBox* exportGroup_ = nullptr;
  QPushButton* export_ = nullptr;
  QLineEdit* source_ = nullptr;
  std::vector<QRadioButton*> formats_;
  QCheckBox* lowercase_ = nullptr;
  QPushButton* convert_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* converted_ = nullptr;
};

}  // namespace velorin
