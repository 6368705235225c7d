/*
 * Keeps the base handler and the handler's own list yielder on the same document, so the report
 * and its recipe cannot come from different ones.
 */
#include "report/framework/ReportRecipeDocumentHandler.h"

#include "app/RecipeDoc.h"
#include "food/BaseFoodInterface.h"

void CReportRecipeDocumentHandler::SetDocument(CTARQDocument* document) {
  CReportFoodlistDocumentHandler::SetDocument(document);
  m_foodlist.SetDocument(document);
}

CRecipeDoc* CReportRecipeDocumentHandler::GetRecipeDocument() const { return dynamic_cast<CRecipeDoc*>(GetDocument()); }
