#pragma once
// One change of the maintenance services: the transaction begins with the guard and is rolled
// back when the guard goes out of scope without a commit, whatever path left it (a failed
// step, an exception, a failed commit). Beginning and committing raise CAPIException.
#include "database/DaxConnection.h"

class CTransactionGuard {
 public:
  explicit CTransactionGuard(const daxLayer::ConnectionPtr& conn) : Conn(conn) {
    Conn->BeginTrans();
    Open = true;
  }
  ~CTransactionGuard() { Rollback(); }
  CTransactionGuard(const CTransactionGuard&) = delete;
  CTransactionGuard& operator=(const CTransactionGuard&) = delete;

  // A failed commit leaves the transaction open, so the guard still rolls it back.
  void Commit() {
    Conn->CommitTrans();
    Open = false;
  }
  void Rollback() noexcept {
    if (!Open) return;
    Open = false;
    try {
      Conn->RollbackTrans();
    } catch (...) {}
  }

 private:
  daxLayer::ConnectionPtr Conn;
  bool Open = false;
};
