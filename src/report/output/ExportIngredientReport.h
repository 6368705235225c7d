#pragma once
// The plain text of the ingredient report's own section, beside the shared ones.
#include "report/output/ExportIngredientRecipeReport.h"

class CExportIngredientReport : public CExportIngredientRecipeReport {
 public:
  explicit CExportIngredientReport(CDocumentReportHandler* owner);
  ~CExportIngredientReport() override;

  // "Ingredient Info": the name and the common name, then "User Code: ", "TARQ Code: " (the
  // maker's code above 0), "USDA Code: " (above 0), "Product: " and "Supplier: " lines; for a
  // user's ingredient (maker's code below 1) "Creation Date: " and "Modification Date: " in the
  // DateFormat preference; then "Gram weight: " with the weight of one whole item unless it is
  // 0, and one empty line.
  QString ExportIngredientInfo();
};
