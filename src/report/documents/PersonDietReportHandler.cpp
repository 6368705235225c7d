#include "report/documents/PersonDietReportHandler.h"

#include <memory>

#include "food/FoodlistItem.h"
#include "person/DietLog.h"
#include "person/Person.h"
#include "report/framework/ColumnHandler.h"
#include "report/framework/FoodlistCheckBoxColumnProperties.h"
#include "report/framework/FoodlistReport.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/ReportModel.h"
#include "report/framework/TARQReportPaintManager.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

using reportframework::ReportModel;

CPerson* CPersonDietReportHandler::GetPerson() { return dynamic_cast<CPerson*>(GetDocumentObject()); }

void CPersonDietReportHandler::BuildColumns(reportframework::IReportGrid& grid) {
  ReportModel& model = grid.GetModel();
  const int token = SaveColumnWidths(model);
  model.ClearColumns();
  GetColumnHandler().ClearColumns();
  auto* columns = dynamic_cast<CColumnHandler*>(&GetColumnHandler());
  if (!columns || columns->AddColumn(model, std::make_unique<CIntakeItemCheckBoxColumnProperties>(), false, false,
                                     false, false) == -1) {
    DropColumnWidths(token);
    ShowColumnsFailed();
    return;
  }
  if (AddDocumentColumns(model, token)) RestoreColumnWidths(model, token);
  ShowDaysMark(model);
}

std::unique_ptr<CTARQReportPaintManager> CPersonDietReportHandler::CreatePaintManager() {
  std::unique_ptr<CTARQReportPaintManager> paint = CFoodlistDocumentReportControlHandler::CreatePaintManager();
  if (paint) paint->SetIcons(paint->CheckBoxIcons());
  return paint;
}

void CPersonDietReportHandler::ShowDaysMark(ReportModel& model) {
  reportframework::ReportColumn* box = model.FindColumn(0);
  if (!box) return;
  bool days = false, allCount = true;
  const CPerson* person = GetPerson();
  if (const CPersonDietLog* log = person ? person->GetDietLog() : nullptr)
    for (int i = 0; i < log->GetItemCount(); ++i) {
      const CFoodlistItem* day = log->GetItem(i);
      if (day->GetObjectKey().GetType() != ObjPersonIntake) continue;
      days = true;
      allCount = allCount && day->GetIncludeInAnalysis();
    }
  box->SetIconIndex(days && allCount ? CTARQReportPaintManager::kIconChecked : CTARQReportPaintManager::kIconUnchecked);
}

void CPersonDietReportHandler::FillRows(reportframework::IReportGrid& grid) {
  ReportModel& model = grid.GetModel();
  const int selected = GetFirstSelectedRowIndex(model);
  model.RemoveAllRecords();
  if (CPerson* person = GetPerson()) {
    // The preferences decide which rows days and meals get, in the window and on paper alike.
    const CPreferences& prefs = util::Preferences();
    person->SetShowIntakeDays(prefs.GetShowPersonDays() == 1);
    person->SetShowMeals(prefs.GetShowPersonMeals() == 1);
    if (CPersonDietLog* log = person->GetDietLog())
      for (int i = 0; i < log->GetItemCount(); ++i)
        CFoodlistReport::AddFoodlistItemReportRecords(*this, model, log->GetItem(i), true, false, -1, nullptr);
  }
  ShowDaysMark(model);
  grid.Populate();
  SelectRowAt(model, selected);
}
