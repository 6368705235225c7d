// The connection's transactions: the outermost level, the savepoints of the levels inside it
// (CSavepoint, and CSavepointsOff that spares them), a transaction that only reads, and the time
// limit on a connection's statements.
#include <sqlite3.h>

#include <QSqlQuery>
#include <utility>

#include "database/DaxConnection.h"
#include "database/DaxConnectionDetail.h"
#include "database/SavepointsOff.h"

namespace daxLayer {

// Savepoints are named by their level: dax_sp_N opens level N + 1. Each savepoint statement is
// a statement more (a round trip on PostgreSQL), so the release of a savepoint is owed rather
// than sent: the next savepoint of the same level sends it with its own (in the same message on
// PostgreSQL), and the end of an enclosing level (a release or rollback to an outer savepoint,
// the commit or the rollback) takes it along, as it ends every savepoint opened inside.
// Meanwhile the statements of the enclosing level run inside the savepoint still open, which the
// owed release later makes theirs. A savepoint is never opened twice under one name.
//
// When nothing has changed since the savepoint still open was set (only reads ran behind it,
// CReadingOnly), the next unit of its level takes it over instead of releasing it and setting a
// new one: rolling back to it then undoes exactly what rolling back to a new one would. So a run
// of reads and the unit of work after them (an import's look-ups and its item's save) cost one
// savepoint, not one each.
void CConnection::BeginTrans() {
  if (m_level == 0) {
    RunPlain(QStringLiteral("BeginTrans"),
             m_settings.backend == Backend::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
  } else if (m_releaseOwed && !m_aborted && UnchangedSinceSavepoint()) {
    m_releaseOwed = false;
  } else if (m_settings.backend == Backend::PostgreSQL && !m_aborted) {
    // Sent ahead: the savepoint goes with the statement that follows it.
    if (m_releaseOwed)
      Send(QStringLiteral("BeginTrans"), QStringLiteral("RELEASE SAVEPOINT dax_sp_%1").arg(m_level), {}, false);
    m_releaseOwed = false;
    Send(QStringLiteral("BeginTrans"), QStringLiteral("SAVEPOINT dax_sp_%1").arg(m_level), {}, false);
    MarkSavepoint();
  } else {
    if (m_releaseOwed)
      RunPlain(QStringLiteral("BeginTrans"), QStringLiteral("RELEASE SAVEPOINT dax_sp_%1").arg(m_level));
    m_releaseOwed = false;
    RunPlain(QStringLiteral("BeginTrans"), QStringLiteral("SAVEPOINT dax_sp_%1").arg(m_level));
    MarkSavepoint();
  }
  ++m_level;
}

void CConnection::BeginReadTrans() {
  if (m_level > 0) {
    BeginTrans();
    return;
  }
  const QString op = QStringLiteral("BeginReadTrans");
  if (m_settings.backend == Backend::PostgreSQL) {
    // The view is taken by the first statement that reads.
    RunPlain(op, QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
    ++m_level;
    return;
  }
  RunPlain(op, QStringLiteral("BEGIN"));
  ++m_level;
  // A deferred transaction takes its read lock (in WAL mode its snapshot) with its first read:
  // taken here, a database that cannot be read fails the beginning, not a statement later on.
  try {
    Run(op, QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).finish();
  } catch (const CAPIException&) {
    try {
      RollbackTrans();
    } catch (const CAPIException&) {}
    throw;
  }
}

void CConnection::CommitTrans() {
  if (m_level <= 0)
    throw CAPIException(MessageText(QStringLiteral("CommitTrans"), QStringLiteral("No transaction is open")));
  // A level is kept only when what was sent ahead in it went through.
  if (Pending()) Collect(nullptr, nullptr, false);
  if (TransactionLost()) {
    if (--m_level == 0) {
      m_releaseOwed = false;
      FreeSpent();
    }
    throw CAPIException(MessageText(QStringLiteral("CommitTrans")), detail::TransactionLostText(m_abortCause));
  }
  if (m_level == 1) {
    RunPlain(QStringLiteral("CommitTrans"), QStringLiteral("COMMIT"));
    m_releaseOwed = false;
  } else if (!m_aborted) {
    m_releaseOwed = true;  // of dax_sp_(level - 1), and with it of any savepoint inside
  } else {
    // In an aborted transaction the server refuses the release, and the caller learns of it here.
    RunPlain(QStringLiteral("CommitTrans"), QStringLiteral("RELEASE SAVEPOINT dax_sp_%1").arg(m_level - 1));
    m_releaseOwed = false;
  }
  --m_level;
  if (m_level == 0) FreeSpent();  // a commit of an aborted transaction rolls it back
}

void CConnection::RollbackTrans() {
  if (m_level <= 0)
    throw CAPIException(MessageText(QStringLiteral("RollbackTrans"), QStringLiteral("No transaction is open")));
  // A failure among the statements sent ahead is what the rollback undoes: noted, not raised.
  if (Pending()) Collect(nullptr, nullptr, true);
  // SQLite rolls the whole transaction back by itself after a full disk, an I/O error or lack of
  // memory: every level is gone already, and rolling one back again would only add "no such
  // savepoint" after the failure that matters.
  if (TransactionLost()) {
    if (--m_level == 0) {
      m_releaseOwed = false;
      FreeSpent();
    }
    return;
  }
  --m_level;
  if (m_level == 0) {
    m_releaseOwed = false;
    RunPlain(QStringLiteral("RollbackTrans"), QStringLiteral("ROLLBACK"));
  } else {
    // The rollback ends an owed savepoint inside; the one rolled back to stays open, as it was
    // when it was set, until released.
    m_releaseOwed = false;
    RunPlain(QStringLiteral("RollbackTrans"), QStringLiteral("ROLLBACK TO SAVEPOINT dax_sp_%1").arg(m_level));
    m_releaseOwed = true;
    MarkSavepoint();
  }
  FreeSpent();
}

void CConnection::BeginStatementTimeout(int seconds) {
  if (seconds <= 0) return;
  const QString op = QStringLiteral("BeginStatementTimeout");
  if (m_settings.backend == Backend::SQLite) {
    m_deadline = std::make_unique<StatementDeadline>();
    m_deadline->deadline = QDeadlineTimer(qint64(seconds) * 1000);
    // Called every thousand steps of a statement; non-zero interrupts it.
    const auto check = [](void* arg) {
      auto* limit = static_cast<StatementDeadline*>(arg);
      if (!limit->deadline.hasExpired()) return 0;
      limit->fired = true;
      return 1;
    };
    if (sqlite3* h = detail::SqliteHandle(Session())) sqlite3_progress_handler(h, 1000, check, m_deadline.get());
    return;
  }
  QSqlQuery& current = Run(op, QStringLiteral("SELECT current_setting('statement_timeout')"));
  const QString saved = current.next() ? current.value(0).toString() : QStringLiteral("0");
  current.finish();
  Run(op, QStringLiteral("SELECT set_config('statement_timeout', ?, false)"), {QString::number(qint64(seconds) * 1000)})
      .finish();
  m_savedStatementTimeout = saved;
}

void CConnection::EndStatementTimeout() {
  if (m_deadline) {
    if (sqlite3* h = detail::SqliteHandle(Session())) sqlite3_progress_handler(h, 0, nullptr, nullptr);
    m_deadline.reset();
    return;
  }
  if (m_savedStatementTimeout.isNull()) return;
  const QString saved = std::exchange(m_savedStatementTimeout, QString());
  try {
    Run(QStringLiteral("EndStatementTimeout"), QStringLiteral("SELECT set_config('statement_timeout', ?, false)"),
        {saved})
        .finish();
  } catch (const CAPIException&) {
    // Only a transaction aborted by the failed statement refuses it; rolling that transaction
    // back puts the setting back as well.
    if (!m_errors.isEmpty()) m_errors.removeLast();
  }
}

bool CConnection::IsStatementTimeout(const ProviderError& e) const {
  if (m_settings.backend == Backend::SQLite) return m_deadline && m_deadline->fired;
  return e.sqlState == QLatin1String("57014") && !m_savedStatementTimeout.isNull();
}

void CConnection::MarkSavepoint() {
  if (m_changesAtSavepoint.size() <= static_cast<size_t>(m_level)) m_changesAtSavepoint.resize(m_level + 1);
  m_changesAtSavepoint[m_level] = m_changes;
}

bool CConnection::UnchangedSinceSavepoint() const {
  return static_cast<size_t>(m_level) < m_changesAtSavepoint.size() && m_changesAtSavepoint[m_level] == m_changes;
}

CSavepoint::CSavepoint(const ConnectionPtr& conn) : m_conn(conn) {
  if (m_conn && m_conn->TransactionLevel() > 0 && !SavepointsOff(*m_conn)) {
    m_conn->BeginTrans();
    m_active = true;
  }
}

CSavepoint::~CSavepoint() {
  if (!m_active) return;
  try {
    m_conn->RollbackTrans();
  } catch (...) {}
}

namespace {
const QString kSavepointsOff = QStringLiteral("SavepointsOff");
}

CSavepointsOff::CSavepointsOff(const ConnectionPtr& conn) : m_conn(conn) {
  if (!m_conn) return;
  std::any& off = m_conn->Kept(kSavepointsOff);
  off = (off.has_value() ? std::any_cast<int>(off) : 0) + 1;
}

CSavepointsOff::~CSavepointsOff() {
  if (!m_conn) return;
  std::any& off = m_conn->Kept(kSavepointsOff);
  off = std::any_cast<int>(off) - 1;
}

bool SavepointsOff(CConnection& conn) {
  const std::any& off = conn.Kept(kSavepointsOff);
  return off.has_value() && std::any_cast<int>(off) > 0;
}

void CSavepoint::Release() {
  if (!m_active) return;
  m_active = false;
  m_conn->CommitTrans();
}

}  // namespace daxLayer
