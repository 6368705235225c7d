/*
 * Turns the CPersist security queries into the yes-or-no answers of IUserSecurity and keeps no
 * state; the user's groups come from the platform layer instead.
 */
#include "app/UserSecurity.h"

#include "database/PersistLogins.h"
#include "database/PersistSecurity.h"
#include "platform/SystemInfo.h"

bool CDatabaseUserSecurity::GetSecurityEnabled(const daxLayer::ConnectionPtr& conn, bool& enabled, QString& errorText) {
  bool on = false, rowFound = false;
  // rowFound is not passed on, so callers cannot tell a missing row from a stored value.
  if (CPersist::IsSecurityEnabled(conn, on, rowFound, errorText) != 0) return false;
  enabled = on;
  return true;
}

bool CDatabaseUserSecurity::GetItemPermission(const daxLayer::ConnectionPtr& conn, int itemKey, const QString& userName,
                                              int& level, QString& errorText) {
  return CPersist::GetItemPermission(conn, itemKey, userName, level, errorText) == 0;
}

bool CDatabaseUserSecurity::IsDatabaseLogin(const daxLayer::ConnectionPtr& conn, const QString& userName) {
  QString errorText;
  // Any result other than 1 means no login, and the error text is dropped.
  return CPersist::FindSQLUser(conn, userName, errorText) == 1;
}

bool CDatabaseUserSecurity::GetUserNetworkGroups(QStringList& groups) { return platform::GetUserDomainGroups(groups); }
