// The item editors against both databases: the save-as and rename checks find names without
// regard to case, a person's first and last name together, and the Groups page keeps a user's
// item out of the maker's reserved groups.
#include <gtest/gtest.h>

#include "app/CheckBoxTreeModel.h"
#include "app/SelectGroupsTreeModel.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "database/Persist.h"
#include "dialogs/editing/GroupsPageRules.h"
#include "dialogs/editing/RecipeInfoController.h"
#include "dialogs/editing/SaveAsChecks.h"
#include "person/PersonTypes.h"
#include "platform/Prompt.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "settings/PersistOwners.h"
#include "support/ConnectedApp.h"
#include "support/DbTest.h"
#include "support/ItemBuilders.h"
#include "support/PersonBuilders.h"
#include "support/ProfileBuilder.h"
#include "util/GroupKeys.h"

using namespace editing;
using namespace testsupport;

namespace {

// Each test gets an open connection, the measure list and an app connected to the same settings.
// SetUp registers the persist procedures before it connects, and TearDown drops this fixture's own
// state before the base class does its part.
class ItemSheetsDbTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip or a fatal failure in the base SetUp only returns from that function, so it has to be
    // checked here before a connection is opened.
    if (IsSkipped() || HasFatalFailure()) return;
    CPersist::RegisterPersistProcedures();
    CPersist::RegisterOwnerProcedures();
    RegisterPersonObjectTypes();
    conn = Connect();
    QString error;
    ASSERT_TRUE(LoadMeasureInfoList(conn, error)) << error.toStdString();
    prefs = ConnectRecordingApp(app, Settings().ToText(), titles);
    ASSERT_NE(prefs, nullptr);
  }
  void TearDown() override {
    conn.reset();
    ClearMeasureInfoList();
    DbTest::TearDown();
  }

  // A failed save is reported without stopping the test, and the built item comes back either way.
  // The caller may drop it when only the stored row matters.
  template <class Builder>
  std::unique_ptr<CBaseFoodInterface> Stored(Builder&& builder) {
    auto item = builder.Build();
    QString error;
    EXPECT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
    return item;
  }

  // Members are destroyed in reverse order, so the scope that points at this service, and the app
  // after it, are gone before the service is.
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scope{&prompts};
  CVardolinApp app;
  CVDPreferences* prefs = nullptr;
  daxLayer::ConnectionPtr conn;
  QStringList titles;
};

TEST_P(ItemSheetsDbTest, SaveAsFindsNamesWithoutRegardToCase) {
  auto pie = Stored(RecipeBuilder().Name(QStringLiteral("apple pie")).Servings(4));
  const int supplier = pie->GetSupplierKey();
  const int product = pie->GetProductKey();
  EXPECT_TRUE(IsItemNameTaken(QStringLiteral("Apple Pie"), supplier, product));
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("There is already a document with the same name."));
  // A free name is answered silently: the count stays at the one prompt of the refusal above.
  EXPECT_FALSE(IsItemNameTaken(QStringLiteral("Apple Tart"), supplier, product));
  EXPECT_EQ(prompts.Shown().size(), 1u);

  Stored(PersonBuilder()
             .Names(QStringLiteral("Ann"), QStringLiteral("Lee"))
             .Profile(MakeProfile(30, 1, 60, 165))
             .IntakeDay(Utc(2011, 5, 14)));
  EXPECT_TRUE(IsPersonNameRefused(QStringLiteral("ANN"), QStringLiteral("lee")));
  EXPECT_EQ(prompts.Shown().back().text, QStringLiteral("There is already a person with the same name."));
  EXPECT_FALSE(IsPersonNameRefused(QStringLiteral("Ann"), QStringLiteral("Smith")));
  // A last name alone does not match Ann Lee, because the two names are compared as a pair.
  EXPECT_FALSE(IsPersonNameRefused(QString(), QStringLiteral("Lee")));
}

TEST_P(ItemSheetsDbTest, RenamingARecipeToAnotherOnesNameIsRefused) {
  Stored(RecipeBuilder().Name(QStringLiteral("Cherry Pie")).Servings(4));
  auto stored = Stored(RecipeBuilder().Name(QStringLiteral("Apple Pie")).Servings(4));
  auto* pie = dynamic_cast<CRecipe*>(stored.get());
  ASSERT_NE(pie, nullptr);
  CRecipeInfoController controller(*pie, false);
  RecipeInfoFields fields = controller.Load();
  fields.name = QStringLiteral("CHERRY pie");
  // The controller hands its refusal back as a message; the test's last line checks that it opened
  // no prompt of its own.
  EXPECT_EQ(controller.Store(fields).message, QStringLiteral("There is already a document with that name."));
  // This is the recipe's own stored name in other letters, so the check must not count the recipe
  // as its own duplicate.
  fields.name = QStringLiteral("apple PIE");
  EXPECT_TRUE(controller.Store(fields).valid);
  fields.name = QStringLiteral("Pear Pie");
  EXPECT_TRUE(controller.Store(fields).valid);
  EXPECT_EQ(pie->GetName(), QStringLiteral("Pear Pie"));
  EXPECT_TRUE(prompts.Shown().empty());
}

TEST_P(ItemSheetsDbTest, UsersItemsStayOutOfTheReservedGroups) {
  // Key 11 is the reserved group in each of the three trees; only the users' group differs by
  // mask.
  struct Case {
    int mask;
    int offered;  // the users' group that the kind's tree offers under the folder
  } cases[] = {{2, 10}, {4, 12}, {1, 13}};
  for (const Case& c : cases) {
    QString error;
    ASSERT_TRUE(CSelectGroupsTreeModel::LoadGroups(conn, c.mask, false, error)) << error.toStdString();
    for (const bool makers : {false, true}) {
      for (const bool readOnly : {false, true}) {
        // A fresh model for each combination keeps the disabled states of one pass out of the
        // next.
        CSelectGroupsTreeModel model(c.mask, readOnly, false);
        model.Populate();
        ApplyReservedGroups(model, makers, readOnly);
        const int reserved = model.FindItemByKey(11);
        const int users = model.FindItemByKey(c.offered);
        // Both lookups must succeed before the indexes are used to read an item's state.
        ASSERT_GE(reserved, 0) << c.mask;
        ASSERT_GE(users, 0) << c.mask;
        // Only these two states count as open to the user; whatever else the model reports is
        // taken as disabled.
        const auto enabled = [&model](int item) {
          const int state = model.GetItem(item).state;
          return state == CCheckBoxTreeModel::Unchecked || state == CCheckBoxTreeModel::Checked;
        };
        const bool greyedByReadOnly = readOnly;
        if (makers) {
          // The maker's items leave the tree as the model made it.
          EXPECT_EQ(enabled(reserved), !greyedByReadOnly) << c.mask;
          continue;
        }
        // For a user's item the reserved group is disabled in both read-only settings, while the
        // users' group follows the read-only flag alone.
        EXPECT_FALSE(enabled(reserved)) << c.mask << " read-only " << readOnly;
        EXPECT_EQ(enabled(users), !readOnly) << c.mask << " read-only " << readOnly;
        // A press on a disabled entry changes nothing.
        model.OnItemPressed(reserved);
        EXPECT_FALSE(model.IsKeyChecked(11)) << c.mask;
      }
    }
  }
}

}  // namespace

// TEST_P only defines the test bodies; they run once the suite is instantiated with its
// parameters.
VARDOLIN_DB_TEST_SUITE(ItemSheetsDbTest);
