#include "support/PasswordServer.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "database/DatabaseRoles.h"
#include "database/DaxLayer.h"
#include "database/Schema.h"
#include "support/DbTest.h"
#include "support/EventWait.h"

namespace {

const QString kServerBinaries = QStringLiteral("/usr/lib/postgresql/15/bin/");

// The server refuses to run as root: it runs as "postgres" then, who must own its folders.
bool RunsAsRoot() { return geteuid() == 0; }

bool GiveToServerUser(const QString& path) {
  if (!RunsAsRoot()) return true;
  const passwd* user = getpwnam("postgres");
  return user && chown(QFile::encodeName(path).constData(), user->pw_uid, user->pw_gid) == 0;
}

}  // namespace

bool PasswordServer::Available() {
  daxLayer::ConnectionSettings server;
  return PostgresTestServer(server) && QFileInfo(kServerBinaries + QStringLiteral("initdb")).isExecutable() &&
         (!RunsAsRoot() || getpwnam("postgres") != nullptr);
}

bool PasswordServer::Run(const QString& program, const QStringList& arguments, QString& why) const {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.setWorkingDirectory(m_dir.path());
  if (RunsAsRoot())
    process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                                         QStringLiteral("--"), kServerBinaries + program} +
                                                 arguments);
  else
    process.start(kServerBinaries + program, arguments);
  if (!process.waitForFinished(testsupport::kEventWaitMs) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    why = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAll());
    return false;
  }
  return true;
}

bool PasswordServer::Start(const QString& login, const QString& password, QString& why) {
  if (!m_dir.isValid()) {
    why = QStringLiteral("no temporary folder");
    return false;
  }
  // The server's user walks into the folder; only its own folders are its.
  ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
  m_data = m_dir.filePath(QStringLiteral("data"));
  m_socket = m_dir.filePath(QStringLiteral("socket"));
  if (!QDir().mkpath(m_data) || !QDir().mkpath(m_socket) || !GiveToServerUser(m_data) || !GiveToServerUser(m_socket)) {
    why = QStringLiteral("the cluster's folders cannot be made for the server's user");
    return false;
  }
  QFile log(LogFile());
  if (!log.open(QIODevice::WriteOnly) || !GiveToServerUser(LogFile())) {
    why = QStringLiteral("the server log cannot be made");
    return false;
  }
  log.close();
  if (!Run(QStringLiteral("initdb"),
           {QStringLiteral("-D"), m_data, QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-A"),
            QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8")},
           why))
    return false;
  // The superuser sets the cluster up; every other login gives its password.
  QFile hba(m_data + QStringLiteral("/pg_hba.conf"));
  if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      hba.write("local all postgres trust\nlocal all all scram-sha-256\n") < 0) {
    why = QStringLiteral("pg_hba.conf cannot be written");
    return false;
  }
  hba.close();
  if (!Run(QStringLiteral("pg_ctl"),
           {QStringLiteral("-D"), m_data, QStringLiteral("-l"), LogFile(), QStringLiteral("-w"), QStringLiteral("-o"),
            QStringLiteral("-c listen_addresses='' -k %1 -p %2 -c fsync=off -c password_encryption=scram-sha-256")
                .arg(m_socket)
                .arg(kPort),
            QStringLiteral("start")},
           why))
    return false;
  m_started = true;
  try {
    daxLayer::ConnectionSettings admin = Settings(QStringLiteral("postgres"));
    admin.database = QStringLiteral("postgres");
    {
      const daxLayer::ConnectionPtr conn = daxLayer::OpenConnection(admin);
      // The verifier, never the password, reaches the server.
      daxLayer::ExecuteSQLnoResults(conn,
                                    QStringLiteral("CREATE ROLE %1 LOGIN SUPERUSER PASSWORD %2")
                                        .arg(dbroles::QuoteRoleName(login),
                                             dbroles::QuoteLiteral(dbroles::PasswordVerifier(conn, login, password))));
      daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("CREATE DATABASE %1").arg(Database()));
    }
    admin.database = Database();
    if (!dbschema::Create(daxLayer::OpenConnection(admin), QStringLiteral("test"), why)) return false;
  } catch (const daxLayer::CAPIException& e) {
    why = e.GetMessageString();
    return false;
  }
  return true;
}

bool PasswordServer::Restart(QString& why) {
  if (!m_started) {
    why = QStringLiteral("the server has not started");
    return false;
  }
  return Run(QStringLiteral("pg_ctl"),
             {QStringLiteral("-D"), m_data, QStringLiteral("-l"), LogFile(), QStringLiteral("-m"),
              QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("restart")},
             why);
}

daxLayer::ConnectionSettings PasswordServer::Settings(const QString& login) const {
  daxLayer::ConnectionSettings s;
  s.backend = daxLayer::Backend::PostgreSQL;
  s.database = Database();
  s.host = m_socket;
  s.port = kPort;
  s.user = login;
  return s;
}

PasswordServer::~PasswordServer() {
  if (!m_started) return;
  QString ignored;
  Run(QStringLiteral("pg_ctl"),
      {QStringLiteral("-D"), m_data, QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")},
      ignored);
}
