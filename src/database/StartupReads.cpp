#include "database/StartupReads.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <algorithm>

#include "database/DaxConnection.h"
#include "database/DaxValues.h"

namespace daxLayer {

namespace {

// A provider error as a person reads it: one line, without the server's "ERROR:" and the
// SQLSTATE that PostgreSQL's driver puts after it.
QString RefusalText(const ProviderError& e) {
  // The statement that PostgreSQL quotes after its message ("LINE 1: ..." and a caret under it)
  // is no part of the reason.
  QString description = e.description;
  const qsizetype quoted = description.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]+\\s*LINE \\d+:")));
  if (quoted >= 0) description.truncate(quoted);
  QString text = OneLineText(description).simplified();
  if (!e.sqlState.isEmpty() && text.endsWith(QStringLiteral("(%1)").arg(e.sqlState)))
    text.chop(e.sqlState.size() + 2);
  text = text.trimmed();
  if (text.startsWith(QLatin1String("ERROR:"))) text = text.mid(6).trimmed();
  return text;
}

// The tables of the read that the statement names, each as a word of its own, in the read's
// order: the one that failed where the statement reads one table alone.
QString TablesOf(const QString& sql, const QStringList& tables) {
  QStringList named;
  for (const QString& table : tables) {
    const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(table)),
                                  QRegularExpression::CaseInsensitiveOption);
    if (word.match(sql).hasMatch()) named << table;
  }
  return named.join(QStringLiteral(", "));
}

}  // namespace

QString LockedDatabaseText(const QString& database, qint64 waitedMs) {
  const qint64 seconds = std::max<qint64>(1, (waitedMs + 500) / 1000);
  return QStringLiteral(
             "The database %1 is locked by another program: it stayed locked for the %2 the program waited. Start "
             "again once the other program has let it go.")
      .arg(database, seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds));
}

CRefusedStatements::CRefusedStatements(ConnectionPtr conn) : m_conn(std::move(conn)) {
  if (!m_conn) return;
  m_failures = m_conn->FailedStatements();
  m_conflicts = m_conn->KeyConflicts();
}

bool CRefusedStatements::Refused(QString& why) const {
  if (!m_conn || m_conn->DatabaseFailed()) return false;
  if (m_conn->FailedStatements() - m_failures <= m_conn->KeyConflicts() - m_conflicts) return false;
  const QString refusal = RefusalText(m_conn->LastFailure());
  why = QStringLiteral("The database refused the statement: %1")
            .arg(refusal.isEmpty() ? QStringLiteral("it gave no reason") : refusal);
  return true;
}

QString CRefusedStatements::FailureText(const QString& own) const {
  if (m_conn && m_conn->DatabaseFailed()) return m_conn->DatabaseFailureText();
  QString why;
  return Refused(why) ? why : OneLineText(own);
}

CStartupReads::CStartupReads(ConnectionPtr conn, bool atEnd) : m_conn(std::move(conn)), m_atEnd(atEnd) {}

CStartupReads::~CStartupReads() = default;

QString CStartupReads::Judge(bool answered, const QString& error, const QStringList& tables, qint64 failuresBefore,
                             qint64 conflictsBefore, qint64 waitedMs, QString& table) const {
  table = tables.value(0);
  const bool statementFailed =
      m_conn->FailedStatements() - failuresBefore > m_conn->KeyConflicts() - conflictsBefore;
  const bool databaseFailed = m_conn->DatabaseFailed();
  if (answered && !statementFailed && !databaseFailed) return QString();
  if (statementFailed || databaseFailed) {
    const QString named = TablesOf(m_conn->LastFailedStatement(), tables);
    if (!named.isEmpty()) table = named;
  }
  if (databaseFailed) return m_conn->DatabaseFailureText();
  if (statementFailed && m_conn->LastFailureLocked())
    return LockedDatabaseText(m_conn->Settings().database, waitedMs);
  if (statementFailed) {
    const QString refusal = RefusalText(m_conn->LastFailure());
    if (!refusal.isEmpty()) return QStringLiteral("The database refused the statement: %1").arg(refusal);
  }
  const QString own = OneLineText(error).simplified();
  return own.isEmpty() ? QStringLiteral("The read failed for a reason it could not name.") : own;
}

QString CStartupReads::Run(const QStringList& tables, const std::function<bool(QString& error)>& step,
                           QString& table) const {
  const qint64 failures = m_conn->FailedStatements();
  const qint64 conflicts = m_conn->KeyConflicts();
  QElapsedTimer waited;
  waited.start();
  QString error;
  bool answered = false;
  {
    // A step that failed once goes no further: every later statement of it fails at once.
    const CFirstFailureStops stops(m_conn);
    answered = step(error);
  }
  return Judge(answered, error, tables, failures, conflicts, waited.elapsed(), table);
}

bool CStartupReads::Read(const QString& what, const QStringList& tables,
                         const std::function<bool(QString& error)>& read) {
  if (Stopped()) return false;
  QString table = tables.value(0);
  const QString why =
      m_conn ? Run(tables, read, table) : QStringLiteral("The database connection could not be opened.");
  if (why.isEmpty()) return true;
  m_failure = table.isEmpty() ? QStringLiteral("%1 could not be read. %2").arg(what, why)
                              : QStringLiteral("%1 (%2) could not be read. %3").arg(what, table, why);
  return false;
}

bool CStartupReads::Chore(const QString& what, const QStringList& tables, const std::function<bool(QString& error)>& work,
                          QString& said) {
  said.clear();
  if (Stopped()) return false;
  if (!m_conn) return true;
  QString table;
  const QString why = Run(tables, work, table);
  if (why.isEmpty()) return true;
  if (m_conn->DatabaseFailed()) {
    m_failure = QStringLiteral("%1 (%2) could not be read. %3").arg(what, table, why);
    return false;
  }
  said = QStringLiteral("The program %1 without clearing %2 (%3): %4")
             .arg(m_atEnd ? QStringLiteral("ends") : QStringLiteral("starts"), what, table, why);
  return true;
}

}  // namespace daxLayer
