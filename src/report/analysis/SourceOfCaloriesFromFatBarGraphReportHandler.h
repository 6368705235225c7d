#pragma once
// The right side of the calories-and-fats bar graph alone (sections 20 and 55, "Source of
// Calories from Fat"): name, percent and bar of each kind of fat and of the rest of the fat. Its
// bars stand at column 2, so they are drawn on the 0 to 50 scale.
#include "report/analysis/CaloriesAndFatsBarGraphReportHandler.h"

class CSourceOfCaloriesFromFatBarGraphReportHandler : public CCaloriesAndFatsBarGraphReportHandler {
 public:
  void FillRecordItems(reportframework::ReportRecord& record, int totalKey, int fatKey) override;

 protected:
  bool AddColumns(reportframework::ReportModel& grid) override { return AddCaloriesFromFatColumns(grid); }
};
