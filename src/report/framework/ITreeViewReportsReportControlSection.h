#pragma once
// A section that shows an analysis grid (the person and recipe spreadsheets and single
// nutrient sections, ids 13, 15, 47, 48, 50).
class ITreeViewReportsReportControlHandler;

class ITreeViewReportsReportControlSection {
 public:
  virtual ~ITreeViewReportsReportControlSection() = default;
  virtual ITreeViewReportsReportControlHandler* GetTreeViewHandler() = 0;
};
