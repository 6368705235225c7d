// The food sources of tree nuts, fish and crustacean shellfish, and a group of the user's, by every
// route that makes or carries their groups (Modify Database, an interchange file, an export read back into a database that
// lacks them), in every statement language and label kind, on both backends: the "Contains"
// statement names the source in the language's own text, as the rule written apart below has it.
// And the routes' edges: a group the database already holds with other texts, a folder a file
// makes below an allergen named by its sources, and such a folder an earlier release made.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <set>

#include "XmlDbFixture.h"
#include "app/MaintenanceButtons.h"
#include "app/MaintenanceServices.h"
#include "app/ModifyEntryPresenter.h"
#include "database/PersistDelete.h"
#include "food/AllergenStatement.h"
#include "labeloptions/LabelOption.h"
#include "reference/GroupInfo.h"
#include "support/TestPaths.h"
#include "util/GroupKeys.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLImportExport.h"

using namespace xmltest;

namespace {

constexpr int kNutsKey = 2000111;

// A food source as a user names it, in the three statement languages.
struct Source {
  int allergen;
  const char* english;
  const char* french;
  const char* spanish;
  const char* Text(int language) const { return language == 2 ? french : language == 3 ? spanish : english; }
};
// The sources of the three allergens named by them, and a group of the user's right below Allergens.
const Source kSources[] = {{kTreeNutsGroupKey, "Almonds", "Amandes", "Almendras"},
                           {kFishGroupKey, "Cod", "Morue", "Bacalao"},
                           {kCrustaceanShellfishGroupKey, "Shrimp", "Crevettes", "Camarones"},
                           {kAllergenRootKey, "Mustard", "Moutarde", "Mostaza"}};

enum class Route { ModifyDatabase, XmlImport, XmlExportThenImport };
const struct {
  Route route;
  const char* name;
} kRoutes[] = {{Route::ModifyDatabase, "Modify Database"},
               {Route::XmlImport, "XML import"},
               {Route::XmlExportThenImport, "XML export, then import into a database without the group"}};

// The label kinds by their country; a statement is the same whatever the country, in each language.
const struct {
  int country;
  const char* name;
} kLabelKinds[] = {{0, "United States"}, {1, "Canada, bilingual"}};

// The rule, written apart from the program: "Contains" in the language, then the source's own text
// in that language.
QString ExpectedStatement(const Source& source, int language) {
  static const char* const kHeadings[] = {"Contains ", "Contient ", "Contiene "};
  return QString::fromUtf8(kHeadings[language - 1]) + QString::fromUtf8(source.Text(language)) + QLatin1Char('.');
}

// The allergen's name in the path of a file.
QString AllergenName(int key) {
  switch (key) {
    case kFishGroupKey:
      return QStringLiteral("Fish");
    case kCrustaceanShellfishGroupKey:
      return QStringLiteral("Crustacean Shellfish");
    default:
      return QStringLiteral("Tree Nuts");
  }
}

// An ingredient element holding the group paths given (each the Group elements below Allergens),
// free of the eight of 2004 by their stored rows.
QByteArray IngredientFile(const QString& name, const QStringList& paths) {
  QString groups;
  for (const char* allergen :
       {"Milk", "Eggs", "Fish", "Crustacean Shellfish", "Tree Nuts", "Peanuts", "Wheat", "Soybeans"})
    groups += QStringLiteral(
                  "<Group groupName=\"Allergens\" groupIsFolder=\"true\"><Group groupName=\"%1\" "
                  "groupIsFolder=\"false\"/></Group>")
                  .arg(QLatin1String(allergen));
  for (const QString& path : paths)
    groups += QStringLiteral("<Group groupName=\"Allergens\" groupIsFolder=\"true\">%1</Group>").arg(path);
  return QStringLiteral(
             "<data><ingredient description=\"%1\" primaryKey=\"%2\" version=\"2.2.0\"><GroupData>%3"
             "</GroupData><Yield cookedYield=\"100.000000\" percentRefuse=\"0.000000\" yieldKey=\"1\">"
             "<measure gramWeight=\"100.000000\" measureKey=\"5\" quantity=\"1.000000\"/></Yield>"
             "</ingredient></data>")
      .arg(name)
      .arg(kNutsKey)
      .arg(groups)
      .toUtf8();
}

QString SourceStep(const Source& source, bool texts = true) {
  const QString textAttributes = texts ? QStringLiteral(" groupFrenchText=\"%1\" groupSpanishText=\"%2\"")
                                             .arg(QString::fromUtf8(source.french), QString::fromUtf8(source.spanish))
                                       : QString();
  const QString step = QStringLiteral("<Group groupName=\"%1\" groupIsFolder=\"false\"%2/>")
                           .arg(QString::fromUtf8(source.english), textAttributes);
  if (source.allergen == kAllergenRootKey) return step;
  return QStringLiteral("<Group groupName=\"%1\" groupIsFolder=\"true\">%2</Group>")
      .arg(AllergenName(source.allergen), step);
}

}  // namespace

class AllergenSourceRoutes : public XmlDb {
 protected:
  void SetUp() override {
    XmlDb::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ReloadTrees();
  }
  void TearDown() override {
    ClearAllergenGroupTree();
    XmlDb::TearDown();
  }

  // The trees as a new run of the program reads them.
  void ReloadTrees() {
    ClearBaseFoodGroupTree(true);
    ClearAllergenGroupTree();
    CLongVector types;
    types.Add(kAllergenGroupType);
    QString error;
    ASSERT_TRUE(LoadPrimaryAllergenGroup(conn, types, error)) << error.toStdString();
  }

  // New in the Allergens page of Modify Database, below the source's allergen, with its French and
  // Spanish descriptions; the group's key.
  int MakeInModifyDatabase(const Source& source) {
    CModifyEntryPresenter entry(CModifyEntryPresenter::Allergen, true, static_cast<const CBaseFoodGroupInfo*>(nullptr));
    entry.SetName(QString::fromUtf8(source.english));
    entry.SetDescription(2, QString::fromUtf8(source.french));
    entry.SetDescription(3, QString::fromUtf8(source.spanish));
    EXPECT_TRUE(entry.Accept().isEmpty());
    CBaseFoodGroupInfo group;
    entry.CopyTo(group);
    maintenance::SetUpNewAllergen(group, entry.GetName(), false, source.allergen);
    group.SetKey(-1);
    const CMaintenanceResult result = maintenance::SaveAllergen(conn, group, nullptr);
    EXPECT_EQ(result.code, 0) << result.reason.toStdString() << " " << result.details.toStdString();
    return group.GetKey();
  }

  // An ingredient free of the eight of 2004 and in the group of the key, saved.
  void SaveNutsHolding(int groupKey) {
    auto nuts = IngredientBuilder(kNutsKey)
                    .Name(QStringLiteral("Trail Mix"))
                    .Basis(100)
                    .Measure(1, kHundredGrams, 100)
                    .With([groupKey](CIngredient& item) {
                      for (int key = 401; key <= 408; ++key) item.SetGroup(key, false);
                      item.SetGroup(groupKey, true);
                    })
                    .Build();
    Save(*nuts);
  }

  bool Import(const QByteArray& xml) {
    engine = std::make_unique<CXMLImportExport>();
    QString error;
    EXPECT_TRUE(CXMLDataDocument().LoadBytes(xml, engine->GetRootNode(), kAllTypes, error)) << error.toStdString();
    return engine->Import(ImportReplace, conn, nullptr);
  }

  QByteArray Export(int key) {
    auto item = Load<CIngredient>(key, ObjIngredient);
    if (!item) return {};
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("nuts.xml"));
    CXMLImportExport writer;
    QString error;
    EXPECT_TRUE(writer.ExportDocument(item.get(), conn, path, error)) << error.toStdString();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }

  // The statement of a recipe of the ingredient (the recipe itself free of the eight of 2004)
  // under a label of the country, in the language.
  QString RecipeStatement(int country, int language) {
    auto recipe = RecipeBuilder()
                      .Name(QStringLiteral("Granola"))
                      .Servings(1)
                      .Item(Load<CIngredient>(kNutsKey, ObjIngredient), 100, kGram)
                      .With([country](CRecipe& r) {
                        for (int key = 401; key <= 408; ++key) r.SetGroup(key, false, true);
                        r.SetLabelOption(CreateLabelOption(country, 0));
                      })
                      .Build();
    return recipe->GetAllergenStatementText(language, false);
  }

  std::unique_ptr<CXMLImportExport> engine;
};

TEST_P(AllergenSourceRoutes, EverySourceNamesItselfInEveryLanguageByEveryRoute) {
  for (const auto& route : kRoutes) {
    for (const Source& source : kSources) {
      SCOPED_TRACE(std::string(route.name) + ", " + source.english);
      QString ignored;
      CPersist::DeleteIngredient(conn, kNutsKey, ignored);
      switch (route.route) {
        case Route::ModifyDatabase:
          SaveNutsHolding(MakeInModifyDatabase(source));
          break;
        case Route::XmlImport:
          ASSERT_TRUE(Import(IngredientFile(QStringLiteral("Trail Mix"), {SourceStep(source)})));
          EXPECT_TRUE(engine->GetLogLines().isEmpty()) << engine->GetLogLines().join('\n').toStdString();
          break;
        case Route::XmlExportThenImport: {
          const int made = MakeInModifyDatabase(source);
          SaveNutsHolding(made);
          ReloadTrees();
          const QByteArray file = Export(kNutsKey);
          // The file carries the source's texts beside its name.
          EXPECT_TRUE(file.contains(QByteArray("groupFrenchText=\"") + source.french + '"')) << file.toStdString();
          EXPECT_TRUE(file.contains(QByteArray("groupSpanishText=\"") + source.spanish + '"')) << file.toStdString();
          // The database the file is read into has neither the item nor the group.
          CPersist::DeleteIngredient(conn, kNutsKey, ignored);
          CBaseFoodGroupInfo group;
          group.SetKey(made);
          group.SetGroupType(kAllergenGroupType);
          ASSERT_EQ(group.RemoveFromDB(conn, ignored), 0) << ignored.toStdString();
          ReloadTrees();
          ASSERT_TRUE(Import(file));
          EXPECT_TRUE(engine->GetLogLines().isEmpty()) << engine->GetLogLines().join('\n').toStdString();
          break;
        }
      }
      ReloadTrees();
      auto nuts = Load<CIngredient>(kNutsKey, ObjIngredient);
      ASSERT_TRUE(nuts);
      for (int language = 1; language <= 3; ++language) {
        EXPECT_EQ(CAllergenStatement(*nuts).GetContainsText(language, true, false, 0),
                  ExpectedStatement(source, language))
            << "ingredient, language " << language;
        for (const auto& kind : kLabelKinds)
          EXPECT_EQ(RecipeStatement(kind.country, language), ExpectedStatement(source, language))
              << kind.name << ", language " << language;
      }
      // Named, the source leaves no notice that it is missing.
      EXPECT_TRUE(CAllergenStatement(*nuts).GetSourceNotices(QStringLiteral("Granola")).isEmpty());
      // The next route starts without the group.
      std::vector<CBaseFoodGroupInfo*> groups;
      CollectAllergenGroups(groups, kAllergenRootKey);
      for (const CBaseFoodGroupInfo* group : groups)
        if (group->GetParentKey() == source.allergen && group->GetName() == QLatin1String(source.english)) {
          CBaseFoodGroupInfo gone;
          gone.SetKey(group->GetKey());
          gone.SetGroupType(kAllergenGroupType);
          ASSERT_EQ(gone.RemoveFromDB(conn, ignored), 0);
        }
      ReloadTrees();
    }
  }
}

// A group the database holds keeps its own texts; where the file's differ, the import's log names
// the group, the language and both texts, and the statement reads the database's.
TEST_P(AllergenSourceRoutes, AGroupTheDatabaseHoldsKeepsItsTextsAndTheLogNamesTheFilesOthers) {
  const Source& almonds = kSources[0];
  MakeInModifyDatabase({almonds.allergen, almonds.english, "Amande douce", almonds.spanish});
  ReloadTrees();
  ASSERT_TRUE(Import(IngredientFile(QStringLiteral("Trail Mix"), {SourceStep(almonds)})));
  EXPECT_EQ(engine->GetLogLines(),
            QStringList{QStringLiteral(
                "Trail Mix : the allergen group \"Almonds\" keeps its French text of the database (\"Amande douce\"); "
                "the file's \"Amandes\" is not kept (Database > Modify Database, Allergens changes it).")});
  ReloadTrees();
  auto nuts = Load<CIngredient>(kNutsKey, ObjIngredient);
  ASSERT_TRUE(nuts);
  EXPECT_EQ(CAllergenStatement(*nuts).GetContainsText(2, true, false, 0), QStringLiteral("Contient Amande douce."));
  EXPECT_EQ(CAllergenStatement(*nuts).GetContainsText(3, true, false, 0), QStringLiteral("Contiene Almendras."));

  // A file without texts, or with the same ones, says nothing.
  ASSERT_TRUE(Import(IngredientFile(QStringLiteral("Trail Mix"), {SourceStep(almonds, false)})));
  EXPECT_TRUE(engine->GetLogLines().isEmpty()) << engine->GetLogLines().join('\n').toStdString();
}

// A source is found as one of its allergen's before a group of another tree of the same name: the
// food group "Shrimp" does not take the allergen's membership.
TEST_P(AllergenSourceRoutes, ASourceIsFoundBeforeAFoodGroupOfItsName) {
  CBaseFoodGroupInfo foodGroup(-1, QStringLiteral("Shrimp"), false, 1);
  foodGroup.SetParentKey(210000);
  QString error;
  ASSERT_EQ(foodGroup.SaveToDB(conn, error), 0) << error.toStdString();
  const Source& shrimp = kSources[2];
  const int source = MakeInModifyDatabase(shrimp);
  ReloadTrees();
  ASSERT_TRUE(Import(IngredientFile(QStringLiteral("Trail Mix"), {SourceStep(shrimp)})));
  auto item = Load<CIngredient>(kNutsKey, ObjIngredient);
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->IsGroupMember(source));
  EXPECT_FALSE(item->IsGroupMember(foodGroup.GetKey()));
  ReloadTrees();
  EXPECT_EQ(CAllergenStatement(*item).GetContainsText(1, true, false, 0), QStringLiteral("Contains Shrimp."));
}

// A folder below an allergen named by its sources is not made (Modify Database makes none): the
// log says so, and the groups inside it become sources of the allergen, in the statement too; a
// path ending in such a folder puts the item in no group.
TEST_P(AllergenSourceRoutes, AFilesFolderBelowTreeNutsIsNotMadeAndItsGroupsBecomeSources) {
  const QStringList folder{
      QStringLiteral("<Group groupName=\"Tree Nuts\" groupIsFolder=\"false\"><Group groupName=\"Nuts from trees\" "
                     "groupIsFolder=\"true\"><Group groupName=\"Almonds\" groupIsFolder=\"false\" "
                     "groupFrenchText=\"Amandes\"/></Group></Group>"),
      QStringLiteral("<Group groupName=\"Tree Nuts\" groupIsFolder=\"false\"><Group groupName=\"Empty folder\" "
                     "groupIsFolder=\"true\"/></Group>")};
  ASSERT_TRUE(Import(IngredientFile(QStringLiteral("Trail Mix"), folder)));
  EXPECT_EQ(engine->GetLogLines(),
            (QStringList{QStringLiteral("Trail Mix : the folder \"Nuts from trees\" below \"Tree Nuts\" is not made: a "
                                        "group below Tree Nuts is a food source and holds no other group; the groups "
                                        "inside it are taken as sources of Tree Nuts."),
                         QStringLiteral("Trail Mix : the folder \"Empty folder\" below \"Tree Nuts\" is not made: a "
                                        "group below Tree Nuts is a food source and holds no other group; the groups "
                                        "inside it are taken as sources of Tree Nuts.")}));
  ReloadTrees();
  CBaseFoodGroupInfo stored;
  for (const QString& name : {QStringLiteral("Nuts from trees"), QStringLiteral("Empty folder")})
    EXPECT_FALSE(CBaseFoodGroupInfo::GroupExists(conn, name, kAllergenGroupType)) << name.toStdString();
  auto nuts = Load<CIngredient>(kNutsKey, ObjIngredient);
  ASSERT_TRUE(nuts);
  EXPECT_EQ(CAllergenStatement(*nuts).GetContainsText(1, true, false, 0), QStringLiteral("Contains Almonds."));
  EXPECT_EQ(CAllergenStatement(*nuts).GetContainsText(2, true, false, 0), QStringLiteral("Contient Amandes."));
  const CBaseFoodGroupInfo* almonds = nullptr;
  std::vector<CBaseFoodGroupInfo*> groups;
  CollectAllergenGroups(groups, kAllergenRootKey);
  for (const CBaseFoodGroupInfo* group : groups)
    if (group->GetName() == QStringLiteral("Almonds")) almonds = group;
  ASSERT_NE(almonds, nullptr);
  EXPECT_EQ(almonds->GetParentKey(), kTreeNutsGroupKey);
}

// A folder that a file read by an earlier release made below Tree Nuts, and a group below a source:
// the sources inside are read as sources of the allergen, so the statement names them.
TEST_P(AllergenSourceRoutes, SourcesAnEarlierReleaseHidInAFolderAreReadAsSources) {
  QString error;
  CBaseFoodGroupInfo folder(-1, QStringLiteral("Nuts from trees"), true, kAllergenGroupType);
  folder.SetParentKey(kTreeNutsGroupKey);
  ASSERT_EQ(folder.SaveToDB(conn, error), 0) << error.toStdString();
  CBaseFoodGroupInfo almonds(-1, QStringLiteral("Almonds"), false, kAllergenGroupType);
  almonds.SetParentKey(folder.GetKey());
  almonds.SetAllergenText(1, QStringLiteral("Almonds"));
  almonds.SetAllergenText(2, QStringLiteral("Amandes"));
  ASSERT_EQ(almonds.SaveToDB(conn, error), 0) << error.toStdString();
  CBaseFoodGroupInfo marcona(-1, QStringLiteral("Marcona"), false, kAllergenGroupType);
  marcona.SetParentKey(almonds.GetKey());
  ASSERT_EQ(marcona.SaveToDB(conn, error), 0) << error.toStdString();
  SaveNutsHolding(almonds.GetKey());
  ReloadTrees();
  auto nuts = Load<CIngredient>(kNutsKey, ObjIngredient);
  ASSERT_TRUE(nuts);
  nuts->SetGroup(marcona.GetKey(), true);
  EXPECT_EQ(CAllergenStatement(*nuts).GetContainsText(2, true, false, 0), QStringLiteral("Contient Amandes, Marcona."));
  EXPECT_TRUE(CAllergenStatement(*nuts).GetSourceNotices(QStringLiteral("Trail Mix")).isEmpty());
}

VARDOLIN_DB_TEST_SUITE(AllergenSourceRoutes);

// Every place of the program that gives an allergen group its texts, and every place that carries
// them out of the database, is a route of the table above or of the statement itself: a new one
// fails here until the table says how its texts reach the statement.
TEST(AllergenTextRoutes, EveryPlaceThatSetsOrCarriesAllergenTextsHasItsRow) {
  const std::set<QString> rows{
      // Modify Database's New and Edit: the first route of the table.
      QStringLiteral("src/app/ModifyEntryPresenter.cpp"),
      // The interchange file, written and read: the second and third routes.
      QStringLiteral("src/xml/XMLGroupPaths.cpp"),
      // The group's own rows (its texts saved and read, a group removed with them) and accessors.
      QStringLiteral("src/reference/GroupInfo.cpp"),
      QStringLiteral("src/reference/GroupInfo.h"),
      QStringLiteral("src/database/PersistBaseFood.cpp"),
      // The database's groups as every run reads them, and the names of the allergen trees.
      QStringLiteral("src/reference/ReferenceLoaders.cpp"),
      QStringLiteral("src/app/AllergenTreeModel.cpp"),
      // The table made and filled with the shipped texts, and sesame's texts added to a database
      // of before; read at start-up with the preferences, and listed by the reference list tool.
      QStringLiteral("src/database/Schema.cpp"),
      QStringLiteral("src/database/ReferenceData.cpp"),
      QStringLiteral("src/database/SchemaUpgrade.cpp"),
      QStringLiteral("src/app/TARQApp.cpp"),
      QStringLiteral("src/main/PrintReferenceLists.cpp"),
      // The statements that the texts make.
      QStringLiteral("src/food/AllergenStatement.cpp"),
  };
  const QString source = testsupport::SourcePath(QStringLiteral("src"));
  std::set<QString> found;
  // A group's text set or read in a language (the label page's GetAllergenText() is its statement),
  // or the table named.
  const QRegularExpression call(QStringLiteral("\\b(Set|Get)AllergenText\\s*\\(\\s*[^)\\s]|UAllergenText"));
  QDirIterator files(source, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                     QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    if (call.match(QString::fromUtf8(file.readAll())).hasMatch())
      found.insert(QStringLiteral("src/") + QDir(source).relativeFilePath(file.fileName()));
  }
  for (const QString& path : found) EXPECT_TRUE(rows.count(path)) << "no row for " << path.toStdString();
  for (const QString& row : rows) EXPECT_TRUE(found.count(row)) << "a row for no route: " << row.toStdString();
}
