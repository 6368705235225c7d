#include "database/PersistLocks.h"

#include <signal.h>

#include <QMutex>
#include <QSysInfo>
#include <cerrno>
#include <limits>
#include <memory>
#include <vector>

#include "database/DaxLayer.h"
#include "database/PersistDetail.h"

namespace CPersist {
using daxLayer::Backend;
using daxLayer::ConnectionPtr;
using daxLayer::RunPersist;

namespace {

struct HolderOverride {
  std::weak_ptr<daxLayer::CConnection> conn;
  LockHolder holder;
};
QMutex g_overrideMutex;
std::vector<HolderOverride> g_overrides;

QString ThisHost() {
  static const QString host = QSysInfo::machineHostName();
  return host;
}

// A process of this host that still runs (one we may not signal runs as well).
bool ProcessAlive(qint64 pid) {
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The holder of the key's row; false when the key has no row.
bool HolderOfRow(const ConnectionPtr& conn, int key, LockHolder& holder) {
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn, QStringLiteral("SELECT UserName, SessionId, HostName FROM Locking WHERE PrimaryKey=?"), {key});
  if (rs->RecordCount() == 0) return false;
  daxLayer::GetField(rs, QStringLiteral("UserName"), holder.login, QString());
  const QVariant session = rs->Value(QStringLiteral("SessionId"));
  holder.session = session.isNull() ? -1 : session.toLongLong();
  daxLayer::GetField(rs, QStringLiteral("HostName"), holder.host, QString());
  return true;
}

// The holder as the procedure's output values.
void SetHolderParameters(daxLayer::CCommand& cmd, const LockHolder& holder) {
  cmd.SetParameterValue(QStringLiteral("@userName"), holder.login);
  cmd.SetParameterValue(QStringLiteral("@holderSession"), holder.session);
  cmd.SetParameterValue(QStringLiteral("@holderHost"), holder.host);
}

// Takes the key's lock for this session unless another holds it, and answers the holder. The
// answer comes from the insert itself when the row is ours; otherwise from the row that made
// the insert fail. When that row is gone before it is read (its holder released it in
// between), the lock is free again and the insert is tried anew: a missing row never means
// the lock is ours.
LockHolder TakeLock(const ConnectionPtr& conn, int key, const LockHolder& me) {
  constexpr int kAttempts = 1000;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int inserted = daxLayer::ExecuteSQLnoResults(
        conn,
        QStringLiteral("INSERT INTO Locking (PrimaryKey, UserName, SessionId, HostName, LockTime) "
                       "VALUES (?, ?, ?, ?, ?) ON CONFLICT (PrimaryKey) DO NOTHING"),
        {key, me.login, me.session, me.host, daxLayer::DateValue(platform::NowUtc())});
    if (inserted > 0) return me;
    LockHolder holder;
    if (HolderOfRow(conn, key, holder)) return holder;
  }
  throw daxLayer::CAPIException(
      QStringLiteral("The lock of item %1 changed hands %2 times while it was taken; try again.")
          .arg(key)
          .arg(kAttempts));
}

// Removes this login's locks of sessions that no longer exist, and this session's own.
// PostgreSQL: a session exists while its backend is listed in pg_stat_activity. SQLite: a
// session is a process; only rows of this host can be checked, so rows of other hosts stay.
void ReleaseStaleLocks(const ConnectionPtr& conn, const LockHolder& me) {
  if (conn->GetBackend() == Backend::PostgreSQL) {
    daxLayer::ExecuteSQLnoResults(
        conn,
        QStringLiteral("DELETE FROM Locking WHERE UserName = ? AND (SessionId = ? OR NOT EXISTS "
                       "(SELECT 1 FROM pg_stat_activity a WHERE a.pid = Locking.SessionId))"),
        {me.login, me.session});
    return;
  }
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn, QStringLiteral("SELECT PrimaryKey, SessionId FROM Locking WHERE UserName = ? AND HostName = ?"),
      {me.login, me.host});
  for (; !rs->IsEOF(); rs->MoveNext()) {
    int key = -1;
    daxLayer::GetField(rs, QStringLiteral("PrimaryKey"), key, -1);
    const qint64 session = rs->Value(QStringLiteral("SessionId")).toLongLong();
    if (session != me.session && ProcessAlive(session)) continue;
    daxLayer::ExecuteSQLnoResults(
        conn,
        QStringLiteral("DELETE FROM Locking WHERE PrimaryKey = ? AND UserName = ? AND SessionId = ? AND HostName = ?"),
        {key, me.login, session, me.host});
  }
}

// spRET_LockedRecords (@pkid, @userName in/out, @bAdd; out @holderSession, @holderHost). The
// holder is this connection's session; the @userName sent in is not trusted and only names
// the output. Every call answers a holder: login, session and host.
//   @bAdd 1: insert the lock row unless the key has one (one row per key: the key is the
//            table's primary key); answer this login when the insert made the row, else the
//            login of the row that stood in its way (see TakeLock).
//   @bAdd 0, @pkid -1: release this login's locks whose sessions are gone, and this session's.
//   @bAdd 0, a key: delete the key's row when this session holds it; answer the holder left,
//            or this login when none is.
daxLayer::RecordsetPtr LockedRecords(daxLayer::CCommand& cmd) {
  const ConnectionPtr conn = cmd.ActiveConnection();
  const int key = cmd.ParameterValue(QStringLiteral("@pkid")).toInt();
  const bool add = cmd.ParameterValue(QStringLiteral("@bAdd")).toInt() != 0;
  const LockHolder me = LockHolderOf(conn);
  if (add) {
    SetHolderParameters(cmd, TakeLock(conn, key, me));
    return nullptr;
  }
  if (key == -1) {
    ReleaseStaleLocks(conn, me);
    SetHolderParameters(cmd, me);
    return nullptr;
  }
  daxLayer::ExecuteSQLnoResults(
      conn,
      QStringLiteral("DELETE FROM Locking WHERE PrimaryKey = ? AND UserName = ? AND SessionId = ? AND HostName = ?"),
      {key, me.login, me.session, me.host});
  LockHolder holder;
  SetHolderParameters(cmd, HolderOfRow(conn, key, holder) ? holder : me);
  return nullptr;
}

}  // namespace

LockHolder LockHolderOf(const ConnectionPtr& conn) {
  {
    QMutexLocker lock(&g_overrideMutex);
    for (const HolderOverride& o : g_overrides)
      if (auto c = o.conn.lock(); c && c == conn) return o.holder;
  }
  return LockHolder{conn->LoginName(), conn->SessionId(), ThisHost()};
}

bool IsHeldBySession(const CLockItemInfo& info, const ConnectionPtr& conn) {
  const LockHolder me = LockHolderOf(conn);
  return info.UserName == me.login.trimmed() && info.HolderSession == me.session && info.HolderHost == me.host;
}

void SetLockHolderForTesting(const ConnectionPtr& conn, const LockHolder& holder) {
  QMutexLocker lock(&g_overrideMutex);
  std::erase_if(g_overrides, [](const HolderOverride& o) { return o.conn.expired(); });
  g_overrides.push_back({conn, holder});
}

int LockItem(const ConnectionPtr& conn, CLockItemInfo& info, bool take) {
  QString failure;
  const int rc = RunPersist(conn, failure, {}, [&] {
    auto cmd = daxLayer::GetSPCommand(conn, QStringLiteral("spRET_LockedRecords"));
    cmd->AppendParameter(QStringLiteral("@pkid"), info.Key);
    cmd->AppendParameter(QStringLiteral("@userName"), info.UserName, daxLayer::adParamInputOutput);
    cmd->AppendParameter(QStringLiteral("@bAdd"), take ? 1 : 0);
    cmd->Execute();
    const QVariant holder = cmd->ParameterValue(QStringLiteral("@userName"));
    if (holder.typeId() == QMetaType::QString) {
      info.UserName = holder.toString().trimmed();
      const QVariant session = cmd->ParameterValue(QStringLiteral("@holderSession"));
      info.HolderSession = session.isNull() ? -1 : session.toLongLong();
      info.HolderHost = cmd->ParameterValue(QStringLiteral("@holderHost")).toString();
    }
  });
  if (rc != 0) info.ErrorText = failure;
  return rc;
}

// Any row of the key means locked: the key is unique in the table, and should two rows ever
// be found, the item is certainly not free.
int GetRecordLock(const ConnectionPtr& conn, CLockItemInfo& info, bool& locked) {
  QString failure;
  return RunPersist(conn, failure, {}, [&] {
    auto rs = daxLayer::GetRecordsetPtr(conn, QStringLiteral("SELECT * FROM Locking WHERE PrimaryKey=?"),
                                        daxLayer::adLockOptimistic, {info.Key});
    if (rs->RecordCount() >= 1) {
      QString name, host;
      daxLayer::GetField(rs, QStringLiteral("UserName"), name, QString());
      // A lock table of an older layout may lack the session columns: the holder is then
      // known by its login alone.
      if (rs->HasField(QStringLiteral("HostName"))) daxLayer::GetField(rs, QStringLiteral("HostName"), host, QString());
      const QVariant session =
          rs->HasField(QStringLiteral("SessionId")) ? rs->Value(QStringLiteral("SessionId")) : QVariant();
      locked = true;
      info.UserName = name.trimmed();
      info.HolderSession = session.isNull() ? -1 : session.toLongLong();
      info.HolderHost = host;
    } else {
      locked = false;
    }
  });
}

int GetLockingUserNames(const ConnectionPtr& conn, QStringList& names, QString& errorText) {
  names.clear();
  return RunPersist(conn, errorText, {}, [&] {
    auto rs = daxLayer::GetRecordsetPtr(conn, QStringLiteral("SELECT DISTINCT UserName FROM Locking"),
                                        daxLayer::adLockOptimistic);
    for (; !rs->IsEOF(); rs->MoveNext()) {
      QString name;
      daxLayer::GetField(rs, QStringLiteral("UserName"), name, QString());
      names << name;
    }
  });
}

int CountActiveUsers(const ConnectionPtr& conn, int& count, QString& errorText) {
  count = -1;
  return RunPersist(conn, errorText, {}, [&] {
    auto rs =
        daxLayer::GetRecordsetPtr(conn, QStringLiteral("SELECT UserId FROM ActiveUsers"), daxLayer::adLockOptimistic);
    count = rs->RecordCount();
  });
}

int GetActiveUserIds(const ConnectionPtr& conn, QStringList& userIds, QString& errorText) {
  userIds.clear();
  return RunPersist(conn, errorText, {}, [&] {
    auto rs =
        daxLayer::GetRecordsetPtr(conn, QStringLiteral("SELECT UserId FROM ActiveUsers"), daxLayer::adLockOptimistic);
    for (; !rs->IsEOF(); rs->MoveNext()) {
      QString id;
      daxLayer::GetField(rs, QStringLiteral("UserId"), id, QString());
      userIds << id.trimmed();
    }
  });
}

namespace detail {
void RegisterLockProcedures() { daxLayer::RegisterProcedure(QStringLiteral("spRET_LockedRecords"), &LockedRecords); }
}  // namespace detail

}  // namespace CPersist
