#pragma once
// The record locks of the items this program has open, taken on the application's database.
//
// A lock belongs to a database session. On PostgreSQL a session is one server connection, so
// the locks of this process are all taken, and released, through one connection that the
// service keeps open while the program runs (a new one when the connection settings change):
// while the process lives its locks stay its own, and once it ends they are stale and the next
// start-up of the login clears them. On SQLite the session is the process on its host.
//
// The answer names the holder by login, session and host, and says whether the holder is this
// session: two processes of one login are two holders.
#include <QString>

#include "database/DaxConnectionFwd.h"

struct LockAnswer {
  int Code = 1;         // 0 the call was done, 1 it failed (ErrorText says why)
  bool Locked = false;  // Query: whether a lock row exists
  QString HolderLogin;
  qint64 HolderSession = -1;
  QString HolderHost;
  bool HeldByThisSession = false;  // the holder is this process's lock session
  QString ErrorText;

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
// Whether the item is locked and by whom; nothing changes.
LockAnswer Query(int key);
// The connection that holds this process's locks, opened on first need; null (the reason in
// the application's error handler) when none can be opened.
daxLayer::ConnectionPtr LockConnection();
// Closes the lock connection; on PostgreSQL the locks it held become stale. Tests and shutdown.
void CloseLockConnection();

}  // namespace itemlocks
