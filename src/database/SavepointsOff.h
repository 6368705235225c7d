#pragma once
// Turning off the nested savepoints of a connection for a while. Each unit of work that may fail
// and be caught runs under a savepoint of its own (CSavepoint), which on PostgreSQL costs two
// round trips; a caller that wraps a whole unit in one savepoint, and redoes it the careful way
// when anything in it failed, can spare them.
#include <QtGlobal>

#include "database/DaxConnection.h"

namespace daxLayer {

// While one lives, CSavepoint opens no savepoint on the connection. A failed statement then
// aborts the whole transaction on PostgreSQL and leaves a failed unit's writes in place on
// SQLite: use it only around work that is undone and redone (or abandoned) when it fails.
class CSavepointsOff {
 public:
  explicit CSavepointsOff(const ConnectionPtr& conn);
  ~CSavepointsOff();
  CSavepointsOff(const CSavepointsOff&) = delete;
  CSavepointsOff& operator=(const CSavepointsOff&) = delete;

 private:
  ConnectionPtr m_conn;
};

// True while a CSavepointsOff lives for the connection.
bool SavepointsOff(CConnection& conn);

// How many statements have failed on the connection since it opened, caught ones included.
qint64 FailureCount(CConnection& conn);

// Inside an open transaction, runs quick under one savepoint with the nested ones off and its
// statements without results sent ahead (CConnection::RunAhead), and keeps its work when it
// returns true with no statement failed on the way. Anything short of that is
// rolled back, the connection's provider errors are put back as they were, and careful runs
// instead, whose result is returned (so results, error texts and what a tolerated failure
// leaves behind are careful's). Outside a transaction careful runs alone. quick returns bool,
// careful int; 0 is returned after a kept quick run.
template <class Quick, class Careful>
int RunQuickOrCareful(const ConnectionPtr& conn, Quick&& quick, Careful&& careful) {
  const int level = conn ? conn->TransactionLevel() : 0;
  if (level > 0) {
    const QList<ProviderError> errors = conn->Errors();
    const qint64 failures = FailureCount(*conn);
    try {
      conn->BeginTrans();
      bool clean = false;
      {
        const CSavepointsOff off(conn);
        const CStatementsAhead ahead(conn);
        clean = quick();
        conn->FinishStatementsAhead();
      }
      if (clean && FailureCount(*conn) == failures) {
        conn->CommitTrans();
        return 0;
      }
    } catch (const CAPIException&) {}
    try {
      while (conn->TransactionLevel() > level) conn->RollbackTrans();
    } catch (const CAPIException&) {}
    conn->Errors() = errors;
  }
  return careful();
}

}  // namespace daxLayer
