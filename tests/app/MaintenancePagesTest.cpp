// What the maintenance pages ask of the application: the New/Edit dialogs' presenter, and the
// changes on the application's connection with their failures shown and the process-wide trees
// and lists reloaded after a commit only, on both backends.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <map>

#include "app/IngredientStatementService.h"
#include "app/ItemLocks.h"
#include "app/ItemSaveServices.h"
#include "app/MaintenanceButtons.h"
#include "app/MaintenancePageServices.h"
#include "app/ModifyEntryPresenter.h"
#include "app/ReferenceNames.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "database/DaxLayer.h"
#include "database/PersistBaseFood.h"
#include "database/PersistLocks.h"
#include "database/PersistProcedures.h"
#include "food/ItemFactory.h"
#include "platform/Prompt.h"
#include "reference/GroupInfo.h"
#include "reference/HACCPInfo.h"
#include "reference/NutrientInfo.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "reference/RemovedRows.h"
#include "support/DbTest.h"
#include "support/ItemBuilders.h"
#include "support/TestPaths.h"

namespace {

// Caption, kind choice, OK and the refusal of every dialog kind, new and edited.
TEST(ModifyEntryPresenter, CaptionsKindsAndRefusals) {
  // These two records serve the rows that edit something. A presenter given a record pointer is in
  // editing mode, while a null one describes a new entry. The null pointers in the table are cast
  // because the presenter takes either a HACCP or a group record, and a bare nullptr would not say
  // which.
  const CHACCPInfo point(2000010, QStringLiteral("Probe"), false, 1);
  const CBaseFoodGroupInfo group(2000020, QStringLiteral("Stews"), false, 1);
  // The second constructor argument only matters for a new entry: with false, the HACCP row offers
  // no choice of kind, and with true it does. The two rows that edit a record also pass true, yet
  // expect no choice, so an existing entry can't be turned from folder to item here.
  const struct {
    CModifyEntryPresenter presenter;
    const char* caption;
    bool chooseKind;
    int maxLength;
    const char* refusal;
  } cases[] = {
      {CModifyEntryPresenter(CModifyEntryPresenter::HACCP, true, static_cast<const CHACCPInfo*>(nullptr)), "New HACCP",
       true, 200, "Error in keyword data"},
      {CModifyEntryPresenter(CModifyEntryPresenter::HACCP, false, static_cast<const CHACCPInfo*>(nullptr)), "New HACCP",
       false, 200, "Error in keyword data"},
      {CModifyEntryPresenter(CModifyEntryPresenter::HACCP, true, &point), "Edit HACCP", false, 200,
       "Error in keyword data"},
      {CModifyEntryPresenter(CModifyEntryPresenter::Group, true, static_cast<const CBaseFoodGroupInfo*>(nullptr)),
       "New Group", true, 150, "Error in group data"},
      {CModifyEntryPresenter(CModifyEntryPresenter::Group, true, &group), "Edit Group", false, 150,
       "Error in group data"},
      {CModifyEntryPresenter(CModifyEntryPresenter::Allergen, true, static_cast<const CBaseFoodGroupInfo*>(nullptr)),
       "New Allergen", true, 200, "Error in keyword data"},
  };
  for (const auto& c : cases) {
    // The table is const and SetName changes the presenter, so each round works on its own copy.
    CModifyEntryPresenter presenter = c.presenter;
    EXPECT_EQ(presenter.GetCaption(), QString::fromUtf8(c.caption));
    EXPECT_EQ(presenter.CanChooseKind(), c.chooseKind) << c.caption;
    EXPECT_EQ(presenter.GetMaxNameLength(), c.maxLength) << c.caption;
    // An edit starts from the stored name; a new entry from none, and OK is offered with a name.
    EXPECT_EQ(presenter.IsOkEnabled(), presenter.IsEditing()) << c.caption;
    // Accept answers an empty string when the entry is accepted and the refusal text otherwise.
    // Clearing the name first makes even the editing rows, which start with a stored name, reach
    // their refusal.
    presenter.SetName(QString());
    EXPECT_EQ(presenter.Accept(), QString::fromUtf8(c.refusal)) << c.caption;
    // The same presenter is used after its refusal, so a failed Accept must leave it usable:
    // giving it a name turns OK on and the next Accept passes.
    presenter.SetName(QStringLiteral("Name"));
    EXPECT_TRUE(presenter.IsOkEnabled());
    EXPECT_TRUE(presenter.Accept().isEmpty()) << c.caption;
  }
}

// Language 1 holds the allergen's own name, so it follows SetName, while 2 and 3 change only
// through SetDescription. Here the name and language 2 are edited and language 3 is left alone,
// which gives Lupine, Lupin (FR) and the stored Altramuz.
TEST(ModifyEntryPresenter, AnAllergenKeepsTheDescriptionsNotEditedAndEnglishIsItsName) {
  CBaseFoodGroupInfo stored(2000030, QStringLiteral("Lupin"), false, 5);
  stored.SetAllergenText(1, QStringLiteral("Lupin"));
  stored.SetAllergenText(2, QStringLiteral("Lupin FR"));
  stored.SetAllergenText(3, QStringLiteral("Altramuz"));
  CModifyEntryPresenter edit(CModifyEntryPresenter::Allergen, true, &stored);
  edit.SetName(QStringLiteral("Lupine"));
  edit.SetDescription(2, QStringLiteral("Lupin (FR)"));
  ASSERT_TRUE(edit.Accept().isEmpty());
  // The target is a default record, so the type 5 and the untouched language 3 text found in it
  // afterwards can only have come through the presenter from the stored allergen.
  CBaseFoodGroupInfo saved;
  edit.CopyTo(saved);
  EXPECT_EQ(saved.GetName(), QStringLiteral("Lupine"));
  EXPECT_EQ(saved.GetGroupType(), 5);
  EXPECT_EQ(saved.GetAllergenText(1), QStringLiteral("Lupine"));
  EXPECT_EQ(saved.GetAllergenText(2), QStringLiteral("Lupin (FR)"));
  EXPECT_EQ(saved.GetAllergenText(3), QStringLiteral("Altramuz")) << "not edited: kept";

  // A new one: a folder only when chosen; French and Spanish empty unless edited.
  CModifyEntryPresenter fresh(CModifyEntryPresenter::Allergen, true, static_cast<const CBaseFoodGroupInfo*>(nullptr));
  fresh.SetName(QStringLiteral("Celery"));
  ASSERT_TRUE(fresh.Accept().isEmpty());
  CBaseFoodGroupInfo created;
  // No kind was set before this copy, so the record comes out as a plain entry and not a heading.
  // Language 1 is filled from the name even though no description was given.
  fresh.CopyTo(created);
  EXPECT_FALSE(created.IsHeading());
  EXPECT_EQ(created.GetAllergenText(1), QStringLiteral("Celery"));
  EXPECT_TRUE(created.GetAllergenText(2).isEmpty());
  // CopyTo reads the kind at the moment it is called. The same presenter and the same target give
  // a heading this time, without another Accept in between.
  fresh.SetKind(CModifyEntryPresenter::Folder);
  fresh.CopyTo(created);
  EXPECT_TRUE(created.IsHeading());

  EXPECT_EQ(CModifyEntryPresenter::DescriptionPrompt(QStringLiteral("French")),
            QStringLiteral("Edit the Description for the French language"));
  // CheckDescription follows the same convention as Accept: an empty answer means the text is
  // acceptable, and anything else is the message to show.
  EXPECT_EQ(CModifyEntryPresenter::CheckDescription(QString()), QStringLiteral("Must supply a description"));
  EXPECT_TRUE(CModifyEntryPresenter::CheckDescription(QStringLiteral("Lait")).isEmpty());
}

// Gives each test an application connected to the test's database, a recording prompt service in
// place of real message boxes, and a second connection for checking rows directly. The page
// services work on process-wide trees and lists, so tests reload those they need at their start,
// and the trees are emptied again at the end.
class MaintenancePagesTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip or a fatal failure inside the base SetUp only returns from that function, so control
    // still arrives here. Without this check the application would go on to connect to a database
    // that may not have been set up.
    if (IsSkipped() || HasFatalFailure()) return;
    CPersist::RegisterPersistProcedures();  // as the program's start registers them
    app.SetPreferences(std::make_unique<CVDPreferences>());
    ASSERT_TRUE(app.ConnectWithConnectionString(Settings().ToText(), false));
    // This connection belongs to the test, not to the services being tested. Queries through it
    // look at what is in the database rather than at what the process-wide trees hold.
    conn = app.OpenDatabaseConnection();
  }
  // The connections are released before the base class tears down, so that none is still held on
  // the test's database at that point. The trees outlive a test because they are process-wide, and
  // entries left in them would be found by the next test.
  void TearDown() override {
    other.reset();
    itemlocks::CloseLockConnection();
    conn.reset();
    ClearBaseFoodGroupTree(true);
    ClearAllergenGroupTree();
    GetHACCPTree().clear();
    DbTest::TearDown();
  }
  int Count(const char* sql, const QVariantList& params = {}) { return Count(QString::fromUtf8(sql), params); }
  // Runs the query on the test's own connection and takes the number of rows in the result, so
  // callers write a plain SELECT and not COUNT(*). Placeholders are filled from params in order.
  int Count(const QString& sql, const QVariantList& params = {}) {
    return daxLayer::ExecuteSQLwithResults(conn, sql, params)->RecordCount();
  }
  // The texts shown since the last call.
  QStringList Shown() {
    // Reading also empties the record, so each message is reported once. Tests rely on this in two
    // ways: a call whose result is ignored drops messages from the preparation, and a later check
    // for an empty list covers only what happened since the last call.
    QStringList texts;
    for (const auto& prompt : prompts.Shown()) texts << prompt.text;
    prompts.ClearShown();
    return texts;
  }
  // Answers null when the key is not in the tree. The pointer leads into the process-wide tree
  // itself, which a successful save or removal reloads, so look the group up again after such a
  // change instead of keeping the pointer.
  static CBaseFoodGroupInfo* InGroupTree(int key) {
    CBaseFoodGroupInfo* group = nullptr;
    return FindGroupInTree(key, GetBaseFoodGroupTree(), group) ? group : nullptr;
  }

  // The order of these members matters. The scope points at the prompt service and is declared
  // after it, so it ends before the service is destroyed. The application and the connections come
  // later still and are therefore destroyed while prompts can still be recorded.
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scope{&prompts};
  CVardolinApp app;
  daxLayer::ConnectionPtr conn, other;
};

TEST_P(MaintenancePagesTest, HACCPChangesReloadTheTreeAndADuplicateSaysWhy) {
  ASSERT_TRUE(maintenance::ReloadHACCPTree());
  // The new folder goes under key 2, one of the maker's folders, and takes its type from there. A
  // record from NewHACCPRecord has key -1; the save replaces it with the stored key, which the
  // next record needs as its parent.
  CHACCPInfo folder = maintenance::NewHACCPRecord(QStringLiteral("Our checks"), true, 2);
  ASSERT_TRUE(maintenance::SaveHACCPEntry(folder)) << Shown().join(QLatin1Char('|')).toStdString();
  // The type of a new point is looked up in the loaded tree through its parent key. This works
  // only because saving the folder has already reloaded the tree; with the folder absent from it,
  // the point would get type 0 and the check for type 1 below would fail.
  CHACCPInfo point = maintenance::NewHACCPRecord(QStringLiteral("Probe"), false, folder.GetKey());
  ASSERT_TRUE(maintenance::SaveHACCPEntry(point));
  CHACCPInfo found;
  ASSERT_TRUE(FindHACCPInTree(point.GetKey(), GetHACCPTree(), found)) << "reloaded after the commit";
  EXPECT_EQ(found.GetHACCPType(), 1) << "the type of its folder";
  EXPECT_TRUE(Shown().isEmpty());

  // The twin has the same name and the same folder as the point but key -1, so it is a second
  // entry and not an edit. The save must answer false and show exactly one message.
  CHACCPInfo twin = maintenance::NewHACCPRecord(QStringLiteral("Probe"), false, folder.GetKey());
  EXPECT_FALSE(maintenance::SaveHACCPEntry(twin));
  const QStringList shown = Shown();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains(
      QStringLiteral("Failed because there is possibly an existing HACCP in the database with the same name.")))
      << shown[0].toStdString();

  // Only the folder's key is passed, yet the point inside it must go as well. The tree lookup
  // shows that the list was reloaded, and the count over both keys shows that neither row stays
  // behind in the database.
  ASSERT_TRUE(maintenance::RemoveHACCPEntry(folder.GetKey()));
  EXPECT_FALSE(FindHACCPInTree(point.GetKey(), GetHACCPTree(), found));
  EXPECT_EQ(Count("SELECT * FROM URecipeHACCPInfo WHERE HACCPKey IN (?, ?)", {folder.GetKey(), point.GetKey()}), 0);
}

TEST_P(MaintenancePagesTest, GroupsRefuseATakenNameKeepTheirOwnAndGoWithTheirSubtree) {
  ASSERT_TRUE(maintenance::ReloadGroupTree());
  // The folder 200000 has to be in the loaded tree before a group is set up beneath it, because
  // SetUpNewGroup reads the group type from the parent. Stopping here separates an empty tree from
  // a wrong type further down.
  ASSERT_NE(InGroupTree(200000), nullptr);
  CBaseFoodGroupInfo fruit;
  maintenance::SetUpNewGroup(fruit, QStringLiteral("Fruit"), true, 200000);
  ASSERT_EQ(fruit.GetGroupType(), 2);
  ASSERT_TRUE(maintenance::SaveGroupEntry(fruit));
  ASSERT_NE(InGroupTree(fruit.GetKey()), nullptr) << "reloaded after the commit";

  CBaseFoodGroupInfo again;
  // The first Fruit is a folder and this one is a plain group, so the refusal shows that folders
  // and groups share one set of names. The count of one row afterwards shows that nothing was
  // inserted before the refusal.
  maintenance::SetUpNewGroup(again, QStringLiteral("Fruit"), false, 200000);
  EXPECT_FALSE(maintenance::SaveGroupEntry(again));
  const QStringList shown = Shown();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("Reason: Group already exists."))) << shown[0].toStdString();
  EXPECT_EQ(Count("SELECT * FROM UBaseFoodGroupInfo WHERE Name = ?", {QStringLiteral("Fruit")}), 1);

  // Kept name: not refused.
  CBaseFoodGroupInfo same(fruit.GetKey(), QStringLiteral("Fruit"), true, 1);
  // This record carries the key of the stored Fruit. The name that is already taken is its own, so
  // the save has to pass where the record with key -1 was refused.
  EXPECT_TRUE(maintenance::SaveGroupEntry(same));
  EXPECT_TRUE(Shown().isEmpty());

  // Two levels below, removed whole.
  CBaseFoodGroupInfo middle;
  maintenance::SetUpNewGroup(middle, QStringLiteral("Stone fruit"), true, fruit.GetKey());
  ASSERT_TRUE(maintenance::SaveGroupEntry(middle));
  CBaseFoodGroupInfo leaf;
  maintenance::SetUpNewGroup(leaf, QStringLiteral("Plums"), false, middle.GetKey());
  ASSERT_TRUE(maintenance::SaveGroupEntry(leaf));
  // The subtree is Fruit, then Stone fruit, then Plums. Only the top key is given, so the removal
  // must go down more than one level: taking just the direct children would leave the Plums row,
  // and the count over the three keys would be 1.
  ASSERT_TRUE(maintenance::RemoveGroupEntry(fruit.GetKey()));
  EXPECT_EQ(InGroupTree(leaf.GetKey()), nullptr);
  EXPECT_EQ(Count("SELECT * FROM UBaseFoodGroupInfo WHERE GroupKey IN (?, ?, ?)",
                  {fruit.GetKey(), middle.GetKey(), leaf.GetKey()}),
            0);
  EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(MaintenancePagesTest, AnAllergenRoundTripsItsDescriptionsAndIsSelectedOnce) {
  ASSERT_TRUE(maintenance::ReloadAllergenTree());
  CModifyEntryPresenter entry(CModifyEntryPresenter::Allergen, true, static_cast<const CBaseFoodGroupInfo*>(nullptr));
  entry.SetName(QStringLiteral("Lupin"));
  entry.SetDescription(2, QStringLiteral("Lupin FR"));
  entry.SetDescription(3, QStringLiteral("Altramuz"));
  ASSERT_TRUE(entry.Accept().isEmpty());
  CBaseFoodGroupInfo lupin;
  entry.CopyTo(lupin);
  // CopyTo has already filled in the descriptions, and this call adds what depends on the place in
  // the tree, such as the type and the parent. It must leave the descriptions alone, which the
  // reads of languages 2 and 3 from the reloaded tree confirm.
  maintenance::SetUpNewAllergen(lupin, entry.GetName(), false, 600000);
  ASSERT_TRUE(maintenance::SaveAllergenEntry(lupin));

  // The pointer leads into the allergen tree and is valid only until the next reload. It is used
  // for the presenter below and then looked up anew once the edited allergen has been saved.
  CBaseFoodGroupInfo* stored = nullptr;
  ASSERT_TRUE(FindGroupInTree(lupin.GetKey(), GetAllergenGroupTree(), stored)) << "reloaded after the commit";
  EXPECT_EQ(stored->GetAllergenText(2), QStringLiteral("Lupin FR"));
  EXPECT_EQ(stored->GetAllergenText(3), QStringLiteral("Altramuz"));

  // Edited: the name changes, the descriptions not edited stay.
  CModifyEntryPresenter edit(CModifyEntryPresenter::Allergen, true, stored);
  edit.SetName(QStringLiteral("Lupine"));
  ASSERT_TRUE(edit.Accept().isEmpty());
  CBaseFoodGroupInfo renamed;
  edit.CopyTo(renamed);
  // CopyTo writes into a fresh record, so the key is set by hand. It is what makes the save change
  // the existing allergen instead of adding a second one.
  renamed.SetKey(lupin.GetKey());
  ASSERT_TRUE(maintenance::SaveAllergenEntry(renamed));
  // The save has reloaded the tree, so the earlier pointer may no longer lead to a live node.
  // Searching again also makes the checks below read what was stored, not what was edited in
  // memory.
  ASSERT_TRUE(FindGroupInTree(lupin.GetKey(), GetAllergenGroupTree(), stored));
  EXPECT_EQ(stored->GetAllergenText(1), QStringLiteral("Lupine"));
  EXPECT_EQ(stored->GetAllergenText(2), QStringLiteral("Lupin FR"));
  EXPECT_EQ(stored->GetAllergenText(3), QStringLiteral("Altramuz"));

  // The allergen has been saved twice by now, once as new and once renamed. Counting its key in
  // the preference list, rather than only looking for it, catches a second save that adds the key
  // again.
  const CLongVector selected = app.GetPreferences()->GetSelectedAllergens(23);
  int times = 0;
  for (int i = 0; i < selected.GetCount(); ++i) times += selected.GetAt(i) == lupin.GetKey() ? 1 : 0;
  EXPECT_EQ(times, 1);

  ASSERT_TRUE(maintenance::RemoveAllergenEntry(lupin.GetKey()));
  EXPECT_FALSE(FindGroupInTree(lupin.GetKey(), GetAllergenGroupTree(), stored));
  // The descriptions are in a table of their own with a row per language, so removing the allergen
  // has to clear these as well as the group row.
  EXPECT_EQ(Count("SELECT * FROM UAllergenText WHERE GroupKey = ?", {lupin.GetKey()}), 0);
}

TEST_P(MaintenancePagesTest, AUserNutrientInUseIsNamedWithItsItemsAndKept) {
  ASSERT_TRUE(maintenance::ReloadNutrients());
  CNutrientInfo mine;
  // The key -1 marks a nutrient that is not stored yet. SaveUserNutrient writes the new key back
  // into the record, where the next lines read it.
  mine.Set(-1, false, true, QStringLiteral("Lutein"), QStringLiteral("Lut"), QStringLiteral("mcg"), 60001, 0);
  ASSERT_TRUE(maintenance::SaveUserNutrient(mine));
  const int key = mine.GetNutrientKey();
  // Rows made by users have keys from 2000000 upwards, apart from the maker's keys below. The
  // removal further down treats the two differently, so the test depends on this nutrient being on
  // the users' side.
  ASSERT_GE(key, 2000000);
  ASSERT_TRUE(maintenance::UserNutrientKeys(5).contains(key)) << "reloaded after the save";
  EXPECT_TRUE(maintenance::UserNutrientKeys(0).isEmpty());

  // Six items with a supplement line of it.
  for (int i = 0; i < 6; ++i) {
    // The loop uses the keys 2100001 to 2100006 for items named Label 1 to Label 6. Each key
    // serves again as the key of the label and of its line, which links item, label and nutrient
    // without reading back generated keys.
    const int item = 2100001 + i;
    daxLayer::ExecuteSQLnoResults(
        conn,
        QStringLiteral("INSERT INTO BaseFoodName (PrimaryKey, Description, Type, TarqCode, NutrientRefNum) "
                       "VALUES (?, ?, 18, 0, ?)"),
        {item, QStringLiteral("Label %1").arg(i + 1), item});
    daxLayer::ExecuteSQLnoResults(conn,
                                  QStringLiteral("INSERT INTO SupplementLabel (SupplementLabelKey, PrimaryKey) "
                                                 "VALUES (?, ?)"),
                                  {item, item});
    daxLayer::ExecuteSQLnoResults(conn,
                                  QStringLiteral("INSERT INTO SupplementLabelItem (SupplementLabelItemKey, "
                                                 "SupplementLabelKey, NutrientKey) VALUES (?, ?, ?)"),
                                  {item, item, key});
  }
  // The maker's nutrient beside it is refused and reported; the one in use is named and kept.
  const int makers = GetNutrientInfoAt(0).GetNutrientKey();
  // The answer is the number of nutrients removed, here none. Each refused key gives its own
  // message in the order the keys were passed: the maker's nutrient first, then the one in use.
  EXPECT_EQ(maintenance::RemoveUserNutrients({makers, key}), 0);
  const QStringList shown = Shown();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[0].contains(QStringLiteral(" was created by TARQ and can't be deleted"))) << shown[0].toStdString();
  // The maker's nutrient is turned down for where it comes from, so its message must not go on to
  // list the records that use it.
  EXPECT_FALSE(shown[0].contains(QStringLiteral("Supplement Labels")));
  EXPECT_TRUE(shown[1].startsWith(QStringLiteral("The item \"Lutein\" is used by 6 other record(s).")));
  // The message names at most five users and sums up the rest. With six labels, five lines match
  // the pattern and the sixth becomes the closing line, 6 - 5 = 1 more. The single digit in the
  // pattern is enough because the names stop at Label 6.
  EXPECT_EQ(shown[1].count(QRegularExpression(QStringLiteral("\tLabel \\d\n"))), 5);
  EXPECT_TRUE(shown[1].endsWith(QStringLiteral("\t...and 1 more item."))) << shown[1].toStdString();
  EXPECT_TRUE(HasNutrientInfo(key));

  // With the last line that used it deleted, the same call on the same key now succeeds and
  // answers 1. That shows use was the only thing holding the nutrient back.
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM SupplementLabelItem WHERE NutrientKey = ?"), {key});
  EXPECT_EQ(maintenance::RemoveUserNutrients({key}), 1);
  EXPECT_FALSE(HasNutrientInfo(key)) << "reloaded after the removal";
  EXPECT_TRUE(Shown().isEmpty());
}

// Every change of rows that items share (the removal of a group, a folder of groups, an allergen,
// a HACCP folder, a user's nutrient; the save of an ingredient statement) against an item that
// is open for editing in another program, in a window of this one, or nowhere: an open item
// refuses the change, which names the item and its holder and leaves every row as it was; a
// closed one lets it through.
TEST_P(MaintenancePagesTest, AChangeOfRowsItemsShareLeavesAnItemOpenForEditingAsItWas) {
  ASSERT_TRUE(maintenance::ReloadGroupTree());
  ASSERT_TRUE(maintenance::ReloadAllergenTree());
  ASSERT_TRUE(maintenance::ReloadHACCPTree());
  ASSERT_TRUE(maintenance::ReloadNutrients());
  // The item key is also written out as 2100100 in the itemRows queries below, because only the
  // shared key is passed to them as a parameter. Changing this constant means changing those
  // queries too.
  constexpr int kItem = 2100100, kStatement = 2100200;
  daxLayer::ExecuteSQLnoResults(
      conn,
      QStringLiteral("INSERT INTO BaseFoodName (PrimaryKey, Description, Type, TarqCode, NutrientRefNum, IngStmtKey) "
                     "VALUES (?, 'Held bread', 2, 0, ?, ?)"),
      {kItem, kItem, kStatement});
  // Links the item to a shared row directly in the database. The services under test are not
  // involved, so the item gets its membership without being opened or locked.
  const auto member = [&](const char* table, const char* column, int key) {
    daxLayer::ExecuteSQLnoResults(conn,
                                  QStringLiteral("INSERT INTO %1 (PrimaryKey, %2) VALUES (?, ?)")
                                      .arg(QLatin1String(table), QLatin1String(column)),
                                  {kItem, key});
  };

  // One kind of change to rows that items share. The loop below treats these all alike: make
  // creates the rows and gives a key, change tries the operation on that key and answers true when
  // it went through, and itemRows finds the item's rows for as long as they are untouched.
  struct Writer {
    const char* name;
    // Makes the shared rows with the item's own among them; answers the key the change takes.
    std::function<int()> make;
    std::function<bool(int key)> change;
    const char* itemRows;  // the item's rows that the change would alter (key: ?)
    const char* refused;   // the start of the refusal
  };
  // The writers run once for each kind of holder, and a refused change leaves its rows in the
  // database. A running number keeps the names apart: the first round makes Breads 1, Bakery 2,
  // Lupin 3, Checks 4 and Lutein 5, and the second starts at Breads 6. A fixed name would be
  // refused as a duplicate.
  int made = 0;
  const Writer writers[] = {
      {"a group",
       [&] {
         CBaseFoodGroupInfo group;
         maintenance::SetUpNewGroup(group, QStringLiteral("Breads %1").arg(++made), false, 200000);
         EXPECT_TRUE(maintenance::SaveGroupEntry(group));
         member("BaseFoodGroup", "GroupKey", group.GetKey());
         return group.GetKey();
       },
       [](int key) { return maintenance::RemoveGroupEntry(key); },
       "SELECT * FROM BaseFoodGroup WHERE PrimaryKey = 2100100 AND GroupKey = ?", "The group \"Breads "},
      {"a folder whose subgroup holds the item",
       [&] {
         // The item is a member of the inner group only, while the change is asked of the folder.
         // The refusal therefore depends on the service looking for open items in the whole
         // subtree and not just under the key it was given.
         CBaseFoodGroupInfo folder, leaf;
         maintenance::SetUpNewGroup(folder, QStringLiteral("Bakery %1").arg(++made), true, 200000);
         EXPECT_TRUE(maintenance::SaveGroupEntry(folder));
         // The number is not raised again here, so a folder and its subgroup share it, such as
         // Bakery 2 and Loaves 2.
         maintenance::SetUpNewGroup(leaf, QStringLiteral("Loaves %1").arg(made), false, folder.GetKey());
         EXPECT_TRUE(maintenance::SaveGroupEntry(leaf));
         member("BaseFoodGroup", "GroupKey", leaf.GetKey());
         return folder.GetKey();
       },
       [](int key) { return maintenance::RemoveGroupEntry(key); },
       "SELECT * FROM BaseFoodGroup WHERE PrimaryKey = 2100100 AND GroupKey IN (SELECT ChildKey FROM "
       "UBaseFoodGroupTree WHERE ParentKey = ?)",
       "The group \"Bakery "},
      {"an allergen",
       [&] {
         CBaseFoodGroupInfo allergen;
         maintenance::SetUpNewAllergen(allergen, QStringLiteral("Lupin %1").arg(++made), false, 600000);
         EXPECT_TRUE(maintenance::SaveAllergenEntry(allergen));
         member("BaseFoodGroup", "GroupKey", allergen.GetKey());
         return allergen.GetKey();
       },
       [](int key) { return maintenance::RemoveAllergenEntry(key); },
       "SELECT * FROM BaseFoodGroup WHERE PrimaryKey = 2100100 AND GroupKey = ?", "The allergen \"Lupin "},
      {"a HACCP folder",
       [&] {
         // As with the folder of groups, the item uses the point inside and the removal is asked
         // of the folder, so the item is only reached through the tree.
         CHACCPInfo folder = maintenance::NewHACCPRecord(QStringLiteral("Checks %1").arg(++made), true, 2);
         EXPECT_TRUE(maintenance::SaveHACCPEntry(folder));
         CHACCPInfo point = maintenance::NewHACCPRecord(QStringLiteral("Probe %1").arg(made), false, folder.GetKey());
         EXPECT_TRUE(maintenance::SaveHACCPEntry(point));
         member("BaseFoodHACCP", "HACCPKey", point.GetKey());
         return folder.GetKey();
       },
       [](int key) { return maintenance::RemoveHACCPEntry(key); },
       "SELECT * FROM BaseFoodHACCP WHERE PrimaryKey = 2100100 AND HACCPKey IN (SELECT ChildKey FROM "
       "URecipeHACCPTree WHERE ParentKey = ?)",
       "The HACCP folder \"Checks "},
      {"a user's nutrient",
       [&] {
         CNutrientInfo mine;
         mine.Set(-1, false, true, QStringLiteral("Lutein %1").arg(++made), QStringLiteral("Lut"),
                  QStringLiteral("mcg"), 60001, 0);
         EXPECT_TRUE(maintenance::SaveUserNutrient(mine));
         // Nutrient values hang on the item's NutrientRefNum and not on its primary key. The item
         // was inserted with the same number in both columns, which is why kItem can be used here.
         daxLayer::ExecuteSQLnoResults(
             conn,
             QStringLiteral("INSERT INTO BaseFoodNutrientData (NutrientRefNum, NutrientKey, NutrientValue) "
                            "VALUES (?, ?, 1.5)"),
             {kItem, mine.GetNutrientKey()});
         return mine.GetNutrientKey();
       },
       [](int key) { return maintenance::RemoveUserNutrients({key}) == 1; },
       "SELECT * FROM BaseFoodNutrientData WHERE NutrientRefNum = 2100100 AND NutrientKey = ?",
       "The nutrient \"Lutein "},
      {"an ingredient statement",
       [&] {
         // The statement has a fixed key, unlike the other shared rows, and the previous round may
         // have left it with either text. Deleting first lets the insert succeed and puts the text
         // back to what itemRows looks for.
         daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM BaseFoodIngredientStatement"));
         daxLayer::ExecuteSQLnoResults(
             conn,
             QStringLiteral("INSERT INTO BaseFoodIngredientStatement (IngStmtKey, LanguageEnum, IngStmtText, "
                            "UserAdded) VALUES (?, 1, 'flour, water', 1)"),
             {kStatement});
         return kStatement;
       },
       [](int key) {
         // Save takes both the edited statement and the one that was loaded, so the edit is made
         // on a copy and the loaded one stays as it was read.
         CIngredientStatementInfo loaded;
         QString error;
         EXPECT_EQ(statements::Load(key, loaded, error), 0) << error.toStdString();
         CIngredientStatementInfo edited = loaded;
         edited.SetText(QStringLiteral("flour, water, salt"), 1);
         // As the statement editor shows a refusal.
         if (statements::Save(edited, loaded, error) == 0) return true;
         // Unlike the other services, Save only hands its refusal back as text. Showing it here
         // puts it among the recorded prompts, so the loop can check all the writers in the same
         // way.
         platform::ShowMessage(error);
         return false;
       },
       "SELECT * FROM BaseFoodIngredientStatement WHERE IngStmtText = 'flour, water' AND IngStmtKey = ?",
       "The ingredient statement cannot be saved"},
  };

  const CPersist::LockHolder someone{QStringLiteral("someone"), 4242, QStringLiteral("elsewhere")};
  const struct {
    const char* label;
    int holder;  // 0 another program, 1 a window of this one, 2 nobody
    QString says;
  } holders[] = {
      // The holder stands in for a program by a session that is not there: its text goes on to say so.
      {"open in another program", 0,
       QStringLiteral("\"Held bread\" is in use by another user (someone (session 4242 on elsewhere)")},
      {"open in a window of this program", 1,
       QStringLiteral("\"Held bread\" is currently being used in another window.")},
      {"closed", 2, QString()},
  };
  // Each of the six writers meets each of the three holders, which makes 18 rounds. A round makes
  // fresh rows, takes the lock if there is a holder, tries the change, checks the outcome and
  // gives the lock back. The next round counts on starting without one.
  for (const auto& h : holders) {
    for (const Writer& w : writers) {
      SCOPED_TRACE(std::string(w.name) + ", " + h.label);
      const int key = w.make();
      // Guards the checks that follow: if the item had no such row to begin with, finding none
      // after a change that went through would prove nothing.
      ASSERT_GT(Count(w.itemRows, {key}), 0);
      // Drops whatever was shown while the rows were being made, so that the count of messages
      // below belongs to the change alone.
      Shown();
      CLockItemInfo lock;
      lock.Key = kItem;
      // The two holders lock by different routes. Another program is a connection of its own under
      // a given holder identity, while a window of this program goes through itemlocks, and each
      // leads to its own wording in the refusal. For a closed item neither branch runs.
      if (h.holder == 0) {
        other = Connect();
        CPersist::SetLockHolderForTesting(other, someone);
        ASSERT_EQ(CPersist::LockItem(other, lock, true), 0) << lock.ErrorText.toStdString();
      } else if (h.holder == 1) {
        ASSERT_TRUE(itemlocks::Lock(kItem, 2).HeldByThisSession);
      }
      const bool changed = w.change(key);
      const QStringList shown = Shown();
      if (h.holder == 2) {
        EXPECT_TRUE(changed);
        EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
        // For the removals this means the item's link is gone. For the statement the row still
        // exists, but with the new text, so the query for the old text finds nothing either.
        EXPECT_EQ(Count(w.itemRows, {key}), 0);
      } else {
        EXPECT_FALSE(changed);
        EXPECT_GT(Count(w.itemRows, {key}), 0) << "the open item's rows are as they were";
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(QString::fromUtf8(w.refused))) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(h.says)) << shown[0].toStdString();
      }
      // The change gives back whatever locks it took: only the holder's stays.
      EXPECT_EQ(Count("SELECT * FROM Locking"), h.holder == 2 ? 0 : 1);
      if (h.holder == 0) {
        // The lock is released on the connection that took it, before that connection is dropped
        // below. The last argument chooses between taking (true) and releasing (false).
        ASSERT_EQ(CPersist::LockItem(other, lock, false), 0);
      }
      if (h.holder == 1) itemlocks::Release(kItem, 2);
      other.reset();
    }
  }
}

// Every save that a page of Modify Database makes from its list, found in the pages' own source,
// has its row: the list loaded, another program (a connection of its own) then renames or
// removes the entry, or removes the folder a new entry goes in, and the save from the list that
// no longer shows the database is refused with a line naming the entry and what became of it;
// the database keeps the other program's change, no row comes back under an old key, and the
// list is loaded again. A call of a page's save without a row, or a row whose call is gone, fails.
TEST_P(MaintenancePagesTest, ASaveFromAListThatNoLongerShowsTheDatabaseIsRefused) {
  ASSERT_TRUE(maintenance::ReloadGroupTree());
  ASSERT_TRUE(maintenance::ReloadAllergenTree());
  ASSERT_TRUE(maintenance::ReloadHACCPTree());
  ASSERT_TRUE(maintenance::ReloadNutrients());
  other = app.OpenDatabaseConnection();  // the other program
  // Runs on the other connection, so the process-wide trees and lists are not reloaded. This is
  // what makes the loaded list out of date for the save that follows.
  const auto run = [&](const QString& sql, const QVariantList& params) {
    daxLayer::ExecuteSQLnoResults(other, sql, params);
  };
  // The key is part of the name, so the names given by the other program differ from entry to
  // entry, and the check afterwards can work out the expected name from the key alone.
  const auto theirs = [](int key) { return QStringLiteral("Theirs %1").arg(key); };
  int made = 0;
  const auto unique = [&](const char* name) { return QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(++made); };

  // What another program does to an entry the list loaded.
  enum Change { Renamed, Removed, DescribedAnew, FolderRemoved };
  // A single change with the words the refusal must use for it. The words end before the running
  // number or the key, so \"Theirs \" matches whichever key the entry was given.
  struct Case {
    Change change;
    const char* says;  // what the refusal says became of it
  };
  // Ties a save call in a page's source to a way of exercising it. The file, call and count are
  // compared with what the source scan finds, and the functions are run for each case in the order
  // make, change, save, kept, with the key from make passed on to the others.
  struct Route {
    const char* file;
    const char* call;
    int count;
    const char* what;
    std::vector<Case> cases;
    // Makes the entry (or the folder of a new one) and loads the list; answers its key.
    std::function<int()> make;
    // The other program's change of the key.
    std::function<void(int key, Change)> change;
    // The save from the list; true when saved.
    std::function<bool(int key)> save;
    // Whether the database holds the entry as the other program left it (none when removed).
    std::function<bool(int key, Change)> kept;
  };

  // Products and suppliers differ only in their table and columns, so one function builds both
  // routes. The functions it stores are called long after it has returned; they copy its locals,
  // and take by reference only helpers that live until the end of the test.
  const auto namesRoute = [&](CReferenceNames::Kind kind) {
    const char* table = kind == CReferenceNames::Products ? "ProductCode" : "Supplier";
    const char* keyColumn = kind == CReferenceNames::Products ? "ProductKey" : "SupplierKey";
    const char* nameColumn = kind == CReferenceNames::Products ? "ProductName" : "SupplierName";
    Route r;
    r.make = [=, &unique] {
      const CReferenceNames names(kind);
      // Saving with key -1 adds a name and answers its new key. An edit passes the existing key
      // and, when it succeeds, gets the same key back, which is what the route's save compares.
      return names.SaveName(-1, unique("Acme"));
    };
    r.change = [=, &run, &theirs](int key, Change c) {
      if (c == Renamed)
        run(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                .arg(QLatin1String(table), QLatin1String(nameColumn), QLatin1String(keyColumn)),
            {theirs(key), key});
      else
        run(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(table), QLatin1String(keyColumn)), {key});
    };
    r.save = [=](int key) { return CReferenceNames(kind).SaveName(key, QStringLiteral("Mine")) == key; };
    // Looks at both the database and the list. After a removal neither may have the key, so a
    // refused save must not have put the row back. After a rename both must show the other
    // program's name.
    r.kept = [=, this, &theirs](int key, Change c) {
      const int rows = Count(
          QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(QLatin1String(table), QLatin1String(keyColumn)), {key});
      const int named = Count(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ?")
                                  .arg(QLatin1String(table), QLatin1String(keyColumn), QLatin1String(nameColumn)),
                              {key, theirs(key)});
      const bool listed = CReferenceNames(kind).ListKeys().contains(key);
      return c == Removed ? rows == 0 && !listed : named == 1 && CReferenceNames(kind).GetName(key) == theirs(key);
    };
    return r;
  };
  // Answers an empty string when there is no such row, so the checks can use one call for both the
  // name and the existence of a group. Allergens are kept in the same table and use it too.
  const auto groupName = [&](int key) {
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn, QStringLiteral("SELECT Name FROM UBaseFoodGroupInfo WHERE GroupKey = ?"), {key});
    return rs->IsEOF() ? QString() : rs->Value(0).toString();
  };
  // Serves groups and allergens alike. Removing an entry and removing the folder of a new entry
  // are the same deletion, only with a different key. The new description touches language 2
  // alone, so the name stays and the save has to notice a difference in the descriptions.
  const auto changeGroup = [&](int key, Change c) {
    QString error;
    if (c == Renamed)
      run(QStringLiteral("UPDATE UBaseFoodGroupInfo SET Name = ? WHERE GroupKey = ?"), {theirs(key), key});
    else if (c == DescribedAnew)
      run(QStringLiteral("UPDATE UAllergenText SET Description = 'Theirs' WHERE GroupKey = ? AND LanguageEnum = 2"),
          {key});
    else
      ASSERT_EQ(CPersist::DeleteGroupFromDB(other, key, 0, error), 0) << error.toStdString();
  };
  // The database check shows that the row has not come back, and the tree check shows that the
  // list was loaded again: the deletion went through the other connection, so the old tree would
  // still have the group.
  const auto groupKept = [&](int key, Change c) {
    if (c == Removed || c == FolderRemoved) return groupName(key).isEmpty() && !InGroupTree(key);
    return c == Renamed ? groupName(key) == theirs(key) : true;
  };
  // A HACCP entry's name is not in its own row but in the HACCP table, reached through HACCPtxtID.
  // The rename below has to follow the same link to change the right text.
  const auto haccpName = [&](int key) {
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn,
        QStringLiteral("SELECT h.Name FROM URecipeHACCPInfo p JOIN HACCP h ON h.HACCPtxtID = p.HACCPtxtID WHERE "
                       "p.HACCPKey = ?"),
        {key});
    return rs->IsEOF() ? QString() : rs->Value(0).toString();
  };
  const auto changeHACCP = [&](int key, Change c) {
    if (c == Renamed) {
      run(QStringLiteral("UPDATE HACCP SET Name = ? WHERE HACCPtxtID = (SELECT HACCPtxtID FROM URecipeHACCPInfo "
                         "WHERE HACCPKey = ?)"),
          {theirs(key), key});
    } else {
      // The record to remove is taken from the loaded tree, but the deletion runs on the other
      // connection. The tree keeps its copy of the entry, which is the stale state the save must
      // run into.
      CHACCPInfo point;
      ASSERT_TRUE(FindHACCPInTree(key, GetHACCPTree(), point));
      QString error;
      ASSERT_EQ(point.RemoveFromDB(other, error), 0) << error.toStdString();
    }
  };
  const auto haccpKept = [&](int key, Change c) {
    CHACCPInfo listed;
    if (c == Removed || c == FolderRemoved)
      return haccpName(key).isEmpty() && !FindHACCPInTree(key, GetHACCPTree(), listed);
    return haccpName(key) == theirs(key);
  };

  std::vector<Route> routes;
  // Products and suppliers: one page, both kinds.
  for (const auto kind : {CReferenceNames::Products, CReferenceNames::Suppliers}) {
    Route edit = namesRoute(kind);
    edit.file = "src/dialogs/maintenance/ModifyDatabaseNamesPage.cpp";
    edit.call = "SaveName";
    // The counts are added up per file and call. As one page serves both kinds through the same
    // two calls, the products route claims both and the suppliers route claims none; 2 for each
    // would give 4 where the source has 2.
    edit.count = kind == CReferenceNames::Products ? 2 : 0;  // OnNew and OnEdit, for both kinds
    edit.what = kind == CReferenceNames::Products ? "The product \"Acme " : "The supplier \"Acme ";
    edit.cases = {{Renamed, "renamed it to \"Theirs "}, {Removed, "removed it"}};
    routes.push_back(edit);
  }
  {
    Route edit;
    edit.file = "src/dialogs/maintenance/ModifyDatabaseGroupsPage.cpp";
    edit.call = "SaveGroupEntry";
    edit.count = 1;
    edit.what = "The group \"Stews ";
    edit.cases = {{Renamed, "renamed it to \"Theirs "}, {Removed, "removed it"}};
    edit.make = [&] {
      CBaseFoodGroupInfo group;
      maintenance::SetUpNewGroup(group, unique("Stews"), false, 200000);
      EXPECT_TRUE(maintenance::SaveGroupEntry(group));
      return group.GetKey();
    };
    edit.change = changeGroup;
    // Rebuilds the record from the list entry as it was loaded, with a new name. The list is still
    // the one from before the other program's change, so after a removal the group is found here
    // although its row is gone.
    edit.save = [&](int key) {
      const CBaseFoodGroupInfo* stored = InGroupTree(key);
      CBaseFoodGroupInfo group(key, QStringLiteral("Mine"), stored->IsHeading(), stored->GetGroupType());
      group.SetParentKey(stored->GetParentKey());
      return maintenance::SaveGroupEntry(group);
    };
    edit.kept = groupKept;
    routes.push_back(edit);
    // The route for a new entry keeps the file, call and change of the edit route and replaces the
    // rest. With a count of 1 each, the two routes together account for the two calls on the
    // groups page. The key passed around is now that of the folder, not of the entry being saved.
    Route added = edit;
    added.count = 1;
    added.what = "The group \"Mine\" was not added";
    added.cases = {{FolderRemoved, "removed the folder \"Bakery "}};
    added.make = [&] {
      CBaseFoodGroupInfo folder;
      maintenance::SetUpNewGroup(folder, unique("Bakery"), true, 200000);
      EXPECT_TRUE(maintenance::SaveGroupEntry(folder));
      return folder.GetKey();
    };
    // The folder is gone from the database but still in the loaded tree, so the new group can be
    // set up under it as usual. Key -1 marks it as new, and only the save can find out that its
    // parent no longer exists.
    added.save = [&](int folder) {
      CBaseFoodGroupInfo group;
      maintenance::SetUpNewGroup(group, QStringLiteral("Mine"), false, folder);
      group.SetParentKey(folder);
      group.SetKey(-1);
      return maintenance::SaveGroupEntry(group);
    };
    // Besides the folder staying away, no group named Mine may exist and no tree row may point to
    // the removed folder. Either would mean that part of the new entry was written before the
    // refusal.
    added.kept = [&](int folder, Change c) {
      return groupKept(folder, c) && Count("SELECT * FROM UBaseFoodGroupInfo WHERE Name = 'Mine'") == 0 &&
             Count("SELECT * FROM UBaseFoodGroupTree WHERE ParentKey = ?", {folder}) == 0;
    };
    routes.push_back(added);
  }
  {
    Route edit;
    edit.file = "src/dialogs/maintenance/ModifyDatabaseAllergensPage.cpp";
    edit.call = "SaveAllergenEntry";
    edit.count = 1;
    edit.what = "The allergen \"Lupin ";
    edit.cases = {
        {Renamed, "renamed it to \"Theirs "}, {Removed, "removed it"}, {DescribedAnew, "changed its descriptions"}};
    edit.make = [&] {
      CBaseFoodGroupInfo allergen;
      maintenance::SetUpNewAllergen(allergen, unique("Lupin"), false, 600000);
      allergen.SetAllergenText(1, allergen.GetName());
      allergen.SetAllergenText(2, QStringLiteral("Lupin FR"));
      EXPECT_TRUE(maintenance::SaveAllergenEntry(allergen));
      return allergen.GetKey();
    };
    edit.change = changeGroup;
    // Goes through the presenter as the dialog does. CopyTo supplies the name and descriptions,
    // and the key, kind, type and parent are then set from the listed entry, so that the save
    // meets an edit of that entry and not a new allergen.
    edit.save = [&](int key) {
      CBaseFoodGroupInfo* stored = nullptr;
      EXPECT_TRUE(FindGroupInTree(key, GetAllergenGroupTree(), stored));
      CModifyEntryPresenter entry(CModifyEntryPresenter::Allergen, true, stored);
      entry.SetName(QStringLiteral("Mine"));
      EXPECT_TRUE(entry.Accept().isEmpty());
      CBaseFoodGroupInfo group;
      entry.CopyTo(group);
      group.SetKey(key);
      group.SetIsHeading(stored->IsHeading());
      group.SetGroupType(stored->GetGroupType());
      group.SetParentKey(stored->GetParentKey());
      return maintenance::SaveAllergenEntry(group);
    };
    // When only a description was changed, the name must still be the old one and the other
    // program's text must still be there. That shows the save wrote neither its name nor the
    // descriptions it had loaded.
    edit.kept = [&](int key, Change c) {
      if (c == Removed)
        return groupName(key).isEmpty() && Count("SELECT * FROM UAllergenText WHERE GroupKey = ?", {key}) == 0;
      if (c == Renamed) return groupName(key) == theirs(key);
      return groupName(key).startsWith(QStringLiteral("Lupin ")) &&
             Count("SELECT * FROM UAllergenText WHERE GroupKey = ? AND Description = 'Theirs'", {key}) == 1;
    };
    routes.push_back(edit);
    Route added = edit;
    added.what = "The allergen \"Mine\" was not added";
    added.cases = {{FolderRemoved, "removed the folder \"Legumes "}};
    added.make = [&] {
      CBaseFoodGroupInfo folder;
      maintenance::SetUpNewAllergen(folder, unique("Legumes"), true, 600000);
      folder.SetAllergenText(1, folder.GetName());
      EXPECT_TRUE(maintenance::SaveAllergenEntry(folder));
      return folder.GetKey();
    };
    added.save = [&](int folder) {
      CBaseFoodGroupInfo group;
      maintenance::SetUpNewAllergen(group, QStringLiteral("Mine"), false, folder);
      group.SetAllergenText(1, QStringLiteral("Mine"));
      group.SetKey(-1);
      return maintenance::SaveAllergenEntry(group);
    };
    added.kept = [&](int folder, Change) {
      return groupName(folder).isEmpty() && Count("SELECT * FROM UBaseFoodGroupInfo WHERE Name = 'Mine'") == 0;
    };
    routes.push_back(added);
  }
  {
    Route edit;
    edit.file = "src/dialogs/maintenance/ModifyDatabaseHACCPPage.cpp";
    edit.call = "SaveHACCPEntry";
    edit.count = 1;
    edit.what = "The HACCP point \"Probe ";
    edit.cases = {{Renamed, "renamed it to \"Theirs "}, {Removed, "removed it"}};
    edit.make = [&] {
      CHACCPInfo point = maintenance::NewHACCPRecord(unique("Probe"), false, 2);
      EXPECT_TRUE(maintenance::SaveHACCPEntry(point));
      return point.GetKey();
    };
    edit.change = changeHACCP;
    // The lookup fills a copy, so the new name is set on the copy while the loaded tree keeps the
    // old one. A name changed in the tree itself would blur what the list had loaded.
    edit.save = [&](int key) {
      CHACCPInfo record;
      EXPECT_TRUE(FindHACCPInTree(key, GetHACCPTree(), record));
      record.SetName(QStringLiteral("Mine"));
      return maintenance::SaveHACCPEntry(record);
    };
    edit.kept = haccpKept;
    routes.push_back(edit);
    Route added = edit;
    added.what = "The HACCP point \"Mine\" was not added";
    added.cases = {{FolderRemoved, "removed the folder \"Checks "}};
    added.make = [&] {
      CHACCPInfo folder = maintenance::NewHACCPRecord(unique("Checks"), true, 2);
      EXPECT_TRUE(maintenance::SaveHACCPEntry(folder));
      return folder.GetKey();
    };
    added.save = [&](int folder) {
      CHACCPInfo point = maintenance::NewHACCPRecord(QStringLiteral("Mine"), false, folder);
      return maintenance::SaveHACCPEntry(point);
    };
    added.kept = [&](int folder, Change c) {
      return haccpKept(folder, c) && Count("SELECT * FROM HACCP WHERE Name = 'Mine'") == 0 &&
             Count("SELECT * FROM URecipeHACCPTree WHERE ParentKey = ?", {folder}) == 0;
    };
    routes.push_back(added);
  }
  {
    Route edit;
    edit.file = "src/dialogs/maintenance/ModifyDatabaseNutrientsPage.cpp";
    edit.call = "SaveUserNutrient";
    edit.count = 2;  // New (nothing listed to prove) and Edit
    edit.what = "The nutrient \"Lutein ";
    edit.cases = {{Renamed, "renamed it to \"Theirs "}, {Removed, "removed it"}, {DescribedAnew, "changed it"}};
    edit.make = [&] {
      CNutrientInfo mine;
      mine.Set(-1, false, true, unique("Lutein"), QStringLiteral("Lut"), QStringLiteral("mcg"), 60001, 0);
      EXPECT_TRUE(maintenance::SaveUserNutrient(mine));
      return mine.GetNutrientKey();
    };
    // The change of unit leaves the name as it was. A save that compared names only would miss it
    // and write over the other program's unit.
    edit.change = [&](int key, Change c) {
      if (c == Renamed)
        run(QStringLiteral("UPDATE UNutrientInfo SET Name = ? WHERE NutrientKey = ?"), {theirs(key), key});
      else if (c == DescribedAnew)
        run(QStringLiteral("UPDATE UNutrientInfo SET UnitOfMeasure = 'mg' WHERE NutrientKey = ?"), {key});
      else
        run(QStringLiteral("DELETE FROM UNutrientInfo WHERE NutrientKey = ?"), {key});
    };
    // Takes the nutrient as the list has it, with its old name and unit, and changes only the
    // name. Saving this record without a check would undo the other program's change of unit.
    edit.save = [&](int key) {
      CNutrientInfo nutrient = GetNutrientInfo(key);
      nutrient.SetName(QStringLiteral("Mine"));
      return maintenance::SaveUserNutrient(nutrient);
    };
    edit.kept = [&](int key, Change c) {
      if (c == Removed)
        return Count("SELECT * FROM UNutrientInfo WHERE NutrientKey = ?", {key}) == 0 && !HasNutrientInfo(key);
      if (c == Renamed) return GetNutrientInfo(key).GetName() == theirs(key);
      return GetNutrientInfo(key).GetUnitOfMeasure() == QStringLiteral("mg") &&
             Count("SELECT * FROM UNutrientInfo WHERE Name = 'Mine'") == 0;
    };
    routes.push_back(edit);
  }

  // The table against the pages' source: each save service the pages call, counted per file.
  const QRegularExpression call(QStringLiteral("\\b(Save\\w*Entry|SaveUserNutrient|SaveName)\\s*\\("));
  // Both maps go from file and call to a number. One is filled from the source and the other from
  // the routes, so comparing them shows a call without a route, a route without a call and a wrong
  // count at once.
  std::map<std::pair<QString, QString>, int> found, listed;
  QDirIterator it(testsupport::SourcePath(QStringLiteral("src/dialogs/maintenance")), {QStringLiteral("*.cpp")},
                  QDir::Files);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString code = testsupport::CodeOfFile(path);
    // Counts each match under its file and the captured name of the service. The pattern needs an
    // opening bracket after the name and a word boundary before it, so SaveGroupEntry( counts
    // while RemoveGroupEntry( does not.
    for (auto m = call.globalMatch(code); m.hasNext();)
      ++found[{QStringLiteral("src/dialogs/maintenance/") + QFileInfo(path).fileName(), m.next().captured(1)}];
  }
  // Finding no call at all would mean that the scan itself did not work, for instance because of a
  // wrong folder, so the test stops here with that plain failure.
  ASSERT_FALSE(found.empty());
  for (const Route& r : routes) listed[{QString::fromLatin1(r.file), QString::fromLatin1(r.call)}] += r.count;
  EXPECT_EQ(found, listed) << "a page's save without its row here, or a row whose call is gone";

  for (const Route& r : routes) {
    for (const Case& c : r.cases) {
      SCOPED_TRACE(std::string(r.what) + " / " + c.says);
      // A bare call to drop earlier messages, so that the check for none after make speaks about
      // the preparation only and the single message later must come from the refused save.
      Shown();
      const int key = r.make();
      ASSERT_GT(key, 0);
      ASSERT_TRUE(Shown().isEmpty());
      // The order is the point of the test: make has loaded the list, this change goes past it,
      // and the save below still works from the old list.
      r.change(key, c.change);
      EXPECT_FALSE(r.save(key));
      const QStringList shown = Shown();
      ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
      // The refusal is checked in three parts: which entry it was, who changed it and how, and
      // that this came after the list was loaded. For a renamed product that is the product Acme
      // with its number, renamed by another user or program to Theirs with its key.
      EXPECT_TRUE(shown[0].contains(QString::fromUtf8(r.what))) << shown[0].toStdString();
      EXPECT_TRUE(shown[0].contains(QStringLiteral("another user or program %1").arg(QString::fromUtf8(c.says))))
          << shown[0].toStdString();
      EXPECT_TRUE(shown[0].contains(QStringLiteral("after this list was loaded"))) << shown[0].toStdString();
      EXPECT_TRUE(r.kept(key, c.change)) << "the other program's change stands, and the list shows it";
    }
  }
  // A list that still shows the database saves as before.
  for (const Route& r : routes) {
    // The routes for new entries have the removed folder as their first case and are skipped here,
    // which leaves the edits. Reading the first case needs each route to have at least one.
    if (r.cases.front().change == FolderRemoved) continue;
    SCOPED_TRACE(r.what);
    const int key = r.make();
    EXPECT_TRUE(r.save(key));
    EXPECT_TRUE(Shown().isEmpty());
  }
}

// An item's save (the window's save in one transaction) that names a row another program removed
// after the item was read (a group or allergen ticked, a product or supplier chosen, a value of a
// user's nutrient given, a HACCP point chosen for a recipe: none of it stored, so the removal
// could not see it) is refused with a line naming what was removed: nothing is written, and the
// item in memory keeps the edit. What the item was read with (a leftover row of an older
// database) saves as it always did; a reference that still exists saves.
TEST_P(MaintenancePagesTest, AnItemsSaveThatNamesARowRemovedSinceItWasReadIsRefused) {
  ASSERT_TRUE(maintenance::ReloadGroupTree());
  ASSERT_TRUE(maintenance::ReloadAllergenTree());
  ASSERT_TRUE(maintenance::ReloadHACCPTree());
  ASSERT_TRUE(maintenance::ReloadNutrients());
  other = app.OpenDatabaseConnection();  // the other program
  constexpr int kBread = 2100300, kLoaf = 2100301;
  {
    QString measuresError;
    ASSERT_TRUE(LoadMeasureInfoList(conn, measuresError)) << measuresError.toStdString();
    // The ingredient is stored first and read back, and that stored copy becomes the recipe's
    // item. The table below then has a plain ingredient and a recipe to work on, as HACCP points
    // can only be chosen for a recipe.
    auto bread =
        IngredientBuilder(kBread).Name(QStringLiteral("Bread")).Basis(100).Nutrient(0, 250).Measure(1, 3, 125).Build();
    QString error;
    ASSERT_EQ(bread->SaveToDB(conn, error), 0) << error.toStdString();
    auto stored = LoadStored<CIngredient>(conn, kBread, ObjIngredient);
    ASSERT_TRUE(stored);
    auto loaf = RecipeBuilder(kLoaf).Name(QStringLiteral("Loaf")).Servings(8).Item(std::move(stored), 2, 3).Build();
    ASSERT_EQ(loaf->SaveToDB(conn, error), 0) << error.toStdString();
  }
  // Each call reads the item from the database into a new object, so nothing set in memory on an
  // earlier one is carried over. The result may be null; the expectation records the failure and
  // the callers stop on their own assertion.
  const auto load = [&](int key, int type) {
    CBaseFoodInterfaceFactory factory;
    int status = -1;
    ObjectKey object(key, 1, type);
    std::unique_ptr<CBaseFoodInterface> item = factory.AllocAndLoadFromDB(object, false, conn, &status, nullptr);
    EXPECT_TRUE(item) << factory.GetErrorText().toStdString();
    return item;
  };
  // Reads the stored stamp of an item as text. Comparing it before and after a refused save shows
  // whether the item was written, without comparing its tables one by one.
  const auto stamp = [&](int key) {
    QString text, error;
    EXPECT_EQ(CPersist::ReadItemStamp(conn, key, text, error), 0) << error.toStdString();
    return text;
  };
  int made = 0;
  const auto unique = [&](const char* name) { return QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(++made); };
  const auto removeGroup = [&](int key) {
    QString error;
    ASSERT_EQ(CPersist::DeleteGroupFromDB(other, key, 0, error), 0) << error.toStdString();
  };

  // One kind of reference from an item to a shared row. The loop makes the row, has the item name
  // it through choose, removes it through the other connection, and asks chosen whether the item
  // still names it, both for items in memory and for those read again.
  struct Row {
    const char* name;
    int item;
    int type;
    // Makes the shared row; answers its key and the name the refusal gives it.
    std::function<std::pair<int, QString>()> make;
    // The edit of the item in memory that names it.
    std::function<void(CBaseFoodInterface&, int key)> choose;
    // Whether the item in memory still names it.
    std::function<bool(CBaseFoodInterface&, int key)> chosen;
    std::function<void(int key)> remove;
  };
  const Row rows[] = {
      {"a group ticked", kBread, ObjIngredient,
       [&] {
         CBaseFoodGroupInfo group;
         maintenance::SetUpNewGroup(group, unique("Rolls"), false, 200000);
         EXPECT_TRUE(maintenance::SaveGroupEntry(group));
         return std::make_pair(group.GetKey(), QStringLiteral("the group \"%1\"").arg(group.GetName()));
       },
       [](CBaseFoodInterface& item, int key) { item.SetGroupMembership(key, true); },
       [](CBaseFoodInterface& item, int key) { return item.IsGroupMember(key); }, removeGroup},
      {"an allergen ticked", kBread, ObjIngredient,
       [&] {
         CBaseFoodGroupInfo allergen;
         maintenance::SetUpNewAllergen(allergen, unique("Lupin"), false, 600000);
         allergen.SetAllergenText(1, allergen.GetName());
         EXPECT_TRUE(maintenance::SaveAllergenEntry(allergen));
         return std::make_pair(allergen.GetKey(), QStringLiteral("the allergen \"%1\"").arg(allergen.GetName()));
       },
       [](CBaseFoodInterface& item, int key) { item.SetGroupMembership(key, true); },
       [](CBaseFoodInterface& item, int key) { return item.IsGroupMember(key); }, removeGroup},
      {"an allergen ticked on a recipe", kLoaf, ObjRecipe,
       [&] {
         CBaseFoodGroupInfo allergen;
         maintenance::SetUpNewAllergen(allergen, unique("Sesame"), false, 600000);
         allergen.SetAllergenText(1, allergen.GetName());
         EXPECT_TRUE(maintenance::SaveAllergenEntry(allergen));
         return std::make_pair(allergen.GetKey(), QStringLiteral("the allergen \"%1\"").arg(allergen.GetName()));
       },
       [](CBaseFoodInterface& item, int key) { item.SetGroup(key, true); },
       [](CBaseFoodInterface& item, int key) { return item.IsGroupMember(key); }, removeGroup},
      {"a product chosen", kBread, ObjIngredient,
       [&] {
         const int key = CReferenceNames(CReferenceNames::Products).SaveName(-1, unique("Acme"));
         // The number is read after unique has raised it, so it is the one in the name just saved.
         // The name is put together again here because SaveName answers only the key.
         return std::make_pair(key, QStringLiteral("the product \"Acme %1\"").arg(made));
       },
       [](CBaseFoodInterface& item, int key) { item.SetProductKey(key); },
       [](CBaseFoodInterface& item, int key) { return item.GetProductKey() == key; },
       [&](int key) {
         daxLayer::ExecuteSQLnoResults(other, QStringLiteral("DELETE FROM ProductCode WHERE ProductKey = ?"), {key});
       }},
      {"a supplier chosen", kBread, ObjIngredient,
       [&] {
         const int key = CReferenceNames(CReferenceNames::Suppliers).SaveName(-1, unique("Mill"));
         return std::make_pair(key, QStringLiteral("the supplier \"Mill %1\"").arg(made));
       },
       [](CBaseFoodInterface& item, int key) { item.SetSupplierKey(key); },
       [](CBaseFoodInterface& item, int key) { return item.GetSupplierKey() == key; },
       [&](int key) {
         daxLayer::ExecuteSQLnoResults(other, QStringLiteral("DELETE FROM Supplier WHERE SupplierKey = ?"), {key});
       }},
      {"a user's nutrient given a value", kBread, ObjIngredient,
       [&] {
         CNutrientInfo mine;
         mine.Set(-1, false, true, unique("Lutein"), QStringLiteral("Lut"), QStringLiteral("mcg"), 60001, 0);
         EXPECT_TRUE(maintenance::SaveUserNutrient(mine));
         return std::make_pair(mine.GetNutrientKey(), QStringLiteral("the nutrient \"%1\"").arg(mine.GetName()));
       },
       [](CBaseFoodInterface& item, int key) { item.SetNutrientValue(key, 1.5); },
       [](CBaseFoodInterface& item, int key) {
         // The list is checked for null in the loop condition, so an item without a nutrient list
         // simply counts as not naming the nutrient.
         const CBasicNutrientList* values = item.GetNutrientList();
         for (int i = 0; values && i < values->GetCount(); ++i)
           if (values->GetAt(i)->GetKey() == key) return true;
         return false;
       },
       [&](int key) {
         daxLayer::ExecuteSQLnoResults(other, QStringLiteral("DELETE FROM UNutrientInfo WHERE NutrientKey = ?"), {key});
       }},
      {"a HACCP point chosen for a recipe", kLoaf, ObjRecipe,
       [&] {
         CHACCPInfo point = maintenance::NewHACCPRecord(unique("Probe"), false, 2);
         EXPECT_TRUE(maintenance::SaveHACCPEntry(point));
         return std::make_pair(point.GetKey(), QStringLiteral("the HACCP point \"%1\"").arg(point.GetName()));
       },
       [](CBaseFoodInterface& item, int key) { dynamic_cast<CRecipe&>(item).GetSelectedHACCPs().AddKey(key); },
       [](CBaseFoodInterface& item, int key) { return dynamic_cast<CRecipe&>(item).GetSelectedHACCPs().HasKey(key); },
       [&](int key) {
         // The point is found in the application's tree, which still has it because nothing has
         // reloaded the tree since it was saved. Only the deletion itself goes through the other
         // connection.
         CHACCPInfo point;
         ASSERT_TRUE(FindHACCPInTree(key, GetHACCPTree(), point));
         QString error;
         ASSERT_EQ(point.RemoveFromDB(other, error), 0) << error.toStdString();
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto [key, named] = row.make();
    ASSERT_GT(key, 0);
    // Chosen and saved while it exists: stored.
    {
      // First shows that the reference can be saved at all. Without this, the refusal further down
      // could come from a choice that would never have been accepted, even with the row in place.
      std::unique_ptr<CBaseFoodInterface> item = load(row.item, row.type);
      ASSERT_TRUE(item);
      row.choose(*item, key);
      const itemservices::SaveOutcome saved = itemservices::SaveItemInTransaction(*item);
      ASSERT_EQ(saved.Result, 0) << saved.ErrorText.toStdString();
      std::unique_ptr<CBaseFoodInterface> reread = load(row.item, row.type);
      ASSERT_TRUE(reread);
      EXPECT_TRUE(row.chosen(*reread, key));
    }
    // Read again without it, chosen in memory, removed by the other program, then saved.
    std::unique_ptr<CBaseFoodInterface> item = load(row.item, row.type);
    ASSERT_TRUE(item);
    // Takes back the reference whichever kind it is: the loop doesn't know which, so it clears the
    // group, product, supplier, HACCP points and nutrient value in turn.
    item->SetGroupMembership(key, false);
    item->SetProductKey(0);
    item->SetSupplierKey(0);
    if (auto* recipe = dynamic_cast<CRecipe*>(item.get())) recipe->GetSelectedHACCPs().Clear();
    item->RemoveNutrientValue(key);
    ASSERT_EQ(itemservices::SaveItemInTransaction(*item).Result, 0);
    // The item has to be read again after the reference was taken out. A save lets through
    // references that the item was read with, so an object that had been loaded with the key would
    // not be refused.
    item = load(row.item, row.type);
    ASSERT_TRUE(item);
    ASSERT_FALSE(row.chosen(*item, key));
    // The choice is made in memory before the row is removed, so nothing in the database tells the
    // other program that the row is wanted. Only the save can discover the conflict.
    row.choose(*item, key);
    row.remove(key);
    // Taken after the removal and right before the save, so a difference afterwards could only
    // come from the save and not from what the other program did.
    const QString before = stamp(row.item);
    const itemservices::SaveOutcome refused = itemservices::SaveItemInTransaction(*item);
    EXPECT_EQ(refused.Result, removedrows::kNamesRemovedRow) << refused.ErrorText.toStdString();
    // The whole text is compared and not just a part of it. It must therefore name this one row
    // with its kind and name, although the row can no longer be looked up in the database.
    EXPECT_EQ(refused.ErrorText,
              QStringLiteral("Another user or program removed from the database what the item names: %1.").arg(named));
    EXPECT_EQ(stamp(row.item), before) << "nothing written";
    EXPECT_TRUE(row.chosen(*item, key)) << "the edit is kept";
  }

  // Rows the item was read with that are gone (left by an older database): saved as before, a
  // group row dropped, a product key kept.
  constexpr int kLeftover = 2199990;
  // Neither leftover was ever made as a group or a product. Writing the references directly gives
  // the item something to be read with that points nowhere, which a save through the services
  // would have refused.
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO BaseFoodGroup (PrimaryKey, GroupKey) VALUES (?, ?)"),
                                {kBread, kLeftover});
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("UPDATE BaseFoodName SET ProductKey = ? WHERE PrimaryKey = ?"),
                                {kLeftover, kBread});
  std::unique_ptr<CBaseFoodInterface> item = load(kBread, ObjIngredient);
  ASSERT_TRUE(item);
  // Loading must keep the membership although its group does not exist. If the loader had dropped
  // it already, the save below would not be tested on a leftover reference.
  ASSERT_TRUE(item->IsGroupMember(kLeftover));
  const itemservices::SaveOutcome saved = itemservices::SaveItemInTransaction(*item);
  EXPECT_EQ(saved.Result, 0) << saved.ErrorText.toStdString();
  EXPECT_EQ(Count("SELECT * FROM BaseFoodGroup WHERE PrimaryKey = ? AND GroupKey = ?", {kBread, kLeftover}), 0);
  EXPECT_EQ(Count("SELECT * FROM BaseFoodName WHERE PrimaryKey = ? AND ProductKey = ?", {kBread, kLeftover}), 1);
}

}  // namespace

// Value-parameterized tests only run once their suite is instantiated, so this line has to stay
// with the fixture for the TEST_P bodies above to be run.
VARDOLIN_DB_TEST_SUITE(MaintenancePagesTest);
