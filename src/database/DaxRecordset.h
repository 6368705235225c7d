#pragma once
// Recordsets, statements and stored-procedure commands of the data-access layer.
//
// A recordset holds its whole result in memory: the record count is exact, it scrolls both
// ways, and it stays readable after its connection is gone. A recordset opened on one table
// (SelectFromTable, or SQL text of the form "SELECT ... FROM table ...") with a lock type
// other than read-only can be edited: AddNew/Update/Delete write INSERT, UPDATE and DELETE
// statements, every value bound. Update and Delete change exactly the row shown: they name it
// by the table's whole primary key as read, and refuse (changing nothing) when the table has
// no primary key, when the recordset lacks part of it, or when the key does not name exactly
// one row. A double that is NaN is stored as NULL.
//
// Statements take their values as bound parameters ("?" placeholders and a value list);
// table and column names come only from the program.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <QVariant>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "database/DaxConnectionFwd.h"
#include "database/DaxRecordsetFwd.h"

class QSqlQuery;

namespace daxLayer {

// A field name that hashes and compares without regard to case, so that a lookup by name needs
// no lower-case copy. It views a name that the recordset keeps.
struct CaselessName {
  QStringView name;
  friend bool operator==(CaselessName a, CaselessName b) { return a.name.compare(b.name, Qt::CaseInsensitive) == 0; }
};
size_t qHash(CaselessName key, size_t seed = 0);

// The table of a statement of the form "SELECT * | col, col... FROM table [WHERE|ORDER BY ...]",
// the one that an editable recordset of it writes to; empty for any other statement (a join,
// expressions or aliases in the select list).
QString SingleTableOf(const QString& sql);

enum LockType { adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4 };

// The names of a result's columns with the index that finds them by name, made once and shared by
// the many results of one shape (the rows read ahead for many items answer each item's
// statements with recordsets of the same columns).
struct ColumnNames {
  ColumnNames() = default;
  explicit ColumnNames(const QStringList& names);
  QStringList names;
  QHash<CaselessName, int> index;  // name without regard to case -> column (the last of equal ones)
  bool caseTwins = false;          // two names differ only in case: an exact match then wins
  // The column asked for after each column (the last slot: after none), learned by the
  // recordsets loaded with these columns and shared by them: the first row of each new
  // recordset then finds its columns as its predecessors' later rows did, without the index.
  std::shared_ptr<std::vector<std::atomic<int>>> next;
};

class CRecordset {
 public:
  explicit CRecordset(const ConnectionPtr& conn = nullptr);

  // Cursor.
  bool IsOpen() const { return m_open; }
  bool IsEOF() const { return !m_open || m_pos >= m_rowCount; }
  bool IsBOF() const { return !m_open || m_pos < 0 || m_rowCount == 0; }
  int RecordCount() const { return m_open ? m_rowCount : -1; }
  int AbsolutePosition() const { return m_pos; }  // 0-based; may equal RecordCount() at the end
  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrevious();
  void Move(int rows);
  void Close();

  // Fields (names compare without regard to case).
  int FieldCount() const { return static_cast<int>(m_names.size()); }
  QString FieldName(int i) const { return m_names.value(i); }
  int FieldIndex(const QString& name) const;  // -1 when absent
  bool HasField(const QString& name) const { return FieldIndex(name) >= 0; }
  // Value of the current row; raises CAPIException (operation "Fields") for an unknown column
  // or when there is no current row.
  QVariant Value(const QString& name) const;
  QVariant Value(int index) const;
  // Value(index) without the copy, for a reader done with it before the recordset changes.
  const QVariant& ValueAt(int index) const;
  void SetValue(const QString& name, const QVariant& value);
  // Appends bytes to a blob column of the current row.
  void AppendChunk(const QString& name, const QByteArray& bytes);

  // Editing.
  void AddNew();
  void Update();
  void CancelUpdate();
  // Deletes the current row from the table at once. As with any cursor, the deleted row stays
  // current (its fields can no longer be read) until the next move, so "Delete, MoveNext"
  // loops visit every row.
  void Delete();
  bool IsEditing() const { return m_editMode != EditMode::None; }

  // Source and connection.
  QString Source() const { return m_source; }
  void SetSource(const QString& sql) { m_source = sql; }
  ConnectionPtr ActiveConnection() const { return m_conn; }
  void SetActiveConnection(const ConnectionPtr& conn) { m_conn = conn; }
  QString TableName() const { return m_table; }

  // Opens the recordset on its source; used by OpenRecordsetPtr.
  void Open(const QString& sql, const QVariantList& params, int lockType, const QString& table = QString());
  // Fills the recordset from a query that has just run (procedure results and tests).
  void Load(QSqlQuery& query);
  // Fills the recordset from given columns and rows (procedure results built in memory).
  void Load(const QStringList& names, const QVector<QVector<QVariant>>& rows);
  void Load(const ColumnNames& columns, const QVector<QVector<QVariant>>& rows);
  // Fills the recordset with some rows of a block of rows (each columns.names.size() values,
  // one after another): those of the numbers given, in their order.
  void Load(const ColumnNames& columns, const QVector<QVariant>& cells, std::span<const int> rows);
  // Fills the recordset with a block of rows (names.size() values each, one after another),
  // taking the values over.
  void LoadCells(const QStringList& names, QVector<QVariant>&& cells);

 private:
  // The columns of a load from given rows, the cells emptied for that many rows.
  void LoadColumns(const ColumnNames& columns, qsizetype rows);
  // The end of every load: that many rows, the recordset opened on its first of them.
  void LoadedRows(int rows);
  enum class EditMode { None, Edit, Add };
  void RequireRow(const char* op) const;
  void RequireEditable(const char* op) const;
  QStringList KeyColumns(const QString& op) const;
  void BuildIndex();

  ConnectionPtr m_conn;
  QString m_source;
  QString m_table;
  int m_lockType = adLockReadOnly;
  bool m_open = false;
  QStringList m_names;
  QHash<CaselessName, int> m_index;  // as ColumnNames::index, viewing the names of m_names
  bool m_caseTwins = false;
  int Lookup(const QString& name) const;
  // The column asked for after each column (the last slot: after none), and the last one asked;
  // the columns' own when they came with them (m_sharedNext), else the recordset's.
  mutable QVarLengthArray<int, 24> m_next;
  std::shared_ptr<std::vector<std::atomic<int>>> m_sharedNext;
  mutable int m_lastField = -1;
  // The rows one after another, a field count apart: one allocation for the whole result.
  QVector<QVariant> m_cells;
  int m_rowCount = 0;
  QVariant* Row(int r) { return m_cells.data() + static_cast<qsizetype>(r) * m_names.size(); }
  const QVariant* Row(int r) const { return m_cells.constData() + static_cast<qsizetype>(r) * m_names.size(); }
  QVector<QVariant> RowCopy(int r) const { return QVector<QVariant>(Row(r), Row(r) + m_names.size()); }
  void RemoveRow(int r);
  int m_pos = 0;
  EditMode m_editMode = EditMode::None;
  bool m_onDeleted = false;      // the current row was deleted; m_pos already names the next one
  QVector<QVariant> m_original;  // row as read, for the UPDATE's key
  QVector<bool> m_dirty;
};

RecordsetPtr CreateRecordsetPtr(const ConnectionPtr& conn);
RecordsetPtr OpenRecordsetPtr(const RecordsetPtr& rs, const QString& sql, int lockType,
                              const QVariantList& params = {});
RecordsetPtr GetRecordsetPtr(const ConnectionPtr& conn, const QString& sql, int lockType,
                             const QVariantList& params = {});
RecordsetPtr SelectFromTable(const ConnectionPtr& conn, const QString& table, int lockType);
RecordsetPtr SelectFromTable(const ConnectionPtr& conn, int key, const QString& table, const QString& column,
                             int lockType);
RecordsetPtr SelectFromTable(const ConnectionPtr& conn, int key1, int key2, const QString& table,
                             const QString& column1, const QString& column2, int lockType);
RecordsetPtr SelectFromTable(const ConnectionPtr& conn, int key1, int key2, int key3, const QString& table,
                             const QString& column1, const QString& column2, const QString& column3, int lockType);
// Returns the number of rows affected.
int ExecuteSQLnoResults(const ConnectionPtr& conn, const QString& sql, const QVariantList& params = {});
RecordsetPtr ExecuteSQLwithResults(const ConnectionPtr& conn, const QString& sql, const QVariantList& params = {});
// ExecuteSQLwithResults for a read of many rows made once, such as the start-up's (the user's
// preference rows, the reference lists): on SQLite the rows come from the library itself
// (CConnection::ReadSqliteRows), every value as the driver reads it, without the driver's copy
// of each row and value; a failure's text is then the library's own.
RecordsetPtr ReadManyRows(const ConnectionPtr& conn, const QString& sql, const QVariantList& params = {});
RecordsetPtr ExecuteSQL(const ConnectionPtr& conn, const QString& sql, int withResults,
                        const QVariantList& params = {});
void DeleteFromTable(const ConnectionPtr& conn, int key, const QString& table, const QString& column);
// Note the order: the table comes after its columns here.
void DeleteFromTable(const ConnectionPtr& conn, int key1, int key2, const QString& column1, const QString& column2,
                     const QString& table);
void DeleteTable(const ConnectionPtr& conn, const QString& table);

// Statement texts, for logging and tests.
QString SelectStatement(const QString& table, const QStringList& columns);
QString DeleteStatement(const QString& table, const QStringList& columns);

// ---------------------------------------------------------------------------------------
// Stored-procedure commands. The database's stored procedures live in the program: a
// registry maps each procedure name (compared without regard to case) to a function that
// runs bound SQL on the command's connection, reads the command's input parameters and sets
// its output parameters.

enum ParameterDirection { adParamInput = 1, adParamOutput = 2, adParamInputOutput = 3, adParamReturnValue = 4 };
enum CommandType { adCmdText = 1, adCmdStoredProc = 4 };

struct CParameter {
  QString name;  // without a leading '@'
  QVariant value;
  int direction = adParamInput;
};

class CCommand {
 public:
  ConnectionPtr ActiveConnection() const { return m_conn; }
  void SetActiveConnection(const ConnectionPtr& conn) { m_conn = conn; }
  QString CommandText() const { return m_text; }
  void SetCommandText(const QString& text) { m_text = text; }
  int GetCommandType() const { return m_type; }
  void SetCommandType(int type) { m_type = type; }

  // Parameters (names without regard to case; a leading '@' is ignored).
  void AppendParameter(const QString& name, const QVariant& value, int direction = adParamInput);
  bool HasParameter(const QString& name) const;
  QVariant ParameterValue(const QString& name) const;  // null QVariant when absent
  // The value as a whole number; the fallback when absent, NULL or not a whole number.
  int IntParameterValue(const QString& name, int fallback) const;
  void SetParameterValue(const QString& name, const QVariant& value);
  const QVector<CParameter>& Parameters() const { return m_params; }

  // How long Execute may take, in seconds (reading the rows included); 0 or less, the
  // default, sets no limit. A procedure stopped by it fails with a text that says so.
  int GetCommandTimeout() const { return m_timeout; }
  void SetCommandTimeout(int seconds) { m_timeout = seconds; }

  // Runs the procedure; its result set, or an empty closed recordset when it has none.
  RecordsetPtr Execute();

 private:
  int Find(const QString& name) const;
  ConnectionPtr m_conn;
  QString m_text;
  int m_type = adCmdStoredProc;
  int m_timeout = 0;
  QVector<CParameter> m_params;
};

CommandPtr GetSPCommand(const ConnectionPtr& conn, const QString& procedureName);

using ProcedureFunction = std::function<RecordsetPtr(CCommand& command)>;
void RegisterProcedure(const QString& name, ProcedureFunction fn);
bool HasProcedure(const QString& name);

// A procedure's usual body: runs a query on the command's connection and returns its rows.
RecordsetPtr QueryRecordset(const ConnectionPtr& conn, const QString& sql, const QVariantList& params = {});

}  // namespace daxLayer
