#pragma once
// The handler of a spreadsheet or single-nutrient section: it copies the layout of the grid of
// an open analysis window of the same document (or keeps its own without one). That grid is the
// window's, and the window may close between two refreshes of the section: the handler asks its
// source for the grid at each refresh and keeps it no longer than the refresh.
#include <functional>

namespace reportframework {
class IReportGrid;
}

class ITreeViewReportsReportControlHandler {
 public:
  // The grid of the open analysis window now, or null when none is open.
  using SourceReportControl = std::function<reportframework::IReportGrid*()>;

  virtual ~ITreeViewReportsReportControlHandler() = default;
  // Where the refreshes find the window's grid; an empty source copies none.
  virtual void SetSourceReportControl(SourceReportControl source) = 0;
};
