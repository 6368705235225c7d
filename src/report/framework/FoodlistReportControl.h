#pragma once
// The grid of foodlist reports: the report grid with the foodlist menu (expand and collapse
// all, the two exports, clear sort order).
#include "report/framework/ReportContextMenus.h"
#include "report/framework/ReportControl.h"

class CFoodlistReportControl : public CReportControl {
  Q_OBJECT
 public:
  using CReportControl::CReportControl;
  int GetContextMenuId() const override { return reportframework::kMenuFoodlistReport; }
};
