#pragma once
// The section list of recipe reports: it also keeps the column choice of the recipe items
// section (33).
#include "report/framework/ReportSectionList.h"

class CRecipeReportSectionList : public CReportSectionList {
 public:
  // The base; then a chosen recipe items section that cannot start yet gets the column choice,
  // may start, and is prepared and refreshed again.
  CLongVector BuildSectionsForView(reportframework::ReportPrintInfo& info, IPrintReportView& view,
                                   QRect& rect) override;

  const CLongVector& GetItemColumns() const { return m_itemColumns; }
  // Name, percent weight and the two language columns of English (0, 6, 16, 17), then those of
  // French (18, 19) and Spanish (20, 21) when the preferences show them.
  void FillItemColumns();

 private:
  CLongVector m_itemColumns;
};
