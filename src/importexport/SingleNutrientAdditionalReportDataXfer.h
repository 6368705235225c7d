#pragma once
// The data of the single nutrient report (data type 3): the report's one nutrient (the first of
// the exporter's nutrient keys) as an analysis row, the foods with their amounts of it as detail
// rows, and the document row. The detail rows are the single nutrient window's, from the one list
// of rows and Total it shows (singlenutrient::Report, food/SingleNutrientRows.h): a recipe's items
// for one serving (a copy without its own yield adjustments, scaled to one serving as served)
// sorted by the nutrient, a person's foods of the included days (a recipe eaten as the components
// of the amount eaten); each row holds Col1 the quantity, Col2 the measure, Col3 the amount and
// Col4 the share of the window's whole, worked out from the values, not from the rounded amounts.
// After a recipe's foods, its yield rows that change the nutrient (row type 2: the caption as
// Component, Col1 the yield's number, Col2 its unit, Col3 the change, Col4 its share), so that the
// amounts add up to the whole and the shares to 100 %. A recipe with yield adjustments of its own,
// which the rows leave out, ends with the window's Total (row type 3: its caption, which says so,
// as Component, Col3 the whole), so that a reader sees why the rows add up to less or more than
// the value per serving.
#include "importexport/AdditionalReportDataXfer.h"
#include "importexport/DocReportDataXfer.h"

class CSingleNutrientAdditionalReportDataXfer : public CAdditionalReportDataXfer {
 public:
  using CAdditionalReportDataXfer::CAdditionalReportDataXfer;

 protected:
  bool Transfer(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                CExportBaseFoodAnalysis& exporter, QString& errorText) override;
};
