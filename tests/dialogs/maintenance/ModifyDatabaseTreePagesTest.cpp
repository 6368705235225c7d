// The HACCP, Groups, Allergens and Nutrients pages of the Modify Database sheet with their New
// and Edit dialogs, on both backends: what the buttons offer, a change through the dialog shown
// in the reloaded tree, failures shown, and the tree and permissions read again on return.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "FindControl.h"
#include "app/GroupSecurity.h"
#include "app/MaintenanceServices.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "controls/CheckBoxTreeCtrl.h"
#include "dialogs/maintenance/EditAllergenDescriptionDialog.h"
#include "dialogs/maintenance/ModifyDatabaseAllergensDialog.h"
#include "dialogs/maintenance/ModifyDatabaseAllergensPage.h"
#include "dialogs/maintenance/ModifyDatabaseGroupsPage.h"
#include "dialogs/maintenance/ModifyDatabaseHACCPPage.h"
#include "dialogs/maintenance/ModifyDatabaseNutrientsPage.h"
#include "dialogs/maintenance/ModifyDatabasePropertySheet.h"
#include "dialogs/maintenance/ModifyGroupDialog.h"
#include "dialogs/maintenance/ModifyHACCPDialog.h"
#include "dialogs/maintenance/ModifyNutrientDialog.h"
#include "platform/Prompt.h"
#include "reference/GroupInfo.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "shell/TARQColorListBox.h"
#include "support/DbTest.h"
#include "util/GroupKeys.h"

namespace {

// Positions of the pages in a sheet whose nutrient limit is 0. A positive limit puts Nutrients
// first and moves each of these up by one.
constexpr int kProducts = 0, kHACCP = 2, kGroups = 3, kAllergens = 4;

// The enabled state of the three buttons as one value, so a single comparison covers them and a
// failure shows all three.
struct Buttons {
  bool New, Edit, Remove;
  bool operator==(const Buttons&) const = default;
};
// Lets a failed EXPECT_EQ print the buttons by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Buttons& b) {
  return out << "New " << b.New << " Edit " << b.Edit << " Remove " << b.Remove;
}
Buttons Offered(const CModifyDatabaseTreePage& page) {
  return {page.NewButton()->isEnabled(), page.EditButton()->isEnabled(), page.RemoveButton()->isEnabled()};
}
// The combinations the pages offer: nothing for fixed entries, New alone where entries may be
// added but the item itself is fixed, all three for a user's folder, and Edit with Remove for a
// user's entry, which can hold nothing below it.
constexpr Buttons kNone{false, false, false}, kNewOnly{true, false, false}, kAll{true, true, true},
    kEditRemove{false, true, true};

// Runs the New/Edit dialog once it shows: the name typed, Folder picked when asked, OK.
template <class Dialog>
void AnswerEntry(const QString& name, bool folder, bool* kindOffered = nullptr) {
  // Everything is captured by value because the dialog appears only after this function has
  // returned, during the click that follows. Only the pointer kindOffered is copied, so the bool
  // behind it must still exist then.
  WhenShown<Dialog>([=](Dialog& dialog) {
    // Whether the Folder choice is enabled tells whether the kind of the entry can still be
    // chosen.
    if (kindOffered) *kindOffered = dialog.FolderRadio()->isEnabled();
    if (folder) dialog.FolderRadio()->click();
    dialog.NameEdit()->setText(name);
    dialog.OkButton()->click();
  });
}

class ModifyDatabasePagesTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    app.SetPreferences(std::make_unique<CVDPreferences>());
    ASSERT_TRUE(app.ConnectWithConnectionString(Settings().ToText(), false));
  }
  // The group, allergen and HACCP trees and the permission source are process-wide, so what one
  // test loaded would be seen by the next. The source set by the groups test also refers to that
  // test's local variables and must not be called after it has ended.
  void TearDown() override {
    CGroupSecurity::SetSource({});
    ClearBaseFoodGroupTree(true);
    ClearAllergenGroupTree();
    GetHACCPTree().clear();
    DbTest::TearDown();
  }
  // Returns the prompts since the last call and forgets them, so each check counts only what its
  // own step has shown. Calling it twice in a row gives an empty list the second time.
  QStringList Shown() {
    QStringList texts;
    for (const auto& prompt : prompts.Shown()) texts << prompt.text;
    prompts.ClearShown();
    return texts;
  }
  // Gives an empty string when no item is current, so a comparison fails instead of the test
  // crashing.
  static QString SelectedText(const CModifyDatabaseTreePage& page) {
    return page.Tree()->currentItem() ? page.Tree()->currentItem()->text(0) : QString();
  }

  // The service is declared before the scope that points to it and before the application, so
  // prompts are caught until both are gone.
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scope{&prompts};
  CVardolinApp app;
};

TEST_P(ModifyDatabasePagesTest, HACCPFolderAndPointAreMadeRenamedAndRemovedWithTheTree) {
  CModifyDatabasePropertySheet sheet(QStringLiteral("Modify Database"), 0);
  sheet.show();
  ASSERT_TRUE(sheet.SetActivePage(kHACCP));
  auto* page = static_cast<CModifyDatabaseHACCPPage*>(sheet.GetActivePage());
  ASSERT_TRUE(page->SelectKey(0));
  EXPECT_EQ(SelectedText(*page), QStringLiteral("HACCP"));
  EXPECT_EQ(Offered(*page), kNone) << "the top folder";
  ASSERT_TRUE(page->SelectKey(2));
  EXPECT_EQ(Offered(*page), kNewOnly) << "a maker's folder";
  ASSERT_TRUE(page->SelectKey(11));
  EXPECT_EQ(Offered(*page), kNone) << "a maker's point";

  ASSERT_TRUE(page->SelectKey(2));
  bool kindOffered = false;
  // The answer must be arranged before the click, since the click returns only when the dialog has
  // closed.
  AnswerEntry<CModifyHACCPDialog>(QStringLiteral("Our checks"), true, &kindOffered);
  page->NewButton()->click();
  EXPECT_TRUE(kindOffered);
  EXPECT_EQ(SelectedText(*page), QStringLiteral("Our checks"));
  const int folder = page->SelectedKey();
  // Keys from 2000000 up belong to entries made by users; the maker's entries have lower ones.
  ASSERT_GE(folder, 2000000);
  EXPECT_EQ(Offered(*page), kAll);

  AnswerEntry<CModifyHACCPDialog>(QStringLiteral("Probe"), false);
  // The new folder is still selected, so this entry is made inside it.
  page->NewButton()->click();
  const int point = page->SelectedKey();
  EXPECT_EQ(SelectedText(*page), QStringLiteral("Probe"));
  EXPECT_EQ(Offered(*page), kEditRemove);
  CHACCPInfo stored;
  // The shared tree is checked as well as the widget, since other code looks up HACCP entries
  // there.
  ASSERT_TRUE(FindHACCPInTree(point, GetHACCPTree(), stored));
  EXPECT_FALSE(stored.IsHeading());
  // The type passes down from the maker's folder 2 through "Our checks" to the new point; the
  // dialog never asked for it.
  EXPECT_EQ(stored.GetHACCPType(), 1) << "the type of its folder";

  // Renamed: the kind cannot change.
  AnswerEntry<CModifyHACCPDialog>(QStringLiteral("Probe every delivery"), false, &kindOffered);
  page->EditButton()->click();
  EXPECT_FALSE(kindOffered);
  EXPECT_EQ(SelectedText(*page), QStringLiteral("Probe every delivery"));

  // A duplicate says why and changes nothing.
  ASSERT_TRUE(page->SelectKey(folder));
  AnswerEntry<CModifyHACCPDialog>(QStringLiteral("Probe every delivery"), false);
  page->NewButton()->click();
  // Taking the prompts here also empties the record, so the count at the end of the test covers
  // only the two Remove clicks.
  const QStringList shown = Shown();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains(
      QStringLiteral("Failed because there is possibly an existing HACCP in the database with the same name.")));

  // The folder goes with its point once confirmed; its parent is selected.
  prompts.QueueAnswer(platform::PromptAnswer::No);
  page->RemoveButton()->click();
  EXPECT_EQ(page->SelectedKey(), folder) << "not confirmed";
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  page->RemoveButton()->click();
  EXPECT_EQ(page->SelectedKey(), 2);
  // FindItemByKey gives -1 for a key that is not in the tree, here the point that went with its
  // folder.
  EXPECT_EQ(page->Tree()->Model().FindItemByKey(point), -1);
  EXPECT_FALSE(FindHACCPInTree(folder, GetHACCPTree(), stored));
  ASSERT_EQ(Shown().size(), 2u) << "the two questions";
}

TEST_P(ModifyDatabasePagesTest, GroupsRefuseATakenNameAndReloadTreeAndPermissionsOnReturn) {
  int reads = 0;
  int readOnlyKey = -1;
  // The source counts its calls and reads readOnlyKey by reference. A new value therefore takes
  // effect only when the page next asks for permissions, not at the assignment. While the key is
  // -1 no group is restricted. It is set before the sheet is made so that the first read already
  // uses it.
  CGroupSecurity::SetSource([&](CGroupSecurity& security) {
    ++reads;
    security.SetEnabled(true);
    security.SetDefaultLevel(CGroupSecurity::Full);
    if (readOnlyKey > 0) security.SetLevel(readOnlyKey, CGroupSecurity::ReadOnly);
    return true;
  });
  CModifyDatabasePropertySheet sheet(QStringLiteral("Modify Database"), 0);
  sheet.show();
  ASSERT_TRUE(sheet.SetActivePage(kGroups));
  auto* page = static_cast<CModifyDatabaseGroupsPage*>(sheet.GetActivePage());
  EXPECT_EQ(reads, 1);
  ASSERT_TRUE(page->SelectKey(0));
  EXPECT_EQ(Offered(*page), kNone);

  ASSERT_TRUE(page->SelectKey(200000));
  AnswerEntry<CModifyGroupDialog>(QStringLiteral("Fruit"), false);
  page->NewButton()->click();
  const int fruit = page->SelectedKey();
  ASSERT_GE(fruit, 2000000);
  EXPECT_TRUE(Shown().isEmpty());

  ASSERT_TRUE(page->SelectKey(200000));
  // The same name in the same folder as the group just made, which must be refused with the
  // reason.
  AnswerEntry<CModifyGroupDialog>(QStringLiteral("Fruit"), false);
  page->NewButton()->click();
  QStringList shown = Shown();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("Reason: Group already exists."))) << shown[0].toStdString();

  // Kept name: saved without a word.
  ASSERT_TRUE(page->SelectKey(fruit));
  // The check for a taken name must not count the group being edited, or saving it unchanged would
  // fail.
  AnswerEntry<CModifyGroupDialog>(QStringLiteral("Fruit"), false);
  page->EditButton()->click();
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_EQ(SelectedText(*page), QStringLiteral("Fruit"));
  EXPECT_EQ(reads, 1) << "selections read no permissions";

  // Stored elsewhere while the page is away: shown on return, with the permissions read again.
  CBaseFoodGroupInfo berries(-1, QStringLiteral("Berries"), false, 1);
  berries.SetParentKey(210000);
  ASSERT_TRUE(maintenance::SaveGroup(app.OpenDatabaseConnection(), berries).Succeeded());
  readOnlyKey = fruit;
  // Leaving the page and coming back is what triggers the reload; until then the page knows
  // neither the new group nor the restriction.
  ASSERT_TRUE(sheet.SetActivePage(kProducts));
  ASSERT_TRUE(sheet.SetActivePage(kGroups));
  EXPECT_EQ(reads, 2);
  EXPECT_GE(page->Tree()->Model().FindItemByKey(berries.GetKey()), 0);
  EXPECT_EQ(page->SelectedKey(), fruit) << "the selection is kept";
  // Fruit was made below 200000 and is of that folder's type, 2, where permissions apply. Berries,
  // of type 1, keeps its buttons under the same source.
  EXPECT_EQ(Offered(*page), kNone) << "read-only on a type-2 group";
  ASSERT_TRUE(page->SelectKey(berries.GetKey()));
  EXPECT_EQ(Offered(*page), kEditRemove) << "type 1 is not governed";

  // A folder with two levels below goes whole.
  readOnlyKey = -1;
  ASSERT_TRUE(sheet.SetActivePage(kProducts));
  ASSERT_TRUE(sheet.SetActivePage(kGroups));
  ASSERT_TRUE(page->SelectKey(200000));
  AnswerEntry<CModifyGroupDialog>(QStringLiteral("Produce"), true);
  // New selects what it has made, so the three dialogs nest without any selecting in between:
  // Produce holds Stone fruit, which holds Plums.
  page->NewButton()->click();
  const int produce = page->SelectedKey();
  AnswerEntry<CModifyGroupDialog>(QStringLiteral("Stone fruit"), true);
  page->NewButton()->click();
  AnswerEntry<CModifyGroupDialog>(QStringLiteral("Plums"), false);
  page->NewButton()->click();
  const int plums = page->SelectedKey();
  ASSERT_TRUE(page->SelectKey(produce));
  // A single answer is enough: the question is asked once for the folder and not again for what
  // lies below.
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  page->RemoveButton()->click();
  EXPECT_EQ(page->SelectedKey(), 200000);
  EXPECT_EQ(page->Tree()->Model().FindItemByKey(plums), -1);
  shown = Shown();
  ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
}

TEST_P(ModifyDatabasePagesTest, AnAllergenIsMadeWithItsDescriptionsAndRenamedKeepingThem) {
  CModifyDatabasePropertySheet sheet(QStringLiteral("Modify Database"), 0);
  sheet.show();
  ASSERT_TRUE(sheet.SetActivePage(kAllergens));
  auto* page = static_cast<CModifyDatabaseAllergensPage*>(sheet.GetActivePage());
  ASSERT_TRUE(page->SelectKey(600000));
  EXPECT_EQ(Offered(*page), kNewOnly);
  // A maker's allergen that takes no sources offers nothing, while the top folder 600000 allows
  // New.
  ASSERT_TRUE(page->SelectKey(401));
  EXPECT_EQ(Offered(*page), kNone);

  ASSERT_TRUE(page->SelectKey(600000));
  WhenShown<CModifyDatabaseAllergensDialog>([](CModifyDatabaseAllergensDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Allergen"));
    QTreeWidget* list = dialog.DescriptionList();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("French"));
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("Spanish"));
    dialog.NameEdit()->setText(QStringLiteral("Lupin"));
    // The first pass edits row 0, French, and then moves to row 1, so the second pass edits
    // Spanish. Setting row 1 again after the second pass changes nothing.
    for (const char* text : {"Lupin FR", "Altramuz"}) {
      // A dialog opened from within a dialog: its answer is arranged inside the outer handler,
      // just before the click that opens it.
      WhenShown<CEditAllergenDescriptionDialog>([text](CEditAllergenDescriptionDialog& edit) {
        // The first 29 characters are exactly the fixed part of the prompt; the text after them
        // varies.
        EXPECT_EQ(Find<QLabel>(edit, CEditAllergenDescriptionDialog::kPromptId)->text().left(29),
                  QStringLiteral("Edit the Description for the "));
        edit.DescriptionEdit()->setText(QString::fromUtf8(text));
        edit.accept();
      });
      dialog.EditButton()->click();
      list->setCurrentItem(list->topLevelItem(1));
    }
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Lupin FR"));
    // A click on no row leaves nothing to edit.
    list->clearSelection();
    EXPECT_FALSE(dialog.EditButton()->isEnabled());
    dialog.OkButton()->click();
  });
  page->NewButton()->click();
  const int lupin = page->SelectedKey();
  ASSERT_GE(lupin, 2000000);
  EXPECT_EQ(SelectedText(*page), QStringLiteral("Lupin"));

  WhenShown<CModifyDatabaseAllergensDialog>([](CModifyDatabaseAllergensDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Allergen"));
    EXPECT_FALSE(dialog.FolderRadio()->isEnabled());
    // The descriptions come back from what was stored, since this is a new dialog. Only the name
    // is changed below, and the texts must survive that.
    EXPECT_EQ(dialog.DescriptionList()->topLevelItem(1)->text(1), QStringLiteral("Altramuz"));
    dialog.NameEdit()->setText(QStringLiteral("Lupine"));
    dialog.OkButton()->click();
  });
  page->EditButton()->click();
  EXPECT_EQ(SelectedText(*page), QStringLiteral("Lupine"));
  // Set to point at the entry in the shared allergen tree, which must not be reloaded while the
  // pointer is in use.
  CBaseFoodGroupInfo* stored = nullptr;
  ASSERT_TRUE(FindGroupInTree(lupin, GetAllergenGroupTree(), stored));
  // Text 2 is the French description and text 3 the Spanish one, so this also checks that the two
  // did not change places.
  EXPECT_EQ(stored->GetAllergenText(2), QStringLiteral("Lupin FR"));
  EXPECT_EQ(stored->GetAllergenText(3), QStringLiteral("Altramuz"));
  EXPECT_TRUE(Shown().isEmpty());
}

// Tree nuts, fish and crustacean shellfish take the groups of their food sources below them (the
// type of nut, the species), which the allergen statement names in their place; the other major
// allergens take none. A source is an entry, never a folder, and it stays below its allergen when
// the tree is read again from the database.
TEST_P(ModifyDatabasePagesTest, ASourceIsMadeBelowTreeNutsFishOrShellfish) {
  CModifyDatabasePropertySheet sheet(QStringLiteral("Modify Database"), 0);
  sheet.show();
  ASSERT_TRUE(sheet.SetActivePage(kAllergens));
  auto* page = static_cast<CModifyDatabaseAllergensPage*>(sheet.GetActivePage());
  // The major allergens that take no sources below them offer no button at all.
  for (const int major : {401, 402, 406, 407, 408, 409}) {
    ASSERT_TRUE(page->SelectKey(major));
    EXPECT_EQ(Offered(*page), kNone) << major;
  }
  // Two sources go below 405 to show that an allergen can have more than one.
  const struct {
    int allergen;
    const char* source;
  } sources[] = {{403, "Cod"}, {404, "Shrimp"}, {405, "Almonds"}, {405, "Walnuts"}};
  for (const auto& s : sources) {
    SCOPED_TRACE(s.source);
    ASSERT_TRUE(page->SelectKey(s.allergen));
    EXPECT_EQ(Offered(*page), kNewOnly);
    // Starts as true so that the false expected below can only have come from the dialog.
    bool kindOffered = true;
    AnswerEntry<CModifyDatabaseAllergensDialog>(QString::fromUtf8(s.source), false, &kindOffered);
    page->NewButton()->click();
    EXPECT_FALSE(kindOffered) << "a source is never a folder";
    const int key = page->SelectedKey();
    ASSERT_GE(key, 2000000);
    EXPECT_EQ(SelectedText(*page), QString::fromUtf8(s.source));
    EXPECT_EQ(Offered(*page), kEditRemove);
    const auto& model = page->Tree()->Model();
    // The model links items by index, not by key: the source's key gives its index, that item
    // gives the parent's index, and only the parent item gives the key to compare.
    const int parent = model.GetItem(model.FindItemByKey(key)).parent;
    ASSERT_GE(parent, 0);
    EXPECT_EQ(model.GetItem(parent).key, s.allergen);
  }
  // A group linked below another major allergen (as a file of the interchange may link one) is
  // no source and stays out of the tree, as before.
  QString error;
  // Saved directly because the page offers no New on 401. Type 5 is the type loaded below, so the
  // group is kept out for its parent and not for its type.
  CBaseFoodGroupInfo goat(-1, QStringLiteral("Goat"), false, 5);
  goat.SetParentKey(401);
  // SaveToDB returns 0 on success and puts the reason in error otherwise.
  ASSERT_EQ(goat.SaveToDB(app.OpenDatabaseConnection(), error), 0) << error.toStdString();
  // Read again from the database: each source below its allergen, collected after it.
  CLongVector allergenTypes;
  allergenTypes.Add(5);
  ASSERT_TRUE(kvb::LoadPrimaryAllergenGroup(app.OpenDatabaseConnection(), allergenTypes, error)) << error.toStdString();
  std::vector<CBaseFoodGroupInfo*> groups;
  // Collects what lies below 600000, without that folder itself: nine major allergens and the four
  // sources.
  CollectAllergenGroups(groups, 600000);
  QStringList order;
  for (const CBaseFoodGroupInfo* group : groups) order << group->GetName();
  // The tree's order is the names' order, at each level.
  EXPECT_EQ(order.join(u','), QStringLiteral("Crustacean Shellfish,Shrimp,Eggs,Fish,Cod,Milk,Peanuts,Sesame,Soybeans,"
                                             "Tree Nuts,Almonds,Walnuts,Wheat"));
  for (const CBaseFoodGroupInfo* group : groups) {
    // Only the users' entries are sources; the maker's allergens are passed over.
    if (group->GetKey() < 2000000) continue;
    EXPECT_FALSE(group->IsHeading()) << group->GetName().toStdString();
    EXPECT_TRUE(IsAllergenNamedBySource(group->GetParentKey())) << group->GetName().toStdString();
  }
  EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(ModifyDatabasePagesTest, TheNutrientDialogChecksItsFieldsAndNewStopsAtTheLimit) {
  QString error;
  // The category box of the dialog is filled from this list, and the cases need at least one
  // category to choose.
  ASSERT_TRUE(LoadNutrientCategoryInfoList(app.OpenDatabaseConnection(), error));
  ASSERT_TRUE(LoadNutrientInfoList(app.OpenDatabaseConnection(), error));
  // The first three columns are lengths, set on both sides of each limit: a name of 1 to 50
  // characters, an abbreviation of at most 15 and a unit of at most 4, which may be empty. A bad
  // text gives its own message and then the general one; a missing category gives only the general
  // one.
  const struct {
    int name, abbreviation, unit;
    bool category;
    QStringList shown;
  } cases[] = {
      {51, 3, 2, true, {"Name is empty or too long", "Error in nutrient data"}},
      {0, 3, 2, true, {"Name is empty or too long", "Error in nutrient data"}},
      {50, 16, 2, true, {"Abbreviated name is empty too long", "Error in nutrient data"}},
      {50, 15, 5, true, {"Unit of measure is too long", "Error in nutrient data"}},
      {50, 15, 2, false, {"Error in nutrient data"}},
      {50, 15, 4, true, {}},
      {50, 15, 0, true, {}},
  };
  for (const auto& c : cases) {
    // A new dialog for each case, so neither a text nor a result is carried over from the case
    // before.
    CModifyNutrientDialog dialog(nullptr);
    dialog.show();
    dialog.NameEdit()->setText(QString(c.name, QLatin1Char('n')));
    dialog.AbbreviationEdit()->setText(QString(c.abbreviation, QLatin1Char('a')));
    dialog.UnitEdit()->setText(QString(c.unit, QLatin1Char('u')));
    ASSERT_GT(dialog.CategoryCombo()->count(), 0);
    // Index -1 leaves the box without a choice.
    dialog.CategoryCombo()->setCurrentIndex(c.category ? 0 : -1);
    dialog.accept();
    EXPECT_EQ(Shown(), c.shown) << c.name << " " << c.abbreviation << " " << c.unit;
    // A refused dialog stays open, so its result is still the initial 0.
    EXPECT_EQ(dialog.result(), c.shown.isEmpty() ? QDialog::Accepted : 0);
  }

  // The limit of 1 does two things: it adds the Nutrients page at position 0 and allows a single
  // nutrient of the user's own.
  CModifyDatabasePropertySheet sheet(QStringLiteral("Modify Database"), 1);
  sheet.show();
  auto* page = static_cast<CModifyDatabaseNutrientsPage*>(sheet.GetPage(0));
  ASSERT_EQ(page->GetCaption(), QStringLiteral("Nutrients"));
  EXPECT_EQ(page->ListBox()->count(), 0);
  EXPECT_TRUE(page->NewButton()->isEnabled());
  WhenShown<CModifyNutrientDialog>([](CModifyNutrientDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Nutrient"));
    dialog.NameEdit()->setText(QStringLiteral("Lutein"));
    dialog.AbbreviationEdit()->setText(QStringLiteral("Lut"));
    dialog.UnitEdit()->setText(QStringLiteral("mcg"));
    dialog.CategoryCombo()->setCurrentIndex(0);
    dialog.accept();
  });
  page->NewButton()->click();
  ASSERT_EQ(page->ListBox()->count(), 1);
  const int key = page->ListBox()->GetItemData(0);
  EXPECT_TRUE(GetNutrientInfo(key).IsUserCreated());
  // One nutrient with a limit of 1 leaves no room, so New is switched off as soon as the list is
  // updated.
  EXPECT_FALSE(page->NewButton()->isEnabled()) << "at the limit";
  EXPECT_TRUE(Shown().isEmpty());

  // Remove works on the selected rows, so the new nutrient is selected first.
  page->ListBox()->item(0)->setSelected(true);
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  page->RemoveButton()->click();
  EXPECT_EQ(page->ListBox()->count(), 0);
  // The limit counts the nutrients present, not those ever made, so removing one makes room again.
  EXPECT_TRUE(page->NewButton()->isEnabled());
}

}  // namespace

VARDOLIN_DB_TEST_SUITE(ModifyDatabasePagesTest);
