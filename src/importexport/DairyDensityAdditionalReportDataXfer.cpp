#include "importexport/DairyDensityAdditionalReportDataXfer.h"

#include "food/Recipe.h"
#include "importexport/DocReportDataXfer.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportWriters.h"
#include "importexport/ReportAnalysisRow.h"
#include "reference/ReferenceLists.h"

bool CDairyDensityAdditionalReportDataXfer::WriteDairyDensityRow(const daxLayer::ConnectionPtr& conn,
                                                                 const CPersist::ReportRowKeys& keys,
                                                                 CExportBaseFoodAnalysis& exporter,
                                                                 QString& errorText) {
  const auto* recipeExporter = dynamic_cast<const CExportRecipeAnalysis*>(&exporter);
  if (!recipeExporter) {
    errorText = QStringLiteral("The dairy density report is made for recipes only.");
    return false;
  }
  CPersist::ReportDetailsRecord record;
  record.item = recipeExporter->GetRecipe()->GetName();
  record.component = QStringLiteral("Dairy Density Values");
  const QString noData = exporter.GetOptions()->GetNoDataText();
  for (int key : {17, 23, 1001}) {
    ReportAnalysisRow row(GetNutrientInfo(key));
    FillReportAnalysisRow(exporter, row);
    // A missing value is written as the no-data text; "0" is a value.
    if (row.DisplayValue.isEmpty() || row.DisplayValue == noData) {
      errorText = QStringLiteral("Missing required data for %1.").arg(row.Nutrient.GetName());
      return false;
    }
    record.cells << row.DisplayValue;
  }
  CPersist::InsertReportRow(conn, keys, record);
  return true;
}

bool CDairyDensityAdditionalReportDataXfer::Transfer(const daxLayer::ConnectionPtr& conn,
                                                     const CPersist::ReportRowKeys& keys,
                                                     CExportBaseFoodAnalysis& exporter, QString& errorText) {
  ClearReportRows(conn, keys);
  if (!WriteDairyDensityRow(conn, keys, exporter, errorText)) return false;
  GetDocXfer().WriteDocumentRow(conn, keys, exporter);
  return true;
}
