#pragma once
// Group records by key for the report sections that name an item's groups: the connection is
// opened here, so report and window code hold none. Whole trees stay with the group tree
// models (SelectGroupsTreeModel).
#include <QString>
#include <vector>

#include "database/DaxConnectionFwd.h"

class CLongVector;

namespace groupservices {

// One key's record; loaded is false when the group could not be read (errorText says why):
// its read failed (status 1) or found no row (status 0).
struct GroupRecord {
  int key = 0;
  bool loaded = false;
  int status = 0;
  QString name;
  int groupType = -1;
  QString errorText;
};

// The records of the keys, in order, read over the connection.
std::vector<GroupRecord> LoadGroupRecords(const daxLayer::ConnectionPtr& conn, const CLongVector& keys);

// The names of the records joined by ", ": a record that could not be read as
// "Undefined Group: <key>", records of the left-out type (allergen groups: 5) skipped.
QString JoinGroupNames(const std::vector<GroupRecord>& records, int leftOutType);

// The same over a connection the application opens. Without one, the application's error
// handler shows "Failed to open the database connection." with the connection's error text,
// and false comes back with no records.
bool LoadGroupRecords(const CLongVector& keys, std::vector<GroupRecord>& records);

}  // namespace groupservices
