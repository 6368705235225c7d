// The foodlist columns: row colours by type and key, the display columns' texts, the nutrient
// columns' texts, captions and colours, and the check-box columns.
#include <gtest/gtest.h>

#include "ColumnTestSupport.h"
#include "app/BaseFoodDocument.h"
#include "food/FoodlistItem.h"
#include "food/ItemCopies.h"
#include "food/Recipe.h"
#include "report/framework/FoodRowColors.h"
#include "report/framework/FoodlistCheckBoxColumnProperties.h"
#include "report/framework/FoodlistItemColumnProperties.h"
#include "report/framework/FoodlistNutrientColumnProperties.h"
#include "support/ItemBuilders.h"
#include "support/ReferenceFixtures.h"
#include "util/DisplayTexts.h"

using namespace columntest;
using reportframework::ReportRecordItem;

namespace {

// A foodlist line of its own, loaded with a food or not (then it answers from the key it was
// made with).
class TestRow : public CFoodlistItem {
 public:
  TestRow(int key, int type, std::unique_ptr<CBaseFoodInterface> food = nullptr)
      : CFoodlistItem(key, 1, type, nullptr) {
    if (food) SetFood(std::move(food));
  }
  int GetObjectType() const override { return ObjRecipeItem; }
  std::unique_ptr<CFoodlistItem> CloneWithNewKeys(const daxLayer::ConnectionPtr&) const override { return nullptr; }
};

std::unique_ptr<CBaseFoodInterface> Ing(int key, const QString& name) {
  return IngredientBuilder(key).Name(name).Basis(100).Measure(1, kGram, 1).Nutrient(0, 350).Build();
}

class FoodlistColumnsTest : public ColumnTest {};

}  // namespace

TEST_F(FoodlistColumnsTest, RowsTakeTheColoursOfTheirTypeAndKey) {
  CPreferences& p = Prefs();
  p.TARQIngredientTextColor = 0x000001;
  p.TARQIngredientBackgroundColor = 0x000002;
  p.UserIngredientTextColor = 0x000003;
  p.UserIngredientBackgroundColor = 0x000004;
  p.TARQRecipeBackgroundColor = 0x000006;
  p.UserRecipeBackgroundColor = 0x000008;
  p.MealBackgroundColor = 0x00000A;
  p.IntakeBackgroundColor = 0x00000C;
  const struct {
    int type, key;
    reportframework::RowColors expected;
  } cases[] = {
      {ObjIngredient, 1999999, {0x000001, 0x000002}},  // the maker's
      {ObjIngredient, 2000000, {0x000003, 0x000004}},  // the user's
      {ObjRecipe, 1500, {p.TARQRecipeTextColor, 0x000006}},
      {ObjRecipe, 2500000, {p.UserRecipeTextColor, 0x000008}},
      {ObjPersonMeal, 2500000, {p.MealTextColor, 0x00000A}},
      {ObjPersonIntake, 12, {p.IntakeTextColor, 0x00000C}},
      {ObjPerson, 2500000, {0, 0xFFFFFF}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(reportframework::GetFoodRowColors(c.type, c.key), c.expected);
  }

  // The cells of a row: a loaded maker's and user's ingredient, and rows not loaded, which are
  // black on grey-blue whatever their type.
  CFoodlistItemNameColumnProperties name;
  const TestRow maker(1999999, ObjIngredient, Ing(1999999, QStringLiteral("Flour")));
  const TestRow user(2000000, ObjIngredient, Ing(2000000, QStringLiteral("My Flour")));
  const TestRow lostIngredient(1500, ObjIngredient);
  const TestRow lostIntake(12, ObjPersonIntake);
  EXPECT_EQ(Fill(name, maker)->GetBackgroundColor(), 0x000002u);
  EXPECT_EQ(Fill(name, user)->GetBackgroundColor(), 0x000004u);
  for (const TestRow* lost : {&lostIngredient, &lostIntake}) {
    const auto item = Fill(name, *lost);
    EXPECT_EQ(item->GetTextColor(), 0u);
    EXPECT_EQ(item->GetBackgroundColor(), 0xBEBEDCu);
  }
  // Every foodlist column carries the row's item key.
  EXPECT_EQ(Fill(name, maker)->GetItemData(), maker.GetItemKey());
}

TEST_F(FoodlistColumnsTest, DisplayColumnsShowTheRowsFields) {
  SYSTEMTIME created{};
  created.wYear = 2009;
  created.wMonth = 3;
  created.wDay = 14;
  auto userFood = IngredientBuilder(2000001)
                      .Name(QStringLiteral("Oats"))
                      .Basis(100)
                      .Measure(1, kGram, 1)
                      .Measure(1, kCup, 80)
                      .TarqCode(0)
                      .Cost(100, kGram, 0.0)
                      .With([&](CIngredient& i) {
                        i.SetCreateDate(created);
                        i.SetModifyDate(created);
                        i.SetUSDACode(-1);
                      })
                      .Build();
  auto makerFood = IngredientBuilder(1500).Name(QStringLiteral("Rye")).Basis(100).Measure(1, kGram, 1).TarqCode(77);
  TestRow user(2000001, ObjIngredient, std::move(userFood));
  user.SetAmount(CQuantityMeasure(2, kCup));
  TestRow maker(1500, ObjIngredient, makerFood.With([&](CIngredient& i) { i.SetCreateDate(created); }).Build());
  maker.SetAmount(CQuantityMeasure(1, kWholeItem));

  auto text = [](auto column, const CFoodlistItem& row) { return Fill(column, row)->GetCaption(); };
  EXPECT_EQ(text(CFoodlistItemQuantityColumnProperties(), user), QStringLiteral("2"));
  EXPECT_EQ(text(CFoodlistItemMeasureColumnProperties(), user), QStringLiteral("Cup"));
  EXPECT_EQ(text(CFoodlistItemQuantityColumnProperties(), maker), QString());  // measure 99
  EXPECT_EQ(text(CFoodlistItemMeasureColumnProperties(), maker), QString());
  EXPECT_EQ(text(CFoodlistItemTARQCodeColumnProperties(), user), QString());  // code 0
  EXPECT_EQ(text(CFoodlistItemTARQCodeColumnProperties(), maker), QStringLiteral("77"));
  EXPECT_EQ(text(CFoodlistItemUSDACodeColumnProperties(), user), QString());  // code -1
  EXPECT_EQ(text(CFoodlistItemCreateDateColumnProperties(), user), QStringLiteral("03/14/2009"));
  EXPECT_EQ(text(CFoodlistItemModifyDateColumnProperties(), user), QStringLiteral("03/14/2009"));
  EXPECT_EQ(text(CFoodlistItemCreateDateColumnProperties(), maker), QString());     // the maker's item
  EXPECT_EQ(text(CFoodlistItemCostColumnProperties(), user), QStringLiteral("0"));  // 0 is written plain
  EXPECT_EQ(text(CFoodlistItemCostColumnProperties(), maker), QString());           // no price: negative
  EXPECT_EQ(text(CFoodlistItemTotalWeightColumnProperties(), user), QStringLiteral("160.00"));

  // The statement columns of a recipe row: no fallback to the item's name, the small entries
  // gathered as the preference asks.
  auto brine = RecipeBuilder()
                   .Name(QStringLiteral("Brine"))
                   .Servings(1)
                   .Item(Ing(1601, QStringLiteral("Water")), 99, kGram)
                   .Item(Ing(1602, QStringLiteral("Salt")), 1, kGram)
                   .Build();
  const int brineKey = brine->GetKey();
  TestRow brineRow(brineKey, ObjRecipe, std::move(brine));
  brineRow.SetAmount(CQuantityMeasure(1, kWholeItem));
  EXPECT_EQ(text(CFoodlistItemLanguageNameColumnProperties(1), brineRow), QString());
  Prefs().IngredientStmtLessThan2Pct = 1;
  EXPECT_EQ(text(CFoodlistItemLanguageTextColumnProperties(1), brineRow),
            QStringLiteral(" Water, Contains less than 2% of Salt."));
  Prefs().IngredientStmtLessThan2Pct = 0;
  Prefs().IngredientStmtForceUpperCase = 1;
  EXPECT_EQ(text(CFoodlistItemLanguageTextColumnProperties(1), brineRow), QStringLiteral(" WATER, SALT."));

  // Captions and widths come from the user's choice of each index.
  CFoodlistItemNameColumnProperties name;
  EXPECT_EQ(name.GetCaption(), QStringLiteral("Item Name"));
  EXPECT_EQ(name.GetWidth(), 192);
  EXPECT_EQ(CFoodlistItemPercentWeightColumnProperties(CBaseFoodDocument()).GetCaption(), QStringLiteral("% Weight"));
  EXPECT_EQ(CFoodlistItemLanguageNameColumnProperties(2).GetCaption(), QStringLiteral("French Name"));
  EXPECT_EQ(CFoodlistItemLanguageTextColumnProperties(4).GetCaption(), QStringLiteral("Language not supported"));
  EXPECT_EQ(name.GetMinWidth(), 10);
}

TEST_F(FoodlistColumnsTest, PercentWeightIsTheRowsShareOfTheList) {
  // The shares add up to 100 % whatever the recipe's cooked yield and its processing loss.
  const struct {
    double cookedYield;
    double processingLoss;
  } variants[] = {{100, 0}, {80, 0}, {100, 10}, {80, 10}};
  for (const auto& variant : variants) {
    SCOPED_TRACE(variant.cookedYield + variant.processingLoss);
    RecipeBuilder builder;
    builder.Name(QStringLiteral("Bread"))
        .Servings(1)
        .CookedYield(1, variant.cookedYield, 0)
        .Item(Ing(1501, QStringLiteral("Flour")), 300, kGram)
        .Item(Ing(1502, QStringLiteral("Water")), 100, kGram);
    if (variant.processingLoss > 0) builder.YieldAdjustment(2, 0, variant.processingLoss, CYield::kPercent);
    auto document = std::make_unique<CBaseFoodDocument>(builder.Recalculated().Build());
    CFoodlistItemPercentWeightColumnProperties percent(*document);
    CFoodlist* bread = document->GetBaseFood()->AsFoodlist();
    ASSERT_TRUE(bread);
    EXPECT_EQ(Fill(percent, *bread->GetItem(0))->GetCaption(), QStringLiteral("75.00"));
    EXPECT_EQ(Fill(percent, *bread->GetItem(1))->GetCaption(), QStringLiteral("25.00"));
  }

  // A list that weighs nothing gives no share.
  auto weightless = RecipeBuilder()
                        .Name(QStringLiteral("Air"))
                        .Servings(1)
                        .Item(Ing(1503, QStringLiteral("Nothing")), 0, kGram)
                        .Build();
  const CBaseFoodDocument airDocument(std::move(weightless));
  CFoodlistItemPercentWeightColumnProperties airPercent(airDocument);
  EXPECT_EQ(Fill(airPercent, *airDocument.GetBaseFood()->AsFoodlist()->GetItem(0))->GetCaption(), QString());
}

// The rows under a sub-recipe's line share that line's % Weight, whatever the sub-recipe's cooked
// yield and the amount its lines were made for: a sauce cooked to 85 % whose 117.65 g of raw
// lines make the 100 g line, beside 100 g of flour, at any depth; the lines under a line of 0 g
// share its 0.
TEST_F(FoodlistColumnsTest, PercentWeightOfRowsUnderASubRecipeAddsUpToItsLine) {
  const auto sauce = [] {
    return RecipeBuilder(-1, 3)
        .Name(QStringLiteral("Sauce"))
        .Servings(1)
        .Measure(1, 31, -1, 3)
        .CookedYield(3, 85, 0)
        .Item(Ing(1504, QStringLiteral("Tomato")), 75, kGram)
        .Item(Ing(1505, QStringLiteral("Oil")), 25, kGram)
        .Build();
  };
  for (const double sauceGrams : {100.0, 0.0}) {
    SCOPED_TRACE(sauceGrams);
    std::unique_ptr<CBaseFoodInterface> held = sauce();
    std::unique_ptr<CFoodlistItem> line = CreateRecipeItemFromProxy(sauceGrams, kGram, held);
    ASSERT_NE(line, nullptr);
    std::unique_ptr<CBaseFoodInterface> plate = RecipeBuilder()
                                                    .Name(QStringLiteral("Plate"))
                                                    .Servings(1)
                                                    .With([&](CRecipe& recipe) { recipe.AddItem(line); })
                                                    .Item(Ing(1501, QStringLiteral("Flour")), 100, kGram)
                                                    .Build();
    // The plate a line of a meal, one level deeper, whole.
    std::unique_ptr<CFoodlistItem> platter = CreateRecipeItemFromProxy(1, kWholeItem, plate);
    auto document = std::make_unique<CBaseFoodDocument>(
        RecipeBuilder().Name(QStringLiteral("Meal")).Servings(1).With([&](CRecipe& r) { r.AddItem(platter); }).Build());
    CFoodlistItemPercentWeightColumnProperties percent(*document);
    const auto share = [&](const CFoodlistItem& row) { return Fill(percent, row)->GetCaption().toDouble(); };
    CFoodlist* meal = document->GetBaseFood()->AsFoodlist();
    const CFoodlistItem& plateLine = *meal->GetItem(0);
    const CFoodlistItem& sauceLine = *plateLine.GetFoodlist()->GetItem(0);
    const CFoodlist& sauceLines = *sauceLine.GetFoodlist();
    const double whole = sauceGrams + 100.0;
    EXPECT_DOUBLE_EQ(share(plateLine), 100.0);
    EXPECT_NEAR(share(sauceLine), sauceGrams / whole * 100.0, 0.005);
    EXPECT_NEAR(share(*sauceLines.GetItem(0)), 0.75 * sauceGrams / whole * 100.0, 0.005);
    EXPECT_NEAR(share(*sauceLines.GetItem(0)) + share(*sauceLines.GetItem(1)), share(sauceLine), 0.011);
  }
}

TEST_F(FoodlistColumnsTest, NutrientAmountsFlagMissingAndNoDataValues) {
  testReference::StoreNutrient(0, QStringLiteral("Calories"), QStringLiteral("kcal"));
  Prefs().ShowLabelNutrientsOnly = 0;
  EXPECT_EQ(CFoodlistNutrientAmtColumnProperties(0, true, false).GetCaption(), QStringLiteral("Calories (kcal)*"));
  EXPECT_EQ(CFoodlistNutrientAmtColumnProperties(0, true, true).GetCaption(), QStringLiteral("Calories (kcal)"));
  EXPECT_EQ(CFoodlistNutrientAmtColumnProperties(0, false, false).GetCaption(), QStringLiteral("Calories (kcal)"));
  Prefs().ShowLabelNutrientsOnly = 1;
  EXPECT_EQ(CFoodlistNutrientAmtColumnProperties(0, true, false).GetCaption(), QStringLiteral("Calories (kcal)"));

  // A sub-recipe with one ingredient lacking calories: its value is a partial sum.
  auto partial =
      RecipeBuilder()
          .Name(QStringLiteral("Mix"))
          .Servings(1)
          .Item(Ing(1501, QStringLiteral("Flour")), 100, kGram)
          .Item(IngredientBuilder(1502).Name(QStringLiteral("Mystery")).Basis(100).Measure(1, kGram, 1).Build(), 100,
                kGram)
          .Build();
  const int mixKey = partial->GetKey();
  TestRow mixRow(mixKey, ObjRecipe, std::move(partial));
  mixRow.SetAmount(CQuantityMeasure(1, kWholeItem));
  TestRow noData(1503, ObjIngredient, IngredientBuilder(1503).Name(QStringLiteral("Blank")).Basis(100).Build());
  noData.SetAmount(CQuantityMeasure(1, kWholeItem));
  TestRow flour(1501, ObjIngredient, Ing(1501, QStringLiteral("Flour")));
  flour.SetAmount(CQuantityMeasure(100, kGram));

  CFoodlistNutrientAmtColumnProperties calories(0, false, false);
  Prefs().FlagMissingValues = 1;
  EXPECT_EQ(Fill(calories, mixRow)->GetCaption(), QStringLiteral("> 350.00"));
  EXPECT_EQ(Fill(calories, flour)->GetCaption(), QStringLiteral("350.00"));
  Prefs().FlagMissingValues = 0;
  EXPECT_EQ(Fill(calories, mixRow)->GetCaption(), QStringLiteral("350.00"));

  // No data shows the NoDataString, marked in 0x210CC6; a computed value keeps the row's colour.
  const auto blank = Fill(calories, noData);
  EXPECT_EQ(blank->GetCaption(), GetNoDataString());
  EXPECT_EQ(blank->GetTextColor(), 0x210CC6u);
  EXPECT_EQ(Fill(calories, mixRow)->GetTextColor(), Prefs().TARQRecipeTextColor);

  // A report's figures, where the column has them: its amount (a stored one marked, a partial sum
  // flagged) and its share, with or without decimals; a row the report does not list shows
  // none.
  const ReportedRowValues reported = [&flour](const CFoodlistItem& row) -> std::optional<ReportedRowValue> {
    if (&row != &flour) return std::nullopt;
    return ReportedRowValue{120.0, 50.0, true, true};
  };
  CFoodlistNutrientAmtColumnProperties reportedCalories(0, false, false);
  reportedCalories.SetReportedValues(reported);
  Prefs().FlagMissingValues = 1;
  const auto shown = Fill(reportedCalories, flour);
  EXPECT_EQ(shown->GetCaption(), QStringLiteral("> 120.00"));
  EXPECT_EQ(shown->GetTextColor(), 0x210CC6u);
  Prefs().FlagMissingValues = 0;
  EXPECT_EQ(Fill(*std::make_unique<CFoodlistNutrientPercentColumnProperties>(0, reported, true), flour)->GetCaption(),
            QStringLiteral("50.00%"));
  EXPECT_EQ(Fill(*std::make_unique<CFoodlistNutrientPercentColumnProperties>(0, reported, false), flour)->GetCaption(),
            QStringLiteral("50%"));
  EXPECT_EQ(Fill(*std::make_unique<CFoodlistNutrientPercentColumnProperties>(0, reported, true), mixRow)->GetCaption(),
            QString());
}

TEST_F(FoodlistColumnsTest, PercentBarsStayWithTheirColumnAndCheckBoxesFollowTheRow) {
  TestRow flour(1501, ObjIngredient, Ing(1501, QStringLiteral("Flour")));
  flour.SetAmount(CQuantityMeasure(100, kGram));
  TestRow blank(1503, ObjIngredient, IngredientBuilder(1503).Name(QStringLiteral("Blank")).Basis(100).Build());
  blank.SetAmount(CQuantityMeasure(1, kWholeItem));
  // The report's share of the row, as the report worked it out.
  CFoodlistNutrientPercentBarGraphColumnProperties bar(0, [&flour](const CFoodlistItem& row) {
    return &row == &flour ? std::optional<ReportedRowValue>(ReportedRowValue{350.0, 50.0}) : std::nullopt;
  });
  const auto filled = Fill(bar, flour);
  ASSERT_TRUE(filled->GetBarCell());
  EXPECT_DOUBLE_EQ(filled->GetBarCell()->GetBarPercent(), 50.0);
  EXPECT_EQ(filled->GetBarCell()->GetBarColor(), (BarColor{0x0000FF, 5}));
  EXPECT_EQ(Fill(bar, blank)->GetBarCell()->GetBarPercent(), 0.0);  // no value: no bar
  EXPECT_EQ(bar.GetItemPropertiesCount(), 2);
  ReportRecordItem kept;
  bar.FillRecordItem(flour, kept, true);  // the keep-caption fill does nothing
  EXPECT_FALSE(kept.GetBarCell());

  CIntakeItemCheckBoxColumnProperties intakes;
  TestRow intake(12, ObjPersonIntake);
  intake.SetIncludeInAnalysis(true);
  const TestRow meal(13, ObjPersonMeal);
  ReportRecordItem intakeItem(QStringLiteral("preset"));
  intakes.FillRecordItem(intake, intakeItem, true);
  EXPECT_TRUE(intakeItem.HasCheckBox());
  EXPECT_TRUE(intakeItem.IsChecked());
  EXPECT_EQ(intakeItem.GetCaption(), QString());  // emptied whatever the flag
  EXPECT_FALSE(Fill(intakes, meal)->HasCheckBox());

  CAllergenStmtFoodlistItemCheckBoxColumnProperties milk(QStringLiteral("Milk"), 7001);
  TestRow cheese(1504, ObjIngredient,
                 IngredientBuilder(1504)
                     .Name(QStringLiteral("Cheese"))
                     .With([](CIngredient& i) { i.SetGroup(7001, true); })
                     .Build());
  const auto allergen = Fill(milk, cheese);
  EXPECT_TRUE(allergen->HasCheckBox());
  EXPECT_TRUE(allergen->IsChecked());
  EXPECT_TRUE(allergen->IsEditable());
  EXPECT_FALSE(Fill(milk, flour)->IsChecked());
}
