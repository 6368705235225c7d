#include "database/PersistKeys.h"

#include "database/DaxConnection.h"
#include "database/DaxException.h"
#include "database/DaxRecordset.h"
#include "database/RandomKey.h"

namespace CPersist {

int GetServerVersion(const daxLayer::ConnectionPtr& conn) {
  if (!conn) return 0;
  return conn->GetBackend() == daxLayer::Backend::PostgreSQL ? kServerVersionPostgreSQL : kServerVersionSQLite;
}

namespace {

bool KeyTaken(const daxLayer::ConnectionPtr& conn, const QString& table, const QString& keyColumn, int key) {
  const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(keyColumn, table);
  return daxLayer::ExecuteSQLwithResults(conn, sql, {key})->RecordCount() > 0;
}

}  // namespace

int NewRandomKey(const daxLayer::ConnectionPtr& conn, const QString& table, const QString& keyColumn) {
  if (!conn)
    throw daxLayer::CAPIException(
        daxLayer::MessageText(QStringLiteral("NewRandomKey"), QStringLiteral("No Database Connection")));
  for (int attempt = 0; attempt < kMaxKeyAttempts; ++attempt) {
    const int key = tarq::CRandomKey::GetKey();
    if (!KeyTaken(conn, table, keyColumn, key)) return key;
  }
  throw daxLayer::CAPIException(daxLayer::MessageText(
      QStringLiteral("NewRandomKey"),
      QStringLiteral("No free key found in %1 after %2 attempts").arg(table).arg(kMaxKeyAttempts)));
}

int InsertWithNewKey(const daxLayer::ConnectionPtr& conn, const QString& table, const QString& keyColumn,
                     const std::function<void(int key)>& insert) {
  if (!conn)
    throw daxLayer::CAPIException(
        daxLayer::MessageText(QStringLiteral("NewRandomKey"), QStringLiteral("No Database Connection")));
  for (int attempt = 1;; ++attempt) {
    // The insert itself tells a taken key (a unique violation, tried again below), so the key is
    // not looked up first: one round trip less for each row, and a draw of 2^31 keys rarely meets
    // a taken one.
    const int key = tarq::CRandomKey::GetKey();
    const qsizetype errorsBefore = conn->Errors().size();
    try {
      daxLayer::CSavepoint savepoint(conn);
      insert(key);
      savepoint.Release();
      return key;
    } catch (const daxLayer::CAPIException&) {
      const auto& errors = conn->Errors();
      const bool unique = errors.size() > errorsBefore && daxLayer::IsUniqueViolation(errors.last());
      // Only a key that another row holds now is worth another draw; a violation of some
      // other unique key (a name, a code) would fail again whatever the key.
      if (!unique || attempt >= kMaxKeyAttempts || !KeyTaken(conn, table, keyColumn, key)) throw;
    }
  }
}

}  // namespace CPersist
