#pragma once
// A grid handler with expandable rows: it names a row by a key and keeps the expanded rows
// while the grid is rebuilt.
namespace reportframework {
class ReportRecord;
}
class CExpandedRowsKeeper;

class ITreeViewReportHandler {
 public:
  virtual ~ITreeViewReportHandler() = default;
  virtual int GetRowKey(const reportframework::ReportRecord& row) = 0;
  virtual CExpandedRowsKeeper& GetExpandedRowsKeeper() = 0;
};
