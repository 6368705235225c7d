#pragma once
// The diet log of the person of a person document.
#include "report/framework/ReportDocumentFoodlist.h"

class CReportPersonDocumentFoodlist : public CReportDocumentFoodlist {
 public:
  CFoodlist* GetFoodlist() override;
};
