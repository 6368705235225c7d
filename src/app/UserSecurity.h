#pragma once
// IUserSecurity: what the application asks of the database's item security (the security
// switch, a login's or group's permission on an item, whether a name is a database login).
// CDatabaseUserSecurity answers from the database's security functions (CPersist): on
// PostgreSQL from the session's login and its roles, on SQLite as one local user with security
// off. Tests and other hosts install their own through CTARQApp::SetUserSecurity.
#include <QString>
#include <QStringList>

#include "database/DaxConnectionFwd.h"

class IUserSecurity {
 public:
  virtual ~IUserSecurity() = default;
  // Whether item security is on; false (the flag unchanged) with the reason appended when it
  // cannot be read.
  virtual bool GetSecurityEnabled(const daxLayer::ConnectionPtr& conn, bool& enabled, QString& errorText) = 0;
  // The access level (0 blocked, 1 read-only, 2 full) of a login or group on an item; the level
  // is left unchanged when no permission applies. False with the reason appended on failure.
  virtual bool GetItemPermission(const daxLayer::ConnectionPtr& conn, int itemKey, const QString& userName, int& level,
                                 QString& errorText) = 0;
  // Whether the name is a login of the database (whose own permission is all that counts)
  // rather than a user whose operating-system groups count as well.
  virtual bool IsDatabaseLogin(const daxLayer::ConnectionPtr& conn, const QString& userName) = 0;
  // The groups of the logged-on user whose permissions count for a user who is no database
  // login, in order; false when they cannot be read.
  virtual bool GetUserNetworkGroups(QStringList& groups) = 0;
};

class CDatabaseUserSecurity : public IUserSecurity {
 public:
  bool GetSecurityEnabled(const daxLayer::ConnectionPtr& conn, bool& enabled, QString& errorText) override;
  bool GetItemPermission(const daxLayer::ConnectionPtr& conn, int itemKey, const QString& userName, int& level,
                         QString& errorText) override;
  bool IsDatabaseLogin(const daxLayer::ConnectionPtr& conn, const QString& userName) override;
  bool GetUserNetworkGroups(QStringList& groups) override;
};
