#pragma once
// Bulk writes: many rows of one table in few statements. Rows go out as multi-row
// "INSERT INTO table (columns) VALUES (?,..),(?,..)..." statements holding as many rows as the
// backend's limit of bound values per statement allows, every value bound as in any other
// statement of the layer (a text ends at its first NUL, a NaN is NULL, a date-time is its
// stored UTC text). Table and column names come only from the program.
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

#include "database/DaxConnection.h"

// libpq's session (PGconn), when the batch goes through COPY.
struct pg_conn;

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

  int RowsPerStatement() const { return m_rowsPerStatement; }
  qint64 RowCount() const { return m_rowCount; }

 private:
  void Write(int rows);
  void Fail();
  int PendingRows() const;

  ConnectionPtr m_conn;
  QString m_table;
  QStringList m_columns;
  int m_rowsPerStatement = 1;
  QVariantList m_pending;
  ::pg_conn* m_pg = nullptr;  // PostgreSQL through COPY: the rows gathered as its data
  QByteArray m_copyData;
  int m_copyRows = 0;
  qint64 m_rowCount = 0;
  bool m_open = false;
};

// One batch of given rows: the rows of one table written with CBulkInsert.
void BulkInsert(const ConnectionPtr& conn, const QString& table, const QStringList& columns,
                const QVector<QVariantList>& rows);

}  // namespace daxLayer
