#pragma once
// Rows that a long run of saves writes for many items, gathered and written in a few bulk
// statements (CBulkInsert) instead of a few statements for each item.
//
// A run makes one CDeferredRows for its connection. Rows are gathered only while a
// CDeferredRows::Gathering lives on the connection: a unit of work that is undone as a whole
// when it fails (one item's save). Outside one, WriteRowsOf writes at once. The run's lookups
// (Remembered) are kept inside such a unit, also while a part of it writes its rows at once.
// DropSince forgets what was gathered after a mark, with the lookups remembered meanwhile, when
// the unit that gathered it was undone.
//
// Only rows that nothing reads, changes or deletes before they are written may be gathered:
// the child rows of an item drawn new in this run under a key no other row holds. A run whose
// unit of work spans many items, and which ends the unit before any later item could look for
// them, gathers such an item's own rows too (ItemRowsToo): its row, its user code, the new words
// of its keywords. The run calls
// Flush before anything reads those tables back and before its transaction ends; rows never
// written are dropped with the object (the run failed and is rolled back). A failed Flush
// raises CAPIException and leaves the rows of the table that failed unwritten.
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

  // Opens the gathering of rows on their connection for its lifetime; with null, closes the one
  // open for as long (rows that must be written at once) and keeps its lookups remembered. The
  // one open before is open again afterwards.
  class Gathering {
   public:
    explicit Gathering(CDeferredRows* rows);
    ~Gathering();
    Gathering(const Gathering&) = delete;
    Gathering& operator=(const Gathering&) = delete;

   private:
    CDeferredRows* Previous;
    CDeferredRows* PreviousRemembering;
  };

  // The gathering open on the connection, or null.
  static CDeferredRows* Open(const ConnectionPtr& conn);
  // The run whose lookups a unit of work on the connection remembers: the gathering open, or the
  // one closed for a while by a null Gathering inside it; null outside every unit.
  static CDeferredRows* Remembering(const ConnectionPtr& conn);

  // Adds rows of one table (each as wide as the columns).
  void Add(const QString& table, const QStringList& columns, const QVector<QVariantList>& rows);
  // How much is gathered, as values: a run writes its rows once they are many.
  qint64 PendingValues() const { return Pending; }

  // Where the gathered rows end now; DropSince forgets what came after it, and every lookup
  // remembered (they may name rows that the undone unit wrote).
  using Mark = QVector<qsizetype>;
  Mark Here() const;
  void DropSince(const Mark& mark);

  // Lookups of the run remembered while gathering (a word's key, an abbreviation), by kind.
  QHash<QString, QVariant>& Remembered(const QString& kind) { return Lookups[kind]; }

  // Whether the saves gather the item rows themselves (the item row, its user code, its new
  // words), not only its child rows: only while the run's unit of work keeps the lookups of its
  // later items off them.
  void SetItemRowsToo(bool on) { ItemRowsToo_ = on; }
  bool ItemRowsToo() const { return ItemRowsToo_; }

  // Work that Flush does first, by name (once per name): rows gathered in another form, such as
  // new words whose keys are settled only when they are written.
  void BeforeFlush(const QString& name, std::function<void()> work);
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
  QHash<QString, QHash<QString, QVariant>> Lookups;
  bool ItemRowsToo_ = false;
  QVector<std::pair<QString, std::function<void()>>> FlushFirst;
};

// True when two of the rows agree in their first keyColumns values (a table's primary key), each
// value compared as its text.
bool RowsRepeatKey(const QVector<QVariantList>& rows, int keyColumns);

// Writes rows of one table: gathered when a gathering is open on the connection, otherwise at
// once in one batch (nothing for none).
void WriteRowsOf(const ConnectionPtr& conn, const QString& table, const QStringList& columns,
                 const QVector<QVariantList>& rows);

// Writes the rows of one save into one table: a few rows one statement each (one round trip
// each; a batch costs three on PostgreSQL), more through one batch. When the batch fails, it is
// undone and the rows are written again one by one through one(row), the caller's statement of
// a row, so that the failure raised and the rows kept before it are those of that statement;
// the batch's own provider error is taken off the connection's list.
void InsertRows(const ConnectionPtr& conn, const QString& table, const QStringList& columns,
                const QVector<QVariantList>& rows, const std::function<void(const QVariantList& row)>& one);

}  // namespace daxLayer
