#include "database/PersistLocks.h"

#include <signal.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QMutex>
#include <QSysInfo>
#include <atomic>
#include <cerrno>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "database/BoundList.h"
#include "database/DaxLayer.h"
#include "database/PersistDetail.h"
#include "platform/ProcessIdentity.h"

namespace CPersist {

QString FreedLockWhy() {
  return QStringLiteral(
      "that session has ended, and its program has not renewed the lock since (it no longer runs, or was stopped)");
}

QString FreedLockSentence(const QString& holder) {
  return QStringLiteral("the lock that %1 held was freed: %2.").arg(holder, FreedLockWhy());
}

QString LockHolderText(const QString& login, qint64 session, const QString& host) {
  return session < 0 ? login : QStringLiteral("%1 (session %2 on %3)").arg(login).arg(session).arg(host);
}

namespace {
QString LockMinutesText(qint64 seconds) { return QString::number((seconds + 30) / 60); }
}  // namespace

QString SilentHolderNote(const CLockItemInfo& info) {
  if (info.HolderNeverRenews) {
    const QString held =
        info.HolderSilentSeconds < 0
            ? QString()
            : QStringLiteral(" it has not been renewed for %1 minutes;").arg(LockMinutesText(info.HolderSilentSeconds));
    return QStringLiteral(
               ", whose program is of an earlier release and never renews its locks, so the lock is not freed for "
               "it:%1 once that program no longer runs, free the lock with DELETE FROM Locking WHERE PrimaryKey = %2 "
               "AND SessionStart IS NULL")
        .arg(held)
        .arg(info.Key);
  }
  // The reader sees the holder's session ended, but the lock was renewed too lately to be freed
  // (or its time, written by the holder's clock, lies ahead of the reader's).
  if (info.HolderGone) {
    QString when;
    QString freed = QStringLiteral("it is freed once it has not been renewed for two minutes");
    if (info.HolderSilentSeconds < 0) {
      // Only the sighting of a program that stays tells how long such a lock was not renewed.
      when = QStringLiteral("its lock's time lies %1 minutes ahead of this host's clock")
                 .arg(LockMinutesText(-info.HolderSilentSeconds));
      freed = QStringLiteral("it is freed two minutes after a window of this program first asks for the item");
    } else if (info.HolderSilentSeconds < 90) {
      when = QStringLiteral("its lock was last renewed %1 seconds ago").arg(info.HolderSilentSeconds);
    } else {
      when = QStringLiteral("its lock has not been renewed for %1 minutes").arg(LockMinutesText(info.HolderSilentSeconds));
    }
    return QStringLiteral(", whose session has ended: %1, and %2; free it at once with DELETE FROM Locking WHERE "
                          "PrimaryKey = %3 AND SessionId = %4")
        .arg(when, freed)
        .arg(info.Key)
        .arg(info.HolderSession);
  }
  // A lock renewed within two renewals, by both clocks, is a program that runs: nothing to say
  // (the header's "how long" is said only of one silent longer, or whose time lies ahead).
  if (!info.HolderElsewhere || (info.HolderSilentSeconds > -2 * kLockRenewSeconds &&
                                info.HolderSilentSeconds < 2 * kLockRenewSeconds))
    return QString();
  // The time was written by the holder's clock: one ahead of this host's makes it look recent.
  QString when;
  if (info.HolderSilentSeconds < 0)
    when = QStringLiteral("its lock's time lies %1 minutes ahead of this host's clock")
               .arg(LockMinutesText(-info.HolderSilentSeconds));
  else
    when = QStringLiteral("its lock has not been renewed for %1 minutes by this host's clock")
               .arg(LockMinutesText(info.HolderSilentSeconds));
  return QStringLiteral(
             ", on another host: %1 (the clocks of the two hosts may differ; a program that runs renews its locks "
             "every %2 seconds). Once that program no longer runs, the lock is freed two minutes after a window of "
             "this program first asks for the item; free it at once with DELETE FROM Locking WHERE PrimaryKey = %3 "
             "AND SessionId = %4")
      .arg(when)
      .arg(kLockRenewSeconds)
      .arg(info.Key)
      .arg(info.HolderSession);
}

QString LockHolderText(const CLockItemInfo& info) {
  return LockHolderText(info.UserName, info.HolderSession, info.HolderHost) + SilentHolderNote(info);
}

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

qint64 ThisPidNamespace() {
  static const qint64 space = platform::PidNamespace();
  return space;
}

std::atomic<int> g_graceForTesting{-1};

// A process of this host that still runs (one we may not signal runs as well).
bool ProcessAlive(qint64 pid) {
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool IsPostgres(const ConnectionPtr& conn) { return conn->GetBackend() == Backend::PostgreSQL; }

// The time a lock is taken or renewed at, as SQL: the server's clock on PostgreSQL, by which the
// locks of programs on every host are judged; on SQLite, whose locks are judged by their process
// alone, this host's time, bound (appended to params).
QString LockTimeSql(const ConnectionPtr& conn, QVariantList& params) {
  if (IsPostgres(conn)) return QStringLiteral("CAST(now() AT TIME ZONE 'UTC' AS timestamp(3))");
  params << daxLayer::DateValue(platform::NowUtc());
  return QStringLiteral("?");
}

// A whole number of a row, -1 for none.
qint64 NumberOr(const QVariant& value) { return value.isNull() ? -1 : value.toLongLong(); }

// A number of the holder as bound: none (NULL) for -1.
QVariant Bound(qint64 number) { return number < 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(number); }

// The row names the holder: its login, session and host, and the session's start and pid
// namespace (-1 standing for none: a row of before has neither, and PostgreSQL's no
// namespace). Binds them (BindHolder).
const QString kRowOfHolder = QStringLiteral(
    "UserName = ? AND SessionId = ? AND HostName = ? AND COALESCE(SessionStart, -1) = ? AND COALESCE(PidNamespace, "
    "-1) = ?");
void BindHolder(QVariantList& params, const LockHolder& holder) {
  params << holder.login << holder.session << holder.host << holder.start << holder.space;
}

// PostgreSQL: the lock row's session is gone, and neither its time nor the server's start lies
// within the grace period. A session is the backend of its number that started when the row
// says: a number is given again once its backend ended. The server shows a backend's start only
// to its own login (and to superusers and members of pg_read_all_stats): a backend of the number
// whose start is not shown may be the holder, and runs. A row of before (no start) was written by
// a program that never renews its locks and connects again under another number when the server
// ends its session: neither its number nor its time tells whether it still runs, so it is never
// stale (HolderNote says how to free it). Binds the grace twice.
QString StaleOnServerSql(QVariantList& params) {
  params << LockGraceSeconds() << LockGraceSeconds();
  return QStringLiteral(
             "Locking.SessionStart IS NOT NULL AND NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = "
             "Locking.SessionId AND (Locking.SessionStart = %1 OR a.backend_start IS NULL)) "
             "AND (Locking.LockTime IS NULL OR Locking.LockTime < CAST(now() AT TIME ZONE 'UTC' AS timestamp(3)) - "
             "make_interval(secs => ?)) AND pg_postmaster_start_time() < now() - make_interval(secs => ?)")
      .arg(daxLayer::BackendStartSql(QStringLiteral("a")));
}

// A holder as a lock row names it, with what the row says besides: its time as stored, and the
// seconds since then by the reader's clock (the server's on PostgreSQL; -1 unknown).
struct RowHolder : LockHolder {
  QString time;
  qint64 silent = -1;
};

RowHolder AsRow(const LockHolder& holder) {
  RowHolder row;
  static_cast<LockHolder&>(row) = holder;
  return row;
}

bool SameHolder(const LockHolder& a, const LockHolder& b) {
  return a.login == b.login && a.session == b.session && a.host == b.host && a.start == b.start && a.space == b.space;
}

// SQLite: whether this process sees the process of this host that the row names run. It is that
// process only in the same pid namespace and with the same start: the number runs as another
// process once the holder ended, and means another in each namespace of the host (a container),
// whose processes cannot be seen from here. A row of before names the process by its number
// alone: a number that runs may be it; this process's own number there is another's (this
// process writes its start), which ended or runs in another namespace.
bool HolderSeenRunning(const LockHolder& holder, const LockHolder& me) {
  if (holder.start < 0 || holder.space < 0)
    return (holder.session != me.session || me.start < 0) && ProcessAlive(holder.session);
  if (me.space < 0 || holder.space != me.space) return false;
  if (const std::optional<qint64> start = platform::ProcessStartTicks(holder.session)) return *start == holder.start;
  // A process that runs and whose start cannot be read (another user's, hidden) may be it.
  return ProcessAlive(holder.session);
}

// SQLite: the row names a process of this host, not this session, that this process does not see
// run (HolderSeenRunning). It is stale only together with NotRenewedOnThisHostSql: a process
// this one cannot see may still run (another namespace), and another machine that shares the
// file may bear this host's name and its namespace numbers (the host's first namespace has one
// inode on every machine), but a program that runs renews its locks.
bool StaleOnThisHost(const LockHolder& holder, const LockHolder& me) {
  return holder.host == me.host && !SameHolder(holder, me) && !HolderSeenRunning(holder, me);
}

// The row names a holder whose session the reader sees ended: on PostgreSQL a session of this
// release (it has a start) that the server no longer lists, by its number and start; on SQLite a
// process of this host, not this session, that is not seen running. Whether its lock is stale
// yet is another matter (its time, the server's start).
bool HolderEnded(const ConnectionPtr& conn, const LockHolder& holder, const LockHolder& me) {
  if (holder.session < 0 || SameHolder(holder, me)) return false;
  if (!IsPostgres(conn)) return StaleOnThisHost(holder, me);
  if (holder.start < 0) return false;
  return daxLayer::ExecuteSQLwithResults(
             conn,
             QStringLiteral("SELECT 1 FROM pg_stat_activity a WHERE a.pid = ? AND (%1 = ? OR a.backend_start IS NULL)")
                 .arg(daxLayer::BackendStartSql(QStringLiteral("a"))),
             {holder.session, holder.start})
      ->IsEOF();
}

// SQLite: the lock's time was not renewed for the grace period (a row without a time, of a
// program of before, by its process alone). Binds the time before which it was last renewed.
QString NotRenewedOnThisHostSql(QVariantList& params) {
  const QDateTime cutoff = platform::ToDateTime(platform::NowUtc()).addSecs(-LockGraceSeconds());
  params << daxLayer::DateValue(platform::FromDateTime(cutoff));
  // Compared as times, not as texts: a time written in another of the forms SQLite reads (the
  // sqlite3 shell's "YYYY-MM-DD HH:MM:SS") sorts before every time of the program's own form as a
  // text, and would free a lock written a second ago. A text that is no time is never freed by it.
  return QStringLiteral("(LockTime IS NULL OR julianday(LockTime) <= julianday(?))");
}

// SQLite: when this process first saw each lock row as it stands now (its holder and time), by
// this process's own steady clock. A program that runs renews its locks every kLockRenewSeconds,
// which writes the row's time anew: a row seen unchanged for the grace period was not renewed for
// that long, whatever the clock of the holder's host says and whichever host it runs on.
struct Sighting {
  QString row;
  qint64 since = 0;
};
QMutex g_sightingMutex;
std::map<std::pair<QString, int>, Sighting> g_sightings;
std::function<qint64()> g_clockForTesting;

qint64 SteadyMilliseconds() {
  if (g_clockForTesting) return g_clockForTesting();
  static QElapsedTimer clock = [] {
    QElapsedTimer started;
    started.start();
    return started;
  }();
  return clock.elapsed();
}

// How long this process has seen the key's row name the holder with the same time, in
// milliseconds: 0 where it sees it so for the first time (the sighting starts now).
qint64 SeenUnchanged(const ConnectionPtr& conn, int key, const RowHolder& holder) {
  const QString row = QStringLiteral("%1|%2|%3|%4|%5|%6")
                          .arg(holder.login)
                          .arg(holder.session)
                          .arg(holder.host)
                          .arg(holder.start)
                          .arg(holder.space)
                          .arg(holder.time);
  const qint64 now = SteadyMilliseconds();
  QMutexLocker lock(&g_sightingMutex);
  Sighting& seen = g_sightings[{conn->Settings().database, key}];
  if (seen.row != row) {
    seen.row = row;
    seen.since = now;
  }
  return now - seen.since;
}

// The seconds since a lock row's time by the reader's clock (the server's on PostgreSQL), as SQL.
QString SilentSecondsSql(const ConnectionPtr& conn) {
  if (IsPostgres(conn))
    return QStringLiteral(
        "CAST(EXTRACT(EPOCH FROM (CAST(now() AT TIME ZONE 'UTC' AS timestamp(3)) - LockTime)) AS BIGINT)");
  return QStringLiteral("CAST((julianday('now') - julianday(LockTime)) * 86400 AS INTEGER)");
}

// The holder of the key's row; false when the key has no row.
bool HolderOfRow(const ConnectionPtr& conn, int key, RowHolder& holder) {
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn,
      QStringLiteral("SELECT UserName, SessionId, HostName, SessionStart, PidNamespace, LockTime, %1 AS Silent FROM "
                     "Locking WHERE PrimaryKey=?")
          .arg(SilentSecondsSql(conn)),
      {key});
  if (rs->RecordCount() == 0) return false;
  daxLayer::GetField(rs, QStringLiteral("UserName"), holder.login, QString());
  holder.session = NumberOr(rs->Value(QStringLiteral("SessionId")));
  daxLayer::GetField(rs, QStringLiteral("HostName"), holder.host, QString());
  holder.start = NumberOr(rs->Value(QStringLiteral("SessionStart")));
  holder.space = NumberOr(rs->Value(QStringLiteral("PidNamespace")));
  holder.silent = NumberOr(rs->Value(QStringLiteral("Silent")));
  holder.time = rs->Value(QStringLiteral("LockTime")).toString();
  return true;
}

// The holder as the procedure's output values.
void SetHolderParameters(daxLayer::CCommand& cmd, const RowHolder& holder) {
  cmd.SetParameterValue(QStringLiteral("@userName"), holder.login);
  cmd.SetParameterValue(QStringLiteral("@holderSession"), holder.session);
  cmd.SetParameterValue(QStringLiteral("@holderHost"), holder.host);
  cmd.SetParameterValue(QStringLiteral("@holderStart"), holder.start);
  cmd.SetParameterValue(QStringLiteral("@holderSpace"), holder.space);
  cmd.SetParameterValue(QStringLiteral("@holderSilent"), holder.silent);
}

// The condition on the lock table of the key's row that still names the holder and whose lock is
// stale, its values appended to params; empty when the holder's lock cannot be stale. The take
// that frees a stale lock and the read that tells one judge it alike. SQLite: a process of this
// host seen to run holds its lock; otherwise the lock is stale once this process has seen the row
// unchanged (not renewed) for the grace period by its own clock, on whatever host the holder runs
// and whatever its clock says (the row must still be the one seen), or sooner, for a holder of
// this host, once its time by this host's clock is that old.
QString StaleRowSql(const ConnectionPtr& conn, int key, const RowHolder& holder, const LockHolder& me,
                    QVariantList& params) {
  params << key;
  BindHolder(params, holder);
  const QString row = QStringLiteral("PrimaryKey = ? AND ") + kRowOfHolder + QStringLiteral(" AND ");
  if (IsPostgres(conn)) return row + StaleOnServerSql(params);
  if (SameHolder(holder, me) || (holder.host == me.host && HolderSeenRunning(holder, me))) return QString();
  if (SeenUnchanged(conn, key, holder) >= qint64(LockGraceSeconds()) * 1000) {
    params << holder.time;
    return row + QStringLiteral("COALESCE(LockTime, '') = COALESCE(?, '')");
  }
  if (!StaleOnThisHost(holder, me)) return QString();
  return row + NotRenewedOnThisHostSql(params);
}

// Deletes the key's row when it still names the holder and the holder's lock is stale; true
// when it went.
bool FreeStaleLock(const ConnectionPtr& conn, int key, const RowHolder& holder, const LockHolder& me) {
  QVariantList params;
  const QString stale = StaleRowSql(conn, key, holder, me, params);
  return !stale.isEmpty() &&
         daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM Locking WHERE ") + stale, params) > 0;
}

// Whether the key's row names the holder and the holder's lock is stale, as FreeStaleLock judges
// it; nothing changes.
bool HeldLockIsStale(const ConnectionPtr& conn, int key, const RowHolder& holder, const LockHolder& me) {
  if (SameHolder(holder, me)) return false;
  QVariantList params;
  const QString stale = StaleRowSql(conn, key, holder, me, params);
  if (stale.isEmpty()) return false;
  return !daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("SELECT 1 FROM Locking WHERE ") + stale, params)
              ->IsEOF();
}

// Takes the key's lock for this session unless another holds it, and answers the holder. The
// answer comes from the insert itself when the row is ours; otherwise from the row that made
// the insert fail. When that row is gone before it is read (its holder released it in
// between), the lock is free again and the insert is tried anew: a missing row never means
// the lock is ours. A stale lock in the way is freed (freed names its holder) and the insert
// tried anew.
RowHolder TakeLock(const ConnectionPtr& conn, int key, const LockHolder& me, std::optional<LockHolder>& freed,
                   bool& taken) {
  constexpr int kAttempts = 1000;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    QVariantList params{key, me.login, me.session, me.host, Bound(me.start), Bound(me.space)};
    const QString time = LockTimeSql(conn, params);
    const int inserted = daxLayer::ExecuteSQLnoResults(
        conn,
        QStringLiteral("INSERT INTO Locking (PrimaryKey, UserName, SessionId, HostName, SessionStart, PidNamespace, "
                       "LockTime) VALUES (?, ?, ?, ?, ?, ?, %1) ON CONFLICT (PrimaryKey) DO NOTHING")
            .arg(time),
        params);
    if (inserted > 0) {
      taken = true;
      return AsRow(me);
    }
    RowHolder holder;
    if (!HolderOfRow(conn, key, holder)) continue;
    if (!SameHolder(holder, me) && FreeStaleLock(conn, key, holder, me)) {
      freed = holder;
      continue;
    }
    return holder;
  }
  throw daxLayer::CAPIException(
      QStringLiteral("The lock of item %1 changed hands %2 times while it was taken; try again.")
          .arg(key)
          .arg(kAttempts));
}

// Removes this login's stale locks (see StaleOnServerSql, StaleOnThisHost), and this session's
// own. A lock whose session ended but whose program may still run (and take it over) stays.
// SQLite: only rows of this host can be checked, so rows of other hosts stay. Answers the locks of
// other sessions that went (key, session, host each), so that the caller says them.
QVariantList ReleaseStaleLocks(const ConnectionPtr& conn, const LockHolder& me) {
  QVariantList freed;
  const auto note = [&](const QVariant& key, qint64 session, const QString& host) {
    freed.push_back(QVariantList{key, session, host});
  };
  if (IsPostgres(conn)) {
    QVariantList params{me.login};
    BindHolder(params, me);
    const QString stale = StaleOnServerSql(params);
    BindHolder(params, me);
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn,
        QStringLiteral("DELETE FROM Locking WHERE UserName = ? AND ((%1) OR (%2)) RETURNING PrimaryKey, SessionId, "
                       "HostName, NOT (%1) AS Other")
            .arg(kRowOfHolder, stale),
        params);
    for (; !rs->IsEOF(); rs->MoveNext()) {
      if (!rs->Value(QStringLiteral("Other")).toBool()) continue;
      note(rs->Value(QStringLiteral("PrimaryKey")), NumberOr(rs->Value(QStringLiteral("SessionId"))),
           rs->Value(QStringLiteral("HostName")).toString());
    }
    return freed;
  }
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn,
      QStringLiteral("SELECT PrimaryKey, SessionId, SessionStart, PidNamespace FROM Locking WHERE UserName = ? AND "
                     "HostName = ?"),
      {me.login, me.host});
  for (; !rs->IsEOF(); rs->MoveNext()) {
    int key = -1;
    daxLayer::GetField(rs, QStringLiteral("PrimaryKey"), key, -1);
    LockHolder holder{me.login, NumberOr(rs->Value(QStringLiteral("SessionId"))), me.host,
                      NumberOr(rs->Value(QStringLiteral("SessionStart"))),
                      NumberOr(rs->Value(QStringLiteral("PidNamespace")))};
    const bool own = SameHolder(holder, me);
    if (!own && HolderSeenRunning(holder, me)) continue;
    QVariantList params{key};
    BindHolder(params, holder);
    QString sql = QStringLiteral("DELETE FROM Locking WHERE PrimaryKey = ? AND ") + kRowOfHolder;
    if (!own) sql += QStringLiteral(" AND ") + NotRenewedOnThisHostSql(params);
    if (daxLayer::ExecuteSQLnoResults(conn, sql, params) > 0 && !own) note(key, holder.session, holder.host);
  }
  return freed;
}

// spRET_LockedRecords (@pkid, @userName in/out, @bAdd; out @holderSession, @holderHost,
// @freedUser, @freedSession, @freedHost, @taken). The holder is this connection's session; the
// @userName sent in is not trusted and only names the output. Every call answers a holder:
// login, session and host.
//   @bAdd 1: insert the lock row unless the key has one (one row per key: the key is the
//            table's primary key); answer this login when the insert made the row, else the
//            login of the row that stood in its way (see TakeLock); @taken 1 when the insert
//            made the row. A stale lock in the way is deleted first and its holder answered in
//            the @freed outputs.
//   @bAdd 0, @pkid -1: release this login's stale locks, and this session's; @freedLocks names
//            the locks of other sessions that went (key, session, host each).
//   @bAdd 0, a key: delete the key's row when this session holds it; answer the holder left,
//            or this login when none is.
daxLayer::RecordsetPtr LockedRecords(daxLayer::CCommand& cmd) {
  const ConnectionPtr conn = cmd.ActiveConnection();
  const int key = cmd.ParameterValue(QStringLiteral("@pkid")).toInt();
  const bool add = cmd.ParameterValue(QStringLiteral("@bAdd")).toInt() != 0;
  const LockHolder me = LockHolderOf(conn);
  if (add) {
    std::optional<LockHolder> freed;
    bool taken = false;
    const RowHolder holder = TakeLock(conn, key, me, freed, taken);
    SetHolderParameters(cmd, holder);
    cmd.SetParameterValue(QStringLiteral("@taken"), taken ? 1 : 0);
    cmd.SetParameterValue(QStringLiteral("@holderGone"), !taken && HolderEnded(conn, holder, me));
    if (freed) {
      cmd.SetParameterValue(QStringLiteral("@freedUser"), freed->login);
      cmd.SetParameterValue(QStringLiteral("@freedSession"), freed->session);
      cmd.SetParameterValue(QStringLiteral("@freedHost"), freed->host);
    }
    return nullptr;
  }
  if (key == -1) {
    cmd.SetParameterValue(QStringLiteral("@freedLocks"), ReleaseStaleLocks(conn, me));
    SetHolderParameters(cmd, AsRow(me));
    return nullptr;
  }
  QVariantList params{key};
  BindHolder(params, me);
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM Locking WHERE PrimaryKey = ? AND ") + kRowOfHolder,
                                params);
  RowHolder holder;
  SetHolderParameters(cmd, HolderOfRow(conn, key, holder) ? holder : AsRow(me));
  return nullptr;
}

}  // namespace

LockHolder LockHolderOf(const ConnectionPtr& conn) {
  {
    QMutexLocker lock(&g_overrideMutex);
    for (const HolderOverride& o : g_overrides)
      if (auto c = o.conn.lock(); c && c == conn) return o.holder;
  }
  return LockHolder{conn->LoginName(), conn->SessionId(), ThisHost(), conn->SessionStart(),
                    IsPostgres(conn) ? qint64(-1) : ThisPidNamespace()};
}

bool IsHeldBySession(const CLockItemInfo& info, const ConnectionPtr& conn) {
  const LockHolder me = LockHolderOf(conn);
  return info.UserName == me.login.trimmed() && info.HolderSession == me.session && info.HolderHost == me.host &&
         info.HolderStart == me.start && info.HolderSpace == me.space;
}

int LockGraceSeconds() {
  const int forTesting = g_graceForTesting.load();
  return forTesting >= 0 ? forTesting : kLockGraceSeconds;
}

void SetLockGraceForTesting(int seconds) { g_graceForTesting = seconds; }

void SetLockClockForTesting(std::function<qint64()> milliseconds) {
  QMutexLocker lock(&g_sightingMutex);
  g_clockForTesting = std::move(milliseconds);
  g_sightings.clear();
}

int KeepLocks(const ConnectionPtr& conn, const LockHolder& before, QList<int>& held, QString& errorText) {
  held.clear();
  return RunPersist(conn, errorText, {.tag = " CPersist::KeepLocks "}, [&] {
    const LockHolder me = LockHolderOf(conn);
    // Only rows of this login and host: the session numbers of another host's programs (on
    // SQLite, its processes) mean nothing here.
    // The session's start as well: another session given the same number is not this program's.
    QVariantList params;
    const QString time = LockTimeSql(conn, params);
    params << me.session << Bound(me.start) << Bound(me.space);
    BindHolder(params, before.login == me.login && before.host == me.host ? before : me);
    BindHolder(params, me);
    daxLayer::ExecuteSQLnoResults(conn,
                                  QStringLiteral("UPDATE Locking SET LockTime = %1, SessionId = ?, SessionStart = ?, "
                                                 "PidNamespace = ? WHERE (%2) OR (%2)")
                                      .arg(time, kRowOfHolder),
                                  params);
    QVariantList mine;
    BindHolder(mine, me);
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn, QStringLiteral("SELECT PrimaryKey FROM Locking WHERE %1 ORDER BY PrimaryKey").arg(kRowOfHolder), mine);
    for (; !rs->IsEOF(); rs->MoveNext()) {
      int key = -1;
      daxLayer::GetField(rs, QStringLiteral("PrimaryKey"), key, -1);
      held << key;
    }
  });
}

int ReleaseLocks(const ConnectionPtr& conn, const QList<int>& keys, QString& errorText) {
  if (keys.isEmpty()) return 0;
  return RunPersist(conn, errorText, {.tag = " CPersist::ReleaseLocks "}, [&] {
    const LockHolder me = LockHolderOf(conn);
    const bool postgres = IsPostgres(conn);
    QVariantList params;
    BindHolder(params, me);
    params << daxLayer::BoundNumberList(conn->GetBackend(), keys);
    daxLayer::ExecuteSQLnoResults(
        conn,
        QStringLiteral("DELETE FROM Locking WHERE %1 AND PrimaryKey %2")
            .arg(kRowOfHolder, postgres ? QStringLiteral("= ANY (CAST(? AS integer[]))")
                                        : QStringLiteral("IN (SELECT value FROM json_each(?))")),
        params);
  });
}

void SetLockHolderForTesting(const ConnectionPtr& conn, const LockHolder& holder) {
  // Every session of this release on PostgreSQL has a start; one given without stands for such a
  // session all the same, not for a program of before.
  LockHolder session = holder;
  if (IsPostgres(conn) && session.start < 0) session.start = 1;
  QMutexLocker lock(&g_overrideMutex);
  std::erase_if(g_overrides, [](const HolderOverride& o) { return o.conn.expired(); });
  g_overrides.push_back({conn, session});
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
      info.HolderSession = NumberOr(cmd->ParameterValue(QStringLiteral("@holderSession")));
      info.HolderHost = cmd->ParameterValue(QStringLiteral("@holderHost")).toString();
      info.HolderStart = NumberOr(cmd->ParameterValue(QStringLiteral("@holderStart")));
      info.HolderSpace = NumberOr(cmd->ParameterValue(QStringLiteral("@holderSpace")));
      info.HolderNeverRenews = IsPostgres(conn) && info.HolderStart < 0 && info.HolderSession >= 0;
      info.HolderElsewhere =
          !IsPostgres(conn) && info.HolderSession >= 0 && info.HolderHost != LockHolderOf(conn).host;
      info.HolderGone = cmd->ParameterValue(QStringLiteral("@holderGone")) == QVariant(true);
      info.HolderSilentSeconds = info.HolderNeverRenews || info.HolderElsewhere || info.HolderGone
                                     ? NumberOr(cmd->ParameterValue(QStringLiteral("@holderSilent")))
                                     : qint64(-1);
    }
    info.Taken = take && cmd->ParameterValue(QStringLiteral("@taken")) == QVariant(1);
    if (info.Key == -1) {
      info.FreedLocks.clear();
      for (const QVariant& entry : cmd->ParameterValue(QStringLiteral("@freedLocks")).toList()) {
        const QVariantList lock = entry.toList();
        if (lock.size() == 3)
          info.FreedLocks.push_back(
              {static_cast<int>(NumberOr(lock[0])), NumberOr(lock[1]), lock[2].toString()});
      }
    }
    const QVariant freed = cmd->ParameterValue(QStringLiteral("@freedUser"));
    if (take && freed.typeId() == QMetaType::QString) {
      info.FreedLogin = freed.toString().trimmed();
      info.FreedSession = NumberOr(cmd->ParameterValue(QStringLiteral("@freedSession")));
      info.FreedHost = cmd->ParameterValue(QStringLiteral("@freedHost")).toString();
    }
  });
  if (rc != 0) info.ErrorText = failure;
  return rc;
}

// Any row of the key means locked: the key is unique in the table, and should two rows ever
// be found, the item is certainly not free (nor is its lock stale).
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
      const auto number = [&](const QString& column) {
        return rs->HasField(column) ? NumberOr(rs->Value(column)) : qint64(-1);
      };
      RowHolder holder = AsRow({name, number(QStringLiteral("SessionId")), host, number(QStringLiteral("SessionStart")),
                                number(QStringLiteral("PidNamespace"))});
      if (rs->HasField(QStringLiteral("LockTime"))) holder.time = rs->Value(QStringLiteral("LockTime")).toString();
      // Only a row that names its holder by all of that can be judged, as a take judges it.
      const bool stale = rs->RecordCount() == 1 && rs->HasField(QStringLiteral("SessionStart")) &&
                         rs->HasField(QStringLiteral("PidNamespace")) && holder.session >= 0 &&
                         HeldLockIsStale(conn, info.Key, holder, LockHolderOf(conn));
      locked = true;
      info.UserName = name.trimmed();
      info.HolderSession = holder.session;
      info.HolderHost = host;
      info.HolderStart = holder.start;
      info.HolderSpace = holder.space;
      info.HolderStale = stale;
      info.HolderNeverRenews =
          IsPostgres(conn) && rs->HasField(QStringLiteral("SessionStart")) && holder.start < 0 && holder.session >= 0;
      info.HolderElsewhere =
          !IsPostgres(conn) && !stale && holder.session >= 0 && host != LockHolderOf(conn).host;
      info.HolderGone = !stale && rs->HasField(QStringLiteral("SessionStart")) &&
                        rs->HasField(QStringLiteral("PidNamespace")) && HolderEnded(conn, holder, LockHolderOf(conn));
      info.HolderSilentSeconds = -1;
      if (info.HolderNeverRenews || info.HolderElsewhere || info.HolderGone)
        info.HolderSilentSeconds = NumberOr(
            daxLayer::ExecuteSQLwithResults(
                conn, QStringLiteral("SELECT %1 FROM Locking WHERE PrimaryKey=?").arg(SilentSecondsSql(conn)), {info.Key})
                ->Value(0));
    } else {
      locked = false;
      info.HolderStale = false;
      info.HolderNeverRenews = false;
      info.HolderElsewhere = false;
      info.HolderGone = false;
      info.HolderSilentSeconds = -1;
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

namespace {
// The logins of the other sessions on the database, one per session, read through the view
// ActiveUsers (which a login may be refused like any table). PostgreSQL's view leaves out every
// session that bears the asking session's name (ProcessTag), the program's own connections among
// them; since any login may give its session that name, those sessions are read again from the
// server's list, and only the ones this process opened (IsOwnSession, by number and start, the
// start where the server shows it) are left out. An SQLite file's view lists none.
QStringList ActiveUserIds(const ConnectionPtr& conn) {
  const bool postgres = conn->GetBackend() == daxLayer::Backend::PostgreSQL;
  const QString sql =
      !postgres ? QStringLiteral("SELECT UserId FROM ActiveUsers")
                : QStringLiteral(
                      "SELECT UserId, CAST(NULL AS bigint) AS SessionId, CAST(NULL AS bigint) AS SessionStart FROM "
                      "ActiveUsers UNION ALL SELECT CAST(a.usename AS TEXT), CAST(a.pid AS bigint), %1 FROM "
                      "pg_stat_activity a WHERE a.datname = current_database() AND a.usename IS NOT NULL AND "
                      "(a.backend_type = 'client backend' OR a.backend_type IS NULL) AND a.pid <> pg_backend_pid() "
                      "AND a.application_name = current_setting('application_name')")
                      .arg(daxLayer::BackendStartSql(QStringLiteral("a")));
  QStringList out;
  auto rs = daxLayer::GetRecordsetPtr(conn, sql, daxLayer::adLockOptimistic);
  for (; !rs->IsEOF(); rs->MoveNext()) {
    QString id;
    daxLayer::GetField(rs, QStringLiteral("UserId"), id, QString());
    if (postgres) {
      if (daxLayer::IsOwnSession(NumberOr(rs->Value(QStringLiteral("SessionId"))),
                                 NumberOr(rs->Value(QStringLiteral("SessionStart")))))
        continue;
    }
    out << id.trimmed();
  }
  return out;
}
}  // namespace

int CountActiveUsers(const ConnectionPtr& conn, int& count, QString& errorText) {
  count = -1;
  return RunPersist(conn, errorText, {}, [&] { count = int(ActiveUserIds(conn).size()); });
}

int GetActiveUserIds(const ConnectionPtr& conn, QStringList& userIds, QString& errorText) {
  userIds.clear();
  return RunPersist(conn, errorText, {}, [&] { userIds = ActiveUserIds(conn); });
}

namespace detail {
void RegisterLockProcedures() { daxLayer::RegisterProcedure(QStringLiteral("spRET_LockedRecords"), &LockedRecords); }
}  // namespace detail

}  // namespace CPersist
