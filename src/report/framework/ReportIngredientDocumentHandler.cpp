#include "report/framework/ReportIngredientDocumentHandler.h"

#include "food/BaseFoodInterface.h"
#include "app/IngredientDoc.h"

CIngredientDoc* CReportIngredientDocumentHandler::GetIngredientDocument() const { return dynamic_cast<CIngredientDoc*>(GetDocument()); }
