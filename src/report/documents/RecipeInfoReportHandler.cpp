/*
 * Rebuilds the summary lines of a recipe from scratch on each call, clearing the old ones first so
 * that a document without a recipe leaves none behind.
 */
#include "report/documents/RecipeInfoReportHandler.h"

#include "food/ItemCaptions.h"
#include "food/Recipe.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

void CRecipeInfoReportHandler::BuildLines() {
  m_lines.Clear();
  const auto* recipe = dynamic_cast<const CRecipe*>(GetDocumentFood());
  if (!recipe) return;
  m_lines.AddText(recipe->GetName(NameKindName));
  m_lines.AddText(GetServingsText(*recipe));
  m_lines.AddText(GetWeightText(*recipe));
  // Only the value 1 adds the cost line.
  if (util::Preferences().GetShowCost() == 1) m_lines.AddText(GetCostText(*recipe));
  // One line, whatever line ends the text holds: the cell breaks it.
  if (util::Product().HasLabels()) m_lines.AddText(GetYieldAdjustmentText(*recipe));
}
