#pragma once
// The companion of grids with expandable rows: a row's key is the item data of its first
// item (the key a foodlist column wrote there), and the keeper of the expanded rows.
#include "report/framework/ExpandedRowsKeeper.h"
#include "report/framework/ITreeViewReportHandler.h"

class CTreeViewReportHandler : public ITreeViewReportHandler {
 public:
  CTreeViewReportHandler() : m_keeper(this) {}
  CTreeViewReportHandler(const CTreeViewReportHandler&) = delete;
  CTreeViewReportHandler& operator=(const CTreeViewReportHandler&) = delete;

  // 0 when the record has no first item.
  int GetRowKey(const reportframework::ReportRecord& row) override;
  CExpandedRowsKeeper& GetExpandedRowsKeeper() override { return m_keeper; }

 private:
  CExpandedRowsKeeper m_keeper;
};
