/*
 * Turns a recipe's yields into the cells of report rows. The captions decide whether a row exists,
 * a loss fraction times the recipe's amount gives what it removes, and the text functions sign and
 * format that number. Row kinds from 0 up double as the recipe's adjustment types; the cooked
 * yield, at -1, is none, so it branches off first.
 */
#include "food/RecipeYieldRows.h"

#include <cmath>
#include <memory>

#include "food/FoodlistItem.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "food/YieldAdjustment.h"
#include "reference/ReferenceLists.h"
#include "util/DisplayTexts.h"

namespace recipeyields {

namespace {

// Null for an item without a food as well as for a food that is no recipe.
const CRecipe* RecipeOf(const CFoodlistItem& item) { return dynamic_cast<const CRecipe*>(item.GetFood()); }

QString AdjustmentCaption(int kind) {
  switch (kind) {
    case kMoistureRow:
      return QStringLiteral("Moisture Adjustment");
    case kFatRow:
      return QStringLiteral("Fat Adjustment");
    default:
      return QStringLiteral("Processing Adjustment");
  }
}

double AdjustmentLossFraction(const CRecipe& recipe, int kind, int nutrientKey) {
  switch (kind) {
    case kMoistureRow:
      return recipe.GetMoistureLoss(nutrientKey);
    case kFatRow:
      return recipe.GetFatLoss(nutrientKey);
    default:
      return recipe.GetProcessingLoss(nutrientKey);
  }
}

}  // namespace

bool GetYieldRowCaptions(const CFoodlistItem& item, int kind, QStringList& captions) {
  const CRecipe* recipe = RecipeOf(item);
  if (!recipe) return false;
  if (kind == kCookedYieldRow) {
    const double percent = recipe->GetCookedYieldPercent();
    if (percent == 100.0) return false;
    captions << QStringLiteral("Cooked Yield") << FormatNumberText(percent, -1, false) << QStringLiteral("Percent");
    return true;
  }
  std::unique_ptr<CYield> yield = CYield::Create(kind);
  if (!yield) return false;
  // The yield passes in its type; the recipe writes back class, value and measure.
  recipe->GetYieldAdjustment(*yield);
  // The class says whether the recipe loses an amount (0) or reaches a target (1).
  const int type = yield->GetClass();
  const double value = yield->GetValue();
  const int unit = yield->GetMeasure();
  // A loss of 0 takes nothing and gets no row, but a target of 0 is a real target and gets one.
  if (!((type == 0 && value > 0.0) || (type == 1 && value >= 0.0))) return false;
  captions << AdjustmentCaption(kind) + (type == 0 ? QStringLiteral(": Loss") : QStringLiteral(": Target"))
           << FormatNumberText(value, -1, false)
           << (unit == CYield::kPercent ? QStringLiteral("Percent") : GetMeasureName(unit));
  return true;
}

double GetYieldRowRemoved(const CFoodlistItem& item, int kind, int nutrientKey, int format) {
  const CRecipe* recipe = RecipeOf(item);
  if (!recipe) return 0.0;
  // With a kept share of 0.8, 500 g of items give 100 removed; with 1.1 they give -50, a gain.
  if (kind == kCookedYieldRow) return nutrientKey == nutrientKeys::Weight ? recipe->GetNetYieldLoss(format) : 0.0;
  // Adjustments stay out of this format because the loss fractions are shares of the amount before
  // them; an already reduced amount would be reduced twice.
  CNutrientFormatOption request(1.0, CQuantityMeasure::kWholeItemKey, CNutrientFormatOption::kApplyNetYield,
                                CNutrientFormatOption::kStoredElseComputed);
  // Asked of the recipe, not of the line, which holds its recipe as used (its Weight with every
  // yield).
  const double amount = recipe->GetNutrientValue(nutrientKey, request);
  const double fraction = AdjustmentLossFraction(*recipe, kind, nutrientKey);
  // An unknown amount (-1) counts as nothing removed; 400 at a fraction of 0.25 gives 100.
  return amount > 0.0 && fraction > 0.0 ? amount * fraction : 0.0;
}

QString ChangeText(double removed, int decimals) {
  // NaN fails both comparisons, so it gives an empty cell too.
  if (!(removed > 0.0 || removed < 0.0)) return {};
  return (removed > 0.0 ? QStringLiteral("- ") : QStringLiteral("+ ")) +
         FormatNumberText(std::fabs(removed), decimals, false);
}

QString ChangePercentText(double removed, double whole) {
  // Guards the division, and also turns away an unknown whole of -1.
  if (!(whole > 0.0)) return {};
  const QString text = ChangeText(removed / whole * 100.0);
  return text.isEmpty() ? text : text + QLatin1Char('%');
}

}  // namespace recipeyields
