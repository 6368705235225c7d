#pragma once
// The data of the single nutrient report (data type 3): the report's one nutrient (the first of
// the exporter's nutrient keys) as an analysis row, the item's foods with their amounts of it as
// detail rows, and the document row.
#include "importexport/AdditionalReportDataXfer.h"
#include "importexport/DocReportDataXfer.h"

class CSingleNutrientAdditionalReportDataXfer : public CAdditionalReportDataXfer {
 public:
  using CAdditionalReportDataXfer::CAdditionalReportDataXfer;

 protected:
  bool Transfer(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                CExportBaseFoodAnalysis& exporter, QString& errorText) override {
    ClearReportRows(conn, keys);
    WriteAnalysisRows(conn, keys, exporter);
    if (!GetDocXfer().WriteDetailRows(conn, keys, exporter, errorText)) return false;
    GetDocXfer().WriteDocumentRow(conn, keys, exporter);
    return true;
  }
};
