#pragma once
// The grid of nutrient-list reports: the report grid with the menu of the two exports; nothing
// can be pasted into it.
#include "report/framework/ReportContextMenus.h"
#include "report/framework/ReportControl.h"

class CNutrientListReportControl : public CReportControl {
  Q_OBJECT
 public:
  using CReportControl::CReportControl;
  int GetContextMenuId() const override { return reportframework::kMenuNutrientListReport; }
  bool CanPaste() const override { return false; }
};
