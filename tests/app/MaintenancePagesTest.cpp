// What the maintenance pages ask of the application: the New/Edit dialogs' presenter, and the
// changes on the application's connection with their failures shown and the process-wide trees
// and lists reloaded after a commit only, on both backends.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

#include "app/IngredientStatementService.h"
#include "app/ItemLocks.h"
#include "app/MaintenanceButtons.h"
#include "app/MaintenancePageServices.h"
#include "app/ModifyEntryPresenter.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "database/DaxLayer.h"
#include "database/PersistLocks.h"
#include "database/PersistProcedures.h"
#include "platform/Prompt.h"
#include "reference/GroupInfo.h"
#include "reference/HACCPInfo.h"
#include "reference/NutrientInfo.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"
#include "support/DbTest.h"

namespace {

// Caption, kind choice, OK and the refusal of every dialog kind, new and edited.
TEST(ModifyEntryPresenter, CaptionsKindsAndRefusals) {
  const CHACCPInfo point(2000010, QStringLiteral("Probe"), false, 1);
  const CBaseFoodGroupInfo group(2000020, QStringLiteral("Stews"), false, 1);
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
    CModifyEntryPresenter presenter = c.presenter;
    EXPECT_EQ(presenter.GetCaption(), QString::fromUtf8(c.caption));
    EXPECT_EQ(presenter.CanChooseKind(), c.chooseKind) << c.caption;
    EXPECT_EQ(presenter.GetMaxNameLength(), c.maxLength) << c.caption;
    // An edit starts from the stored name; a new entry from none, and OK is offered with a name.
    EXPECT_EQ(presenter.IsOkEnabled(), presenter.IsEditing()) << c.caption;
    presenter.SetName(QString());
    EXPECT_EQ(presenter.Accept(), QString::fromUtf8(c.refusal)) << c.caption;
    presenter.SetName(QStringLiteral("Name"));
    EXPECT_TRUE(presenter.IsOkEnabled());
    EXPECT_TRUE(presenter.Accept().isEmpty()) << c.caption;
  }
}

TEST(ModifyEntryPresenter, AnAllergenKeepsTheDescriptionsNotEditedAndEnglishIsItsName) {
  CBaseFoodGroupInfo stored(2000030, QStringLiteral("Lupin"), false, 5);
  stored.SetAllergenText(1, QStringLiteral("Lupin"));
  stored.SetAllergenText(2, QStringLiteral("Lupin FR"));
  stored.SetAllergenText(3, QStringLiteral("Altramuz"));
  CModifyEntryPresenter edit(CModifyEntryPresenter::Allergen, true, &stored);
  edit.SetName(QStringLiteral("Lupine"));
  edit.SetDescription(2, QStringLiteral("Lupin (FR)"));
  ASSERT_TRUE(edit.Accept().isEmpty());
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
  fresh.CopyTo(created);
  EXPECT_FALSE(created.IsHeading());
  EXPECT_EQ(created.GetAllergenText(1), QStringLiteral("Celery"));
  EXPECT_TRUE(created.GetAllergenText(2).isEmpty());
  fresh.SetKind(CModifyEntryPresenter::Folder);
  fresh.CopyTo(created);
  EXPECT_TRUE(created.IsHeading());

  EXPECT_EQ(CModifyEntryPresenter::DescriptionPrompt(QStringLiteral("French")),
            QStringLiteral("Edit the Description for the French language"));
  EXPECT_EQ(CModifyEntryPresenter::CheckDescription(QString()), QStringLiteral("Must supply a description"));
  EXPECT_TRUE(CModifyEntryPresenter::CheckDescription(QStringLiteral("Lait")).isEmpty());
}

class MaintenancePagesTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    CPersist::RegisterPersistProcedures();  // as the program's start registers them
    app.SetPreferences(std::make_unique<CVDPreferences>());
    ASSERT_TRUE(app.ConnectWithConnectionString(Settings().ToText(), false));
    conn = app.OpenDatabaseConnection();
  }
  void TearDown() override {
    other.reset();
    itemlocks::CloseLockConnection();
    conn.reset();
    ClearBaseFoodGroupTree(true);
    ClearAllergenGroupTree();
    GetHACCPTree().clear();
    DbTest::TearDown();
  }
  int Count(const char* sql, const QVariantList& params = {}) {
    return daxLayer::ExecuteSQLwithResults(conn, QString::fromUtf8(sql), params)->RecordCount();
  }
  // The texts shown since the last call.
  QStringList Shown() {
    QStringList texts;
    for (const auto& prompt : prompts.Shown()) texts << prompt.text;
    prompts.ClearShown();
    return texts;
  }
  static CBaseFoodGroupInfo* InGroupTree(int key) {
    CBaseFoodGroupInfo* group = nullptr;
    return FindGroupInTree(key, GetBaseFoodGroupTree(), group) ? group : nullptr;
  }

  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scope{&prompts};
  CVardolinApp app;
  daxLayer::ConnectionPtr conn, other;
};

TEST_P(MaintenancePagesTest, HACCPChangesReloadTheTreeAndADuplicateSaysWhy) {
  ASSERT_TRUE(maintenance::ReloadHACCPTree());
  CHACCPInfo folder = maintenance::NewHACCPRecord(QStringLiteral("Our checks"), true, 2);
  ASSERT_TRUE(maintenance::SaveHACCPEntry(folder));
  CHACCPInfo point = maintenance::NewHACCPRecord(QStringLiteral("Probe"), false, folder.GetKey());
  ASSERT_TRUE(maintenance::SaveHACCPEntry(point));
  CHACCPInfo found;
  ASSERT_TRUE(FindHACCPInTree(point.GetKey(), GetHACCPTree(), found)) << "reloaded after the commit";
  EXPECT_EQ(found.GetHACCPType(), 1) << "the type of its folder";
  EXPECT_TRUE(Shown().isEmpty());

  CHACCPInfo twin = maintenance::NewHACCPRecord(QStringLiteral("Probe"), false, folder.GetKey());
  EXPECT_FALSE(maintenance::SaveHACCPEntry(twin));
  const QStringList shown = Shown();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains(
      QStringLiteral("Failed because there is possibly an existing HACCP in the database with the same name.")))
      << shown[0].toStdString();

  ASSERT_TRUE(maintenance::RemoveHACCPEntry(folder.GetKey()));
  EXPECT_FALSE(FindHACCPInTree(point.GetKey(), GetHACCPTree(), found));
  EXPECT_EQ(Count("SELECT * FROM URecipeHACCPInfo WHERE HACCPKey IN (?, ?)", {folder.GetKey(), point.GetKey()}), 0);
}

TEST_P(MaintenancePagesTest, GroupsRefuseATakenNameKeepTheirOwnAndGoWithTheirSubtree) {
  ASSERT_TRUE(maintenance::ReloadGroupTree());
  ASSERT_NE(InGroupTree(200000), nullptr);
  CBaseFoodGroupInfo fruit;
  maintenance::SetUpNewGroup(fruit, QStringLiteral("Fruit"), true, 200000);
  ASSERT_EQ(fruit.GetGroupType(), 2);
  ASSERT_TRUE(maintenance::SaveGroupEntry(fruit));
  ASSERT_NE(InGroupTree(fruit.GetKey()), nullptr) << "reloaded after the commit";

  CBaseFoodGroupInfo again;
  maintenance::SetUpNewGroup(again, QStringLiteral("Fruit"), false, 200000);
  EXPECT_FALSE(maintenance::SaveGroupEntry(again));
  const QStringList shown = Shown();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("Reason: Group already exists."))) << shown[0].toStdString();
  EXPECT_EQ(Count("SELECT * FROM UBaseFoodGroupInfo WHERE Name = ?", {QStringLiteral("Fruit")}), 1);

  // Kept name: not refused.
  CBaseFoodGroupInfo same(fruit.GetKey(), QStringLiteral("Fruit"), true, 1);
  EXPECT_TRUE(maintenance::SaveGroupEntry(same));
  EXPECT_TRUE(Shown().isEmpty());

  // Two levels below, removed whole.
  CBaseFoodGroupInfo middle;
  maintenance::SetUpNewGroup(middle, QStringLiteral("Stone fruit"), true, fruit.GetKey());
  ASSERT_TRUE(maintenance::SaveGroupEntry(middle));
  CBaseFoodGroupInfo leaf;
  maintenance::SetUpNewGroup(leaf, QStringLiteral("Plums"), false, middle.GetKey());
  ASSERT_TRUE(maintenance::SaveGroupEntry(leaf));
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
  maintenance::SetUpNewAllergen(lupin, entry.GetName(), false, 600000);
  ASSERT_TRUE(maintenance::SaveAllergenEntry(lupin));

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
  renamed.SetKey(lupin.GetKey());
  ASSERT_TRUE(maintenance::SaveAllergenEntry(renamed));
  ASSERT_TRUE(FindGroupInTree(lupin.GetKey(), GetAllergenGroupTree(), stored));
  EXPECT_EQ(stored->GetAllergenText(1), QStringLiteral("Lupine"));
  EXPECT_EQ(stored->GetAllergenText(2), QStringLiteral("Lupin FR"));
  EXPECT_EQ(stored->GetAllergenText(3), QStringLiteral("Altramuz"));

  const CLongVector selected = app.GetPreferences()->GetSelectedAllergens(23);
  int times = 0;
  for (int i = 0; i < selected.GetCount(); ++i) times += selected.GetAt(i) == lupin.GetKey() ? 1 : 0;
  EXPECT_EQ(times, 1);

  ASSERT_TRUE(maintenance::RemoveAllergenEntry(lupin.GetKey()));
  EXPECT_FALSE(FindGroupInTree(lupin.GetKey(), GetAllergenGroupTree(), stored));
  EXPECT_EQ(Count("SELECT * FROM UAllergenText WHERE GroupKey = ?", {lupin.GetKey()}), 0);
}

TEST_P(MaintenancePagesTest, AUserNutrientInUseIsNamedWithItsItemsAndKept) {
  ASSERT_TRUE(maintenance::ReloadNutrients());
  CNutrientInfo mine;
  mine.Set(-1, false, true, QStringLiteral("Lutein"), QStringLiteral("Lut"), QStringLiteral("mcg"), 60001, 0);
  ASSERT_TRUE(maintenance::SaveUserNutrient(mine));
  const int key = mine.GetNutrientKey();
  ASSERT_GE(key, 2000000);
  ASSERT_TRUE(maintenance::UserNutrientKeys(5).contains(key)) << "reloaded after the save";
  EXPECT_TRUE(maintenance::UserNutrientKeys(0).isEmpty());

  // Six items with a supplement line of it.
  for (int i = 0; i < 6; ++i) {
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
  EXPECT_EQ(maintenance::RemoveUserNutrients({makers, key}), 0);
  const QStringList shown = Shown();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[0].contains(QStringLiteral(" was created by TARQ and can't be deleted"))) << shown[0].toStdString();
  EXPECT_FALSE(shown[0].contains(QStringLiteral("Supplement Labels")));
  EXPECT_TRUE(shown[1].startsWith(QStringLiteral("The item \"Lutein\" is used by 6 other record(s).")));
  EXPECT_EQ(shown[1].count(QRegularExpression(QStringLiteral("\tLabel \\d\n"))), 5);
  EXPECT_TRUE(shown[1].endsWith(QStringLiteral("\t...and 1 more item."))) << shown[1].toStdString();
  EXPECT_TRUE(HasNutrientInfo(key));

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
  constexpr int kItem = 2100100, kStatement = 2100200;
  daxLayer::ExecuteSQLnoResults(
      conn,
      QStringLiteral("INSERT INTO BaseFoodName (PrimaryKey, Description, Type, TarqCode, NutrientRefNum, IngStmtKey) "
                     "VALUES (?, 'Held bread', 2, 0, ?, ?)"),
      {kItem, kItem, kStatement});
  const auto member = [&](const char* table, const char* column, int key) {
    daxLayer::ExecuteSQLnoResults(conn,
                                  QStringLiteral("INSERT INTO %1 (PrimaryKey, %2) VALUES (?, ?)")
                                      .arg(QLatin1String(table), QLatin1String(column)),
                                  {kItem, key});
  };

  struct Writer {
    const char* name;
    // Makes the shared rows with the item's own among them; answers the key the change takes.
    std::function<int()> make;
    std::function<bool(int key)> change;
    const char* itemRows;  // the item's rows that the change would alter (key: ?)
    const char* refused;   // the start of the refusal
  };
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
         CBaseFoodGroupInfo folder, leaf;
         maintenance::SetUpNewGroup(folder, QStringLiteral("Bakery %1").arg(++made), true, 200000);
         EXPECT_TRUE(maintenance::SaveGroupEntry(folder));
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
         daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM BaseFoodIngredientStatement"));
         daxLayer::ExecuteSQLnoResults(
             conn,
             QStringLiteral("INSERT INTO BaseFoodIngredientStatement (IngStmtKey, LanguageEnum, IngStmtText, "
                            "UserAdded) VALUES (?, 1, 'flour, water', 1)"),
             {kStatement});
         return kStatement;
       },
       [](int key) {
         CIngredientStatementInfo loaded;
         QString error;
         EXPECT_EQ(statements::Load(key, loaded, error), 0) << error.toStdString();
         CIngredientStatementInfo edited = loaded;
         edited.SetText(QStringLiteral("flour, water, salt"), 1);
         // As the statement editor shows a refusal.
         if (statements::Save(edited, loaded, error) == 0) return true;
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
      {"open in another program", 0,
       QStringLiteral("\"Held bread\" is in use by another user (someone (session 4242 on elsewhere)).")},
      {"open in a window of this program", 1,
       QStringLiteral("\"Held bread\" is currently being used in another window.")},
      {"closed", 2, QString()},
  };
  for (const auto& h : holders) {
    for (const Writer& w : writers) {
      SCOPED_TRACE(std::string(w.name) + ", " + h.label);
      const int key = w.make();
      ASSERT_GT(Count(w.itemRows, {key}), 0);
      Shown();
      CLockItemInfo lock;
      lock.Key = kItem;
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
        ASSERT_EQ(CPersist::LockItem(other, lock, false), 0);
      }
      if (h.holder == 1) itemlocks::Release(kItem, 2);
      other.reset();
    }
  }
}

}  // namespace

VARDOLIN_DB_TEST_SUITE(MaintenancePagesTest);
