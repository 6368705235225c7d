/*
 * Finds the food through a dynamic_cast, which passes a null pointer through, so a missing
 * document needs no check of its own.
 */
#include "report/framework/ReportDocumentHandler.h"

#include "app/BaseFoodDocument.h"
#include "food/BaseFoodInterface.h"

CBaseFoodInterface* CReportDocumentHandler::GetDocumentObject() const {
  const auto* document = dynamic_cast<const CBaseFoodDocument*>(m_document);
  return document ? document->GetBaseFood() : nullptr;
}
