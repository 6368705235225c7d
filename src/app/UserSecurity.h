#pragma once
// IUserSecurity: what the application asks of the database's item security (the security
// switch, a login's or group's permission on an item, whether a name is a database login).
// The security layer installs its implementation at start-up (CTARQApp::SetUserSecurity);
// until then CDefaultUserSecurity answers: on SQLite security is off (one local user); on
// PostgreSQL it reads as on with no permission found, so nothing is opened wider than a
// permission would allow.
#include <QString>
#include <QStringList>

#include "database/DaxConnection.h"

class IUserSecurity {
 public:
  virtual ~IUserSecurity() = default;
  // Whether item security is on; false (the flag unchanged) with the reason appended when it
  // cannot be read.
  virtual bool GetSecurityEnabled(const daxLayer::ConnectionPtr& conn, bool& enabled, QString& errorText) = 0;
  // The access level (0 blocked, 1 read-only, 2 full) of a login or group on an item; the level
  // is left unchanged when no permission applies. False with the reason appended on failure.
  virtual bool GetItemPermission(const daxLayer::ConnectionPtr& conn, int itemKey, const QString& userName,
                                 int& level, QString& errorText) = 0;
  // Whether the name is a login of the database (whose own permission is all that counts)
  // rather than a user whose operating-system groups count as well.
  virtual bool IsDatabaseLogin(const daxLayer::ConnectionPtr& conn, const QString& userName) = 0;
  // The groups of the logged-on user whose permissions count for a user who is no database
  // login, in order; false when they cannot be read.
  virtual bool GetUserNetworkGroups(QStringList& groups) = 0;
};

class CDefaultUserSecurity : public IUserSecurity {
 public:
  bool GetSecurityEnabled(const daxLayer::ConnectionPtr& conn, bool& enabled, QString& errorText) override;
  bool GetItemPermission(const daxLayer::ConnectionPtr& conn, int itemKey, const QString& userName, int& level,
                         QString& errorText) override;
  bool IsDatabaseLogin(const daxLayer::ConnectionPtr& conn, const QString& userName) override;
  bool GetUserNetworkGroups(QStringList& groups) override;
};
