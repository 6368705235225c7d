/*
 * Opens, keeps or undoes a unit of work under one savepoint, judging success by comparing the
 * connection's failure count with the one noted at construction.
 */
#include "database/QuickUnit.h"

#include <utility>

#include "database/DaxException.h"

namespace daxLayer {

// The counts are read through Conn because conn has been moved from, so Conn must stay the first
// member declared.
CQuickUnit::CQuickUnit(ConnectionPtr conn)
    : Conn(std::move(conn)),
      Level(Conn->TransactionLevel()),
      Errors(Conn->Errors()),
      Failures(FailureCount(*Conn)),
      Statements(Conn->FailedStatements()),
      Conflicts(Conn->KeyConflicts()) {}

CQuickUnit::~CQuickUnit() = default;

void CQuickUnit::Open() {
  Conn->BeginTrans();
  Off.emplace(Conn);
  Ahead.emplace(Conn);
}

bool CQuickUnit::Clean() const { return FailureCount(*Conn) == Failures; }

bool CQuickUnit::Keep() {
  try {
    // Has to precede Clean, since a statement sent ahead may fail only now.
    Conn->FinishStatementsAhead();
    Ahead.reset();
    Off.reset();
    if (!Clean()) return false;
    Conn->CommitTrans();
    return true;
  } catch (const CAPIException&) {
    return false;
  }
}

void CQuickUnit::RollBack() {
  try {
    Conn->FinishStatementsAhead();
  } catch (const CAPIException&) {}
  Ahead.reset();
  Off.reset();
  try {
    while (Conn->TransactionLevel() > Level) Conn->RollbackTrans();
  } catch (const CAPIException&) {}
  // Restored last, so errors from the rollback itself vanish too.
  Conn->Errors() = Errors;
  Conn->UndoFailuresSince(Statements, Conflicts);
}

}  // namespace daxLayer
