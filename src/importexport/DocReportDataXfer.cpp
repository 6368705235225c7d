/*
 * Supplies the parts shared by the document transfers: an empty label step, detail rows written in
 * a transaction with failures turned into an answer, and the wording of those failures.
 */
#include "importexport/DocReportDataXfer.h"

#include <exception>

#include "database/DaxConnection.h"
#include "database/DaxException.h"
#include "database/Transaction.h"

void CDocReportDataXfer::WriteLabelRow(const daxLayer::ConnectionPtr&, const CPersist::ReportRowKeys&,
                                       CExportBaseFoodAnalysis&) {}

bool CDocReportDataXfer::WriteDetailRows(const daxLayer::ConnectionPtr& conn, const CPersist::ReportRowKeys& keys,
                                         CExportBaseFoodAnalysis& exporter, QString& errorText) {
  try {
    // The rows come as a whole or not at all.
    daxLayer::InTransaction(conn, [&] { WriteDetails(conn, keys, exporter); });
    return true;
  } catch (...) {
    errorText = CurrentReportFailureText();
    return false;
  }
}

QString CurrentReportFailureText() {
  try {
    // Throws the exception now being handled once more, to sort it by type. With none being
    // handled, this would end the program through std::terminate.
    throw;
  } catch (const daxLayer::CAPIException& e) {
    const QString text = e.GetMessageString();
    return text.isEmpty() ? QStringLiteral("Unknown CAPIException") : text;
  } catch (...) {
    return QStringLiteral("Unknown exception");
  }
}
