// The Yields/Measures page, the measure and yield dialogs, the Cost page and dialog and the
// scale target, without widgets: what each button does to the item and what it refuses.
#include <gtest/gtest.h>

#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "dialogs/editing/CostPageController.h"
#include "dialogs/editing/MeasuresAndYieldsPresenter.h"
#include "dialogs/editing/ScaleIngredients.h"
#include "dialogs/editing/YieldsPageController.h"
#include "food/BaseFoodProperty.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "platform/Prompt.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"
#include "support/ItemBuilders.h"
#include "support/PrintQString.h"
#include "util/DisplayTexts.h"

using namespace editing;

// Named inside the anonymous namespace: the folder's test files build as one unit.
namespace {
namespace yieldscoststest {

// These keys tie the tests to the measure list that SetUp stores: builders, dialogs and
// expectations look measures up by key. A measure used in a test needs both a key here and a
// StoreMeasureInfo line in SetUp. The key 0 is not stored, and the tables below use it for "no
// measure chosen".
constexpr int kPound = 7;
constexpr int kGramKey = 8;
constexpr int kCupKey = 3;
constexpr int kServingKey = 31;
constexpr int kSliceKey = 40;

class YieldsAndCostsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The measure list is shared by the whole process, so it is emptied before filling and again
    // in TearDown; otherwise entries from another test could change lookups and the exact key
    // lists compared below.
    ClearMeasureInfoList();
    StoreMeasureInfo(CMeasureInfo(kCupKey, 2, 240.0, "cup", "c"));
    // The second argument sorts the units: GetWeightUnitKeys offers just the two entries stored
    // with 1, pound and gram. The third is the factor to grams for these, so 2 pounds become 907.2
    // g in the scale test.
    StoreMeasureInfo(CMeasureInfo(kPound, 1, 453.6, "pound", "lb"));
    StoreMeasureInfo(CMeasureInfo(kGramKey, 1, 1.0, "gram", "g"));
    StoreMeasureInfo(CMeasureInfo(kServingKey, 3, 1.0, "serving", "svg"));
    StoreMeasureInfo(CMeasureInfo(kSliceKey, 3, 1.0, "slice", "sl"));
    StoreMeasureInfo(CMeasureInfo(99, 3, 1.0, "whole item", "item"));
  }
  void TearDown() override { ClearMeasureInfoList(); }

  platform::HeadlessPromptService prompts{nullptr};
  // Declared after prompts because it holds its address: members are destroyed in reverse order,
  // so the scope ends while the service still exists. The service keeps the messages shown, which
  // lets a test check a refusal without a window.
  platform::ScopedPromptService scope{&prompts};
};

// An ingredient with its own yield (a cup and a slice) and a cooked yield 2.
std::unique_ptr<CIngredient> Potato() {
  // Measures without a fourth argument go to yield 1; the last one gives yield 2 its own cup of
  // 120 g. Yield 2 cooks to 80 % with 10 % refuse, a net yield of 80 * 0.9 = 72 %. Entry numbers,
  // row counts and weights in the tests below depend on this layout and order.
  return IngredientBuilder()
      .Name("Potato")
      .Basis(100)
      .Measure(1, kCupKey, 150)
      .Measure(1, kSliceKey, 20)
      .CookedYield(2, 80, 10)
      .Measure(1, kCupKey, 120, 2)
      .Build();
}

TEST_F(YieldsAndCostsTest, TheTreeLeadsMeasureRowsBackToTheirYield) {
  auto potato = Potato();
  // The two flags are "is a recipe" and "read only", as the capability checks in the copy-editing
  // test show. Initialize must run before the tree is read, since it builds the entries.
  CYieldsPageController page(potato.get(), false, false);
  page.Initialize();
  const auto& entries = page.Tree().GetEntries();
  ASSERT_EQ(entries.size(), 5u);  // yield 1, cup, slice, yield 2, cup
  // Entry 2 is the slice under yield 1 and entry 4 the cup under yield 2, so a measure row has to
  // resolve to its parent and not to itself or to a neighbour.
  EXPECT_EQ(page.Tree().YieldOfEntry(2)->GetYieldKey(), 1);
  EXPECT_EQ(page.Tree().YieldOfEntry(4)->GetYieldKey(), 2);
  EXPECT_EQ(page.Tree().Model().GetColumn(0)->GetCaption(), "Name: Potato");
  const auto rows = page.Tree().Model().GetVisibleRows();
  ASSERT_EQ(rows.size(), 5u);
  // Row 3 is the yield 2 row. Its columns show the cooked yield and the refuse as entered, 80 and
  // 10, not the net 72.
  EXPECT_EQ(rows[3].record->GetItem(1)->GetCaption(), "80");
  EXPECT_EQ(rows[3].record->GetItem(2)->GetCaption(), "10");
}

TEST_F(YieldsAndCostsTest, TheItemsOwnYieldIsNeverRemoved) {
  auto potato = Potato();
  CYieldsPageController page(potato.get(), false, false);
  page.Initialize();
  struct Case {
    int entry;
    bool enabled;
  };
  // Its row and its measure rows alike; the second yield's rows may remove it.
  for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{3, true}, Case{4, true}}) {
    page.Tree().SelectEntry(c.entry);
    EXPECT_EQ(page.IsRemoveEnabled(), c.enabled) << c.entry;
  }
  page.Tree().SelectEntry(1);
  // The removal checks the rule itself and does not rely on the disabled button: the call returns
  // false and both yields stay.
  EXPECT_FALSE(page.RemoveSelectedYield());
  EXPECT_EQ(potato->GetPropertyCount(), 2);
  // The selection is the cup row under yield 2, yet the whole yield goes, because a measure row
  // stands for its parent yield.
  page.Tree().SelectEntry(4);
  EXPECT_TRUE(page.RemoveSelectedYield());
  EXPECT_EQ(potato->GetPropertyCount(), 1);
  EXPECT_EQ(potato->GetPropertyAt(0)->GetYieldKey(), 1);
}

TEST_F(YieldsAndCostsTest, AddingAYieldTheItemHasIsRefusedUntouched) {
  auto potato = Potato();
  CYieldsPageController page(potato.get(), false, false);
  page.Initialize();
  bool edited = false;
  // The callback takes the place of the modal dialog: it changes the yield it is given, and its
  // return value is the user's OK or Cancel. The edited flag records whether the page asked at
  // all.
  auto overwrite = [&edited](CBaseFoodProperty& yield) {
    edited = true;
    yield.SetCookedYield(CCookedYield(50, 0));
    return true;
  };
  // Potato already has yield 2, so the page refuses before the callback runs. Were the check made
  // only afterwards, the user would fill in a dialog whose result is then thrown away.
  EXPECT_FALSE(page.AddYield(2, overwrite));
  EXPECT_FALSE(edited);
  double cooked = 0, refuse = 0;
  potato->GetProperty(2)->GetCookedYield().Get(cooked, refuse);
  EXPECT_EQ(cooked, 80.0);
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text, "Failed to add new base food property.");
  // A new key, confirmed, is added and selected; cancelled, nothing changes.
  EXPECT_FALSE(page.AddYield(3, [](CBaseFoodProperty&) { return false; }));
  EXPECT_EQ(potato->GetPropertyCount(), 2);
  EXPECT_TRUE(page.AddYield(3, overwrite));
  EXPECT_EQ(potato->GetPropertyCount(), 3);
  EXPECT_EQ(page.Tree().GetSelectedProperty()->GetYieldKey(), 3);
}

TEST_F(YieldsAndCostsTest, EditingWorksOnACopyAndTheMakersItemsKeepTheirYields) {
  auto potato = Potato();
  CYieldsPageController page(potato.get(), false, false);
  page.Initialize();
  page.Tree().SelectEntry(3);
  // The callback changes its yield and then cancels. The item still has 72 % afterwards, so the
  // page must hand out a copy and write it back only on true; with the item's own yield passed in,
  // Cancel would leave 10 %.
  EXPECT_FALSE(page.EditSelectedYield([](CBaseFoodProperty& yield) {
    yield.SetCookedYield(CCookedYield(10, 0));
    return false;
  }));
  EXPECT_EQ(potato->GetProperty(2)->GetCookedYield().GetNetYieldPercent(), 72.0);
  page.Tree().SelectEntry(3);
  EXPECT_TRUE(page.EditSelectedYield([](CBaseFoodProperty& yield) {
    yield.SetCookedYield(CCookedYield(50, 0));
    return true;
  }));
  EXPECT_EQ(potato->GetProperty(2)->GetCookedYield().GetNetYieldPercent(), 50.0);

  // Three separate limits: a maker's item keeps its set of yields but still takes measure edits, a
  // read-only page refuses measure edits, and a recipe page refuses adding or removing yields.
  // These answers do not need Initialize, which is not called on these pages.
  auto makers = IngredientBuilder(1234).TarqCode(1234).Name("Maker's").Basis(100).Build();
  CYieldsPageController makersPage(makers.get(), false, false);
  EXPECT_FALSE(makersPage.CanAddOrRemoveYields());
  EXPECT_TRUE(makersPage.CanEditMeasures());
  CYieldsPageController readOnly(potato.get(), false, true);
  EXPECT_FALSE(readOnly.CanEditMeasures());
  CYieldsPageController recipe(potato.get(), true, false);
  EXPECT_FALSE(recipe.CanAddOrRemoveYields());
}

TEST_F(YieldsAndCostsTest, ValidationWithoutASelectionChecksEveryYieldAndSaysWhich) {
  auto potato = Potato();
  // A refuse of 150 % is out of range, but it sits in yield 2 while the page starts with yield 1
  // selected. The first Validate therefore passes although the item holds a bad yield.
  potato->GetProperty(2)->SetCookedYield(CCookedYield(80, 150));
  CYieldsPageController page(potato.get(), false, false);
  page.Initialize();
  EXPECT_TRUE(page.Validate().valid);  // the first yield is selected and valid
  // Without a selection Validate goes through all yields. Since no row then shows which one is
  // meant, the message has to name the yield, and the control id points to the grid.
  page.Tree().Model().ClearSelection();
  const PageProblem problem = page.Validate();
  EXPECT_FALSE(problem.valid);
  EXPECT_EQ(problem.controlId, CYieldsPageController::kGridId);
  EXPECT_TRUE(problem.message.contains(GetYieldInfo(2).GetName())) << problem.message.toStdString();
  EXPECT_FALSE(problem.message.isEmpty());
}

TEST_F(YieldsAndCostsTest, ApplyYieldComputesTheTotalAndWritesAReadableYield) {
  CBaseFoodProperty yield;
  yield.Initialize(2);
  CMeasuresAndYieldsPresenter dialog(yield, false);
  EXPECT_TRUE(dialog.AreYieldFiguresEnabled());
  struct Case {
    const char *cooked, *refuse;
    bool applies;
    const char* total;
  };
  // The total is cooked * (1 - refuse / 100): 80 with 25 gives 80 * 0.75 = 60.00. Input that does
  // not apply also clears the total, so no figure from an earlier row of the table remains on
  // show.
  const Case cases[] = {
      {"80", "25", true, "60.00"},  {"", "25", false, ""},  // empty: -1, not valid
      {"80", "120", false, ""},                             // refuse beyond 100
      {"abc", "0", false, ""},                              // not a number
      {"100", "0", true, "100.00"},
  };
  for (const Case& c : cases) {
    dialog.cookedYieldText = c.cooked;
    dialog.refuseText = c.refuse;
    EXPECT_EQ(dialog.ApplyYield(), c.applies) << c.cooked << "/" << c.refuse;
    EXPECT_EQ(dialog.GetTotalText(), c.total) << c.cooked << "/" << c.refuse;
  }
  // 100 and 0 is refused at OK for a yield other than the item's own.
  const PageProblem problem = dialog.CheckOK();
  EXPECT_FALSE(problem.valid);
  EXPECT_EQ(problem.message, "Total yield must be something other than 100% for the yield");
  dialog.cookedYieldText = "80";
  dialog.refuseText = "25";
  EXPECT_TRUE(dialog.CheckOK().valid);
  // CheckOK reads the texts itself, with no ApplyYield in between, and the result arrives in the
  // caller's yield because the presenter works on the object it was given.
  EXPECT_EQ(yield.GetCookedYield().GetNetYieldPercent(), 60.0);

  CBaseFoodProperty own;
  // Key 1 is the item's own yield: its figures are disabled, so CheckOK does not apply the 100 %
  // rule to it and only measures can be edited.
  own.Initialize(1);
  CMeasuresAndYieldsPresenter ownDialog(own, true);
  EXPECT_FALSE(ownDialog.AreYieldFiguresEnabled());
  EXPECT_TRUE(ownDialog.CheckOK().valid);
  EXPECT_EQ(ownDialog.GetTitle(), "Edit Measures");
  EXPECT_EQ(ownDialog.GetYieldNameText(), "Primary Item");
}

TEST_F(YieldsAndCostsTest, MeasureLinesAndRemoval) {
  auto potato = Potato();
  CBaseFoodProperty copy(*potato->GetProperty(1));
  copy.AddMeasure(1, kServingKey, -1.0, true);  // a stand-alone unit without weight is not listed
  CMeasuresAndYieldsPresenter dialog(copy, false);
  auto lines = dialog.GetMeasureLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].measureKey, kSliceKey);
  EXPECT_EQ(dialog.MeasureOfLine(1).GetGramWeight(), 20.0);
  // RemoveLine returns an index among the lines that remain: 0 while the cup is left, then -1 when
  // the list is empty. Callers have to handle -1 before using it as a line.
  EXPECT_EQ(dialog.RemoveLine(1), 0);
  EXPECT_EQ(dialog.GetMeasureLines().size(), 1u);
  EXPECT_EQ(dialog.RemoveLine(0), -1);
  EXPECT_TRUE(dialog.GetMeasureLines().empty());
  // The item's own yield is untouched: the dialog had a copy.
  EXPECT_EQ(potato->GetProperty(1)->GetMeasureCount(), 2);
}

TEST_F(YieldsAndCostsTest, ReadMeasureNormalisesServingsAndRefusesWhatItCannotWeigh) {
  CBaseFoodProperty yield;
  yield.Initialize(1);
  CEditMeasurePresenter dialog(CBaseFoodMeasure(), &yield, false);
  struct Case {
    const char *quantity, *weight;
    int measure, unit;
    bool reads;
    double quantityRead, grams;
  };
  const Case cases[] = {
      {"2", "300", kServingKey, kGramKey, true, 1.0, 150.0},
      {"1/2", "1", kCupKey, kPound, true, 0.5, 453.6},
      {"2", "300", kSliceKey, kGramKey, true, 2.0, 300.0},
      {"2", "300", kSliceKey, kCupKey, false, 0, 0},  // a cup is no weight unit
      {"", "300", kSliceKey, kGramKey, false, 0, 0},
      {"2", "x", kSliceKey, kGramKey, false, 0, 0},
      {"2", "300", 0, kGramKey, false, 0, 0},
  };
  for (const Case& c : cases) {
    dialog.quantityText = c.quantity;
    dialog.weightText = c.weight;
    dialog.measureKey = c.measure;
    dialog.unitKey = c.unit;
    EXPECT_EQ(dialog.ReadMeasure(), c.reads) << c.quantity << " " << c.measure;
    // The value checks are skipped for refused input, whose quantity and grams in the table are
    // not expectations. CheckOK repeats the reading and reports one message whatever the field at
    // fault.
    if (!c.reads) {
      EXPECT_EQ(dialog.CheckOK().message, "Invalid Measure");
      continue;
    }
    EXPECT_DOUBLE_EQ(dialog.GetMeasure().GetQuantity(), c.quantityRead);
    EXPECT_NEAR(dialog.GetMeasure().GetGramWeight(), c.grams, 1e-9);
  }
  // A recipe's measure is never the serving; an existing measure asks before it is replaced.
  CEditMeasurePresenter recipeDialog(CBaseFoodMeasure(), &yield, true);
  const auto keys = recipeDialog.GetMeasureKeys();
  EXPECT_EQ(std::count(keys.begin(), keys.end(), kServingKey), 0);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), kCupKey), 1);
  EXPECT_EQ(recipeDialog.GetWeightUnitKeys(), (std::vector<int>{kPound, kGramKey}));
  // The yield now has a cup, so the next dialog opens on an existing measure. Its key list is then
  // the cup alone: the measure cannot be switched to another one, and OK would replace the stored
  // weight, hence the question.
  yield.AddMeasure(1, kCupKey, 200, true);
  CEditMeasurePresenter edit(yield.GetMeasureAt(0), &yield, false);
  EXPECT_EQ(edit.measureKey, kCupKey);
  EXPECT_EQ(edit.GetMeasureKeys(), (std::vector<int>{kCupKey}));
  EXPECT_TRUE(edit.ReadMeasure());
  EXPECT_TRUE(edit.NeedsReplaceQuestion());
}

TEST_F(YieldsAndCostsTest, RecipeCostRowsFromCalculatedToOverriddenAndBack) {
  auto recipe = RecipeBuilder()
                    .Name("Stew")
                    .Servings(4)
                    .Item(IngredientBuilder().Name("Beans").Basis(100).Cost(100, kGramKey, 2.0).Build(), 400, kGramKey)
                    .Build();
  ASSERT_TRUE(recipe);
  // The calculated cost is per serving: 100 g of beans cost 2.00, so 400 g cost 8.00, and 4
  // servings make that 2.00 each.
  CCostPageController page(recipe.get(), true, false);
  EXPECT_EQ(page.GetFirstColumnCaption(), "Status");
  auto rows = page.Refresh();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "Calculated: Active");
  EXPECT_EQ(rows[0].cost, "2.00");
  EXPECT_TRUE(page.IsEditEnabled());
  EXPECT_FALSE(page.IsRemoveEnabled());

  // Editing the calculated cost stores it as an override.
  CCost cost;
  EXPECT_TRUE(page.GetPageCost(*page.GetSelectedProperty(), cost));
  CEditCostPresenter dialog(cost, {GetMeasureInfo(kServingKey), GetMeasureInfo(kGramKey)}, true);
  EXPECT_EQ(dialog.measureKey, kServingKey);
  dialog.costText = "3.5";
  EXPECT_EQ(dialog.CheckOK(), "");
  // After storing, the override becomes row 0 and the calculated cost moves to row 1 as inactive.
  // Row 0 is selected without a SelectRow call, so Remove is enabled at once; row 1 can be neither
  // edited nor removed.
  ASSERT_TRUE(page.StoreCost(dialog.GetCost()));
  rows = page.GetRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "Overridden: Active");
  EXPECT_EQ(rows[0].cost, "3.50");
  EXPECT_EQ(rows[1].name, "Calculated: Inactive");
  EXPECT_EQ(rows[1].cost, "2.00");
  EXPECT_TRUE(page.IsRemoveEnabled());
  page.SelectRow(1);
  EXPECT_FALSE(page.IsEditEnabled());
  EXPECT_FALSE(page.IsRemoveEnabled());
  // Remove on the first row returns to the calculated cost.
  page.SelectRow(0);
  ASSERT_TRUE(page.RemoveCost());
  ASSERT_EQ(page.GetRows().size(), 1u);
  EXPECT_EQ(page.GetRows()[0].name, "Calculated: Active");
}

TEST_F(YieldsAndCostsTest, IngredientCostRowsAndTheCostDialog) {
  auto potato = Potato();
  potato->GetProperty(1)->SetCost(CCost(1, kPound, 0.8, true));
  CCostPageController page(potato.get(), false, false);
  const auto rows = page.Refresh();
  // For an ingredient there is one row per yield, with no calculated or overridden status. Yield 2
  // has no cost and still gets its row, so that a price can be seen to be lacking there.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "Potato");
  EXPECT_EQ(rows[0].cost, "0.80");
  EXPECT_EQ(rows[0].measure, GetMeasureName(kPound));
  EXPECT_EQ(rows[1].cost, "");  // no price: three empty cells
  EXPECT_EQ(rows[1].amount, "");
  page.SelectRow(0);
  ASSERT_TRUE(page.RemoveCost());
  EXPECT_FALSE(potato->GetProperty(1)->HasCost());

  CEditCostPresenter dialog(CCost(), {GetMeasureInfo(kPound)}, false);
  EXPECT_EQ(dialog.costText, "");
  struct Case {
    const char *cost, *amount;
    int measure;
    bool reads;
  };
  // Cost, amount and measure are all required, and each refused case lacks exactly one. The amount
  // accepts a fraction, so "1/2" is read as 0.5. CheckOK returns the error text, and an empty text
  // means accepted.
  for (const Case& c : {Case{"2", "1/2", kPound, true}, Case{"", "1", kPound, false}, Case{"2", "", kPound, false},
                        Case{"2", "1", 0, false}}) {
    dialog.costText = c.cost;
    dialog.amountText = c.amount;
    dialog.measureKey = c.measure;
    EXPECT_EQ(dialog.ReadCost(), c.reads) << c.cost << "/" << c.amount;
    EXPECT_EQ(dialog.CheckOK(), c.reads ? "" : "Error in cost data");
  }
  // The loop ends on a refused case with measure 0, so all three fields are set again before
  // reading.
  dialog.costText = "2";
  dialog.amountText = "1/2";
  dialog.measureKey = kPound;
  ASSERT_TRUE(dialog.ReadCost());
  EXPECT_DOUBLE_EQ(dialog.GetCost().GetQuantity(), 0.5);
}

TEST_F(YieldsAndCostsTest, ScaleTargetWeight) {
  auto byServing = RecipeBuilder()
                       .Name("Soup")
                       .ServingWeight(250)
                       .Item(IngredientBuilder().Name("Water").Basis(100).Build(), 500, kGramKey)
                       .Build();
  ASSERT_TRUE(byServing);
  EXPECT_EQ(InitialScaleChoice(*byServing), ScaleChoice::Weight);
  struct Case {
    ScaleChoice choice;
    const char *servings, *weight;
    double grams;
  };
  // A serving weighs 250 g, so 4 servings give 1000 g, and 2 pounds give 2 * 453.6 = 907.2 g. A
  // result of 0 means there is no usable target: the choice is None, or the number is zero,
  // negative or "1/2", which these fields do not take, unlike the amounts in the dialogs above.
  const Case cases[] = {
      {ScaleChoice::Servings, "4", "", 1000.0}, {ScaleChoice::Servings, "0", "", 0.0},
      {ScaleChoice::Servings, "1/2", "", 0.0},  {ScaleChoice::Weight, "", "2", 907.2},
      {ScaleChoice::Weight, "", "1/2", 0.0},    {ScaleChoice::Weight, "", "-2", 0.0},
      {ScaleChoice::None, "4", "2", 0.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ScaleTargetWeight(*byServing, c.choice, c.servings, c.weight, kPound), c.grams, 1e-9)
        << c.servings << "/" << c.weight;

  EXPECT_DOUBLE_EQ(RecipeCurrentWeight(*byServing), 500.0);
  ASSERT_TRUE(ScaleRecipeToWeight(*byServing, 1000.0));
  EXPECT_DOUBLE_EQ(RecipeCurrentWeight(*byServing), 1000.0);

  // A recipe of weight 0 is not scaled.
  auto empty = RecipeBuilder().Name("Nothing").Servings(2).Build();
  EXPECT_EQ(InitialScaleChoice(*empty), ScaleChoice::Servings);
  EXPECT_FALSE(ScaleRecipeToWeight(*empty, 1000.0));
}

// "Recipe makes N servings" makes N servings at the yield shown, as the window counts them (its
// cooked yield and yield adjustments applied): a table of the recipe's yields (none, a moisture
// loss of 10 %, a cooked yield of 80 %), its serving (4 servings, or one of 150 g) and the yield
// it is scaled at (the base yield, or yield 3 with a serving of its own: 3 servings, or 150 g).
TEST_F(YieldsAndCostsTest, RecipeMakesNServingsAtTheYieldShown) {
  CVardolinApp app;
  app.SetPreferences(std::make_unique<CVDPreferences>());
  // Rounding is off because rounded amounts would move the recipe away from the target, and the
  // comparisons below allow only 1e-9.
  app.GetPreferences()->RoundWhenResizing = 0;
  const struct {
    const char* name;
    bool moistureLoss;
    bool cookedYield;
  } losses[] = {{"no loss", false, false}, {"moisture loss", true, false}, {"cooked yield", false, true}};
  for (const auto& loss : losses) {
    for (const bool byWeight : {false, true}) {
      for (const int yieldKey : {1, 3}) {
        SCOPED_TRACE(testing::Message() << loss.name << (byWeight ? ", 150 g a serving" : ", a count") << ", yield "
                                        << yieldKey);
        RecipeBuilder builder(-1, yieldKey);
        builder.Name("Stew").Item(IngredientBuilder().Name("Beef").Basis(100).Nutrient(23, 80).Build(), 500, kGramKey);
        if (byWeight)
          builder.ServingWeight(150).Measure(1, kServingKey, 150, 3);
        else
          builder.Servings(4).Measure(3, kServingKey, -1, 3);
        if (loss.cookedYield) builder.CookedYield(yieldKey, 80, 0);
        if (loss.moistureLoss) builder.YieldAdjustment(0, 0, 10, -2);
        std::unique_ptr<CRecipe> recipe = builder.Recalculated().Build();
        ASSERT_EQ(InitialScaleChoice(*recipe), byWeight ? ScaleChoice::Weight : ScaleChoice::Servings);
        const double target = ScaleTargetWeight(*recipe, ScaleChoice::Servings, "4", "", kPound);
        ASSERT_GT(target, 0.0);
        ASSERT_TRUE(ScaleRecipeToWeight(*recipe, target));
        // The servings are counted with both losses applied, so a target worked out from the plain
        // ingredient weight would miss 4 in the loss cases. The second check ties the weight
        // reached to the same target.
        EXPECT_NEAR(recipe->GetServings(CNutrientFormatOption::kApplyBoth), 4.0, 1e-9);
        EXPECT_NEAR(RecipeCurrentWeight(*recipe), target, 1e-9);
      }
    }
  }
}

// With Round When Resizing on, the ingredients' amounts are rounded to kitchen measures, while a
// sub-recipe's line keeps its scaled amount: its servings rounded to a kitchen step (8.6957 to
// 8 1/2) would take a share of it out of the recipe and move the recipe's values.
TEST_F(YieldsAndCostsTest, RoundingLeavesASubRecipesLineAsScaled) {
  CVardolinApp app;
  app.SetPreferences(std::make_unique<CVDPreferences>());
  app.GetPreferences()->RoundWhenResizing = 1;
  auto sauce = RecipeBuilder().Name("Sauce").Servings(10).Item(
      IngredientBuilder().Name("Tomato").Basis(100).Nutrient(307, 5).Build(), 1000, kGramKey);
  auto pizza = RecipeBuilder()
                   .Name("Pizza")
                   .Servings(2)
                   .Item(sauce.Build(), 4, kServingKey)
                   .Item(Potato(), 3, kSliceKey)
                   .Build();
  // Sauce is 1000 g in 10 servings, so 4 servings weigh 400 g; three slices of 20 g add 60 g.
  ASSERT_DOUBLE_EQ(RecipeCurrentWeight(*pizza), 460.0);
  // 2.173913 times: 8.6957 servings of sauce, 6.52 slices.
  ASSERT_TRUE(ScaleRecipeToWeight(*pizza, 1000.0));
  EXPECT_NEAR(pizza->GetItem(0)->GetAmountQuantity().GetValue(), 4 * 1000.0 / 460.0, 1e-9);
  // 3 * 2.173913 = 6.5217 slices, rounded to 6.5. The recipe then weighs slightly less than 1000
  // g, about 869.57 + 130, so its final weight is not compared with the target.
  EXPECT_NEAR(pizza->GetItem(1)->GetAmountQuantity().GetValue(), 6.5, 1e-9);
  EXPECT_EQ(pizza->GetItem(1)->GetAmountQuantity().GetText(), "6 1/2");
}

// The Scale Recipe command's scaling rounds the item amounts as the user's preference says.
TEST_F(YieldsAndCostsTest, ScalingRoundsTheItemAmountsWhenThePreferenceIsOn) {
  CVardolinApp app;
  app.SetPreferences(std::make_unique<CVDPreferences>());
  for (const int round : {1, 0}) {
    app.GetPreferences()->RoundWhenResizing = round;
    // Three 20 g slices made 66 g: 3.3 slices, a quarter-slice step when rounded.
    auto recipe = RecipeBuilder().Name("Gratin").Servings(2).Item(Potato(), 3, kSliceKey).Build();
    ASSERT_DOUBLE_EQ(RecipeCurrentWeight(*recipe), 60.0);
    ASSERT_TRUE(ScaleRecipeToWeight(*recipe, 66.0));
    const CQuantityMeasure amount = recipe->GetItem(0)->GetAmount();
    EXPECT_NEAR(amount.GetQuantity(), round ? 3.25 : 3.3, 1e-9) << round;
    EXPECT_EQ(amount.GetQuantityValue().GetText(), round ? "3 1/4" : "3.3") << round;
  }
}

}  // namespace yieldscoststest
}  // namespace
