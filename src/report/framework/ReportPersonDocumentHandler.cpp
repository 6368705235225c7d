/*
 * Keeps the base handler and the handler's own list yielder on the same document, so the report
 * and its diet log cannot come from different ones.
 */
#include "report/framework/ReportPersonDocumentHandler.h"

#include "app/PersonDoc.h"
#include "food/BaseFoodInterface.h"

void CReportPersonDocumentHandler::SetDocument(CTARQDocument* document) {
  CReportFoodlistDocumentHandler::SetDocument(document);
  m_foodlist.SetDocument(document);
}

CPersonDoc* CReportPersonDocumentHandler::GetPersonDocument() const { return dynamic_cast<CPersonDoc*>(GetDocument()); }
