#pragma once
// The data of the bar graph report (data type 5): the analysis rows of the report's nutrients, the
// document row and the label row.
#include "importexport/AdditionalReportDataXfer.h"

class CBarGraphAdditionalReportDataXfer : public CAdditionalReportDataXfer {
 public:
  using CAdditionalReportDataXfer::CAdditionalReportDataXfer;

 protected:
  bool Transfer(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                CExportBaseFoodAnalysis& exporter, QString&) override {
    TransferAnalysis(conn, keys, exporter);
    return true;
  }
};
