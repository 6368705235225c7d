#pragma once
// The data of the dairy density report (data type 6), a recipe report: one detail row with the
// recipe's name and its fat (17), moisture (23) and serving weight (1001) as texts (the no-data
// text for a value the recipe lacks), and the document row.
#include "importexport/AdditionalReportDataXfer.h"

class CDairyDensityAdditionalReportDataXfer : public CAdditionalReportDataXfer {
 public:
  using CAdditionalReportDataXfer::CAdditionalReportDataXfer;

  // True when the row was written; false with the error text set for an exporter that is not
  // a recipe's. Database failures go on to the caller.
  bool WriteDairyDensityRow(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                            CExportBaseFoodAnalysis& exporter, QString& errorText);

 protected:
  bool Transfer(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                CExportBaseFoodAnalysis& exporter, QString& errorText) override;
};
