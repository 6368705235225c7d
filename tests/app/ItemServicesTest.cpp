// The application's item services on both backends: new items set up from the preferences,
// loaded items completed, the compare-to profile, list items and exercise entries, and the
// failures that are reported.
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "database/Persist.h"
#include "food/AuditTrail.h"
#include "food/FoodlistItem.h"
#include "food/QuantityMeasure.h"
#include "label/Label.h"
#include "label/LabelTypes.h"
#include "labeloptions/LabelOption.h"
#include "person/ExerciseList.h"
#include "person/StandardProfiles.h"
#include "reference/RefPersist.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "settings/PersistOwners.h"
#include "settings/Preferences.h"
#include "support/ConnectedApp.h"
#include "support/DbTest.h"
#include "support/ItemBuilders.h"
#include "support/PersonBuilders.h"
#include "support/ProfileBuilder.h"
#include "support/TestRoles.h"

using namespace testsupport;

namespace {

// Gives each test an app connected through ConnectRecordingApp, the app's preferences to edit in
// place, and a separate connection, conn, for storing items and running SQL directly. A test sets
// prefs first and then calls the app, since the load calls read the preferences when they complete
// an item.
class ItemServicesTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip or fatal failure inside the base SetUp only returns from that function, so it has to
    // be asked for here; otherwise the code below would go on to connect without a usable
    // database.
    if (IsSkipped() || HasFatalFailure()) return;
    CPersist::RegisterPersistProcedures();
    CPersist::RegisterOwnerProcedures();
    refpersist::RegisterReferenceProcedures();
    RegisterPersonObjectTypes();
    RegisterLabelObjectTypes();
    conn = Connect();
    QString error;
    // The measure and nutrient lists are filled by free functions, not held by the fixture, so
    // they outlive a test unless TearDown clears them.
    ASSERT_TRUE(LoadMeasureInfoList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadNutrientInfoList(conn, error)) << error.toStdString();
    prefs = ConnectRecordingApp(app, Settings().ToText(), titles);
    ASSERT_NE(prefs, nullptr);
  }
  // GoogleTest also runs this after a SetUp that returned early, when conn may still be null and
  // the lists unloaded. The fixture gives up its own connection before the base class cleans up.
  void TearDown() override {
    conn.reset();
    ClearMeasureInfoList();
    ClearNutrientInfoList();
    DbTest::TearDown();
  }

  // A stored item of the builder, its key.
  template <class Builder>
  int Store(Builder&& builder) {
    // A builder that yields no item gives -1, which is no stored key. A failed save is only
    // recorded as a test failure and the key is still returned, so tests that depend on the key's
    // range assert it themselves.
    auto item = builder.Build();
    if (!item) return -1;
    QString error;
    EXPECT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
    return item->GetKey();
  }

  // Declared before app, so it is constructed first and destroyed last, and is there for the app's
  // whole lifetime.
  QuietPrompts prompts;
  CVardolinApp app;
  CVDPreferences* prefs = nullptr;
  daxLayer::ConnectionPtr conn;
  QStringList titles;
  TestRoles roles;  // dropped after the test's database
};

TEST_P(ItemServicesTest, NewItemsAreSetUpFromThePreferences) {
  prefs->SetDefaultNewGroups(ObjIngredient, CLongVector(QStringLiteral("2000201")));
  // Two groups in one text: both 2000202 and 2000204 must turn up on the new recipe, which shows
  // that the whole list is applied and not just its first entry.
  prefs->SetDefaultNewGroups(ObjRecipe, CLongVector(QStringLiteral("2000202,2000204")));
  prefs->SetDefaultNewGroups(ObjPerson, CLongVector(QStringLiteral("2000203")));
  prefs->DefaultRecipeAllergenListString = QStringLiteral("401,405");
  prefs->HACCPHeadingLevel = 3;
  prefs->ShowAuditTrail = 1;
  prefs->CalcProteinByWeight = 0;
  prefs->SourceOfCalories.Set(45, 35, 15, 10, 10, 20);
  const int owner = app.GetOwnerId(conn, true);
  // A positive owner makes the later comparisons meaningful: an item whose owner was left at zero
  // could not match it.
  ASSERT_GT(owner, 0);

  std::unique_ptr<CIngredient> ingredient;
  // Key -1 with the third argument true asks for a new item instead of a stored one. The last
  // argument false leaves progress allowed, so the empty title list checked at the end is a real
  // result.
  ASSERT_EQ(app.LoadIngredient(conn, ObjectKey(-1, 1, ObjIngredient), true, true, ingredient, false), 0);
  ASSERT_TRUE(ingredient);
  EXPECT_GE(ingredient->GetKey(), 2000000);
  EXPECT_EQ(ingredient->GetOwnerId(), owner);
  EXPECT_TRUE(ingredient->IsGroupMember(2000201));
  // A new ingredient belongs to all eight groups 401 to 408, although the preferences name only
  // 2000201 for it. The allergen list set above applies to recipes.
  for (int g = 401; g <= 408; ++g) EXPECT_TRUE(ingredient->IsInGroup(g)) << g;
  EXPECT_TRUE(ingredient->GetAuditHandler().IsAuditOn());

  std::unique_ptr<CRecipe> recipe;
  ASSERT_EQ(app.LoadRecipe(conn, ObjectKey(-1, 1, ObjRecipe), true, true, recipe, false), 0);
  ASSERT_TRUE(recipe);
  EXPECT_EQ(recipe->GetOwnerId(), owner);
  EXPECT_TRUE(recipe->IsGroupMember(2000202));
  EXPECT_TRUE(recipe->IsGroupMember(2000204));
  // With "401,405" in the preferences, exactly those two of the eight groups are expected. The
  // other six are checked to be absent, so a recipe that took all eight like the ingredient would
  // fail.
  for (int g = 401; g <= 408; ++g) EXPECT_EQ(recipe->IsInGroup(g), g == 401 || g == 405) << g;
  EXPECT_EQ(recipe->GetHACCPHeadingLevel(), 3);
  EXPECT_TRUE(recipe->HasLabelOption());
  EXPECT_TRUE(recipe->HasPageLayouts());

  std::unique_ptr<CPerson> person;
  ASSERT_EQ(app.LoadPerson(conn, ObjectKey(-1, 1, ObjPerson), true, true, person, false), 0);
  ASSERT_TRUE(person);
  EXPECT_TRUE(person->IsGroupMember(2000203));
  EXPECT_TRUE(person->GetProfile().GetSourceOfCalories() == prefs->SourceOfCalories);
  EXPECT_FALSE(person->GetProfile().GetCalcProteinByWeight());
  // A new person starts with one diet log item, though nothing here adds one.
  EXPECT_EQ(person->GetDietLogItemCount(), 1);

  std::unique_ptr<CLabel> label;
  ASSERT_EQ(app.LoadLabel(conn, ObjectKey(-1, 1, ObjLabel), true, true, label, false), 0);
  ASSERT_TRUE(label);
  // No default groups were set for labels, so none may leak in from the other item types.
  EXPECT_EQ(label->GetGroupCount(), 0);
  EXPECT_TRUE(label->HasLabelOption());

  // Items made without a load never show a progress title.
  EXPECT_TRUE(titles.isEmpty()) << titles.join(", ").toStdString();
  EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.All().toStdString();
}

TEST_P(ItemServicesTest, LoadedItemsTakeTheProfileHeadingLevelAndLabelFromThePreferences) {
  const int recipeKey = Store(RecipeBuilder().Name(QStringLiteral("Stew")).Servings(4));
  const int ingredientKey = Store(IngredientBuilder().Name(QStringLiteral("Salt")).Basis(100).Nutrient(0, 0));
  const int personKey = Store(PersonBuilder()
                                  .Names(QStringLiteral("Ann"), QStringLiteral("Lee"))
                                  .Profile(MakeProfile(30, 1, 60, 165))
                                  .IntakeDay(Utc(2011, 5, 14), QStringLiteral("Day 1"))
                                  .IntakeDay(Utc(2011, 5, 15), QStringLiteral("Day 2")));
  const StandardProfile& standard = GetStandardProfiles()[3];
  // Set after the items are stored, so the profile found on the recipe below comes from the load
  // and not from what was saved.
  prefs->SetCompareToProfileObjectKey(ObjectKey(standard.key, 1, ObjStandardProfile));
  prefs->HACCPHeadingLevel = 2;

  std::unique_ptr<CRecipe> recipe;
  // The third argument false loads the stored recipe, and the last one false lets the load show
  // its progress, hence the single title expected below.
  ASSERT_EQ(app.LoadRecipe(conn, ObjectKey(recipeKey, 1, ObjRecipe), false, true, recipe, false), 0);
  ASSERT_TRUE(recipe);
  EXPECT_EQ(recipe->GetName(), QStringLiteral("Stew"));
  int kind = 0;
  EXPECT_TRUE(recipe->GetCompareKind(kind));
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(recipe->GetCompareObjectKey().GetKey(), standard.key);
  EXPECT_EQ(recipe->GetHACCPHeadingLevel(), 2);
  EXPECT_TRUE(recipe->HasLabelOption());
  // The load had its own progress title, closed again.
  EXPECT_EQ(titles, QStringList{QStringLiteral("Loading Recipe")});
  // Every use of the shared progress holder must be given back; a count left above zero would mean
  // the load did not close its progress.
  EXPECT_EQ(app.GetProgressHolder().GetUseCount(), 0);

  std::unique_ptr<CIngredient> ingredient;
  // The last argument true keeps the load quiet, so titles still holds just the one entry from the
  // recipe.
  ASSERT_EQ(app.LoadIngredient(conn, ObjectKey(ingredientKey, 1, ObjIngredient), false, true, ingredient, true), 0);
  ASSERT_TRUE(ingredient);
  EXPECT_EQ(ingredient->GetName(), QStringLiteral("Salt"));
  EXPECT_EQ(titles.size(), 1);  // no progress asked for

  // A person with days keeps them.
  std::unique_ptr<CPerson> person;
  ASSERT_EQ(app.LoadPerson(conn, ObjectKey(personKey, 1, ObjPerson), false, false, person, true), 0);
  ASSERT_TRUE(person);
  // Two stored days stay two: the single item that a new person starts with is not added to a
  // loaded one.
  EXPECT_EQ(person->GetDietLogItemCount(), 2);
  EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.All().toStdString();
}

TEST_P(ItemServicesTest, TheCompareToProfileIsAUsersPersonOrAStandardProfile) {
  const int personKey = Store(PersonBuilder()
                                  .Names(QStringLiteral("Bo"), QStringLiteral("Ng"))
                                  .Profile(MakeProfile(40, 2, 80, 180))
                                  .IntakeDay(Utc(2012, 1, 2)));
  // Rules out the -1 of a failed build, and also 2000000 itself, which the second case uses as a
  // key that belongs to no person.
  ASSERT_GT(personKey, 2000000);
  const int standardKey = GetStandardProfiles()[0].key;
  // The result and the kind are separate answers: only the invalid key returns 1, while 2000000
  // returns 0 and still leaves the recipe without a profile, kind 0. A caller that needs to know
  // whether a profile was set has to look at the kind.
  const struct {
    ObjectKey key;
    int result, kind;
  } cases[] = {
      {ObjectKey(0, 1, ObjPerson), 1, 0},                     // not a valid key
      {ObjectKey(2000000, 1, ObjPerson), 0, 0},               // no user's person, no standard profile
      {ObjectKey(standardKey, 1, ObjStandardProfile), 0, 1},  // a standard profile
      {ObjectKey(personKey, 1, ObjPerson), 0, 2},             // the user's person, loaded
  };
  for (const auto& c : cases) {
    // A fresh recipe for each case, so a profile set by an earlier row cannot pass for the result
    // of a later one.
    std::unique_ptr<CRecipe> recipe = RecipeBuilder().Name(QStringLiteral("R")).Build();
    EXPECT_EQ(app.SetCompareToProfile(recipe.get(), c.key), c.result) << c.key.ToString().toStdString();
    // Starts at -1, which no row expects, so the rows with kind 0 also prove that GetCompareKind
    // writes its argument.
    int kind = -1;
    recipe->GetCompareKind(kind);
    EXPECT_EQ(kind, c.kind) << c.key.ToString().toStdString();
    if (c.kind == 2) {
      ASSERT_TRUE(recipe->GetCompareProfile());
      EXPECT_EQ(recipe->GetCompareProfile()->GetKey(), personKey);
    }
  }
}

TEST_P(ItemServicesTest, SelectAndLoadPersonLoadsOnlyTheChosenStoredPerson) {
  const int personKey = Store(PersonBuilder()
                                  .Names(QStringLiteral("Bo"), QStringLiteral("Ng"))
                                  .Profile(MakeProfile(40, 2, 80, 180))
                                  .IntakeDay(Utc(2012, 1, 2)));
  ASSERT_GT(personKey, 2000000);
  // Without a chooser the call returns null instead of failing.
  EXPECT_FALSE(app.SelectAndLoadPerson(false, true)) << "no person choice installed";
  const struct {
    const char* name;
    bool chosen;
    int key;
    bool loaded, reported;
  } cases[] = {
      {"cancelled", false, personKey, false, false},
      {"the stored person", true, personKey, true, false},
      {"a person no longer stored", true, 2999999, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the messages of the previous row, so that the "Failed to" check below sees only this
    // one.
    prompts.service.ClearShown();
    std::vector<bool> asked;
    app.SetPersonChooser([&](bool existingOnly, ObjectKey& key) {
      asked.push_back(existingOnly);
      // The key is filled in even when the choice is cancelled. That row carries the key of a
      // stored person, so it shows that the chooser's return value decides and not the key.
      key = ObjectKey(c.key, 1, ObjPerson);
      return c.chosen;
    });
    const std::unique_ptr<CPerson> person = app.SelectAndLoadPerson(false, true);
    // One entry holding true: the chooser was called exactly once and was asked for existing
    // persons only.
    EXPECT_EQ(asked, std::vector<bool>{true});
    ASSERT_EQ(person != nullptr, c.loaded);
    if (person) {
      EXPECT_EQ(person->GetKey(), personKey);
      EXPECT_EQ(person->GetLastName(), QStringLiteral("Ng"));
      EXPECT_EQ(person->GetDietLogItemCount(), 1);
    }
    EXPECT_EQ(prompts.All().contains(QStringLiteral("Failed to")), c.reported) << prompts.All().toStdString();
  }
  // The last chooser refers to locals of the loop that no longer exist, so it must not stay
  // installed.
  app.SetPersonChooser(nullptr);
}

TEST_P(ItemServicesTest, AMissingKeyOrConnectionGivesNoItemAndSaysWhy) {
  std::unique_ptr<CIngredient> ingredient;
  // A key that is not stored still returns 0. Callers have to test the pointer as well as the
  // result, unlike the missing connection below, which returns 1.
  EXPECT_EQ(app.LoadIngredient(conn, ObjectKey(2999999, 1, ObjIngredient), false, true, ingredient, true), 0);
  EXPECT_FALSE(ingredient);
  EXPECT_TRUE(prompts.All().contains(QStringLiteral("Failed to create base food item"))) << prompts.All().toStdString();
  EXPECT_TRUE(prompts.All().contains(QStringLiteral("PrimaryKey not found"))) << prompts.All().toStdString();

  std::unique_ptr<CRecipe> recipe;
  EXPECT_EQ(app.LoadRecipe(nullptr, ObjectKey(2999999, 1, ObjRecipe), false, true, recipe, true), 1);
  EXPECT_FALSE(recipe);
  EXPECT_TRUE(prompts.All().contains(QStringLiteral("Missing Connection."))) << prompts.All().toStdString();
}

TEST_P(ItemServicesTest, ListItemsAreMadeForAFoodAndLoaded) {
  const int key = Store(IngredientBuilder().Name(QStringLiteral("Oats")).Basis(100).Nutrient(0, 389).Measure(1, 3, 80));
  CRecipeItemFactory factory;
  const CQuantityMeasure amount(2, 3);

  std::unique_ptr<CBaseFoodInterface> item;
  ASSERT_EQ(app.CreateFoodlistItem(amount, ObjectKey(key, 1, ObjIngredient), false, factory, item, nullptr), 0);
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->IsLoaded());
  EXPECT_EQ(item->GetName(), QStringLiteral("Oats"));
  EXPECT_DOUBLE_EQ(item->GetAmount().GetQuantity(), 2.0);

  // The same food with the third argument true: the list item is made but left unloaded. It
  // replaces the loaded one that item still holds.
  ASSERT_EQ(app.CreateFoodlistItem(amount, ObjectKey(key, 1, ObjIngredient), true, factory, item, nullptr), 0);
  ASSERT_TRUE(item);
  EXPECT_FALSE(item->IsLoaded());

  // item holds the entry of the previous call here, so the null check that follows shows that a
  // failure clears the pointer and leaves no stale item behind.
  EXPECT_NE(app.CreateFoodlistItem(amount, ObjectKey(2999999, 1, ObjIngredient), false, factory, item, nullptr), 0);
  EXPECT_FALSE(item);
  EXPECT_TRUE(prompts.All().contains(QStringLiteral("Error loading Item"))) << prompts.All().toStdString();
}

TEST_P(ItemServicesTest, ExerciseEntriesLoadTheirActivity) {
  // Removes any row already stored under this key, so the insert cannot collide with it or leave
  // two activities.
  daxLayer::ExecuteSQLnoResults(conn, "DELETE FROM UActivityInfo WHERE ActivityKey = 900001", {});
  daxLayer::ExecuteSQLnoResults(conn, "INSERT INTO UActivityInfo (ActivityKey, Name, METs) VALUES (900001, ?, 8.0)",
                                {QStringLiteral("Running")});
  CExerciseDayItemFactory factory;
  std::unique_ptr<CExerciseListItem> entry;
  ASSERT_EQ(app.CreateExerciseListItem(2100001, ObjectKey(900001, 1, ObjActivity), false, factory, entry), 0)
      << prompts.All().toStdString();
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->IsLoaded());
  EXPECT_EQ(entry->GetName(), QStringLiteral("Running"));
  // The parent key is carried over as given; the test stores nothing under 2100001.
  EXPECT_EQ(entry->GetParentKey(), 2100001);

  ASSERT_EQ(app.CreateExerciseListItem(2100001, ObjectKey(900001, 1, ObjActivity), true, factory, entry), 0);
  EXPECT_FALSE(entry->IsLoaded());

  EXPECT_EQ(app.CreateExerciseListItem(2100001, ObjectKey(900009, 1, ObjActivity), false, factory, entry), 1);
  EXPECT_FALSE(entry);
  EXPECT_TRUE(prompts.All().contains(QStringLiteral("Error loading Item"))) << prompts.All().toStdString();
}

TEST_P(ItemServicesTest, GroupsTheUserMayNotUseLeaveANewItemAndAreNamedWithTheNextError) {
  if (!IsPostgres()) GTEST_SKIP() << "PostgreSQL only: SQLite has no security";
  // Apart from key and name, the two groups differ only in GroupType, 2 here and 1 in the next
  // row. The first is expected to be removed and the second to stay.
  daxLayer::ExecuteSQLnoResults(
      conn, "INSERT INTO UBaseFoodGroupInfo (GroupKey, Name, IsHeading, GroupType) VALUES (2000301, 'Locked', 0, 2)",
      {});
  daxLayer::ExecuteSQLnoResults(
      conn, "INSERT INTO UBaseFoodGroupInfo (GroupKey, Name, IsHeading, GroupType) VALUES (2000302, 'Open', 0, 1)", {});
  daxLayer::ExecuteSQLnoResults(conn, "UPDATE USecurity SET IsEnabled = 1, DefaultAccessLevel = 1", {});
  // PostgreSQL logins and roles belong to the whole server and not to one database, so they are
  // named through roles, which takes care of dropping them.
  const QString login = roles.Name(QStringLiteral("Cook"));
  QString error;
  const QString role = roles.Name(QStringLiteral("Cooks"));
  ASSERT_EQ(CPersist::CreateSQLUserLogin(conn, login, QStringLiteral("pw"), error), 0) << error.toStdString();
  ASSERT_EQ(CPersist::AddRole(conn, role, error), 0) << error.toStdString();
  // The login and the role must both exist before one can be made a member of the other.
  ASSERT_EQ(CPersist::AddUserToRole(conn, login, role, error), 0) << error.toStdString();
  ASSERT_TRUE(app.ConnectWithConnectionString(AsLogin(Settings(), login).ToText(), false));
  // prefs is still the pointer taken in SetUp, so this relies on the app keeping the same
  // preferences object across the reconnect.
  prefs->SetDefaultNewGroups(ObjIngredient, CLongVector(QStringLiteral("2000301,2000302")));

  std::unique_ptr<CIngredient> ingredient;
  // No connection is passed because conn was opened with the fixture's settings and would not
  // carry the restricted login.
  ASSERT_EQ(app.LoadIngredient(nullptr, ObjectKey(-1, 1, ObjIngredient), true, true, ingredient, false), 0);
  ASSERT_TRUE(ingredient);
  EXPECT_EQ(ingredient->GetGroups().ToString(), QStringLiteral("2000302"));
  // Nothing is shown now; the removed group is named with the next error shown.
  EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.All().toStdString();
  EXPECT_TRUE(app.GetErrorHandler().GetDetails().contains(QStringLiteral("The following groups were removed")));
  EXPECT_TRUE(app.GetErrorHandler().GetDetails().contains(QStringLiteral("Locked")));

  // Without the check the defaults stay whole.
  ASSERT_EQ(app.LoadIngredient(nullptr, ObjectKey(-1, 1, ObjIngredient), true, false, ingredient, false), 0);
  // The fourth argument is false in this load, which turns the group check off, so 2000301 stays
  // although the login may not use it.
  EXPECT_EQ(ingredient->GetGroups().ToString(), QStringLiteral("2000301,2000302"));
  // Takes the app off the test login before the fixture is torn down and that login is dropped.
  app.ConnectWithConnectionString(Settings().ToText(), false);
}

}  // namespace

// TEST_P bodies run only for the parameters their suite is instantiated with; further TEST_P cases
// of this fixture need no line of their own here.
VARDOLIN_DB_TEST_SUITE(ItemServicesTest);
