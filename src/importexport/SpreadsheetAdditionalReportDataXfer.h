#pragma once
// The data of the spreadsheet report (data type 1): a header row naming each column (a
// nutrient or a field of the exporter's key list) and its type, the document's detail rows and
// its document row.
#include "importexport/AdditionalReportDataXfer.h"

class CSpreadsheetAdditionalReportDataXfer : public CAdditionalReportDataXfer {
 public:
  using CAdditionalReportDataXfer::CAdditionalReportDataXfer;

  // The ReportHeader row: ColumnCount the number of keys (not capped); for the first 160 a
  // caption and a type: a nutrient's abbreviated name with its unit and type 0, a field's
  // description and data type, "Undefined" and -1 for a field no list knows.
  void WriteReportHeader(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                         CExportBaseFoodAnalysis& exporter);

 protected:
  bool Transfer(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                CExportBaseFoodAnalysis& exporter, QString& errorText) override;
};
