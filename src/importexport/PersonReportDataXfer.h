#pragma once
// The document rows of a person report: the person's profile row and one detail row per food
// of the diet-log days included in the analysis (a recipe eaten gives a row per component of the
// amount eaten, then a row per yield of the recipe, so that its rows add up to it; a recipe whose
// values are its own, which its components do not hold, gives one row of them).
#include "importexport/DocReportDataXfer.h"

class CFoodlistItem;
class ReportDetailsRow;
class ExportFormatOptions;

class CPersonReportDataXfer : public CDocReportDataXfer {
 public:
  void WriteDocumentRow(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                        CExportBaseFoodAnalysis& exporter) override;
  int GetDocumentType() const override { return CPersist::kPersonDocument; }

  // The text of the days a person report shows: "All Days" when every day is included (also
  // for no day), "n of m Days" for several, the day's name for one, empty for none.
  static QString DaysShownText(int includedDays, int days, const QString& includedDayName);
  // Under a year the whole months (at least 1) and " mo.", else the years (two decimals under
  // five) and " yrs."; empty for an age that is not set.
  static QString AgeText(double years);

 protected:
  void WriteDetails(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                    CExportBaseFoodAnalysis& exporter) override;

 private:
  // Where a food row belongs: the person's, the day's and the meal's names.
  struct RowPlace {
    QString person;
    QString day;
    QString meal;
  };
  // One row for a food, or for one component of a food that is a recipe (component non-null).
  static void WriteFoodRow(const daxLayer::ConnectionPtr& conn, ReportDetailsRow& row, const RowPlace& place,
                           CFoodlistItem& food, CFoodlistItem* component, const ExportFormatOptions& options,
                           bool commonName);
  // After the components of a recipe eaten, the rows of its yields, as the spreadsheet window
  // shows them, so that the rows add up to the recipe eaten (row type 2, the order given): the
  // caption as Component, the yield's number and unit in the quantity and measure columns, and
  // in each nutrient column what the yield takes from the amount eaten.
  static void WriteYieldRows(const daxLayer::ConnectionPtr& conn, ReportDetailsRow& row, const RowPlace& place,
                             const CFoodlistItem& food, int order, const ExportFormatOptions& options, bool commonName);
};
