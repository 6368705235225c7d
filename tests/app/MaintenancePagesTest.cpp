// What the maintenance pages ask of the application: the New/Edit dialogs' presenter, and the
// changes on the application's connection with their failures shown and the process-wide trees
// and lists reloaded after a commit only, on both backends.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "app/MaintenanceButtons.h"
#include "app/MaintenancePageServices.h"
#include "app/ModifyEntryPresenter.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "database/DaxLayer.h"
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
    app.SetPreferences(std::make_unique<CVDPreferences>());
    ASSERT_TRUE(app.ConnectWithConnectionString(Settings().ToText(), false));
    conn = app.OpenDatabaseConnection();
  }
  void TearDown() override {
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
  daxLayer::ConnectionPtr conn;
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

}  // namespace

VARDOLIN_DB_TEST_SUITE(MaintenancePagesTest);
