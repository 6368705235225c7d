// The nutrient selection and nutrient search dialogs (offscreen) and the nutrient search's
// logic: what the dialogs show and keep, what Search remembers for the run, and, on both
// backends, a selection started on the nutrient search finding items by their stored values.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "FindControl.h"
#include "database/Persist.h"
#include "dialogs/maintenance/AvailableNutrientsListBox.h"
#include "dialogs/maintenance/NutrientReorderableListBox.h"
#include "dialogs/maintenance/NutrientSearchDialog.h"
#include "dialogs/maintenance/NutrientSearchReportCtrl.h"
#include "dialogs/maintenance/NutrientSelectionDialog.h"
#include "dialogs/maintenance/SelectRecipeOrIngredientDialog.h"
#include "platform/Prompt.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "reference/ReferenceRecords.h"
#include "settings/DisplayColsInfo.h"
#include "settings/InitSearchCriteria.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "shell/SelectBaseFoodTreeReportControl.h"
#include "support/ConnectedApp.h"
#include "support/DbTest.h"
#include "support/ItemBuilders.h"
#include "support/PrintQString.h"
#include "windowbase/ScreenshotFixture.h"

namespace {

// Energy and a few nutrients under three categories, as the reference data names them.
constexpr int kCalories = 0, kProtein = 1, kCarbs = 2, kFat = 17, kCalcium = 301, kIron = 303, kVitaminC = 401;

// Both lists are process-wide, so they are emptied before being filled. A second call gives the
// same seven nutrients again, and whoever calls this clears them when done.
void StoreNutrientLists() {
  ClearNutrientInfoList();
  ClearNutrientCategoryInfoList();
  AddNutrientCategoryInfo(CNutrientCategoryInfo(60001, QStringLiteral("Energy")));
  AddNutrientCategoryInfo(CNutrientCategoryInfo(60002, QStringLiteral("Proximates")));
  AddNutrientCategoryInfo(CNutrientCategoryInfo(60006, QStringLiteral("Vitamins")));
  AddNutrientCategoryInfo(CNutrientCategoryInfo(60007, QStringLiteral("Minerals")));
  // The rank restarts at 10 in each category, so it can only order nutrients within one. Calcium
  // and iron stand before vitamin C here, yet the selection dialog is expected to show category
  // 60006 ahead of 60007: the grouping does not follow the order of this table.
  const struct {
    int key;
    const char* name;
    const char* unit;
    int category, rank;
  } nutrients[] = {
      {kCalories, "Calories", "kcal", 60001, 10},     {kProtein, "Protein", "g", 60002, 10},
      {kCarbs, "Total Carbohydrate", "g", 60002, 20}, {kFat, "Total Fat", "g", 60002, 30},
      {kCalcium, "Calcium", "mg", 60007, 10},         {kIron, "Iron", "mg", 60007, 20},
      {kVitaminC, "Vitamin C", "mg", 60006, 10},
  };
  for (const auto& n : nutrients) {
    CNutrientInfo info;
    info.Set(n.key, false, false, QString::fromUtf8(n.name), QString(), QString::fromUtf8(n.unit), n.category, n.rank);
    StoreNutrientInfo(info);
  }
}

// Nutrients are added in the order given, and that order matters: later checks read it back as
// text such as "17,1". The top count says how many leading nutrients the selection dialog lists
// above the category headings, so with {kFat, kProtein} and 1 Fat stands alone at the top.
CNutrientSelection SelectionOf(std::initializer_list<int> keys, int top = 0) {
  CNutrientSelection selection(true);
  for (int key : keys) selection.AddNutrient(key);
  selection.SetMaxCount(top);
  return selection;
}

// Heading rows carry their category key as item data, so they appear in the result beside the
// nutrients. {17, 60002, 1} reads as Total Fat, the Proximates heading, Protein. The 60000 keys do
// not overlap the nutrient keys, which keeps the two kinds apart.
QList<int> RowKeys(const CTARQColorListBox& list) {
  QList<int> keys;
  for (int row = 0; row < list.count(); ++row) keys << list.GetItemData(row);
  return keys;
}

// The nutrient lists and the remembered search choices outlive a single test, so both are reset
// before and after each one. NutrientsToViewSortOrder is not covered by that reset; a test that
// changes it has to put it back itself.
class NutrientDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreNutrientLists();
    Preferences().SearchChoices = CPreferences::SearchDialogChoices();
  }
  void TearDown() override {
    ClearNutrientInfoList();
    ClearNutrientCategoryInfoList();
    Preferences().SearchChoices = CPreferences::SearchDialogChoices();
  }
  static CPreferences& Preferences() { return util::Preferences(); }

  // The service is declared before the scope that points to it. Members are destroyed in reverse
  // order, so the scope ends while the service still exists.
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scope{&prompts};
};

// ---- Nutrient search, headless

TEST_F(NutrientDialogsTest, TheFirstSearchOfARunStartsEmptyAndLimitsWithoutANumberGiveTheMaximum) {
  // SetUp has just reset the remembered choices, so this presenter has nothing to recall and shows
  // its defaults: no nutrients, no groups, rule 0 and a limit of 1000.
  CNutrientSearchPresenter first(QStringLiteral("apple"), SearchMaskIngredient | SearchMaskRecipe);
  EXPECT_EQ(first.GetNutrients().GetCount(), 0);
  EXPECT_TRUE(first.GetGroups().IsEmpty());
  EXPECT_EQ(first.GetGroupRule(), 0);
  EXPECT_EQ(first.GetLimitText(), QStringLiteral("1000"));
  EXPECT_EQ(first.GetCriteria().GetSearchKind(), SearchKindHiLo);

  // Text that is not a positive whole number falls back to 65000. "40.0" counts as whole and gives
  // 40, the no-break space before 40 is skipped, and 4.5 is refused rather than rounded.
  const struct {
    const char* text;
    int limit;
    // A limit is read whole, as every whole number is: "40x" is none, not 40.
  } limits[] = {{"abc", 65000},  {"0", 65000}, {"-5", 65000},    {"", 65000},   {"25", 25},
                {" 40x", 65000}, {"40.0", 40}, {"\u00A040", 40}, {"4.5", 65000}};
  for (const auto& c : limits) {
    // Accept remembers its choices, so from the second row on a new presenter starts from what the
    // row before left. SetLimitText replaces that before the limit is read, which keeps the rows
    // independent.
    CNutrientSearchPresenter search(QString(), SearchMaskIngredient);
    search.SetLimitText(QString::fromUtf8(c.text));
    EXPECT_EQ(search.Accept().GetResultLimit(), c.limit) << c.text;
  }
}

TEST_F(NutrientDialogsTest, TypedAmountsAreReadAsQuantitiesAndSearchWaitsForAReadableOne) {
  CNutrientSearchPresenter search(QString(), SearchMaskIngredient);
  search.SetNutrientSelection(SelectionOf({kProtein}));
  // A newly chosen nutrient starts with "=" and the amount 0. That is already a readable amount,
  // so searching is possible before anything is typed.
  EXPECT_TRUE(search.CanSearch());
  // An amount of -1 marks text that could not be read, while 0 is a valid amount; that is why the
  // check below tests for >= 0. "1 1/2" is read as 1 + 0.5 = 1.5, and "1/" lacks its denominator
  // and gives -1.
  const struct {
    const char* typed;
    double amount;
  } cases[] = {{"1/4", 0.25}, {"2.5", 2.5}, {"1 1/2", 1.5}, {"", -1}, {"abc", -1}, {"1/", -1}, {"0", 0}};
  for (const auto& c : cases) {
    search.SetAmountText(0, QString::fromLatin1(c.typed));
    // One presenter serves all rows, so the empty text after "1 1/2" shows that unreadable input
    // replaces the earlier 1.5 with -1 instead of leaving it. The last row, "0", shows that a
    // readable amount makes searching possible again.
    EXPECT_DOUBLE_EQ(search.GetNutrients().GetAt(0)->GetValue(), c.amount) << c.typed;
    EXPECT_EQ(search.CanSearch(), c.amount >= 0) << c.typed;
  }
  search.SetOperator(0, NutrientOpLessEqual);
  EXPECT_EQ(search.GetNutrients().GetAt(0)->GetOperator(), NutrientOpLessEqual);
}

TEST_F(NutrientDialogsTest, ChoosingNutrientsKeepsThreeAndTheConditionsOfThoseThatStay) {
  CNutrientSearchPresenter search(QString(), SearchMaskIngredient);
  search.SetNutrientSelection(SelectionOf({kProtein, kFat}));
  // Conditions are addressed by position in the chosen order, so index 1 is Total Fat, not the
  // nutrient with key 1.
  search.SetOperator(1, NutrientOpGreater);
  search.SetAmountText(1, QStringLiteral("3"));
  EXPECT_EQ(search.GetNutrientSelection().GetKeysText(), QStringLiteral("1,17"));

  // Five nutrients are handed over and the first three are kept: iron, fat and calcium. Fat was
  // chosen before and keeps its "> 3"; iron and calcium are new and start with "= 0". In the text
  // each condition is key, operator and amount, with colons between conditions and a semicolon at
  // the end.
  search.SetNutrientSelection(SelectionOf({kIron, kFat, kCalcium, kVitaminC, kCarbs}));
  EXPECT_EQ(search.GetNutrients().ToText(), QStringLiteral("303,=,0:17,>,3:301,=,0;"));
  // Two nutrients were dropped, but the user is told once for the whole choice.
  EXPECT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown().front().text, QStringLiteral("You can only select a maximum of 3 nutrients."));
}

TEST_F(NutrientDialogsTest, SearchRemembersItsChoicesForTheRunAndCancelLeavesThem) {
  {
    CNutrientSearchPresenter search(QString(), SearchMaskIngredient);
    search.SetNutrientSelection(SelectionOf({kFat, kIron}));
    search.SetOperator(0, NutrientOpGreaterEqual);
    search.SetAmountText(0, QStringLiteral("1/2"));
    search.SetGroups(CLongVector(QStringLiteral("70,71")));
    search.SetGroupRule(1);
    search.SetLimitText(QStringLiteral("50"));
    // The returned criteria are not needed here. The call is made because accepting is what stores
    // the choices for the next presenter.
    search.Accept();
  }
  {
    // Changed, then cancelled: nothing is remembered.
    CNutrientSearchPresenter cancelled(QString(), SearchMaskIngredient);
    // These changes live only in this presenter. It goes out of scope without Accept, so the
    // values stored by the block above must survive it.
    cancelled.ClearNutrients();
    cancelled.SetLimitText(QStringLiteral("7"));
  }
  // The choices are loaded on construction: GetCriteria already carries the limit 50 and the group
  // rule before anything is set or accepted. The amount typed as "1/2" comes back as 0.5 because
  // the value is kept, not the typed text.
  CNutrientSearchPresenter again(QString(), SearchMaskIngredient);
  EXPECT_EQ(again.GetNutrients().ToText(), QStringLiteral("17,>=,0.5:303,=,0;"));
  EXPECT_EQ(again.GetGroups().ToString(), QStringLiteral("70,71"));
  EXPECT_EQ(again.GetGroupRule(), 1);
  EXPECT_EQ(again.GetLimitText(), QStringLiteral("50"));
  EXPECT_EQ(again.GetCriteria().GetResultLimit(), 50);
  EXPECT_EQ(again.GetCriteria().IsOrSearch(), 1);
}

// ---- The dialogs, offscreen

TEST_F(NutrientDialogsTest, TheSelectionDialogAddsRemovesAndKeepsTheSortOrderAtOnce) {
  // The sort order has to start at a known 1, since the test later clicks the check box once and
  // expects it to turn into 0.
  Preferences().NutrientsToViewSortOrder = 1;
  CNutrientSelectionDialog dialog(SelectionOf({kFat, kProtein}, 1), 1, true);
  // A Qt child widget does not report itself visible until its window is shown, so the visibility
  // checks below need the dialog on the offscreen platform and its pending events handled.
  dialog.show();
  QApplication::processEvents();
  CAvailableNutrientsListBox& available = *dialog.GetAvailableList();
  CNutrientReorderableListBox& selected = *dialog.GetSelectedList();
  // The top count of 1 places Total Fat above the headings; Protein follows under its own
  // category. Energy, Vitamins and Minerals have no heading here because nothing is selected from
  // them.
  EXPECT_EQ(RowKeys(selected), (QList<int>{kFat, 60002, kProtein}));
  // What is selected is missing from this list: Proximates shows only Total Carbohydrate. A
  // heading stays as long as its category has something left to offer.
  EXPECT_EQ(RowKeys(available),
            (QList<int>{60001, kCalories, 60002, kCarbs, 60006, kVitaminC, 60007, kCalcium, kIron}));
  EXPECT_FALSE(Find<QCheckBox>(dialog, 2031)->isVisible()) << "Sort Ascending only without categories";
  EXPECT_FALSE(dialog.GetButton(1511)->isEnabled());
  EXPECT_FALSE(dialog.GetButton(1028)->isEnabled());
  EXPECT_TRUE(dialog.GetButton(1470)->isEnabled());

  // A double-click on a heading adds nothing; on a nutrient it adds it at the end.
  const auto doubleClick = [&](int row) {
    available.setCurrentRow(row);
    // visualItemRect gives coordinates of the viewport, so the event is sent to the viewport and
    // not to the list widget itself.
    QTest::mouseDClick(available.viewport(), Qt::LeftButton, {},
                       available.visualItemRect(available.item(row)).center());
  };
  doubleClick(0);
  EXPECT_EQ(dialog.GetSelection().GetKeysText(), QStringLiteral("17,1"));
  // Rows count the headings: 0 is Energy, 1 Calories, 2 Proximates and 3 Total Carbohydrate.
  doubleClick(3);  // Total Carbohydrate
  EXPECT_EQ(dialog.GetSelection().GetKeysText(), QStringLiteral("17,1,2"));
  // The nutrient just added becomes the current row of the selected list, so the move and remove
  // buttons would act on it next.
  EXPECT_EQ(selected.GetItemData(selected.currentRow()), kCarbs);
  EXPECT_FALSE(RowKeys(available).contains(kCarbs));

  // The top group's nutrient goes down into its category; removing keeps the row index.
  selected.setCurrentRow(0);
  // Total Fat is the very first row, so it can only go down.
  EXPECT_FALSE(dialog.GetButton(2101)->isEnabled());
  EXPECT_TRUE(dialog.GetButton(2102)->isEnabled());
  dialog.GetButton(2102)->click();
  // The order of the nutrients is still 17, 1, 2. Moving down here takes Fat across the border of
  // the top group, which becomes empty, rather than past Protein. The current row follows it from
  // 0 to 1.
  EXPECT_EQ(RowKeys(selected), (QList<int>{60002, kFat, kProtein, kCarbs}));
  EXPECT_EQ(selected.currentRow(), 1);
  dialog.GetButton(1028)->click();
  EXPECT_EQ(RowKeys(selected), (QList<int>{60002, kProtein, kCarbs}));
  // Row 1 stays current and now holds Protein, so a further click would remove the next nutrient.
  EXPECT_EQ(selected.currentRow(), 1);

  // Without categories the available nutrients sort by name; the order is kept at once.
  Find<QCheckBox>(dialog, 2032)->click();
  EXPECT_TRUE(Find<QCheckBox>(dialog, 2031)->isVisible());
  Find<QCheckBox>(dialog, 2031)->click();
  EXPECT_EQ(Preferences().NutrientsToViewSortOrder, 0);
  // The click turned ascending into descending, so the names run from Vitamin C back to Calcium.
  // Protein and Total Carbohydrate are still selected, which leaves five of the seven.
  EXPECT_EQ(RowKeys(available), (QList<int>{kVitaminC, kFat, kIron, kCalories, kCalcium}));
  dialog.reject();
  EXPECT_EQ(Preferences().NutrientsToViewSortOrder, 0) << "kept when cancelled";
  EXPECT_EQ(dialog.GetShowCategories(), 0);
  // The fixture does not restore this preference, so it is set back to 1 for the tests that
  // follow.
  Preferences().NutrientsToViewSortOrder = 1;
}

TEST_F(NutrientDialogsTest, ADroppedRowMovesItsNutrientInTheSelection) {
  CNutrientSelectionDialog dialog(SelectionOf({kProtein, kCarbs, kFat}), 0, true);
  dialog.show();
  QApplication::processEvents();
  CNutrientReorderableListBox& selected = *dialog.GetSelectedList();
  // The list has rows 0 to 2, so target 3 means after the last one. Taking Protein out of row 0
  // moves the others up, and it lands at index 2: 1,2,17 becomes 2,17,1.
  selected.GetNutrientDropTarget()->DropOnRow(0, 3);
  EXPECT_EQ(dialog.GetSelection().GetKeysText(), QStringLiteral("2,17,1"));
  EXPECT_EQ(selected.currentRow(), 2);
  dialog.reject();
}

TEST_F(NutrientDialogsTest, EditingTheFoodlistColumnsKeepsTheChosenOrder) {
  CDisplayColsOrderList keys;
  keys.FromString(QStringLiteral("1,17,2"));
  // The handler is set up before EditNutrientColumns is called, because that call returns only
  // after its dialog has closed. The handler therefore has to accept the dialog itself.
  WhenShown<CNutrientSelectionDialog>([](CNutrientSelectionDialog& dialog) {
    EXPECT_EQ(dialog.GetShowCategories(), 0);
    // Without category headings a row number equals the position in the selection. Row 2 is key 2,
    // and one step up turns 1,17,2 into 1,2,17.
    dialog.GetSelectedList()->setCurrentRow(2);
    dialog.OnMoveUp();
    dialog.accept();
  });
  EXPECT_TRUE(maintenance::EditNutrientColumns(keys, nullptr));
  EXPECT_EQ(keys.ToString(), QStringLiteral("1,2,17"));
}

TEST_F(NutrientDialogsTest, TheSearchDialogTakesItsNutrientsFromTheSelectionAndItsAmountsFromTheGrid) {
  CNutrientSearchDialog dialog(QStringLiteral("pie"), SearchMaskIngredient);
  dialog.show();
  QApplication::processEvents();
  // This must be in place before the button is clicked: the click opens the selection dialog and
  // comes back when that dialog is done, as the row count checked straight afterwards shows.
  WhenShown<CNutrientSelectionDialog>([](CNutrientSelectionDialog& selection) {
    auto& available = *selection.GetAvailableList();
    // The row is looked up by key because headings shift the numbers. Both keys have to be in the
    // available list; indexOf gives -1 for a missing one and there is no item at that row.
    for (int key : {kFat, kIron}) available.item(RowKeys(available).indexOf(key))->setSelected(true);
    selection.AddSelected();
    selection.accept();
  });
  Find<QPushButton>(dialog, 2080)->click();
  CNutrientSearchReportCtrl& grid = *dialog.GetGrid();
  QAbstractItemModel& cells = *grid.model();
  // The cells read and written below exist only with two rows, so the test stops here if the
  // choice did not arrive.
  ASSERT_EQ(cells.rowCount(), 2);
  EXPECT_EQ(cells.index(0, 0).data().toString(), QStringLiteral("Total Fat (g)"));
  EXPECT_EQ(cells.index(1, 1).data().toString(), QStringLiteral("="));
  EXPECT_EQ(cells.index(1, 2).data().toString(), QStringLiteral("0"));

  EXPECT_TRUE(cells.setData(cells.index(0, 1), QStringLiteral(">=")));
  EXPECT_TRUE(cells.setData(cells.index(0, 2), QStringLiteral("1/4")));
  // The grid accepts text that is no quantity and setData still returns true. The refusal shows in
  // the Search button, which stays disabled until the cell is readable again.
  EXPECT_TRUE(cells.setData(cells.index(1, 2), QStringLiteral("lots")));
  EXPECT_FALSE(dialog.GetSearchButton()->isEnabled());
  EXPECT_TRUE(cells.setData(cells.index(1, 2), QStringLiteral("12")));
  EXPECT_TRUE(dialog.GetSearchButton()->isEnabled());
  // Control 2144 holds the limit. A typed 0 is no usable limit, so the accepted criteria carry the
  // maximum of 65000.
  Find<QLineEdit>(dialog, 2144)->setText(QStringLiteral("0"));
  dialog.GetSearchButton()->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetNutrientCriteria().ToText(), QStringLiteral("17,>=,0.25:303,=,12;"));
  EXPECT_EQ(dialog.GetSearchCriteria().GetResultLimit(), 65000);
  EXPECT_EQ(dialog.GetSearchText(), QStringLiteral("pie"));
}

// ---- On both backends: the item selection started on the nutrient search (a foodlist's F5)

class NutrientSearchDbTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip or a fatal failure inside the base SetUp ends only that function, not this one.
    // Without the check the code would go on to use a connection that may not be there.
    if (IsSkipped() || HasFatalFailure()) return;
    CPersist::RegisterPersistProcedures();
    prefs = ConnectRecordingApp(app, Settings().ToText(), titles);
    ASSERT_NE(prefs, nullptr);
    const daxLayer::ConnectionPtr conn = Connect();
    QString error;
    // Here the nutrient lists come from the database under test rather than from
    // StoreNutrientLists, so names and units are the ones each backend holds.
    ASSERT_TRUE(LoadNutrientInfoList(conn, error)) << error.toStdString();
    ASSERT_TRUE(kvb::LoadNutrientCategoryInfoList(conn, error)) << error.toStdString();
    // The amounts are chosen around the condition Protein >= 10 used below: 25 and 11 meet it, 0.3
    // does not.
    const struct {
      int key;
      const char* name;
      double protein, fat;
    } foods[] = {{2006001, "Cheddar cheese", 25, 33}, {2006002, "Apple", 0.3, 0.2}, {2006003, "Cottage cheese", 11, 4}};
    for (const auto& f : foods) {
      auto food = IngredientBuilder(f.key)
                      .Name(QString::fromUtf8(f.name))
                      .Basis(100)
                      .Nutrient(kProtein, f.protein)
                      .Nutrient(kFat, f.fat)
                      .Build();
      ASSERT_EQ(food->SaveToDB(conn, error), 0) << error.toStdString();
    }
    // With the choices reset, the nutrient search opens without conditions, and the one the test
    // sets is the only one applied.
    util::Preferences().SearchChoices = CPreferences::SearchDialogChoices();
  }
  void TearDown() override {
    util::Preferences().SearchChoices = CPreferences::SearchDialogChoices();
    DbTest::TearDown();
  }

  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scope{&prompts};
  CVardolinApp app;
  CVDPreferences* prefs = nullptr;
  QStringList titles;
};

}  // namespace

TEST_P(NutrientSearchDbTest, ASelectionStartedOnTheNutrientSearchFindsItemsByTheirStoredValues) {
  SearchCriteria criteria;
  InitSearchCriteria(criteria, SearchKindAny, SearchMaskRecipe | SearchMaskIngredient);
  // The last argument starts the selection on the nutrient search. The one before it, false here,
  // is the switch that would start it with More.
  CSelectRecipeOrIngredientDialog dialog(QStringLiteral("Select Recipe or Ingredient"), QStringLiteral("cheese"),
                                         criteria, nullptr, false, true);
  QStringList found;
  QStringList columns;
  // The handlers are nested in the order the dialogs appear: the selection, the nutrient search on
  // top of it, then the selection again. The outer one has to be registered before exec, which
  // blocks until the selection closes.
  WhenShown<CSelectBaseFoodDialog>([&](CSelectBaseFoodDialog&) {
    WhenShown<CNutrientSearchDialog>([&](CNutrientSearchDialog& search) {
      search.Presenter().SetNutrientSelection(SelectionOf({kProtein}));
      search.Presenter().SetOperator(0, NutrientOpGreaterEqual);
      search.Presenter().SetAmountText(0, QStringLiteral("10"));
      search.GetSearchButton()->click();
      // Registered only after Search was clicked, so the grid it reads is the one filled by the
      // nutrient search.
      WhenShown<CSelectBaseFoodDialog>([&](CSelectBaseFoodDialog& shown) {
        CSelectBaseFoodTreeReportControl& grid = *shown.GetTreeControl();
        for (int i = 0; i < grid.model()->columnCount(); ++i)
          columns << grid.model()->headerData(i, Qt::Horizontal).toString();
        for (int row = 0; row < grid.model()->rowCount(); ++row) found << grid.model()->index(row, 0).data().toString();
        grid.SelectRow(0);
        shown.OnOpen();
        // If opening did not close the dialog, exec would wait forever. Rejecting it lets exec
        // return, and the result check then reports the failure.
        if (shown.isVisible()) static_cast<QDialog&>(shown).reject();  // nothing to open: fails below
      });
    });
  });
  QStringList shown;
  const int result = dialog.exec();
  // Headless prompts are seen by nobody, so their texts are collected to explain a selection that
  // was not accepted.
  for (const auto& prompt : prompts.Shown()) shown << prompt.text;
  ASSERT_EQ(result, QDialog::Accepted) << shown.join(QLatin1Char('\n')).toStdString();
  // The nutrient searched for gets a column of its own, straight after the name and the weight.
  EXPECT_EQ(columns.mid(0, 3),
            (QStringList{QStringLiteral("Item Name"), QStringLiteral("Weight (g)"), QStringLiteral("Protein (g)")}));
  ASSERT_EQ(dialog.GetSelectedItemCount(), 1);
  const QString chosen = dialog.GetSelectedItem(0)->GetName();
  // The test does not fix the order of the rows, so row 0 may be either cheese. The names found
  // are sorted below for the same reason.
  EXPECT_TRUE(chosen == QStringLiteral("Cheddar cheese") || chosen == QStringLiteral("Cottage cheese"))
      << chosen.toStdString();
  found.sort();
  EXPECT_EQ(found, (QStringList{QStringLiteral("Cheddar cheese"), QStringLiteral("Cottage cheese")}))
      << "the apple holds too little protein";
}

// A TEST_P body runs only for the parameters its suite is instantiated with; this line supplies
// them.
VARDOLIN_DB_TEST_SUITE(NutrientSearchDbTest);

namespace {

// ---- Pictures of docs/screenshots

using NutrientScreenshots = ScreenshotFixture;

TEST_F(NutrientScreenshots, NutrientSelectionAndNutrientSearch) {
  // The screenshot test does not use the fixture that fills and clears the nutrient lists, so it
  // does both itself.
  StoreNutrientLists();
  {
    CNutrientSelectionDialog dialog(SelectionOf({kCalories, kProtein, kFat, kCalcium, kVitaminC}, 1), 1, true);
    dialog.show();
    QApplication::processEvents();
    // Calories alone forms the top group in row 0, followed by the Proximates heading, Protein
    // and, in row 3, Total Fat. In the available list row 0 is the Proximates heading and row 1
    // Total Carbohydrate.
    dialog.GetSelectedList()->setCurrentRow(3);
    dialog.GetAvailableList()->setCurrentRow(1);
    Save(dialog, QStringLiteral("nutrient-selection.png"));
  }
  {
    // The dialog takes its starting conditions from the remembered text, so this is set before the
    // dialog is built. It reads as Protein >= 10 and Total Fat < 5.
    util::Preferences().SearchChoices.nutrientSearchText = "1,>=,10:17,<,5;";
    CNutrientSearchDialog dialog(QStringLiteral("cheese"), SearchMaskIngredient);
    dialog.show();
    QApplication::processEvents();
    Save(dialog, QStringLiteral("nutrient-search.png"));
    util::Preferences().SearchChoices = CPreferences::SearchDialogChoices();
  }
  ClearNutrientInfoList();
  ClearNutrientCategoryInfoList();
}

}  // namespace
