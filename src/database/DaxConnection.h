#pragma once
// Connections of the data-access layer. A process-wide table of connection texts (only slot
// 0 is ever filled) and GetConnection, which opens a new database connection from a slot per
// request. The connection closes when its last holder lets go of it (an SQLite connection may
// wait, open, for the next request: CloseIdleConnections).
//
// Connection text: "Key=Value" pairs separated by ';' (keys case-insensitive, each at most
// once); a value holding ';' stands in double quotes, a quote inside doubled:
//   Driver=QSQLITE;Database=/path/to/file.vdb[;BusyTimeout=ms]
//   Driver=QPSQL;Database=name[;Host=host-or-socket-folder][;Port=n][;User=login][;Options=...]
// Options holds libpq options separated by blanks, only those of time-outs, encryption and a
// service-file entry. A password is never part of it: PostgreSQL credentials come from libpq's
// own means. An SQLite database is a file path (no URI); a PostgreSQL database name is a name
// (no URI, no libpq connection string). Refusals name the position of a part, never its text.
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "database/DaxConnectionFwd.h"
#include "database/DaxException.h"

class QSqlQuery;
struct sqlite3_stmt;

namespace daxLayer {

enum class Backend { SQLite, PostgreSQL };

constexpr int kConnectionSlots = 15;
constexpr int kConnectionTextCapacity = 256;  // characters, terminating zero included

// The start of the PostgreSQL backend of a row of pg_stat_activity (named row), as
// CConnection::SessionStart gives it: microseconds after 1970, a whole number.
inline QString BackendStartSql(const QString& row) {
  return QStringLiteral("CAST(EXTRACT(EPOCH FROM %1.backend_start) * 1000000 AS bigint)").arg(row);
}

// One provider error of a connection's error list.
struct ProviderError {
  QString description;
  int number = 0;
  QString sqlState;  // PostgreSQL's SQLSTATE, or SQLite's extended result code as text
};

// Parsed connection text.
struct ConnectionSettings {
  Backend backend = Backend::SQLite;
  QString database;
  QString host;
  int port = 0;
  QString user;
  QString options;
  int busyTimeoutMs = 30000;
  // Opens for reading only (not part of the text): SQLite opens the file read-only, PostgreSQL
  // sessions start read-only transactions.
  bool readOnly = false;
  // SQLite, with readOnly: reads the file alone, as it stands (SQLite's immutable open): a
  // write-ahead log or journal beside it is neither read nor written into it, no file is made
  // beside it and no lock is taken. Only for a file that no program has open, such as a copy
  // being checked; a program that wrote the file meanwhile could make the reads fail.
  bool fileAlone = false;

  QString ToText() const;
};

// Parses and checks a connection text; on failure returns false with the reason.
bool ParseConnectionText(const QString& text, ConnectionSettings& out, QString& why);
// The checks of settings made without a text (the same as for a text); puts Options into the
// one form the driver receives.
bool CheckConnectionSettings(ConnectionSettings& settings, QString& why);

// Slot table: 1 stored, 0 refused (bad index, or a text that is too long, malformed or
// carries a password). The reason of the last refusal is kept for the caller to show.
int SetConnectionString(int index, const QString& text);
QString LastConnectionStringError();
QString GetConnectionString(int index);

// The password of a PostgreSQL login that the user typed for this run, because the server asked
// for one that libpq's own means (~/.pgpass, a service file, PGPASSWORD) did not give. It lives in
// this process's memory only and reaches the driver as a connection parameter of each new
// connection to the same host and port as the same login (the login's User part); it is never
// part of a connection text, a message or a file, and from the first one on the process is
// non-dumpable (platform::KeepMemoryPrivate). An empty password forgets it.
void SetSessionPassword(const ConnectionSettings& login, const QString& password);
// Whether the PostgreSQL server of the settings asks for a password that libpq's own means do not
// give: one connection attempt without the session's password. login receives the login that
// libpq tried (the User part, else PGUSER or the operating-system login). False on SQLite, and
// when the server cannot be reached or asked for no password.
bool ServerAsksForPassword(const ConnectionSettings& settings, QString* login = nullptr);
// The line of a run that never asks for a password (a command-line run, vardolin-db) when the
// server asked the login for one: how to give it.
QString PasswordNotGivenText(const QString& login);

// The category in Qt's message log of a PostgreSQL server's notices (warnings such as the one a
// server sends as it stops), which the layer sends there instead of straight to standard error.
inline constexpr char kServerNoticeCategory[] = "vardolin.database.notice";

class CConnection {
 public:
  CConnection(const ConnectionSettings& settings, const QString& qtName);
  ~CConnection();
  CConnection(const CConnection&) = delete;
  CConnection& operator=(const CConnection&) = delete;

  Backend GetBackend() const { return m_settings.backend; }
  const ConnectionSettings& Settings() const { return m_settings; }
  // The driver's session. Whoever takes it is taken to change the database through it, as far
  // as the savepoints are concerned (BeginTrans); whoever writes through it later, on a handle
  // taken before, says so each time with NoteDirectWrite.
  QSqlDatabase Database() const;
  void NoteDirectWrite() { ++m_changes; }

  // The provider errors of the failed statements since the list was last cleared.
  QList<ProviderError>& Errors() { return m_errors; }

  // Transactions. A nested BeginTrans opens a savepoint (or takes over the one left open behind
  // units that only read, CReadingOnly); CommitTrans and RollbackTrans close the innermost level.
  // Failures raise CAPIException.
  void BeginTrans();
  // Opens the outermost level as a transaction that only reads and takes its view of the
  // database at once, so that every statement of it sees the database as it was then: on SQLite
  // a deferred transaction (BeginTrans takes the write lock; in WAL mode a reader never waits
  // for a writer), on PostgreSQL REPEATABLE READ READ ONLY. A database that cannot be read now
  // (locked by another program past the busy timeout, a session that is gone) raises
  // CAPIException and leaves no level open. Inside an open transaction it is BeginTrans.
  void BeginReadTrans();
  void CommitTrans();
  void RollbackTrans();
  int TransactionLevel() const { return m_level; }
  // True while SQLite has ended the open transaction by itself (a full disk, an I/O error, no
  // memory): until its levels are closed every statement is refused, so nothing of it can be
  // done again, and the failure that ended it is the one to report.
  bool TransactionLost() const { return m_aborted && m_settings.backend == Backend::SQLite; }
  // PostgreSQL: true once the connection to the server is gone (the server stopped, the session
  // was ended): nothing can be done on it any more, and the server has rolled back its open
  // transaction. LostText says so in one line, with the driver's own reason.
  bool Lost() const;
  QString LostText() const;
  // True once the database itself failed under the connection, so that nothing read on it any
  // more can be trusted: the connection is gone (Lost), or on SQLite a statement met a file that
  // cannot be read (SQLITE_IOERR), a damaged database (SQLITE_CORRUPT) or a file that is no
  // database (SQLITE_NOTADB). Unlike a statement that fails for what it asks, such a failure is
  // the same for every later read. DatabaseFailureText says so in one line, with the reason.
  bool DatabaseFailed() const { return !m_databaseFailure.isEmpty() || Lost(); }
  QString DatabaseFailureText() const;
  // SQLite: the last statement that failed met a lock another connection held past the busy
  // timeout (SQLITE_BUSY, SQLITE_LOCKED); the database answers nothing until it is let go.
  bool LastFailureLocked() const { return m_lastFailureLocked; }
  // Raises CAPIException, as a statement that failed, once the database itself failed under the
  // connection (DatabaseFailed): from then on no statement but a rollback reaches it. Each would
  // meet the same failure, or read from the parts that still answer what the failed one could
  // not. So too, while a CFirstFailureStops lives, once a statement failed for any reason but a
  // key another row holds: with the same error. Every statement of the layer asks this first;
  // what writes past the layer's statements (a bulk write on a handle of its own) asks it too.
  void RefuseAfterDatabaseFailure(const QString& operation);
  // A statement that failed past Run (the later rows of a read that failed as it went on, a bulk
  // write on the library's own handle): noted as Run notes a failure (counted for the judges of a
  // run's reads, a failure of the database itself named as what it is, a read the system refused
  // among them) and raised with the same text as Run raises.
  [[noreturn]] void RaiseFailure(const QString& operation, const QString& sql, const ProviderError& e);

  // The statements that failed on the connection since it opened, caught ones and those refused
  // after a failure of the database included; those of them that met a key another row holds
  // already (IsUniqueViolation: a write that found the row another session added, which its
  // caller may take as found); and the error and statement text of the last that reached the
  // database. A reading that must not go on past any failure of its own compares them before
  // and after (CStartupReads).
  qint64 FailedStatements() const { return m_failures; }
  qint64 KeyConflicts() const { return m_keyConflicts; }
  // The failures that count against what was read or written: the statements that failed for
  // any reason but a key another row holds, less those of a quick unit that was undone and done
  // again the careful way (UndoFailuresSince), whose careful way meets again whatever counts.
  qint64 CountedFailures() const { return m_failures - m_keyConflicts - m_undoneFailures; }
  // A quick unit undone whole (CQuickUnit::RollBack): its failures since the counts given, the
  // statements refused after its first one included, no longer count, and no longer stop the
  // statements after them (CFirstFailureStops).
  void UndoFailuresSince(qint64 failures, qint64 keyConflicts);
  const ProviderError& LastFailure() const { return m_lastFailure; }
  const QString& LastFailedStatement() const { return m_lastFailedSql; }

  // SQLite: a statement of the library itself, prepared once and kept with the connection until
  // it closes (a bulk write's long INSERT, run for every batch of a run); reset and without
  // bindings when handed out. Null when it cannot be prepared (the library's error stands on the
  // session). A few are kept, the one used longest ago going first.
  // SQL holding a second statement after the first gives null too, with several set.
  ::sqlite3_stmt* KeptSqliteStatement(const QByteArray& sql, bool* several = nullptr);

  // SQLite: runs a read through the library itself on a statement kept for the connection and
  // hands its rows over one by one (row gets each row's values, which it may move from), after
  // the columns' names (columns); every value as Qt's driver reads it (SqliteColumnValue), but
  // without the driver's copy of each row. A failure raises CAPIException as Run's do.
  void ReadSqliteRows(const QString& operation, const QString& sql, const QVariantList& params,
                      const std::function<void(const QStringList& names)>& columns,
                      const std::function<void(QVariant* values)>& row);

  // SQLite: ReadSqliteRows with each row handed over on the library's statement itself, for a
  // reader that takes the values in the types it wants (row reads the current row only).
  void StepSqliteRows(const QString& operation, const QString& sql, const QVariantList& params,
                      const std::function<void(const QStringList& names)>& columns,
                      const std::function<void(::sqlite3_stmt* statement)>& row);

  // SQLite: runs a statement as StepSqliteRows does, its rows unread: the number of rows it
  // changed, as the driver counts them. Every statement with values runs so on SQLite (and every
  // read, ReadSqliteRows), never through the driver (Run), whose binds and reads in UTF-16
  // change a text holding U+FFFE or U+FFFF.
  int RunSqlite(const QString& operation, const QString& sql, const QVariantList& params);

  // How many values one statement may bind: SQLite's limit of the open connection, 65535 on
  // PostgreSQL (the protocol's count of parameters is a 16-bit number).
  int MaxBoundValues();

  // Facts about the database that hold while the connection is open (its version record, for
  // one), kept with it by name so that they are read once: an empty value until set.
  std::any& Kept(const QString& name) { return m_kept[name]; }

  // Gets the connection ready to wait for another request: true when it holds no transaction, no
  // statement half read, no temporary table and nothing else that would outlive the operation;
  // its errors and facts are forgotten then. A connection that is not ready closes.
  bool ReadyToIdle();

  // Who this session is: the login (PostgreSQL session_user, else the operating-system
  // login) and a number for the server session (PostgreSQL backend pid, else process id).
  QString LoginName();
  qint64 SessionId();
  // When that session started, which tells it from an earlier one given the same number (a
  // backend pid or a process id is given again once its session ended): PostgreSQL the
  // backend's start in microseconds after 1970 (BackendStartSql), else the process's start in
  // clock ticks after the boot; -1 when it cannot be read.
  qint64 SessionStart();

  // Runs one statement with bound values; fills the error list and raises CAPIException with
  // the operation's message text on failure. The query stays owned by the connection (its
  // prepared statements are reused), so read it before the next statement. A bound text ends
  // at its first NUL; a bound date-time goes in as the stored UTC text. On SQLite it takes no
  // values (refused: they go through RunSqlite) and serves no read of texts.
  QSqlQuery& Run(const QString& operation, const QString& sql, const QVariantList& params = {});
  // Lets go of what the driver keeps of the statement of that text run last through Run: on
  // PostgreSQL its whole result, which the driver frees only when the statement runs again or
  // goes. A statement with values is prepared anew at its next run. For a read of many rows made
  // once, whose rows were taken: its result would otherwise stay for as long as the connection.
  void ReleaseResult(const QString& sql);

  // Statements sent ahead, on PostgreSQL (libpq's pipeline mode on the driver's session): each
  // statement is a round trip there, and most of an item's save waits for nothing it gets back.
  // While a CStatementsAhead lives on the connection, RunAhead sends a statement without waiting
  // for its outcome, and BeginTrans sends its savepoint so at any time; the next statement that
  // reads goes in the same message (ReadAfterStatementsAhead) and waits once for all of them.
  // A failure among them is raised by that statement, or by whatever next reaches the server
  // (FinishStatementsAhead, or anything that reaches the server through Qt's driver), and is on
  // the error list as any failed statement's: send ahead only what is undone and done again
  // the careful way when anything failed (RunQuickOrCareful). Elsewhere, and on SQLite, RunAhead
  // runs the statement at once.
  void RunAhead(const QString& operation, const QString& sql, const QVariantList& params);
  bool SendsAhead() const { return m_sendingAhead > 0 && m_settings.backend == Backend::PostgreSQL; }
  // Waits for the statements sent ahead; raises CAPIException for the first that failed.
  void FinishStatementsAhead();
  // After statements sent ahead, runs a read in the same message and gives its columns and its
  // rows' values, one row after another (names.size() a row): false (nothing run) when nothing
  // waits, or when the statement has not yet shown that its columns are of the kinds read the
  // same way here as through Qt's driver (whole numbers, flags and texts); the caller runs it
  // through Run then.
  bool ReadAfterStatementsAhead(const QString& operation, const QString& sql, const QVariantList& params,
                                QStringList& names, QVector<QVariant>& cells);

  // A time limit (seconds, above 0) on the statements run until EndStatementTimeout. SQLite
  // interrupts a statement, rows being read included, once the deadline from now has passed
  // (a progress handler); PostgreSQL's server cancels each statement that runs longer than the
  // limit (the session's statement_timeout, put back by EndStatementTimeout, or by the
  // rollback when the statement failed inside a transaction). Nesting is not supported.
  void BeginStatementTimeout(int seconds);
  void EndStatementTimeout();
  // True when a failed statement's error is that limit.
  bool IsStatementTimeout(const ProviderError& e) const;

 private:
  void RunPlain(const QString& operation, const QString& sql);
  QSqlDatabase Session() const;
  friend class CStatementsAhead;
  friend class CReadingOnly;
  friend class CFirstFailureStops;
  int m_firstFailureStops = 0;
  // The failure that stops every later statement while a CFirstFailureStops lives, and the count
  // of failures with it.
  std::optional<ProviderError> m_stoppedBy;
  qint64 m_stoppedAt = 0;
  struct SqliteStatements;
  std::unique_ptr<SqliteStatements> m_sqliteStatements;
  // What may have changed the database, for the savepoints (BeginTrans): the statements run
  // outside a CReadingOnly, and every taking of the driver's session (Database), counted; and
  // the count when the savepoint of each level was set or rolled back to.
  void NoteChange();
  void MarkSavepoint();
  bool UnchangedSinceSavepoint() const;
  mutable qint64 m_changes = 0;
  std::vector<qint64> m_changesAtSavepoint;
  int m_readingOnly = 0;
  struct Pipeline;
  std::unique_ptr<Pipeline> m_pipeline;
  int m_sendingAhead = 0;
  // Sends a statement on the pipeline (entering it); read: its rows are wanted.
  void Send(const QString& operation, const QString& sql, const QVariantList& params, bool read);
  // Waits for everything sent; the columns' names of the read sent into names, and its rows'
  // values, one row after another, into cells. A failure is noted on the connection, and raised
  // unless quietly.
  void Collect(QStringList* names, QVector<QVariant>* cells, bool quietly);
  bool Pending() const;
  void NoteReadShape(const QString& sql, QSqlQuery& query);
  // A failed statement on PostgreSQL aborts the open transaction, and a prepared statement
  // cannot be freed in it: the server refuses DEALLOCATE until the rollback. Statements let go
  // of meanwhile wait in m_spent and are freed after the rollback.
  void NoteFailure(const QString& sql);
  // The text a failed statement is raised with: the failure of the database itself, once the
  // connection knows one (DatabaseFailureText), else the provider's own.
  QString FailureReason(const ProviderError& e) const;
  // A statement of the open failed (OpenConnection).
  void NoteOpenFailure(const ProviderError& e);
  friend ConnectionPtr OpenConnection(const ConnectionSettings& settings);
  void LetGo(QSqlQuery* query);
  void FreeSpent();
  ConnectionSettings m_settings;
  QString m_name;
  QList<ProviderError> m_errors;
  int m_level = 0;
  bool m_releaseOwed = false;  // the release of savepoint dax_sp_(m_level), not sent yet
  int m_changesFolded = 0;     // SQLite: the rows changed by the time the log was last folded in
  QString m_login;
  qint64 m_session = -1;
  std::optional<qint64> m_sessionStart;
  int m_maxBound = 0;
  std::unique_ptr<QMap<QString, QSqlQuery*>> m_prepared;
  std::unique_ptr<QSqlQuery> m_plain;
  struct StatementDeadline;
  std::unique_ptr<StatementDeadline> m_deadline;
  QString m_savedStatementTimeout;
  std::map<QString, std::any> m_kept;
  bool m_aborted = false;
  // The failure with which SQLite ended the transaction (a full disk, an I/O error), named in
  // the refusal of every later statement of it.
  QString m_abortCause;
  // SQLite: the first failure of the database itself (DatabaseFailed), kept while the
  // connection lives.
  QString m_databaseFailure;
  // The failure was met writing beside the file (the note), not reading it.
  bool m_databaseFailureWrites = false;
  // PostgreSQL: LostText as the first failure after the session was lost found it.
  QString m_lostText;
  bool m_lastFailureLocked = false;
  // Statements that failed on the connection, counted (Lost looks at the server only after one,
  // and a statement asks whether the database failed only after one).
  qint64 m_failures = 0;
  qint64 m_keyConflicts = 0;
  qint64 m_undoneFailures = 0;
  ProviderError m_lastFailure;
  QString m_lastFailedSql;
  QList<QSqlQuery*> m_spent;
};

// Lets the connection send statements ahead (CConnection::RunAhead) for its lifetime.
class CStatementsAhead {
 public:
  explicit CStatementsAhead(const ConnectionPtr& conn) : m_conn(conn) {
    if (m_conn) ++m_conn->m_sendingAhead;
  }
  ~CStatementsAhead() {
    if (m_conn) --m_conn->m_sendingAhead;
  }
  CStatementsAhead(const CStatementsAhead&) = delete;
  CStatementsAhead& operator=(const CStatementsAhead&) = delete;

 private:
  ConnectionPtr m_conn;
};

// Declares that the statements run on the connection while it lives only read: a savepoint left
// open behind them (its release owed) may then serve the next unit of work of its level instead
// of a new one (CConnection::BeginTrans). Only for statements that change nothing in the
// database or the session: no writes, no locks taken (FOR UPDATE), no settings.
class CReadingOnly {
 public:
  explicit CReadingOnly(const ConnectionPtr& conn) : m_conn(conn) {
    if (m_conn) ++m_conn->m_readingOnly;
  }
  ~CReadingOnly() {
    if (m_conn) --m_conn->m_readingOnly;
  }
  CReadingOnly(const CReadingOnly&) = delete;
  CReadingOnly& operator=(const CReadingOnly&) = delete;

 private:
  ConnectionPtr m_conn;
};

// While one lives on the connection, the first statement that fails, for any reason but a key
// another row holds already (IsUniqueViolation, which its caller may take as found), fails every
// later statement at once with the same error, rollbacks aside: for a reading that stops at its
// first failure (the start-up's, CStartupReads), where each further statement would only fail
// again, or wait as long again for a lock another program holds.
class CFirstFailureStops {
 public:
  explicit CFirstFailureStops(const ConnectionPtr& conn) : m_conn(conn) {
    if (m_conn) ++m_conn->m_firstFailureStops;
  }
  ~CFirstFailureStops() {
    if (m_conn && --m_conn->m_firstFailureStops == 0) m_conn->m_stoppedBy.reset();
  }
  CFirstFailureStops(const CFirstFailureStops&) = delete;
  CFirstFailureStops& operator=(const CFirstFailureStops&) = delete;

 private:
  ConnectionPtr m_conn;
};

// How a date-time is stored and bound: its UTC fields as ISO-8601 text with milliseconds
// (SQLite keeps the text; PostgreSQL reads it into a timestamp).
QString StoredDateText(const QDateTime& dt);

// True for a double or float holding NaN, which the layer stores as NULL.
bool IsNaN(const QVariant& v);

// "vardolin/<host>/<pid>": how the server knows this process's connections apart.
QString ProcessTag();

// True for a PostgreSQL session this process opened: its backend pid and start (BackendStartSql)
// are those recorded as the connection opened. Where the program counts the other sessions on a
// database it leaves out these alone, not every session that bears ProcessTag: every login sees
// a session's name and may give its own the same. A session stays known after its connection
// closed, since the server lists it until its backend has ended; a pid the server gives again
// comes with another start.
bool IsOwnSession(qint64 pid, qint64 start);

// Opens a new connection from a slot of the table.
ConnectionPtr GetConnection(int index);
// Opens a new connection from explicit settings (tools and tests).
ConnectionPtr OpenConnection(const ConnectionSettings& settings);
// A request's connection is its own for as long as it holds it. An SQLite connection let go of on
// the application's thread stays open for a while and serves the next request with the same
// settings (its schema already read); this closes every such connection now (before a database
// file is copied or replaced by the program, for one). The application object closes them too.
void CloseIdleConnections();
// The SQLite files whose log a connection of this process could not write into the file as it went
// idle (the file changed, moved or removed under it, or the note beside it could not be written),
// each as a line that names the file and why: the run's last changes stay in the log. Taken once:
// a run that ends says them and fails.
QStringList TakeUnwrittenLogLines();

// The text and number of a failed statement's error.
ProviderError ToProviderError(const class QSqlError& e);

// True when an error is a unique-key (or primary-key) violation on either backend.
bool IsUniqueViolation(const ProviderError& e);
// True when the server ended a statement to break a deadlock with another session
// (PostgreSQL's 40P01): the other session goes on, and this one's work was undone.
bool IsDeadlock(const ProviderError& e);

// Runs a nested unit of work under a savepoint when a transaction is open: a failure rolls
// the savepoint back, so a caught failure never poisons the rest of the transaction.
class CSavepoint {
 public:
  explicit CSavepoint(const ConnectionPtr& conn);
  ~CSavepoint();
  void Release();  // keep the work
 private:
  ConnectionPtr m_conn;
  bool m_active = false;
};

}  // namespace daxLayer
