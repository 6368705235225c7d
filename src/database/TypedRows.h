#pragma once
// Every row of one statement, read at once and then field by field by the rules of GetField
// (DaxFields.h, applied through DaxFieldValues.h): NULL gives the default, a value of another
// type raises the same mismatch, a text ends at its first NUL. On SQLite each value is kept in its
// own type as the library gives it (a text as the driver reads it), without a QVariant kept for
// each value and a recordset around them: the reference lists read a few thousand fields at every
// start-up. On PostgreSQL the rows are a recordset read through GetField.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "database/ColumnName.h"
#include "database/DaxConnectionFwd.h"
#include "database/DaxRecordsetFwd.h"

namespace daxLayer {

class CTypedRows {
 public:
  // Runs sql (a read) with params on conn. A failure raises CAPIException as ReadManyRows's.
  CTypedRows(const ConnectionPtr& conn, const QString& sql, const QVariantList& params = {});

  bool IsEOF() const;
  void MoveNext();

  // The current row's field of the named column (by name without regard to case). The column
  // found for a name is remembered by the name's address, which only a literal gives
  // (ColumnName).
  void Get(ColumnName column, int& value, int defaultValue);
  void Get(ColumnName column, short& value, short defaultValue);
  void Get(ColumnName column, double& value, double defaultValue);
  void Get(ColumnName column, bool& value, bool defaultValue);
  void Get(ColumnName column, QString& value, const QString& defaultValue);
  // The field as a recordset's Value gives it (SqliteColumnValue on SQLite).
  QVariant Value(ColumnName column);

 private:
  struct Cell {
    int type = 0;       // the library's storage class
    qint64 whole = 0;   // an integer's value
    double real = 0.0;  // a real's value
    int text = -1;      // a text's place in m_texts, a blob's in m_blobs
  };
  struct Named {
    const char* name;
    int index;
  };

  int Find(ColumnName column);  // -1 for no such column
  int Index(ColumnName column, const char* tag);
  const Cell& At(int index, ColumnName column, const char* tag) const;
  // The cell as Value gives it, read by GetField's rules (DaxFieldValues.h).
  QVariant CellValue(const Cell& cell) const;
  // The field read straight from the cell, where the cell's type decides it (TypedRows.cpp);
  // false where FieldFromValue must read it.
  template <class T>
  static bool TakeWhole(const Cell& cell, T& value, T defaultValue);
  bool Take(const Cell& cell, int& value, int defaultValue) const;
  bool Take(const Cell& cell, short& value, short defaultValue) const;
  bool Take(const Cell& cell, double& value, double defaultValue) const;
  bool Take(const Cell& cell, bool& value, bool defaultValue) const;
  bool Take(const Cell& cell, QString& value, const QString& defaultValue) const;
  template <class T, class D>
  void Read(ColumnName column, T& value, const D& defaultValue, const char* tag);

  RecordsetPtr m_recordset;  // PostgreSQL
  QStringList m_names;
  std::vector<Cell> m_cells;
  std::vector<QString> m_texts;
  std::vector<QByteArray> m_blobs;
  std::vector<Named> m_named;
  qsizetype m_rows = 0;
  qsizetype m_row = 0;
};

}  // namespace daxLayer
