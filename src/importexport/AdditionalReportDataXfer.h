#pragma once
// The data of one additional report: before the report is shown, its earlier rows are cleared
// and the rows of its kind (the report file's data type, 1 to 8) and of its document are
// written to the report tables. CAdditionalReportDataXfer is the base of the kinds; it clears a
// report's rows and writes the analysis rows that several kinds share.
//
// A transfer runs in one transaction (a savepoint inside an open one): a failure rolls back
// everything it wrote, so the previous run's rows stay, and TransferData answers false with the
// failure's text.
#include <QString>

#include "database/PersistReportTables.h"

class CDocReportDataXfer;
class CExportBaseFoodAnalysis;

class CAdditionalReportDataXfer {
 public:
  // The document's transfer is used, never owned.
  explicit CAdditionalReportDataXfer(CDocReportDataXfer* docXfer) : DocXfer(docXfer) {}
  CAdditionalReportDataXfer(const CAdditionalReportDataXfer&) = delete;
  CAdditionalReportDataXfer& operator=(const CAdditionalReportDataXfer&) = delete;
  virtual ~CAdditionalReportDataXfer() = default;

  // The whole transfer of one report, keyed by the report key (the item's key plus the data
  // type, MakeReportKey), the owner (the current login's key, from the application), the data
  // type and the document's type. False when it failed: the error text is then the reason
  // ("Unknown CAPIException" for a data-access failure without text, "Unknown exception" for
  // any other failure) and nothing of the run is kept.
  bool TransferData(const daxLayer::ConnectionPtr& conn, int dataType, int reportKey, int ownerKey,
                    CExportBaseFoodAnalysis& exporter, QString& errorText);

  // One ReportAnalysis row per nutrient key of the exporter's key list (keys below 10,000 or
  // above 2,000,000), in list order.
  virtual void WriteAnalysisRows(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                                 CExportBaseFoodAnalysis& exporter);
  // Deletes the report's rows from the seven tables.
  static void ClearReportRows(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys);

 protected:
  // The kind's steps, inside the transaction; false with the error text set for a failure of
  // its own. These are the steps of the analysis, recipe card and bar graph kinds: clear,
  // analysis rows, document row, label row.
  virtual bool Transfer(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                        CExportBaseFoodAnalysis& exporter, QString& errorText);
  CDocReportDataXfer& GetDocXfer() const { return *DocXfer; }
  // The document type of the report's rows: the document transfer's, unless a kind writes
  // another item's rows into an item's report.
  virtual int GetReportDocumentType() const;

 private:
  CDocReportDataXfer* DocXfer;
};

// The report key of an item's report of a data type: the item's key plus the data type, in
// 32-bit arithmetic that wraps instead of overflowing.
int MakeReportKey(int itemKey, int dataType);
