/*
 * Supplies the bar graph with a person's figures, looking the person up through the document
 * handler at each call: values are diet log averages, while recommendations and EARs belong to the
 * person.
 */
#include "report/analysis/PersonBarGraphReportHandler.h"

#include "person/Person.h"
#include "report/analysis/AnalysisGrid.h"
#include "report/framework/NutrientListColumnProperties.h"

const CPerson* CPersonBarGraphReportHandler::GetPerson() const {
  return dynamic_cast<const CPerson*>(m_document.GetPerson());
}

double CPersonBarGraphReportHandler::GetEAR(int nutrientKey) const {
  const CPerson* person = GetPerson();
  // An object that is not a CPerson gives the same -1 as no person.
  return person ? person->GetEARRecommendation(nutrientKey) : -1.0;
}

std::unique_ptr<IColumnProperties> CPersonBarGraphReportHandler::CreateValueColumn() {
  return std::make_unique<CNutrientListValueColumnProperties>(*this);
}

double CPersonBarGraphReportHandler::GetAnalysisValue(int nutrientKey, bool& stored) const {
  // An average over days is not flagged as a stored value.
  stored = false;
  return reportanalysis::GetDietLogAverage(GetPerson(), nutrientKey);
}

double CPersonBarGraphReportHandler::GetRecommendation(int nutrientKey) const {
  return reportanalysis::GetPersonRecommendation(GetPerson(), nutrientKey);
}
