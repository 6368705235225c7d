#pragma once
// CTransaction: the transaction guard of the data-access layer.
#include "database/DaxConnection.h"

namespace daxLayer {

// One transaction (or a savepoint, when one is open already) from construction to Commit: when
// the guard goes out of scope without a commit, whatever path left it (a failed step, an
// exception, a failed commit), the work is rolled back. Beginning and committing raise
// CAPIException; a failed commit leaves the level open, so the guard still rolls it back.
class CTransaction {
 public:
  explicit CTransaction(const ConnectionPtr& conn) : m_conn(conn) {
    m_conn->BeginTrans();
    m_open = true;
  }
  ~CTransaction() { Rollback(); }
  CTransaction(const CTransaction&) = delete;
  CTransaction& operator=(const CTransaction&) = delete;

  void Commit() {
    m_conn->CommitTrans();
    m_open = false;
  }
  void Rollback() noexcept {
    if (!m_open) return;
    m_open = false;
    try {
      m_conn->RollbackTrans();
    } catch (...) {}
  }

 private:
  ConnectionPtr m_conn;
  bool m_open = false;
};

}  // namespace daxLayer
