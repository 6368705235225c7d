#pragma once
// Bulk writes: many rows of one table in few round trips, each backend by its fastest way.
//   PostgreSQL  COPY ... FROM STDIN through the driver's own session: rows go out as COPY data
//               (text format, each value escaped as that format asks, NULL as \N), one COPY per
//               RowsPerStatement() rows or 8 MB, and the server reads every field with its
//               column type's input, as it reads a bound text value. No value is ever part of a
//               statement's text. Tables only (COPY takes no view, nor a table with row
//               security).
//   SQLite      multi-row INSERT statements of about a thousand values, prepared through the
//               library itself once for the connection (CConnection::KeptSqliteStatement) and
//               bound in place (Qt's driver prepares long statements slowly and copies every
//               value).
//   otherwise   multi-row "INSERT INTO table (columns) VALUES (?,..),(?,..)..." statements of as
//               many rows as the limit of bound values per statement allows.
// Values are stored as in any other statement of the layer: a text ends at its first NUL, a
// null text or byte array and a NaN are NULL, a bool is 1 or 0, a date-time is its stored UTC
// text. Table and column names come only from the program.
//
// A batch is all or nothing: it runs in a transaction of its own, or under a savepoint when the
// caller has one open, so a failure leaves nothing of the batch and the caller's transaction
// usable. The failure is raised as the layer's CAPIException ("dax BulkInsert : " and the
// provider's text), with the provider error on the connection's error list.
//
//   CBulkInsert bulk(conn, "BaseFoodNutrientData", {"NutrientRefNum", "NutrientKey", "NutrientValue"});
//   for (...) bulk.AddRow({refNum, key, value});
//   bulk.Finish();  // without it the batch is rolled back
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "database/DaxConnectionFwd.h"

// The sessions of libpq (PGconn) and SQLite, which the batch writes through.
struct pg_conn;
struct sqlite3;
struct sqlite3_stmt;

namespace daxLayer {

class CBulkInsert {
 public:
  CBulkInsert(const ConnectionPtr& conn, const QString& table, const QStringList& columns);
  ~CBulkInsert();  // a batch that was not finished is rolled back
  CBulkInsert(const CBulkInsert&) = delete;
  CBulkInsert& operator=(const CBulkInsert&) = delete;

  // Adds one row, its values in the order of the columns; writes a statement's worth of rows
  // once they are gathered. A row of the wrong width raises before anything is written.
  void AddRow(const QVariantList& values);
  // Writes the rows still gathered and keeps the batch.
  void Finish();

  // Rows per statement (per COPY on PostgreSQL): never more than the backend's limit of bound
  // values allows.
  int RowsPerStatement() const { return m_rowsPerStatement; }
  qint64 RowCount() const { return m_rowCount; }

 private:
  void Write(int rows);
  void Fail();
  int PendingRows() const;
  void StepSqlite(int rows);

  ConnectionPtr m_conn;
  QString m_table;
  QStringList m_columns;
  int m_rowsPerStatement = 1;
  QVariantList m_pending;
  ::pg_conn* m_pg = nullptr;  // PostgreSQL through COPY: the rows gathered as its data
  QByteArray m_copyData;
  int m_copyRows = 0;
  ::sqlite3* m_sqlite = nullptr;  // SQLite: statements kept prepared on the connection
  qint64 m_rowCount = 0;
  bool m_open = false;
};

// One batch of given rows: the rows of one table written with CBulkInsert.
void BulkInsert(const ConnectionPtr& conn, const QString& table, const QStringList& columns,
                const QVector<QVariantList>& rows);

}  // namespace daxLayer
