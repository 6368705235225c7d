#pragma once
// What the current login may do on each base-food group: whether the database's security is
// on, the default access level and the login's level per group. Windows that list groups ask
// here (the group trees' permission filter); they never reach the security tables themselves.
//
// On SQLite security is off, so every group counts as full access. On PostgreSQL the levels
// are those of the session's login; what a login may really write is still decided by the
// server's grants, so these levels only choose what is offered.
#include <QString>
#include <functional>
#include <map>

#include "database/DaxConnectionFwd.h"

class CGroupSecurity {
 public:
  // Access levels as the security tables hold them.
  enum Level : int { Unknown = -1, Blocked = 0, ReadOnly = 1, Full = 2 };

  bool IsEnabled() const { return Enabled; }
  int GetDefaultLevel() const { return DefaultLevel; }
  void SetEnabled(bool enabled) { Enabled = enabled; }
  void SetDefaultLevel(int level) { DefaultLevel = level; }
  void SetLevel(int groupKey, int level) { Levels[groupKey] = level; }
  void Clear();

  // Full access when security is off; else the group's level, or the default level when the
  // login has none there.
  int GetAccessLevel(int groupKey) const;
  // Whether a group entry is offered at the level: read-only and full access always; unknown
  // never; blocked (or any other level) only for ingredient and people groups (types 1 and 3),
  // which security does not cover.
  static bool IsOffered(int level, int groupType);

  // Loads the switch and default level, then the login's levels. On a failure the action that
  // failed ("retrieve database security settings." or "retrieve database role permission
  // list.") and the reason are filled and false is answered: a failed first step leaves
  // security off, a failed second step keeps the switch and the default level.
  bool Load(const daxLayer::ConnectionPtr& conn, QString& failedAction, QString& errorText);
  // The same on a new connection of the application, a failure shown through its error
  // handler. Without an application or a connection security counts as off and nothing is
  // shown. An installed source (SetSource) answers instead.
  bool LoadForCurrentUser();

  // Replaces where LoadForCurrentUser takes the settings from (tests); null: the database.
  using Source = std::function<bool(CGroupSecurity& security)>;
  static void SetSource(Source source);

 private:
  bool Enabled = false;
  int DefaultLevel = Unknown;
  std::map<int, int> Levels;
};
