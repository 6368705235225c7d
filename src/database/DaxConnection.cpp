#include "database/DaxConnection.h"

#include <sqlite3.h>
#include <unistd.h>

#include <QAtomicInteger>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSysInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <array>
#include <cmath>

namespace daxLayer {
namespace {

std::array<QString, kConnectionSlots>& Table() {
  static std::array<QString, kConnectionSlots> table;
  return table;
}
int g_highestSlot = 0;  // only slot 0 is ever filled
QString g_lastSlotError;

QString NextConnectionName() {
  static QAtomicInteger<quint64> counter;
  return QStringLiteral("dax-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Case-insensitive comparison key for SQL: ci(text) lower-cases with full Unicode rules, so
// "ÉCLAIR" and "éclair" compare equal. PostgreSQL gets the same function from the schema.
void SqliteCi(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const void* data = sqlite3_value_text16(argv[0]);
  int bytes = sqlite3_value_bytes16(argv[0]);
  QString lowered = QString::fromUtf16(static_cast<const char16_t*>(data), bytes / 2).toLower();
  sqlite3_result_text16(ctx, lowered.utf16(), static_cast<int>(lowered.size() * 2), SQLITE_TRANSIENT);
}

void RegisterSqliteFunctions(QSqlDatabase& db) {
  QVariant handle = db.driver()->handle();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return;
  sqlite3* h = *static_cast<sqlite3* const*>(handle.constData());
  if (!h) return;
  sqlite3_create_function_v2(h, "ci", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, &SqliteCi, nullptr, nullptr,
                             nullptr);
}

int PackSqlState(const QString& state) {
  // PostgreSQL's own packing of a five-character SQLSTATE into an integer.
  int code = 0;
  for (int i = 0; i < state.size() && i < 5; ++i) code |= ((state[i].unicode() - '0') & 0x3F) << (6 * i);
  return code;
}

// A value as it is bound. A NaN is NULL: SQLite would store NULL, PostgreSQL NaN. A text ends at its first NUL, as a text field does: SQLite would
// keep the rest and PostgreSQL refuse the statement. A date-time goes in as the stored text of
// its UTC fields; left to the driver, PostgreSQL would get an instant that the session's time
// zone turns into other fields.
QVariant Bindable(const QVariant& v) {
  if (IsNaN(v)) return QVariant(QMetaType(QMetaType::Double));
  if (v.typeId() == QMetaType::QString) {
    const QString s = v.toString();
    const qsizetype nul = s.indexOf(QChar(0));
    return nul < 0 ? v : QVariant(s.left(nul));
  }
  if (v.typeId() != QMetaType::QDateTime || v.isNull()) return v;
  const QDateTime dt = v.toDateTime();
  if (!dt.isValid()) return QVariant(QMetaType(QMetaType::QString));
  return StoredDateText(dt);
}

}  // namespace

bool IsNaN(const QVariant& v) {
  const int type = v.typeId();
  return (type == QMetaType::Double || type == QMetaType::Float) && !v.isNull() && std::isnan(v.toDouble());
}

QString StoredDateText(const QDateTime& dt) {
  return dt.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString ProcessTag() {
  static const QString tag =
      QStringLiteral("vardolin/%1/%2").arg(QSysInfo::machineHostName().left(40)).arg(getpid());
  return tag;
}

QString ConnectionSettings::ToText() const {
  QStringList parts;
  parts << QStringLiteral("Driver=") + (backend == Backend::SQLite ? "QSQLITE" : "QPSQL");
  parts << QStringLiteral("Database=") + database;
  if (!host.isEmpty()) parts << QStringLiteral("Host=") + host;
  if (port > 0) parts << QStringLiteral("Port=") + QString::number(port);
  if (!user.isEmpty()) parts << QStringLiteral("User=") + user;
  if (!options.isEmpty()) parts << QStringLiteral("Options=") + options;
  if (backend == Backend::SQLite && busyTimeoutMs != 30000) parts << QStringLiteral("BusyTimeout=") + QString::number(busyTimeoutMs);
  return parts.join(QLatin1Char(';'));
}

bool ParseConnectionText(const QString& text, ConnectionSettings& out, QString& why) {
  if (text.size() >= kConnectionTextCapacity) {
    why = QStringLiteral("The connection text is %1 characters long; at most %2 are allowed.")
              .arg(text.size())
              .arg(kConnectionTextCapacity - 1);
    return false;
  }
  ConnectionSettings s;
  bool haveDriver = false;
  for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    int eq = part.indexOf(QLatin1Char('='));
    if (eq <= 0) {
      why = QStringLiteral("Malformed connection text part \"%1\".").arg(part.trimmed());
      return false;
    }
    QString key = part.left(eq).trimmed().toLower();
    QString value = part.mid(eq + 1).trimmed();
    if (key == "password" || key == "pwd" || key == "passwd") {
      why = QStringLiteral("A connection text may not carry a password; use ~/.pgpass or a service file.");
      return false;
    }
    if (key == "driver" || key == "provider") {
      if (value.compare("QSQLITE", Qt::CaseInsensitive) == 0 || value.compare("SQLite", Qt::CaseInsensitive) == 0)
        s.backend = Backend::SQLite;
      else if (value.compare("QPSQL", Qt::CaseInsensitive) == 0 || value.compare("PostgreSQL", Qt::CaseInsensitive) == 0)
        s.backend = Backend::PostgreSQL;
      else {
        why = QStringLiteral("Unknown database driver \"%1\".").arg(value);
        return false;
      }
      haveDriver = true;
    } else if (key == "database" || key == "dbname") {
      s.database = value;
    } else if (key == "host" || key == "server") {
      s.host = value;
    } else if (key == "port") {
      bool ok = false;
      s.port = value.toInt(&ok);
      if (!ok || s.port <= 0 || s.port > 65535) {
        why = QStringLiteral("Invalid port \"%1\".").arg(value);
        return false;
      }
    } else if (key == "user") {
      s.user = value;
    } else if (key == "options") {
      s.options = value;
    } else if (key == "busytimeout") {
      bool ok = false;
      s.busyTimeoutMs = value.toInt(&ok);
      if (!ok || s.busyTimeoutMs < 0) {
        why = QStringLiteral("Invalid busy timeout \"%1\".").arg(value);
        return false;
      }
    } else {
      why = QStringLiteral("Unknown connection text key \"%1\".").arg(part.left(eq).trimmed());
      return false;
    }
  }
  if (!haveDriver) {
    why = QStringLiteral("The connection text names no driver.");
    return false;
  }
  if (s.database.isEmpty()) {
    why = QStringLiteral("The connection text names no database.");
    return false;
  }
  out = s;
  return true;
}

int SetConnectionString(int index, const QString& text) {
  if (index < 0 || index > g_highestSlot) {
    g_lastSlotError = QStringLiteral("Invalid connection string index");
    return 0;
  }
  ConnectionSettings s;
  if (!ParseConnectionText(text, s, g_lastSlotError)) return 0;
  Table()[index] = text;
  g_lastSlotError.clear();
  return 1;
}

QString LastConnectionStringError() { return g_lastSlotError; }

QString GetConnectionString(int index) {
  if (index < 0 || index >= kConnectionSlots) return {};
  return Table()[index];
}

ProviderError ToProviderError(const QSqlError& e) {
  ProviderError p;
  p.description = e.databaseText().trimmed();
  if (p.description.isEmpty()) p.description = e.driverText().trimmed();
  p.sqlState = e.nativeErrorCode();
  bool ok = false;
  int n = p.sqlState.toInt(&ok);
  p.number = ok ? n : PackSqlState(p.sqlState);
  return p;
}

bool IsUniqueViolation(const ProviderError& e) {
  // PostgreSQL: 23505 unique_violation. SQLite: 2067 SQLITE_CONSTRAINT_UNIQUE,
  // 1555 SQLITE_CONSTRAINT_PRIMARYKEY.
  return e.sqlState == QLatin1String("23505") || e.sqlState == QLatin1String("2067") ||
         e.sqlState == QLatin1String("1555");
}

CConnection::CConnection(const ConnectionSettings& settings, const QString& qtName)
    : m_settings(settings), m_name(qtName), m_prepared(std::make_unique<QMap<QString, QSqlQuery*>>()) {}

CConnection::~CConnection() {
  m_plain.reset();
  for (QSqlQuery* q : *m_prepared) delete q;
  m_prepared->clear();
  {
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen()) {
      if (m_level > 0) db.rollback();
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase CConnection::Database() const { return QSqlDatabase::database(m_name, false); }

// Results are read once, front to back, into recordsets. SQLite steps through them (a scrollable
// query would make the driver keep a second copy); PostgreSQL takes a whole result in one
// message, where a forward-only query would fetch row by row, with an allocation per row that
// the rows kept in memory scatter.
namespace {
bool ReadsForwardOnly(Backend backend) { return backend == Backend::SQLite; }
}  // namespace

QSqlQuery& CConnection::Run(const QString& operation, const QString& sql, const QVariantList& params) {
  if (params.isEmpty()) {
    // Statements without values run as they are (PostgreSQL prepares no DDL).
    m_plain = std::make_unique<QSqlQuery>(Database());
    m_plain->setForwardOnly(ReadsForwardOnly(m_settings.backend));
    if (!m_plain->exec(sql)) {
      ProviderError e = ToProviderError(m_plain->lastError());
      m_errors << e;
      m_plain.reset();
      throw CAPIException(MessageText(operation), e.description);
    }
    return *m_plain;
  }
  QSqlQuery*& slot = (*m_prepared)[sql];
  bool fresh = false;
  if (!slot) {
    if (m_prepared->size() > 128) {  // keep the cache small; statements built per call are rare
      for (auto it = m_prepared->begin(); it != m_prepared->end();) {
        if (it.value() && it.key() != sql) {
          delete it.value();
          it = m_prepared->erase(it);
        } else {
          ++it;
        }
      }
    }
    slot = new QSqlQuery(Database());
    slot->setForwardOnly(ReadsForwardOnly(m_settings.backend));
    fresh = true;
  }
  QSqlQuery& q = *slot;
  auto fail = [&]() -> QSqlQuery& {
    ProviderError e = ToProviderError(q.lastError());
    m_errors << e;
    QSqlQuery* dead = slot;
    m_prepared->remove(sql);
    delete dead;
    throw CAPIException(MessageText(operation), e.description);
  };
  if (fresh && !q.prepare(sql)) return fail();
  for (int i = 0; i < params.size(); ++i) q.bindValue(i, Bindable(params[i]));
  if (!q.exec()) return fail();
  return q;
}

void CConnection::RunPlain(const QString& operation, const QString& sql) {
  QSqlQuery q(Database());
  if (!q.exec(sql)) {
    ProviderError e = ToProviderError(q.lastError());
    m_errors << e;
    throw CAPIException(MessageText(operation), e.description);
  }
}

void CConnection::BeginTrans() {
  if (m_level == 0)
    RunPlain(QStringLiteral("BeginTrans"),
             m_settings.backend == Backend::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
  else
    RunPlain(QStringLiteral("BeginTrans"), QStringLiteral("SAVEPOINT dax_sp_%1").arg(m_level));
  ++m_level;
}

void CConnection::CommitTrans() {
  if (m_level <= 0) throw CAPIException(MessageText(QStringLiteral("CommitTrans"), QStringLiteral("No transaction is open")));
  if (m_level == 1)
    RunPlain(QStringLiteral("CommitTrans"), QStringLiteral("COMMIT"));
  else
    RunPlain(QStringLiteral("CommitTrans"), QStringLiteral("RELEASE SAVEPOINT dax_sp_%1").arg(m_level - 1));
  --m_level;
}

void CConnection::RollbackTrans() {
  if (m_level <= 0)
    throw CAPIException(MessageText(QStringLiteral("RollbackTrans"), QStringLiteral("No transaction is open")));
  --m_level;
  if (m_level == 0) {
    RunPlain(QStringLiteral("RollbackTrans"), QStringLiteral("ROLLBACK"));
  } else {
    RunPlain(QStringLiteral("RollbackTrans"), QStringLiteral("ROLLBACK TO SAVEPOINT dax_sp_%1").arg(m_level));
    RunPlain(QStringLiteral("RollbackTrans"), QStringLiteral("RELEASE SAVEPOINT dax_sp_%1").arg(m_level));
  }
}

int CConnection::MaxBoundValues() {
  if (m_maxBound > 0) return m_maxBound;
  m_maxBound = 65535;
  if (m_settings.backend == Backend::SQLite) {
    m_maxBound = 999;  // the smallest limit any SQLite build has
    QVariant handle = Database().driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
      if (sqlite3* h = *static_cast<sqlite3* const*>(handle.constData()))
        m_maxBound = sqlite3_limit(h, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
  }
  return m_maxBound;
}

QString CConnection::LoginName() {
  if (m_login.isEmpty()) {
    if (m_settings.backend == Backend::PostgreSQL) {
      QSqlQuery& q = Run(QStringLiteral("LoginName"), QStringLiteral("SELECT session_user"));
      if (q.next()) m_login = q.value(0).toString();
      q.finish();
    } else {
      m_login = QString::fromLocal8Bit(qgetenv("USER"));
      if (m_login.isEmpty()) m_login = QString::fromLocal8Bit(qgetenv("LOGNAME"));
      if (m_login.isEmpty()) m_login = QStringLiteral("uid%1").arg(getuid());
    }
  }
  return m_login;
}

qint64 CConnection::SessionId() {
  if (m_session < 0) {
    if (m_settings.backend == Backend::PostgreSQL) {
      QSqlQuery& q = Run(QStringLiteral("SessionId"), QStringLiteral("SELECT pg_backend_pid()"));
      if (q.next()) m_session = q.value(0).toLongLong();
      q.finish();
    } else {
      m_session = getpid();
    }
  }
  return m_session;
}

ConnectionPtr OpenConnection(const ConnectionSettings& s) {
  const QString op = QStringLiteral("GetConnection");
  const QString name = NextConnectionName();
  auto conn = std::make_shared<CConnection>(s, name);
  QSqlDatabase db = QSqlDatabase::addDatabase(s.backend == Backend::SQLite ? "QSQLITE" : "QPSQL", name);
  if (!db.isValid())
    throw CAPIException(MessageText(op), QStringLiteral("The database driver %1 is not installed.")
                                             .arg(s.backend == Backend::SQLite ? "QSQLITE" : "QPSQL"));
  db.setDatabaseName(s.database);
  if (s.backend == Backend::SQLite) {
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(s.busyTimeoutMs));
  } else {
    if (!s.host.isEmpty()) db.setHostName(s.host);
    if (s.port > 0) db.setPort(s.port);
    if (!s.user.isEmpty()) db.setUserName(s.user);
    if (!s.options.isEmpty()) db.setConnectOptions(s.options);
  }
  if (s.backend == Backend::SQLite && s.database != QLatin1String(":memory:") && !s.database.startsWith("file:")) {
    // The program never creates a database by opening it: a missing file is an error.
    if (!QFileInfo::exists(s.database))
      throw CAPIException(MessageText(op), QStringLiteral("The database file \"%1\" does not exist.").arg(s.database));
  }
  if (!db.open()) {
    ProviderError e = ToProviderError(db.lastError());
    throw CAPIException(MessageText(op), e.description);
  }
  if (s.backend == Backend::SQLite) {
    RegisterSqliteFunctions(db);
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    if (s.database != QLatin1String(":memory:")) q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
  } else {
    QSqlQuery q(db);
    q.exec(QStringLiteral("SET client_min_messages=warning"));
    // Name this process on the server, so that counting the other users leaves out the
    // program's own connections.
    q.prepare(QStringLiteral("SELECT set_config('application_name', ?, false)"));
    q.addBindValue(ProcessTag());
    q.exec();
  }
  return conn;
}

ConnectionPtr GetConnection(int index) {
  const QString op = QStringLiteral("GetConnection");
  if (index < 0 || index >= kConnectionSlots)
    throw CAPIException(MessageText(op, QStringLiteral("Invalid connection string index")));
  ConnectionSettings s;
  QString why;
  const QString text = Table()[index];
  if (text.isEmpty()) throw CAPIException(MessageText(op), QStringLiteral("The connection string is empty."));
  if (!ParseConnectionText(text, s, why)) throw CAPIException(MessageText(op), why);
  try {
    return OpenConnection(s);
  } catch (const CAPIException&) {
    throw;
  } catch (...) {
    throw CAPIException(MessageText(op, QStringLiteral("Unknown error")));
  }
}

CSavepoint::CSavepoint(const ConnectionPtr& conn) : m_conn(conn) {
  if (m_conn && m_conn->TransactionLevel() > 0) {
    m_conn->BeginTrans();
    m_active = true;
  }
}

CSavepoint::~CSavepoint() {
  if (!m_active) return;
  try {
    m_conn->RollbackTrans();
  } catch (...) {
  }
}

void CSavepoint::Release() {
  if (!m_active) return;
  m_active = false;
  m_conn->CommitTrans();
}

}  // namespace daxLayer
