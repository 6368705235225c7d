#pragma once
// The record locks of the items this program has open, taken on the application's database.
//
// A lock belongs to a database session. On PostgreSQL a session is one server connection, so
// the locks of this process are all taken, and released, through one connection that the
// service keeps open while the program runs (a new one when the connection settings change).
// On SQLite the session is the process on its host.
//
// The program keeps its locks for as long as it holds them, whatever happens to that session:
// it renews them while it runs (Keep, every kLockRenewSeconds in the window program), and when
// the server ended the session (it was terminated, the server restarted, the network failed)
// the next call connects again and takes the locks over to the new session, as long as each
// still names the old one. A lock that another program freed or took in between is lost: the
// program no longer holds that item, and says so. Once this process ends its locks are stale
// after the grace period (CPersist::LockGraceSeconds), and whoever next asks for the item frees
// them.
//
// The answer names the holder by login, session and host, and says whether the holder is this
// session: two processes of one login are two holders.
#include <QList>
#include <QSet>
#include <QString>
#include <utility>
#include <vector>

#include "database/DaxConnectionFwd.h"
#include "database/PersistItemsUsed.h"

struct LockAnswer {
  int Code = 1;         // 0 the call was done, 1 it failed (ErrorText says why)
  bool Locked = false;  // Query: whether a lock row exists
  // Query: the lock is stale (its program no longer runs; CPersist::GetRecordLock): it holds
  // nobody out, and the next take of the item frees it and names its holder (FreedHolder).
  bool Stale = false;
  QString HolderLogin;
  qint64 HolderSession = -1;
  QString HolderHost;
  // What follows the holder's name where its lock is never freed for it (a program of an earlier
  // release: CPersist::SilentHolderNote), else empty.
  QString HolderNote;
  bool HeldByThisSession = false;  // the holder is this process's lock session
  QString ErrorText;
  // Lock: a stale lock of the item that was freed to take it, its holder as a person reads it
  // (empty when none was).
  QString FreedHolder;

  // The holder as a person reads it: the login, and where another session of this login
  // holds it, that session and its host ("alice (session 4242 on box)").
  QString HolderText() const;
};

namespace itemlocks {

// Takes the item's lock for this session unless another session holds it; the answer names
// the holder (this session when the lock is now ours).
LockAnswer Lock(int key, int objectType);
// Releases the item's lock when this session holds it; a lock of another session stays. The
// answer names the holder left, or this session when none is.
LockAnswer Release(int key, int objectType);
// Whether the item is locked, by whom, and whether that lock is stale; nothing changes.
LockAnswer Query(int key);
// Whether the answer of Query keeps a writer from the item: a lock that is not stale, or one
// that could not be read.
bool HeldOrUnknown(const LockAnswer& query);
// The words that tell the user that a take of the item freed a stale lock, naming its holder
// (LockAnswer::FreedHolder).
QString FreedLockMessage(const QString& itemName, const QString& freedHolder);
// Whether this program still holds the lock it took of the item, unbroken since it took it
// (taken over to a new session where the server ended the old one); the lock is renewed. When
// it does not, the answer names the holder now (none when the lock was freed) and the item
// counts as lost (IsLost) until it is locked again.
LockAnswer Verify(int key);
// Whether this program holds the item's lock (a document of it has the item open), as far as
// it knows without asking the database.
bool HeldHere(int key);
// A lock this program took and no longer holds: true with, in holder, who holds it now (empty
// when nobody does).
bool IsLost(int key, QString* holder = nullptr);

// What one keeping step found.
struct KeepOutcome {
  bool Failed = false;  // the locks could not be renewed (the database cannot be reached)
  QString ErrorText;
  // The server had ended the lock session: why, as the connection said it.
  bool SessionEnded = false;
  QString EndedWhy;
  // The items this program held and no longer holds, each with its holder now (empty when
  // freed).
  QList<std::pair<int, QString>> Lost;
};
// Renews the locks this program holds (nothing when it holds none), connecting again and taking
// them over when the server ended their session. Every call that reaches the locks does the
// same first; a session that ended is said once, with the items it lost (their documents turn
// read-only). The timer's steps say what they find from an event of their own, so that they go on
// renewing the locks while such a message waits for its answer; what a step finds meanwhile is
// said after that message.
KeepOutcome Keep();

// Keeps the locks every so many seconds while the program runs (0: not at all, the default);
// the window program sets RenewInterval, the seconds within which a program renews its locks
// (CPersist::kLockRenewSeconds).
void SetKeepingInterval(int seconds);
int KeepingInterval();
int RenewInterval();

// The connection that holds this process's locks, opened on first need; null (the reason in
// the application's error handler) when none can be opened.
daxLayer::ConnectionPtr LockConnection();
// Closes the lock connection and forgets the locks it held; on PostgreSQL they become stale.
// Tests and shutdown.
void CloseLockConnection();

// An item that a program holds open, met by a change of rows it shares with other items.
struct HeldItem {
  int Key = -1;
  QString Name;
  QString Holder;            // who holds it, as a person reads it
  bool ThisProgram = false;  // a window of this program has it open
};

// The holds of a change of rows that items share (a group's memberships, a HACCP point's, a
// user's nutrient's values, an ingredient statement's text). On the change's connection and
// inside its transaction, the lock of every item whose rows the change alters is taken before
// the change, so that no window opens one of them until the change has ended; an item that a
// program holds open (another program, or a window of this one) is answered, and the change is
// refused: an item open for editing keeps its rows until its holder lets it go. The locks are
// given back before the commit; a rollback takes them with it.
class CChangeHolds {
 public:
  explicit CChangeHolds(daxLayer::ConnectionPtr conn);
  CChangeHolds(const CChangeHolds&) = delete;
  CChangeHolds& operator=(const CChangeHolds&) = delete;

  // Takes the lock of each item (but those of except); the ones a program holds are appended
  // to held. A lock that cannot be read or taken raises daxLayer::CDatabaseFailure with one
  // line naming the item's lock: whether the item is open cannot be told from it.
  void Take(const std::vector<CPersist::ItemOfRows>& items, QList<HeldItem>& held, int except = -1);
  // Gives the locks taken back, inside the transaction, before its commit.
  void ReleaseBeforeCommit();

 private:
  daxLayer::ConnectionPtr m_conn;
  QSet<int> m_taken;
};

// The refusal of a change of shared rows that open items hold: what was refused, then each item
// with its holder ("\"Butter\" is in use by another user (alice (session 4 on box)).", or
// "... is currently being used in another window." for this program's own), the first five.
QString HeldItemsText(const QString& refused, const QList<HeldItem>& held);

}  // namespace itemlocks
