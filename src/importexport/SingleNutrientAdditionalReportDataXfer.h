#pragma once
// The data of the single nutrient report (data type 3): the report's one nutrient (the first of
// the exporter's nutrient keys) as an analysis row, the foods with their amounts of it as detail
// rows, and the document row. The detail rows stand on the single nutrient window's basis: a
// recipe's items for one serving (a copy without its yield adjustments, scaled to one serving
// as served), a person's foods of the included days.
#include "importexport/AdditionalReportDataXfer.h"
#include "importexport/DocReportDataXfer.h"

class CSingleNutrientAdditionalReportDataXfer : public CAdditionalReportDataXfer {
 public:
  using CAdditionalReportDataXfer::CAdditionalReportDataXfer;

 protected:
  bool Transfer(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                CExportBaseFoodAnalysis& exporter, QString& errorText) override;
};
