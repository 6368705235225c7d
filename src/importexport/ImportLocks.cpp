#include "importexport/ImportLocks.h"

#include "database/DaxConnection.h"
#include "database/DaxValues.h"
#include "database/PersistLocks.h"
#include "database/StartupReads.h"
#include "platform/SystemTime.h"

CImportLocks::CImportLocks(daxLayer::ConnectionPtr runConn) : RunConn(std::move(runConn)) {}

bool CImportLocks::Take(int key, int objectType, QString& holder, QString& freed) {
  holder.clear();
  freed.clear();
  if (Held.contains(key)) return true;
  const daxLayer::ConnectionPtr& conn = RunConn;
  CLockItemInfo info;
  info.Key = key;
  info.ObjectType = objectType;
  info.LockTime = platform::NowUtc();
  // A lock that cannot be read says nothing of whether the item is open: the run stops, with the
  // reason in the words every failed read of a run has (daxLayer::CDatabaseFailure).
  daxLayer::NeedRead(conn, QStringLiteral("the record lock of item %1").arg(key), {QStringLiteral("Locking")},
                     [&](QString& error) {
                       const bool read = CPersist::LockItem(conn, info, true) == 0;
                       error = info.ErrorText;
                       return read;
                     });
  if (!info.FreedLogin.isEmpty()) freed = CPersist::LockHolderText(info.FreedLogin, info.FreedSession, info.FreedHost);
  // A lock of this session that the take did not make is another holder's: on SQLite the session
  // is the process, whose windows (an import run from the window program) may hold the item.
  if (!CPersist::IsHeldBySession(info, conn) || !info.Taken) {
    holder = CPersist::LockHolderText(info);
    return false;
  }
  Held.insert(key);
  return true;
}

void CImportLocks::ReleaseBeforeCommit() {
  if (Held.isEmpty() || RunConn->TransactionLevel() == 0) return;
  // Only the keys the run took: on SQLite the process may hold its windows' locks as well.
  QString ignored;
  CPersist::ReleaseLocks(RunConn, Held.values(), ignored);
  Held.clear();
}
