/*
 * Checks the texts shown for numbers, weights, servings and yield adjustments. The first tests
 * pass plain numbers with a fixed ounce option; the later ones build recipes from gram lines and
 * let the display option's measure, metric flag and decimals decide unit and digits. An amount
 * that is not known, or cannot be put into the measure, gives an empty text, while a real zero is
 * still shown.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestMeasures.h"
#include "food/ItemCaptions.h"
#include "food/Recipe.h"
#include "support/ItemBuilders.h"
#include "support/PrintQString.h"

namespace {
CApplicationDisplayOption Option(int decimals, bool separator, QChar decimalSeparator = QLatin1Char('.')) {
  return CApplicationDisplayOption(decimals, separator, false, 0, decimalSeparator,
                                   CMeasureInfo(6, 1, 28.349523125, QStringLiteral("Ounce"), QStringLiteral("oz")),
                                   false, false);
}
}  // namespace

TEST(ItemCaptions, DisplayNumbers) {
  EXPECT_EQ(FormatDisplayNumber(-1.0, Option(2, false)), QString());
  // Zero is shown as a bare 0 even with the flag off, where other numbers are padded to two
  // decimals.
  EXPECT_EQ(FormatDisplayNumber(0.0, Option(2, false)), QStringLiteral("0"));
  EXPECT_EQ(FormatDisplayNumber(12.5, Option(2, false)), QStringLiteral("12.50"));
  EXPECT_EQ(FormatDisplayNumber(12.5, Option(2, true)), QStringLiteral("12.5"));
  EXPECT_EQ(FormatDisplayNumber(12.5, Option(2, true, QLatin1Char(','))), QStringLiteral("12,5"));
  EXPECT_EQ(FormatDisplayNumber(12.0, Option(2, true)), QStringLiteral("12"));
  // Decimals outside 0 to 6 count as 0.
  EXPECT_EQ(FormatDisplayNumber(12.4, Option(9, false)), QStringLiteral("12"));
}

TEST(ItemCaptions, AmountsInAMeasure) {
  const CMeasureInfo ounce(6, 1, 28.349523125, QStringLiteral("Ounce"), QStringLiteral("oz"));
  // 56.69904625 / 28.349523125 = 2, and the zero of the single decimal is dropped. The unit is the
  // measure's short name.
  EXPECT_EQ(FormatAmountInMeasure(56.69904625, ounce, Option(1, true)), QStringLiteral("2 oz"));
  EXPECT_EQ(FormatAmountInMeasure(-1.0, ounce, Option(1, true)), QString());
  // A default measure offers nothing to convert into, so even a known 10 g gives no text.
  EXPECT_EQ(FormatAmountInMeasure(10.0, CMeasureInfo(), Option(1, true)), QString());
}

namespace {
using namespace testMeasures;

// The fixed true drops trailing zeros, which is why the expected texts below read 500 g and not
// 500.00 g.
CApplicationDisplayOption Display(int measureKey, bool metric, int decimals = 2) {
  return CApplicationDisplayOption(decimals, true, metric, 0, QLatin1Char('.'), GetMeasureInfo(measureKey), false,
                                   false);
}

std::unique_ptr<CIngredient> Plain(const QString& name) { return IngredientBuilder().Name(name).Basis(100).Build(); }

class RecipeCaptions : public MeasureTest {};
}  // namespace

TEST_F(RecipeCaptions, WeightCaptionShowsTheYieldOnlyWhenItDiffers) {
  auto raw =
      RecipeBuilder().Name(QStringLiteral("Salad")).Servings(2).Item(Plain(QStringLiteral("Kale")), 500, Gram).Build();
  // The space after the unit belongs to the text even when no yield follows it.
  EXPECT_EQ(FormatWeightText(*raw, Display(Gram, true)), QStringLiteral("Weight: 500 g "));

  auto roast = RecipeBuilder()
                   .Name(QStringLiteral("Roast"))
                   .Servings(2)
                   .CookedYield(1, 80, 0)
                   .Item(Plain(QStringLiteral("Beef")), 500, Gram)
                   .Build();
  // The weight is that of the raw lines and the yield what is left of it: 500 * 0.80 = 400 g. The
  // added part brings its own space, hence two before the bracket.
  EXPECT_EQ(FormatWeightText(*roast, Display(Gram, true)), QStringLiteral("Weight: 500 g  (Yield: 400 g)"));

  // An ingredient that cannot be weighed shows nothing.
  auto unweighed = IngredientBuilder().Name(QStringLiteral("Salt")).Build();
  // No Basis was given, so the item has no gram weight.
  EXPECT_EQ(FormatWeightText(*unweighed, Display(Gram, true)), QString());
}

TEST_F(RecipeCaptions, ServingsTexts) {
  // 600 g in four servings: 150 g each.
  auto stew = RecipeBuilder()
                  .Name(QStringLiteral("Stew"))
                  .Servings(4)
                  .Item(Plain(QStringLiteral("Beans")), 400, Gram)
                  .Item(Plain(QStringLiteral("Broth")), 200, Gram)
                  .Build();
  struct Case {
    int displayMeasure;
    bool metric;
    const char* size;
  } cases[] = {
      {Ounce, false, "5.29 oz"},  // ounces outside the metric system
      {Gram, true, "150 g"},      // grams and milligrams are shown as themselves
      {Milligram, true, "150000 mg"},
      {Millilitre, true, "0.15 kg"},  // any other metric display measure: kilograms
  };
  // The count stays 4 whatever the unit; only the size is converted. 150 g are 150 / 28.349523125
  // = 5.291 ounces, cut to two decimals, and 0.15 kg.
  for (const Case& c : cases) {
    const CApplicationDisplayOption option = Display(c.displayMeasure, c.metric);
    EXPECT_EQ(GetServingsCountText(*stew, option), QStringLiteral("4"));
    EXPECT_EQ(GetServingSizeText(*stew, option), QString::fromUtf8(c.size)) << c.displayMeasure;
  }
  EXPECT_EQ(FormatServingsText(*stew, Display(Gram, true)),
            QStringLiteral("Number of Servings: 4  (150 g per serving)"));

  // Without items the recipe weighs 0 g, a known weight, so each serving is shown as 0 g and not
  // left blank.
  auto empty = RecipeBuilder().Name(QStringLiteral("Empty")).Servings(3).Build();
  EXPECT_EQ(FormatServingsText(*empty, Display(Gram, true)),
            QStringLiteral("Number of Servings: 3  (0 g per serving)"));

  // No serving measure: no count and no text.
  empty->GetCurrentProperty()->RemoveMeasure(CBaseFoodMeasure(3.0, Serving, -1.0, true));
  // The number of servings comes from the serving measure. Once that is gone there is nothing to
  // divide by, and the whole text disappears, unlike the 0 g case above.
  EXPECT_EQ(GetServingsCountText(*empty, Display(Gram, true)), QString());
  EXPECT_EQ(FormatServingsText(*empty, Display(Gram, true)), QString());
}

TEST_F(RecipeCaptions, YieldAdjustmentTextNamesTheAdjustmentsInUse) {
  // The adjustments go on before Build, so the finished recipe already holds them.
  const auto roast = [](std::function<void(RecipeBuilder&)> adjust) {
    RecipeBuilder builder;
    builder.Name(QStringLiteral("Roast")).Servings(2).Item(Plain(QStringLiteral("Beef")), 500, Gram);
    adjust(builder);
    return builder.Build();
  };
  // In the YieldAdjustment calls the first number picks moisture (0), fat (1) or processing (2),
  // the second a loss (0) or a target (1). The third is the amount, and the last its measure,
  // where -2 means percent.
  const struct {
    const char* name;
    std::function<void(RecipeBuilder&)> adjust;
    const char* text;
  } cases[] = {
      {"none", [](RecipeBuilder&) {}, ""},
      {"moisture lost in grams", [](RecipeBuilder& b) { b.YieldAdjustment(0, 0, 25, Gram); },
       "Moisture Loss: 25.00 gram\n"},
      {"fat to a target percentage", [](RecipeBuilder& b) { b.YieldAdjustment(1, 1, 10, -2); }, "Fat Target: 10.00%\n"},
      // Processing comes last and ends no line.
      {"all three",
       [](RecipeBuilder& b) {
         // The calls run from processing to moisture, but the text runs from moisture to
         // processing: the order of the lines follows the kind and not the order of the calls.
         b.YieldAdjustment(2, 0, 5, -2).YieldAdjustment(1, 0, 3, Ounce).YieldAdjustment(0, 1, 60, -2);
       },
       "Moisture Target: 60.00%\nFat Loss: 3.00 ounce\nProcessing Loss 5.00%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetYieldAdjustmentText(*roast(c.adjust)), QString::fromLatin1(c.text));
  }
}
