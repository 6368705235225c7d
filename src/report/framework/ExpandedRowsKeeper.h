#pragma once
// Keeps which rows of a tree grid were expanded across a rebuild of its rows: the rows are
// named by their keys (ITreeViewReportHandler::GetRowKey). Every update of such a grid runs
//   int token = keeper.SaveExpandedReportRows(grid);
//   ... the document changes and the grid repopulates ...
//   keeper.RestoreExpandedReportRows(grid, token);
// A save while another is pending answers -1, and a restore with -1 (or a stale token) does
// nothing, so nested pairs leave the outer pair in charge.
#include "util/LongVector.h"

class ITreeViewReportHandler;

namespace reportframework {
class ReportModel;
class ReportRecord;
}  // namespace reportframework

class CExpandedRowsKeeper {
 public:
  explicit CExpandedRowsKeeper(ITreeViewReportHandler* owner) : m_owner(owner) {}

  // The keys of the expanded rows shown, top to bottom; a new token, or -1 while a save is
  // pending.
  int SaveExpandedReportRows(reportframework::ReportModel& grid);
  // Collapses every row, then expands the rows whose keys were saved, each saved key opening
  // one row (the first met, parents before children; children of a row left collapsed are not
  // visited). Keys of rows that are gone are dropped.
  void RestoreExpandedReportRows(reportframework::ReportModel& grid, int token);

  int GetKeyCount() const { return m_keys.GetCount(); }
  void AddKey(int key) { m_keys.Add(key); }
  int GetKeyAt(int index) const { return m_keys.GetAt(index); }
  bool HasKey(int key) const { return m_keys.Contains(key); }
  int GetToken() const { return m_token; }

 private:
  void Visit(reportframework::ReportRecord& row);

  ITreeViewReportHandler* m_owner;
  CLongVector m_keys;
  int m_token = -1;
};
