#pragma once
// The grid of the recipe report's "Ingredients by Percent Weight" section: the ingredients of
// the recipe's English statement in statement order, sub-ingredients five blanks deeper, each
// with its percentage of the recipe's weight in six decimals. The cells read the list anew
// from the recipe whenever they are filled.
#include "report/framework/DocumentReportControlHandler.h"

class CIngredientsByPercentWeightReportHandler : public CDocumentReportControlHandler {
 public:
  // The application feature of the percent-weight table.
  static constexpr int kPercentWeightFeature = 4;

  using CDocumentReportControlHandler::CDocumentReportControlHandler;

  // The lines of the recipe's list now; 0 without a recipe.
  int GetRowCount();
  // "Percentage" then "Ingredient", through the column handler; the first column that cannot
  // be added stops the build with the message.
  void BuildColumns(reportframework::IReportGrid& grid) override;
  // A row per line, each cell filled by its column.
  void FillRows(reportframework::IReportGrid& grid) override;
};
