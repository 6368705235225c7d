/*
 * Leaves the choice of list to the foodlist yielder that the derived handler supplies.
 */
#include "report/framework/ReportFoodlistDocumentHandler.h"

#include "report/framework/IReportDocumentFoodlist.h"

CFoodlist* CReportFoodlistDocumentHandler::GetFoodlist() { return GetReportDocumentFoodlist().GetFoodlist(); }
