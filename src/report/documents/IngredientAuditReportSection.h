#pragma once
// Section 79, "Audit": the entries of the ingredient's audit trail in a grid of date, time,
// owner and comment.
#include "report/documents/IngredientReportSection.h"
#include "report/framework/AuditReportHandler.h"

namespace reportdocuments {

class CIngredientAuditReportSection : public CIngredientReportSection {
 public:
  explicit CIngredientAuditReportSection(CDocumentReportHandler* owner);

  CReportControlHandler* GetReportControlHandler() override { return &m_handler; }
  bool IsSelected(int) override;
  QString ExportText(QChar) override;

 private:
  // The entries of the item's audit trail; 0 without an item or a trail.
  int AuditEntryCount() const;

  CAuditReportHandler m_handler;
};

}  // namespace reportdocuments
