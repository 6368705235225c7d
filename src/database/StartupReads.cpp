#include "database/StartupReads.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <algorithm>

#include "database/DaxConnection.h"
#include "database/DaxFields.h"
#include "database/DaxValues.h"
#include "database/Schema.h"
#include "platform/Prompt.h"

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

// The tables and views of the schema that a statement of the program reads or writes, each once,
// as the schema spells them (not the names of its subqueries, nor the database's own tables).
QStringList StatementTables(const QString& sql) {
  static const QRegularExpression named(QStringLiteral("\\b(?:FROM|JOIN|INTO|UPDATE)\\s+([A-Za-z_]\\w*)"),
                                        QRegularExpression::CaseInsensitiveOption);
  const QStringList& schema = dbschema::TableNames();
  QStringList tables;
  for (auto it = named.globalMatch(sql); it.hasNext();) {
    const QString word = it.next().captured(1);
    for (const QString& table : schema)
      if (table.compare(word, Qt::CaseInsensitive) == 0 && !tables.contains(table)) tables << table;
  }
  return tables;
}

// Of the tables a failed statement names, the one its failure names ("no such table: X",
// "permission denied for table x", "... relation "x" ..."), else all of them.
QString FailedTables(const QString& sql, const QString& failure) {
  const QStringList tables = StatementTables(sql);
  for (const QString& table : tables) {
    const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(table), QRegularExpression::CaseInsensitiveOption);
    if (word.match(failure).hasMatch()) return table;
  }
  return tables.join(QStringLiteral(", "));
}

// Whether a statement changes rows rather than reads them.
bool StatementWrites(const QString& sql) {
  static const QRegularExpression writes(QStringLiteral("^\\s*(?:INSERT|UPDATE|DELETE)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
  return writes.match(sql).hasMatch();
}

// The messages of a read held until it is judged (NeedRead); questions go on to be asked.
class HeldMessages : public platform::IPromptService {
 public:
  HeldMessages() : m_next(platform::Prompts()) {}
  platform::PromptReply Show(const platform::PromptRequest& request) override {
    if (request.buttons != platform::PromptButtons::Ok) return m_next.Show(request);
    m_held.push_back(request);
    return {};
  }
  void Say() const {
    for (const platform::PromptRequest& request : m_held) m_next.Show(request);
  }

 private:
  platform::IPromptService& m_next;
  std::vector<platform::PromptRequest> m_held;
};

}  // namespace

QString LockedDatabaseText(const QString& database, qint64 waitedMs) {
  const qint64 seconds = std::max<qint64>(1, (waitedMs + 500) / 1000);
  return QStringLiteral(
             "The database %1 is locked by another program: it stayed locked for the %2 the program waited. Start "
             "again once the other program has let it go.")
      .arg(database, seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds));
}

CRefusedStatements::CRefusedStatements(ConnectionPtr conn) : m_conn(std::move(conn)) {
  if (m_conn) m_failures = m_conn->CountedFailures();
}

bool CRefusedStatements::Refused(QString& why) const {
  if (!m_conn || m_conn->DatabaseFailed()) return false;
  if (m_conn->CountedFailures() <= m_failures) return false;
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
                             qint64 unreadBefore, qint64 waitedMs, QString& table) const {
  table = tables.value(0);
  const bool statementFailed = m_conn->CountedFailures() > failuresBefore;
  const bool databaseFailed = m_conn->DatabaseFailed();
  // A stored value that did not read as its type is the database's failure, whatever the read
  // answered for it (an item left out, a line without its food).
  const bool valueUnread = UnreadStoredValues() > unreadBefore;
  if (answered && !statementFailed && !databaseFailed && !valueUnread) return QString();
  if (statementFailed || databaseFailed) {
    // A read that names no tables (an item's load, which reads many) names those of the statement
    // that failed.
    const QString named = tables.isEmpty()
                              ? FailedTables(m_conn->LastFailedStatement(), m_conn->LastFailure().description)
                              : TablesOf(m_conn->LastFailedStatement(), tables);
    if (!named.isEmpty()) table = named;
  }
  if (databaseFailed) return m_conn->DatabaseFailureText();
  if (statementFailed && m_conn->LastFailureLocked())
    return LockedDatabaseText(m_conn->Settings().database, waitedMs);
  if (statementFailed) {
    const QString refusal = RefusalText(m_conn->LastFailure());
    if (!refusal.isEmpty()) return QStringLiteral("The database refused the statement: %1").arg(refusal);
  }
  if (valueUnread) return UnreadStoredValueText();
  const QString own = OneLineText(error).simplified();
  return own.isEmpty() ? QStringLiteral("The read failed for a reason it could not name.") : own;
}

QString CStartupReads::Run(const QStringList& tables, const std::function<bool(QString& error)>& step,
                           QString& table) const {
  const qint64 failures = m_conn->CountedFailures();
  const qint64 unread = UnreadStoredValues();
  QElapsedTimer waited;
  waited.start();
  QString error;
  bool answered = false;
  {
    // A step that failed once goes no further: every later statement of it fails at once.
    const CFirstFailureStops stops(m_conn);
    answered = step(error);
  }
  return Judge(answered, error, tables, failures, unread, waited.elapsed(), table);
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

void NeedRead(const ConnectionPtr& conn, const QString& what, const QStringList& tables,
              const std::function<bool(QString& error)>& read) {
  HeldMessages held;
  QString failure;
  {
    const platform::ScopedPromptService holding(&held);
    CStartupReads reads(conn);
    // A failure the read raises rather than answers is judged as one it answered.
    const bool answered = reads.Read(what, tables, [&](QString& error) {
      try {
        return read(error);
      } catch (const CDatabaseFailure&) {
        throw;
      } catch (const CAPIException& e) {
        error = e.GetMessageString();
        return false;
      }
    });
    if (!answered) failure = reads.FailureText();
  }
  if (!failure.isEmpty()) throw CDatabaseFailure(failure);
  held.Say();
}

bool ReadUnlessValuesUnread(const std::function<void()>& read) {
  HeldMessages held;
  const qint64 unread = UnreadStoredValues();
  {
    const platform::ScopedPromptService holding(&held);
    read();
  }
  if (UnreadStoredValues() > unread) return false;
  held.Say();
  return true;
}

CRunStatements::CRunStatements(ConnectionPtr conn) : m_conn(std::move(conn)) { Mark(); }

void CRunStatements::Mark() {
  if (m_conn) m_counted = m_conn->CountedFailures();
  m_unread = UnreadStoredValues();
}

QString CRunStatements::Failure(const QString& what) const {
  if (!m_conn) return QString();
  const bool databaseFailed = m_conn->DatabaseFailed();
  if (!databaseFailed && m_conn->CountedFailures() <= m_counted) {
    // What the run read meanwhile holds a value that did not read as its type: nothing it drew
    // from it may be kept.
    if (UnreadStoredValues() > m_unread) return QStringLiteral("%1 could not be read. %2").arg(what, UnreadStoredValueText());
    return QString();
  }
  const QString sql = m_conn->LastFailedStatement();
  QString why;
  if (databaseFailed) {
    why = m_conn->DatabaseFailureText();
  } else if (m_conn->LastFailureLocked()) {
    why = LockedDatabaseText(m_conn->Settings().database, m_conn->Settings().busyTimeoutMs);
  } else {
    const QString refusal = RefusalText(m_conn->LastFailure());
    why = QStringLiteral("The database refused the statement: %1")
              .arg(refusal.isEmpty() ? QStringLiteral("it gave no reason") : refusal);
  }
  const QString tables = FailedTables(sql, m_conn->LastFailure().description);
  // A statement of no table (the transaction's own) has nothing more to name than why.
  if (tables.isEmpty()) return why;
  return QStringLiteral("%1 (%2) could not be %3. %4")
      .arg(what, tables, StatementWrites(sql) ? QStringLiteral("written") : QStringLiteral("read"), why);
}

void CRunStatements::StopOnFailure(const QString& what) const {
  const QString line = Failure(what);
  if (!line.isEmpty()) throw CDatabaseFailure(line);
}

QString RunFailureLine(const CAPIException& e, const CRunStatements& run, const QString& what) {
  if (const auto* failure = dynamic_cast<const CDatabaseFailure*>(&e)) return failure->Line();
  // The database stopped the run to end a deadlock with another: the run's own line says to run
  // it again.
  if (run.Connection() && !run.Connection()->DatabaseFailed() && IsDeadlock(run.Connection()->LastFailure()))
    return QString();
  return run.Failure(what);
}

}  // namespace daxLayer
