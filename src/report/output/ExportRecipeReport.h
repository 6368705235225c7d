#pragma once
// The plain text of the recipe report's own sections, beside the shared ones.
#include "report/output/ExportIngredientRecipeReport.h"

class CRecipe;

namespace reportframework {
class IReportGrid;
}

class CExportRecipeReport : public CExportIngredientRecipeReport {
 public:
  explicit CExportRecipeReport(CDocumentReportHandler* owner);
  ~CExportRecipeReport() override;

  // "Recipe Info": the name, the common name, "User Code: ", the servings and weight lines and,
  // with the ShowCost preference on, the cost line.
  QString ExportRecipeInfo();
  // "Foodlist" (section 32) and "Recipe Items" (33): the header line of the section's columns
  // and the rows of its grid as shown.
  QString ExportFoodlist(reportframework::IReportGrid* grid, QChar separator);
  QString ExportRecipeItems(reportframework::IReportGrid* grid, QChar separator);
  // "Preparation Method": preparation time, cook time, cook temperature, cook method, pan size
  // and instructions, a line each, as stored.
  QString ExportPreparationMethod();
  // "HACCPs": each heading of the chosen points and its points, a line each; the points are
  // read first when the list is stale, and without a connection the error is shown and the
  // line "Failed to load HACCPs." stands for them.
  QString ExportHACCPs();
  // "Nutrient Content Claims": the claims the recipe meets, a line each; for a label that takes
  // no claims, the reason instead.
  QString ExportNutrientContentClaims();
  // "Ingredients By Percent Weight": each ingredient of the statement, indented under its
  // parent, and its share of the recipe's weight in percent with six decimals.
  QString ExportIngredientsByPercentWeight(QChar separator);

 private:
  CRecipe* GetRecipe() const;
};
