/*
 * Carries the expanded state of tree rows over a rebuild by remembering row keys, since the
 * records themselves may be replaced. The token marks a pending save, and only the restore that
 * brings it back uses the keys and ends it.
 */
#include "report/framework/ExpandedRowsKeeper.h"

#include <functional>

#include "report/framework/ITreeViewReportHandler.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportSaveToken.h"

using reportframework::ReportModel;
using reportframework::ReportRecord;

int CExpandedRowsKeeper::SaveExpandedReportRows(ReportModel& grid) {
  if (m_token != -1) return -1;
  m_keys.Clear();
  // Only visible rows are looked at, so an expanded row under a collapsed parent is not
  // remembered.
  for (const auto& row : grid.GetVisibleRows())
    if (row.record->IsExpanded()) m_keys.Add(m_owner ? m_owner->GetRowKey(*row.record) : 0);
  m_token = reportframework::NextSaveToken();
  return m_token;
}

void CExpandedRowsKeeper::RestoreExpandedReportRows(ReportModel& grid, int token) {
  if (token == -1 || token != m_token) return;
  const std::function<void(const ReportRecord&)> collapse = [&](const ReportRecord& parent) {
    for (int i = 0; i < parent.GetChildCount(); ++i) {
      ReportRecord* child = parent.GetChild(i);
      child->SetExpanded(false);
      collapse(*child);
    }
  };
  collapse(grid.GetRoot());
  // The top-level rows are a copy: expanding never reorders them, but the walk must not
  // depend on that.
  const std::vector<ReportRecord*> rows = grid.GetRows();
  for (ReportRecord* row : rows) Visit(*row);
  m_keys.Clear();
  m_token = -1;
}

void CExpandedRowsKeeper::Visit(ReportRecord& row) {
  if (m_keys.IsEmpty() || !m_owner) return;
  // Removing the key uses it up: with 7 saved once and two rows of key 7, only the first one
  // visited opens.
  if (!m_keys.Remove(m_owner->GetRowKey(row))) return;
  row.SetExpanded(true);
  const std::vector<ReportRecord*> children = row.GetChildRows();
  for (ReportRecord* child : children) {
    if (m_keys.IsEmpty()) break;
    Visit(*child);
  }
}
