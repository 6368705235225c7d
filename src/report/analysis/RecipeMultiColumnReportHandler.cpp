/*
 * Builds a recipe's nutrient table and answers its columns' requests for values. AddColumnGroup
 * adds the columns from left to right, and HasProfile decides whether the recommendation columns
 * follow. The amounts and the profile are read from the document's recipe at each call, so nothing
 * is cached here.
 */
#include "report/analysis/RecipeMultiColumnReportHandler.h"

#include "app/BaseFoodDocument.h"
#include "food/Recipe.h"
#include "report/framework/NutrientListColumnProperties.h"
#include "windowbase/ProfileQuestion.h"

namespace {
// Null when the document has no recipe or its food is of another type; callers test for it.
const CRecipe* RecipeOf(const CReportRecipeDocumentHandler& document) {
  return dynamic_cast<const CRecipe*>(document.GetRecipe());
}
}  // namespace

CRecipeMultiColumnReportHandler::CRecipeMultiColumnReportHandler(int columnFlags)
    : CFoodlistDocumentMultiColumnReportHandler(columnFlags) {}

bool CRecipeMultiColumnReportHandler::AddColumnGroup(reportframework::ReportModel& grid) {
  if (!AddNameColumn(grid)) return false;
  if (ShowsPerServing() && !AddGroupColumn(grid, std::make_unique<CNutrientListPerServingColumnProperties>(*this)))
    return false;
  if (ShowsPer100g() && !AddGroupColumn(grid, std::make_unique<CNutrientListPer100gColumnProperties>(
                                                  *this, m_document.GetReportDocumentFoodlist())))
    return false;
  // Without a profile the group is complete and this is true; with one the result is that of
  // adding the recommendation columns.
  return HasProfile() != 1 || AddRecommendationColumns(grid);
}

int CRecipeMultiColumnReportHandler::HasProfile() {
  const CRecipe* recipe = RecipeOf(m_document);
  // GetCompareKind needs somewhere to write the kind, but only its success matters here.
  int kind = 0;
  return recipe && recipe->GetCompareKind(kind) ? 1 : 0;
}

// An existing profile answers at once without a question; without a food document there is nothing
// to ask about, so the answer is 0.
int CRecipeMultiColumnReportHandler::ConfirmProfile(const QString& what) {
  if (HasProfile() == 1) return 1;
  auto* document = dynamic_cast<CBaseFoodDocument*>(m_document.GetDocument());
  if (!document) return 0;
  return windowbase::AskSelectProfile(*document,
                                      QStringLiteral("You must select a profile to add the ") + what + QLatin1Char('.'))
             ? 1
             : 0;
}

QString CRecipeMultiColumnReportHandler::GetProfileName() {
  // HasProfile() being 1 proves that RecipeOf is not null, so the pointer can be used directly.
  return HasProfile() == 1 ? RecipeOf(m_document)->GetCompareName() : QStringLiteral("None Selected");
}

double CRecipeMultiColumnReportHandler::GetNutrientValue(int nutrientKey, bool& stored, bool& missing) const {
  return GetServingValue(m_document.GetRecipe(), nutrientKey, stored, missing);
}

double CRecipeMultiColumnReportHandler::GetAnalysisValue(int nutrientKey, bool& override) const {
  return GetDefaultAmountValue(m_document.GetRecipe(), nutrientKey, override);
}

double CRecipeMultiColumnReportHandler::GetRecommendation(int nutrientKey) const {
  const CRecipe* recipe = RecipeOf(m_document);
  return recipe ? recipe->GetCompareValue(nutrientKey) : -1.0;
}
