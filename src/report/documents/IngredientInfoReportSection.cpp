/*
 * Prepares the ingredient's identity section by rebuilding its handler's lines after the base
 * preparation, so they match the ingredient's current data.
 */
#include "report/documents/IngredientInfoReportSection.h"

namespace reportdocuments {

CIngredientInfoReportSection::CIngredientInfoReportSection(CDocumentReportHandler* owner)
    : CIngredientReportSection(owner, 71), m_handler(owner) {}

void CIngredientInfoReportSection::Prepare(CTARQDocument* document, int pageWidth) {
  CIngredientReportSection::Prepare(document, pageWidth);
  m_handler.BuildLines();
}

}  // namespace reportdocuments
