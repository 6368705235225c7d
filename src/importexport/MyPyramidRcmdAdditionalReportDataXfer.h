#pragma once
// The data of the MyPlate recommendation report (data type 7): one ReportDetails row per
// MyPlate food group (CMyPyramidInfo) with ready-made texts and bar lengths, comparing the
// item's daily amount of the group with the food pattern of the item's energy recommendation,
// and the document row.
//
// The application runs this kind in passes: a person's report once; a recipe's report first
// with the recipe's document transfer, then again as the profile pass (profilePass true) with a
// person document transfer and the exporter of the recipe's compare-to profile, which deletes
// the report's person and analysis rows and writes the profile's person row beside the recipe's
// group rows (keyed as the recipe's report, so that the report finds them).
//
// The report differs from the MyPlate window on purpose: the bars are measured against the
// largest recommendation only (the window takes the intakes too), the percentage (Col2) is not
// capped, and there is no 2000 kcal stand-in for a profile without an energy recommendation:
// no energy (-1) gives the first pattern.
#include "importexport/AdditionalReportDataXfer.h"

class CMyPyramidRcmdAdditionalReportDataXfer : public CAdditionalReportDataXfer {
 public:
  static const QString kComponent;

  CMyPyramidRcmdAdditionalReportDataXfer(CDocReportDataXfer* docXfer, bool profilePass)
      : CAdditionalReportDataXfer(docXfer), ProfilePass(profilePass) {}

  bool IsProfilePass() const { return ProfilePass; }

  // The five group rows, row types 0 to 4 in group order, cells Col1 to Col8: the group name +
  // " Intake", the percent of the recommendation ("%d"), the intake bar ("%i", 0 to 100), the
  // intake text (amount, "0" when missing, and unit), the group name + " Recommended", the
  // recommendation bar, the recommended amount and unit, and the energy ("%f"). True when all
  // five were saved; false with the error text of the failure.
  bool WritePyramidRows(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                        CExportBaseFoodAnalysis& exporter, QString& errorText);

 protected:
  // The report's own pass: clear, the group rows, then the person and analysis rows deleted and
  // the document row written. The profile pass: only the last two steps.
  bool Transfer(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                CExportBaseFoodAnalysis& exporter, QString& errorText) override;
  // The profile pass writes into the recipe's report.
  int GetReportDocumentType() const override;

 private:
  bool ProfilePass;
};
