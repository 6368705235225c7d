#include "report/framework/AuditReportHandler.h"

#include <memory>

#include "food/AuditTrail.h"
#include "food/BaseFoodInterface.h"
#include "report/framework/AuditListColumnProperties.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportRecord.h"
#include "settings/Product.h"
#include "util/DateText.h"

bool CAuditReportHandler::IsShown() { return util::Product().IsAuditTrailEnabled(); }

void CAuditReportHandler::BuildColumns(reportframework::IReportGrid& grid) {
  reportframework::ReportModel& model = grid.GetModel();
  model.ClearColumns();
  GetColumnHandler().ClearColumns();
  auto* columns = dynamic_cast<CColumnHandler*>(&GetColumnHandler());
  const auto add = [&](std::unique_ptr<IColumnProperties> column, bool autoSize) {
    if (columns && columns->AddColumn(model, std::move(column), autoSize, false, false, true) != -1) return true;
    ShowColumnsFailed();
    return false;
  };
  if (!add(std::make_unique<CAuditListDateColumnProperties>(), false)) return;
  if (!add(std::make_unique<CAuditListTimeColumnProperties>(), false)) return;
  if (!add(std::make_unique<CAuditListOwnerColumnProperties>(), true)) return;
  add(std::make_unique<CAuditListCommentColumnProperties>(), true);
}

void CAuditReportHandler::FillRows(reportframework::IReportGrid& grid) {
  reportframework::ReportModel& model = grid.GetModel();
  model.RemoveAllRecords();
  CBaseFoodInterface* object = GetDocumentObject();
  const CAuditList* trail = object ? object->GetAuditHandler().GetAuditList() : nullptr;
  if (!trail) return;
  for (int i = 0; i < trail->GetCount(); ++i) {
    const CAuditEntry& entry = trail->GetAt(i);
    const SYSTEMTIME local = UTCToLocalTime(entry.GetModifyDate());
    reportframework::ReportRecord* record = model.AddRecord();
    record->AddItem(QString::asprintf("%02d/%02d/%04d", local.wMonth, local.wDay, local.wYear));
    for (int j = 0; j < GetColumnCount(); ++j) {
      reportframework::ReportRecordItem* item = j == 0 ? record->GetItem(0) : record->AddItem();
      if (auto* column = dynamic_cast<CAuditListColumnProperties*>(GetColumnProperties(j)))
        column->FillRecordItem(entry, *item);
    }
  }
}
