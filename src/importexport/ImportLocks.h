#pragma once
// The record locks of the stored items that an import run changes. A run takes an item's lock
// before it reads the item, and holds it until the run is committed or rolled back, so that no
// document opens the item meanwhile (and saves its older copy over the run's), nor another run
// changes it; an item that another program holds (a document open for editing, another run,
// this user's own window included) is left as it is.
//
// The locks are taken on the run's connection, inside its transaction, and given back before its
// commit (ReleaseBeforeCommit): another program that asks for such an item waits until the run
// has ended (a window gives up after a while and opens the item read-only), and one that only
// reads the locks sees none. On PostgreSQL a session of the run's own would let the others see
// the lock at once, but each of its statements beside the run's long transaction costs the run
// about as much as the rest of the item.
#include <QSet>
#include <QString>

#include "database/DaxConnectionFwd.h"

class CImportLocks {
 public:
  explicit CImportLocks(daxLayer::ConnectionPtr runConn);
  ~CImportLocks() = default;
  CImportLocks(const CImportLocks&) = delete;
  CImportLocks& operator=(const CImportLocks&) = delete;

  // Takes the item's lock for the run: true when the run holds it now (also when it did
  // before). False when another program holds it: holder says who ("alice (session 4 on box)").
  // A stale lock freed on the way is named in freed (empty when none was). A lock that cannot
  // be read or taken raises daxLayer::CDatabaseFailure with one line naming the item's lock and
  // the reason (daxLayer::NeedRead): the run stops, since "not locked" cannot be told from it.
  bool Take(int key, int objectType, QString& holder, QString& freed);
  // Gives the run's locks back inside its transaction, before its commit (a rolled back run
  // takes them with it).
  void ReleaseBeforeCommit();

 private:
  daxLayer::ConnectionPtr RunConn;
  QSet<int> Held;
};
