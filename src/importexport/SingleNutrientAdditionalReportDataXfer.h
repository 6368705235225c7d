#pragma once
// The data of the single nutrient report (data type 3): the document row only.
#include "importexport/AdditionalReportDataXfer.h"
#include "importexport/DocReportDataXfer.h"

class CSingleNutrientAdditionalReportDataXfer : public CAdditionalReportDataXfer {
 public:
  using CAdditionalReportDataXfer::CAdditionalReportDataXfer;

 protected:
  bool Transfer(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                CExportBaseFoodAnalysis& exporter, QString&) override {
    ClearReportRows(conn, keys);
    GetDocXfer().WriteDocumentRow(conn, keys, exporter);
    return true;
  }
};
