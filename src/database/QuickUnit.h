#pragma once
// A unit of work done the quick way, and its careful fallback. Inside an open transaction a
// unit runs under one savepoint of its own with the nested savepoints off (CSavepointsOff) and
// its statements without results sent ahead (CStatementsAhead, on PostgreSQL): a few round trips
// instead of two for each nested savepoint and one for each statement. Such a unit cannot catch
// a failure of its own inside it, so anything that fails undoes the whole unit, and the caller
// does its work again the careful way (every statement at once, each nested unit under its own
// savepoint), whose results, error texts and what a tolerated failure leaves behind are the
// work's. Both the one item's quick save or load (RunQuickOrCareful) and the import's units of
// many items (CImportUnit) stand on CQuickUnit.
#include <QList>
#include <optional>

#include "database/DaxConnection.h"
#include "database/SavepointsOff.h"

namespace daxLayer {

class CQuickUnit {
 public:
  // Notes where the connection stands (its transaction level, its provider errors, its failed
  // statements); opens nothing.
  explicit CQuickUnit(ConnectionPtr conn);
  // Ends the sending ahead and the savepoints off of a unit left open; undoes nothing (a caller
  // that leaves a unit open by an exception rolls its transaction back whole).
  ~CQuickUnit();
  CQuickUnit(const CQuickUnit&) = delete;
  CQuickUnit& operator=(const CQuickUnit&) = delete;

  // Sets the unit's savepoint and turns the quick ways on. Raises CAPIException when the
  // savepoint cannot be set.
  void Open();
  // True while no statement has failed on the connection since the unit was made, caught ones
  // included.
  bool Clean() const;
  // Waits for the statements sent ahead and, when none of the unit's statements failed, keeps
  // the unit (releases its savepoint): true. False when anything failed; the unit is then to be
  // rolled back.
  bool Keep();
  // Undoes the unit whole (a failure among its statements sent ahead included) and puts the
  // connection's provider errors back as they were when it was made, its failures no longer
  // counted: the careful way starts where the unit did.
  void RollBack();

 private:
  ConnectionPtr Conn;
  int Level = 0;
  QList<ProviderError> Errors;
  qint64 Failures = 0;
  // The connection's own counts when the unit was made (CConnection::UndoFailuresSince).
  qint64 Statements = 0;
  qint64 Conflicts = 0;
  std::optional<CSavepointsOff> Off;
  std::optional<CStatementsAhead> Ahead;
};

// Inside an open transaction, runs quick as one CQuickUnit and keeps its work when it returns
// true with no statement failed on the way; anything short of that is rolled back and careful
// runs instead, whose result is returned. Outside a transaction careful runs alone. quick
// returns bool, careful int; 0 is returned after a kept quick run.
template <class Quick, class Careful>
int RunQuickOrCareful(const ConnectionPtr& conn, Quick&& quick, Careful&& careful) {
  if (conn && conn->TransactionLevel() > 0) {
    CQuickUnit unit(conn);
    try {
      unit.Open();
      if (quick() && unit.Keep()) return 0;
    } catch (const CDatabaseFailure&) {
      unit.RollBack();
      throw;
    } catch (const CAPIException&) {}
    unit.RollBack();
  }
  return careful();
}

}  // namespace daxLayer
