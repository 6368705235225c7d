/*
 * Yields the recipe of the document set on it, or null when that document is not a CRecipeDoc.
 */
#include "report/framework/ReportRecipeDocumentFoodlist.h"

#include "app/RecipeDoc.h"
#include "food/BaseFoodInterface.h"
#include "food/Recipe.h"

CFoodlist* CReportRecipeDocumentFoodlist::GetFoodlist() {
  auto* document = dynamic_cast<CRecipeDoc*>(GetDocument());
  return document ? document->GetRecipe() : nullptr;
}
