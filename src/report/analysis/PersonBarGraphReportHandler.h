#pragma once
// The bar graph of a person (section 16): the diet log's average per included day against the
// person's recommendations, assessed against the person's EARs where the application offers it.
#include "report/analysis/BarGraphReportHandler.h"
#include "report/framework/ReportPersonDocumentHandler.h"

class CPerson;

class CPersonBarGraphReportHandler : public CBarGraphReportHandler {
 public:
  static constexpr int kSectionId = 16;

  CReportDocumentHandler& GetDocumentHandler() override { return m_document; }
  // The person's EAR of the nutrient; -1 for none.
  double GetEAR(int nutrientKey) const override;
  int SupportsDietAdequacy() const override { return 1; }
  // "Value".
  std::unique_ptr<IColumnProperties> CreateValueColumn() override;

  // The diet log's average per included day; -1 without a diet log.
  double GetAnalysisValue(int nutrientKey, bool& stored) const override;
  // The person's recommendation (the user's value when set, else the calculated one).
  double GetRecommendation(int nutrientKey) const override;

 private:
  const CPerson* GetPerson() const;

  CReportPersonDocumentHandler m_document;
};
