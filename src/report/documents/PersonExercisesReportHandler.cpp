#include "report/documents/PersonExercisesReportHandler.h"

#include <QStringList>
#include <memory>
#include <vector>

#include "person/ExerciseList.h"
#include "person/Person.h"
#include "report/analysis/AnalysisGrid.h"
#include "report/documents/ExerciseListReport.h"
#include "report/framework/ColumnHandler.h"
#include "report/framework/ExerciseListColumnProperties.h"
#include "report/framework/FoodlistDocumentReportControlHandler.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportRecord.h"
#include "util/DisplayTexts.h"

using reportframework::ReportModel;

const QString CPersonExercisesReportHandler::kAverageCaption = QStringLiteral("Average");

CPerson* CPersonExercisesReportHandler::GetPerson() { return dynamic_cast<CPerson*>(GetDocumentObject()); }

double CPersonExercisesReportHandler::GetBMR() {
  const CPerson* person = GetPerson();
  return person ? person->GetProfile().GetBMR() : 0.0;
}

void CPersonExercisesReportHandler::BuildColumns(reportframework::IReportGrid& grid) {
  ReportModel& model = grid.GetModel();
  const int token = SaveColumnWidths(model);
  model.ClearColumns();
  GetColumnHandler().ClearColumns();
  const double bmr = GetBMR();
  std::vector<std::unique_ptr<CExerciseListColumnProperties>> made;
  made.push_back(std::make_unique<CExerciseListItemNameColumnProperties>());
  made.push_back(std::make_unique<CExerciseListItemMetsColumnProperties>());
  made.push_back(std::make_unique<CExerciseListItemDurationColumnProperties>());
  made.push_back(std::make_unique<CExerciseListItemREECaloriesColumnProperties>(bmr));
  made.push_back(std::make_unique<CExerciseListItemActivityCaloriesColumnProperties>(bmr));
  made.push_back(std::make_unique<CExerciseListItemTotalCaloriesColumnProperties>(bmr));
  auto* columns = dynamic_cast<CColumnHandler*>(&GetColumnHandler());
  for (auto& column : made) {
    if (!columns || columns->AddColumn(model, std::move(column), false, true, false, true) == -1) {
      DropColumnWidths(token);
      ShowColumnsFailed();
      return;
    }
  }
  RestoreColumnWidths(model, token);
}

void CPersonExercisesReportHandler::FillRows(reportframework::IReportGrid& grid) {
  ReportModel& model = grid.GetModel();
  const int selected = CFoodlistDocumentReportControlHandler::GetFirstSelectedRowIndex(model);
  model.RemoveAllRecords();
  CPerson* person = GetPerson();
  if (CExerciseLog* log = person ? person->GetExerciseLog() : nullptr) {
    CExerciseListReport::AddExerciseListRows(*this, model, nullptr, *log);
    const int days = log->GetItemCount();
    if (days > 0) {
      // The log's totals hold only the positive values of its entries.
      const double bmr = GetBMR();
      const double mets = log->GetMETs() / days;
      const int minutes = log->GetDuration() / days;
      const QStringList captions{
          kAverageCaption,
          FormatNumberOrNoData(mets, -1, false),
          mets > 0 ? FormatMinutesSeconds(minutes) : GetNoDataString(),
          FormatNumberOrNoData(log->GetREECalories(bmr) / days, -1, false),
          FormatNumberOrNoData(log->GetActivityCalories(bmr) / days, -1, false),
          FormatNumberOrNoData(log->GetTotalCalories(bmr) / days, -1, false),
      };
      reportanalysis::AddSummaryRow(model, captions)->SetEditable(false);
    }
  }
  grid.Populate();
  CFoodlistDocumentReportControlHandler::SelectRowAt(model, selected);
}
