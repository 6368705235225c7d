#pragma once
// A view whose one page prints as a section of a report: the label windows and the
// calories-and-fats pie chart window. The report's print run calls the view's own print steps.
#include "report/framework/ReportPrintInfo.h"

class QWidget;

class IPageReportSectionView {
 public:
  virtual ~IPageReportSectionView() = default;
  virtual void OnBeginPrinting(reportframework::ReportPrintInfo& info) = 0;
  virtual void OnPrint(reportframework::ReportPrintInfo& info) = 0;
  // The frame window around the view.
  virtual QWidget* GetParentFrame() = 0;
  virtual void OnEndPrinting(reportframework::ReportPrintInfo& info) = 0;
};
