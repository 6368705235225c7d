#pragma once
// Turning off the nested savepoints of a connection for a while. Each unit of work that may fail
// and be caught runs under a savepoint of its own (CSavepoint), which on PostgreSQL costs two
// round trips; a caller that wraps a whole unit in one savepoint, and redoes it the careful way
// when anything in it failed, can spare them (CQuickUnit, QuickUnit.h).
#include <QtGlobal>

#include "database/DaxConnection.h"

namespace daxLayer {

// While one lives, CSavepoint opens no savepoint on the connection. A failed statement then
// aborts the whole transaction on PostgreSQL and leaves a failed unit's writes in place on
// SQLite: use it only around work that is undone and redone (or abandoned) when it fails.
class CSavepointsOff {
 public:
  explicit CSavepointsOff(const ConnectionPtr& conn);
  ~CSavepointsOff();
  CSavepointsOff(const CSavepointsOff&) = delete;
  CSavepointsOff& operator=(const CSavepointsOff&) = delete;

 private:
  ConnectionPtr m_conn;
};

// True while a CSavepointsOff lives for the connection.
bool SavepointsOff(CConnection& conn);

// How many statements have failed on the connection since it opened, caught ones included.
qint64 FailureCount(CConnection& conn);

}  // namespace daxLayer
