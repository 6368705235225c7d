/*
 * Turns a row index into cell text; both columns go through GetEntry, which asks the recipe source
 * during the call, so no recipe pointer is kept between cells.
 */
#include "report/framework/IngredientsByPercentWeightListColumnProperties.h"

#include "food/IngredientsByPercentWgtList.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

IngredientPercentEntry CIngredientsByPercentWeightListColumnItemProperties::GetEntry() const {
  const CBaseFoodInterface* recipe = m_recipe ? m_recipe() : nullptr;
  // An empty source and one that answers null both give the default entry.
  if (!recipe) return {};
  const bool upper = util::Preferences().GetIngredientStmtForceUpperCase() == 1;
  return CIngredientsByPercentWgtList(*recipe, 1, upper).GetAt(m_rowIndex);
}

QString CIngredientsByPercentWeightListNameColumnItemProperties::GetText() const { return GetEntry().GetName(true); }

QString CIngredientsByPercentWeightListValueColumnItemProperties::GetText() const {
  return GetEntry().GetPercentText(true, 6);
}
