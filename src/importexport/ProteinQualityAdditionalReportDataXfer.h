#pragma once
// The data of the protein quality report (data type 8): nine analysis rows that score the
// item's protein by its essential amino acids against the scoring pattern of the Dietary
// Reference Intakes of 2002 (ages of one year and over), and the document row.
#include "importexport/AdditionalReportDataXfer.h"

class CProteinQualityAdditionalReportDataXfer : public CAdditionalReportDataXfer {
 public:
  using CAdditionalReportDataXfer::CAdditionalReportDataXfer;

  // The nine rows, in the pattern's order, each described by the amino acid's name (the
  // pattern's own when the nutrient list lacks it): DisplayValue the milligrams of the amino
  // acid (with its partner) per gram of protein, "0" for an amount of 0; LabelValue the
  // reference; LabelPercent the whole percent of the reference. Without an amount of the
  // amino acid or its partner, or without protein above 0, DisplayValue and LabelPercent are
  // the no-data text.
  void WriteAnalysisRows(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                         CExportBaseFoodAnalysis& exporter) override;

  // The number a text starts with (a decimal number, blanks before it skipped); 0 for a text
  // that starts with none.
  static double LeadingNumber(const QString& text);

 protected:
  bool Transfer(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                CExportBaseFoodAnalysis& exporter, QString& errorText) override;
};
