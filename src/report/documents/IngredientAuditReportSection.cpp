/*
 * Offers the audit trail as a report section when the ingredient has entries and the section is
 * chosen. The count is read from the document's item at each call and is not stored.
 */
#include "report/documents/IngredientAuditReportSection.h"

#include "food/AuditTrail.h"
#include "food/BaseFoodInterface.h"
#include "report/framework/DocumentReportHandler.h"
#include "report/framework/ReportDocumentHandler.h"

namespace reportdocuments {

CIngredientAuditReportSection::CIngredientAuditReportSection(CDocumentReportHandler* owner)
    : CIngredientReportSection(owner, 79), m_handler(owner) {}

// Walks from the owner through its document adaptor to the item; a null at any step counts as no
// entries, so the section is left out.
int CIngredientAuditReportSection::AuditEntryCount() const {
  CDocumentReportHandler* owner = GetHandler();
  CReportDocumentHandler* adaptor = owner ? owner->GetReportDocumentHandler() : nullptr;
  CBaseFoodInterface* item = adaptor ? adaptor->GetDocumentObject() : nullptr;
  return item ? item->GetAuditHandler().GetAuditCount() : 0;
}

// Choosing the section is not enough: an empty trail keeps it out.
bool CIngredientAuditReportSection::IsSelected(int) { return AuditEntryCount() > 0 && IsChosen(GetId()); }

QString CIngredientAuditReportSection::ExportText(QChar) { return Exporter().ExportAudit(); }

}  // namespace reportdocuments
