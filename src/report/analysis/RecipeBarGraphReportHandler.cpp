/*
 * Supplies the recipe side of a bar graph: the value column, the serving amounts and the figures
 * they are compared with. Both amounts come from the document's recipe, with -1 where there is
 * none.
 */
#include "report/analysis/RecipeBarGraphReportHandler.h"

#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "report/framework/NutrientListColumnProperties.h"

std::unique_ptr<IColumnProperties> CRecipeBarGraphReportHandler::CreateValueColumn() {
  return std::make_unique<CNutrientListPerServingColumnProperties>(*this);
}

double CRecipeBarGraphReportHandler::GetAnalysisValue(int nutrientKey, bool& stored) const {
  // Cleared first, so the caller has a defined flag even without a recipe.
  stored = false;
  const CBaseFoodInterface* recipe = m_document.GetRecipe();
  return recipe ? recipe->GetNutrientValue(nutrientKey, CNutrientFormatOption::kStoredElseComputed, stored) : -1.0;
}

double CRecipeBarGraphReportHandler::GetRecommendation(int nutrientKey) const {
  const auto* recipe = dynamic_cast<const CRecipe*>(m_document.GetRecipe());
  return recipe ? recipe->GetCompareValue(nutrientKey) : -1.0;
}
