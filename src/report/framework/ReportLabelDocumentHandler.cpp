#include "report/framework/ReportLabelDocumentHandler.h"

#include "food/BaseFoodInterface.h"
#include "app/LabelDoc.h"

CLabelDoc* CReportLabelDocumentHandler::GetLabelDocument() const { return dynamic_cast<CLabelDoc*>(GetDocument()); }
