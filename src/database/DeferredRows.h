#pragma once
// Rows that a long run of saves writes for many items, gathered and written in a few bulk
// statements (CBulkInsert) instead of a few statements for each item.
//
// A run makes one CDeferredRows for its connection and hands it to the saves that may gather
// (basefood::SaveMode, through the run's basefood::CSaveRun): a unit of work that is undone as a
// whole when it fails. DropSince forgets what was gathered after a mark when the unit that
// gathered it was undone.
//
// Only rows that nothing reads, changes or deletes before they are written may be gathered:
// the child rows of an item drawn new in this run under a key no other row holds. A run whose
// unit of work spans many items, and which ends the unit before any later item could look for
// them, gathers such an item's own rows too: its row, its user code, the new words of its
// keywords. The run calls Flush before anything reads those tables back and before its
// transaction ends; rows never written are dropped with the object (the run failed and is
// rolled back). A failed Flush raises CAPIException and leaves the rows of the table that failed
// unwritten.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

#include "database/DaxConnectionFwd.h"

namespace daxLayer {

class CDeferredRows {
 public:
  explicit CDeferredRows(ConnectionPtr conn);
  ~CDeferredRows();
  CDeferredRows(const CDeferredRows&) = delete;
  CDeferredRows& operator=(const CDeferredRows&) = delete;

  // Adds rows of one table (each as wide as the columns).
  void Add(const QString& table, const QStringList& columns, const QVector<QVariantList>& rows);
  // How much is gathered, as values: a run writes its rows once they are many.
  qint64 PendingValues() const { return Pending; }

  // Where the gathered rows end now; DropSince forgets what came after it.
  using Mark = QVector<qsizetype>;
  Mark Here() const;
  void DropSince(const Mark& mark);

  // Puts a value in place of another in one column of a table's gathered rows (whole numbers).
  void ReplaceValues(const QString& table, const QString& column, const QHash<qint64, qint64>& with);

  // Writes every gathered table through CBulkInsert, in the order the tables were first
  // gathered, and empties them.
  void Flush();

 private:
  struct Table {
    QString Name;
    QStringList Columns;
    QVariantList Values;  // the rows one after another
  };
  ConnectionPtr Conn;
  QVector<Table> Tables;
  qint64 Pending = 0;
};

// True when two of the rows agree in their first keyColumns values (a table's primary key), each
// value compared as its text.
bool RowsRepeatKey(const QVector<QVariantList>& rows, int keyColumns);

// Writes the rows of one save into one table: a few rows one statement each (one round trip
// each; a batch costs three on PostgreSQL), more through one batch. When the batch fails, it is
// undone and the rows are written again one by one through one(row), the caller's statement of
// a row, so that the failure raised and the rows kept before it are those of that statement;
// the batch's own provider error is taken off the connection's list.
void InsertRows(const ConnectionPtr& conn, const QString& table, const QStringList& columns,
                const QVector<QVariantList>& rows, const std::function<void(const QVariantList& row)>& one);

}  // namespace daxLayer
