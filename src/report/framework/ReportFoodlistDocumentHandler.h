#pragma once
// The document adaptor of reports that list a foodlist: it also yields that list.
#include "report/framework/ReportDocumentHandler.h"

class CFoodlist;
class IReportDocumentFoodlist;

class CReportFoodlistDocumentHandler : public CReportDocumentHandler {
 public:
  virtual IReportDocumentFoodlist& GetReportDocumentFoodlist() = 0;
  // The list of the attached document, or null.
  CFoodlist* GetFoodlist();
};
