#include "importexport/SingleNutrientAdditionalReportDataXfer.h"

#include "food/FoodlistItem.h"
#include "food/ItemCopies.h"
#include "food/Recipe.h"
#include "importexport/ExportWriters.h"

bool CSingleNutrientAdditionalReportDataXfer::Transfer(const daxLayer::ConnectionPtr& conn,
                                                       const CPersist::ReportRowKeys& keys,
                                                       CExportBaseFoodAnalysis& exporter, QString& errorText) {
  ClearReportRows(conn, keys);
  WriteAnalysisRows(conn, keys, exporter);
  // A recipe's items for one serving, as the window lists them: a copy without its yield
  // adjustments (they change none of the items' values) scaled to one serving.
  std::unique_ptr<CFoodlistItem> serving;
  std::unique_ptr<CExportRecipeAnalysis> servingExporter;
  if (const auto* recipeExporter = dynamic_cast<const CExportRecipeAnalysis*>(&exporter)) {
    std::unique_ptr<CBaseFoodInterface> copy = recipeExporter->GetRecipe()->Clone();
    if (auto* recipe = dynamic_cast<CRecipe*>(copy.get())) recipe->ClearYieldAdjustments();
    serving = CreateServingRecipeItem(copy);
    if (auto* recipe = serving ? dynamic_cast<CRecipe*>(serving->GetFood()) : nullptr)
      servingExporter = std::make_unique<CExportRecipeAnalysis>(recipe, recipeExporter->GetLabel(),
                                                                exporter.GetOptions(), exporter.GetUserValue());
  }
  CExportBaseFoodAnalysis& details = servingExporter ? *servingExporter : exporter;
  if (!GetDocXfer().WriteDetailRows(conn, keys, details, errorText)) return false;
  GetDocXfer().WriteDocumentRow(conn, keys, exporter);
  return true;
}
