/*
 * Orders two grid records by walking the model's effective sort order until one column decides.
 */
#include "report/framework/CompareReportRows.h"

#include "report/framework/ReportModel.h"
#include "util/NumberText.h"

using reportframework::ReportRecord;
using reportframework::ReportRecordItem;

int CompareReportRows(const reportframework::ReportModel& model, const ReportRecord& a, const ReportRecord& b) {
  // Without this, a record compared with itself would reach the index fallback and answer -1.
  if (&a == &b) return 0;
  for (const reportframework::ReportSortColumn& entry : model.GetEffectiveSortOrder()) {
    const ReportRecordItem* itemA = a.GetItem(entry.itemIndex);
    const ReportRecordItem* itemB = b.GetItem(entry.itemIndex);
    if (!itemA || !itemB) continue;
    // A priority of -1 means none, yet it still counts when the other item has one: 2 against -1
    // gives 3, so the item without a priority goes first.
    if (itemA->GetSortPriority() != -1 || itemB->GetSortPriority() != -1) {
      const int r = itemA->GetSortPriority() - itemB->GetSortPriority();
      if (r != 0) return r;
      continue;
    }
    int r = 0;
    double numberA = 0, numberB = 0;
    if (TextToDouble(itemA->GetCaption(), numberA) && TextToDouble(itemB->GetCaption(), numberB))
      r = numberA > numberB ? 1 : (numberA < numberB ? -1 : 0);
    else
      r = itemA->Compare(*itemB);
    if (r != 0) return entry.increasing ? r : -r;
  }
  // A tie on every sort column falls back to the record order.
  return a.GetIndex() > b.GetIndex() ? 1 : -1;
}
