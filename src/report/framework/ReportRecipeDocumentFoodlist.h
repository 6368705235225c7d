#pragma once
// The recipe of a recipe document.
#include "report/framework/ReportDocumentFoodlist.h"

class CReportRecipeDocumentFoodlist : public CReportDocumentFoodlist {
 public:
  CFoodlist* GetFoodlist() override;
};
