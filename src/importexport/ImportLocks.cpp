#include "importexport/ImportLocks.h"

#include <utility>

#include "database/DaxConnection.h"
#include "database/DaxRecordset.h"
#include "database/DaxValues.h"
#include "database/PersistLocks.h"
#include "database/StartupReads.h"
#include "platform/SystemTime.h"

namespace {

QString HolderText(const QString& login, qint64 session, const QString& host) {
  return session < 0 ? login : QStringLiteral("%1 (session %2 on %3)").arg(login).arg(session).arg(host);
}

}  // namespace

CImportLocks::CImportLocks(daxLayer::ConnectionPtr runConn) : RunConn(std::move(runConn)) {}

CImportLocks::~CImportLocks() {
  try {
    ReleaseAll();
  } catch (...) {
    // Locks left behind belong to a session that ends with the run: they turn stale.
  }
}

daxLayer::ConnectionPtr CImportLocks::LockConnection() {
  if (LockConn) return LockConn;
  if (RunConn->GetBackend() != daxLayer::Backend::PostgreSQL) return LockConn = RunConn;
  LockConn = daxLayer::OpenConnection(RunConn->Settings());
  // A lock row is worth nothing once the server has stopped (every session ends with it): the
  // run's takes need not wait for the disk, one commit each.
  daxLayer::ExecuteSQLnoResults(LockConn, QStringLiteral("SET synchronous_commit = off"));
  return LockConn;
}

bool CImportLocks::Take(int key, int objectType, QString& holder, QString& freed) {
  holder.clear();
  freed.clear();
  if (Held.contains(key)) return true;
  daxLayer::ConnectionPtr conn;
  try {
    conn = LockConnection();
  } catch (const daxLayer::CAPIException& e) {
    throw daxLayer::CAPIException(QStringLiteral("The record lock of item %1 (Locking) could not be taken: %2")
                                      .arg(key)
                                      .arg(daxLayer::OneLineText(e.GetMessageString())));
  }
  CLockItemInfo info;
  info.Key = key;
  info.ObjectType = objectType;
  info.LockTime = platform::NowUtc();
  const daxLayer::CRefusedStatements refused(conn);
  // A lock that cannot be read says nothing of whether the item is open: the run stops, with the
  // reason in the words every failed read of a run has.
  const auto unread = [&](const QString& own) {
    return daxLayer::CAPIException(QStringLiteral("The record lock of item %1 (Locking) could not be read: %2")
                                       .arg(key)
                                       .arg(refused.FailureText(own)));
  };
  // On the run's own connection the session is the process, whose windows (an import run from
  // the window program) may hold the item: such a lock is another holder's, not the run's.
  if (conn == RunConn) {
    bool locked = false;
    if (CPersist::GetRecordLock(conn, info, locked) != 0) throw unread(QStringLiteral("the read failed"));
    if (locked && CPersist::IsHeldBySession(info, conn)) {
      holder = HolderText(info.UserName, info.HolderSession, info.HolderHost);
      return false;
    }
  }
  if (CPersist::LockItem(conn, info, true) != 0) throw unread(info.ErrorText);
  if (!info.FreedLogin.isEmpty()) freed = HolderText(info.FreedLogin, info.FreedSession, info.FreedHost);
  if (!CPersist::IsHeldBySession(info, conn)) {
    holder = HolderText(info.UserName, info.HolderSession, info.HolderHost);
    return false;
  }
  Held.insert(key);
  return true;
}

void CImportLocks::ReleaseBeforeCommit() {
  if (LockConn && LockConn == RunConn) ReleaseAll();
}

void CImportLocks::ReleaseAll() {
  if (!LockConn || Held.isEmpty()) return;
  // On the run's own connection only while its transaction is open: a rolled back run took its
  // locks with it.
  if (LockConn == RunConn && RunConn->TransactionLevel() == 0) {
    Held.clear();
    return;
  }
  if (LockConn != RunConn) {
    // The run's own session holds nothing else.
    QString ignored;
    CPersist::ReleaseSessionLocks(LockConn, ignored);
  } else {
    // The process may hold its windows' locks in the same session.
    for (int key : std::as_const(Held)) {
      CLockItemInfo info;
      info.Key = key;
      CPersist::LockItem(LockConn, info, false);
    }
  }
  Held.clear();
}
