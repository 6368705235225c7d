#pragma once
// The rows of an additional report that describe its document's item: the document row, the
// detail rows of its foods and, for a recipe, the texts of its label. The recipe and the person
// transfers fill them from the document's analysis exporter, so a report shows the item's
// values as an export of it would. A transfer holds no state; the additional-report transfers
// (CAdditionalReportDataXfer) decide which rows to write.
#include <QString>

#include "database/PersistReportTables.h"

class CExportBaseFoodAnalysis;

class CDocReportDataXfer {
 public:
  CDocReportDataXfer() = default;
  CDocReportDataXfer(const CDocReportDataXfer&) = delete;
  CDocReportDataXfer& operator=(const CDocReportDataXfer&) = delete;
  virtual ~CDocReportDataXfer() = default;

  // The ReportLabel row; nothing for an item without a label.
  virtual void WriteLabelRow(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                             CExportBaseFoodAnalysis& exporter);
  // The ReportDetails rows of the item's foods; true when written. A failure is caught: the
  // error text becomes the data-access failure's text ("Unknown CAPIException" when it has
  // none) or "Unknown exception", and the answer is false.
  virtual bool WriteDetailRows(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                               CExportBaseFoodAnalysis& exporter, QString& errorText);
  // The ReportDocumentRecipe or ReportDocumentPerson row.
  virtual void WriteDocumentRow(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                                CExportBaseFoodAnalysis& exporter) = 0;
  // CPersist::kRecipeDocument or CPersist::kPersonDocument.
  virtual int GetDocumentType() const = 0;

 protected:
  // The rows themselves; failures go on to WriteDetailRows.
  virtual void WriteDetails(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                            CExportBaseFoodAnalysis& exporter) = 0;
};

// The error text of a failed report transfer: the data-access failure's text, "Unknown
// CAPIException" when it has none, "Unknown exception" for any other failure. Call it inside a
// catch block.
QString CurrentReportFailureText();
