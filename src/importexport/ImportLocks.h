#pragma once
// The record locks of the stored items that an import run changes. A run takes an item's lock
// before it reads the item, and keeps it until the run is committed or rolled back, so that no
// document opens the item meanwhile (and saves its older copy over the run's); an item that
// another program holds (a document open for editing, another run, this user's own window
// included) is left as it is.
//
// On PostgreSQL the locks are taken on a session of their own, outside the run's transaction:
// a document that asks for an item sees at once that the run holds it, and they are released
// once the run has ended. On SQLite the run's write transaction keeps every other program from
// writing (a lock too) until it ends, so the locks are taken on the run's connection and given
// back before its commit (ReleaseBeforeCommit).
#include <QSet>
#include <QString>

#include "database/DaxConnectionFwd.h"

class CImportLocks {
 public:
  explicit CImportLocks(daxLayer::ConnectionPtr runConn);
  ~CImportLocks();
  CImportLocks(const CImportLocks&) = delete;
  CImportLocks& operator=(const CImportLocks&) = delete;

  // Takes the item's lock for the run: true when the run holds it now (also when it did
  // before). False when another program holds it: holder says who ("alice (session 4 on box)").
  // A stale lock freed on the way is named in freed (empty when none was). A lock that cannot
  // be read or taken raises daxLayer::CAPIException with one line naming the item's lock and
  // the reason: the run stops, since "not locked" cannot be told from it.
  bool Take(int key, int objectType, QString& holder, QString& freed);
  // SQLite: gives the run's locks back inside its transaction, before its commit.
  void ReleaseBeforeCommit();

 private:
  daxLayer::ConnectionPtr LockConnection();
  void ReleaseAll();

  daxLayer::ConnectionPtr RunConn;
  daxLayer::ConnectionPtr LockConn;
  QSet<int> Held;
};
