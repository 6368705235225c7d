#pragma once
// The handler of a spreadsheet or single-nutrient section: it copies the layout of the grid of
// an open analysis window of the same document (or keeps its own without one).
namespace reportframework {
class IReportGrid;
}

class ITreeViewReportsReportControlHandler {
 public:
  virtual ~ITreeViewReportsReportControlHandler() = default;
  // The open analysis window's grid, or null.
  virtual void SetSourceReportControl(reportframework::IReportGrid* grid) = 0;
};
