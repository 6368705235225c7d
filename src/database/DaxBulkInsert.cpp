#include "database/DaxBulkInsert.h"

#include "database/DaxValues.h"

#include <sqlite3.h>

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
// SQLite has no round trips to save, and its drivers' preparing of a statement with thousands
// of placeholders costs more than it saves: there the rows go through one prepared single-row
// statement of the library itself, bound value by value as the driver binds them.
sqlite3* SqliteHandle(CConnection& conn) {
  const QVariant handle = conn.Database().driver()->handle();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(handle.constData());
}

int BindSqlite(sqlite3_stmt* st, int index, const QVariant& value) {
  if (value.isNull() || IsNaN(value)) return sqlite3_bind_null(st, index);
  if (IsInteger(value) || value.typeId() == QMetaType::Bool) return sqlite3_bind_int64(st, index, value.toLongLong());
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return sqlite3_bind_double(st, index, value.toDouble());
    case QMetaType::QByteArray: {
      const QByteArray bytes = value.toByteArray();
      return sqlite3_bind_blob(st, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime: {
      const QDateTime dt = value.toDateTime();
      if (!dt.isValid()) return sqlite3_bind_null(st, index);
      const QString text = StoredDateText(dt);
      return sqlite3_bind_text16(st, index, text.utf16(), static_cast<int>(text.size() * 2), SQLITE_TRANSIENT);
    }
    default: {
      QString text = value.toString();
      const qsizetype nul = text.indexOf(QChar(0));  // a text ends at its first NUL
      if (nul >= 0) text.truncate(nul);
      return sqlite3_bind_text16(st, index, text.utf16(), static_cast<int>(text.size() * 2), SQLITE_TRANSIENT);
    }
  }
}

// Writes rows through the SQLite library; a failure is the layer's usual one.
void WriteSqlite(CConnection& conn, sqlite3* db, const QString& table, const QStringList& columns,
                 const QVariantList& values) {
  const QByteArray sql = InsertStatement(table, columns, 1).toUtf8();
  sqlite3_stmt* st = nullptr;
  auto fail = [&] {
    const ProviderError e{QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db),
                          QString::number(sqlite3_extended_errcode(db))};
    sqlite3_finalize(st);
    conn.Errors() << e;
    throw CAPIException(MessageText(kOp), e.description);
  };
  if (sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK) fail();
  const int width = static_cast<int>(columns.size());
  for (qsizetype at = 0; at < values.size(); at += width) {
    for (int c = 0; c < width; ++c)
      if (BindSqlite(st, c + 1, values[at + c]) != SQLITE_OK) fail();
    if (sqlite3_step(st) != SQLITE_DONE) fail();
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
}

}  // namespace

CBulkInsert::CBulkInsert(const ConnectionPtr& conn, const QString& table, const QStringList& columns)
    : m_conn(conn), m_table(table), m_columns(columns) {
  if (!m_conn) throw CAPIException(MessageText(kOp, QStringLiteral("Missing connection pointer")));
  if (m_columns.isEmpty()) throw CAPIException(MessageText(kOp), QStringLiteral("No columns to write."));
  m_rowsPerStatement = std::max(1, m_conn->MaxBoundValues() / static_cast<int>(m_columns.size()));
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
  if (m_pending.isEmpty()) m_pending.reserve(m_rowsPerStatement * m_columns.size());
  m_pending += values;
  if (m_pending.size() >= m_rowsPerStatement * m_columns.size()) Write(m_rowsPerStatement);
}

void CBulkInsert::Write(int rows) {
  try {
    if (sqlite3* db = m_conn->GetBackend() == Backend::SQLite ? SqliteHandle(*m_conn) : nullptr) {
      WriteSqlite(*m_conn, db, m_table, m_columns, m_pending);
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
}

void CBulkInsert::Finish() {
  if (!m_open) throw CAPIException(MessageText(kOp), QStringLiteral("The batch is already finished or failed."));
  if (!m_pending.isEmpty()) Write(static_cast<int>(m_pending.size() / m_columns.size()));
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
