/*
 * Fills the dairy density report from a recipe's exporter: old rows are cleared, one detail row is
 * written, then the document row. An exporter of another kind stops the transfer after the
 * clearing, and the transaction around Transfer brings the cleared rows back.
 */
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
  // Casting the address gives null for another kind of exporter instead of throwing, so the
  // mismatch can be answered with a text.
  const auto* recipeExporter = dynamic_cast<const CExportRecipeAnalysis*>(&exporter);
  if (!recipeExporter) {
    errorText = QStringLiteral("The dairy density report is made for recipes only.");
    return false;
  }
  CPersist::ReportDetailsRecord record;
  record.item = recipeExporter->GetRecipe()->GetName();
  record.component = QStringLiteral("Dairy Density Values");
  const ExportFormatOptions& options = *exporter.GetOptions();
  // The order of the keys is the order of the cells. Each key adds exactly one cell, so a missing
  // value does not shift the ones after it.
  for (int key : {17, 23, 1001}) {
    ReportAnalysisRow row(GetNutrientInfo(key));
    FillReportAnalysisRow(exporter, row);
    // A value the recipe lacks is no failure of the report: it shows the no-data text in its
    // place, as every report does ("0" is a value).
    record.cells << (options.IsValueText(row.DisplayValue) ? row.DisplayValue : options.GetNoDataText());
  }
  CPersist::InsertReportRow(conn, keys, record);
  return true;
}

bool CDairyDensityAdditionalReportDataXfer::Transfer(const daxLayer::ConnectionPtr& conn,
                                                     const CPersist::ReportRowKeys& keys,
                                                     CExportBaseFoodAnalysis& exporter, QString& errorText) {
  // Clearing must come first, since afterwards it would delete the rows just written under the
  // same keys.
  ClearReportRows(conn, keys);
  if (!WriteDairyDensityRow(conn, keys, exporter, errorText)) return false;
  GetDocXfer().WriteDocumentRow(conn, keys, exporter);
  return true;
}
