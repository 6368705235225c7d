/*
 * Sets up the nutrient list's printer and grid, then hands over to the base preparation.
 */
#include "report/documents/IngredientNutrientsReportSection.h"

namespace reportdocuments {

CIngredientNutrientsReportSection::CIngredientNutrientsReportSection(CDocumentReportHandler* owner)
    : CIngredientReportSection(owner, 72) {}

void CIngredientNutrientsReportSection::Prepare(CTARQDocument* document, int pageWidth) {
  // The printer and the grid are each optional: a missing one skips its own step, and the base
  // preparation still runs.
  if (reportframework::IReportGridPrinter* printer = GetPrinter())
    printer->SetColumnGroupSize(m_handler.GetColumnsPerGroup());
  if (reportframework::IReportGrid* grid = GetReportControl()) m_handler.AttachReportControl(grid, document);
  CIngredientReportSection::Prepare(document, pageWidth);
}

}  // namespace reportdocuments
