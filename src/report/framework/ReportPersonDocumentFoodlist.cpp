/*
 * Yields the diet log of the document set on it, or null when that document is not a CPersonDoc.
 */
#include "report/framework/ReportPersonDocumentFoodlist.h"

#include "app/PersonDoc.h"
#include "food/BaseFoodInterface.h"
#include "person/DietLog.h"

CFoodlist* CReportPersonDocumentFoodlist::GetFoodlist() {
  auto* document = dynamic_cast<CPersonDoc*>(GetDocument());
  return document ? document->GetDietLog() : nullptr;
}
