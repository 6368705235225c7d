/*
 * Runs one statement in the constructor and then answers typed field reads from what that kept.
 * There are two stores: a recordset, filled when the connection is not SQLite or when rows read
 * ahead answer the statement, and otherwise a flat array of cells with the texts and blobs held
 * beside it. Whether m_recordset is set decides the path in IsEOF, MoveNext, Read and Value. On
 * the cell path a Get finds the column, then the current row's cell, and converts it directly with
 * Take where it can, through a QVariant and FieldFromValue where it cannot.
 */
#include "database/TypedRows.h"

#include <sqlite3.h>

#include <limits>

#include "database/DaxConnection.h"
#include "database/DaxException.h"
#include "database/DaxFieldValues.h"
#include "database/DaxFields.h"
#include "database/DaxRecordset.h"
#include "database/DaxValues.h"
#include "database/ReadAhead.h"
#include "database/SqliteValues.h"

namespace daxLayer {

namespace {
QString ColumnText(ColumnName column) { return QString::fromLatin1(column.Text(), column.Size()); }
}  // namespace

CTypedRows::CTypedRows(const ConnectionPtr& conn, const QString& sql, const QVariantList& params) {
  // A null connection goes this way too, so nothing below dereferences one.
  if (!conn || conn->GetBackend() != Backend::SQLite) {
    m_recordset = ReadManyRows(conn, sql, params);
    return;
  }
  // Rows read ahead answer as they answer a recordset.
  if (!params.isEmpty()) {
    auto answered = std::make_shared<CRecordset>(conn);
    answered->SetSource(sql);
    // When the rows read ahead do not answer, this recordset is dropped and m_recordset stays
    // empty, so the statement runs below and the cells are used.
    if (AnswerReadAhead(*conn, sql, params, *answered)) {
      answered->SetActiveConnection(nullptr);
      m_recordset = std::move(answered);
      return;
    }
  }
  // The names have to arrive before the first row: the row step adds as many cells as there are
  // names.
  conn->StepSqliteRows(
      QStringLiteral("ExecuteSQLwithResults"), sql, params, [&](const QStringList& names) { m_names = names; },
      [&](sqlite3_stmt* statement) {
        for (int c = 0; c < m_names.size(); ++c) {
          Cell cell;
          // The type is asked before the value is fetched, since SQLite leaves it undefined once a
          // fetch has converted the value.
          cell.type = sqlite3_column_type(statement, c);
          if (cell.type == SQLITE_INTEGER) {
            cell.whole = sqlite3_column_int64(statement, c);
          } else if (cell.type == SQLITE_FLOAT) {
            cell.real = sqlite3_column_double(statement, c);
          } else if (cell.type == SQLITE_TEXT) {
            // Taken before the push, the size is the place the new text is about to get.
            cell.text = static_cast<int>(m_texts.size());
            m_texts.push_back(SqliteColumnText(statement, c));
          } else if (cell.type == SQLITE_BLOB) {
            cell.text = static_cast<int>(m_blobs.size());
            m_blobs.push_back(SqliteColumnValue(statement, c).toByteArray());
          }
          // A NULL matches no branch above but is still pushed: At finds a cell by arithmetic,
          // which needs every row to have one cell per column.
          m_cells.push_back(cell);
        }
        ++m_rows;
      });
}

bool CTypedRows::IsEOF() const { return m_recordset ? m_recordset->IsEOF() : m_row >= m_rows; }

void CTypedRows::MoveNext() {
  // The row stops at m_rows, so further calls after the end change nothing and IsEOF stays true.
  if (m_recordset)
    m_recordset->MoveNext();
  else if (m_row < m_rows)
    ++m_row;
}

int CTypedRows::Find(ColumnName column) {
  // Compares addresses, not characters, so a column already found costs no text comparison.
  for (const Named& n : m_named)
    if (n.name == column.Text()) return n.index;
  const QLatin1StringView name(column.Text(), column.Size());
  int index = -1;
  // Of columns whose names differ only in case, or not at all, the first one wins.
  for (int c = 0; c < m_names.size() && index < 0; ++c)
    if (m_names[c].compare(name, Qt::CaseInsensitive) == 0) index = c;
  // A miss is not remembered; asking again searches all names again.
  if (index >= 0) m_named.push_back({column.Text(), index});
  return index;
}

// Find for the callers that need the column: a missing one raises, with tag (the type's name) in
// the message.
int CTypedRows::Index(ColumnName column, const char* tag) {
  const int index = Find(column);
  if (index < 0) {
    const QString name = ColumnText(column);
    throw CAPIException(MessageText(QStringLiteral("GetField"), name, QString::fromLatin1(tag)),
                        ColumnNotFoundText(name));
  }
  return index;
}

const CTypedRows::Cell& CTypedRows::At(int index, ColumnName column, const char* tag) const {
  // Holds for an empty result and after the last row. The index is not checked here: it must come
  // from Index.
  if (m_row >= m_rows)
    throw CAPIException(MessageText(QStringLiteral("GetField"), ColumnText(column), QString::fromLatin1(tag)),
                        NoCurrentRowText());
  // With 3 columns, row 2 and column 1 (both from 0) give cell 2 * 3 + 1 = 7.
  return m_cells[static_cast<size_t>(m_row * m_names.size() + index)];
}

QVariant CTypedRows::CellValue(const Cell& cell) const {
  switch (cell.type) {
    case SQLITE_INTEGER:
      return QVariant(static_cast<qlonglong>(cell.whole));
    case SQLITE_FLOAT:
      return QVariant(cell.real);
    case SQLITE_TEXT:
      return QVariant(m_texts[static_cast<size_t>(cell.text)]);
    case SQLITE_BLOB:
      return QVariant(m_blobs[static_cast<size_t>(cell.text)]);
    default:
      // NULL becomes a null QVariant that still has the type QString.
      return QVariant(QMetaType::fromType<QString>());
  }
}

// The cells whose value GetField's rules give without a look at anything else: NULL the default,
// a whole number within the field's range, a real for a double, a text for a text. Each gives
// what FieldFromValue gives for the cell's QVariant; any other cell (a blob, a number out of
// range, a text for a number) goes through FieldFromValue, which says the mismatch. The
// reference lists and the import's look-ups read thousands of fields a run, and the QVariant
// made and read for each cost as much as the rest of the read.
template <class T>
bool CTypedRows::TakeWhole(const Cell& cell, T& value, T defaultValue) {
  if (cell.type == SQLITE_NULL) {
    value = defaultValue;
    return true;
  }
  // The comparison is made in 64 bits, before any narrowing: 40000 read into a short is above
  // 32767, so it answers false and leaves value as it was.
  if (cell.type != SQLITE_INTEGER || cell.whole < std::numeric_limits<T>::min() ||
      cell.whole > std::numeric_limits<T>::max())
    return false;
  value = static_cast<T>(cell.whole);
  return true;
}

bool CTypedRows::Take(const Cell& cell, int& value, int defaultValue) const {
  return TakeWhole(cell, value, defaultValue);
}

bool CTypedRows::Take(const Cell& cell, short& value, short defaultValue) const {
  return TakeWhole(cell, value, defaultValue);
}

bool CTypedRows::Take(const Cell& cell, double& value, double defaultValue) const {
  switch (cell.type) {
    case SQLITE_NULL:
      value = defaultValue;
      return true;
    case SQLITE_FLOAT:
      value = cell.real;
      return true;
    case SQLITE_INTEGER:
      // Whole numbers beyond 2^53 may be rounded here.
      value = static_cast<double>(cell.whole);
      return true;
    default:
      return false;
  }
}

bool CTypedRows::Take(const Cell& cell, bool& value, bool defaultValue) const {
  switch (cell.type) {
    case SQLITE_NULL:
      value = defaultValue;
      return true;
    case SQLITE_INTEGER:
      // Any number but 0 is true, 2 and -1 included.
      value = cell.whole != 0;
      return true;
    default:
      return false;
  }
}

bool CTypedRows::Take(const Cell& cell, QString& value, const QString& defaultValue) const {
  switch (cell.type) {
    case SQLITE_NULL:
      value = defaultValue;
      return true;
    case SQLITE_TEXT:
      value = StoredText(m_texts[static_cast<size_t>(cell.text)]);
      return true;
    default:
      return false;
  }
}

template <class T, class D>
void CTypedRows::Read(ColumnName column, T& value, const D& defaultValue, const char* tag) {
  if (m_recordset) return GetField(m_recordset, ColumnText(column), value, defaultValue);
  // Index runs before At, so an unknown column is reported even when there is no current row.
  const Cell& cell = At(Index(column, tag), column, tag);
  if (Take(cell, value, defaultValue)) return;
  // Reached only for a cell Take refused; the QVariant is built for these alone.
  FieldFromValue(CellValue(cell), column.Text(), value, defaultValue);
}

// The tag only words the error message; the range applied is that of int.
void CTypedRows::Get(ColumnName column, int& value, int defaultValue) { Read(column, value, defaultValue, "long"); }

void CTypedRows::Get(ColumnName column, short& value, short defaultValue) {
  Read(column, value, defaultValue, "short");
}

void CTypedRows::Get(ColumnName column, double& value, double defaultValue) {
  Read(column, value, defaultValue, "double");
}

void CTypedRows::Get(ColumnName column, bool& value, bool defaultValue) { Read(column, value, defaultValue, "bool"); }

void CTypedRows::Get(ColumnName column, QString& value, const QString& defaultValue) {
  Read(column, value, defaultValue, "std::string");
}

// Unlike Get, this applies no default and no type rule, and a text comes whole, without
// StoredText. Its errors name "Fields" and carry no type.
QVariant CTypedRows::Value(ColumnName column) {
  if (m_recordset) return m_recordset->Value(ColumnText(column));
  const int index = Find(column);
  if (index < 0) throw CAPIException(MessageText(QStringLiteral("Fields")), ColumnNotFoundText(ColumnText(column)));
  if (m_row >= m_rows) throw CAPIException(MessageText(QStringLiteral("Fields")), NoCurrentRowText());
  return CellValue(m_cells[static_cast<size_t>(m_row * m_names.size() + index)]);
}

}  // namespace daxLayer
