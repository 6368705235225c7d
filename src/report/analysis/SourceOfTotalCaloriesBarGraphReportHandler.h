#pragma once
// The left side of the calories-and-fats bar graph alone (sections 19 and 54, "Source of Total
// Calories"): name, percent and bar of protein, carbohydrate, fat and alcohol. The fifth row
// has no cells, so the plain text leaves it out.
#include "report/analysis/CaloriesAndFatsBarGraphReportHandler.h"

class CSourceOfTotalCaloriesBarGraphReportHandler : public CCaloriesAndFatsBarGraphReportHandler {
 public:
  void FillRecordItems(reportframework::ReportRecord& record, int totalKey, int fatKey) override;

 protected:
  bool AddColumns(reportframework::ReportModel& grid) override { return AddTotalCaloriesColumns(grid); }
};
