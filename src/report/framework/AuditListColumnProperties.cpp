#include "report/framework/AuditListColumnProperties.h"

#include "report/framework/ReportRecordItem.h"
#include "util/DateText.h"
#include "util/DisplayTexts.h"

void CAuditListColumnProperties::FillRecordItem(const CAuditEntry& entry, reportframework::ReportRecordItem& item) {
  std::unique_ptr<IColumnItemProperties> cell = CreateItemProperties(entry);
  if (!cell) return;
  ApplyItemProperties(item, *cell, false);
  item.SetItemData(GetDateSortValue(entry.GetModifyDate()));
}

// UTCToLocalTime already turns a local time before 1900 into 12 December 1900.
QString CAuditListDateColumnItemProperties::GetText() const {
  return FormatDateText(UTCToLocalTime(GetEntry().GetModifyDate()), QStringLiteral("%m/%d/%Y"));
}

QString CAuditListTimeColumnItemProperties::GetText() const {
  return FormatDateText(UTCToLocalTime(GetEntry().GetModifyDate()), QStringLiteral("%I:%M %p"));
}
