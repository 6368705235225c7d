#include "app/ItemLocks.h"

#include <QMutex>
#include <QScopeGuard>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>

#include "app/BaseFoodDocument.h"
#include "app/DocManager.h"
#include "app/TARQApp.h"
#include "database/DaxConnection.h"
#include "database/DaxRecordset.h"
#include "database/PersistLocks.h"
#include "database/StartupReads.h"
#include "platform/Prompt.h"
#include "platform/ServiceRegistry.h"
#include "platform/SystemTime.h"

namespace {

QString TextOfHolder(const QString& login, qint64 session, const QString& host, bool thisSession,
                     const QString& note = QString()) {
  if (thisSession || login.isEmpty()) return login;
  return CPersist::LockHolderText(login, session, host) + note;
}

// What follows the holder's name: that it is another program of this program's own login (which
// a person would otherwise take for another user), and for a lock that is never freed for it how
// to free it (CPersist::SilentHolderNote).
QString NoteOf(const CLockItemInfo& info, const daxLayer::ConnectionPtr& conn) {
  QString note;
  if (conn && !info.UserName.isEmpty() && info.UserName == CPersist::LockHolderOf(conn).login.trimmed() &&
      !CPersist::IsHeldBySession(info, conn))
    note = QStringLiteral(", another program of this same login");
  return note + CPersist::SilentHolderNote(info);
}

}  // namespace

QString LockAnswer::HolderText() const {
  return TextOfHolder(HolderLogin, HolderSession, HolderHost, HeldByThisSession, HolderNote);
}

namespace itemlocks {

namespace {

// What the program learned of its lock session that it has not said yet: the server had ended
// it, and the items whose locks it could not take over.
struct Ended {
  QString why;
  QList<std::pair<int, QString>> lost;
  // An item lost that its caller says itself (Verify), left out of the list.
  bool callerSays = false;
  // Something else to say of the lock session (a server's idle timeout it keeps longer).
  QString note;
};

struct LockSession {
  QMutex mutex;
  daxLayer::ConnectionPtr conn;
  QString connectionText;
  // Whom the locks were taken as: the session of conn, or of the connection before it while a
  // new one could not be opened.
  std::optional<CPersist::LockHolder> holder;
  std::map<int, int> held;      // key -> object type: the locks this program holds
  std::map<int, QString> lost;  // key -> its holder now (empty: freed): locks it no longer holds
  std::optional<Ended> unsaid;
  // Why the server ended the lock session, kept until a new one stands.
  QString endedWhy;
  int interval = 0;
  std::unique_ptr<QTimer> timer;
  // A message of what was unsaid is shown and not answered yet. Its wait lets the timer fire
  // again: the locks are renewed all the same (a person may leave the message for hours, and a
  // lock left unrenewed is freed for others), and what that step finds is said once it is
  // answered, never in a second message above the first.
  bool saying = false;
  // The server's idle timeout that the lock session keeps longer was said (once a run).
  bool idleSaid = false;
};

LockSession& Session() {
  static LockSession session;
  return session;
}

LockAnswer Failed(const QString& why) {
  LockAnswer answer;
  answer.Code = 1;
  answer.ErrorText = why;
  return answer;
}

LockAnswer FromInfo(int code, const CLockItemInfo& info, const daxLayer::ConnectionPtr& conn) {
  LockAnswer answer;
  answer.Code = code;
  answer.ErrorText = info.ErrorText;
  if (code != 0) return answer;
  answer.HolderLogin = info.UserName;
  answer.HolderSession = info.HolderSession;
  answer.HolderHost = info.HolderHost;
  answer.HolderNote = NoteOf(info, conn);
  answer.HeldByThisSession = CPersist::IsHeldBySession(info, conn);
  if (!info.FreedLogin.isEmpty())
    answer.FreedHolder = TextOfHolder(info.FreedLogin, info.FreedSession, info.FreedHost, false);
  return answer;
}

CLockItemInfo Request(int key, int objectType) {
  CLockItemInfo info;
  info.Key = key;
  info.ObjectType = objectType;
  info.LockTime = platform::NowUtc();
  if (CTARQApp* app = CTARQApp::GetApp()) info.UserName = app->GetMachineId();
  return info;
}

const QString kNoConnection = QStringLiteral("No connection to the database for record locks.");

// Who holds the key's lock now, as a person reads it; empty when nobody does (or it cannot be
// read: the item counts as lost either way).
QString HolderNow(const daxLayer::ConnectionPtr& conn, int key) {
  CLockItemInfo info;
  info.Key = key;
  bool locked = false;
  if (CPersist::GetRecordLock(conn, info, locked) != 0 || !locked) return QString();
  return TextOfHolder(info.UserName, info.HolderSession, info.HolderHost, CPersist::IsHeldBySession(info, conn),
                      NoteOf(info, conn));
}

// The locks the program held that held (the keys this session holds now) lacks are lost.
void NoteLost(LockSession& s, const daxLayer::ConnectionPtr& conn, const QList<int>& held, Ended* ended) {
  for (auto it = s.held.begin(); it != s.held.end();) {
    if (held.contains(it->first)) {
      ++it;
      continue;
    }
    const QString holder = HolderNow(conn, it->first);
    s.lost[it->first] = holder;
    if (ended) ended->lost.append({it->first, holder});
    it = s.held.erase(it);
  }
}

// How long a take waits for an item whose lock another program is writing (an import run holds
// the items it changes inside its transaction until it ends): the item is then in use by it.
const QString kLockWait = QStringLiteral("SET lock_timeout = '2s'");
// PostgreSQL's SQLSTATE of a lock not granted within the lock timeout.
const QString kLockNotAvailable = QStringLiteral("55P03");
const QString kRunHolds = QStringLiteral("a run that changes it and has not ended");

// The idle time the lock session needs of the server: it is idle between two renewals.
constexpr int kLockIdleFloorSeconds = 2 * CPersist::kLockRenewSeconds;

// A lock session: on PostgreSQL a take waits no longer than kLockWait, and a server that ends
// sessions idle for less than kLockIdleFloorSeconds (idle_session_timeout) would end this one
// between every two renewals, each time with a message, and a lock could be judged one of a
// program that ended while its item is open: the session keeps to the floor instead, and says so
// once. Null when that cannot be set (the connection is of no use then).
daxLayer::ConnectionPtr Prepared(LockSession& s, daxLayer::ConnectionPtr conn) {
  if (!conn || conn->GetBackend() != daxLayer::Backend::PostgreSQL) return conn;
  try {
    daxLayer::ExecuteSQLnoResults(conn, kLockWait);
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn,
        QStringLiteral("SELECT set_config('idle_session_timeout', '%1s', false), p.setting AS Idle FROM pg_settings p "
                       "WHERE p.name = 'idle_session_timeout' AND CASE WHEN p.name = 'idle_session_timeout' THEN "
                       "CAST(p.setting AS bigint) BETWEEN 1 AND %2 - 1 ELSE false END")
            .arg(kLockIdleFloorSeconds)
            .arg(qint64(kLockIdleFloorSeconds) * 1000));
    if (!rs->IsEOF() && !s.idleSaid) {
      s.idleSaid = true;
      if (!s.unsaid) s.unsaid = Ended{};
      s.unsaid->note =
          QStringLiteral(
              "The database server ends a session that is idle for %1 ms (its setting idle_session_timeout), "
              "less than this program's session of item locks waits between two renewals (%2 seconds). That "
              "session keeps to %3 seconds instead, so that the items you have open stay locked.")
              .arg(rs->Value(QStringLiteral("Idle")).toString())
              .arg(CPersist::kLockRenewSeconds)
              .arg(kLockIdleFloorSeconds);
    }
  } catch (const daxLayer::CAPIException&) {
    return nullptr;
  }
  return conn;
}

daxLayer::ConnectionPtr OpenQuietly(LockSession& s) {
  try {
    return Prepared(s, daxLayer::GetConnection(0));
  } catch (const daxLayer::CAPIException&) {
    return nullptr;
  }
}

// A new lock session in place of one the server ended (or none at all), with the locks of the
// one before taken over where they still name it. Null when no connection can be opened, or
// the locks cannot be read on it.
daxLayer::ConnectionPtr Reconnect(LockSession& s, QString& errorText) {
  if (const daxLayer::ConnectionPtr old = std::exchange(s.conn, nullptr))
    s.endedWhy = old->DatabaseFailed() ? old->DatabaseFailureText() : old->LostText();
  Ended ended;
  ended.why = s.endedWhy;
  daxLayer::ConnectionPtr conn = OpenQuietly(s);
  if (!conn) {
    errorText = kNoConnection;
    return nullptr;
  }
  const CPersist::LockHolder before = s.holder ? *s.holder : CPersist::LockHolderOf(conn);
  QList<int> held;
  if (CPersist::KeepLocks(conn, before, held, errorText) != 0) return nullptr;
  s.conn = conn;
  s.holder = CPersist::LockHolderOf(conn);
  NoteLost(s, conn, held, &ended);
  s.endedWhy.clear();
  if (!ended.why.isEmpty() || !ended.lost.isEmpty()) {
    if (!s.unsaid) s.unsaid = Ended{};
    if (s.unsaid->why.isEmpty()) s.unsaid->why = ended.why;
    s.unsaid->lost += ended.lost;
  }
  return conn;
}

// The lock session, opened on first need; a session that the server ended is replaced
// (Reconnect). Null when none can be had.
daxLayer::ConnectionPtr Ensure(LockSession& s, QString& errorText) {
  const QString text = daxLayer::GetConnectionString(0);
  if (text.isEmpty() || !CTARQApp::GetApp()) {
    errorText = kNoConnection;
    return nullptr;
  }
  if (s.connectionText != text) {
    // Another database: the locks of the one before are not this one's.
    s.conn.reset();
    s.holder.reset();
    s.held.clear();
    s.lost.clear();
    s.connectionText = text;
  }
  if (s.conn && !s.conn->DatabaseFailed()) return s.conn;
  if (!s.conn && !s.holder) {
    s.conn = Prepared(s, CTARQApp::GetApp()->OpenDatabaseConnection());
    if (!s.conn) {
      errorText = kNoConnection;
      return nullptr;
    }
    s.holder = CPersist::LockHolderOf(s.conn);
    return s.conn;
  }
  return Reconnect(s, errorText);
}

// Runs a call on the lock session; when it failed because the server ended the session, once
// more on a new one.
template <class Call>
int OnSession(LockSession& s, daxLayer::ConnectionPtr& conn, QString& errorText, Call call) {
  conn = Ensure(s, errorText);
  if (!conn) return 1;
  int code = call(conn);
  if (code == 0 || !conn->DatabaseFailed()) return code;
  conn = Reconnect(s, errorText);
  if (!conn) return 1;
  return call(conn);
}

// Renews the locks and notes those the program lost; the keys it holds now in held.
int Renew(LockSession& s, daxLayer::ConnectionPtr& conn, QList<int>& held, QString& errorText) {
  const int code = OnSession(s, conn, errorText, [&](const daxLayer::ConnectionPtr& c) {
    QString why;
    const int rc = CPersist::KeepLocks(c, s.holder ? *s.holder : CPersist::LockHolderOf(c), held, why);
    if (rc != 0) errorText = why;
    return rc;
  });
  if (code != 0) return code;
  // Lost without a session that ended: another program freed or took a lock of a live session
  // (by hand). Said the same way.
  Ended ended;
  NoteLost(s, conn, held, &ended);
  if (!ended.lost.isEmpty()) {
    if (!s.unsaid) s.unsaid = Ended{};
    s.unsaid->lost += ended.lost;
  }
  return 0;
}

// The name of an open document's item, or "item <key>".
QString ItemName(CBaseFoodDocument* document, int key) {
  const QString name = document ? document->GetItemName() : QString();
  return name.isEmpty() ? QStringLiteral("item %1").arg(key) : name;
}

// Says what the program learned of its lock session, once: a session that the server ended,
// and the items it no longer holds, whose documents turn read-only.
void SayOne(const std::optional<Ended>& ended);

void SayUnsaid() {
  LockSession& s = Session();
  {
    QMutexLocker hold(&s.mutex);
    if (s.saying) return;
    s.saying = true;
  }
  const auto said = qScopeGuard([&s] {
    QMutexLocker hold(&s.mutex);
    s.saying = false;
  });
  // What the steps that ran while a message waited found is said after it.
  for (;;) {
    std::optional<Ended> ended;
    {
      QMutexLocker hold(&s.mutex);
      ended = std::exchange(s.unsaid, std::nullopt);
    }
    if (!ended) return;
    SayOne(ended);
  }
}

void SayOne(const std::optional<Ended>& ended) {
  CTARQApp* app = CTARQApp::GetApp();
  const std::vector<CBaseFoodDocument*> documents =
      app ? app->GetDocManager().GetOpenDocuments() : std::vector<CBaseFoodDocument*>();
  QStringList items;
  for (const auto& [key, holder] : ended->lost) {
    CBaseFoodDocument* document = nullptr;
    for (CBaseFoodDocument* open : documents)
      if (open->GetItemKey() == key) document = open;
    if (document) document->NoteHoldLost(holder);
    items << (holder.isEmpty() ? QStringLiteral("%1 (its lock was freed meanwhile)").arg(ItemName(document, key))
                               : QStringLiteral("%1 (%2 holds it now)").arg(ItemName(document, key), holder));
  }
  if (ended->why.isEmpty() && ended->lost.isEmpty() && !ended->note.isEmpty()) {
    platform::ShowMessage(ended->note, platform::PromptIcon::Warning);
    return;
  }
  QString text;
  if (!ended->why.isEmpty() || ended->lost.isEmpty())
    text = QStringLiteral("The database server ended this program's session (%1). The program connected again")
               .arg(ended->why.trimmed());
  if (ended->lost.isEmpty()) {
    // An item it lost is said by the save that found it.
    text += ended->callerSays ? QStringLiteral(".") : QStringLiteral(", and still holds the items it has open.");
  } else {
    text += text.isEmpty() ? QStringLiteral("This program") : QStringLiteral(", but it");
    text += QStringLiteral(
                " no longer holds these items, which another user or program may have changed since: %1. Your "
                "changes to them can be saved only under another name (Save As).")
                .arg(items.join(QStringLiteral("; ")));
  }
  if (!ended->note.isEmpty()) text += QStringLiteral("\n\n") + ended->note;
  platform::ShowMessage(text, platform::PromptIcon::Warning);
}

}  // namespace

daxLayer::ConnectionPtr LockConnection() {
  LockSession& s = Session();
  QMutexLocker hold(&s.mutex);
  QString ignored;
  return Ensure(s, ignored);
}

void CloseLockConnection() {
  LockSession& s = Session();
  QMutexLocker hold(&s.mutex);
  s.conn.reset();
  s.connectionText.clear();
  s.holder.reset();
  s.held.clear();
  s.lost.clear();
  s.unsaid.reset();
  s.idleSaid = false;
  s.endedWhy.clear();
}

namespace {

// Takes (take) or releases the item's lock on the lock session, noting what this program holds.
LockAnswer TakeOrRelease(int key, int objectType, bool take) {
  LockSession& s = Session();
  LockAnswer answer;
  {
    QMutexLocker hold(&s.mutex);
    daxLayer::ConnectionPtr conn;
    CLockItemInfo info = Request(key, objectType);
    QString errorText;
    const int code = OnSession(s, conn, errorText, [&](const daxLayer::ConnectionPtr& c) {
      info.ErrorText.clear();
      return CPersist::LockItem(c, info, take);
    });
    if (!conn) return Failed(errorText);
    answer = FromInfo(code, info, conn);
    if (take && code != 0 && conn->LastFailure().sqlState == kLockNotAvailable) {
      // Another program is writing the item's lock and keeps it until its transaction ends.
      answer = LockAnswer();
      answer.Code = 0;
      answer.Locked = true;
      answer.HolderLogin = kRunHolds;
    }
    if (answer.Code == 0 && (!take || answer.HeldByThisSession)) {
      if (take)
        s.held[key] = objectType;
      else
        s.held.erase(key);
      s.lost.erase(key);
    }
  }
  SayUnsaid();
  return answer;
}

}  // namespace

LockAnswer Lock(int key, int objectType) { return TakeOrRelease(key, objectType, true); }

LockAnswer Release(int key, int objectType) { return TakeOrRelease(key, objectType, false); }

LockAnswer Query(int key) {
  LockSession& s = Session();
  LockAnswer answer;
  {
    QMutexLocker hold(&s.mutex);
    daxLayer::ConnectionPtr conn;
    CLockItemInfo info = Request(key, 0);
    info.UserName.clear();
    bool locked = false;
    QString errorText;
    const int code = OnSession(
        s, conn, errorText, [&](const daxLayer::ConnectionPtr& c) { return CPersist::GetRecordLock(c, info, locked); });
    if (!conn) return Failed(errorText);
    answer.Code = code;
    if (code != 0) {
      answer.ErrorText = QStringLiteral("The lock of the item could not be read.");
    } else {
      answer.Locked = locked;
      if (locked) {
        answer.HolderLogin = info.UserName;
        answer.HolderSession = info.HolderSession;
        answer.HolderHost = info.HolderHost;
        answer.HolderNote = NoteOf(info, conn);
        answer.HeldByThisSession = CPersist::IsHeldBySession(info, conn);
        answer.Stale = info.HolderStale;
      }
    }
  }
  SayUnsaid();
  return answer;
}

bool HeldOrUnknown(const LockAnswer& query) { return query.Code != 0 || (query.Locked && !query.Stale); }

QString FreedLockMessage(const QString& itemName, const QString& freedHolder) {
  return QStringLiteral("The lock of %1 that %2 held was freed: %3.")
      .arg(itemName, freedHolder, CPersist::FreedLockWhy());
}

LockAnswer Verify(int key) {
  LockSession& s = Session();
  LockAnswer answer;
  {
    QMutexLocker hold(&s.mutex);
    daxLayer::ConnectionPtr conn;
    QList<int> held;
    QString errorText;
    if (Renew(s, conn, held, errorText) != 0) {
      answer = Failed(errorText.isEmpty() ? kNoConnection : errorText);
    } else {
      answer.Code = 0;
      if (held.contains(key)) {
        const CPersist::LockHolder me = CPersist::LockHolderOf(conn);
        answer.Locked = true;
        answer.HeldByThisSession = true;
        answer.HolderLogin = me.login;
        answer.HolderSession = me.session;
        answer.HolderHost = me.host;
      } else {
        // The caller says it of its own item.
        if (s.unsaid) {
          const qsizetype before = s.unsaid->lost.size();
          s.unsaid->lost.removeIf([key](const std::pair<int, QString>& lost) { return lost.first == key; });
          if (s.unsaid->lost.size() != before) s.unsaid->callerSays = true;
          if (s.unsaid->why.isEmpty() && s.unsaid->lost.isEmpty()) s.unsaid.reset();
        }
        // Never taken by this program, or lost: whoever holds it now.
        CLockItemInfo info;
        info.Key = key;
        bool locked = false;
        if (CPersist::GetRecordLock(conn, info, locked) == 0 && locked) {
          answer.Locked = true;
          answer.HolderLogin = info.UserName;
          answer.HolderSession = info.HolderSession;
          answer.HolderHost = info.HolderHost;
          answer.HolderNote = NoteOf(info, conn);
        }
        if (!s.lost.contains(key)) s.lost[key] = answer.Locked ? answer.HolderText() : QString();
      }
    }
  }
  SayUnsaid();
  return answer;
}

bool HeldHere(int key) {
  LockSession& s = Session();
  QMutexLocker hold(&s.mutex);
  return s.held.contains(key);
}

bool IsLost(int key, QString* holder) {
  LockSession& s = Session();
  QMutexLocker hold(&s.mutex);
  const auto it = s.lost.find(key);
  if (it == s.lost.end()) return false;
  if (holder) *holder = it->second;
  return true;
}

namespace {

KeepOutcome Renewed(LockSession& s) {
  KeepOutcome outcome;
  QMutexLocker hold(&s.mutex);
  if (s.held.empty()) return outcome;
  daxLayer::ConnectionPtr conn;
  QList<int> held;
  if (Renew(s, conn, held, outcome.ErrorText) != 0) outcome.Failed = true;
  if (s.unsaid) {
    outcome.SessionEnded = !s.unsaid->why.isEmpty();
    outcome.EndedWhy = s.unsaid->why;
    outcome.Lost = s.unsaid->lost;
  }
  return outcome;
}

// The timer's step. What it found is said from an event of its own: Qt fires no timer again
// while that timer's handler runs, so a message shown from the handler would stop the renewal
// for as long as nobody answers it.
void KeepOnTimer() {
  LockSession& s = Session();
  Renewed(s);
  bool toSay = false;
  {
    QMutexLocker hold(&s.mutex);
    toSay = s.unsaid.has_value() && !s.saying;
  }
  if (toSay && s.timer) QTimer::singleShot(0, s.timer.get(), [] { SayUnsaid(); });
}

}  // namespace

KeepOutcome Keep() {
  const KeepOutcome outcome = Renewed(Session());
  SayUnsaid();
  return outcome;
}

void SetKeepingInterval(int seconds) {
  LockSession& s = Session();
  QMutexLocker hold(&s.mutex);
  s.interval = seconds > 0 ? seconds : 0;
  if (s.interval == 0) {
    s.timer.reset();
    return;
  }
  if (!s.timer) {
    s.timer = std::make_unique<QTimer>();
    QObject::connect(s.timer.get(), &QTimer::timeout, [] { KeepOnTimer(); });
  }
  s.timer->start(s.interval * 1000);
}

int KeepingInterval() { return Session().interval; }

int RenewInterval() { return CPersist::kLockRenewSeconds; }

VARDOLIN_REGISTER_SERVICE("record lock keeping", [] { return KeepingInterval() > 0; });

CChangeHolds::CChangeHolds(daxLayer::ConnectionPtr conn) : m_conn(std::move(conn)) {}

void CChangeHolds::Take(const std::vector<CPersist::ItemOfRows>& items, QList<HeldItem>& held, int except) {
  for (const CPersist::ItemOfRows& item : items) {
    if (item.Key == except || m_taken.contains(item.Key)) continue;
    CLockItemInfo info = Request(item.Key, item.Type);
    daxLayer::NeedRead(m_conn, QStringLiteral("the record lock of item %1").arg(item.Key), {QStringLiteral("Locking")},
                       [&](QString& error) {
                         const bool read = CPersist::LockItem(m_conn, info, true) == 0;
                         error = info.ErrorText;
                         return read;
                       });
    const bool thisSession = CPersist::IsHeldBySession(info, m_conn);
    // A lock of this session that the take did not make is a window's of this program (on
    // SQLite the session is the process); on PostgreSQL the windows' locks are another
    // session's, which this program knows as its own.
    if (thisSession && info.Taken) {
      m_taken.insert(item.Key);
      continue;
    }
    HeldItem h;
    h.Key = item.Key;
    h.Name = item.Name.isEmpty() ? QString::number(item.Key) : item.Name;
    h.ThisProgram = thisSession || HeldHere(item.Key);
    h.Holder = TextOfHolder(info.UserName, info.HolderSession, info.HolderHost, false, NoteOf(info, m_conn));
    held << h;
  }
}

void CChangeHolds::ReleaseBeforeCommit() {
  if (m_taken.isEmpty() || m_conn->TransactionLevel() == 0) return;
  QString ignored;
  CPersist::ReleaseLocks(m_conn, m_taken.values(), ignored);
  m_taken.clear();
}

QString HeldItemsText(const QString& refused, const QList<HeldItem>& held) {
  QString text = refused + QStringLiteral("\n");
  for (int i = 0; i < held.size() && i < 5; ++i) {
    const HeldItem& h = held[i];
    text += h.ThisProgram ? QStringLiteral("\n\"%1\" is currently being used in another window.").arg(h.Name)
                          : QStringLiteral("\n\"%1\" is in use by another user (%2).").arg(h.Name, h.Holder);
  }
  if (held.size() > 5) text += QStringLiteral("\n...and %1 more.").arg(held.size() - 5);
  return text + QStringLiteral("\n\nTry again once they are closed.");
}

}  // namespace itemlocks
