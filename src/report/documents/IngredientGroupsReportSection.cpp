/*
 * Supplies the ingredient's groups as a paragraph for the page and as text for export; whether it
 * appears depends on the section being chosen.
 */
#include "report/documents/IngredientGroupsReportSection.h"

namespace reportdocuments {

CIngredientGroupsReportSection::CIngredientGroupsReportSection(CDocumentReportHandler* owner)
    : CIngredientReportSection(owner, 75), m_handler(owner) {}

bool CIngredientGroupsReportSection::IsSelected(int) { return IsChosen(GetId()); }

void CIngredientGroupsReportSection::Prepare(CTARQDocument* document, int pageWidth) {
  // The base preparation runs first, then the text is broken into lines for this page width.
  CIngredientReportSection::Prepare(document, pageWidth);
  BuildParagraph(m_handler, pageWidth);
}

QString CIngredientGroupsReportSection::ExportText(QChar) { return Exporter().ExportGroups(); }

}  // namespace reportdocuments
