#pragma once
// A throwaway PostgreSQL cluster of a test's own whose logins need a password: initdb into a
// private folder, the server on a Unix socket there (no TCP), pg_hba.conf trusting only the
// superuser "postgres" and asking every other login for its password (scram-sha-256), one
// login with a password that the test gives, and a database holding what `vardolin-db create`
// writes. The server stops and its folder goes when the object goes.
//
// It runs where the test server runs (scripts/with-postgres, VARDOLIN_TEST_PG set): the server
// binaries are those of that script, and as root the server runs as the user "postgres".
#include <QString>
#include <QTemporaryDir>

#include "database/DaxConnection.h"

class PasswordServer {
 public:
  PasswordServer() = default;
  ~PasswordServer();
  PasswordServer(const PasswordServer&) = delete;
  PasswordServer& operator=(const PasswordServer&) = delete;

  // Whether such a cluster can be made here: the test server's script runs, and the server
  // binaries are installed.
  static bool Available();

  // Makes and starts the cluster with the login of the password and the database; false with
  // the reason.
  bool Start(const QString& login, const QString& password, QString& why);

  // Stops the server as an administrator's restart does (every session ends) and starts it
  // again; false with the reason.
  bool Restart(QString& why);

  // The database on the server, as the login (no password: that never goes into settings).
  daxLayer::ConnectionSettings Settings(const QString& login) const;
  QString SocketFolder() const { return m_socket; }
  int Port() const { return kPort; }
  QString Database() const { return QStringLiteral("vardolin"); }
  // The server's own log.
  QString LogFile() const { return m_dir.filePath(QStringLiteral("server.log")); }

 private:
  static constexpr int kPort = 5432;  // a socket of the cluster's own folder: no other server shares it
  bool Run(const QString& program, const QStringList& arguments, QString& why) const;

  QTemporaryDir m_dir;
  QString m_data, m_socket;
  bool m_started = false;
};
