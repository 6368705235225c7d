#include "app/UserSecurity.h"

#include "platform/SystemInfo.h"

bool CDefaultUserSecurity::GetSecurityEnabled(const daxLayer::ConnectionPtr& conn, bool& enabled, QString& errorText) {
  if (!conn) {
    errorText += QStringLiteral("No connection to database.");
    return false;
  }
  enabled = conn->GetBackend() != daxLayer::Backend::SQLite;
  return true;
}

bool CDefaultUserSecurity::GetItemPermission(const daxLayer::ConnectionPtr& conn, int, const QString&, int&,
                                             QString& errorText) {
  if (!conn) {
    errorText += QStringLiteral("No connection to database.");
    return false;
  }
  return true;
}

bool CDefaultUserSecurity::IsDatabaseLogin(const daxLayer::ConnectionPtr& conn, const QString&) {
  return conn && conn->GetBackend() == daxLayer::Backend::PostgreSQL;
}

bool CDefaultUserSecurity::GetUserNetworkGroups(QStringList& groups) { return platform::GetUserDomainGroups(groups); }
