/*
 * Supplies the ingredient's notes as a paragraph for the page and as text for export; whether it
 * appears depends on the section being chosen.
 */
#include "report/documents/IngredientNotesReportSection.h"

namespace reportdocuments {

CIngredientNotesReportSection::CIngredientNotesReportSection(CDocumentReportHandler* owner)
    : CIngredientReportSection(owner, 76), m_handler(owner) {}

bool CIngredientNotesReportSection::IsSelected(int) { return IsChosen(GetId()); }

void CIngredientNotesReportSection::Prepare(CTARQDocument* document, int pageWidth) {
  CIngredientReportSection::Prepare(document, pageWidth);
  // Longer notes or a narrower page give more lines, so both changes need another Prepare.
  BuildParagraph(m_handler, pageWidth);
}

QString CIngredientNotesReportSection::ExportText(QChar) { return Exporter().ExportNotes(); }

}  // namespace reportdocuments
