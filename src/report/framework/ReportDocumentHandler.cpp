#include "report/framework/ReportDocumentHandler.h"

#include "food/BaseFoodInterface.h"
#include "app/BaseFoodDocument.h"

CBaseFoodInterface* CReportDocumentHandler::GetDocumentObject() const {
  const auto* document = dynamic_cast<const CBaseFoodDocument*>(m_document);
  return document ? document->GetBaseFood() : nullptr;
}
