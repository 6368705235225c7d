#include "database/DaxBulkInsert.h"

#include "database/DaxValues.h"
#include "database/SqliteValues.h"
#include "database/LibPq.h"

#include <sqlite3.h>

#include <charconv>

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlQuery>
#include <cmath>

namespace daxLayer {
namespace {
const QString kOp = QStringLiteral("BulkInsert");

QString InsertStatement(const QString& table, const QStringList& columns, int rows) {
  QString tuple = QStringLiteral("(?");
  for (int i = 1; i < columns.size(); ++i) tuple += QStringLiteral(",?");
  tuple += QLatin1Char(')');
  QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(QLatin1Char(',')));
  sql.reserve(sql.size() + rows * (tuple.size() + 1));
  for (int r = 0; r < rows; ++r) {
    if (r > 0) sql += QLatin1Char(',');
    sql += tuple;
  }
  return sql;
}
// SQLite goes through the library itself: Qt's driver prepares a long statement slowly and
// copies every value it binds.
sqlite3* SqliteHandle(CConnection& conn) {
  const QVariant handle = conn.Database().driver()->handle();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(handle.constData());
}

// A failure of a batch is the connection's as any statement's is: counted for the run's judges
// and named as what it is (a read the system refused is no damaged database).
[[noreturn]] void SqliteFailure(CConnection& conn, sqlite3* db, const QByteArray& sql) {
  conn.RaiseFailure(kOp, QString::fromUtf8(sql), SqliteError(db));
}

// PostgreSQL takes a batch fastest through COPY: the rows go to the driver's own session as
// COPY data in the text format, each value escaped as that format asks (backslash, tab, line
// feed, carriage return; NULL as \N), so no value is ever part of a statement's text and the
// server reads each field with its column type's own input, as it reads a bound text value.
PGconn* PostgresHandle(CConnection& conn) {
  const LibPqFunctions& pq = LibPq();
  const QVariant handle = conn.Database().driver()->handle();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "pg_conn*") != 0) return nullptr;
  PGconn* pg = *static_cast<PGconn* const*>(handle.constData());
  // The driver sets the session to UTF-8; texts are written in it.
  return pg && qstrcmp(pq.pg_encoding_to_char(pq.PQclientEncoding(pg)), "UTF8") == 0 ? pg : nullptr;
}

void AppendCopyText(QByteArray& out, QByteArrayView text) {
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
}

// Appends one value as a field of COPY's text format.
void AppendCopyField(QByteArray& out, const QVariant& value) {
  if (value.isNull() || IsNaN(value)) {
    out += "\\N";
    return;
  }
  if (value.typeId() == QMetaType::Bool) {
    out += value.toBool() ? '1' : '0';
    return;
  }
  if (IsInteger(value)) {
    if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong)
      out += QByteArray::number(value.toULongLong());
    else
      out += QByteArray::number(value.toLongLong());
    return;
  }
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
      char text[32];
      const auto end = std::to_chars(text, text + sizeof text, value.toDouble()).ptr;
      out.append(text, static_cast<qsizetype>(end - text));
      return;
    }
    case QMetaType::QByteArray:  // bytea's hex form, its backslash escaped
      if (value.toByteArray().isNull()) {
        out += "\\N";
        return;
      }
      out += "\\\\x";
      out += value.toByteArray().toHex();
      return;
    case QMetaType::QDateTime: {
      const QDateTime dt = value.toDateTime();
      if (dt.isValid())
        out += StoredDateText(dt).toLatin1();
      else
        out += "\\N";
      return;
    }
    default: {
      QString text = value.toString();
      if (text.isNull()) {  // as the driver binds a null text
        out += "\\N";
        return;
      }
      // As every backend stores it: to its first NUL, without marks at its start.
      AppendCopyText(out, StoredText(text).toUtf8());
    }
  }
}

ProviderError PgError(PGconn* pg, const PGresult* result) {
  const LibPqFunctions& pq = LibPq();
  ProviderError e;
  const char* primary = result ? pq.PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  e.description = QString::fromUtf8(primary ? primary : pq.PQerrorMessage(pg)).trimmed();
  const char* state = result ? pq.PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  e.sqlState = QString::fromLatin1(state ? state : "");
  bool ok = false;
  const int n = e.sqlState.toInt(&ok);
  e.number = ok ? n : 0;
  return e;
}

// Runs one COPY of the gathered rows; a failure is the layer's usual one. The session is left
// ready for the next statement either way.
void CopyPostgres(CConnection& conn, PGconn* pg, const QByteArray& statement, const QByteArray& data) {
  const LibPqFunctions& pq = LibPq();
  ProviderError error;
  bool failed = false;
  auto fail = [&](PGresult* result) {
    if (!failed) error = PgError(pg, result);
    failed = true;
  };
  PGresult* result = pq.PQexec(pg, statement.constData());
  if (pq.PQresultStatus(result) == PGRES_COPY_IN) {
    if (pq.PQputCopyData(pg, data.constData(), static_cast<int>(data.size())) != 1 || pq.PQputCopyEnd(pg, nullptr) != 1)
      fail(nullptr);
  } else {
    fail(result);
  }
  pq.PQclear(result);
  while ((result = pq.PQgetResult(pg)) != nullptr) {  // the COPY's own result, then the end
    if (pq.PQresultStatus(result) != PGRES_COMMAND_OK) fail(result);
    pq.PQclear(result);
  }
  if (!failed) return;
  conn.RaiseFailure(kOp, QString::fromUtf8(statement), error);
}

}  // namespace

namespace {
// A COPY is sent once its data reaches this size, so wide rows never pile up in memory.
constexpr qsizetype kCopyBytes = 8 << 20;
// SQLite runs statements of about a thousand values fastest: fewer pay more for each statement's
// run, many more for its preparing.
constexpr int kSqliteValues = 1000;
}  // namespace

CBulkInsert::CBulkInsert(const ConnectionPtr& conn, const QString& table, const QStringList& columns)
    : m_conn(conn), m_table(table), m_columns(columns) {
  if (!m_conn) throw CAPIException(MessageText(kOp, QStringLiteral("Missing connection pointer")));
  if (m_columns.isEmpty()) throw CAPIException(MessageText(kOp), QStringLiteral("No columns to write."));
  m_rowsPerStatement = std::max(1, m_conn->MaxBoundValues() / static_cast<int>(m_columns.size()));
  if (m_conn->GetBackend() == Backend::PostgreSQL) m_pg = PostgresHandle(*m_conn);
  if (m_conn->GetBackend() == Backend::SQLite) m_sqlite = SqliteHandle(*m_conn);
  if (m_sqlite)
    m_rowsPerStatement = std::min(m_rowsPerStatement, std::max(1, kSqliteValues / static_cast<int>(m_columns.size())));
  m_conn->BeginTrans();  // a transaction, or a savepoint inside the caller's
  m_open = true;
}

CBulkInsert::~CBulkInsert() {
  if (!m_open) return;
  try {
    m_conn->RollbackTrans();
  } catch (...) {}
}

void CBulkInsert::Fail() {
  if (!m_open) return;
  m_open = false;
  m_pending.clear();
  m_copyData.clear();
  try {
    m_conn->RollbackTrans();
  } catch (...) {}
}

void CBulkInsert::AddRow(const QVariantList& values) {
  if (!m_open) throw CAPIException(MessageText(kOp), QStringLiteral("The batch is already finished or failed."));
  if (values.size() != m_columns.size())
    throw CAPIException(MessageText(kOp), QStringLiteral("A row of %1 values for %2 columns of table %3.")
                                              .arg(values.size())
                                              .arg(m_columns.size())
                                              .arg(m_table));
  if (m_pg) {
    for (qsizetype c = 0; c < values.size(); ++c) {
      if (c > 0) m_copyData += '\t';
      AppendCopyField(m_copyData, values[c]);
    }
    m_copyData += '\n';
    if (++m_copyRows >= m_rowsPerStatement || m_copyData.size() >= kCopyBytes) Write(m_copyRows);
    return;
  }
  if (m_pending.isEmpty()) m_pending.reserve(m_rowsPerStatement * m_columns.size());
  m_pending += values;
  if (m_pending.size() >= m_rowsPerStatement * m_columns.size()) Write(m_rowsPerStatement);
}

// Runs the gathered rows as one statement, kept prepared on the connection for the next batch of
// the same table (a run writes a batch of each table every hundred or so items).
void CBulkInsert::StepSqlite(int rows) {
  const QByteArray sql = InsertStatement(m_table, m_columns, rows).toUtf8();
  sqlite3_stmt* st = m_conn->KeptSqliteStatement(sql);
  if (!st) SqliteFailure(*m_conn, m_sqlite, sql);
  for (int i = 0; i < m_pending.size(); ++i)
    if (BindSqlite(st, i + 1, m_pending[i]) != SQLITE_OK) {
      sqlite3_clear_bindings(st);
      SqliteFailure(*m_conn, m_sqlite, sql);
    }
  const int stepped = sqlite3_step(st);
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);  // the texts were bound in place
  if (stepped != SQLITE_DONE) SqliteFailure(*m_conn, m_sqlite, sql);
}

int CBulkInsert::PendingRows() const {
  return m_pg ? m_copyRows : static_cast<int>(m_pending.size() / m_columns.size());
}

void CBulkInsert::Write(int rows) {
  // The rows go past the connection's own statements, on a handle taken when the batch began.
  m_conn->NoteDirectWrite();
  try {
    m_conn->RefuseAfterDatabaseFailure(kOp);
    if (m_pg) {
      m_conn->FinishStatementsAhead();  // the COPY goes on the session after them
      const QString statement =
          QStringLiteral("COPY %1 (%2) FROM STDIN").arg(m_table, m_columns.join(QLatin1Char(',')));
      CopyPostgres(*m_conn, m_pg, statement.toUtf8(), m_copyData);
    } else if (m_sqlite) {
      StepSqlite(rows);
    } else {
      QSqlQuery& q = m_conn->Run(kOp, InsertStatement(m_table, m_columns, rows), m_pending);
      q.finish();
    }
  } catch (...) {
    Fail();
    throw;
  }
  m_rowCount += rows;
  m_pending.clear();
  m_copyData.clear();
  m_copyRows = 0;
}

void CBulkInsert::Finish() {
  if (!m_open) throw CAPIException(MessageText(kOp), QStringLiteral("The batch is already finished or failed."));
  if (const int rows = PendingRows(); rows > 0) Write(rows);
  try {
    m_conn->CommitTrans();
  } catch (...) {
    Fail();
    throw;
  }
  m_open = false;
}

void BulkInsert(const ConnectionPtr& conn, const QString& table, const QStringList& columns,
                const QVector<QVariantList>& rows) {
  CBulkInsert bulk(conn, table, columns);
  for (const QVariantList& row : rows) bulk.AddRow(row);
  bulk.Finish();
}

}  // namespace daxLayer
