#pragma once
// Section 77, "Ingredient Statement": the alternate names and statements; it has content only
// where the product offers ingredient statements (feature 2).
#include "report/documents/IngredientReportSection.h"
#include "report/framework/IngredientStatementReportHandler.h"

namespace reportdocuments {

class CIngredientIngredientStatementReportSection : public CIngredientReportSection {
 public:
  explicit CIngredientIngredientStatementReportSection(CDocumentReportHandler* owner);

  CReportControlHandler* GetReportControlHandler() override { return &m_handler; }
  bool IsSelected(int) override;
  // The lines are the text wrapped at the page's width.
  void Prepare(CTARQDocument* document, int pageWidth) override;
  QString ExportText(QChar) override;

 private:
  CIngredientStatementReportHandler m_handler;
};

}  // namespace reportdocuments
