// The interchange files of the fixture database, byte for byte: tests/xml/data/*.xml. After a
// deliberate change of the format, VARDOLIN_UPDATE_GOLDEN=1 writes them anew (then read the
// difference before committing it).
#include <QFile>
#include <QTemporaryDir>

#include "XmlDbFixture.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include "support/TestPaths.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLImportExport.h"

using namespace xmltest;

namespace {

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The saved file with the program's name and version put back as placeholders.
QByteArray Normalized(QByteArray bytes) {
  bytes.replace("program=\"" + platform::ModuleBaseName().toUtf8() + "\"", "program=\"@PROGRAM@\"");
  bytes.replace("programVersion=\"" + platform::GetFileVersionText(1).toUtf8() + "\"", "programVersion=\"@VERSION@\"");
  return bytes;
}

void ExpectGolden(const QString& savedPath, const char* name) {
  const QByteArray actual = Normalized(ReadFile(savedPath));
  const QString goldenPath = testsupport::SourcePath(QStringLiteral("tests/xml/data/") + QLatin1String(name));
  if (qEnvironmentVariableIsSet("VARDOLIN_UPDATE_GOLDEN")) {
    QFile golden(goldenPath);
    ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
    golden.write(actual);
  }
  EXPECT_EQ(QString::fromUtf8(actual), QString::fromUtf8(ReadFile(goldenPath))) << name;
}

}  // namespace

class XmlGolden : public XmlDb {};

TEST_P(XmlGolden, UserItemsExport) {
  SaveFixtureItems();
  QTemporaryDir dir;
  CXMLImportExport engine;
  engine.AddUserNutrients();
  QString error;
  for (const int key : {kSaltKey, kFlourKey}) {
    auto ingredient = Load<CIngredient>(key, ObjIngredient);
    ASSERT_TRUE(engine.AddItem(ingredient.get(), conn, error)) << error.toStdString();
  }
  auto makers = MakersIngredient();
  ASSERT_TRUE(engine.AddItem(makers.get(), conn, error)) << error.toStdString();
  const QString path = dir.filePath(QStringLiteral("items.xml"));
  ASSERT_TRUE(engine.SaveToFile(path, error)) << error.toStdString();
  ExpectGolden(path, "items.xml");
}

TEST_P(XmlGolden, RecipeDocumentWithItsComponents) {
  SaveFixtureItems();
  QTemporaryDir dir;
  auto bread = Load<CRecipe>(kBreadKey, ObjRecipe);
  ASSERT_TRUE(bread);
  CXMLImportExport engine;
  QString error;
  const QString path = dir.filePath(QStringLiteral("bread.xml"));
  ASSERT_TRUE(engine.ExportDocument(bread.get(), conn, path, error)) << error.toStdString();
  ExpectGolden(path, "recipe.xml");
  EXPECT_FALSE(engine.ExportDocument(bread.get(), conn, dir.filePath(QStringLiteral("no/such/dir.xml")), error));
}

VARDOLIN_DB_TEST_SUITE(XmlGolden);
