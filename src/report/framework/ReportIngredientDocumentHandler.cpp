#include "report/framework/ReportIngredientDocumentHandler.h"

#include "app/IngredientDoc.h"
#include "food/BaseFoodInterface.h"

CIngredientDoc* CReportIngredientDocumentHandler::GetIngredientDocument() const {
  return dynamic_cast<CIngredientDoc*>(GetDocument());
}
