/*
 * Fills the multi-column report from one person, who serves both as the source of the values and
 * as the profile they are compared with. The averages come from the diet log and the
 * recommendations from the person, each through a shared helper.
 */
#include "report/analysis/PersonMultiColumnReportHandler.h"

#include "app/TARQDocument.h"
#include "person/Person.h"
#include "report/analysis/AnalysisGrid.h"
#include "report/framework/NutrientListColumnProperties.h"
#include "windowbase/TARQView.h"

CPersonMultiColumnReportHandler::CPersonMultiColumnReportHandler(int columnFlags)
    : CFoodlistDocumentMultiColumnReportHandler(columnFlags) {}

const CPerson* CPersonMultiColumnReportHandler::GetPerson() const {
  return dynamic_cast<const CPerson*>(m_document.GetPerson());
}

bool CPersonMultiColumnReportHandler::AddColumnGroup(reportframework::ReportModel& grid) {
  // The chain stops at the first group that fails and returns false. Without a valid person it
  // ends after the value column and still returns true, so the report then shows averages alone.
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

double CPersonMultiColumnReportHandler::GetNutrientValue(int nutrientKey, bool& stored, bool& missing) const {
  // Both flags are cleared on each call, so the caller never reads what they held before.
  stored = missing = false;
  return reportanalysis::GetDietLogAverage(GetPerson(), nutrientKey);
}

double CPersonMultiColumnReportHandler::GetAnalysisValue(int nutrientKey, bool& override) const {
  override = false;
  return reportanalysis::GetDietLogAverage(GetPerson(), nutrientKey);
}

double CPersonMultiColumnReportHandler::GetRecommendation(int nutrientKey) const {
  return reportanalysis::GetPersonRecommendation(GetPerson(), nutrientKey);
}
