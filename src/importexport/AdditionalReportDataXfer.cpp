/*
 * Writes the database rows of one report in a single transaction. TransferData builds the row
 * keys, runs Transfer and commits or rolls back by its result; an exception becomes false with a
 * text for the caller to show. Transfer replaces the analysis rows itself and leaves the document
 * and label rows to DocXfer, which also supplies the document type in the keys.
 */
#include "importexport/AdditionalReportDataXfer.h"

#include <cstdint>

#include "database/Transaction.h"
#include "importexport/DocReportDataXfer.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportWriters.h"
#include "importexport/ReportAnalysisRow.h"
#include "reference/ReferenceLists.h"

bool CAdditionalReportDataXfer::TransferData(const daxLayer::ConnectionPtr& conn, int dataType, int reportKey,
                                             int ownerKey, CExportBaseFoodAnalysis& exporter, QString& errorText) {
  if (!conn) {
    errorText = QStringLiteral("No database connection.");
    return false;
  }
  const CPersist::ReportRowKeys keys{reportKey, ownerKey, dataType, GetReportDocumentType()};
  // Remembered so that a failure unwinds only what was begun here: for a caller already at level
  // 1, the loop below stops at 1 and leaves its transaction open.
  const int level = conn->TransactionLevel();
  try {
    daxLayer::CTransaction transaction(conn);
    const bool done = Transfer(conn, keys, exporter, errorText);
    if (done)
      transaction.Commit();
    else
      transaction.RollbackOrThrow();
    return done;
  } catch (...) {
    // Taken before rolling back, so the text tells of the first failure; an error from the roll
    // back itself is swallowed.
    errorText = CurrentReportFailureText();
    try {
      while (conn->TransactionLevel() > level) conn->RollbackTrans();
    } catch (...) {}
    return false;
  }
}

void CAdditionalReportDataXfer::ClearReportRows(const daxLayer::ConnectionPtr& conn,
                                                const CPersist::ReportRowKeys& keys) {
  CPersist::ClearReportRows(conn, keys);
}

void CAdditionalReportDataXfer::WriteAnalysisRows(const daxLayer::ConnectionPtr& conn,
                                                  const CPersist::ReportRowKeys& keys,
                                                  CExportBaseFoodAnalysis& exporter) {
  const CLongVector* fieldKeys = exporter.GetOptions()->GetFieldKeys();
  for (int i = 0; fieldKeys && i < fieldKeys->GetCount(); ++i) {
    const int key = fieldKeys->GetAt(i);
    // The options' list also carries general fields, which get no analysis row. Without a list no
    // rows are written at all.
    if (!IsNutrientFieldKey(key)) continue;
    ReportAnalysisRow row(GetNutrientInfo(key));
    FillReportAnalysisRow(exporter, row);
    CPersist::ReportAnalysisRecord record;
    record.description = row.Nutrient.GetNameWithUnit();
    record.nutrientKey = row.Nutrient.GetNutrientKey();
    record.nutrientType = row.NutrientType;
    record.displayValue = row.DisplayValue;
    record.per100gValue = row.Per100gValue;
    record.labelValue = row.LabelValue;
    record.labelPercent = row.LabelPercent;
    record.rdi = row.RDI;
    record.percentRdi = row.PercentRDI;
    CPersist::InsertReportRow(conn, keys, record);
  }
}

bool CAdditionalReportDataXfer::Transfer(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                                         CExportBaseFoodAnalysis& exporter, QString&) {
  // Clearing first makes a second run replace the rows instead of adding to them; within the
  // transaction, a later failure brings the old rows back.
  ClearReportRows(conn, keys);
  WriteAnalysisRows(conn, keys, exporter);
  DocXfer->WriteDocumentRow(conn, keys, exporter);
  DocXfer->WriteLabelRow(conn, keys, exporter);
  return true;
}

int CAdditionalReportDataXfer::GetReportDocumentType() const { return DocXfer->GetDocumentType(); }

int MakeReportKey(int itemKey, int dataType) {
  // Added as unsigned, so a sum past the int range wraps instead of being undefined. Different
  // pairs can share a key: 100 with type 7 and 103 with type 4 both give 107, and ReportRowKeys
  // holds the data type beside it.
  return static_cast<int>(static_cast<std::uint32_t>(itemKey) + static_cast<std::uint32_t>(dataType));
}
