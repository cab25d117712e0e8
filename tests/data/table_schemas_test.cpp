#include "data/table_schemas.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSqlQuery>

#include "data/program_paths.h"

namespace velorin {
namespace {

// The build lays out every table that start-up checks, with the fields and indexes of its
// schema, in the folder start-up looks in.
TEST(TableSchemas, TheBuildLaysOutEveryTableStartUpChecks) {
  const ProgramPaths paths(VELORIN_BUILD_PROGRAM_DIR);
  int checked = 0;
  for (const TableFolderInfo& folder : tableFolders()) {
    for (const char* name : folder.files) {
      const TableSchema* schema = schemaNamed(QFileInfo(name).completeBaseName());
      ASSERT_NE(schema, nullptr) << name;
      EXPECT_EQ(paths[folder.folder], paths.program() + schema->folderKey.toStdString() + "/");
      auto path = findFile(paths[folder.folder], name);
      ASSERT_TRUE(path) << name;

      TableFile file(QString::fromStdString(*path));
      QSqlQuery q(file.database());
      ASSERT_TRUE(q.exec(QString("PRAGMA table_info(\"%1\")").arg(schema->table()))) << name;
      QStringList columns, expected;
      while (q.next()) columns << q.value(1).toString();
      for (const FieldDef& f : schema->fields) expected << f.name;
      EXPECT_EQ(columns, expected) << name;

      ASSERT_TRUE(q.exec(QString("PRAGMA index_list(\"%1\")").arg(schema->table())));
      QStringList indexes;
      while (q.next()) indexes << q.value(1).toString();
      for (const IndexDef& index : schema->indexes)
        EXPECT_TRUE(indexes.contains(index.name)) << name << " " << index.name.toStdString();
      ++checked;
    }
  }
  EXPECT_EQ(checked, 13);
  // The atlas's names table is not checked at start-up (an atlas without it searches the
  // cities' own names), but the build lays it out too.
  EXPECT_EQ(allTableSchemas().size(), 14u);
  EXPECT_TRUE(findFile(paths[Folder::Atlas], "AtlasNomes.DB"));
}

TEST(TableSchemas, LanguageKeysAreStoredInCapitals) {
  const FieldDef* key = lngSchema().field("CodStr");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(fieldValue(*key, " ponto").toString(), " PONTO");
  EXPECT_EQ(fieldValue(*key, "Nível de acentuação longo").toString(), "NÍVEL DE ACENTUAÇÃO ");
  EXPECT_EQ(fieldValue(*lngSchema().field("Ingles"), "Mixed Case").toString(), "Mixed Case");
}

}  // namespace
}  // namespace velorin
