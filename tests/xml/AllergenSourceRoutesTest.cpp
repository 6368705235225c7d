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
#include <QScopeGuard>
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
#include "reference/ProductInfo.h"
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

// An ingredient element holding the group paths given (each the Group elements below Allergens,
// or whole from the top of a tree without belowAllergens), free of the eight of 2004 by their
// stored rows.
QByteArray IngredientFile(const QString& name, const QStringList& paths, bool belowAllergens = true) {
  QString groups;
  for (const char* allergen :
       {"Milk", "Eggs", "Fish", "Crustacean Shellfish", "Tree Nuts", "Peanuts", "Wheat", "Soybeans"})
    groups += QStringLiteral(
                  "<Group groupName=\"Allergens\" groupIsFolder=\"true\"><Group groupName=\"%1\" "
                  "groupIsFolder=\"false\"/></Group>")
                  .arg(QLatin1String(allergen));
  for (const QString& path : paths)
    groups += belowAllergens
                  ? QStringLiteral("<Group groupName=\"Allergens\" groupIsFolder=\"true\">%1</Group>").arg(path)
                  : path;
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

  // A group of the user's named "Almonds" right below Allergens, as made before food sources were
  // offered, saved: its key, or -1.
  int SaveOwnAlmonds() {
    CBaseFoodGroupInfo own(-1, QStringLiteral("Almonds"), false, kAllergenGroupType);
    own.SetParentKey(kAllergenRootKey);
    own.SetAllergenText(1, QStringLiteral("Almonds"));
    QString error;
    EXPECT_EQ(own.SaveToDB(conn, error), 0) << error.toStdString();
    return error.isEmpty() ? own.GetKey() : -1;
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

namespace {

// Where a group of the name "Almonds" stands in the database, and where a file's path puts it.
enum class AlmondsPlace { None, BelowAllergens, BelowTreeNuts, BelowFish, InFolder, FoodGroup };
const struct {
  AlmondsPlace place;
  const char* name;
} kAlmondsPlaces[] = {{AlmondsPlace::None, "nowhere"},
                      {AlmondsPlace::BelowAllergens, "right below Allergens"},
                      {AlmondsPlace::BelowTreeNuts, "below Tree Nuts"},
                      {AlmondsPlace::BelowFish, "below Fish"},
                      {AlmondsPlace::InFolder, "in the user's folder \"Nuts we use\""},
                      {AlmondsPlace::FoodGroup, "a food group below Food Groups"}};

constexpr int kFoodGroupsFolderKey = 210000;

// The rule, written apart from the program: a path's group is the database's group of its name
// when that stands where the path puts it or means the same there (a group of the user's among
// the allergens, in any folder; a food source of the same allergen); a food group is never taken
// for an allergen, nor an allergen for a food group; a group of the name that means something
// else among the allergens refuses the path, as the name cannot be made twice among them.
enum class PathOutcome { Taken, Made, Refused };
PathOutcome ExpectedPathOutcome(AlmondsPlace database, AlmondsPlace path) {
  const auto allergen = [](AlmondsPlace p) { return p != AlmondsPlace::None && p != AlmondsPlace::FoodGroup; };
  const auto meaning = [](AlmondsPlace p) {
    return p == AlmondsPlace::BelowTreeNuts ? 1
           : p == AlmondsPlace::BelowFish   ? 2
           : p == AlmondsPlace::FoodGroup   ? 3
                                            : 0;
  };
  if (database == AlmondsPlace::None) return PathOutcome::Made;
  if (allergen(database) != allergen(path)) return PathOutcome::Made;
  if (database == path || meaning(database) == meaning(path)) return PathOutcome::Taken;
  return PathOutcome::Refused;
}

int AlmondsParentOf(AlmondsPlace place, int folderKey) {
  switch (place) {
    case AlmondsPlace::BelowTreeNuts:
      return kTreeNutsGroupKey;
    case AlmondsPlace::BelowFish:
      return kFishGroupKey;
    case AlmondsPlace::InFolder:
      return folderKey;
    case AlmondsPlace::FoodGroup:
      return kFoodGroupsFolderKey;
    default:
      return kAllergenRootKey;
  }
}

// The path of a file to a group "Almonds" at the place, from the top of its tree.
QString AlmondsPath(AlmondsPlace place) {
  const QString almonds = QStringLiteral("<Group groupName=\"Almonds\" groupIsFolder=\"false\"/>");
  const auto below = [](const char* name, bool folder, const QString& inner) {
    return QStringLiteral("<Group groupName=\"%1\" groupIsFolder=\"%2\">%3</Group>")
        .arg(QLatin1String(name), folder ? QStringLiteral("true") : QStringLiteral("false"), inner);
  };
  switch (place) {
    case AlmondsPlace::BelowTreeNuts:
      return below("Allergens", true, below("Tree Nuts", false, almonds));
    case AlmondsPlace::BelowFish:
      return below("Allergens", true, below("Fish", false, almonds));
    case AlmondsPlace::InFolder:
      return below("Allergens", true, below("Nuts we use", true, almonds));
    case AlmondsPlace::FoodGroup:
      return below("Food Groups", true, almonds);
    default:
      return below("Allergens", true, almonds);
  }
}

}  // namespace

// Every place a group named "Almonds" may hold in the database against every place a file's path
// puts it: the item's membership goes where the rule above says, and a path refused fails its item
// with one line that names both places and what to do, the database keeping what it held.
TEST_P(AllergenSourceRoutes, AGroupOfTheNameElsewhereNeverTakesAPathsMembership) {
  QString error;
  for (const auto& database : kAlmondsPlaces) {
    for (const auto& path : kAlmondsPlaces) {
      if (path.place == AlmondsPlace::None) continue;
      SCOPED_TRACE(std::string("the database's Almonds ") + database.name + ", the file's " + path.name);
      QString ignored;
      CPersist::DeleteIngredient(conn, kNutsKey, ignored);
      // The user's folder the third place of either needs, and the database's group.
      CBaseFoodGroupInfo folder(-1, QStringLiteral("Nuts we use"), true, kAllergenGroupType);
      folder.SetParentKey(kAllergenRootKey);
      ASSERT_EQ(folder.SaveToDB(conn, error), 0) << error.toStdString();
      int stored = -1;
      if (database.place != AlmondsPlace::None) {
        const bool food = database.place == AlmondsPlace::FoodGroup;
        CBaseFoodGroupInfo almonds(-1, QStringLiteral("Almonds"), false, food ? 1 : kAllergenGroupType);
        almonds.SetParentKey(AlmondsParentOf(database.place, folder.GetKey()));
        if (!food) almonds.SetAllergenText(1, QStringLiteral("Almonds"));
        ASSERT_EQ(almonds.SaveToDB(conn, error), 0) << error.toStdString();
        stored = almonds.GetKey();
      }
      ReloadTrees();
      const bool imported = Import(IngredientFile(QStringLiteral("Trail Mix"), {AlmondsPath(path.place)}, false));
      const PathOutcome outcome = ExpectedPathOutcome(database.place, path.place);
      // The trees as a new run reads them: where the membership went.
      ClearBaseFoodGroupTree(true);
      CLongVector types;
      for (const int type : {2, 1, 3, 5}) types.Add(type);
      ASSERT_TRUE(kvb::LoadPrimaryBasefoodGroup(conn, types, CLongVector(), error)) << error.toStdString();
      if (outcome == PathOutcome::Refused) {
        EXPECT_FALSE(imported);
        EXPECT_EQ(engine->GetCounts().Errors, 1);
        const QString log = engine->GetLogLines().join('\n');
        EXPECT_TRUE(log.contains(
            QStringLiteral("is not read: the database's allergen group \"Almonds\" stands %1, "
                           "not %2, and a group's name is used once among the allergens. Rename "
                           "one of the two (Database > Modify Database, Allergens renames the "
                           "database's) and read the file again")
                .arg(AllergenGroupPlace(GetBaseFoodGroupTree(), AlmondsParentOf(database.place, folder.GetKey())),
                     AllergenGroupPlace(GetBaseFoodGroupTree(), AlmondsParentOf(path.place, folder.GetKey())))))
            << log.toStdString();
        // The file's item is not made half: it is not made at all, and no group was made.
        CBaseFoodInterfaceFactory factory;
        ObjectKey key(kNutsKey, 1, ObjIngredient);
        int status = -1;
        EXPECT_FALSE(factory.AllocAndLoadFromDB(key, false, conn, &status, nullptr));
        int named = 0;
        std::function<void(const CTreeItemInfo&)> count = [&](const CTreeItemInfo& node) {
          if (node.GetName() == QLatin1String("Almonds")) ++named;
          for (const auto& child : node.GetChildren()) count(*child);
        };
        for (const auto& top : GetBaseFoodGroupTree()) count(*top);
        EXPECT_EQ(named, 1);
      } else {
        EXPECT_TRUE(imported) << engine->GetLogLines().join('\n').toStdString();
        auto item = Load<CIngredient>(kNutsKey, ObjIngredient);
        ASSERT_TRUE(item);
        int member = -1;
        for (const int key : item->GetGroups())
          if (key >= 2000000) member = key;
        CBaseFoodGroupInfo* group = nullptr;
        ASSERT_TRUE(FindGroupInTree(member, GetBaseFoodGroupTree(), group));
        EXPECT_EQ(group->GetName(), QStringLiteral("Almonds"));
        if (outcome == PathOutcome::Taken) {
          EXPECT_EQ(member, stored);
        } else {
          EXPECT_NE(member, stored);
          EXPECT_EQ(group->GetParentKey(), AlmondsParentOf(path.place, folder.GetKey()));
          EXPECT_EQ(group->GetGroupType(), path.place == AlmondsPlace::FoodGroup ? 1 : kAllergenGroupType);
        }
      }
      // The next case starts without the user's groups.
      std::vector<int> made;
      std::function<void(const CTreeItemInfo&)> collect = [&](const CTreeItemInfo& node) {
        if (node.GetKey() >= 2000000) made.push_back(node.GetKey());
        for (const auto& child : node.GetChildren()) collect(*child);
      };
      for (const auto& top : GetBaseFoodGroupTree()) collect(*top);
      CPersist::DeleteIngredient(conn, kNutsKey, ignored);
      for (const int key : made) {
        CBaseFoodGroupInfo gone;
        gone.SetKey(key);
        gone.SetGroupType(kAllergenGroupType);
        gone.RemoveFromDB(conn, ignored);
      }
    }
  }
}

// An update record whose path is refused changes nothing of the item it names, and the run says
// so as an error: the item keeps its allergens, so its statements stay as they were.
TEST_P(AllergenSourceRoutes, ARefusedPathLeavesTheItemOfAnUpdateRecordAsItWas) {
  const int own = SaveOwnAlmonds();
  ASSERT_GT(own, 0);
  SaveNutsHolding(own);
  ReloadTrees();
  QByteArray update = IngredientFile(QStringLiteral("Trail Mix"), {AlmondsPath(AlmondsPlace::BelowTreeNuts)}, false);
  update.replace("version=\"2.2.0\"", "recordType=\"update\" version=\"2.2.0\"");
  EXPECT_FALSE(Import(update));
  EXPECT_EQ(engine->GetCounts().Errors, 1);
  EXPECT_EQ(engine->GetCounts().Updated, 0);
  EXPECT_TRUE(
      engine->GetLogLines().join('\n').contains(QStringLiteral("Error merging item: The group path "
                                                               "\"Allergens > Tree Nuts > Almonds\" is not "
                                                               "read: the database's allergen group")))
      << engine->GetLogLines().join('\n').toStdString();
  ReloadTrees();
  auto nuts = Load<CIngredient>(kNutsKey, ObjIngredient);
  ASSERT_TRUE(nuts);
  EXPECT_TRUE(nuts->IsGroupMember(own));
  EXPECT_EQ(CAllergenStatement(*nuts).GetContainsText(1, true, false, 0), QStringLiteral("Contains Almonds."));
}

// Modify Database's New below Tree Nuts, where a group of the user's of the name stands right
// below Allergens: refused, saying where that group stands and what to do; once the user renamed
// it as told, the README's way is followed and the file's path reads into the new source.
TEST_P(AllergenSourceRoutes, ANameTakenElsewhereIsRefusedSayingWhereAndWhatToDo) {
  QString error;
  const int own = SaveOwnAlmonds();
  ASSERT_GT(own, 0);
  ReloadTrees();
  CBaseFoodGroupInfo source;
  maintenance::SetUpNewAllergen(source, QStringLiteral("almonds"), false, kTreeNutsGroupKey);
  source.SetAllergenText(1, QStringLiteral("almonds"));
  source.SetKey(-1);
  const CMaintenanceResult refused = maintenance::SaveAllergen(conn, source, nullptr);
  EXPECT_EQ(refused.code, 1);
  EXPECT_EQ(refused.reason, QStringLiteral("Group already exists."));
  EXPECT_EQ(refused.details,
            QStringLiteral("An allergen group named \"almonds\" already stands right below Allergens, and a group's "
                           "name is used once among the allergens. To have \"almonds\" below Tree Nuts, as one of its "
                           "food sources, first rename that group (select it and choose Edit) or remove it."));
  EXPECT_FALSE(CBaseFoodGroupInfo::GroupExists(conn, QStringLiteral("Nothing"), kAllergenGroupType));
  // An edit that would give another group the name is refused the same way; the group's own name
  // in another case is no other group's.
  CBaseFoodGroupInfo mustard(-1, QStringLiteral("Mustard"), false, kAllergenGroupType);
  mustard.SetParentKey(kAllergenRootKey);
  ASSERT_EQ(mustard.SaveToDB(conn, error), 0) << error.toStdString();
  CBaseFoodGroupInfo renamed(mustard.GetKey(), QStringLiteral("ALMONDS"), false, kAllergenGroupType);
  renamed.SetParentKey(kAllergenRootKey);
  EXPECT_EQ(maintenance::SaveAllergen(conn, renamed, nullptr).reason, QStringLiteral("Group already exists."));
  CBaseFoodGroupInfo recased(own, QStringLiteral("ALMONDS"), false, kAllergenGroupType);
  recased.SetParentKey(kAllergenRootKey);
  EXPECT_TRUE(maintenance::SaveAllergen(conn, recased, nullptr).Succeeded());

  // Renamed, as the refusal says: the source is made, and the file's path finds it.
  CBaseFoodGroupInfo kept(own, QStringLiteral("Almonds (ours)"), false, kAllergenGroupType);
  kept.SetParentKey(kAllergenRootKey);
  ASSERT_TRUE(maintenance::SaveAllergen(conn, kept, nullptr).Succeeded());
  source.SetKey(-1);
  const CMaintenanceResult made = maintenance::SaveAllergen(conn, source, nullptr);
  ASSERT_TRUE(made.Succeeded()) << made.details.toStdString();
  ReloadTrees();
  ASSERT_TRUE(Import(IngredientFile(QStringLiteral("Trail Mix"), {AlmondsPath(AlmondsPlace::BelowTreeNuts)}, false)))
      << engine->GetLogLines().join('\n').toStdString();
  ReloadTrees();
  auto nuts = Load<CIngredient>(kNutsKey, ObjIngredient);
  ASSERT_TRUE(nuts);
  EXPECT_TRUE(nuts->IsGroupMember(source.GetKey()));
  EXPECT_EQ(CAllergenStatement(*nuts).GetContainsText(1, true, false, 0), QStringLiteral("Contains almonds."));
}

// A run reads the groups, products and suppliers as the database holds them when it runs, not as
// this program read them before: another program (here a connection of its own) made a source
// below Tree Nuts and a product since an earlier run of the program read them. The export writes
// the item's membership of that source and its product by name; the import finds both by name.
TEST_P(AllergenSourceRoutes, ARunReadsWhatAnotherProgramMadeSinceTheTreesWereRead) {
  // An earlier run read the trees and lists.
  ASSERT_TRUE(Import(IngredientFile(QStringLiteral("Trail Mix"), {})));
  ASSERT_GT(GetBaseFoodGroupCount(), 0);
  // Another program: a source and a product, and an ingredient holding both.
  const daxLayer::ConnectionPtr other = Connect();
  QString error;
  CBaseFoodGroupInfo brazil(-1, QStringLiteral("Brazil nuts"), false, kAllergenGroupType);
  brazil.SetParentKey(kTreeNutsGroupKey);
  brazil.SetAllergenText(1, QStringLiteral("Brazil nuts"));
  brazil.SetAllergenText(2, QStringLiteral("Noix du Brésil"));
  ASSERT_EQ(brazil.SaveToDB(other, error), 0) << error.toStdString();
  CProductInfo mills(-1, QStringLiteral("Acme Mills"));
  ASSERT_EQ(mills.SaveToDB(other, error), 0) << error.toStdString();
  {
    auto nuts = Load<CIngredient>(kNutsKey, ObjIngredient);
    ASSERT_TRUE(nuts);
    nuts->SetGroup(brazil.GetKey(), true);
    nuts->SetProductKey(mills.GetProductKey());
    ASSERT_EQ(nuts->SaveToDB(other, error), 0) << error.toStdString();
  }
  const QByteArray file = Export(kNutsKey);
  EXPECT_TRUE(file.contains("groupName=\"Brazil nuts\"")) << file.toStdString();
  EXPECT_TRUE(file.contains("product=\"Acme Mills\"")) << file.toStdString();

  // The same file read into the database as another ingredient: both found by name, nothing made.
  QByteArray second = file;
  second.replace(QByteArray::number(kNutsKey), "2000112");
  second.replace("Trail Mix", "Nut Mix");
  ASSERT_TRUE(Import(second)) << engine->GetLogLines().join('\n').toStdString();
  EXPECT_TRUE(engine->GetLogLines().isEmpty()) << engine->GetLogLines().join('\n').toStdString();
  auto mix = Load<CIngredient>(2000112, ObjIngredient);
  ASSERT_TRUE(mix);
  EXPECT_TRUE(mix->IsGroupMember(brazil.GetKey()));
  EXPECT_EQ(mix->GetProductKey(), mills.GetProductKey());
  ReloadTrees();
  EXPECT_EQ(CAllergenStatement(*mix).GetContainsText(2, true, false, 0), QStringLiteral("Contient Noix du Brésil."));
}

// A re-read of the groups that fails is no answer: the allergen tree stays as it was read before (an
// emptied one would make statements that name no allergen), and a run that starts with the re-read
// stops with one line, importing nothing.
TEST_P(AllergenSourceRoutes, AFailedReReadOfTheGroupsKeepsTheTreeAndStopsTheRun) {
  SaveNutsHolding(kSesameGroupKey);
  ReloadTrees();
  const int before = GetAllergenGroupCount();
  ASSERT_GT(before, 0);
  const daxLayer::ConnectionPtr admin = Connect();
  daxLayer::ExecuteSQLnoResults(admin,
                                QStringLiteral("ALTER TABLE UBaseFoodGroupInfo RENAME TO UBaseFoodGroupInfoGone"));
  {
    const auto back = qScopeGuard([&] {
      daxLayer::CloseIdleConnections();
      daxLayer::ExecuteSQLnoResults(admin,
                                    QStringLiteral("ALTER TABLE UBaseFoodGroupInfoGone RENAME TO UBaseFoodGroupInfo"));
    });
    QString error;
    EXPECT_FALSE(ReloadListsOthersChange(conn, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(GetAllergenGroupCount(), before);
    EXPECT_FALSE(Import(IngredientFile(QStringLiteral("Nut Mix"), {})));
    EXPECT_TRUE(engine->GetLogLines().join('\n').contains(QStringLiteral(
        "The import stopped: the database's products, suppliers and allergen groups (UBaseFoodGroupInfo) could not "
        "be read.")))
        << engine->GetLogLines().join('\n').toStdString();
    EXPECT_EQ(GetAllergenGroupCount(), before);
  }
  auto nuts = Load<CIngredient>(kNutsKey, ObjIngredient);
  ASSERT_TRUE(nuts);
  EXPECT_EQ(nuts->GetName(), QStringLiteral("Trail Mix"));
  EXPECT_EQ(CAllergenStatement(*nuts).GetContainsText(1, true, false, 0), QStringLiteral("Contains Sesame."));
}

VARDOLIN_DB_TEST_SUITE(AllergenSourceRoutes);

namespace {

// The files below src/ (as "src/...") whose text the expression matches.
std::set<QString> SourceFilesMatching(const QRegularExpression& expression) {
  const QString source = testsupport::SourcePath(QStringLiteral("src"));
  std::set<QString> found;
  QDirIterator files(source, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                     QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    if (expression.match(QString::fromUtf8(file.readAll())).hasMatch())
      found.insert(QStringLiteral("src/") + QDir(source).relativeFilePath(file.fileName()));
  }
  return found;
}

}  // namespace

// Every place of the program that gives an allergen group its texts, and every place that carries
// them out of the database, is a route of the table above or of the statement itself: a new one
// fails here until the table says how its texts reach the statement.
TEST(AllergenTextRoutes, EveryPlaceThatSetsOrCarriesAllergenTextsHasItsRow) {
  const std::set<QString> rows{
      // Modify Database's New and Edit: the first route of the table.
      QStringLiteral("src/app/ModifyEntryPresenter.cpp"),
      // Its save compares the stored texts with those the list loaded; a changed one is refused.
      QStringLiteral("src/app/MaintenanceServices.cpp"),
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
  // A group's text set or read in a language (the label page's GetAllergenText() is its statement),
  // or the table named.
  const std::set<QString> found = SourceFilesMatching(
      QRegularExpression(QStringLiteral("\\b(Set|Get)AllergenText\\s*\\(\\s*[^)\\s]|UAllergenText")));
  for (const QString& path : found) EXPECT_TRUE(rows.count(path)) << "no row for " << path.toStdString();
  for (const QString& row : rows) EXPECT_TRUE(found.count(row)) << "a row for no route: " << row.toStdString();
}

// Every place that reads the groups, products and suppliers afresh before a route shows or carries
// them (so that it reads what the database holds now, also in a desktop program started before
// another program or Modify Database changed them) is a row here, with the route it serves: a
// reload removed from a route, or a new one without its row, fails here.
TEST(AllergenTreeRereads, EveryRouteThatReadsTheGroupsAfreshHasItsRow) {
  const std::set<QString> rows{
      // The home: the allergen tree read afresh, kept as it was when the read fails.
      QStringLiteral("src/reference/AllergenReload.cpp"),
      QStringLiteral("src/reference/ReferenceLoaders.h"),
      // Delimited imports and exports (window and command line), the additional reports.
      QStringLiteral("src/importexport/ImportRun.cpp"),
      QStringLiteral("src/importexport/ExportRun.cpp"),
      QStringLiteral("src/importexport/AdditionalReportData.cpp"),
      // The interchange: the import run, and each reader and writer's group trees.
      QStringLiteral("src/xml/XMLImport.cpp"),
      QStringLiteral("src/xml/XMLGroupPaths.cpp"),
      QStringLiteral("src/xml/XMLBaseFood.h"),
      // The label page (screen, print, PDF), the reports' Label Display and allergen sections and
      // the report's text export.
      QStringLiteral("src/report/labelview/LabelViewBase.cpp"),
      QStringLiteral("src/report/documents/RecipeLabelDisplayReportSection.cpp"),
      QStringLiteral("src/report/documents/RecipeTextReportSections.cpp"),
      QStringLiteral("src/report/documents/IngredientAllergenStatementReportSection.cpp"),
      QStringLiteral("src/report/output/ExportIngredientRecipeReport.cpp"),
      // An item's Allergens page, and Modify Database's Allergens page.
      QStringLiteral("src/dialogs/editing/AllergensPageController.cpp"),
      QStringLiteral("src/app/MaintenancePageServices.cpp"),
  };
  const std::set<QString> found = SourceFilesMatching(
      QRegularExpression(QStringLiteral("\\b(ReloadListsOthersChange|ReloadAllergenGroups|LoadGroupTrees)\\s*\\(")));
  for (const QString& path : found) EXPECT_TRUE(rows.count(path)) << "no row for " << path.toStdString();
  for (const QString& row : rows) EXPECT_TRUE(found.count(row)) << "a row for no route: " << row.toStdString();
}
