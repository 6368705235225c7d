#include "support/DbTest.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "database/Schema.h"

using daxLayer::Backend;
using daxLayer::ConnectionSettings;

namespace {

std::function<void(const daxLayer::ConnectionPtr&)>& Hook() {
  static std::function<void(const daxLayer::ConnectionPtr&)> hook;
  return hook;
}

QTemporaryDir& TempDir() {
  static QTemporaryDir dir;
  return dir;
}

ConnectionSettings AdminSettings(const ConnectionSettings& server) {
  ConnectionSettings s = server;
  s.database = QStringLiteral("postgres");
  return s;
}

void Exec(const daxLayer::ConnectionPtr& c, const QString& sql) { daxLayer::ExecuteSQLnoResults(c, sql); }

void Populate(const daxLayer::ConnectionPtr& conn, bool schema) {
  if (!schema) return;
  QString error;
  if (!dbschema::Create(conn, QStringLiteral("test"), error))
    throw daxLayer::CAPIException(QStringLiteral("schema"), error);
  if (Hook()) Hook()(conn);
}

struct Templates {
  std::map<std::pair<Backend, bool>, QString> made;  // SQLite: file; PostgreSQL: database name
  std::map<std::pair<Backend, bool>, QString> shared;  // the same, shared with other processes
  void DropAll() {
    ConnectionSettings server;
    if (!PostgresTestServer(server)) return;
    try {
      auto admin = daxLayer::OpenConnection(AdminSettings(server));
      for (auto& [k, name] : made)
        if (k.first == Backend::PostgreSQL)
          Exec(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    } catch (...) {}
    made.clear();
  }
};
Templates& TheTemplates() {
  static Templates t;
  return t;
}

// Drops the PostgreSQL templates while the application object still lives.
class TemplateCleanup : public ::testing::Environment {
 public:
  void TearDown() override { TheTemplates().DropAll(); }
};
[[maybe_unused]] ::testing::Environment* const g_cleanup = ::testing::AddGlobalTestEnvironment(new TemplateCleanup);

QString UniqueName(const char* prefix) {
  static int counter = 0;
  return QStringLiteral("%1_%2_%3").arg(QLatin1String(prefix)).arg(getpid()).arg(++counter);
}

void MakeSqliteTemplate(const QString& file, bool schema) {
  QFile f(file);
  f.open(QIODevice::WriteOnly);
  f.close();
  ConnectionSettings s;
  s.backend = Backend::SQLite;
  s.database = file;
  auto conn = daxLayer::OpenConnection(s);
  Populate(conn, schema);
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

void MakePostgresTemplate(const QString& name, bool schema, const daxLayer::ConnectionPtr& admin,
                          const ConnectionSettings& server) {
  Exec(admin, QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(name));
  ConnectionSettings s = server;
  s.database = name;
  auto conn = daxLayer::OpenConnection(s);
  Populate(conn, schema);
}

// A folder that lives as long as the test server (scripts/with-postgres sets it): the test
// processes of one executable then share their templates, made by the first process that needs
// one, instead of making them in every process (one process runs one test under CTest). Empty
// when unset: each process makes its own and drops it at its end.
QString SharedDir() { return qEnvironmentVariable("VARDOLIN_TEST_SHARED_DIR"); }

// This build of this test executable: a rebuilt executable makes templates of its own.
QString ExecutableKey() {
  static const QString key = [] {
    const QFileInfo exe(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    const QByteArray id = exe.canonicalFilePath().toUtf8() + '|' +
                          QByteArray::number(exe.lastModified().toMSecsSinceEpoch()) + '|' +
                          QByteArray::number(exe.size());
    return QString::fromLatin1(QCryptographicHash::hash(id, QCryptographicHash::Sha1).toHex().left(16));
  }();
  return key;
}

QString SharedSqliteTemplate(bool schema) {
  const QString name =
      QDir(SharedDir()).filePath(QStringLiteral("template_%1_%2.db").arg(ExecutableKey()).arg(schema ? 1 : 0));
  if (QFileInfo::exists(name)) return name;
  // Made under a name of its own, then renamed in one step: no process copies a half-made file.
  // Two processes that make it at once make the same file; the later rename wins.
  const QString mine = name + QStringLiteral(".%1").arg(getpid());
  MakeSqliteTemplate(mine, schema);
  if (std::rename(QFile::encodeName(mine).constData(), QFile::encodeName(name).constData()) != 0)
    throw daxLayer::CAPIException(QStringLiteral("template"), QStringLiteral("cannot rename %1").arg(mine));
  return name;
}

QString SharedPostgresTemplate(bool schema, const ConnectionSettings& server) {
  const QString name = QStringLiteral("vtemplate_%1_%2").arg(ExecutableKey()).arg(schema ? 1 : 0);
  auto admin = daxLayer::OpenConnection(AdminSettings(server));
  // One process makes it while the others of the executable wait; the lock ends with the session.
  daxLayer::ExecuteSQLwithResults(admin, QStringLiteral("SELECT pg_advisory_lock(hashtext(?))"), {name});
  auto found =
      daxLayer::ExecuteSQLwithResults(admin, QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name});
  if (found->IsEOF()) {
    // Made under another name and renamed when whole: a process that dies half-way leaves
    // only the other name, which the next one drops.
    const QString making = name + QStringLiteral("_making");
    Exec(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(making));
    MakePostgresTemplate(making, schema, admin, server);
    Exec(admin, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(making, name));
  }
  daxLayer::ExecuteSQLwithResults(admin, QStringLiteral("SELECT pg_advisory_unlock(hashtext(?))"), {name});
  return name;
}

QString TemplateFor(Backend backend, bool schema, const ConnectionSettings& server) {
  auto key = std::make_pair(backend, schema);
  if (!SharedDir().isEmpty()) {
    QString& name = TheTemplates().shared[key];
    if (name.isEmpty())
      name = backend == Backend::SQLite ? SharedSqliteTemplate(schema) : SharedPostgresTemplate(schema, server);
    return name;
  }
  auto it = TheTemplates().made.find(key);
  if (it != TheTemplates().made.end()) return it->second;
  QString name;
  if (backend == Backend::SQLite) {
    name = TempDir().filePath(UniqueName("template") + ".db");
    MakeSqliteTemplate(name, schema);
  } else {
    name = UniqueName("vtemplate");
    MakePostgresTemplate(name, schema, daxLayer::OpenConnection(AdminSettings(server)), server);
  }
  TheTemplates().made[key] = name;
  return name;
}

}  // namespace

void DbTest::SetTemplateHook(std::function<void(const daxLayer::ConnectionPtr&)> hook) { Hook() = std::move(hook); }

bool PostgresTestServer(ConnectionSettings& out) {
  const QString text = QString::fromLocal8Bit(qgetenv("VARDOLIN_TEST_PG"));
  if (text.isEmpty()) return false;
  QString why;
  if (!daxLayer::ParseConnectionText(QStringLiteral("Driver=QPSQL;Database=postgres;") + text, out, why)) {
    ADD_FAILURE() << "VARDOLIN_TEST_PG is malformed: " << why.toStdString();
    return false;
  }
  return true;
}

std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

void DbTest::SetUp() {
  try {
    if (GetParam() == Backend::SQLite) {
      QString tmpl = TemplateFor(Backend::SQLite, WantsSchema(), {});
      QString file = TempDir().filePath(UniqueName("test") + ".db");
      ASSERT_TRUE(QFile::copy(tmpl, file));
      QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
      m_settings = ConnectionSettings{};
      m_settings.backend = Backend::SQLite;
      m_settings.database = file;
      return;
    }
    ConnectionSettings server;
    if (!PostgresTestServer(server)) {
      if (!qEnvironmentVariableIsEmpty("VARDOLIN_REQUIRE_PG"))
        FAIL() << "VARDOLIN_REQUIRE_PG is set but VARDOLIN_TEST_PG names no server";
      GTEST_SKIP() << "PostgreSQL half skipped: set VARDOLIN_TEST_PG (scripts/test does) to run it";
    }
    QString tmpl = TemplateFor(Backend::PostgreSQL, WantsSchema(), server);
    m_pgDatabase = UniqueName("vtest");
    {
      auto admin = daxLayer::OpenConnection(AdminSettings(server));
      Exec(admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_pgDatabase, tmpl));
    }
    m_settings = server;
    m_settings.database = m_pgDatabase;
  } catch (const daxLayer::CAPIException& e) {
    FAIL() << "test database set-up failed: " << e.GetMessageString().toStdString();
  }
}

void DbTest::TearDown() {
  if (m_pgDatabase.isEmpty()) return;
  ConnectionSettings server;
  if (!PostgresTestServer(server)) return;
  try {
    auto admin = daxLayer::OpenConnection(AdminSettings(server));
    Exec(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDatabase));
  } catch (const daxLayer::CAPIException& e) {
    ADD_FAILURE() << "could not drop " << m_pgDatabase.toStdString() << ": " << e.GetMessageString().toStdString();
  }
}

daxLayer::ConnectionPtr DbTest::Connect() const { return daxLayer::OpenConnection(m_settings); }
