/*
 * Writes the rows of one spreadsheet report in a fixed order: old rows cleared, then the header
 * built from the exporter's field keys, then the detail rows and the document row, both left to
 * the shared document transfer.
 */
#include "importexport/SpreadsheetAdditionalReportDataXfer.h"

#include "importexport/DocReportDataXfer.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportWriters.h"
#include "importexport/ReportDetailsRow.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"

void CSpreadsheetAdditionalReportDataXfer::WriteReportHeader(const daxLayer::ConnectionPtr& conn,
                                                             const CPersist::ReportRowKeys& keys,
                                                             CExportBaseFoodAnalysis& exporter) {
  QVector<ReportCell> columns;
  const CLongVector* fieldKeys = exporter.GetOptions()->GetFieldKeys();
  // A null key list counts as an empty one: the header row is still inserted, with column count 0
  // and no captions.
  for (int i = 0; fieldKeys && i < fieldKeys->GetCount(); ++i) {
    const int key = fieldKeys->GetAt(i);
    if (IsNutrientFieldKey(key)) {
      columns << ReportCell(GetNutrientInfo(key).GetAbbreviatedNameWithUnit(), 0);
    } else {
      const CVDFieldInfo info = FindFieldInfo(key);
      columns << ReportCell(info.GetFieldDesc(), info.GetFieldDataType());
    }
  }
  CPersist::ReportHeaderRecord record;
  // Taken before the cap below: 170 keys give a count of 170 but 160 captions and types, entry j
  // of both describing key j.
  record.columnCount = static_cast<int>(columns.size());
  for (int j = 0; j < columns.size() && j < CPersist::kReportCellColumns; ++j) {
    record.captions << columns[j].GetText();
    record.types << columns[j].GetDataType();
  }
  CPersist::InsertReportRow(conn, keys, record);
}

bool CSpreadsheetAdditionalReportDataXfer::Transfer(const daxLayer::ConnectionPtr& conn,
                                                    const CPersist::ReportRowKeys& keys,
                                                    CExportBaseFoodAnalysis& exporter, QString& errorText) {
  ClearReportRows(conn, keys);
  WriteReportHeader(conn, keys, exporter);
  // A failure here ends the transfer without a document row; the header row already inserted is
  // not removed here.
  if (!GetDocXfer().WriteDetailRows(conn, keys, exporter, errorText)) return false;
  GetDocXfer().WriteDocumentRow(conn, keys, exporter);
  return true;
}
