#include "food/SingleNutrientRows.h"

#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "food/ItemCopies.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"

namespace singlenutrient {

std::unique_ptr<CFoodlistItem> CreateRootItem(const CFoodlist& list) {
  std::unique_ptr<CBaseFoodInterface> copy = list.Clone();
  // The recipe's own yield adjustments stay out of every value of the report; its items' own
  // (a sub-recipe's, a recipe eaten's) are in their values.
  if (auto* recipe = dynamic_cast<CRecipe*>(copy.get())) recipe->ClearYieldAdjustments();
  return CreateReportRootItem(copy);
}

double RowValue(const CFoodlistItem& row, int nutrientKey) {
  CNutrientFormatOption request(row.GetAmount(), CNutrientFormatOption::kApplyBoth,
                                CNutrientFormatOption::kStoredElseComputed);
  return row.GetNutrientValue(nutrientKey, request);
}

double WholeValue(const CFoodlistItem& root, int nutrientKey) {
  CNutrientFormatOption request(1.0, CQuantityMeasure::kWholeItemKey, CNutrientFormatOption::kApplyBoth,
                                CNutrientFormatOption::kComputedOnly);
  return root.GetNutrientValue(nutrientKey, request);
}

QString TotalCaption(const CFoodlist& list) {
  QString caption = QStringLiteral("Total");
  if (list.HasYieldAdjustment()) caption += QStringLiteral(" (Recipe Yield Adjustments are not applied)");
  return caption;
}

}  // namespace singlenutrient
