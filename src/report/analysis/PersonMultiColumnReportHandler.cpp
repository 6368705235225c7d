#include "report/analysis/PersonMultiColumnReportHandler.h"

#include "app/TARQDocument.h"
#include "food/NutrientFormatOption.h"
#include "person/DietLog.h"
#include "person/Person.h"
#include "report/framework/NutrientListColumnProperties.h"
#include "windowbase/TARQView.h"

CPersonMultiColumnReportHandler::CPersonMultiColumnReportHandler(int columnFlags)
    : CFoodlistDocumentMultiColumnReportHandler(columnFlags) {}

const CPerson* CPersonMultiColumnReportHandler::GetPerson() const {
  return dynamic_cast<const CPerson*>(m_document.GetPerson());
}

bool CPersonMultiColumnReportHandler::AddColumnGroup(reportframework::ReportModel& grid) {
  return AddNameColumn(grid) && AddGroupColumn(grid, std::make_unique<CNutrientListValueColumnProperties>(*this)) &&
         (HasProfile() != 1 || AddRecommendationColumns(grid));
}

int CPersonMultiColumnReportHandler::HasProfile() {
  CBaseFoodInterface* person = m_document.GetPerson();
  return person && person->IsValid() ? 1 : 0;
}

QString CPersonMultiColumnReportHandler::GetProfileName() {
  const CTARQDocument* document = m_document.GetDocument();
  return document ? CTARQView::BuildCaptionName(*document) : QString();
}

double CPersonMultiColumnReportHandler::GetAverageValue(int nutrientKey) const {
  const CPerson* person = GetPerson();
  const CPersonDietLog* log = person ? person->GetDietLog() : nullptr;
  if (!log || log->GetItemCount() == 0) return -1.0;
  return log->GetAverageNutrientValue(nutrientKey, CNutrientFormatOption::kStoredElseComputed);
}

double CPersonMultiColumnReportHandler::GetNutrientValue(int nutrientKey, bool& stored, bool& missing) const {
  stored = missing = false;
  return GetAverageValue(nutrientKey);
}

double CPersonMultiColumnReportHandler::GetAnalysisValue(int nutrientKey, bool& override) const {
  override = false;
  return GetAverageValue(nutrientKey);
}

double CPersonMultiColumnReportHandler::GetRecommendation(int nutrientKey) const {
  const CPerson* person = GetPerson();
  return person ? person->GetRecommendation(nutrientKey, RecommendUserElseCalculated) : -1.0;
}
