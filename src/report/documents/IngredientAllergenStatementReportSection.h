#pragma once
// Section 78, "Allergen Statement": the contains and may-contain statements; it has content
// only where the product offers allergen statements (feature 3).
#include "report/documents/IngredientReportSection.h"
#include "report/framework/AllergenStatementReportHandler.h"

namespace reportdocuments {

class CIngredientAllergenStatementReportSection : public CIngredientReportSection {
 public:
  explicit CIngredientAllergenStatementReportSection(CDocumentReportHandler* owner);

  CReportControlHandler* GetReportControlHandler() override { return &m_handler; }
  bool IsSelected(int) override;
  // The lines are the text wrapped at the page's width.
  void Prepare(CTARQDocument* document, int pageWidth) override;
  QString ExportText(QChar) override;

 private:
  CAllergenStatementReportHandler m_handler;
};

}  // namespace reportdocuments
