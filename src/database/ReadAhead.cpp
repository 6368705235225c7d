#include "database/ReadAhead.h"

#include <sqlite3.h>

#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <atomic>
#include <map>

#include "database/BoundList.h"
#include "database/DaxConnection.h"
#include "database/DaxRecordset.h"
#include "database/SqliteValues.h"

namespace daxLayer {

namespace {

// The readers of the connections that have one. Most statements run with none anywhere: the
// count spares them the lock.
std::atomic<int> g_readers{0};
QMutex g_readersLock;
std::map<const CConnection*, const CReadAhead*>& Readers() {
  static std::map<const CConnection*, const CReadAhead*> readers;
  return readers;
}

// Keys read by one statement at most: a longer list gains no round trip worth its planning.
constexpr int kKeysPerStatement = 500;

}  // namespace

CReadAhead::CReadAhead(const ConnectionPtr& conn) : m_conn(conn) {
  if (!m_conn) return;
  const QMutexLocker locker(&g_readersLock);
  Readers()[m_conn.get()] = this;
  ++g_readers;
}

CReadAhead::~CReadAhead() {
  if (!m_conn) return;
  const QMutexLocker locker(&g_readersLock);
  const auto it = Readers().find(m_conn.get());
  if (it != Readers().end() && it->second == this) Readers().erase(it);
  --g_readers;
}

void CReadAhead::Read(const ReadAheadStatement& statement, const QList<int>& keys) {
  if (!m_conn || keys.isEmpty()) return;
  const QString mark = QStringLiteral("%1");
  const int places = std::max<int>(1, static_cast<int>(statement.many.count(mark)));
  auto found = std::find_if(m_statements.begin(), m_statements.end(),
                            [&](const Statement& s) { return s.each == statement.each; });
  if (found == m_statements.end()) found = m_statements.insert(m_statements.end(), {statement.each, Rows()});
  Rows& rows = found->rows;
  QList<int> unique;
  QSet<int> seen;
  // Sized once: grown key by key, the set and the chains were rehashed several times a page.
  seen.reserve(keys.size());
  unique.reserve(keys.size());
  rows.byKey.reserve(rows.byKey.size() + keys.size());
  for (const int key : keys)
    if (!seen.contains(key) && !rows.byKey.contains(key)) {
      seen.insert(key);
      unique << key;
    }
  // The keys go in as one bound text each place, a list that the statement unpacks: one
  // statement text for any number of keys (prepared once), and one value to bind instead of
  // hundreds, each of which costs the driver more than the row it finds.
  const bool postgres = m_conn->GetBackend() == Backend::PostgreSQL;
  QString sql = statement.many;
  if (postgres) {
    // On PostgreSQL the list is an array that the key is compared with (= ANY), which its index
    // serves whatever the plan. After a few runs the server keeps one generic plan for a statement
    // prepared on the connection, made without the array's length; for IN (SELECT unnest(...))
    // that plan joined the whole table (30 ms against half a millisecond for a hundred keys of
    // 150,000 nutrient rows).
    static const QRegularExpression inList(QStringLiteral("\\bIN\\s*\\(\\s*%1\\s*\\)"),
                                           QRegularExpression::CaseInsensitiveOption);
    sql.replace(inList, QStringLiteral("= ANY (CAST(? AS integer[]))"));
    sql.replace(mark, QStringLiteral("SELECT unnest(CAST(? AS integer[]))"));
  } else {
    sql.replace(mark, QStringLiteral("SELECT value FROM json_each(?)"));
  }
  const QString op = QStringLiteral("ExecuteSQLwithResults");
  for (qsizetype first = 0; first < unique.size(); first += kKeysPerStatement) {
    const QList<int> part = unique.mid(first, kKeysPerStatement);
    const QString list = BoundNumberList(m_conn->GetBackend(), part);
    // A row read: its key first, then the columns of `each`, moved into the block. The part's
    // keys had no chain before (see `unique`): a key with one now was found.
    const auto take = [&](QVariant* values) {
      const int key = values[0].toInt();
      rows.AddRow(key);
      for (int i = 1; i <= rows.Width(); ++i) rows.cells << std::move(values[i]);
    };
    const auto name = [&](const QStringList& names) {
      if (rows.columns.names.isEmpty()) rows.columns = ColumnNames(names.mid(1));
    };
    if (postgres) {
      const RecordsetPtr rs = QueryRecordset(m_conn, sql, QVariantList(places, list));
      QStringList names;
      for (int i = 0; i < rs->FieldCount(); ++i) names << rs->FieldName(i);
      name(names);
      QVector<QVariant> values(rs->FieldCount());
      for (; !rs->IsEOF(); rs->MoveNext()) {
        for (int i = 0; i < rs->FieldCount(); ++i) values[i] = rs->Value(i);
        take(values.data());
      }
    } else {
      // Each cell goes from the library's statement straight into the block (no row of values
      // in between to move out of); the key is read as take reads it.
      m_conn->StepSqliteRows(op, sql, QVariantList(places, list), name, [&](sqlite3_stmt* st) {
        const int key = sqlite3_column_type(st, 0) == SQLITE_INTEGER ? static_cast<int>(sqlite3_column_int64(st, 0))
                                                                     : SqliteColumnValue(st, 0).toInt();
        rows.AddRow(key);
        for (int i = 1; i <= rows.Width(); ++i) rows.cells.emplaceBack(SqliteColumnValue(st, i));
      });
    }
    for (const int key : part) {
      if (rows.byKey.contains(key)) continue;
      rows.byKey[key];  // a key without rows is answered too
      if (statement.whenNone.isEmpty()) continue;
      rows.AddRow(key);
      for (int i = 0; i < rows.Width(); ++i) rows.cells << statement.whenNone.value(i);
    }
  }
}

QList<int> CReadAhead::Values(const ReadAheadStatement& statement, const QString& column) const {
  QList<int> values;
  const Rows* it = Find(statement.each);
  if (!it) return values;
  qsizetype index = 0;
  const QStringList& names = it->columns.names;
  while (index < names.size() && names.at(index).compare(column, Qt::CaseInsensitive) != 0) ++index;
  if (index == names.size()) return values;
  QSet<int> seen;
  for (const Chain& chain : it->byKey)
    for (int row = chain.first; row >= 0; row = it->next.at(row)) {
      const QVariant& value = it->cells.at(static_cast<qsizetype>(row) * it->Width() + index);
      bool ok = false;
      const int number = value.toInt(&ok);
      if (value.isNull() || !ok || seen.contains(number)) continue;
      seen.insert(number);
      values << number;
    }
  return values;
}

void CReadAhead::Clear() { m_statements.clear(); }

const CReadAhead::Rows* CReadAhead::Find(const QString& sql) const {
  for (const Statement& statement : m_statements)
    if (statement.each.size() == sql.size() && statement.each == sql) return &statement.rows;
  return nullptr;
}

bool CReadAhead::Answer(const QString& sql, const QVariantList& params, CRecordset& rs) const {
  if (params.isEmpty()) return false;
  const Rows* it = Find(sql);
  if (!it) return false;
  bool ok = false;
  const int key = params.first().toInt(&ok);
  if (!ok) return false;
  for (const QVariant& value : params)
    if (value != params.first()) return false;
  const auto chain = it->byKey.constFind(key);
  if (chain == it->byKey.constEnd()) return false;
  QVarLengthArray<int, 64> rows;
  for (int row = chain->first; row >= 0; row = it->next.at(row)) rows.append(row);
  rs.Load(it->columns, it->cells, std::span<const int>(rows.data(), static_cast<size_t>(rows.size())));
  return true;
}

void CReadAhead::Rows::AddRow(int key) {
  const int row = RowCount();
  next.append(-1);
  Chain& chain = byKey[key];
  if (chain.last >= 0)
    next[chain.last] = row;
  else
    chain.first = row;
  chain.last = row;
}

bool AnswerReadAhead(CConnection& conn, const QString& sql, const QVariantList& params, CRecordset& rs) {
  if (g_readers.load(std::memory_order_relaxed) == 0) return false;
  const CReadAhead* reader = nullptr;
  {
    const QMutexLocker locker(&g_readersLock);
    const auto it = Readers().find(&conn);
    if (it == Readers().end()) return false;
    reader = it->second;
  }
  return reader->Answer(sql, params, rs);
}

}  // namespace daxLayer
