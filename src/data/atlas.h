#pragma once
// The atlas data module: the city, state, country and zone tables of the atlas folder, open for
// the whole run, with a current city whose state and country follow it (master/detail).
//
//   Atlas atlas;
//   if (!atlas.open(program + "_ATP/")) fail(atlas.lastError());
//   atlas.findNearest("sao pau");          // as the user types: positions on "São Paulo"
//   AtlasPlace p = atlas.currentPlace();   // name, coordinates, the state's standard zone
//   QStringList zones = atlas.zoneList(domainTexts());
//
// Cities are ordered by their folded names (accents dropped, lower case), ties by "CodATP";
// the browsing moves (first, next, ...) and the row numbers follow that order.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velorin {

class DomainTexts;
class TableFile;

// The search key of a place name: canonical decomposition with the accents dropped, the few
// letters that do not decompose spelled out ("ß" "ss", "ø" "o", "ł" "l", ...), hyphens as blanks,
// typographic apostrophes as "'", lower case. The atlas build writes the same key into
// "CidadeChave"; typed text is folded with this function before every lookup.
QString foldPlaceName(const QString& text);

struct AtlasCity {
  int id = 0;            // "CodATP"
  QString name;          // "Cidade", as written locally
  double latitude = 0;   // "LatD", degrees, north positive
  double longitude = 0;  // "LongD", degrees, west positive
  int category = 3;  // "Tipo": 0 unknown, 1 capital of a country, 2 of a state, 3 city, 4 village
  int stateId = 0;   // "CodEst"
  QString ianaZone;  // "FusoIANA", e.g. "America/Sao_Paulo"
};

struct AtlasState {
  int id = 0;            // "CodEst"
  QString abbreviation;  // "EstAbrev"
  QString name;          // "EstExt"
  int countryId = 0;     // "CodPais"
  QString standardZone;  // "FusoPadrao", a zone text such as "03.00 W"
};

struct AtlasCountry {
  int id = 0;              // "CodPais"
  QString abbreviation;    // "PaisAbrev"
  QString names[7];        // by interface language 0..6 (both Portuguese read "PaisExt")
  double gregorianJd = 0;  // "DJGreg": first day of the Gregorian calendar, Julian day at 0h
  QString notes;           // "Obs"
  QString iso2, iso3, fips;
};

// What the data-entry dialog takes from a picked city: its name in the interface language and
// coordinates and the standard zone of its state (a city has no zone of its own).
struct AtlasPlace {
  QString city;
  double latitude = 0;                // north positive
  double longitude = 0;               // west positive
  QString zone;                       // the state's "FusoPadrao"
  std::string latitudeText() const;   // "23.33.00 S"
  std::string longitudeText() const;  // "046.38.00 W"
};

class Atlas {
 public:
  Atlas();
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  // Closes, then opens the city, state, country and zone tables of the folder and positions on
  // the first city. False when a table is missing or unreadable (see lastError); the module is
  // then closed.
  bool open(const QString& folder);
  void close();
  bool isOpen() const;
  // The atlas writes each change in its own transaction, so nothing is ever pending; kept for
  // the shut-down sequence, which flushes every table module.
  bool flush();
  QString lastError() const { return error_; }

  // The interface language (0..6) of the cities' shown names; reloads the current city.
  void setLanguage(int language);

  // A city's names are its own ("Cidade") and those of the names table, in any language; the
  // folded text is compared with the folded names.
  //
  // Positions on the first-ranked city one of whose names equals the folded text; when none
  // does, on the first city whose own folded name follows it; past the last name, on the last
  // city. False only when there is no city at all.
  bool findNearest(const QString& text);
  // Positions on a city one of whose names equals the folded text: among several, the first
  // ranked of those with a name written exactly as the text, else written so without regard to
  // case, else the first ranked. Not found: the position stays and the answer is false.
  bool findExact(const QString& text);

  // The cities one of whose names equals the folded text (or, with `prefix`, begins with it),
  // ranked: capitals of countries first, then of states, then the other places, each by
  // population; with `prefix`, in the folded order of the name that matched first. At most
  // `limit`.
  std::vector<int> citiesNamed(const QString& text, bool prefix = false, int limit = 100) const;
  // A city's row without moving the current city; nothing when there is no such city.
  std::optional<AtlasCity> cityRow(int cityId) const;
  // The cities within `reach` degrees of latitude and of longitude of a point (longitude west
  // positive), nearest first; the current city stays.
  std::vector<AtlasCity> citiesNear(double latitude, double longitude, double reach) const;

  bool moveTo(int cityId);
  bool first();
  bool last();
  bool next();   // false at the last city
  bool prior();  // false at the first city
  int cityCount() const;
  // The current city's place in the folded order (0 first), -1 without a current city.
  int currentRow() const;
  bool moveToRow(int row);

  bool hasCity() const { return city_.id != 0; }
  const AtlasCity& city() const { return city_; }
  // The current city's name in the interface language ("Lisboa" for "Lisbon" in Portuguese);
  // its own name when the atlas has none in that language.
  const QString& localName() const { return localName_; }
  const AtlasState& state() const { return state_; }
  const AtlasCountry& country() const { return country_; }
  // The current city as a list shows it, so that places of the same name tell apart:
  // "São Paulo  —  São Paulo, Brasil", the name and the country in the atlas's language.
  QString placeLine() const;
  AtlasPlace currentPlace() const;

  // Adding, changing and removing cities keeps the search key in step with the name. A new or
  // changed city becomes the current one; removing the current city moves to the next one
  // (or the prior one at the end).
  int addCity(const AtlasCity& city);  // the new "CodATP", -1 when it fails
  bool updateCity(const AtlasCity& city);
  bool removeCity(int cityId);

  // The zone list of the drop-downs: "FusoSt" of the zone table from its first row, at most 39
  // items; item 0 (local mean time) is the translation of "Dif. Horaria", cut to 12 characters.
  QStringList zoneList(const DomainTexts& texts) const;
  // The last item from the end down to item 1 that equals the zone text; 0 when none does.
  static int zoneIndex(const QStringList& zones, const QString& zoneText);

 private:
  bool load(int cityId);
  std::optional<AtlasCity> readCity(const QString& where, const QVariantList& values,
                                    QString* key = nullptr) const;
  bool moveBy(const char* sql);
  int firstId(const QString& sql, const QVariantList& values = {}) const;
  // Every name of the city (its own first), as written.
  QStringList namesOf(int cityId) const;

  std::unique_ptr<TableFile> cities_, states_, countries_, zones_;
  // Optional: an atlas without it has no names but the cities' own.
  std::unique_ptr<TableFile> names_;
  int language_ = 0;
  AtlasCity city_;
  QString localName_;
  AtlasState state_;
  AtlasCountry country_;
  QString cityKey_;
  QString error_;
};

}  // namespace velorin
