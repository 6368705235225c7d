#pragma once
// Record locks and connected users.
//
// A lock is a row of table Locking per locked item, held by a database session: the login
// (CConnection::LoginName) and the server session (CConnection::SessionId: the PostgreSQL
// backend, or on SQLite the process on the host named in the row), with the session's start
// (CConnection::SessionStart) and on SQLite the process's pid namespace: a number is given again
// once its session ended, and means another process in each pid namespace of a host, so a
// session is its number only together with them. A row of before (structure 9.2.5) names the
// session by its number alone, and is never this session's own. The holder always comes from
// the connection, never from the request. Taking a lock is atomic: the row is inserted
// when absent and its holder read back, so two sessions never both hold an item.
//
// A program that holds locks for long (the window program) renews their time while it runs
// (KeepLocks), on the server's clock on PostgreSQL, and takes them over to a new session of its
// own when the server ended the one that held them: a lock lives as long as its program, not
// its session. A lock is stale once its session is gone and its time was not renewed for the
// grace period (LockGraceSeconds; nor since the server started, whose restart ended every
// session at once; never a PostgreSQL row of before, whose program does not renew its locks and
// connects again under another number, so that nothing tells whether it still runs), or on SQLite once this process does not see the process of this host that
// held it run (the same namespace, number and start) and its time was not renewed for the grace
// period: a process this one cannot see may run in another pid namespace of the host (a
// container), but a program that runs renews its locks. The grace is counted by the reader's own
// clock from when it first saw the row as it stands (the holder's host may be another, its clock
// behind or ahead), or for a holder of this host by the row's time too. Whoever asks for a stale lock's item
// frees it and is told whose it was.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "database/DaxConnectionFwd.h"
#include "platform/SystemTime.h"

// The record-lock request. The caller sets the key (-1 with a release: every lock of this
// login whose session is gone, and this session's own), its user name, object type and time;
// the lock calls write the holder into UserName (its login), HolderSession and HolderHost, and
// a failure's text into ErrorText. Two sessions of one login differ only in session and host
// (and the session's start and pid namespace, HolderStart and HolderSpace, -1 for none), so
// whether the lock is this session's own is decided by all of them (IsHeldBySession).
struct CLockItemInfo {
  int Key = -1;
  QString UserName;
  int ObjectType = 0;
  SYSTEMTIME LockTime{};
  QString ErrorText;
  qint64 HolderSession = -1;
  QString HolderHost;
  qint64 HolderStart = -1;
  qint64 HolderSpace = -1;
  // A take that freed a stale lock of the item on its way: its holder (login empty when none was
  // freed).
  QString FreedLogin;
  qint64 FreedSession = -1;
  QString FreedHost;
  // A release of key -1: the stale locks of this login's other sessions that it freed.
  struct FreedLock {
    int Key = -1;
    qint64 Session = -1;
    QString Host;
  };
  QList<FreedLock> FreedLocks;
  // A take that made the lock row (the item was free), rather than found this session's own.
  bool Taken = false;
  // The holder's row was written by a program that never renews its locks (a release of before:
  // the row names no session start), so that no take frees it: how long ago its time was
  // written, by the reader's clock (the server's on PostgreSQL), -1 when unknown or renewed.
  bool HolderNeverRenews = false;
  qint64 HolderSilentSeconds = -1;
  // SQLite: the holder runs on another host, whose processes cannot be seen from here, and its lock
  // was not freed by this answer; HolderSilentSeconds says how long ago its time was written, by
  // this host's clock (the holder's clock may differ).
  bool HolderElsewhere = false;
  // The holder's session has ended as this reader sees it (SQLite: a process of this host that
  // does not run; PostgreSQL: a session of this release the server no longer lists), yet its lock
  // was kept, as it was renewed too lately to be freed; HolderSilentSeconds says how long ago, by
  // the reader's clock (the server's on PostgreSQL).
  bool HolderGone = false;
  // GetRecordLock: the lock found is stale, so that the next take of the item frees it; its
  // holder no longer holds the item.
  bool HolderStale = false;
};

namespace CPersist {

// Why a stale lock was freed, as every writer that frees one says it after naming the holder. A
// program stopped (not ended) renews nothing either, and loses its locks the same way.
QString FreedLockWhy();
// A lock's holder as every message names it: "login (session N on host)", the login alone where
// no session is known.
QString LockHolderText(const QString& login, qint64 session, const QString& host);
// The holder of a lock call's answer as LockHolderText names it, and for a holder whose program
// never renews its locks, how long it has held the lock and how the user frees it once that
// program no longer runs.
QString LockHolderText(const CLockItemInfo& info);
// That note alone, to follow a holder's name: for a holder that never renews its locks, on
// SQLite for a holder of another host (how long its lock has not been renewed by this host's
// clock, when it is freed and how to free it at once), and for a holder whose session the reader
// sees ended (how long its lock has not been renewed, and that it is freed two minutes after
// that); empty for any other holder.
QString SilentHolderNote(const CLockItemInfo& info);
// The sentence of a run's log that says a take freed the stale lock of holder (LockHolderText).
QString FreedLockSentence(const QString& holder);

// Takes (take true) or releases the lock of info.Key for this connection's session; the
// holder comes back in info.UserName (its login, trimmed), HolderSession and HolderHost: after
// a release, the holder left, or this session when none is. A take frees a stale lock of the
// item first and names its holder in info.FreedLogin, FreedSession and FreedHost. Key -1 with
// a release: this login's stale locks go, and this session's own; those of other sessions are
// named in info.FreedLocks. A failure replaces
// info.ErrorText and leaves the holder as it was.
// Results: 0 done, 1 failure.
int LockItem(const daxLayer::ConnectionPtr& conn, CLockItemInfo& info, bool take);
// Whether info.Key is locked and by whom (info.UserName trimmed, HolderSession, HolderHost),
// and whether that lock is stale (info.HolderStale, judged as a take judges it); nothing
// changes. A failure returns 1 and keeps no text; the flag and holder are then as they were.
int GetRecordLock(const daxLayer::ConnectionPtr& conn, CLockItemInfo& info, bool& locked);
// The distinct holders of locks, as stored.
int GetLockingUserNames(const daxLayer::ConnectionPtr& conn, QStringList& names, QString& errorText);
// The number of other sessions on this database (none on SQLite); -1 after a failure.
int CountActiveUsers(const daxLayer::ConnectionPtr& conn, int& count, QString& errorText);
// The login of every other session on this database, trimmed.
int GetActiveUserIds(const daxLayer::ConnectionPtr& conn, QStringList& userIds, QString& errorText);

// The identity under which a connection holds locks.
struct LockHolder {
  QString login;
  qint64 session = -1;
  QString host;       // the client's host name
  qint64 start = -1;  // the session's start (CConnection::SessionStart); -1 unknown, as in a row of before
  qint64 space = -1;  // SQLite: the process's pid namespace (platform::PidNamespace); -1 on PostgreSQL
};
LockHolder LockHolderOf(const daxLayer::ConnectionPtr& conn);
// Whether the holder that a lock call answered is this connection's session: the same login,
// server session, host, session start and pid namespace.
bool IsHeldBySession(const CLockItemInfo& info, const daxLayer::ConnectionPtr& conn);

// Keeps this program's locks: the locks that `before` holds (an earlier session of this
// connection's login on this host, which the server may have ended; this connection's own
// session at first) move to this connection's session, and the time of every lock this session
// holds is renewed. held receives the keys this session holds now: a key the program held that
// is missing was freed or taken by another meanwhile. 0 done, 1 failure (the reason appended).
int KeepLocks(const daxLayer::ConnectionPtr& conn, const LockHolder& before, QList<int>& held, QString& errorText);

// Releases this connection's session's locks of the keys, in one statement (an import run's,
// given back before its commit). 0 done, 1 failure (the reason appended).
int ReleaseLocks(const daxLayer::ConnectionPtr& conn, const QList<int>& keys, QString& errorText);

// How long a lock of a session that is gone stays its program's without being renewed: longer
// than the program waits between two renewals (kLockRenewSeconds), so that a program whose
// session the server ended takes its locks over before anyone frees them.
constexpr int kLockRenewSeconds = 30;
constexpr int kLockGraceSeconds = 120;
int LockGraceSeconds();

// Tests only: makes a connection hold locks as another session would (several sessions in
// one test process share a process id on SQLite). On PostgreSQL a holder without a start is
// given one, as every session of this release has. Production code never calls it.
void SetLockHolderForTesting(const daxLayer::ConnectionPtr& conn, const LockHolder& holder);
// Tests only: the grace period in seconds (-1: kLockGraceSeconds again), so that a test need
// not wait two minutes for a lock to become stale.
void SetLockGraceForTesting(int seconds);
// Tests only: the steady clock in milliseconds by which this process times how long it has seen a
// lock row unchanged (null: its own clock again); what it has seen is forgotten.
void SetLockClockForTesting(std::function<qint64()> milliseconds);

}  // namespace CPersist
