/*
 * Prints yields with measures, costs, or both in one section, depending on which of 73 and 74 the
 * user chose. The title and the plain text rest on the same two tests, IsSelected(1) and
 * PrintsCosts, so they agree on the parts.
 */
#include "report/documents/IngredientYieldsMeasuresCostsReportSection.h"

#include "settings/Preferences.h"
#include "settings/Product.h"

namespace reportdocuments {

CIngredientYieldsMeasuresCostsReportSection::CIngredientYieldsMeasuresCostsReportSection(
    CDocumentReportHandler* owner)
    : CIngredientReportSection(owner, 73), m_handler(owner) {}

void CIngredientYieldsMeasuresCostsReportSection::Prepare(CTARQDocument* document, int pageWidth) {
  CIngredientReportSection::Prepare(document, pageWidth);
  m_handler.BuildText();
}

bool CIngredientYieldsMeasuresCostsReportSection::PrintsCosts() {
  return util::Preferences().GetShowCost() != 0 && IsSelected(2);
}

void CIngredientYieldsMeasuresCostsReportSection::GetTitle(QString& title) {
  // With 73 and 74 both chosen but ShowCost at 0, costs is false and the title becomes "Yields And
  // Measures".
  const bool yields = IsSelected(1);
  const bool costs = PrintsCosts();
  if (yields && costs)
    title = QStringLiteral("Yields, Measures and Costs");
  else if (yields)
    title = QStringLiteral("Yields And Measures");
  else if (costs)
    title = QStringLiteral("Costs");
  else
    title.clear();
}

QString CIngredientYieldsMeasuresCostsReportSection::ExportText(QChar) {
  return Exporter().ExportYieldsMeasuresCosts(IsSelected(1) ? 1 : 0, PrintsCosts() ? 1 : 0);
}

}  // namespace reportdocuments
