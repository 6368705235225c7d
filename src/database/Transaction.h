#pragma once
// CTransaction: the transaction guard of the data-access layer, and InTransaction on it.
#include "database/DaxConnection.h"

namespace daxLayer {

// One transaction (or a savepoint, when one is open already) from construction to Commit: when
// the guard goes out of scope without a commit, whatever path left it (a failed step, an
// exception, a failed commit), the work is rolled back. Beginning and committing raise
// CAPIException; a failed commit leaves the level open, so the guard still rolls it back (a
// commit that lost the whole transaction has closed the level itself: nothing is left to roll
// back, and the levels below stay their owners').
class CTransaction {
 public:
  // ReadOnly: a transaction that only reads, its view of the database taken as it begins
  // (CConnection::BeginReadTrans).
  enum Kind { ReadWrite, ReadOnly };
  explicit CTransaction(const ConnectionPtr& conn, Kind kind = ReadWrite) : m_conn(conn) {
    if (kind == ReadOnly)
      m_conn->BeginReadTrans();
    else
      m_conn->BeginTrans();
    m_level = m_conn->TransactionLevel();
    m_open = true;
  }
  ~CTransaction() { Rollback(); }
  CTransaction(const CTransaction&) = delete;
  CTransaction& operator=(const CTransaction&) = delete;

  void Commit() {
    m_conn->CommitTrans();
    m_open = false;
  }
  // Rolls the work back now; the database's refusal is raised. The guard is closed either way.
  void RollbackOrThrow() {
    if (!m_open) return;
    m_open = false;
    if (m_conn->TransactionLevel() >= m_level) m_conn->RollbackTrans();
  }
  // The same, the refusal ignored: the connection is lost or closes, and the server discards
  // the transaction.
  void Rollback() noexcept {
    try {
      RollbackOrThrow();
    } catch (...) {}
  }

 private:
  ConnectionPtr m_conn;
  int m_level = 0;
  bool m_open = false;
};

// Runs work in a transaction of its own, or under a savepoint when one is open: kept when it
// returns, rolled back when it throws or its commit is refused (the exception goes on).
template <class F>
void InTransaction(const ConnectionPtr& conn, F&& work) {
  CTransaction transaction(conn);
  work();
  transaction.Commit();
}

}  // namespace daxLayer
