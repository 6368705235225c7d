#pragma once
// A run that saves many items (the import's Create): what it keeps for them between their saves,
// handed to each save through its basefood::SaveMode. The rows gathered for many items
// (daxLayer::CDeferredRows), the words its saves met (keywords::RunWords), and the keys of the
// items of a unit of many whose check that no row holds them waits for the unit's end.
//
// Flush writes all of it: the keys' check (sent ahead with the rows), the words waiting, then the
// rows; the run calls it before anything reads those tables back and before its transaction
// ends. DropSince forgets what a unit that was undone gathered, and with it everything the run
// remembered (it may name rows that the unit wrote).
#include <QHash>

#include "database/DaxConnectionFwd.h"
#include "database/DeferredRows.h"
#include "reference/Keywords.h"

namespace basefood {

class CSaveRun {
 public:
  explicit CSaveRun(daxLayer::ConnectionPtr conn);
  CSaveRun(const CSaveRun&) = delete;
  CSaveRun& operator=(const CSaveRun&) = delete;

  const daxLayer::ConnectionPtr& Connection() const { return Conn; }
  daxLayer::CDeferredRows& Rows() { return Gathered; }
  keywords::RunWords& Words() { return RunWords; }
  // The keys of a unit's items whose check waits for the unit's end, each with its nutrient
  // number (see SaveMode::itemRowsToo).
  QHash<int, int>& KeysToCheck() { return Keys; }

  // How much is gathered, as values.
  qint64 PendingValues() const { return Gathered.PendingValues(); }
  daxLayer::CDeferredRows::Mark Here() const { return Gathered.Here(); }
  void DropSince(const daxLayer::CDeferredRows::Mark& mark);
  // Raises daxLayer::CAPIException on a failure, as CDeferredRows::Flush.
  void Flush();

 private:
  daxLayer::ConnectionPtr Conn;
  daxLayer::CDeferredRows Gathered;
  keywords::RunWords RunWords;
  QHash<int, int> Keys;
};

}  // namespace basefood
