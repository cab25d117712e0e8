/*
 * Keeps handles to the city, state, country and zone tables, plus an optional names table, and a
 * current city whose state and country load is refreshed along with it. Searches fold the typed
 * text with foldPlaceName and compare it with the folded key columns "CidadeChave" and
 * "NomeChave". Browsing steps through (CidadeChave, CodATP) pairs, so load must store the current
 * city's key in cityKey_ before next, prior or currentRow can work. Each edit of the cities table
 * runs in its own transaction and then reloads the current city.
 */
#include "data/atlas.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <map>

#include "data/atlas_tables.h"
#include "data/tables.h"
#include "foundations/angles.h"
#include "foundations/domain_texts.h"

namespace velorin {

namespace {

// Letters that canonical decomposition leaves whole, and the punctuation that varies between
// spellings of one name. The atlas build (tools/build_atlas.mjs) holds the same table.
const QHash<char32_t, QString>& spelledLetters() {
  // Built once, on the first call. The values are already lower case because foldPlaceName appends
  // them without lowering.
  static const QHash<char32_t, QString> table = {
      {U'ß', "ss"},     {U'ẞ', "ss"},     {U'æ', "ae"},     {U'Æ', "ae"},     {U'œ', "oe"},
      {U'Œ', "oe"},     {U'ø', "o"},      {U'Ø', "o"},      {U'đ', "d"},      {U'Đ', "d"},
      {U'ð', "d"},      {U'Ð', "d"},      {U'ł', "l"},      {U'Ł', "l"},      {U'þ', "th"},
      {U'Þ', "th"},     {U'ı', "i"},      {U'ħ', "h"},      {U'Ħ', "h"},      {U'ŧ', "t"},
      {U'Ŧ', "t"},      {U'ŀ', "l"},      {U'Ŀ', "l"},      {U'ŋ', "n"},      {U'Ŋ', "n"},
      {U'-', " "},      {U'\u2010', " "}, {U'\u2011', " "}, {U'\u2013', " "}, {U'\u2019', "'"},
      {U'\u2018', "'"}, {U'\u02BC', "'"}, {U'`', "'"},      {U'\u00B4', "'"}};
  return table;
}

// Text cut to a number of characters (not UTF-16 units).
QString cutCharacters(const QString& text, int characters) {
  // toUcs4 counts a surrogate pair as one character. A name of 45 characters that includes one
  // character outside the Basic Multilingual Plane has 46 UTF-16 units and is not cut.
  const QList<uint> ucs4 = text.toUcs4();
  if (ucs4.size() <= characters) return text;
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs4.constData()), characters);
}

// Appended to a WHERE clause, this picks the first city at or after a key in folded order, with
// ties broken by id.
constexpr char kOrder[] = " ORDER BY CidadeChave, CodATP LIMIT 1";
constexpr char kCityColumns[] =
    "SELECT CodATP, Cidade, CidadeChave, LatD, LongD, Tipo, CodEst, FusoIANA FROM AtlasM";

// A row of kCityColumns.
AtlasCity cityOfRow(const QSqlQuery& q) {
  // Column 2 (CidadeChave) is skipped here, because readCity hands it out separately as the key.
  // The other columns fill AtlasCity in field order.
  return {q.value(0).toInt(), q.value(1).toString(), q.value(3).toDouble(), q.value(4).toDouble(),
          q.value(5).toInt(), q.value(6).toInt(),    q.value(7).toString()};
}

std::unique_ptr<TableFile> openTable(const QString& folder, const TableSchema& schema,
                                     QString* error) {
  // The folder must already end with '/', which open ensures. The file name is checked exactly as
  // the schema spells it.
  const QString path = folder + schema.fileName;
  if (!QFileInfo::exists(path)) {
    *error = "missing atlas table " + path;
    return nullptr;
  }
  auto file = std::make_unique<TableFile>(path);
  QSqlQuery probe(file->database());
  // The probe reads one row, which tells apart a file that opens from one that actually holds the
  // table. On failure the half-opened file is released when `file` goes out of scope.
  if (!file->isOpen() || !probe.exec(QString("SELECT 1 FROM \"%1\" LIMIT 1").arg(schema.table()))) {
    *error = "unreadable atlas table " + path;
    return nullptr;
  }
  return file;
}

// The "Idioma" of the names table of an interface language, and the one it falls back on:
// Brazilian Portuguese reads its own names ("br") where they differ from those of Portugal.
std::pair<QString, QString> nameLanguages(int language) {
  static const char* const codes[7] = {"br", "en", "fr", "es", "pt", "it", "de"};
  const QString code = language >= 0 && language < 7 ? codes[language] : "br";
  // Language 0 gives ("br", "pt"). Language 2 gives ("fr", "fr"). Any number outside 0..6 gives
  // ("br", "pt").
  return {code, code == "br" ? "pt" : code};
}

// The ids and folded keys of the rows of a table whose key column equals the folded text (or
// begins with it).
std::vector<std::pair<int, QString>> keyMatches(const TableFile& file, const QString& table,
                                                const QString& keyColumn, const QString& key,
                                                bool prefix, int limit) {
  std::vector<std::pair<int, QString>> rows;
  QSqlQuery q(file.database());
  q.setForwardOnly(true);
  const QString select = QString("SELECT CodATP, %1 FROM %2 WHERE ").arg(keyColumn, table);
  // A prefix search is a range on the key column and an exact search is an equality. The table and
  // column names come only from this file, and the key is always bound as a value.
  q.prepare(prefix ? select + keyColumn + " >= ? AND " + keyColumn + " < ? ORDER BY " + keyColumn +
                         " LIMIT ?"
                   : select + keyColumn + " = ? LIMIT ?");
  q.addBindValue(key);
  // Every key that begins with `key` sorts below `key` followed by the last character.
  if (prefix) q.addBindValue(key + QChar(0xFFFF));
  q.addBindValue(limit);
  if (!q.exec()) return rows;
  while (q.next()) rows.emplace_back(q.value(0).toInt(), q.value(1).toString());
  return rows;
}

}  // namespace

QString foldPlaceName(const QString& text) {
  // Decomposition splits "ã" into "a" plus a combining tilde, which the non-spacing-mark test then
  // drops. So "São Paulo" becomes "sao paulo", and "Łódź" becomes "lodz" ("Ł" comes from the
  // table, "ó" and "ź" from decomposition).
  const QString decomposed = text.normalized(QString::NormalizationForm_D);
  const auto& spelled = spelledLetters();
  QString out;
  out.reserve(decomposed.size());
  for (uint code : decomposed.toUcs4()) {
    const auto c = static_cast<char32_t>(code);
    if (QChar::category(c) == QChar::Mark_NonSpacing) continue;
    if (auto it = spelled.constFind(c); it != spelled.constEnd()) {
      out += *it;
      continue;
    }
    // Lowers one code point at a time, with no locale.
    const char32_t lower = QChar::toLower(c);
    out += QString::fromUcs4(&lower, 1);
  }
  return out;
}

std::string AtlasPlace::latitudeText() const { return velorin::latitudeText(latitude); }
std::string AtlasPlace::longitudeText() const { return velorin::longitudeText(longitude); }

Atlas::Atlas() = default;
Atlas::~Atlas() = default;

bool Atlas::open(const QString& folder) {
  close();
  QString dir = folder;
  if (!dir.isEmpty() && !dir.endsWith('/')) dir += '/';
  // Each table opens only if the one before it opened, so error_ keeps the message of the first
  // failure. A null zones_ therefore covers every failure.
  cities_ = openTable(dir, atlasCitySchema(), &error_);
  if (cities_) states_ = openTable(dir, atlasStateSchema(), &error_);
  if (states_) countries_ = openTable(dir, atlasCountrySchema(), &error_);
  if (countries_) zones_ = openTable(dir, atlasZoneSchema(), &error_);
  if (!zones_) {
    close();
    return false;
  }
  // A missing names file is not an error. A names file that is present but unreadable writes
  // error_, which the next line clears, and leaves names_ null.
  if (QFileInfo::exists(dir + atlasNameSchema().fileName))
    names_ = openTable(dir, atlasNameSchema(), &error_);
  error_.clear();
  // The result is ignored, so an empty city table still opens, only without a current city.
  first();
  return true;
}

void Atlas::close() {
  city_ = {};
  localName_.clear();
  state_ = {};
  country_ = {};
  cityKey_.clear();
  names_.reset();
  zones_.reset();
  countries_.reset();
  states_.reset();
  cities_.reset();
}

bool Atlas::isOpen() const { return cities_ != nullptr; }

bool Atlas::flush() { return isOpen(); }

void Atlas::setLanguage(int language) {
  language_ = language;
  // Reloading reads the city's name again in the new language.
  if (hasCity()) load(city_.id);
}

QStringList Atlas::namesOf(int cityId) const {
  QStringList names;
  QSqlQuery q(cities_->database());
  q.prepare("SELECT Cidade FROM AtlasM WHERE CodATP = ?");
  q.addBindValue(cityId);
  if (q.exec() && q.next()) names << q.value(0).toString();
  // Callers pass only ids returned by citiesNamed, which is empty while the cities table is
  // closed.
  if (!names_) return names;
  QSqlQuery n(names_->database());
  n.prepare("SELECT Nome FROM AtlasNomes WHERE CodATP = ?");
  n.addBindValue(cityId);
  if (n.exec())
    while (n.next()) names << n.value(0).toString();
  return names;
}

// Returns 0 both for "no row" and for any failure. Callers take 0 as "no city", since ids are
// positive. A COUNT(*) that fails reads as 0.
int Atlas::firstId(const QString& sql, const QVariantList& values) const {
  if (!cities_) return 0;
  QSqlQuery q(cities_->database());
  q.setForwardOnly(true);
  if (!q.prepare(sql)) return 0;
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec() || !q.next()) return 0;
  return q.value(0).toInt();
}

std::optional<AtlasCity> Atlas::readCity(const QString& where, const QVariantList& values,
                                         QString* key) const {
  QSqlQuery q(cities_->database());
  q.setForwardOnly(true);
  q.prepare(QString(kCityColumns) + " WHERE " + where);
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec() || !q.next()) return std::nullopt;
  if (key) *key = q.value(2).toString();
  return cityOfRow(q);
}

std::optional<AtlasCity> Atlas::cityRow(int cityId) const {
  if (!cities_ || cityId <= 0) return std::nullopt;
  return readCity("CodATP = ?", {cityId});
}

std::vector<AtlasCity> Atlas::citiesNear(double latitude, double longitude, double reach) const {
  std::vector<AtlasCity> near;
  if (!cities_) return near;
  QSqlQuery q(cities_->database());
  q.setForwardOnly(true);
  q.prepare(QString(kCityColumns) + " WHERE LatD BETWEEN ? AND ? AND LongD BETWEEN ? AND ?");
  for (double v : {latitude - reach, latitude + reach, longitude - reach, longitude + reach})
    q.addBindValue(v);
  if (!q.exec()) return near;
  while (q.next())
    near.push_back(cityOfRow(q));
  // Nearest on the ground: a degree of longitude shrinks with the cosine of the latitude.
  const double shrink = std::cos(latitude * std::numbers::pi / 180);
  const auto distance = [&](const AtlasCity& c) {
    const double dx = (c.longitude - longitude) * shrink, dy = c.latitude - latitude;
    return dx * dx + dy * dy;
  };
  // The stable sort keeps the query's row order among cities at equal distance.
  std::stable_sort(near.begin(), near.end(), [&](const AtlasCity& a, const AtlasCity& b) {
    return distance(a) < distance(b);
  });
  return near;
}

bool Atlas::load(int cityId) {
  if (!cities_ || cityId <= 0) return false;
  // cityKey_ is written only when the row is found, and next, prior and currentRow step from it.
  const std::optional<AtlasCity> row = readCity("CodATP = ?", {cityId}, &cityKey_);
  if (!row) return false;
  city_ = *row;
  localName_ = city_.name;
  if (names_) {
    QSqlQuery n(names_->database());
    const auto [own, fallback] = nameLanguages(language_);
    n.prepare(
        "SELECT Nome FROM AtlasNomes WHERE CodATP = ? AND Idioma IN (?, ?) "
        "ORDER BY Idioma = ? DESC LIMIT 1");
    n.addBindValue(city_.id);
    n.addBindValue(own);
    n.addBindValue(fallback);
    n.addBindValue(own);
    if (n.exec() && n.next()) localName_ = n.value(0).toString();
  }

  // Master/detail: the state of the city, then the country of the state.
  state_ = {};
  // states_ and countries_ are open whenever cities_ is, because open and close handle the tables
  // together.
  QSqlQuery s(states_->database());
  s.prepare("SELECT CodEst, EstAbrev, EstExt, CodPais, FusoPadrao FROM Estados WHERE CodEst = ?");
  s.addBindValue(city_.stateId);
  if (s.exec() && s.next())
    state_ = {s.value(0).toInt(), s.value(1).toString(), s.value(2).toString(), s.value(3).toInt(),
              s.value(4).toString()};

  country_ = {};
  QSqlQuery c(countries_->database());
  c.prepare(
      "SELECT CodPais, PaisAbrev, PaisExt, PaisExtEN, PaisExtFR, PaisExtES, PaisExtIT, PaisExtDE, "
      "DJGreg, Obs, ISO2, ISO3, FIPS3 FROM Paises WHERE CodPais = ?");
  c.addBindValue(state_.countryId);
  // A missing state row leaves state_.id at 0, and the short-circuit then skips the country query
  // entirely, so the country stays empty.
  if (state_.id != 0 && c.exec() && c.next()) {
    country_.id = c.value(0).toInt();
    country_.abbreviation = c.value(1).toString();
    // Languages 0 and 4 (both Portuguese) read "PaisExt".
    const int column[7] = {2, 3, 4, 5, 2, 6, 7};
    for (int language = 0; language < 7; ++language)
      country_.names[language] = c.value(column[language]).toString();
    country_.gregorianJd = c.value(8).toDouble();
    country_.notes = c.value(9).toString();
    country_.iso2 = c.value(10).toString();
    country_.iso3 = c.value(11).toString();
    country_.fips = c.value(12).toString();
  }
  return true;
}

std::vector<int> Atlas::citiesNamed(const QString& text, bool prefix, int limit) const {
  std::vector<int> ids;
  if (!cities_ || limit <= 0) return ids;
  const QString key = foldPlaceName(text);
  // The matches of both tables, each city under the first of its names in folded order; a
  // prefix search reads a few more rows than it keeps, as one city may match by several names.
  const int reach = prefix ? limit * 4 + 16 : 1000;
  // Keyed by id, this map keeps one entry for a city found in both tables or under several names,
  // holding its smallest folded key.
  std::map<int, QString> keyOf;
  auto take = [&](const std::vector<std::pair<int, QString>>& rows) {
    for (const auto& [id, k] : rows) {
      auto [it, added] = keyOf.emplace(id, k);
      if (!added && k < it->second) it->second = k;
    }
  };
  take(keyMatches(*cities_, "AtlasM", "CidadeChave", key, prefix, reach));
  if (names_) take(keyMatches(*names_, "AtlasNomes", "NomeChave", key, prefix, reach));

  struct Rank {
    QString key;
    int category, id;
    qint64 population;
  };
  std::vector<Rank> ranked;
  QSqlQuery q(cities_->database());
  // One prepared query is bound again for each id. Ids whose row has since gone are skipped.
  q.prepare("SELECT Tipo, Populacao FROM AtlasM WHERE CodATP = ?");
  for (const auto& [id, k] : keyOf) {
    q.addBindValue(id);
    if (!q.exec() || !q.next()) continue;
    // Category 0 (unknown) ranks with the other places.
    const int category = q.value(0).toInt();
    // Without `prefix` the key is empty, so ranking starts at the category. Category 0 ranks as 3,
    // so a capital (1) comes before a bigger city (3).
    ranked.push_back({prefix ? k : QString(), category == 0 ? 3 : category, id,
                      q.value(1).toLongLong()});
  }
  std::sort(ranked.begin(), ranked.end(), [](const Rank& a, const Rank& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.category != b.category) return a.category < b.category;
    if (a.population != b.population) return a.population > b.population;
    return a.id < b.id;
  });
  for (const Rank& r : ranked) {
    if (static_cast<int>(ids.size()) == limit) break;
    ids.push_back(r.id);
  }
  return ids;
}

bool Atlas::findNearest(const QString& text) {
  // First the cities one of whose names equals the folded text, keeping only the best ranked.
  if (const std::vector<int> named = citiesNamed(text, false, 1); !named.empty())
    return load(named.front());
  // Otherwise only the cities' own keys are searched, not the names table. When no key is at or
  // after the text, the search moves to the last city.
  const int id = firstId(QString("SELECT CodATP FROM AtlasM WHERE CidadeChave >= ?") + kOrder,
                         {foldPlaceName(text)});
  return id != 0 ? load(id) : last();
}

bool Atlas::findExact(const QString& text) {
  int caseless = 0;
  const std::vector<int> ranked = citiesNamed(text);
  for (int id : ranked) {
    for (const QString& name : namesOf(id)) {
      if (name == text) return load(id);
      // caseless keeps the first ranked id that matches regardless of case. The loop still goes
      // on, so an exact spelling in a lower-ranked city wins over it.
      if (caseless == 0 && name.compare(text, Qt::CaseInsensitive) == 0) caseless = id;
    }
  }
  if (caseless != 0) return load(caseless);
  // With neither kind of spelling match, the search falls back on the best-ranked folded match.
  return !ranked.empty() && load(ranked.front());
}

bool Atlas::moveTo(int cityId) { return load(cityId); }

bool Atlas::first() {
  const int id = firstId(QString("SELECT CodATP FROM AtlasM") + kOrder);
  return id != 0 && load(id);
}

bool Atlas::last() {
  const int id =
      firstId("SELECT CodATP FROM AtlasM ORDER BY CidadeChave DESC, CodATP DESC LIMIT 1");
  return id != 0 && load(id);
}

bool Atlas::moveBy(const char* sql) {
  // Without a current city, both next and prior go to the first city.
  if (!hasCity()) return first();
  // The row comparison orders by key first and then by id, so cities sharing a key are stepped
  // through by CodATP.
  const int id = firstId(sql, {cityKey_, city_.id});
  return id != 0 && load(id);
}

bool Atlas::next() {
  return moveBy(
      "SELECT CodATP FROM AtlasM WHERE (CidadeChave, CodATP) > (?, ?) "
      "ORDER BY CidadeChave, CodATP LIMIT 1");
}

bool Atlas::prior() {
  return moveBy(
      "SELECT CodATP FROM AtlasM WHERE (CidadeChave, CodATP) < (?, ?) "
      "ORDER BY CidadeChave DESC, CodATP DESC LIMIT 1");
}

int Atlas::cityCount() const { return firstId("SELECT COUNT(*) FROM AtlasM"); }

int Atlas::currentRow() const {
  if (!hasCity()) return -1;
  // The row number is the count of smaller keys plus the count of equal keys with a smaller id.
  // Ten smaller keys and two earlier cities with the same key give row 12.
  return firstId("SELECT COUNT(*) FROM AtlasM WHERE CidadeChave < ?", {cityKey_}) +
         firstId("SELECT COUNT(*) FROM AtlasM WHERE CidadeChave = ? AND CodATP < ?",
                 {cityKey_, city_.id});
}

bool Atlas::moveToRow(int row) {
  if (row < 0) return false;
  const int id =
      firstId("SELECT CodATP FROM AtlasM ORDER BY CidadeChave, CodATP LIMIT 1 OFFSET ?", {row});
  return id != 0 && load(id);
}

QString Atlas::placeLine() const {
  if (!hasCity()) return {};
  QStringList where;
  // Blank parts are dropped. With no state name the line reads "Lima  —  Peru", and with neither
  // part only the name is shown.
  for (const QString& part : {state_.name, country_.names[std::clamp(language_, 0, 6)]})
    if (!part.trimmed().isEmpty()) where << part.trimmed();
  return where.isEmpty() ? localName_
                         : localName_ + QStringLiteral("  \u2014  ") + where.join(", ");
}

AtlasPlace Atlas::currentPlace() const {
  // The zone is the state's standard zone, which is empty when the city has no state row.
  return {localName_, city_.latitude, city_.longitude, state_.standardZone};
}

int Atlas::addCity(const AtlasCity& city) {
  if (!cities_) return -1;
  // The name is cut before both the stored name and its key are made from it, so the key always
  // folds the stored name.
  const QString name = cutCharacters(city.name, 45);
  QSqlDatabase db = cities_->database();
  QSqlQuery q(db);
  q.prepare(
      "INSERT INTO AtlasM (Cidade, CidadeChave, LatD, LongD, Tipo, CodEst, FusoIANA) "
      "VALUES (?, ?, ?, ?, ?, ?, ?)");
  for (const QVariant& v : QVariantList{name, foldPlaceName(name), city.latitude, city.longitude,
                                        city.category, city.stateId, city.ianaZone})
    q.addBindValue(v);
  if (!db.transaction()) return -1;
  if (!q.exec()) {
    db.rollback();
    return -1;
  }
  // The id is read before the commit. The new city then becomes the current one, and the result of
  // load is ignored.
  const int id = q.lastInsertId().toInt();
  if (!db.commit()) return -1;
  load(id);
  return id;
}

bool Atlas::updateCity(const AtlasCity& city) {
  if (!cities_ || city.id <= 0) return false;
  const QString name = cutCharacters(city.name, 45);
  QSqlDatabase db = cities_->database();
  QSqlQuery q(db);
  q.prepare(
      "UPDATE AtlasM SET Cidade = ?, CidadeChave = ?, LatD = ?, LongD = ?, Tipo = ?, CodEst = ?, "
      "FusoIANA = ? WHERE CodATP = ?");
  for (const QVariant& v : QVariantList{name, foldPlaceName(name), city.latitude, city.longitude,
                                        city.category, city.stateId, city.ianaZone, city.id})
    q.addBindValue(v);
  if (!db.transaction()) return false;
  // An id that matches no row affects 0 rows, and the change is rolled back.
  if (!q.exec() || q.numRowsAffected() != 1) {
    db.rollback();
    return false;
  }
  return db.commit() && load(city.id);
}

bool Atlas::removeCity(int cityId) {
  if (!cities_) return false;
  // Whether the removed city is the current one is decided before the delete.
  const bool current = cityId == city_.id;
  QSqlDatabase db = cities_->database();
  QSqlQuery q(db);
  q.prepare("DELETE FROM AtlasM WHERE CodATP = ?");
  q.addBindValue(cityId);
  if (!db.transaction()) return false;
  if (!q.exec() || q.numRowsAffected() != 1) {
    db.rollback();
    return false;
  }
  if (!db.commit()) return false;
  // The names rows are deleted after the city's commit, outside any transaction, and the result is
  // not checked.
  if (names_) {
    QSqlQuery n(names_->database());
    n.prepare("DELETE FROM AtlasNomes WHERE CodATP = ?");
    n.addBindValue(cityId);
    n.exec();
  }
  // The key of the removed city still tells where its neighbours are.
  if (current && !next() && !prior()) {
    city_ = {};
    localName_.clear();
    state_ = {};
    country_ = {};
    cityKey_.clear();
  }
  return true;
}

QStringList Atlas::zoneList(const DomainTexts& texts) const {
  QStringList zones;
  if (zones_) {
    QSqlQuery q(zones_->database());
    q.setForwardOnly(true);
    // The zones are ordered by CodFuso, then by insertion order, and capped at 39 rows.
    if (q.exec("SELECT FusoSt FROM TabFuso ORDER BY CodFuso, rowid LIMIT 39"))
      while (q.next()) zones << q.value(0).toString();
  }
  // Item 0 always exists: it is the local-mean-time choice, even over an empty zone table.
  const QString localMeanTime =
      cutCharacters(QString::fromStdString(texts.text("Dif. Horaria")), 12);
  if (zones.isEmpty())
    zones << localMeanTime;
  else
    zones[0] = localMeanTime;
  return zones;
}

int Atlas::zoneIndex(const QStringList& zones, const QString& zoneText) {
  // Item 0 is never compared, so a zone text found nowhere maps to 0, local mean time. Among
  // duplicates, the last one wins.
  for (int i = static_cast<int>(zones.size()) - 1; i >= 1; --i)
    if (zones[i] == zoneText) return i;
  return 0;
}

}  // namespace velorin
