/*
 * Both records save through one routine that selects the row by key, adds it if needed, writes the
 * name and turns exceptions into a return code. The key goes in by reference, so a newly drawn one
 * lands in the record itself.
 */
#include "reference/ProductInfo.h"

#include "database/DaxLayer.h"
#include "database/PersistKeys.h"
#include "reference/RefPersist.h"

namespace {

// The save shared by products and suppliers: a row of (key column, name column).
int SaveKeyNameRow(const daxLayer::ConnectionPtr& conn, const QString& table, const QString& keyColumn,
                   const QString& nameColumn, int& key, const QString& name, QString& errorText) {
  errorText.clear();
  try {
    daxLayer::CSavepoint savepoint(conn);
    auto rs = daxLayer::SelectFromTable(conn, key, table, keyColumn, daxLayer::adLockOptimistic);
    // Key 5 with a row is updated in place; key 5 without one, and any key of 0 or below, goes
    // through AddNew.
    const bool isNew = rs->IsEOF() || key <= 0;
    if (isNew) {
      // Key 0 stays 0: the "none" record is written under its own key.
      if (key < 0) key = CPersist::NewRandomKey(conn, table, keyColumn);
      rs->AddNew();
      daxLayer::SetField(rs, keyColumn, key);
    }
    daxLayer::SetField(rs, nameColumn, name);
    rs->Update();
    // A throw above skips this, so the savepoint is destroyed unreleased before a handler runs.
    savepoint.Release();
    return 0;
  } catch (const daxLayer::CAPIException& e) {
    errorText += e.GetMessageString();
    // Duplicate and Missing both return 2, with only the exception's message as text.
    if (refpersist::LastRefusal(conn) != refpersist::Refusal::None) {
      conn->Errors().clear();
      return 2;
    }
    errorText += daxLayer::TraceADOErrors(conn);
    return 1;
  } catch (...) {
    errorText += QStringLiteral("Unknown error. ") + daxLayer::TraceADOErrors(conn);
    return 1;
  }
}

}  // namespace

int CProductInfo::SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  return SaveKeyNameRow(conn, QStringLiteral("ProductCode"), QStringLiteral("ProductKey"),
                        QStringLiteral("ProductName"), ProductKey, ProductName, errorText);
}

int CSupplierInfo::SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  return SaveKeyNameRow(conn, QStringLiteral("Supplier"), QStringLiteral("SupplierKey"), QStringLiteral("SupplierName"),
                        SupplierKey, SupplierName, errorText);
}
