/*
 * Supplies the allergen statement of an ingredient report as wrapped lines for the page and as
 * text for export. Prepare refreshes the allergen groups before the paragraph is built, so the
 * lines come from the reloaded groups.
 */
#include "report/documents/IngredientAllergenStatementReportSection.h"

#include "reference/ReferenceLoaders.h"
#include "settings/Product.h"

namespace {
constexpr int kAllergenFeature = 3;
}  // namespace

namespace reportdocuments {

CIngredientAllergenStatementReportSection::CIngredientAllergenStatementReportSection(CDocumentReportHandler* owner)
    : CIngredientReportSection(owner, 78), m_handler(owner) {}

// The feature is tested first; without it the handler is not asked whether it is shown.
bool CIngredientAllergenStatementReportSection::IsSelected(int) { return util::IsFeatureAvailable(kAllergenFeature) && m_handler.IsShown(); }

void CIngredientAllergenStatementReportSection::Prepare(CTARQDocument* document, int pageWidth) {
  // The statement reads the allergen groups as the database holds them now.
  ReloadAllergenGroups();
  CIngredientReportSection::Prepare(document, pageWidth);
  // The line breaks depend on pageWidth, so another width needs another Prepare.
  BuildParagraph(m_handler, pageWidth);
}

QString CIngredientAllergenStatementReportSection::ExportText(QChar) { return Exporter().ExportAllergenStatement(); }

}  // namespace reportdocuments
