#include "database/DaxConnection.h"

#include <sqlite3.h>
#include <unistd.h>

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QThread>
#include <QVarLengthArray>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "database/DaxConnectionDetail.h"
#include "database/DaxValues.h"
#include "database/LibPq.h"
#include "database/SavepointsOff.h"
#include "database/Schema.h"
#include "database/SqliteLogs.h"
#include "database/SqliteValues.h"
#include "database/StatementsRun.h"
#include "platform/FileIdentity.h"
#include "platform/ProcessIdentity.h"
#include "platform/SystemInfo.h"
#include "util/CaseKey.h"

namespace daxLayer {
namespace {

QString NextConnectionName() {
  static QAtomicInteger<quint64> counter;
  return QStringLiteral("dax-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Case-insensitive comparison key for SQL: ci(text) is the program's own key (util::CaseKey), so
// "ÉCLAIR" and "éclair", "ΟΔΟΣ" and "οδος" compare equal. PostgreSQL gets a function of the same
// key from the schema.
void SqliteCi(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const void* data = sqlite3_value_text16(argv[0]);
  int bytes = sqlite3_value_bytes16(argv[0]);
  const QString key = util::CaseKey(QStringView(static_cast<const char16_t*>(data), bytes / 2));
  sqlite3_result_text16(ctx, key.utf16(), static_cast<int>(key.size() * 2), SQLITE_TRANSIENT);
}

void RegisterSqliteFunctions(QSqlDatabase& db, bool readOnly) {
  QVariant handle = db.driver()->handle();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return;
  sqlite3* h = *static_cast<sqlite3* const*>(handle.constData());
  if (!h) return;
  // With more arguments too, up to the structure's guard, the key of the first: the guard index of
  // the version record calls it so, which programs of earlier structures, knowing fewer, cannot
  // read (dbschema::OlderProgramsGuard).
  static const int guard = dbschema::GuardArguments(dbschema::RequiredStructureVersion());
  for (int arguments = 1; arguments <= guard; ++arguments)
    sqlite3_create_function_v2(h, "ci", arguments, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, &SqliteCi, nullptr,
                               nullptr, nullptr);
  // A read, which writes nothing by this program's rules, reads the file of a later structure
  // too (its version record above all): with any number of arguments.
  if (readOnly)
    sqlite3_create_function_v2(h, "ci", -1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, &SqliteCi, nullptr, nullptr,
                               nullptr);
}
}  // namespace

namespace detail {

int PackSqlState(const QString& state) {
  // PostgreSQL's own packing of a five-character SQLSTATE into an integer.
  int code = 0;
  for (int i = 0; i < state.size() && i < 5; ++i) code |= ((state[i].unicode() - '0') & 0x3F) << (6 * i);
  return code;
}

// A value as it is bound. A NaN is NULL: SQLite would store NULL, PostgreSQL NaN. A text is its StoredText: it ends at
// its first NUL, as a text field does (SQLite would keep the rest and PostgreSQL refuse the statement), and loses the
// byte-order marks at its start, which SQLite drops from a text bound as UTF-16 and PostgreSQL would keep. A date-time
// goes in as the stored text of its UTC fields; left to the driver, PostgreSQL would get an instant that the session's
// time zone turns into other fields. A bool goes in as 1 or 0: flags are integer columns, and PostgreSQL refuses a
// boolean for one.
QVariant Bindable(const QVariant& v) {
  if (IsNaN(v)) return QVariant(QMetaType(QMetaType::Double));
  if (v.typeId() == QMetaType::Bool && !v.isNull()) return v.toBool() ? 1 : 0;
  if (v.typeId() == QMetaType::QString) {
    if (v.isNull()) return v;
    const QString s = v.toString();
    const QString stored = StoredText(s);
    return stored.size() == s.size() ? v : QVariant(stored);
  }
  if (v.typeId() != QMetaType::QDateTime || v.isNull()) return v;
  const QDateTime dt = v.toDateTime();
  if (!dt.isValid()) return QVariant(QMetaType(QMetaType::QString));
  return StoredDateText(dt);
}

// The failure that ended the transaction comes first, when it is known: a full disk is named as
// such, not only by what followed from it.
QString TransactionLostText(const QString& cause) {
  if (cause.isEmpty())
    return QStringLiteral("The database ended the transaction after an earlier failure; its work is lost.");
  return QStringLiteral("%1 (the database ended the transaction there; its work is lost)").arg(cause);
}

sqlite3* SqliteHandle(const QSqlDatabase& db) {
  QVariant handle = db.driver()->handle();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(handle.constData());
}

}  // namespace detail

bool IsNaN(const QVariant& v) {
  const int type = v.typeId();
  return (type == QMetaType::Double || type == QMetaType::Float) && !v.isNull() && std::isnan(v.toDouble());
}

QString StoredDateText(const QDateTime& dt) {
  const QDateTime utc = dt.toUTC();
  const QDate date = utc.date();
  const QTime time = utc.time();
  // Written digit by digit where the year has four: the format's own writer goes through the
  // locale for each field, which an import's every saved row paid twice. Its text is the same.
  if (!date.isValid() || !time.isValid() || date.year() < 1 || date.year() > 9999)
    return utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  char16_t text[23];
  const auto put = [&](int at, int value, int digits) {
    for (int i = digits - 1; i >= 0; --i, value /= 10) text[at + i] = char16_t(u'0' + value % 10);
  };
  put(0, date.year(), 4);
  text[4] = u'-';
  put(5, date.month(), 2);
  text[7] = u'-';
  put(8, date.day(), 2);
  text[10] = u'T';
  put(11, time.hour(), 2);
  text[13] = u':';
  put(14, time.minute(), 2);
  text[16] = u':';
  put(17, time.second(), 2);
  text[19] = u'.';
  put(20, time.msec(), 3);
  return QString(reinterpret_cast<const QChar*>(text), 23);
}

QString ProcessTag() {
  static const QString tag = QStringLiteral("vardolin/%1/%2").arg(QSysInfo::machineHostName().left(40)).arg(getpid());
  return tag;
}

namespace {
QMutex g_ownSessionsMutex;
// Backend pid -> backend start of each session this process opened.
QHash<qint64, qint64>& OwnSessionStarts() {
  static QHash<qint64, qint64> sessions;
  return sessions;
}
void RecordOwnSession(qint64 pid, qint64 start) {
  const QMutexLocker hold(&g_ownSessionsMutex);
  OwnSessionStarts().insert(pid, start);
}
}  // namespace

// The server shows a session's start only to its own login (start -1 here): a session of another
// login that has the number of one this process opened is taken by its number alone, since no two
// sessions hold one number at once.
bool IsOwnSession(qint64 pid, qint64 start) {
  if (pid < 0) return false;
  const QMutexLocker hold(&g_ownSessionsMutex);
  const auto it = OwnSessionStarts().constFind(pid);
  return it != OwnSessionStarts().constEnd() && (start < 0 || *it == start);
}

ProviderError ToProviderError(const QSqlError& e) {
  ProviderError p;
  p.description = e.databaseText().trimmed();
  if (p.description.isEmpty()) p.description = e.driverText().trimmed();
  p.sqlState = e.nativeErrorCode();
  bool ok = false;
  int n = p.sqlState.toInt(&ok);
  p.number = ok ? n : detail::PackSqlState(p.sqlState);
  return p;
}

bool IsDeadlock(const ProviderError& e) { return e.sqlState == QLatin1String("40P01"); }

bool IsUniqueViolation(const ProviderError& e) {
  // PostgreSQL: 23505 unique_violation. SQLite: 2067 SQLITE_CONSTRAINT_UNIQUE,
  // 1555 SQLITE_CONSTRAINT_PRIMARYKEY.
  return e.sqlState == QLatin1String("23505") || e.sqlState == QLatin1String("2067") ||
         e.sqlState == QLatin1String("1555");
}

CConnection::CConnection(const ConnectionSettings& settings, const QString& qtName)
    : m_settings(settings), m_name(qtName), m_prepared(std::make_unique<QMap<QString, QSqlQuery*>>()) {}

CConnection::~CConnection() {
  if (Pending()) Collect(nullptr, nullptr, true);
  if (m_deadline) EndStatementTimeout();
  m_plain.reset();
  m_sqliteStatements.reset();
  std::optional<QMutexLocker<QRecursiveMutex>> closing;
  if (m_settings.backend == Backend::SQLite) closing.emplace(&detail::SqliteOpenings());
  {
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    // The rollback first, so that the prepared statements can be freed after it.
    if (db.isOpen() && m_level > 0) db.rollback();
    m_aborted = false;
    for (QSqlQuery* q : *m_prepared) delete q;
    m_prepared->clear();
    FreeSpent();
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(m_name);
  detail::NoteSqliteFileClosed(this);
  // A checkpoint refused as the connection closed was kept for the run to say (TakeUnwrittenLogLines):
  // its reason belongs to no later statement's failure.
  if (m_settings.backend == Backend::SQLite) detail::TakeNoteFailure();
}

void CConnection::NoteFailure(const QString& sql) {
  ++m_failures;
  m_lastFailedSql = sql;
  m_lastFailure = m_errors.isEmpty() ? ProviderError{} : m_errors.last();
  if (IsUniqueViolation(m_lastFailure))
    ++m_keyConflicts;
  else if (m_firstFailureStops > 0 && !m_stoppedBy) {
    m_stoppedBy = m_lastFailure;
    m_stoppedAt = m_failures;
  }
  std::any& failures = Kept(QStringLiteral("FailureCount"));
  failures = (failures.has_value() ? std::any_cast<qint64>(failures) : 0) + 1;
  if (m_settings.backend == Backend::PostgreSQL && m_level > 0) m_aborted = true;
  // The first failure on a lost session says why it was lost; those after it only that there
  // is no connection any more.
  if (m_settings.backend == Backend::PostgreSQL && m_lostText.isEmpty() && Lost()) m_lostText = LostText();
  const int primary = m_errors.isEmpty() ? 0 : m_errors.last().number & 0xff;
  m_lastFailureLocked = m_settings.backend == Backend::SQLite && (primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
  // A read the system refused comes back as a damaged database, and a note beside the file that
  // could not be written before a step as an I/O error: each is named as what it is.
  const int readError = m_settings.backend == Backend::SQLite ? detail::TakeSqliteReadError() : 0;
  const QString noteFailure = m_settings.backend == Backend::SQLite ? detail::TakeNoteFailure() : QString();
  if (m_settings.backend == Backend::SQLite && m_databaseFailure.isEmpty() && !m_errors.isEmpty()) {
    if (!noteFailure.isEmpty() && primary == SQLITE_IOERR) {
      m_databaseFailure = noteFailure;
      m_databaseFailureWrites = true;
      m_errors.last().description = m_databaseFailure;
      m_lastFailure.description = m_databaseFailure;
    } else if (readError != 0 && (primary == SQLITE_IOERR || primary == SQLITE_CORRUPT)) {
      m_databaseFailure = QStringLiteral("the system could not read the file (%1)")
                              .arg(QString::fromLocal8Bit(std::strerror(readError)));
      // Every list of the connection's errors names it so too.
      m_errors.last().description = m_databaseFailure;
      m_lastFailure.description = m_databaseFailure;
    } else if (primary == SQLITE_IOERR || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
      m_databaseFailure = m_errors.last().description.isEmpty() ? QStringLiteral("error %1").arg(m_errors.last().number)
                                                                : m_errors.last().description;
  }
  // SQLite ends the whole transaction itself after some failures (a full disk, an I/O error, no
  // memory), savepoints included: the transaction is aborted as well, until its levels are closed.
  if (m_settings.backend == Backend::SQLite && m_level > 0 && !m_aborted) {
    sqlite3* h = detail::SqliteHandle(Session());
    if (h && sqlite3_get_autocommit(h) != 0) {
      m_aborted = true;
      m_abortCause = m_errors.isEmpty() ? QString() : m_errors.last().description;
    }
  }
}

void CConnection::UndoFailuresSince(qint64 failures, qint64 keyConflicts) {
  m_undoneFailures += (m_failures - failures) - (m_keyConflicts - keyConflicts);
  if (m_stoppedBy && m_stoppedAt > failures) m_stoppedBy.reset();
}

void CConnection::NoteOpenFailure(const ProviderError& e) {
  m_errors << e;
  NoteFailure(QString());
}

QString CConnection::FailureReason(const ProviderError& e) const {
  // SQLite says a read the system refused (EIO) as a damaged database: named as what it is.
  return m_databaseFailure.isEmpty() ? e.description : DatabaseFailureText();
}

void CConnection::RaiseFailure(const QString& operation, const QString& sql, const ProviderError& e) {
  m_errors << e;
  NoteFailure(sql);
  throw CAPIException(MessageText(operation), FailureReason(e));
}

void CConnection::RefuseAfterDatabaseFailure(const QString& operation) {
  // Only a connection on which a statement failed can have failed: until then this costs a
  // comparison.
  if (m_failures == 0) return;
  ProviderError refused;
  if (DatabaseFailed())
    refused = {DatabaseFailureText(), 0, QString()};
  else if (m_stoppedBy)
    refused = *m_stoppedBy;
  else
    return;
  m_errors << refused;
  ++m_failures;
  std::any& failures = Kept(QStringLiteral("FailureCount"));
  failures = (failures.has_value() ? std::any_cast<qint64>(failures) : 0) + 1;
  throw CAPIException(MessageText(operation), refused.description);
}

void CConnection::LetGo(QSqlQuery* query) {
  if (m_aborted)
    m_spent << query;
  else
    delete query;
}

void CConnection::FreeSpent() {
  m_aborted = false;
  m_abortCause.clear();
  qDeleteAll(m_spent);
  m_spent.clear();
}

QSqlDatabase CConnection::Database() const {
  // Whoever takes the driver's session may write through it, beside the layer's statements.
  ++m_changes;
  return Session();
}

QSqlDatabase CConnection::Session() const {
  // Whoever reaches the server through the driver goes after the statements sent ahead.
  if (Pending()) const_cast<CConnection*>(this)->Collect(nullptr, nullptr, false);
  return QSqlDatabase::database(m_name, false);
}

void CConnection::NoteChange() {
  if (m_readingOnly == 0) ++m_changes;
}

// Results are read once, front to back, into recordsets. SQLite steps through them (a scrollable
// query would make the driver keep a second copy); PostgreSQL takes a whole result in one
// message, where a forward-only query would fetch row by row, with an allocation per row that
// the rows kept in memory scatter.
namespace {
bool ReadsForwardOnly(Backend backend) { return backend == Backend::SQLite; }
}  // namespace

qint64 StatementsRun() { return detail::g_statementsRun.load(); }

QSqlQuery& CConnection::Run(const QString& operation, const QString& sql, const QVariantList& params) {
  if (Pending()) Collect(nullptr, nullptr, false);
  RefuseAfterDatabaseFailure(operation);
  ++detail::g_statementsRun;
  NoteChange();
  // Outside the transaction each statement would be kept on its own: refused until the
  // transaction's owner rolls it back.
  if (TransactionLost()) throw CAPIException(MessageText(operation), detail::TransactionLostText(m_abortCause));
  // The driver binds a text in UTF-16, which changes one holding U+FFFE (the library takes a first
  // one for a byte-order mark): values go through the library itself (RunSqlite, ReadSqliteRows).
  if (m_settings.backend == Backend::SQLite && !params.isEmpty())
    throw CAPIException(MessageText(operation), QStringLiteral("Values of an SQLite statement are bound through the "
                                                               "library itself, not the driver."));
  if (params.isEmpty()) {
    // Statements without values run as they are (PostgreSQL prepares no DDL).
    m_plain = std::make_unique<QSqlQuery>(Session());
    m_plain->setForwardOnly(ReadsForwardOnly(m_settings.backend));
    if (!m_plain->exec(sql)) {
      ProviderError e = ToProviderError(m_plain->lastError());
      m_errors << e;
      NoteFailure(sql);
      m_plain.reset();
      throw CAPIException(MessageText(operation), FailureReason(e));
    }
    NoteReadShape(sql, *m_plain);
    return *m_plain;
  }
  QSqlQuery*& slot = (*m_prepared)[sql];
  bool fresh = false;
  if (!slot) {
    if (m_prepared->size() > 128) {  // keep the cache small; statements built per call are rare
      for (auto it = m_prepared->begin(); it != m_prepared->end();) {
        if (it.value() && it.key() != sql) {
          LetGo(it.value());
          it = m_prepared->erase(it);
        } else {
          ++it;
        }
      }
    }
    slot = new QSqlQuery(Session());
    slot->setForwardOnly(ReadsForwardOnly(m_settings.backend));
    fresh = true;
  }
  QSqlQuery& q = *slot;
  auto fail = [&]() -> QSqlQuery& {
    ProviderError e = ToProviderError(q.lastError());
    m_errors << e;
    NoteFailure(sql);
    QSqlQuery* dead = slot;
    m_prepared->remove(sql);
    LetGo(dead);
    throw CAPIException(MessageText(operation), FailureReason(e));
  };
  if (fresh && !q.prepare(sql)) return fail();
  for (int i = 0; i < params.size(); ++i) q.bindValue(i, detail::Bindable(params[i]));
  if (!q.exec()) return fail();
  NoteReadShape(sql, q);
  return q;
}

void CConnection::ReleaseResult(const QString& sql) {
  if (m_plain && m_plain->lastQuery() == sql) {
    m_plain.reset();
    return;
  }
  const auto it = m_prepared->find(sql);
  if (it == m_prepared->end()) return;
  QSqlQuery* query = it.value();
  m_prepared->erase(it);
  if (query) LetGo(query);
}

void CConnection::RunPlain(const QString& operation, const QString& sql) {
  if (Pending()) Collect(nullptr, nullptr, false);
  // A rollback only undoes: it may still reach a database that failed.
  if (operation != QLatin1String("RollbackTrans")) RefuseAfterDatabaseFailure(operation);
  ++detail::g_statementsRun;
  if (TransactionLost()) throw CAPIException(MessageText(operation), detail::TransactionLostText(m_abortCause));
  const auto fail = [&](QSqlQuery& q) {
    ProviderError e = ToProviderError(q.lastError());
    m_errors << e;
    NoteFailure(sql);
    return CAPIException(MessageText(operation), FailureReason(e));
  };
  if (m_settings.backend != Backend::SQLite) {
    QSqlQuery q(Session());
    if (!q.exec(sql)) throw fail(q);
    return;
  }
  // SQLite prepares the transaction's few statements once for the connection: an import opens
  // and releases a savepoint for every item.
  QSqlQuery*& slot = (*m_prepared)[sql];
  const bool fresh = !slot;
  if (fresh) slot = new QSqlQuery(Session());
  QSqlQuery* q = slot;
  if ((fresh && !q->prepare(sql)) || !q->exec()) {
    const CAPIException failure = fail(*q);
    m_prepared->remove(sql);
    LetGo(q);
    throw failure;
  }
}

struct CConnection::SqliteStatements {
  static constexpr size_t kKept = 16;
  std::vector<std::pair<QByteArray, sqlite3_stmt*>> kept;  // the one used last at the back
  SqliteStatements() = default;
  SqliteStatements(const SqliteStatements&) = delete;
  SqliteStatements& operator=(const SqliteStatements&) = delete;
  ~SqliteStatements() {
    for (const auto& [sql, statement] : kept) sqlite3_finalize(statement);
  }
};

sqlite3_stmt* CConnection::KeptSqliteStatement(const QByteArray& sql, bool* several) {
  if (several) *several = false;
  sqlite3* h = detail::SqliteHandle(Session());
  if (!h) return nullptr;
  if (!m_sqliteStatements) m_sqliteStatements = std::make_unique<SqliteStatements>();
  auto& kept = m_sqliteStatements->kept;
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (it->first != sql) continue;
    auto found = *it;
    kept.erase(it);
    kept.push_back(found);
    sqlite3_reset(found.second);
    sqlite3_clear_bindings(found.second);
    return found.second;
  }
  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v3(h, sql.constData(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                         &tail) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return nullptr;
  }
  // A second statement after the first would be left unrun without a word: refused, as the
  // driver refuses it.
  if (tail && !QByteArrayView(tail, sql.constData() + sql.size() - tail).trimmed().isEmpty()) {
    sqlite3_finalize(statement);
    if (several) *several = true;
    return nullptr;
  }
  if (kept.size() >= SqliteStatements::kKept) {
    sqlite3_finalize(kept.front().second);
    kept.erase(kept.begin());
  }
  kept.emplace_back(sql, statement);
  return statement;
}

void CConnection::ReadSqliteRows(const QString& operation, const QString& sql, const QVariantList& params,
                                 const std::function<void(const QStringList& names)>& columns,
                                 const std::function<void(QVariant* values)>& row) {
  QVarLengthArray<QVariant, 16> values;
  StepSqliteRows(
      operation, sql, params,
      [&](const QStringList& names) {
        values.resize(names.size());
        columns(names);
      },
      [&](sqlite3_stmt* statement) {
        for (qsizetype c = 0; c < values.size(); ++c) values[c] = SqliteColumnValue(statement, static_cast<int>(c));
        row(values.data());
      });
}

void CConnection::StepSqliteRows(const QString& operation, const QString& sql, const QVariantList& params,
                                 const std::function<void(const QStringList& names)>& columns,
                                 const std::function<void(sqlite3_stmt* statement)>& row) {
  RefuseAfterDatabaseFailure(operation);
  ++detail::g_statementsRun;
  NoteChange();
  if (TransactionLost()) throw CAPIException(MessageText(operation), detail::TransactionLostText(m_abortCause));
  sqlite3* h = detail::SqliteHandle(Session());
  bool several = false;
  sqlite3_stmt* statement = h ? KeptSqliteStatement(sql.toUtf8(), &several) : nullptr;
  const auto fail = [&] {
    const ProviderError e =
        !h        ? ProviderError{QStringLiteral("No SQLite session."), SQLITE_MISUSE, QString::number(SQLITE_MISUSE)}
        : several ? ProviderError{QStringLiteral("Unable to execute multiple statements at a time"), SQLITE_MISUSE,
                                  QString::number(SQLITE_MISUSE)}
                  : SqliteError(h);
    if (statement) {
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
    }
    m_errors << e;
    NoteFailure(sql);
    throw CAPIException(MessageText(operation), FailureReason(e));
  };
  if (!statement) fail();
  // The bound texts stay in params until the statement is reset.
  for (int i = 0; i < params.size(); ++i)
    if (BindSqlite(statement, i + 1, params[i]) != SQLITE_OK) fail();
  const int width = sqlite3_column_count(statement);
  QStringList names;
  for (int c = 0; c < width; ++c) names << SqliteColumnName(statement, c);
  columns(names);
  int stepped = SQLITE_ROW;
  while ((stepped = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
  if (stepped != SQLITE_DONE) fail();
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

int CConnection::RunSqlite(const QString& operation, const QString& sql, const QVariantList& params) {
  StepSqliteRows(operation, sql, params, [](const QStringList&) {}, [](sqlite3_stmt*) {});
  sqlite3* h = detail::SqliteHandle(Session());
  return h ? sqlite3_changes(h) : 0;  // as the driver counts them
}

int CConnection::MaxBoundValues() {
  if (m_maxBound > 0) return m_maxBound;
  m_maxBound = 65535;
  if (m_settings.backend == Backend::SQLite) {
    m_maxBound = 999;  // the smallest limit any SQLite build has
    if (sqlite3* h = detail::SqliteHandle(Session())) m_maxBound = sqlite3_limit(h, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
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

qint64 CConnection::SessionStart() {
  if (!m_sessionStart) {
    qint64 start = -1;
    if (m_settings.backend == Backend::PostgreSQL) {
      QSqlQuery& q = Run(QStringLiteral("SessionStart"),
                         QStringLiteral("SELECT %1 FROM pg_stat_activity a WHERE a.pid = pg_backend_pid()")
                             .arg(BackendStartSql(QStringLiteral("a"))));
      if (q.next() && !q.value(0).isNull()) start = q.value(0).toLongLong();
      q.finish();
    } else {
      start = platform::ProcessStartTicks(getpid()).value_or(-1);
    }
    m_sessionStart = start;
  }
  return *m_sessionStart;
}

bool CConnection::ReadyToIdle() {
  // A file held locked would keep the check below waiting as long as any statement.
  if (m_level != 0 || m_aborted || !m_databaseFailure.isEmpty() || m_lastFailureLocked || m_deadline ||
      !m_savedStatementTimeout.isNull())
    return false;
  const QSqlDatabase db = Session();
  sqlite3* h = db.isOpen() ? detail::SqliteHandle(db) : nullptr;
  if (!h) return false;
  m_plain.reset();
  for (QSqlQuery* q : *m_prepared) q->finish();
  // No transaction and no statement half read: an idle connection holds no lock and no snapshot.
  if (sqlite3_get_autocommit(h) == 0) return false;
  for (sqlite3_stmt* st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st))
    if (sqlite3_stmt_busy(st)) return false;
  // Nor a temporary table or view, which the next request would find.
  sqlite3_stmt* temporary = nullptr;
  bool leftover = true;
  if (sqlite3_prepare_v2(h, "SELECT 1 FROM sqlite_temp_master LIMIT 1", -1, &temporary, nullptr) == SQLITE_OK)
    leftover = sqlite3_step(temporary) != SQLITE_DONE;
  sqlite3_finalize(temporary);
  if (leftover) return false;
  // What this connection wrote goes into the database file now, as a close would put it there:
  // the file alone holds the data while its connection waits (a copy of it, say).
  const int changes = sqlite3_total_changes(h);
  if (changes != m_changesFolded && !m_settings.readOnly) {
    detail::CheckpointSqlite(this, h);
    m_changesFolded = changes;
  }
  m_errors.clear();
  m_kept.clear();
  return true;
}

namespace {

// Connections kept open between requests. Every request gets a connection of its own, which it
// keeps for its one operation; when its last holder lets go of an SQLite connection, the
// connection waits here for the next request with the same settings instead of closing, so
// that SQLite need not read and parse the database's schema again (nine times in a one-row run,
// over a quarter of its instructions). It comes back with its facts (Kept) and errors forgotten and
// no transaction, statement or lock open. Only the application's thread keeps connections,
// for a minute at most and a few at a time, and never one whose file was replaced meanwhile;
// they close with the application object, or with CloseIdleConnections. PostgreSQL sessions
// always close: a server session names the holder of record locks.
struct IdleConnection {
  CConnection* conn = nullptr;
  QString key;
  platform::FileIdentity file;
  QDeadlineTimer expires;
};
constexpr size_t kIdleConnections = 4;
constexpr int kIdleMilliseconds = 60000;
std::vector<IdleConnection>& Idle() {
  static std::vector<IdleConnection> idle;
  return idle;
}

// Settings under which an idle connection serves a request.
QString IdleKey(const ConnectionSettings& s) {
  return QFileInfo(s.database).absoluteFilePath() + QLatin1Char('\n') + QString::number(s.readOnly ? 1 : 0) +
         QString::number(s.fileAlone ? 1 : 0) + QLatin1Char('\n') + QString::number(s.busyTimeoutMs);
}

bool OnApplicationThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && app->thread() == QThread::currentThread();
}

void CloseExpired() {
  auto& idle = Idle();
  for (auto it = idle.begin(); it != idle.end();) {
    if (it->expires.hasExpired()) {
      delete it->conn;
      it = idle.erase(it);
    } else {
      ++it;
    }
  }
}

void LetGoOfConnection(CConnection* conn) {
  platform::FileIdentity file;
  // A read of the file alone never waits: SQLite takes such a file for unchanging and would serve
  // the next request the pages it read before. Nor does a read under the file's exclusive lock.
  const bool keep = conn->GetBackend() == Backend::SQLite && conn->Settings().database != QLatin1String(":memory:") &&
                    !conn->Settings().fileAlone && detail::SqliteConnectionMayWait(conn) && OnApplicationThread() &&
                    (file = platform::IdentityOf(QFileInfo(conn->Settings().database).absoluteFilePath())).known &&
                    conn->ReadyToIdle();
  if (!keep) {
    delete conn;
    return;
  }
  // At the application's exit the idle connections close first: Qt Sql's own clean-up, added when
  // the first connection was made (routines run in the reverse order of their adding), closes
  // every connection it still holds, and could not close one whose kept statements are open.
  static const bool drained = [] {
    qAddPostRoutine(CloseIdleConnections);
    return true;
  }();
  Q_UNUSED(drained);
  CloseExpired();
  auto& idle = Idle();
  if (idle.size() >= kIdleConnections) {
    delete idle.front().conn;
    idle.erase(idle.begin());
  }
  idle.push_back({conn, IdleKey(conn->Settings()), file, QDeadlineTimer(kIdleMilliseconds)});
}

ConnectionPtr TakeIdleConnection(const ConnectionSettings& s) {
  if (s.backend != Backend::SQLite || Idle().empty() || !OnApplicationThread()) return nullptr;
  CloseExpired();
  const QString key = IdleKey(s);
  auto& idle = Idle();
  for (auto it = idle.end(); it != idle.begin();) {
    --it;
    if (it->key != key) continue;
    CConnection* conn = it->conn;
    const bool same = platform::IdentityOf(QFileInfo(s.database).absoluteFilePath()).IsSameFile(it->file);
    idle.erase(it);
    if (same) return ConnectionPtr(conn, &LetGoOfConnection);
    delete conn;  // the file was replaced or removed: a connection to it would read the old one
    return nullptr;
  }
  return nullptr;
}

}  // namespace

void CloseIdleConnections() {
  // Idle connections belong to the application's thread, which alone may close them.
  if (QCoreApplication::instance() && !OnApplicationThread()) return;
  auto& idle = Idle();
  while (!idle.empty()) {
    CConnection* conn = idle.back().conn;
    idle.pop_back();
    delete conn;
  }
}

namespace {

// The password typed for this run and the login it belongs to.
struct SessionLogin {
  QMutex mutex;
  QString host, user, password;
  int port = 0;
};
SessionLogin& Login() {
  static SessionLogin login;
  return login;
}

// The session's password for a PostgreSQL connection of the settings; null when none belongs to
// their host, port and login.
QString SessionPasswordFor(const ConnectionSettings& s) {
  SessionLogin& login = Login();
  QMutexLocker hold(&login.mutex);
  if (login.password.isEmpty() || s.user.isEmpty() || s.user != login.user || s.host != login.host ||
      s.port != login.port)
    return QString();
  return login.password;
}

}  // namespace

void SetSessionPassword(const ConnectionSettings& s, const QString& password) {
  // A core file or another process of the user must not read it from this one's memory.
  if (!password.isEmpty()) platform::KeepMemoryPrivate();
  SessionLogin& login = Login();
  QMutexLocker hold(&login.mutex);
  login.host = s.host;
  login.port = s.port;
  login.user = s.user;
  login.password = password;
}

bool ServerAsksForPassword(const ConnectionSettings& s, QString* login) {
  if (s.backend != Backend::PostgreSQL) return false;
  // The same parameters as the driver's (without a password), the database name taken as a
  // name, never expanded as a connection string.
  std::vector<QByteArray> keys, values;
  const auto add = [&](const char* key, const QString& value) {
    keys.emplace_back(key);
    values.push_back(value.toUtf8());
  };
  add("dbname", s.database);
  if (!s.host.isEmpty()) add("host", s.host);
  if (s.port > 0) add("port", QString::number(s.port));
  if (!s.user.isEmpty()) add("user", s.user);
  for (const QString& option : s.options.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const qsizetype eq = option.indexOf(QLatin1Char('='));
    if (eq <= 0) continue;
    keys.push_back(option.left(eq).toUtf8());
    values.push_back(option.mid(eq + 1).toUtf8());
  }
  std::vector<const char*> keyList, valueList;
  for (size_t i = 0; i < keys.size(); ++i) {
    keyList.push_back(keys[i].constData());
    valueList.push_back(values[i].constData());
  }
  keyList.push_back(nullptr);
  valueList.push_back(nullptr);
  // Without libpq no connection could have asked.
  QString unloaded;
  if (!LoadLibPq(unloaded)) return false;
  const LibPqFunctions& pq = LibPq();
  PGconn* pg = pq.PQconnectdbParams(keyList.data(), valueList.data(), 0);
  if (!pg) return false;
  const bool asks = pq.PQstatus(pg) == CONNECTION_BAD && pq.PQconnectionNeedsPassword(pg) == 1;
  if (login) *login = QString::fromUtf8(pq.PQuser(pg));
  pq.PQfinish(pg);
  return asks;
}

QString PasswordNotGivenText(const QString& login) {
  return QStringLiteral(
             "The database server asks for the password of the login \"%1\", which this run does not ask for: put "
             "it in ~/.pgpass, or in a PostgreSQL service file (PGSERVICEFILE, PGSERVICE).")
      .arg(login);
}

// How many times an opening looks again at what lies beside an SQLite file that changed between
// its look and its first read (OpenConnection), on this thread's opening under way.
constexpr int kLooksAgain = 3;
thread_local int t_looksAgain = 0;

ConnectionPtr OpenConnection(const ConnectionSettings& settings) {
  // Before the library's first use: SQLite counts every allocation it makes under a mutex, a
  // lock and unlock for each of the thousands of allocations of a connection's schema and
  // statements (about a twentieth of a short run), for statistics that the program never reads
  // (sqlite3_memory_used, the heap limits). Refused, and harmless, once the library is in use.
  static const bool noMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
  Q_UNUSED(noMemoryStatistics);
  if (settings.backend == Backend::SQLite) detail::WatchSqliteReads();
  const QString op = QStringLiteral("GetConnection");
  ConnectionSettings s = settings;
  QString refused;
  if (!CheckConnectionSettings(s, refused)) throw CAPIException(MessageText(op), refused);
  if (ConnectionPtr idle = TakeIdleConnection(s)) return idle;
  // libpq comes with the first PostgreSQL connection, and the layer's own calls of it with it.
  QString noLibPq;
  if (s.backend == Backend::PostgreSQL && !LoadLibPq(noLibPq)) throw CAPIException(MessageText(op), noLibPq);
  const QString name = NextConnectionName();
  ConnectionPtr conn(new CConnection(s, name), &LetGoOfConnection);
  QSqlDatabase db = QSqlDatabase::addDatabase(s.backend == Backend::SQLite ? "QSQLITE" : "QPSQL", name);
  if (!db.isValid())
    throw CAPIException(MessageText(op), QStringLiteral("The database driver %1 is not installed.")
                                             .arg(s.backend == Backend::SQLite ? "QSQLITE" : "QPSQL"));
  detail::SqliteOpening opening;
  std::optional<QMutexLocker<QRecursiveMutex>> openings;
  if (s.backend == Backend::SQLite && s.database != QLatin1String(":memory:")) {
    openings.emplace(&detail::SqliteOpenings());
    QString why;
    if (!detail::PrepareSqliteOpening(s, opening, why)) throw CAPIException(MessageText(op), why);
    db.setDatabaseName(opening.uri);
    QString options =
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(0, s.busyTimeoutMs - opening.waitedMs));
    if (s.readOnly && !opening.queryOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
  } else if (s.backend == Backend::SQLite) {
    db.setDatabaseName(s.database);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(s.busyTimeoutMs));
  } else {
    db.setDatabaseName(s.database);
    if (!s.host.isEmpty()) db.setHostName(s.host);
    if (s.port > 0) db.setPort(s.port);
    if (!s.user.isEmpty()) db.setUserName(s.user);
    // While the session starts, the server sends no warning: one sent before the session's notices
    // go where the program routes them (RouteServerNotices, below) would reach standard error
    // through libpq's own printing, as the warning each session starting during a server's
    // immediate shutdown gets (the failed connection is said in the program's own line). From the
    // session's first statement on, warnings are sent again.
    const QString quietStart = QStringLiteral("options='-c client_min_messages=error'");
    db.setConnectOptions(s.options.isEmpty() ? quietStart : s.options + QLatin1Char(';') + quietStart);
    const QString password = SessionPasswordFor(s);
    if (!password.isEmpty()) db.setPassword(password);
  }
  bool opened = false;
  {
    // The SQLite file is opened in the folder its judged path's walk holds.
    const detail::SqliteOpenInPlace inPlace(opening);
    opened = db.open();
  }
  // The driver needs the password only to open: the connection keeps no copy of it.
  if (!db.password().isEmpty()) db.setPassword(QString());
  if (!opened) {
    ProviderError e = ToProviderError(db.lastError());
    throw CAPIException(MessageText(op), e.description);
  }
  if (s.backend == Backend::SQLite && s.database != QLatin1String(":memory:")) {
    detail::NoteSqliteFileOpen(conn.get(), opening);
    detail::SetUpSqliteConnection(conn.get(), detail::SqliteHandle(db), opening);
    openings.reset();
    sqlitelog::WatchOpened(opening.file);
  }
  if (s.backend == Backend::SQLite) {
    // Connection settings only: opening never writes to the file. The journal mode (WAL) is
    // the file's own, set when the program creates the database.
    RegisterSqliteFunctions(db, s.readOnly);
    detail::TakeNotJudged();
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    // The first statement that reads the file (its schema). One that fails tells the opener at
    // once what every statement would meet (LastFailureLocked, DatabaseFailed): a file another
    // program holds locked keeps each of them waiting for the whole busy timeout.
    if (!q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"))) {
      conn->NoteOpenFailure(ToProviderError(q.lastError()));
      // What lies beside the file changed after the opening looked there: another run of the
      // program opened the file meanwhile (between this opening's look and its first read, which
      // no hold spans), took the log in and let go of it, or something was put there. The
      // opening looks again, a few times, and the judge decides on what lies there now; a log
      // that keeps changing under it is refused as the opening refuses. The failed connection
      // (a database failure) is never kept idle.
      if (const QString refused = detail::TakeNotJudged(); !refused.isEmpty()) {
        if (t_looksAgain < kLooksAgain) {
          db = QSqlDatabase();
          conn.reset();
          ++t_looksAgain;
          const struct Back {
            ~Back() { --t_looksAgain; }
          } back;
          return OpenConnection(settings);
        }
        throw CAPIException(MessageText(op), refused.left(1).toUpper() + refused.mid(1));
      }
    }
    // The statement and savepoint journals of long write transactions (an import run) stay in
    // memory instead of temporary files.
    q.exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
    // A page whose cells do not fit in it (pointers overwritten, a cell past the page's end) is
    // refused as damaged when it is first read, before a statement reads a row of it or writes
    // one into it; without the check the library takes such a page as it stands.
    q.exec(QStringLiteral("PRAGMA cell_size_check=ON"));
    if (s.readOnly) q.exec(QStringLiteral("PRAGMA query_only=ON"));
  } else {
    detail::RouteServerNotices(db);
    QSqlQuery q(db);
    q.exec(QStringLiteral("SET client_min_messages=warning"));
    // Name this process on the server, so that counting the other users leaves out the
    // program's own connections.
    // The session's number and start, read in the same statement, make it known as this
    // process's own (IsOwnSession).
    q.prepare(QStringLiteral("SELECT set_config('application_name', ?, false), pg_backend_pid(), (SELECT %1 FROM "
                             "pg_stat_activity a WHERE a.pid = pg_backend_pid())")
                  .arg(BackendStartSql(QStringLiteral("a"))));
    q.addBindValue(ProcessTag());
    if (q.exec() && q.next()) {
      conn->m_session = q.value(1).toLongLong();
      if (!q.value(2).isNull()) {
        conn->m_sessionStart = q.value(2).toLongLong();
        RecordOwnSession(conn->m_session, *conn->m_sessionStart);
      }
    }
    q.finish();
    if (s.readOnly) q.exec(QStringLiteral("SET default_transaction_read_only = on"));
  }
  return conn;
}

qint64 FailureCount(CConnection& conn) {
  const std::any& failures = conn.Kept(QStringLiteral("FailureCount"));
  return failures.has_value() ? std::any_cast<qint64>(failures) : 0;
}

}  // namespace daxLayer