#pragma once
// Reading ahead for a run over many items: the rows that each item's load asks for with a
// statement of its own (one round trip each on PostgreSQL) are read for many items with one
// statement, and the loads' statements are then answered from them on that connection.
//
// A statement read ahead is named by the text the loads run (`each`, its key bound once or more)
// and the text that reads the same columns for many keys (`many`): it selects the key first,
// then the columns of `each` in their order, and takes the keys where it says "%1", inside
// "IN (...)" (each key list is bound as one value, as often as "%1" appears: on PostgreSQL
// "IN (%1)" becomes a comparison with an array, elsewhere a query of the keys is put there). The rows of one key keep
// the order `many` reads them in. A statement of `each` with other values, or with a key that was not read ahead, runs
// as before. On SQLite the rows come from the library itself into one block, without the driver's
// copy of each row.
//
// What was read stands for the database only while nothing changes it: read ahead inside one
// read transaction, and let the reader go (or Clear it) before anything is written.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <vector>

#include "database/DaxConnectionFwd.h"
#include "database/DaxRecordset.h"

namespace daxLayer {

struct ReadAheadStatement {
  QString each;
  QString many;
  // The row a key without rows reads (as a count of none reads 0); empty: no row.
  QVector<QVariant> whenNone;
};

class CReadAhead {
 public:
  // Answers the connection's statements from what it reads until it is destroyed.
  explicit CReadAhead(const ConnectionPtr& conn);
  ~CReadAhead();
  CReadAhead(const CReadAhead&) = delete;
  CReadAhead& operator=(const CReadAhead&) = delete;

  // Reads the rows of the statement for the keys (a key twice counts once), in as few statements
  // as the connection binds values for. Failures raise CAPIException, as any statement's.
  void Read(const ReadAheadStatement& statement, const QList<int>& keys);
  // The whole numbers of a column in the rows read for a statement, for a next statement's keys
  // (NULLs left out, each number once).
  QList<int> Values(const ReadAheadStatement& statement, const QString& column) const;
  // Forgets every row read.
  void Clear();

  // The rows read for the text and values, into the recordset; false when there are none.
  bool Answer(const QString& sql, const QVariantList& params, CRecordset& rs) const;

 private:
  // The rows of one statement, in one block (no set of values per row): columns.names.size()
  // values each, one row after another. Each key's rows are chained in their order (its first
  // and last row, each row's next; -1 for none), so that a key's rows take no list of their own.
  struct Chain {
    int first = -1;
    int last = -1;
  };
  struct Rows {
    ColumnNames columns;
    QVector<QVariant> cells;
    QHash<int, Chain> byKey;  // a key read without rows has an empty chain
    QVector<int> next;
    int Width() const { return static_cast<int>(columns.names.size()); }
    int RowCount() const { return Width() > 0 ? static_cast<int>(cells.size() / Width()) : 0; }
    // Notes the next row (its cells follow) as the key's last.
    void AddRow(int key);
  };
  struct Statement {
    QString each;
    Rows rows;
  };
  // The statement of the text, or null. Every statement the connection runs while a reader lives
  // asks for its text, and the loads of one item ask about twenty times: the few texts read
  // ahead are compared by length first, which spares hashing each long text again.
  const Rows* Find(const QString& sql) const;
  ConnectionPtr m_conn;
  std::vector<Statement> m_statements;
};

// The recordset functions ask this before they run a statement: true when a reader of the
// connection answered it.
bool AnswerReadAhead(CConnection& conn, const QString& sql, const QVariantList& params, CRecordset& rs);

}  // namespace daxLayer
