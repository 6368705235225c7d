#pragma once
// The HACCP page's database side: the headings and items of a recipe's chosen points are built
// on a new connection of the application.
class CSelectedHACCPsList;

namespace haccp {

// Rebuilds the list's groups from its keys and heading level when it is marked stale; false
// (groups untouched) when no connection could be had. A list that is not stale is left alone.
bool RebuildGroups(CSelectedHACCPsList& list);
// The same; without a connection the application's error handler shows "Failed to open the
// database connection." with the connection's error text first.
bool RebuildGroupsOrReport(CSelectedHACCPsList& list);

}  // namespace haccp
