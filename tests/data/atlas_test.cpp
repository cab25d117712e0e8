/*
 * Tests the place atlas: small atlas tables are written into a temporary folder with fillTable,
 * opened through Atlas, and then searched, browsed, edited and read in several languages. The
 * fixtures fill the country, state and zone tables before opening. SmallAtlas adds its cities
 * through addCity, so the module writes its own search keys; NamedAtlas writes city rows and
 * alternate names straight into the tables. The last tests open the atlas folder made by the build
 * and check its keys, zones and Gregorian adoption dates against the same folding and zone rules.
 */
#include "data/atlas.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>
#include <QVariant>

#include "config/temp_folder.h"
#include "data/atlas_tables.h"
#include "data/language.h"
#include "data/tables.h"
#include "foundations/calendar.h"
#include "foundations/domain_texts.h"

namespace velorin {
namespace {

using testing::TempFolder;

// The atlas the build makes from data/atlas.
const QString kBuiltAtlasFolder = VELORIN_BUILD_PROGRAM_DIR "_ATP/";

// Domain texts that answer the key "Dif. Horaria" with the given text and every other key with a
// filler, so the zone tests see exactly what item 0 of the list receives.
class FixedTexts : public DefaultDomainTexts {
 public:
  explicit FixedTexts(std::string localMeanTime) : localMeanTime_(std::move(localMeanTime)) {}
  std::string text(std::string_view key) const override {
    return key == "Dif. Horaria" ? localMeanTime_ : "XXXXX";
  }

 private:
  std::string localMeanTime_;
};

// Creates the table file from its schema, then inserts every row inside one transaction. ASSERT
// here returns only from this helper, not from the calling test.
void fillTable(const QString& folder, const TableSchema& schema, const QString& columns,
               const std::vector<QVariantList>& rows) {
  const QString path = folder + schema.fileName;
  QString error;
  ASSERT_TRUE(createTable(path, schema, &error)) << error.toStdString();
  TableFile file(path);
  file.database().transaction();
  // One placeholder per column, counted as commas plus one. For example, "CodFuso, FusoSt,
  // FusoDec" gives "?, ?, ?", and "CodATP" gives "?".
  const QString marks =
      QString("?, ").repeated(static_cast<int>(columns.count(',')) + 1).chopped(2);
  for (const QVariantList& row : rows)
    ASSERT_TRUE(file.exec(
        QString("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(schema.table(), columns, marks), row))
        << file.lastError().toStdString();
  file.database().commit();
}

// A small atlas: two countries, four states, a dozen cities added through the module itself.
class SmallAtlas : public ::testing::Test {
 protected:
  // States point at country ids, and state 99 is deliberately absent. The zone table holds only
  // LMT and one standard zone.
  void SetUp() override {
    const QString dir = QString::fromStdString(temp.path());
    fillTable(dir, atlasCountrySchema(),
              "CodPais, PaisAbrev, PaisExt, PaisExtEN, PaisExtDE, DJGreg, ISO2",
              {{1, "BRA", "Brasil", "Brazil", "Brasilien", 2299160.5, "BR"},
               {2, "PRT", "Portugal", "Portugal", "Portugal", 2299160.5, "PT"},
               {3, "UKR", "Ucrânia", "Ukraine", "Ukraine", 2421638.5, "UA"}});
    fillTable(dir, atlasStateSchema(), "CodEst, EstAbrev, EstExt, CodPais, FusoPadrao",
              {{1, "SP", "São Paulo", 1, "03.00 W"},
               {2, "PE", "Pernambuco", 1, "03.00 W"},
               {3, "AM", "Amazonas", 1, "04.00 W"},
               {4, "LI", "Lisboa", 2, "00.00 GMT"},
               {5, "KV", "Kyiv", 3, "02.00 E"}});
    fillTable(dir, atlasZoneSchema(), "CodFuso, FusoSt, FusoDec",
              {{0, "LMT", 0.0}, {1, "03.00 W", 3.0}});
    // An empty city table. Every city then goes in through addCity below, which must store the
    // folded key that the searches use.
    fillTable(dir, atlasCitySchema(), "CodATP", {});
    ASSERT_TRUE(atlas.open(dir)) << atlas.lastError().toStdString();
    for (const AtlasCity& c : cities) ASSERT_GT(atlas.addCity(c), 0) << c.name.toStdString();
  }

  TempFolder temp;
  Atlas atlas;
  // Fields are id (0, so addCity assigns one), name, latitude (negative is south), longitude
  // (positive is west, negative east), category and state id.
  const std::vector<AtlasCity> cities = {
      {0, "São Paulo", -23.5475, 46.63611, 2, 1, "America/Sao_Paulo"},
      {0, "Santos", -23.96083, 46.33361, 3, 1, "America/Sao_Paulo"},
      {0, "São Paulo de Olivença", -3.37833, 68.8725, 3, 3, "America/Manaus"},
      {0, "Quixaba", -7.7225, 37.84556, 3, 2, "America/Recife"},
      {0, "Quixabá", -7.02222, 37.14583, 3, 2, "America/Recife"},
      {0, "Fernando de Noronha", -3.85071, 32.41997, 3, 2, "America/Noronha"},
      {0, "Ji-Paraná", -10.88528, 61.95167, 3, 3, "America/Porto_Velho"},
      {0, "Lisboa", 38.72509, 9.1498, 1, 4, "Europe/Lisbon"},
      {0, "Kyiv", 50.45, -30.5, 1, 5, "Europe/Kyiv"},
      {0, "Zürich", 47.36667, -8.55, 3, 99, "Europe/Zurich"},
      {0, "Aabenraa", 55.04434, -9.41741, 3, 99, "Europe/Copenhagen"},
  };
};

// findNearest folds the typed text and lands on the first folded name at or after it. "s" reaches
// Santos because "santos" sorts before "sao paulo". "" reaches the first city, and "zz" sorts past
// "zurich" onto the last.
TEST_F(SmallAtlas, NearestLandsOnTheFirstFoldedNameAtOrAfterTheText) {
  const struct {
    const char* typed;
    const char* city;
  } cases[] = {
      {"s", "Santos"},
      {"sao pau", "São Paulo"},
      {"SÃO PAULO", "São Paulo"},
      {"Sao Paulo d", "São Paulo de Olivença"},
      {"ji pa", "Ji-Paraná"},  // the hyphen reads as a blank
      {"ji-pa", "Ji-Paraná"},
      {"zu", "Zürich"},
      {"", "Aabenraa"},
      {"zz", "Zürich"},  // past the last name: the last city
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(atlas.findNearest(c.typed)) << c.typed;
    EXPECT_EQ(atlas.city().name, QString(c.city)) << c.typed;
  }
}

// Quixaba and Quixabá fold alike. The exact spelling picks between them, and "QUIXABA" matches
// neither spelling, so it lands on Quixaba.
TEST_F(SmallAtlas, ExactPrefersTheSpellingTypedAndKeepsThePositionWhenNotFound) {
  ASSERT_TRUE(atlas.findExact("sao paulo"));
  EXPECT_EQ(atlas.city().name, "São Paulo");
  ASSERT_TRUE(atlas.findExact("Quixabá"));
  // The latitude tells the two Quixabás apart, since they share the folded name.
  EXPECT_EQ(atlas.city().latitude, -7.02222);
  ASSERT_TRUE(atlas.findExact("QUIXABA"));
  EXPECT_EQ(atlas.city().name, "Quixaba");
  ASSERT_TRUE(atlas.findExact("quixabá"));
  EXPECT_EQ(atlas.city().name, "Quixabá");

  ASSERT_TRUE(atlas.findExact("Lisboa"));
  // A prefix is not an exact match. The failed searches leave the position on Lisboa.
  EXPECT_FALSE(atlas.findExact("São Paul"));
  EXPECT_FALSE(atlas.findExact("Lisbo"));
  EXPECT_EQ(atlas.city().name, "Lisboa");
}

// A city has no zone of its own: the place carries its state's standard zone.
TEST_F(SmallAtlas, ThePlaceTakesItsStatesZoneAndTheCountryFollows) {
  // The city's own IANA zone is kept but not used: the place zone comes from state PE.
  ASSERT_TRUE(atlas.findExact("Fernando de Noronha"));
  EXPECT_EQ(atlas.city().ianaZone, "America/Noronha");
  EXPECT_EQ(atlas.currentPlace().zone, "03.00 W");
  EXPECT_EQ(atlas.state().abbreviation, "PE");
  // Country names are indexed by language: index 0 holds PaisExt and index 6 holds PaisExtDE.
  EXPECT_EQ(atlas.country().names[0], "Brasil");
  EXPECT_EQ(atlas.country().names[6], "Brasilien");

  ASSERT_TRUE(atlas.findExact("Lisboa"));
  EXPECT_EQ(atlas.currentPlace().zone, "00.00 GMT");
  EXPECT_EQ(atlas.country().iso2, "PT");

  // A state that is not in the table leaves no zone and no country behind.
  ASSERT_TRUE(atlas.findExact("Zurich"));
  // Zürich's state id 99 has no row, so the place gets an empty zone and country id 0.
  EXPECT_EQ(atlas.currentPlace().zone, "");
  EXPECT_EQ(atlas.country().id, 0);
}

TEST_F(SmallAtlas, CoordinatesReadAsTheirTextForms) {
  ASSERT_TRUE(atlas.findExact("Kyiv"));
  // Longitude is three-digit degrees, minutes and seconds. For example, -30.5 becomes 030.30.00 E.
  EXPECT_EQ(atlas.currentPlace().longitudeText(), "030.30.00 E");
  EXPECT_EQ(atlas.currentPlace().latitudeText(), "50.27.00 N");
  ASSERT_TRUE(atlas.findExact("São Paulo"));
  // 46.63611° is 46° 38.1666', and 0.1666' is 10 s. Likewise 23.5475° is 23° 32.85', which gives
  // 51 s.
  EXPECT_EQ(atlas.currentPlace().longitudeText(), "046.38.10 W");
  EXPECT_EQ(atlas.currentPlace().latitudeText(), "23.32.51 S");
}

TEST_F(SmallAtlas, BrowsingFollowsTheFoldedOrder) {
  // Eleven cities, zero-based rows 0 to 10.
  ASSERT_EQ(atlas.cityCount(), static_cast<int>(cities.size()));
  ASSERT_TRUE(atlas.first());
  QStringList order{atlas.city().name};
  while (atlas.next()) order << atlas.city().name;
  EXPECT_EQ(order, QStringList({"Aabenraa", "Fernando de Noronha", "Ji-Paraná", "Kyiv", "Lisboa",
                                "Quixaba", "Quixabá", "Santos", "São Paulo",
                                "São Paulo de Olivença", "Zürich"}));
  // next at the end fails but leaves the position on the last row, 10.
  EXPECT_FALSE(atlas.next());
  EXPECT_EQ(atlas.currentRow(), 10);
  ASSERT_TRUE(atlas.prior());
  EXPECT_EQ(atlas.city().name, "São Paulo de Olivença");
  ASSERT_TRUE(atlas.moveToRow(6));
  EXPECT_EQ(atlas.city().name, "Quixabá");
  EXPECT_EQ(atlas.currentRow(), 6);
  // Row 11 is past the end, so moveToRow refuses it.
  EXPECT_FALSE(atlas.moveToRow(11));
  ASSERT_TRUE(atlas.first());
  EXPECT_FALSE(atlas.prior());
}

// updateCity must rewrite the folded key: the new name is found and the old one no longer is.
TEST_F(SmallAtlas, EditsKeepTheSearchKeyInStep) {
  ASSERT_TRUE(atlas.findExact("Santos"));
  AtlasCity renamed = atlas.city();
  renamed.name = "Guarujá";
  ASSERT_TRUE(atlas.updateCity(renamed));
  ASSERT_TRUE(atlas.findNearest("guaru"));
  EXPECT_EQ(atlas.city().name, "Guarujá");
  EXPECT_FALSE(atlas.findExact("Santos"));

  // Removing the current city moves to the next one, or to the prior one at the end.
  ASSERT_TRUE(atlas.findExact("Quixaba"));
  // The removed city was not last, so the position moves to the next city in folded order.
  ASSERT_TRUE(atlas.removeCity(atlas.city().id));
  EXPECT_EQ(atlas.city().name, "Quixabá");
  ASSERT_TRUE(atlas.findExact("Zürich"));
  ASSERT_TRUE(atlas.removeCity(atlas.city().id));
  // Zürich was last, so removal steps back to the prior city.
  EXPECT_EQ(atlas.city().name, "São Paulo de Olivença");
  EXPECT_FALSE(atlas.removeCity(9999));
}

// Cities with names in other languages: Lisbon, a small Lisboa of Brazil, a village Lisbona.
class NamedAtlas : public ::testing::Test {
 protected:
  // Tipo and population differ per city: Lisbon has Tipo 1 and the largest population. The name
  // table gives city 2 names in pt, de, br and an empty language code.
  void SetUp() override {
    const QString dir = QString::fromStdString(temp.path());
    fillTable(dir, atlasCountrySchema(), "CodPais, PaisExt", {{1, "Portugal"}, {2, "Brasil"}});
    fillTable(dir, atlasStateSchema(), "CodEst, CodPais, FusoPadrao",
              {{1, 1, "00.00 GMT"}, {2, 2, "03.00 W"}});
    fillTable(dir, atlasZoneSchema(), "CodFuso, FusoSt", {{0, "LMT"}});
    fillTable(dir, atlasCitySchema(), "CodATP, Cidade, CidadeChave, Tipo, CodEst, Populacao",
              {{1, "Lisboa", "lisboa", 3, 2, 3000},
               {2, "Lisbon", "lisbon", 1, 1, 517802},
               {3, "Lisbona", "lisbona", 4, 1, 0}});
    fillTable(dir, atlasNameSchema(), "CodATP, Idioma, Nome, NomeChave",
              {{2, "pt", "Lisboa", "lisboa"},
               {2, "de", "Lissabon", "lissabon"},
               {2, "", "Lisbonne", "lisbonne"},
               {2, "br", "Lisboa do Brasil", "lisboa do brasil"},
               {3, "pt", "Lisbona", "lisbona"}});
    ASSERT_TRUE(atlas.open(dir)) << atlas.lastError().toStdString();
  }
  TempFolder temp;
  Atlas atlas;
};

TEST_F(NamedAtlas, EveryNameFindsThePlaceAndTheCapitalRanksFirst) {
  // City 2 matches through its "pt" name and city 1 through its own name, and city 2 comes first.
  EXPECT_EQ(atlas.citiesNamed("LISBOA"), (std::vector<int>{2, 1}));
  EXPECT_EQ(atlas.citiesNamed("lissabon"), std::vector<int>{2});
  EXPECT_EQ(atlas.citiesNamed("Lisbonne"), std::vector<int>{2});  // found, never shown
  // A prefix search follows the folded order of the names that matched, each city once.
  EXPECT_EQ(atlas.citiesNamed("lis", true), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(atlas.citiesNamed("lis", true, 2), (std::vector<int>{2, 1}));

  // All three city keys begin "lisb", which sorts before "liss". The search therefore passes the
  // end of the city table and lands on the last city, Lisbona (id 3).
  ASSERT_TRUE(atlas.findNearest("lissab"));  // no name equals it: the folded order of "Cidade"
  EXPECT_EQ(atlas.city().id, 3);
  // "lissabon" equals the German alternate name, which leads to city 2.
  ASSERT_TRUE(atlas.findNearest("lissabon"));
  EXPECT_EQ(atlas.city().id, 2);
  ASSERT_TRUE(atlas.findExact("Lisboa"));
  EXPECT_EQ(atlas.city().id, 2);
}

TEST_F(NamedAtlas, TheCityIsShownInTheInterfaceLanguage) {
  const struct {
    int language;
    const char* shown;
  } cases[] = {{kPortugueseBrazil, "Lisboa do Brasil"}, {kPortuguesePortugal, "Lisboa"},
               {kGerman, "Lissabon"},         {kEnglish, "Lisbon"},
               {kFrench, "Lisbon"}};  // no French name in the table: the city's own
  // setLanguage changes only the shown name and the place's city text; city().name always stays
  // the table's own name.
  ASSERT_TRUE(atlas.moveTo(2));
  for (const auto& c : cases) {
    atlas.setLanguage(c.language);
    EXPECT_EQ(atlas.localName(), QString(c.shown)) << c.language;
    EXPECT_EQ(atlas.currentPlace().city, QString(c.shown)) << c.language;
    EXPECT_EQ(atlas.city().name, "Lisbon");
  }
}

// Removing city 2 also drops its alternate names, so "lisboa" now finds only city 1.
TEST_F(NamedAtlas, RemovingACityRemovesItsNamesAndAnAtlasWithoutNamesStillOpens) {
  ASSERT_TRUE(atlas.removeCity(2));
  EXPECT_EQ(atlas.citiesNamed("lissabon"), std::vector<int>{});
  EXPECT_EQ(atlas.citiesNamed("lisboa"), std::vector<int>{1});

  // With the name table file deleted, open still succeeds and searches fall back to the city names
  // alone.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(temp.path()) + atlasNameSchema().fileName));
  ASSERT_TRUE(atlas.open(QString::fromStdString(temp.path())));
  EXPECT_EQ(atlas.citiesNamed("lisbona"), std::vector<int>{3});
}

TEST(Atlas, OpenFailsWhenATableIsMissing) {
  TempFolder temp;
  const QString dir = QString::fromStdString(temp.path());
  // The zone table is left out. Each table is created with only its first field as the column list
  // and no rows.
  for (const TableSchema* s : {&atlasCitySchema(), &atlasStateSchema(), &atlasCountrySchema()})
    fillTable(dir, *s, s->fields[0].name, {});
  Atlas atlas;
  EXPECT_FALSE(atlas.open(dir));
  // The error names the missing zone table. A failed open leaves the atlas closed and searches
  // false.
  EXPECT_TRUE(atlas.lastError().contains("TabFuso.DB"));
  EXPECT_FALSE(atlas.isOpen());
  EXPECT_FALSE(atlas.findNearest("a"));
}

// The lists take at most 39 rows from the zone table; item 0 is the translated local mean time.
TEST(AtlasZones, AFiftyRowTableGivesThirtyNineItemsWithItemZeroTranslated) {
  TempFolder temp;
  const QString dir = QString::fromStdString(temp.path());
  for (const TableSchema* s : {&atlasCitySchema(), &atlasStateSchema(), &atlasCountrySchema()})
    fillTable(dir, *s, s->fields[0].name, {});
  std::vector<QVariantList> rows;
  // Row i holds (i % 13) hours west, zero-padded, and row 0 holds LMT. For example, row 27 gives
  // "01.00 W" and row 38 gives "12.00 W".
  for (int i = 0; i < 50; ++i)
    rows.push_back({i, i == 0 ? QString("LMT") : QString("%1.00 W").arg(i % 13, 2, 10, QChar('0')),
                    static_cast<double>(i % 13)});
  fillTable(dir, atlasZoneSchema(), "CodFuso, FusoSt, FusoDec", rows);
  Atlas atlas;
  ASSERT_TRUE(atlas.open(dir)) << atlas.lastError().toStdString();

  const QStringList zones = atlas.zoneList(FixedTexts("Diferença horária local"));
  ASSERT_EQ(zones.size(), 39);
  // Item 0 is the translated text cut to twelve characters.
  EXPECT_EQ(zones[0], "Diferença ho");  // twelve characters
  EXPECT_EQ(zones[1], "01.00 W");
  EXPECT_EQ(zones[38], "12.00 W");  // row 38; rows 39 to 49 are left out

  // Equal texts: the last one wins; a text not in the list, or only at item 0, selects item 0.
  EXPECT_EQ(Atlas::zoneIndex(zones, "01.00 W"), 27);
  EXPECT_EQ(Atlas::zoneIndex(zones, "12.00 W"), 38);
  EXPECT_EQ(Atlas::zoneIndex(zones, "05.30 E"), 0);
  EXPECT_EQ(Atlas::zoneIndex(zones, "Diferença ho"), 0);
  // A translation shorter than twelve characters is kept whole.
  EXPECT_EQ(atlas.zoneList(FixedTexts("Dif. Hor."))[0], "Dif. Hor.");
}

TEST(AtlasZones, AnEmptyZoneTableStillOffersLocalMeanTime) {
  TempFolder temp;
  const QString dir = QString::fromStdString(temp.path());
  // Every atlas table, the name table included, is created empty.
  for (const TableSchema* s : atlasTableSchemas()) fillTable(dir, *s, s->fields[0].name, {});
  Atlas atlas;
  ASSERT_TRUE(atlas.open(dir));
  EXPECT_EQ(atlas.zoneList(FixedTexts("Dif. Horaria")), QStringList{"Dif. Horaria"});
}

// Hyphens become blanks, the typographic apostrophe becomes ASCII, ß becomes ss, and stroked or
// ligature letters lose their marks. Greek stays Greek, only lowercased and unaccented.
TEST(PlaceNames, FoldDropsAccentsCaseAndSpellingMarks) {
  EXPECT_EQ(foldPlaceName("São Paulo"), "sao paulo");
  EXPECT_EQ(foldPlaceName("SÃO PAULO"), "sao paulo");
  EXPECT_EQ(foldPlaceName("Ji-Paraná"), "ji parana");
  EXPECT_EQ(foldPlaceName("Olho d’Água"), "olho d'agua");
  EXPECT_EQ(foldPlaceName("Straße"), "strasse");
  EXPECT_EQ(foldPlaceName("Łódź"), "lodz");
  EXPECT_EQ(foldPlaceName("Øster Æbelø"), "oster aebelo");
  EXPECT_EQ(foldPlaceName("İstanbul"), "istanbul");
  EXPECT_EQ(foldPlaceName("Αθήνα"), "αθηνα");
}

// ---- The shipped atlas.

class ShippedAtlas : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(atlas.open(kBuiltAtlasFolder)) << atlas.lastError().toStdString();
  }
  Atlas atlas;
};

TEST_F(ShippedAtlas, TypingSaoPauPositionsOnTheCapitalOfSaoPaulo) {
  // Checks the built atlas end to end: search, category, state, zone, coordinate text and country
  // code.
  ASSERT_TRUE(atlas.findNearest("sao pau"));
  EXPECT_EQ(atlas.city().name, "São Paulo");
  EXPECT_EQ(atlas.city().category, 2);
  EXPECT_EQ(atlas.state().abbreviation, "SP");
  EXPECT_EQ(atlas.currentPlace().zone, "03.00 W");
  EXPECT_EQ(atlas.currentPlace().latitudeText(), "23.32.51 S");
  EXPECT_EQ(atlas.country().iso3, "BRA");
  ASSERT_TRUE(atlas.findExact("Brasilia"));
  EXPECT_EQ(atlas.city().name, "Brasília");
  EXPECT_EQ(atlas.city().category, 1);
}

// Municipalities that the world gazetteer lacks or spells otherwise, with their states.
TEST_F(ShippedAtlas, BrazilsMunicipalitiesAreThereWithTheirOfficialNames) {
  const struct {
    const char* name;
    const char* state;
    const char* zone;
  } cases[] = {
      {"Graça Aranha", "MA", "03.00 W"},       {"Serra Caiada", "RN", "03.00 W"},
      {"Florínea", "SP", "03.00 W"},           {"Mogi Mirim", "SP", "03.00 W"},
      {"Colônia Leopoldina", "AL", "03.00 W"}, {"Poxoréu", "MT", "04.00 W"},
      {"Rio Branco", "AC", "05.00 W"},         {"Manaus", "AM", "04.00 W"},
  };
  // findExact may stop on a same-named city in another state or country. The loop walks forward
  // while the folded name stays equal, until the expected state is reached.
  for (const auto& c : cases) {
    ASSERT_TRUE(atlas.findExact(c.name)) << c.name;
    bool found = atlas.state().abbreviation == c.state && atlas.country().iso2 == "BR";
    // Another place of the same name may come first: walk the equal names.
    const QString key = foldPlaceName(c.name);
    while (!found && atlas.next() && foldPlaceName(atlas.city().name) == key)
      found = atlas.city().name == c.name && atlas.state().abbreviation == c.state;
    ASSERT_TRUE(found) << c.name;
    EXPECT_EQ(atlas.currentPlace().zone, c.zone) << c.name;
  }
}

// DJGreg must equal the Julian day at 0h of the first Gregorian date, and every one of these
// countries must carry a note in Obs.
TEST(ShippedAtlasTables, GregorianAdoptionByCountry) {
  TableFile file(kBuiltAtlasFolder + "Paises.DB");
  const struct {
    const char* iso2;
    int day, month, year;
  } cases[] = {
      {"ES", 15, 10, 1582}, {"PT", 15, 10, 1582}, {"IT", 15, 10, 1582}, {"BR", 15, 10, 1582},
      {"FR", 20, 12, 1582}, {"GB", 14, 9, 1752},  {"US", 14, 9, 1752},  {"SE", 1, 3, 1753},
      {"RU", 14, 2, 1918},  {"GR", 1, 3, 1923},   {"JP", 1, 1, 1873},
  };
  for (const auto& c : cases) {
    QSqlQuery q(file.database());
    q.prepare("SELECT DJGreg, Obs FROM Paises WHERE ISO2 = ?");
    q.addBindValue(c.iso2);
    ASSERT_TRUE(q.exec() && q.next()) << c.iso2;
    // Exact equality holds only because both sides come from the same date and julianDayAt0h.
    EXPECT_EQ(q.value(0).toDouble(), julianDayAt0h(c.day, c.month, c.year)) << c.iso2;
    EXPECT_FALSE(q.value(1).toString().isEmpty()) << c.iso2;
  }
}

// The build writes the folded key; the program folds typed text. Both must agree on every
// name, or a city could never be found by typing its name.
TEST(ShippedAtlasTables, EveryStoredKeyIsTheFoldOfItsName) {
  TableFile file(kBuiltAtlasFolder + "AtlasM.DB");
  QSqlQuery q(file.database());
  q.setForwardOnly(true);
  ASSERT_TRUE(q.exec("SELECT Cidade, CidadeChave FROM AtlasM"));
  int rows = 0, wrong = 0;
  while (q.next()) {
    ++rows;
    // Counts every mismatch but reports only the first five names.
    if (foldPlaceName(q.value(0).toString()) != q.value(1).toString() && ++wrong <= 5)
      ADD_FAILURE() << q.value(0).toString().toStdString();
  }
  // Guards against an empty or truncated build passing the test by having no rows.
  EXPECT_GT(rows, 150000);
  EXPECT_EQ(wrong, 0);
}

TEST(ShippedAtlasTables, EveryStandardZoneAndListedZoneIsAZoneText) {
  TableFile states(kBuiltAtlasFolder + "Estados.DB");
  QSqlQuery q(states.database());
  ASSERT_TRUE(q.exec("SELECT FusoPadrao FROM Estados"));
  while (q.next()) ASSERT_TRUE(validZoneText(q.value(0).toString().toStdString()));

  Atlas atlas;
  ASSERT_TRUE(atlas.open(kBuiltAtlasFolder));
  const QStringList zones = atlas.zoneList(FixedTexts("Dif. Horaria"));
  ASSERT_EQ(zones.size(), 39);
  // Item 0 is the translated local mean time, not a zone text, so checking starts at item 1.
  for (int i = 1; i < zones.size(); ++i) EXPECT_TRUE(validZoneText(zones[i].toStdString())) << i;
  // Each of these zones must appear exactly once among the 39 items.
  EXPECT_EQ(zones.count("03.00 W"), 1);
  EXPECT_EQ(zones.count("05.45 E"), 1);
}

}  // namespace
}  // namespace velorin
