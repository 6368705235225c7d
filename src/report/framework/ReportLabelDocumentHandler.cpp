/*
 * Narrows the handler's document to a label document by run-time type.
 */
#include "report/framework/ReportLabelDocumentHandler.h"

#include "app/LabelDoc.h"
#include "food/BaseFoodInterface.h"

CLabelDoc* CReportLabelDocumentHandler::GetLabelDocument() const { return dynamic_cast<CLabelDoc*>(GetDocument()); }
