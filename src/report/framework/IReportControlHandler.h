#pragma once
// How a grid report is filled: a new grid for a section, its columns, its rows, and the refresh
// that rebuilds the columns when asked and refills the rows.
#include <memory>

namespace reportframework {
class IReportGrid;
}

class IReportControlHandler {
 public:
  virtual ~IReportControlHandler() = default;
  // A new grid for a section of the id, or null.
  virtual std::unique_ptr<reportframework::IReportGrid> CreateReportControl(int sectionId) = 0;
  virtual void BuildColumns(reportframework::IReportGrid& grid) = 0;
  virtual void FillRows(reportframework::IReportGrid& grid) = 0;
  // With IReportHandler::kRebuildColumns in the flags, BuildColumns; then, when the grid has a
  // column, FillRows.
  virtual void OnRefresh(reportframework::IReportGrid& grid, int flags) = 0;
};
