#include "database/DaxRecordset.h"

#include <QDateTime>
#include <QMutex>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

#include "database/ReadAhead.h"

namespace daxLayer {
namespace {

// The single table of a simple "SELECT * | col, col... FROM table [WHERE|ORDER BY ...]"
// statement. A select list with expressions or aliases binds the recordset to no table: its
// fields might not be the table's columns of the same names, and an edit by them could hit
// other rows. Read by hand: every recordset asks, and a regular expression costs more to compile
// than a short run's reads.
class SelectScanner {
 public:
  explicit SelectScanner(QStringView sql) : m_sql(sql) {}

  QString SingleTable() {
    SkipBlanks();
    if (!Keyword("SELECT") || !SkipBlanks()) return QString();
    if (Next('*')) {
      ++m_at;
    } else {
      if (Name().isEmpty()) return QString();
      for (;;) {
        const qsizetype before = m_at;
        SkipBlanks();
        if (!Next(',')) {
          m_at = before;
          break;
        }
        ++m_at;
        SkipBlanks();
        if (Name().isEmpty()) return QString();
      }
    }
    if (!SkipBlanks() || !Keyword("FROM") || !SkipBlanks()) return QString();
    const QStringView table = Name();
    if (table.isEmpty()) return QString();
    SkipBlanks();
    if (m_at == m_sql.size() || Next(';') || Keyword("WHERE") || Keyword("ORDER")) return table.toString();
    return QString();
  }

 private:
  static bool IsBlank(QChar c) {
    const char16_t u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
  }
  static bool IsNameStart(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
  }
  static bool IsNamePart(QChar c) { return IsNameStart(c) || (c.unicode() >= '0' && c.unicode() <= '9'); }

  // True when at least one blank was skipped.
  bool SkipBlanks() {
    const qsizetype start = m_at;
    while (m_at < m_sql.size() && IsBlank(m_sql[m_at])) ++m_at;
    return m_at > start;
  }
  bool Next(char c) const { return m_at < m_sql.size() && m_sql[m_at] == QLatin1Char(c); }
  // The word, in any case, as a whole word: taken when it stands next.
  bool Keyword(const char* word) {
    const QLatin1StringView w(word);
    if (m_sql.size() - m_at < w.size() || m_sql.sliced(m_at, w.size()).compare(w, Qt::CaseInsensitive) != 0)
      return false;
    if (m_at + w.size() < m_sql.size() && IsNamePart(m_sql[m_at + w.size()])) return false;
    m_at += w.size();
    return true;
  }
  QStringView Name() {
    if (m_at >= m_sql.size() || !IsNameStart(m_sql[m_at])) return {};
    const qsizetype start = m_at;
    while (m_at < m_sql.size() && IsNamePart(m_sql[m_at])) ++m_at;
    return m_sql.sliced(start, m_at - start);
  }

  QStringView m_sql;
  qsizetype m_at = 0;
};

}  // namespace

QString SingleTableOf(const QString& sql) { return SelectScanner(sql).SingleTable(); }

namespace {

// Primary-key columns per table, read once from the database's catalogue.
QStringList PrimaryKeyOf(const ConnectionPtr& conn, const QString& table) {
  static QMutex mutex;
  static QHash<QString, QStringList> cache;
  const QString key = QString::number(static_cast<int>(conn->GetBackend())) + QLatin1Char('|') +
                      conn->Settings().database + QLatin1Char('|') + table.toLower();
  QMutexLocker lock(&mutex);
  auto it = cache.constFind(key);
  if (it != cache.constEnd()) return *it;
  QSqlIndex idx = conn->Database().primaryIndex(conn->GetBackend() == Backend::PostgreSQL ? table.toLower() : table);
  QStringList cols;
  for (int i = 0; i < idx.count(); ++i) cols << idx.fieldName(i);
  cache.insert(key, cols);
  return cols;
}

// Runs a read into the recordset: with the statements sent ahead when the connection has some,
// otherwise through the driver.
void LoadFrom(CConnection& conn, const QString& op, const QString& sql, const QVariantList& params, CRecordset& rs) {
  QStringList names;
  QVector<QVariant> cells;
  if (conn.ReadAfterStatementsAhead(op, sql, params, names, cells)) {
    rs.LoadCells(names, std::move(cells));
  } else if (conn.GetBackend() == Backend::SQLite) {
    // Through the library itself: the driver reads texts in UTF-16, which turns U+FFFE into U+FFFD.
    conn.ReadSqliteRows(
        op, sql, params, [&](const QStringList& columns) { names = columns; },
        [&](QVariant* values) {
          for (qsizetype i = 0; i < names.size(); ++i) cells.push_back(std::move(values[i]));
        });
    rs.LoadCells(names, std::move(cells));
  } else {
    rs.Load(conn.Run(op, sql, params));
  }
}

// Runs a statement that changes rows: the number it changed.
int RunChanging(CConnection& conn, const QString& op, const QString& sql, const QVariantList& params) {
  if (conn.GetBackend() == Backend::SQLite) return conn.RunSqlite(op, sql, params);
  QSqlQuery& q = conn.Run(op, sql, params);
  const int affected = q.numRowsAffected();
  q.finish();
  return affected;
}

// A timestamp as recordsets keep it: UTC. The driver hands a timestamp without time zone over
// as a local time holding the stored fields, and those are UTC.
void MakeStored(QVariant& v) {
  if (v.typeId() != QMetaType::QDateTime || v.isNull()) return;
  const QDateTime dt = v.toDateTime();
  v = dt.timeSpec() == Qt::LocalTime ? QDateTime(dt.date(), dt.time(), Qt::UTC) : dt.toUTC();
}
}  // namespace

CRecordset::CRecordset(const ConnectionPtr& conn) : m_conn(conn) {}

size_t qHash(CaselessName key, size_t seed) {
  size_t h = seed ^ 0x9e3779b97f4a7c15ULL;
  for (QChar c : key.name) {
    char16_t u = c.unicode();
    u = u < 128 ? (u >= 'A' && u <= 'Z' ? u + 32 : u) : c.toCaseFolded().unicode();
    h = (h ^ u) * 0x100000001b3ULL;
  }
  return h;
}

namespace {
// The index of the names by name, viewing the names' own texts.
void IndexNames(const QStringList& names, QHash<CaselessName, int>& index, bool& caseTwins) {
  index.clear();
  index.reserve(names.size());
  caseTwins = false;
  // One look-up a name (a recordset of many columns is indexed at every statement): a name met
  // again, in any case, takes the later column, as an insert over it would.
  for (int i = 0; i < names.size(); ++i) {
    const qsizetype before = index.size();
    index[CaselessName{names[i]}] = i;
    if (index.size() == before) caseTwins = true;
  }
}
}  // namespace

ColumnNames::ColumnNames(const QStringList& columnNames)
    : names(columnNames), next(std::make_shared<std::vector<std::atomic<int>>>(columnNames.size() + 1)) {
  IndexNames(names, index, caseTwins);
  for (std::atomic<int>& slot : *next) slot.store(-1, std::memory_order_relaxed);
}

void CRecordset::BuildIndex() {
  IndexNames(m_names, m_index, m_caseTwins);
  m_sharedNext.reset();
  m_next.resize(m_names.size() + 1);
  std::fill(m_next.begin(), m_next.end(), -1);
  m_lastField = -1;
}

void CRecordset::Load(QSqlQuery& q) {
  m_names.clear();
  m_cells.clear();
  m_rowCount = 0;
  const QSqlRecord rec = q.record();
  const int n = rec.count();
  for (int i = 0; i < n; ++i) m_names << rec.fieldName(i);
  const int size = q.size();  // known for a whole result, -1 for one read row by row
  if (size > 0) m_cells.reserve(static_cast<qsizetype>(size) * n);
  while (q.next()) {
    for (int i = 0; i < n; ++i) {
      QVariant v = q.value(i);
      MakeStored(v);
      m_cells.emplace_back(std::move(v));
    }
    ++m_rowCount;
  }
  // A statement can fail after its first rows (SQLite reads as it goes): then no rows count.
  if (q.lastError().isValid()) {
    const ProviderError e = ToProviderError(q.lastError());
    q.finish();
    m_names.clear();
    m_cells.clear();
    m_rowCount = 0;
    if (m_conn) m_conn->RaiseFailure(QStringLiteral("ExecuteSQLwithResults"), q.lastQuery(), e);
    throw CAPIException(MessageText(QStringLiteral("ExecuteSQLwithResults")), e.description);
  }
  q.finish();
  BuildIndex();
  LoadedRows(m_rowCount);
}

void CRecordset::Load(const QStringList& names, const QVector<QVector<QVariant>>& rows) {
  Load(ColumnNames(names), rows);
}

void CRecordset::Load(const ColumnNames& columns, const QVector<QVector<QVariant>>& rows) {
  LoadColumns(columns, rows.size());
  const qsizetype width = m_names.size();
  for (const QVector<QVariant>& row : rows)
    for (qsizetype i = 0; i < width; ++i) m_cells.push_back(row.value(i));
  LoadedRows(static_cast<int>(rows.size()));
}

void CRecordset::Load(const ColumnNames& columns, const QVector<QVariant>& cells, std::span<const int> rows) {
  LoadColumns(columns, rows.size());
  const qsizetype width = m_names.size();
  for (const int row : rows)
    for (qsizetype i = 0; i < width; ++i) m_cells.push_back(cells.at(row * width + i));
  LoadedRows(static_cast<int>(rows.size()));
}

void CRecordset::LoadColumns(const ColumnNames& columns, qsizetype rows) {
  // The index views the texts of the names, which the copy of the names shares.
  m_names = columns.names;
  m_index = columns.index;
  m_caseTwins = columns.caseTwins;
  m_sharedNext = columns.next;
  m_next.resize(m_names.size() + 1);
  std::fill(m_next.begin(), m_next.end(), -1);
  m_lastField = -1;
  m_cells.clear();
  m_cells.reserve(rows * m_names.size());
}

void CRecordset::LoadedRows(int rows) {
  m_rowCount = rows;
  m_open = true;
  m_pos = 0;
  m_onDeleted = false;
  m_editMode = EditMode::None;
}

void CRecordset::LoadCells(const QStringList& names, QVector<QVariant>&& cells) {
  m_names = names;
  BuildIndex();
  m_cells = std::move(cells);
  LoadedRows(m_names.isEmpty() ? 0 : static_cast<int>(m_cells.size() / m_names.size()));
}

void CRecordset::RemoveRow(int r) {
  const qsizetype n = m_names.size();
  m_cells.remove(r * n, n);
  --m_rowCount;
}

void CRecordset::Open(const QString& sql, const QVariantList& params, int lockType, const QString& table) {
  const QString op = QStringLiteral("OpenRecordsetPtr");
  if (!m_conn) throw CAPIException(MessageText(op), QStringLiteral("The recordset has no active connection."));
  m_source = sql;
  m_lockType = lockType;
  m_table = table.isEmpty() ? SingleTableOf(sql) : table;
  // Only a read-only recordset is answered from rows read ahead: an editable one writes back.
  if (lockType == adLockReadOnly && AnswerReadAhead(*m_conn, sql, params, *this)) return;
  LoadFrom(*m_conn, op, sql, params, *this);
}

namespace {
// Equal without regard to case, as CaselessName compares; plain ASCII is folded here, anything
// else goes to the full comparison.
bool SameCaseless(QStringView a, QStringView b) {
  if (a.size() != b.size()) return false;
  for (qsizetype k = 0; k < a.size(); ++k) {
    char16_t x = a[k].unicode(), y = b[k].unicode();
    if (x == y) continue;
    if ((x | y) >= 128) return a.compare(b, Qt::CaseInsensitive) == 0;
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return false;
  }
  return true;
}
}  // namespace

int CRecordset::FieldIndex(const QString& name) const {
  // Readers ask for the same columns in the same order on every row: the column asked for after
  // the last one is tried first, before the index.
  const int n = static_cast<int>(m_names.size());
  std::atomic<int>* shared = m_sharedNext && std::ssize(*m_sharedNext) == n + 1 ? m_sharedNext->data() : nullptr;
  const bool learning = shared || m_next.size() == n + 1;
  const int slot = m_lastField < 0 ? n : m_lastField;
  if (!m_caseTwins && learning) {
    const int guess = shared ? shared[slot].load(std::memory_order_relaxed) : m_next[slot];
    if (guess >= 0 && guess < n && SameCaseless(m_names[guess], name)) {
      m_lastField = guess;
      return guess;
    }
  }
  const int found = Lookup(name);
  if (found >= 0 && learning) {
    if (shared)
      shared[slot].store(found, std::memory_order_relaxed);
    else
      m_next[slot] = found;
    m_lastField = found;
  }
  return found;
}

int CRecordset::Lookup(const QString& name) const {
  const int i = m_index.value(CaselessName{name}, -1);
  if (i < 0 || !m_caseTwins || m_names[i] == name) return i;
  const int exact = static_cast<int>(m_names.lastIndexOf(name));
  return exact >= 0 ? exact : i;
}

void CRecordset::RequireRow(const char* op) const {
  if (m_onDeleted)
    throw CAPIException(MessageText(QString::fromLatin1(op)), QStringLiteral("The current row has been deleted."));
  if (!m_open || m_pos < 0 || m_pos >= m_rowCount) throw CAPIException(MessageText(QString::fromLatin1(op)), NoCurrentRowText());
}

void CRecordset::RequireEditable(const char* op) const {
  if (!m_conn || m_table.isEmpty() || m_lockType == adLockReadOnly)
    throw CAPIException(MessageText(QString::fromLatin1(op)),
                        QStringLiteral("The recordset cannot be updated: it is read-only or not bound to one table."));
}

QVariant CRecordset::Value(const QString& name) const {
  int i = FieldIndex(name);
  if (i < 0) throw CAPIException(MessageText(QStringLiteral("Fields")), ColumnNotFoundText(name));
  return Value(i);
}

QVariant CRecordset::Value(int i) const { return ValueAt(i); }

const QVariant& CRecordset::ValueAt(int i) const {
  RequireRow("Fields");
  if (i < 0 || i >= m_names.size())
    throw CAPIException(MessageText(QStringLiteral("Fields")), ColumnNotFoundText(QString::number(i)));
  return Row(m_pos)[i];
}

void CRecordset::SetValue(const QString& name, const QVariant& value) {
  int i = FieldIndex(name);
  if (i < 0) throw CAPIException(MessageText(QStringLiteral("Fields")), ColumnNotFoundText(name));
  RequireRow("Fields");
  if (m_editMode == EditMode::None) {
    m_editMode = EditMode::Edit;
    m_original = RowCopy(m_pos);
    m_dirty = QVector<bool>(m_names.size(), false);
  }
  Row(m_pos)[i] = IsNaN(value) ? QVariant(QMetaType(QMetaType::Double)) : value;
  m_dirty[i] = true;
}

void CRecordset::AppendChunk(const QString& name, const QByteArray& bytes) {
  int i = FieldIndex(name);
  if (i < 0) throw CAPIException(MessageText(QStringLiteral("Fields")), ColumnNotFoundText(name));
  RequireRow("Fields");
  QByteArray current = Row(m_pos)[i].toByteArray();
  SetValue(name, QVariant(current + bytes));
}

void CRecordset::AddNew() {
  RequireEditable("AddNew");
  if (m_editMode != EditMode::None) Update();
  m_cells.resize(m_cells.size() + m_names.size());
  m_pos = m_rowCount++;
  m_editMode = EditMode::Add;
  m_original.clear();
  m_dirty = QVector<bool>(m_names.size(), false);
}

QStringList CRecordset::KeyColumns(const QString& op) const {
  const QStringList keys = PrimaryKeyOf(m_conn, m_table);
  if (keys.isEmpty())
    throw CAPIException(MessageText(op), QStringLiteral("Table %1 has no primary key: a row of it cannot be told apart "
                                                        "from an equal one, so it is not changed through a recordset.")
                                             .arg(m_table));
  QStringList missing;
  for (const QString& k : keys)
    if (FieldIndex(k) < 0) missing << k;
  if (!missing.isEmpty())
    throw CAPIException(MessageText(op), QStringLiteral("The recordset does not hold the whole primary key of table %1 "
                                                        "(%2 missing), so the row cannot be told apart from others; "
                                                        "nothing was changed.")
                                             .arg(m_table, missing.join(QStringLiteral(", "))));
  return keys;
}

namespace {
// " k1=? AND k2=?" with the key values of a row as it was read.
QString KeyCondition(const QStringList& keys, const QVariant* row, const CRecordset& rs, QVariantList& values) {
  QStringList where;
  for (const QString& k : keys) {
    const QVariant v = row[rs.FieldIndex(k)];
    if (v.isNull()) {
      where << k + QStringLiteral(" IS NULL");
    } else {
      where << k + QStringLiteral("=?");
      values << v;
    }
  }
  return where.join(QStringLiteral(" AND "));
}

// Runs an UPDATE or DELETE of the one row that a key condition names. The statement carries
// its own guard, "AND (SELECT COUNT(*) FROM table WHERE key) = 1", so that it changes nothing
// unless the key names exactly one row; the count it answers is then 1 or 0, and a 0 is told
// apart (gone, or several) for the message.
void RunOnOneRow(CConnection& conn, const QString& op, const QString& table, const QString& head,
                 const QVariantList& headValues, const QString& condition, const QVariantList& keyValues,
                 const QString& verb) {
  const QString sql =
      QStringLiteral("%1 WHERE %2 AND (SELECT COUNT(*) FROM %3 WHERE %2) = 1").arg(head, condition, table);
  const int affected = RunChanging(conn, op, sql, headValues + keyValues + keyValues);
  if (affected == 1) return;
  const QString counting = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, condition);
  qint64 rows = 0;
  if (conn.GetBackend() == Backend::SQLite) {
    conn.ReadSqliteRows(op, counting, keyValues, [](const QStringList&) {},
                        [&](QVariant* values) { rows = values[0].toLongLong(); });
  } else {
    QSqlQuery& count = conn.Run(op, counting, keyValues);
    rows = count.next() ? count.value(0).toLongLong() : 0;
    count.finish();
  }
  if (rows == 0)
    throw CAPIException(MessageText(op), QStringLiteral("The row to %1 was not found; it may have been changed or "
                                                        "deleted since it was read.")
                                             .arg(verb));
  throw CAPIException(MessageText(op), QStringLiteral("The key of the row to %1 names %2 rows of table %3; nothing was "
                                                      "changed.")
                                           .arg(verb)
                                           .arg(rows)
                                           .arg(table));
}
}  // namespace

void CRecordset::Update() {
  if (m_editMode == EditMode::None) return;
  const QString op = QStringLiteral("Update");
  RequireEditable("Update");
  QVariant* row = Row(m_pos);
  QStringList cols;
  QVariantList values;
  for (int i = 0; i < m_names.size(); ++i)
    if (m_dirty.value(i)) {
      cols << m_names[i];
      values << row[i];
    }
  if (m_editMode == EditMode::Add) {
    QString sql = QStringLiteral("INSERT INTO %1 ").arg(m_table);
    if (cols.isEmpty())
      sql += QStringLiteral("DEFAULT VALUES");
    else
      sql +=
          QStringLiteral("(%1) VALUES (%2)").arg(cols.join(QLatin1Char(',')), QStringList(cols.size(), "?").join(','));
    sql += QStringLiteral(" RETURNING *");
    if (m_conn->GetBackend() == Backend::SQLite) {
      // Through the library itself, as every SQLite statement with values (RunSqlite).
      QStringList names;
      m_conn->ReadSqliteRows(
          op, sql, values, [&](const QStringList& columns) { names = columns; },
          [&](QVariant* returned) {
            for (qsizetype i = 0; i < names.size(); ++i)
              if (const int c = FieldIndex(names[i]); c >= 0) row[c] = std::move(returned[i]);
          });
    } else {
      QSqlQuery& q = m_conn->Run(op, sql, values);
      if (q.next()) {
        QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
          int c = FieldIndex(rec.fieldName(i));
          if (c >= 0) {
            row[c] = q.value(i);
            MakeStored(row[c]);
          }
        }
      }
      q.finish();
    }
  } else if (!cols.isEmpty()) {
    const QStringList keys = KeyColumns(op);
    QVariantList keyValues;
    const QString condition = KeyCondition(keys, m_original.constData(), *this, keyValues);
    QStringList sets;
    for (const QString& c : cols) sets << c + QStringLiteral("=?");
    RunOnOneRow(*m_conn, op, m_table, QStringLiteral("UPDATE %1 SET %2").arg(m_table, sets.join(',')), values,
                condition, keyValues, QStringLiteral("update"));
  }
  m_editMode = EditMode::None;
  m_dirty.clear();
  m_original.clear();
}

void CRecordset::CancelUpdate() {
  if (m_editMode == EditMode::Add) {
    RemoveRow(m_pos);
    if (m_pos > 0) --m_pos;
  } else if (m_editMode == EditMode::Edit) {
    std::copy(m_original.cbegin(), m_original.cend(), Row(m_pos));
  }
  m_editMode = EditMode::None;
}

void CRecordset::Delete() {
  const QString op = QStringLiteral("Delete");
  RequireRow("Delete");
  if (m_editMode == EditMode::Add) {
    CancelUpdate();
    return;
  }
  RequireEditable("Delete");
  const QStringList keys = KeyColumns(op);
  if (m_editMode == EditMode::Edit) CancelUpdate();
  QVariantList keyValues;
  const QString condition = KeyCondition(keys, Row(m_pos), *this, keyValues);
  RunOnOneRow(*m_conn, op, m_table, QStringLiteral("DELETE FROM %1").arg(m_table), {}, condition, keyValues,
              QStringLiteral("delete"));
  RemoveRow(m_pos);
  m_onDeleted = true;
}

void CRecordset::MoveFirst() {
  m_onDeleted = false;
  Update();
  m_pos = 0;
}
void CRecordset::MoveLast() {
  m_onDeleted = false;
  Update();
  m_pos = m_rowCount == 0 ? 0 : m_rowCount - 1;
}
void CRecordset::MoveNext() {
  if (m_onDeleted) {  // the next row is already current
    m_onDeleted = false;
    return;
  }
  Update();
  if (m_pos < m_rowCount) ++m_pos;
}
void CRecordset::MovePrevious() {
  m_onDeleted = false;
  Update();
  if (m_pos >= 0) --m_pos;
}
void CRecordset::Move(int n) {
  if (m_onDeleted && n > 0) --n;
  m_onDeleted = false;
  Update();
  m_pos = std::clamp(m_pos + n, -1, m_rowCount);
}
void CRecordset::Close() {
  m_onDeleted = false;
  if (m_editMode != EditMode::None) CancelUpdate();
  m_open = false;
  m_cells.clear();
  m_rowCount = 0;
}

// ---------------------------------------------------------------------------------------

RecordsetPtr CreateRecordsetPtr(const ConnectionPtr& conn) {
  if (!conn) throw CAPIException(MessageText(QStringLiteral("CreateRecordsetPtr")));
  return std::make_shared<CRecordset>(conn);
}

namespace {
// Opens the recordset; a failure that is not the layer's own becomes one, named after the
// operation.
void OpenGuarded(CRecordset& rs, const QString& op, const QString& sql, const QVariantList& params, int lockType,
                 const QString& table = QString()) {
  try {
    rs.Open(sql, params, lockType, table);
  } catch (const CAPIException&) {
    throw;
  } catch (...) {
    throw CAPIException(MessageText(op, QStringLiteral("Unknown error")));
  }
}

// " WHERE c1=? AND c2=? ..." for the key columns; empty for none.
QString WhereKeys(const QStringList& columns) {
  QString where;
  for (int i = 0; i < columns.size(); ++i)
    where += (i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + columns[i] + QStringLiteral("=?");
  return where;
}
}  // namespace

RecordsetPtr OpenRecordsetPtr(const RecordsetPtr& rs, const QString& sql, int lockType, const QVariantList& params) {
  if (!rs) throw CAPIException(QStringLiteral("dax OpenRecordsetPtr : Missing recordset pointer"));
  OpenGuarded(*rs, QStringLiteral("OpenRecordsetPtr"), sql, params, lockType);
  return rs;
}

RecordsetPtr GetRecordsetPtr(const ConnectionPtr& conn, const QString& sql, int lockType, const QVariantList& params) {
  return OpenRecordsetPtr(CreateRecordsetPtr(conn), sql, lockType, params);
}

QString SelectStatement(const QString& table, const QStringList& columns) {
  return QStringLiteral("SELECT * FROM ") + table + WhereKeys(columns);
}

QString DeleteStatement(const QString& table, const QStringList& columns) {
  return QStringLiteral("DELETE FROM ") + table + WhereKeys(columns);
}

namespace {
RecordsetPtr SelectKeyed(const ConnectionPtr& conn, const QString& table, const QStringList& cols,
                         const QVariantList& keys, int lockType) {
  auto rs = CreateRecordsetPtr(conn);
  OpenGuarded(*rs, QStringLiteral("SelectFromTable"), SelectStatement(table, cols), keys, lockType, table);
  return rs;
}
}  // namespace

RecordsetPtr SelectFromTable(const ConnectionPtr& conn, const QString& table, int lockType) {
  return SelectKeyed(conn, table, {}, {}, lockType);
}
RecordsetPtr SelectFromTable(const ConnectionPtr& conn, int key, const QString& table, const QString& column,
                             int lockType) {
  return SelectKeyed(conn, table, {column}, {key}, lockType);
}
RecordsetPtr SelectFromTable(const ConnectionPtr& conn, int key1, int key2, const QString& table, const QString& c1,
                             const QString& c2, int lockType) {
  return SelectKeyed(conn, table, {c1, c2}, {key1, key2}, lockType);
}
RecordsetPtr SelectFromTable(const ConnectionPtr& conn, int key1, int key2, int key3, const QString& table,
                             const QString& c1, const QString& c2, const QString& c3, int lockType) {
  return SelectKeyed(conn, table, {c1, c2, c3}, {key1, key2, key3}, lockType);
}

int ExecuteSQLnoResults(const ConnectionPtr& conn, const QString& sql, const QVariantList& params) {
  const QString op = QStringLiteral("ExecuteSQLnoResults");
  if (!conn) throw CAPIException(MessageText(op, QStringLiteral("Missing connection pointer")));
  // Sent ahead, its count of rows is not waited for; a statement without values (DDL among them)
  // runs at once.
  if (conn->SendsAhead() && !params.isEmpty()) {
    conn->RunAhead(op, sql, params);
    return -1;
  }
  // On SQLite a statement without values runs through the driver: it binds no text.
  if (conn->GetBackend() == Backend::SQLite && params.isEmpty()) {
    QSqlQuery& q = conn->Run(op, sql, params);
    const int affected = q.numRowsAffected();
    q.finish();
    return affected;
  }
  return RunChanging(*conn, op, sql, params);
}

RecordsetPtr ExecuteSQLwithResults(const ConnectionPtr& conn, const QString& sql, const QVariantList& params) {
  const QString op = QStringLiteral("ExecuteSQLwithResults");
  if (!conn) throw CAPIException(MessageText(op, QStringLiteral("Missing connection pointer")));
  auto rs = std::make_shared<CRecordset>(conn);
  rs->SetSource(sql);
  if (!AnswerReadAhead(*conn, sql, params, *rs)) LoadFrom(*conn, op, sql, params, *rs);
  rs->SetActiveConnection(nullptr);  // disconnected: readable after the connection is gone
  return rs;
}

RecordsetPtr ReadManyRows(const ConnectionPtr& conn, const QString& sql, const QVariantList& params) {
  if (!conn || conn->GetBackend() != Backend::SQLite) return ExecuteSQLwithResults(conn, sql, params);
  auto rs = std::make_shared<CRecordset>(conn);
  rs->SetSource(sql);
  if (!AnswerReadAhead(*conn, sql, params, *rs)) {
    QStringList names;
    QVector<QVariant> cells;
    conn->ReadSqliteRows(
        QStringLiteral("ExecuteSQLwithResults"), sql, params, [&](const QStringList& columns) { names = columns; },
        [&](QVariant* values) {
          for (qsizetype i = 0; i < names.size(); ++i) cells.push_back(std::move(values[i]));
        });
    rs->LoadCells(names, std::move(cells));
  }
  rs->SetActiveConnection(nullptr);  // disconnected: readable after the connection is gone
  return rs;
}

RecordsetPtr ExecuteSQL(const ConnectionPtr& conn, const QString& sql, int withResults, const QVariantList& params) {
  if (withResults) return ExecuteSQLwithResults(conn, sql, params);
  ExecuteSQLnoResults(conn, sql, params);
  return nullptr;
}

void DeleteFromTable(const ConnectionPtr& conn, int key, const QString& table, const QString& column) {
  ExecuteSQLnoResults(conn, DeleteStatement(table, {column}), {key});
}

void DeleteFromTable(const ConnectionPtr& conn, int key1, int key2, const QString& column1, const QString& column2,
                     const QString& table) {
  ExecuteSQLnoResults(conn, DeleteStatement(table, {column1, column2}), {key1, key2});
}

void DeleteTable(const ConnectionPtr& conn, const QString& table) {
  ExecuteSQLnoResults(conn, DeleteStatement(table, {}));
}

RecordsetPtr QueryRecordset(const ConnectionPtr& conn, const QString& sql, const QVariantList& params) {
  auto rs = std::make_shared<CRecordset>(conn);
  rs->SetSource(sql);
  if (!AnswerReadAhead(*conn, sql, params, *rs))
    LoadFrom(*conn, QStringLiteral("ExecuteSQLwithResults"), sql, params, *rs);
  return rs;
}

// ---------------------------------------------------------------------------------------

namespace {
QString BareName(const QString& name) { return name.startsWith(QLatin1Char('@')) ? name.mid(1) : name; }

QHash<QString, ProcedureFunction>& Registry() {
  static QHash<QString, ProcedureFunction> registry;
  return registry;
}
// Bumped by every registration: the threads' memos below start again.
std::atomic<quint64> g_registrations{0};

// The procedure of a command's text. The registry holds the names in lower case; a load runs a
// few procedures for every item, and a lower-case copy of each text cost more than the lookup,
// so each thread remembers the procedure of each text as the commands spell it.
std::optional<ProcedureFunction> FindProcedure(const QString& text) {
  thread_local quint64 generation = 0;
  thread_local QHash<QString, ProcedureFunction> byText;
  const quint64 now = g_registrations.load(std::memory_order_acquire);
  if (generation != now) {
    byText.clear();
    generation = now;
  }
  const auto known = byText.constFind(text);
  if (known != byText.constEnd()) return *known;
  const auto it = Registry().constFind(text.toLower());
  if (it == Registry().constEnd()) return std::nullopt;
  byText.insert(text, *it);
  return *it;
}
}  // namespace

int CCommand::Find(const QString& name) const {
  // A view, not BareName's copy: the loads look up a few parameters for every item.
  QStringView bare(name);
  if (bare.startsWith(QLatin1Char('@'))) bare = bare.mid(1);
  // The names are mostly asked for as they were given: the exact match is the cheap test.
  for (int i = 0; i < m_params.size(); ++i)
    if (QStringView(m_params[i].name) == bare || m_params[i].name.compare(bare, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void CCommand::AppendParameter(const QString& name, const QVariant& value, int direction) {
  m_params.push_back({BareName(name), value, direction});
}

bool CCommand::HasParameter(const QString& name) const { return Find(name) >= 0; }

QVariant CCommand::ParameterValue(const QString& name) const {
  int i = Find(name);
  return i < 0 ? QVariant() : m_params[i].value;
}

int CCommand::IntParameterValue(const QString& name, int fallback) const {
  const QVariant v = ParameterValue(name);
  bool ok = false;
  const int n = v.toInt(&ok);
  return v.isNull() || !ok ? fallback : n;
}

void CCommand::SetParameterValue(const QString& name, const QVariant& value) {
  int i = Find(name);
  if (i < 0)
    m_params.push_back({BareName(name), value, adParamOutput});
  else
    m_params[i].value = value;
}

RecordsetPtr CCommand::Execute() {
  const QString op = QStringLiteral("Execute");
  if (!m_conn) throw CAPIException(QStringLiteral("Database Connection pointer = NULL"));
  const std::optional<ProcedureFunction> procedure = FindProcedure(m_text);
  if (!procedure) {
    ProviderError e{QStringLiteral("Could not find stored procedure '%1'.").arg(m_text), 2812, QString()};
    m_conn->Errors() << e;
    throw CAPIException(MessageText(op), e.description);
  }
  RecordsetPtr rs;
  if (m_timeout <= 0) {
    rs = (*procedure)(*this);
  } else {
    struct Limit {
      CConnection& conn;
      Limit(CConnection& c, int seconds) : conn(c) { conn.BeginStatementTimeout(seconds); }
      ~Limit() { conn.EndStatementTimeout(); }
    } limit(*m_conn, m_timeout);
    try {
      rs = (*procedure)(*this);
    } catch (const CAPIException&) {
      if (m_conn->Errors().isEmpty() || !m_conn->IsStatementTimeout(m_conn->Errors().constLast())) throw;
      throw CAPIException(MessageText(op), QStringLiteral("The procedure %1 was stopped: it ran longer than its "
                                                          "command timeout of %2 seconds.")
                                               .arg(m_text)
                                               .arg(m_timeout));
    }
  }
  if (!rs) rs = std::make_shared<CRecordset>(m_conn);
  return rs;
}

CommandPtr GetSPCommand(const ConnectionPtr& conn, const QString& procedureName) {
  if (!conn) throw CAPIException(QStringLiteral("Database Connection pointer = NULL"));
  auto cmd = std::make_shared<CCommand>();
  cmd->SetActiveConnection(conn);
  cmd->SetCommandText(procedureName);
  cmd->SetCommandType(adCmdStoredProc);
  return cmd;
}

void RegisterProcedure(const QString& name, ProcedureFunction fn) {
  Registry().insert(name.toLower(), std::move(fn));
  g_registrations.fetch_add(1, std::memory_order_release);
}

bool HasProcedure(const QString& name) { return Registry().contains(name.toLower()); }

}  // namespace daxLayer
