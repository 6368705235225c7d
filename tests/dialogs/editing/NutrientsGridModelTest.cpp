// The nutrient grid of the Nutrients page: what each row shows and allows, what a typed Value or
// % DV writes into the item, where the focus goes next, the daily-value tables and footnotes.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "dialogs/editing/NutrientsGridModel.h"
#include "food/NutrientFormatOption.h"
#include "labeloptions/LabelDV.h"
#include "reference/ReferenceLists.h"
#include "report/framework/ReportItemModel.h"
#include "support/ItemBuilders.h"
#include "support/PrintQString.h"
#include "support/ReferenceFixtures.h"
#include "util/DisplayTexts.h"

using namespace editing;
using reportframework::ReportItemModel;

// Named inside the anonymous namespace: the folder's test files build as one unit.
namespace {
namespace nutrientsgridtest {

// No nutrient is stored under this key, so its row stands for a heading. The tests expect it to
// refuse edits in every column they ask about.
constexpr int kCategory = 60001;
constexpr int kProteinKey = 1;
constexpr int kSodiumKey = 60;
constexpr int kFiberKey = 3;
constexpr int kKilojoules = 129;
constexpr int kDerived = 777;  // a calculated nutrient

// Fixture around one ingredient of basis 100 that stores only 300 calories and 20 of protein. The
// nutrient reference list is shared by the whole process, so it is filled for each test and
// emptied again afterwards. Grids made by Grid() point at the fixture's item and must not outlive
// it.
class NutrientsGridModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Emptied first as well, so that entries left by another test cannot change what the rows
    // show.
    ClearNutrientInfoList();
    testReference::StoreNutrient(0, "Calories", "kcal");
    testReference::StoreNutrient(kProteinKey, "Protein");
    testReference::StoreNutrient(kFiberKey, "Fiber");
    testReference::StoreNutrient(kSodiumKey, "Sodium", "mg");
    CNutrientInfo kj;
    // Kilojoules and Derived are stored with the same flags and differ only in key, names and
    // unit. Yet the tests expect the Value of the first to be editable and that of the second not,
    // so the flags alone do not decide it.
    kj.Set(kKilojoules, true, false, "Energy", "Energy", "kJ", 0, 0);
    StoreNutrientInfo(kj);
    CNutrientInfo derived;
    derived.Set(kDerived, true, false, "Derived", "Derived", "g", 0, 0);
    StoreNutrientInfo(derived);
    testReference::StoreNutrient(1000, "Cost", "");
    testReference::StoreNutrient(1001, "Weight");
    item = IngredientBuilder().Name("Bean").Basis(100).Nutrient(0, 300).Nutrient(kProteinKey, 20).Build();
    // A fatal failure in SetUp keeps the test body from running, so the tests may use the item
    // without checking it.
    ASSERT_TRUE(item);
  }
  void TearDown() override { ClearNutrientInfoList(); }

  // Rows: category, calories, protein, fiber, sodium, kJ, derived, cost, weight.
  std::unique_ptr<CNutrientsGridModel> Grid(bool ingredient = true, bool readOnly = false) {
    auto grid = std::make_unique<CNutrientsGridModel>(item.get(), ingredient, readOnly);
    CLongVector keys;
    // The order gives the row numbers: category 0, calories 1, protein 2, fiber 3, sodium 4,
    // kilojoules 5, then derived, cost and weight. The focus test counts on these positions.
    for (int key : {kCategory, 0, kProteinKey, kFiberKey, kSodiumKey, kKilojoules, kDerived, 1000, 1001}) keys.Add(key);
    grid->SetKeys(keys);
    // Three kinds of answer are covered: a positive daily value, a daily value of 0, and -1 for a
    // nutrient that has none. Calories and kilojoules fall under the last, which is why their % DV
    // cells stay closed.
    grid->SetDailyValueSource([](int key) {
      switch (key) {
        case kProteinKey:
          return 2000.0;
        case kFiberKey:
          return 0.0;
        case kSodiumKey:
          return 2400.0;
        default:
          return -1.0;
      }
    });
    grid->BuildColumns();
    // Keys, daily values and columns are in place before this refresh, which reads the item and
    // fills the cells from it.
    grid->RefreshList(false);
    return grid;
  }
  QString Cell(CNutrientsGridModel& grid, int key, int column) {
    // The key must be one that Grid() put in, because its row is used as an index without a range
    // check. The same holds for the two helpers below.
    return grid.Model().GetRows()[static_cast<size_t>(grid.RowOfKey(key))]->GetItem(column)->GetCaption();
  }
  bool Editable(CNutrientsGridModel& grid, int key, int column) {
    return grid.Model().IsCellEditable(*grid.Model().GetRows()[static_cast<size_t>(grid.RowOfKey(key))], column);
  }
  COLORREF Background(CNutrientsGridModel& grid, int key, int column) {
    return grid.Model().GetRows()[static_cast<size_t>(grid.RowOfKey(key))]->GetItem(column)->GetBackgroundColor();
  }
  double Stored(int key) {
    // Asks the item rather than the grid, so a test sees the amount really stored and not the
    // two-decimal text of the cell.
    CNutrientFormatOption option(1.0, 99, CNutrientFormatOption::kPlain, CNutrientFormatOption::kStoredElseComputed);
    return item->GetNutrientValue(key, option);
  }

  std::unique_ptr<CIngredient> item;
};

TEST_F(NutrientsGridModelTest, WhichCellsAreEditableAndGrey) {
  auto grid = Grid();
  ReportItemModel view(grid->Model());
  // The tester follows the view's signals for the rest of the test. With Fatal, a breach of Qt's
  // model rules ends the whole test program, not just this test.
  QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::Fatal);
  struct Case {
    int key;
    bool value;
    bool percent;
  };
  // Read together with the daily values of Grid(): % DV is editable exactly where the source
  // returns 0 or more. Fiber, with 0, is therefore open, while calories, with -1, can be edited by
  // Value only.
  const Case cases[] = {
      {kCategory, false, false}, {0, true, false},         {kProteinKey, true, true},
      {kFiberKey, true, true},   {kSodiumKey, true, true}, {kKilojoules, true, false},
      {kDerived, false, false},  {1000, false, false},     {1001, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Editable(*grid, c.key, CNutrientsGridModel::kValueColumn), c.value) << c.key;
    EXPECT_EQ(Editable(*grid, c.key, CNutrientsGridModel::kPercentDVColumn), c.percent) << c.key;
    // For nutrient rows, grey and not editable must mean the same thing. The heading row is left
    // out of that rule, so only its editing is checked.
    if (c.key == kCategory) continue;
    EXPECT_EQ(Background(*grid, c.key, CNutrientsGridModel::kValueColumn) == CNutrientsGridModel::kGreyCell, !c.value)
        << c.key;
    EXPECT_EQ(Background(*grid, c.key, CNutrientsGridModel::kPercentDVColumn) == CNutrientsGridModel::kGreyCell,
              !c.percent)
        << c.key;
  }
  EXPECT_FALSE(Editable(*grid, kCategory, CNutrientsGridModel::kNameColumn));
  EXPECT_EQ(Cell(*grid, kProteinKey, CNutrientsGridModel::kValueColumn), "20.00");
  // 20 stored against a daily value of 2000 is 1 %.
  EXPECT_EQ(Cell(*grid, kProteinKey, CNutrientsGridModel::kPercentDVColumn), "1.00");
  // A daily value of 0 shows the no-data text; none (-1) shows nothing.
  item->SetNutrientValue(kFiberKey, 5.0);
  // The item was changed directly, not through the grid, so the cells have to be read again.
  grid->RefreshList(false);
  EXPECT_EQ(Cell(*grid, kFiberKey, CNutrientsGridModel::kPercentDVColumn), GetNoDataString());
  EXPECT_EQ(Cell(*grid, 0, CNutrientsGridModel::kPercentDVColumn), "");
  // Name, Value and % DV. The recipe test below expects only two columns.
  EXPECT_EQ(view.columnCount(), 3);
}

TEST_F(NutrientsGridModelTest, TypedValuesReachTheItem) {
  auto grid = Grid();
  ReportItemModel view(grid->Model());
  QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::Fatal);
  int changes = 0;
  // Counts the edits that reached the item. Refused ones must leave the count alone.
  grid->SetChangedHandler([&changes] { ++changes; });
  // Goes in through the Qt model, the way a cell editor would: from the view to the grid, then to
  // the item and the changed handler. The result says whether the edit was taken.
  auto edit = [&](int key, int column, const QString& text) {
    return view.setData(view.index(grid->RowOfKey(key), column), text, Qt::EditRole);
  };
  // Kilojoules pass their own key on: the item keeps 100 kcal.
  EXPECT_TRUE(edit(kKilojoules, CNutrientsGridModel::kValueColumn, "418.4"));
  // 418.4 kJ divided by 4.184 is 100 kcal, and it replaces the 300 the item began with, under key
  // 0.
  EXPECT_NEAR(Stored(0), 100.0, 1e-9);
  // The calories row follows an edit made in the kilojoules row without the test asking for a
  // refresh.
  EXPECT_EQ(Cell(*grid, 0, CNutrientsGridModel::kValueColumn), "100.00");
  // 10 % of a daily value of 2000 stores 200.
  EXPECT_TRUE(edit(kProteinKey, CNutrientsGridModel::kPercentDVColumn, "10"));
  // The percentage replaces the stored 20; it is not added to it.
  EXPECT_NEAR(Stored(kProteinKey), 200.0, 1e-9);
  // A daily value of 0 stores 0; a fraction is a quantity.
  EXPECT_TRUE(edit(kFiberKey, CNutrientsGridModel::kPercentDVColumn, "25"));
  EXPECT_DOUBLE_EQ(Stored(kFiberKey), 0.0);
  EXPECT_TRUE(edit(kSodiumKey, CNutrientsGridModel::kValueColumn, "1 1/2"));
  EXPECT_DOUBLE_EQ(Stored(kSodiumKey), 1.5);
  // An emptied Value stores -1 and shows nothing.
  EXPECT_TRUE(edit(kProteinKey, CNutrientsGridModel::kValueColumn, ""));
  EXPECT_LT(Stored(kProteinKey), 0.0);
  EXPECT_EQ(Cell(*grid, kProteinKey, CNutrientsGridModel::kValueColumn), "");
  // One call for each of the five accepted edits, even for the kilojoules edit that changed
  // another row too.
  EXPECT_EQ(changes, 5);
  // Text that is no quantity is not written, and the cell shows the item's value again.
  EXPECT_FALSE(grid->CommitText(grid->RowOfKey(kSodiumKey), CNutrientsGridModel::kValueColumn, "abc"));
  EXPECT_DOUBLE_EQ(Stored(kSodiumKey), 1.5);
  EXPECT_EQ(Cell(*grid, kSodiumKey, CNutrientsGridModel::kValueColumn), "1.50");
  // A cell that cannot be edited writes nothing.
  EXPECT_FALSE(edit(kDerived, CNutrientsGridModel::kValueColumn, "3"));
  EXPECT_EQ(changes, 5);
}

// An ingredient that refuses values above 1000.
class RefusingIngredient : public CIngredient {
 public:
  using CIngredient::CIngredient;
  // Turns the value away before the base class sees it, so the old amount stays. Exactly 1000
  // still passes.
  bool SetNutrientValue(int key, double value) override {
    return value <= 1000.0 && CIngredient::SetNutrientValue(key, value);
  }
};

TEST_F(NutrientsGridModelTest, AValueTheItemRefusesIsNotLeftInTheCell) {
  RefusingIngredient food(CBaseFood::kFirstUserKey + 1, 1, ObjIngredient);
  ASSERT_TRUE(food.Initialize());
  food.SetWeight(100.0);
  food.SetNutrientValue(kProteinKey, 20.0);
  // Built by hand because Grid() always uses the fixture's item. No daily value source is set, and
  // only the Value column is used here.
  CNutrientsGridModel grid(&food, true, false);
  CLongVector keys;
  keys.Add(kProteinKey);
  grid.SetKeys(keys);
  grid.BuildColumns();
  grid.RefreshList(false);
  ReportItemModel view(grid.Model());
  QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::Fatal);
  int changes = 0;
  grid.SetChangedHandler([&changes] { ++changes; });
  // 5000 is a proper quantity, so it is the item and not the text check that refuses it. The cell
  // must fall back to the item's 20.00 and the handler must stay silent.
  view.setData(view.index(0, CNutrientsGridModel::kValueColumn), "5000", Qt::EditRole);
  EXPECT_EQ(view.index(0, CNutrientsGridModel::kValueColumn).data().toString(), "20.00");
  EXPECT_EQ(changes, 0);
  // The same path with an acceptable value shows that the refusal above came from the amount.
  view.setData(view.index(0, CNutrientsGridModel::kValueColumn), "30", Qt::EditRole);
  EXPECT_EQ(view.index(0, CNutrientsGridModel::kValueColumn).data().toString(), "30.00");
  EXPECT_EQ(changes, 1);
}

TEST_F(NutrientsGridModelTest, FocusMovesToTheNextEditableRowThenToTheSecondRow) {
  auto grid = Grid();
  // The focus column decides which rows count as editable when the focus moves on.
  grid->SetFocusColumn(CNutrientsGridModel::kPercentDVColumn);
  // % DV editable rows: protein (2), fiber (3), sodium (4).
  grid->SetFocusedRow(grid->RowOfKey(kProteinKey));
  ASSERT_TRUE(grid->CommitText(grid->RowOfKey(kProteinKey), CNutrientsGridModel::kPercentDVColumn, "5"));
  EXPECT_EQ(grid->GetFocusedRow(), grid->RowOfKey(kFiberKey));
  ASSERT_TRUE(grid->CommitText(grid->RowOfKey(kSodiumKey), CNutrientsGridModel::kPercentDVColumn, "5"));
  // No row after sodium has an editable % DV, so the focus goes to row 1, calories, although its
  // own % DV is closed.
  EXPECT_EQ(grid->GetFocusedRow(), 1);
  // Refreshing without moving keeps an editable row.
  grid->SetFocusedRow(grid->RowOfKey(kFiberKey));
  grid->RefreshList(false);
  EXPECT_EQ(grid->GetFocusedRow(), grid->RowOfKey(kFiberKey));
}

TEST_F(NutrientsGridModelTest, ARecipeShowsNameAndValueReadOnly) {
  // The item is still the ingredient Bean; the flag alone makes the grid behave as for a recipe.
  auto grid = Grid(false);
  EXPECT_EQ(grid->Model().GetColumnCount(), 2);
  EXPECT_FALSE(Editable(*grid, kProteinKey, CNutrientsGridModel::kValueColumn));
  EXPECT_EQ(Background(*grid, kProteinKey, CNutrientsGridModel::kValueColumn), CNutrientsGridModel::kGreyCell);
  EXPECT_EQ(grid->GetDailyValueFootnote(), "");
  // Read-only closes both cells of a row that is otherwise fully editable.
  auto readOnly = Grid(true, true);
  EXPECT_FALSE(Editable(*readOnly, kProteinKey, CNutrientsGridModel::kValueColumn));
  EXPECT_FALSE(Editable(*readOnly, kProteinKey, CNutrientsGridModel::kPercentDVColumn));
}

// The functions tested here are static, so neither an item nor the reference list is needed.
TEST(NutrientsGridDailyValuesTest, FootnotesAndTablesByCountryAndLabelType) {
  struct Case {
    int country, type;
    const char* footnote;
  };
  const Case cases[] = {
      {0, 1, "* %DV based on US Label standards."},
      {0, 2, "* %DV based on US Label Child Toddlers standards."},
      {0, 3, "* %DV based on US Label Child Infants standards."},
      {0, 4, "* %DV based on US Label Child Toddlers and Infants standards."},
      {1, 1, "* %DV based on Canadian Label standards."},
      {1, 2, ""},
      {2, 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CNutrientsGridModel::DailyValueFootnote(c.country, c.type), c.footnote) << c.country << "," << c.type;
  // Type 4 takes the infants' table though its footnote names toddlers too; Canada takes its
  // adult table whatever the type; another country has none.
  EXPECT_EQ(CNutrientsGridModel::DailyValueFor(0, 4, kSodiumKey), CLabelDVUSChildInfants().GetDailyValue(kSodiumKey));
  EXPECT_EQ(CNutrientsGridModel::DailyValueFor(0, 1, kSodiumKey), 2400.0);
  // Canada with type 2 has a daily value although the table above expects no footnote for it, so
  // an empty footnote does not mean that there are no values.
  EXPECT_EQ(CNutrientsGridModel::DailyValueFor(1, 2, kSodiumKey), CLabelDVCanadaAdult().GetDailyValue(kSodiumKey));
  // The same -1 that the grid takes from its source as no daily value.
  EXPECT_EQ(CNutrientsGridModel::DailyValueFor(5, 1, kSodiumKey), -1.0);
}

}  // namespace nutrientsgridtest
}  // namespace
