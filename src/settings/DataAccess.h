#pragma once
// The run's database as the libraries below the window program's frame reach it: its
// connections, who the user is and what the user may do. The application answers while it lives
// (CTARQApp); before, and in tools and tests, the headless answers do (HeadlessAnswers.h), which
// connect to slot 0 of the connection table when it names a database.
#include <QString>

#include "database/DaxConnectionFwd.h"

namespace util {

// One node of the allergen group tree, as the preferences walk it.
class IAllergenTreeNode {
 public:
  virtual ~IAllergenTreeNode() = default;
  virtual int GetKey() const = 0;
  virtual int GetChildCount() const = 0;
  virtual const IAllergenTreeNode* GetChild(int index) const = 0;  // null for a missing child
  virtual bool IsGroup() const = 0;                                // a group, not an allergen
};

class IDataAccess {
 public:
  virtual ~IDataAccess() = default;
  // Whether the start-up connected to the database.
  virtual bool IsDatabaseConnected() const = 0;
  // A new connection to the run's database (slot 0 of the connection table); null when none can
  // be had, the reason having been shown.
  virtual daxLayer::ConnectionPtr OpenDatabaseConnection() = 0;
  // The same, but a failure shows nothing: its reason is left in the error handler for the
  // caller to show.
  virtual daxLayer::ConnectionPtr OpenDatabaseConnectionQuietly() = 0;
  // Which database the program uses, in words (never the connection text), for a failure's
  // details.
  virtual QString GetConnectionErrorText() const = 0;
  // Reloads the allergen group tree and gives the node of a group, or null.
  virtual const IAllergenTreeNode* ReloadAllergenGroup(const daxLayer::ConnectionPtr& conn, int groupKey) = 0;

  // The workstation user as "computer\login"; empty without an application.
  virtual QString GetMachineId() const = 0;
  // The user as the owners know it: the connection's login (PostgreSQL) or the operating-system
  // login (SQLite); empty without an application.
  virtual QString GetCurrentUserName(const daxLayer::ConnectionPtr& conn) const = 0;
  // Item security: whether it is on, and the current user's highest access level on the item
  // (0 blocked, 1 read-only, 2 full; -1 none found).
  virtual bool IsSecurityEnabled(const daxLayer::ConnectionPtr& conn) = 0;
  virtual int GetUserAccessLevel(const daxLayer::ConnectionPtr& conn, int itemKey) = 0;
};

// The answers in place: the application's, else the headless ones.
IDataAccess& DataAccess();
// Installs the answers (not owned; null, or the headless answers, restores the headless ones).
void SetDataAccess(IDataAccess* access);

}  // namespace util
