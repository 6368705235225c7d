/*
 * Supplies the ingredient statement as wrapped lines for the page and as text for export. The
 * section appears when the product has the feature and the handler reports itself as shown.
 */
#include "report/documents/IngredientIngredientStatementReportSection.h"

#include "settings/Product.h"


namespace {
constexpr int kStatementFeature = 2;
}  // namespace

namespace reportdocuments {

CIngredientIngredientStatementReportSection::CIngredientIngredientStatementReportSection(CDocumentReportHandler* owner)
    : CIngredientReportSection(owner, 77), m_handler(owner) {}

bool CIngredientIngredientStatementReportSection::IsSelected(int) { return util::IsFeatureAvailable(kStatementFeature) && m_handler.IsShown(); }

void CIngredientIngredientStatementReportSection::Prepare(CTARQDocument* document, int pageWidth) {
  CIngredientReportSection::Prepare(document, pageWidth);
  // Wrapping uses the width given here, so the lines hold for this page width only.
  BuildParagraph(m_handler, pageWidth);
}

QString CIngredientIngredientStatementReportSection::ExportText(QChar) { return Exporter().ExportIngredientStatement(); }

}  // namespace reportdocuments
