#pragma once
// Section 76, "Notes": the ingredient's notes.
#include "report/documents/IngredientReportSection.h"
#include "report/framework/NotesReportHandler.h"

namespace reportdocuments {

class CIngredientNotesReportSection : public CIngredientReportSection {
 public:
  explicit CIngredientNotesReportSection(CDocumentReportHandler* owner);

  CReportControlHandler* GetReportControlHandler() override { return &m_handler; }
  bool IsSelected(int) override;
  // The lines are the text wrapped at the page's width.
  void Prepare(CTARQDocument* document, int pageWidth) override;
  QString ExportText(QChar) override;

 private:
  CNotesReportHandler m_handler;
};

}  // namespace reportdocuments
