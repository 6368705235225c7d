#include "report/documents/PersonDietReportHandler.h"

#include <memory>

#include "person/DietLog.h"
#include "person/Person.h"
#include "report/framework/ColumnHandler.h"
#include "report/framework/FoodlistCheckBoxColumnProperties.h"
#include "report/framework/FoodlistReport.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/ReportModel.h"
#include "settings/AppContext.h"
#include "settings/Preferences.h"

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
}

void CPersonDietReportHandler::FillRows(reportframework::IReportGrid& grid) {
  ReportModel& model = grid.GetModel();
  const int selected = GetFirstSelectedRowIndex(model);
  model.RemoveAllRecords();
  if (CPerson* person = GetPerson()) {
    // The preferences decide which rows days and meals get, in the window and on paper alike.
    const CPreferences& prefs = util::GetAppContext().GetPreferences();
    person->SetShowIntakeDays(prefs.GetShowPersonDays() == 1);
    person->SetShowMeals(prefs.GetShowPersonMeals() == 1);
    if (CPersonDietLog* log = person->GetDietLog())
      for (int i = 0; i < log->GetItemCount(); ++i)
        CFoodlistReport::AddFoodlistItemReportRecords(*this, model, log->GetItem(i), true, false, -1, nullptr);
  }
  grid.Populate();
  SelectRowAt(model, selected);
}
