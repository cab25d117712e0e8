/*
 * Checks the language table against the shipped build and against small tables made on the spot.
 * Keys are looked up in capitals, and each language reads its own column. A language outside the
 * columns falls back to Brazilian Portuguese. Name tables cut long texts to fixed widths, and a
 * missing key reads "XXXXX". On top of the table, the domain-text adapter, the technique-title
 * builder and caption application to a Qt object tree are exercised. Every lookup needs open() to
 * succeed first, then initialise() to pick the column.
 */
#include "data/language.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QVariant>

#include "config/temp_folder.h"
#include "data/captions.h"
#include "data/table_schemas.h"
#include "data/tables.h"
#include "data/technique_titles.h"

namespace velorin {
namespace {

using testing::TempFolder;

// The language table the build makes from data/lng.tsv.
const QString kBuiltLanguageFolder = VELORIN_BUILD_PROGRAM_DIR "_LNG";

// Opens the language table the build produced, once for each test; the test body reads it only
// after SetUp succeeds.
class ShippedTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, and lastError() is printed to
    // explain why the open failed.
    ASSERT_TRUE(lng.open(kBuiltLanguageFolder)) << lng.lastError().toStdString();
  }
  LanguageTable lng;
};

// The lookup capitalises the key, so any casing finds the same row. The answer is the stored text
// as written, so the mixed-case "Calcular" comes back unchanged. Blanks stay part of the key: "
// AC" and "AC" are separate rows.
TEST_F(ShippedTable, KeysAreLookedUpInCapitalsAndKeepALeadingBlank) {
  lng.initialise(kPortugueseBrazil);
  EXPECT_EQ(lng.text("calcular"), lng.text("CALCULAR"));
  EXPECT_EQ(lng.text("Calcular"), "Calcular");
  EXPECT_EQ(lng.text(" AC"), " a.C.");
  EXPECT_EQ(lng.text("AC"), "a.C.");
  // A key with no row gives the "XXXXX" marker, not an empty string.
  EXPECT_EQ(lng.text("no such key"), "XXXXX");
  EXPECT_EQ(lng.text("AC "), "XXXXX");  // a trailing blank is part of the key
}

TEST_F(ShippedTable, EachLanguageReadsItsOwnColumn) {
  // One expected word per column, indexed by language number. The loop assumes kLanguageCount is
  // no larger than these seven entries.
  const char* const house[] = {"Casa", "House", "Maison", "Casa", "Casa", "Casa", "Haus"};
  for (int language = 0; language < kLanguageCount; ++language) {
    lng.initialise(language);
    EXPECT_EQ(lng.language(), language);
    EXPECT_EQ(lng.text("Casa"), house[language]) << language;
  }
  // Name tables count from 1. Index 0, or one past the end (33 for bodies), gives an empty string
  // rather than "XXXXX".
  lng.initialise(kGerman);
  EXPECT_EQ(lng.name(NameTable::SignName, 1), "Widder");
  EXPECT_EQ(lng.name(NameTable::MonthName, 3), "März");
  EXPECT_EQ(lng.name(NameTable::WeekdayAbbreviation, 1), "So");
  EXPECT_EQ(lng.name(NameTable::BodyName, 32), "Südknoten");
  EXPECT_EQ(lng.name(NameTable::BodyName, 33), "");
  EXPECT_EQ(lng.name(NameTable::SignName, 0), "");
}

// A stored language without a column (7, 9, -1) is Brazilian Portuguese, never "XXXXX".
TEST_F(ShippedTable, ALanguageOutsideTheSevenIsPortuguese) {
  // Values outside the columns, whether above or negative, settle on Brazilian Portuguese.
  // language() then reports kPortugueseBrazil, not the stored value.
  for (int stored : {7, 9, -1}) {
    lng.initialise(stored);
    EXPECT_EQ(lng.language(), kPortugueseBrazil) << stored;
    EXPECT_EQ(lng.text("Casa"), "Casa") << stored;
    EXPECT_EQ(lng.name(NameTable::SignName, 1), "Áries") << stored;
  }
}

TEST_F(ShippedTable, DomainTextsSpeakTheCurrentLanguage) {
  lng.initialise(kFrench);
  LanguageDomainTexts texts(lng);
  EXPECT_EQ(texts.monthName(8), "Aoû");
  EXPECT_EQ(texts.signAbbreviation(1), "Be");
  EXPECT_EQ(texts.signName(12), "Poissons");
  EXPECT_EQ(texts.bodyName(10), "Pluton");
  EXPECT_EQ(texts.aspectName(4), "Carré");
  EXPECT_EQ(texts.aspectName(17), "");
  EXPECT_EQ(texts.text(" AC"), " av. J.-C.");
  EXPECT_EQ(texts.text("J(uliano)"), lng.text("J(uliano)").toStdString());
  EXPECT_EQ(texts.monthName(13), "");
}

// Expected titles are built from the same table lookups, so the test holds whatever the
// translation. Unknown variants, such as return body 8 or code 2, give an empty title.
TEST_F(ShippedTable, TechniqueTitles) {
  lng.initialise(kPortugueseBrazil);
  struct Case {
    TechniqueTitleParts parts;
    QString title;
  };
  // Shorthand so each expected title reads close to the key it comes from.
  auto t = [&](const char* key) { return lng.text(key); };
  const Case cases[] = {
      {{.code = 1}, t("Mapa Natal")},
      {{.code = 35}, t("Mapa Natal")},
      {{.code = 3, .harmonic = 7}, t("Harmonica") + " 7"},
      {{.code = 20, .returnBody = 2}, t("RevolucaoLua")},
      {{.code = 20, .returnBody = 8}, ""},
      {{.code = 40, .tableKind = 10}, t("TabelaDepilacao")},
      {{.code = 55, .direction = 1},
       t("Simbolica") + " " + t("Direta") + "  [" + t("Arco Solar") + "]"},
      {{.code = 53, .direction = 0},
       t("Simbolica") + " " + t("Conversa") + "  [" + t("Grau por ano") + "]"},
      {{.code = 60}, t("Direcoes Primarias") + " [" + t("Mundanas") + "]"},
      {{.code = 100, .phase = 2}, t("Lua Cheia")},
      {{.code = 101, .ingressBody = 2, .ingressSign = 4}, t("Ingresso - Lua em") + " Câncer"},
      {{.code = 103, .pairKey = 16 * 6 + 7}, t("Conjuncao") + "  Júpiter x Saturno"},
      {{.code = 103, .pairKey = 16 * 6}, t("DesenvAspPlan") + " - " + t("Marte a Plutao")},
      {{.code = 104}, t("DesenvAspPlan") + " - " + t("Marte a Plutao")},
      {{.code = 119}, t("Local Space")},
      {{.code = 2}, ""},
  };
  // Checks each title and also that no key it used was missing; the case code is printed on
  // failure.
  for (const Case& c : cases) {
    EXPECT_EQ(techniqueTitle(lng, c.parts), c.title) << c.parts.code;
    EXPECT_FALSE(c.title.contains("XXXXX")) << c.parts.code;
  }
}

// A table of our own, to see the name tables cut long translations.
class SmallTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lower-case file name is still found when the folder is opened.
    const QString path = QString::fromStdString(folder.file("lng.db"));  // any case
    ASSERT_TRUE(createTable(path, lngSchema(), nullptr));
    TableFile file(path);
    auto add = [&](const QString& key, const QString& pt, const QString& de) {
      ASSERT_TRUE(file.exec("INSERT INTO Lng (CodStr, PortuguesBrasil, Alemao) VALUES (?, ?, ?)",
                            {key, pt, de}))
          << file.lastError().toStdString();
    };
    // Month names keep 11 characters, so "Janeiro do ano" (14) becomes "Janeiro do ".
    add("MESE01", "Janeiro do ano", "Januar");            // 14 characters, capacity 11
    add("SIGA01", "Ári", "Wi");                           // capacity 2
    add("PLE14", "Parte da Fortuna", "Glückspunkt");      // 16 characters, capacity 15
    add("DIF. HORARIA", "Hora média local", "Ortszeit");  // the zone list keeps 12
    // Two rows share one key, and the lookup is expected to return the first.
    add("SÓ", "primeira", "erste");
    add("SÓ", "segunda", "zweite");
  }
  TempFolder folder;
};

TEST_F(SmallTable, NameTablesCutLongTranslations) {
  LanguageTable lng;
  ASSERT_TRUE(lng.open(QString::fromStdString(folder.path())));
  lng.initialise(kPortugueseBrazil);
  EXPECT_EQ(lng.name(NameTable::MonthName, 1), "Janeiro do ");
  EXPECT_EQ(lng.name(NameTable::SignAbbreviation, 1), "Ár");
  EXPECT_EQ(lng.name(NameTable::BodyName, 14), "Parte da Fortun");
  // The local-mean-time text keeps 12 characters: "Hora média local" becomes "Hora média l".
  EXPECT_EQ(lng.localMeanTimeText(), "Hora média l");
  EXPECT_EQ(lng.name(NameTable::MonthName, 2), "XXXXX");  // missing key
  EXPECT_EQ(lng.text("só"), "primeira");                  // the first of two rows answers
  // The row exists but its English cell is empty, so the answer is "" rather than the missing-key
  // marker.
  lng.initialise(kEnglish);                               // a column left empty
  EXPECT_EQ(lng.text("MesE01"), "");
}

// A folder without a table fails to open and leaves an error text. Every lookup after that, in any
// language, gives "XXXXX".
TEST(LanguageTable, WithoutATableEveryTextIsMissing) {
  TempFolder empty;
  LanguageTable lng;
  EXPECT_FALSE(lng.open(QString::fromStdString(empty.path())));
  EXPECT_FALSE(lng.lastError().isEmpty());
  lng.initialise(kEnglish);
  EXPECT_EQ(lng.text("Casa"), "XXXXX");
}

// Captions find their targets by object name, and an empty name means the window itself. The
// target kind picks the property: window title, text or tool tip. The fourth and fifth fields are
// a prefix and a suffix placed around the looked-up text.
TEST(Captions, ApplyByObjectName) {
  TempFolder folder;
  const QString path = QString::fromStdString(folder.file("Lng.DB"));
  ASSERT_TRUE(createTable(path, lngSchema(), nullptr));
  {
    TableFile file(path);
    for (const char* key : {"NOME", "LUA NOVA", "ENTRADA DE DADOS", "GRAUS", "CASA"})
      ASSERT_TRUE(
          file.exec("INSERT INTO Lng (CodStr, Ingles) VALUES (?, ?)", {key, QString("en:") + key}));
  }
  LanguageTable lng;
  ASSERT_TRUE(lng.open(QString::fromStdString(folder.path())));
  lng.initialise(kEnglish);

  // Dynamic properties stand in for the widgets' own.
  QObject window;
  window.setObjectName("TfEntDados");
  window.setProperty("windowTitle", "");
  // Children take the window as parent, so they are deleted with it. Each gets a dynamic property
  // that applyCaptions can set.
  auto child = [&](const char* name, const char* property) {
    auto* o = new QObject(&window);
    o->setObjectName(name);
    o->setProperty(property, "");
    return o;
  };
  QObject* name = child("LBNome", "text");
  QObject* newMoon = child("BTLuaNova", "toolTip");
  QObject* degrees = child("imGraus", "text");
  QObject* house = child("GradIndCasaPtMed", "text");

  const Caption list[] = {{"", CaptionTarget::Window, "Entrada de Dados"},
                          {"LBNome", CaptionTarget::Caption, "Nome"},
                          {"BTLuaNova", CaptionTarget::Hint, "Lua Nova"},
                          {"imGraus", CaptionTarget::Caption, "Graus", "&"},
                          {"GradIndCasaPtMed", CaptionTarget::Caption, "Casa", "", " "}};
  // Returns true because every named object exists and carries its property.
  EXPECT_TRUE(applyCaptions(window, list, lng));
  EXPECT_EQ(window.property("windowTitle").toString(), "en:ENTRADA DE DADOS");
  EXPECT_EQ(name->property("text").toString(), "en:NOME");
  EXPECT_EQ(newMoon->property("toolTip").toString(), "en:LUA NOVA");
  EXPECT_EQ(degrees->property("text").toString(), "&en:GRAUS");
  EXPECT_EQ(house->property("text").toString(), "en:CASA ");

  // A missing control, or one without the property, is reported; the rest is still set.
  const Caption wrong[] = {{"LBNada", CaptionTarget::Caption, "Nome"},
                           {"BTLuaNova", CaptionTarget::Caption, "Nome"},
                           {"LBNome", CaptionTarget::Caption, "Lua Nova"}};
  // Returns false for the unknown name and the missing property. The valid third entry is still
  // applied, overwriting the label set before.
  EXPECT_FALSE(applyCaptions(window, wrong, lng));
  EXPECT_EQ(name->property("text").toString(), "en:LUA NOVA");
}

}  // namespace
}  // namespace velorin
