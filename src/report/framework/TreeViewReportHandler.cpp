/*
 * Narrows the item data of a row's first item to the int key that identifies the row.
 */
#include "report/framework/TreeViewReportHandler.h"

#include "report/framework/ReportRecord.h"
#include "report/framework/ReportRecordItem.h"

int CTreeViewReportHandler::GetRowKey(const reportframework::ReportRecord& row) {
  const reportframework::ReportRecordItem* item = row.GetItem(0);
  return item ? static_cast<int>(item->GetItemData()) : 0;
}
