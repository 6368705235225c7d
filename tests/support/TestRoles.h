#pragma once
// Server roles made by a PostgreSQL test. Roles belong to the whole server, so their names are
// unique to the process and run ("vt_<pid>_<random>_<n>_<label>", the label's case kept), and
// every name handed out is dropped when the holder goes (after the test's database).
#include <QString>
#include <QStringList>

#include "database/DaxConnection.h"

class TestRoles {
 public:
  TestRoles() = default;
  TestRoles(const TestRoles&) = delete;
  TestRoles& operator=(const TestRoles&) = delete;
  ~TestRoles() { DropAll(); }

  // A new role name for the test to create; dropped by DropAll.
  QString Name(const QString& label);
  // Drops every role named so far that exists.
  void DropAll();

 private:
  QStringList m_names;
};

// Settings of the same database for another login (the test server trusts every login).
daxLayer::ConnectionSettings AsLogin(const daxLayer::ConnectionSettings& settings, const QString& login);
