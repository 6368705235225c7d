#include "database/DeferredRows.h"

#include <algorithm>
#include <utility>

#include "database/DaxBulkInsert.h"
#include "database/DaxException.h"

namespace daxLayer {
namespace {
// The gathering open on this thread and the connection it belongs to, and the run whose
// lookups are remembered (still so while a unit writes its rows at once).
thread_local CDeferredRows* t_open = nullptr;
thread_local const CConnection* t_openConn = nullptr;
thread_local CDeferredRows* t_remembering = nullptr;
// Lookups of one kind a flush keeps remembering.
constexpr qsizetype kRememberedLookups = 20000;
}  // namespace

CDeferredRows::CDeferredRows(ConnectionPtr conn) : Conn(std::move(conn)) {}

CDeferredRows::~CDeferredRows() {
  if (t_open == this) {
    t_open = nullptr;
    t_openConn = nullptr;
  }
  if (t_remembering == this) t_remembering = nullptr;
}

CDeferredRows::Gathering::Gathering(CDeferredRows* rows) : Previous(t_open), PreviousRemembering(t_remembering) {
  t_open = rows;
  t_openConn = rows ? rows->Conn.get() : nullptr;
  if (rows) t_remembering = rows;
}

CDeferredRows::Gathering::~Gathering() {
  t_open = Previous;
  t_openConn = Previous ? Previous->Conn.get() : nullptr;
  t_remembering = PreviousRemembering;
}

CDeferredRows* CDeferredRows::Open(const ConnectionPtr& conn) {
  return t_open && conn && t_openConn == conn.get() ? t_open : nullptr;
}

CDeferredRows* CDeferredRows::Remembering(const ConnectionPtr& conn) {
  return t_remembering && conn && t_remembering->Conn.get() == conn.get() ? t_remembering : nullptr;
}

void CDeferredRows::Add(const QString& table, const QStringList& columns, const QVector<QVariantList>& rows) {
  if (rows.isEmpty()) return;
  Table* target = nullptr;
  for (Table& t : Tables)
    if (t.Name == table && t.Columns == columns) target = &t;
  if (!target) {
    Tables.push_back({table, columns, {}});
    target = &Tables.back();
  }
  for (const QVariantList& row : rows) {
    if (row.size() != columns.size())
      throw CAPIException(MessageText(QStringLiteral("BulkInsert")),
                          QStringLiteral("A row of %1 values for %2 columns of table %3.")
                              .arg(row.size())
                              .arg(columns.size())
                              .arg(table));
    target->Values += row;
    Pending += row.size();
  }
}

CDeferredRows::Mark CDeferredRows::Here() const {
  Mark mark;
  mark.reserve(Tables.size());
  for (const Table& t : Tables) mark.push_back(t.Values.size());
  return mark;
}

void CDeferredRows::DropSince(const Mark& mark) {
  for (qsizetype i = 0; i < Tables.size(); ++i) {
    const qsizetype keep = std::min(i < mark.size() ? mark[i] : 0, Tables[i].Values.size());
    Pending -= Tables[i].Values.size() - keep;
    Tables[i].Values.resize(keep);
  }
  Lookups.clear();
}

void CDeferredRows::Flush() {
  for (Table& t : Tables) {
    if (t.Values.isEmpty()) continue;
    CBulkInsert bulk(Conn, t.Name, t.Columns);
    const qsizetype width = t.Columns.size();
    for (qsizetype at = 0; at < t.Values.size(); at += width) bulk.AddRow(t.Values.mid(at, width));
    bulk.Finish();
    Pending -= t.Values.size();
    t.Values = QVariantList();
  }
  // A long run's lookups of words seen once would only grow: the many are forgotten here.
  for (QHash<QString, QVariant>& known : Lookups)
    if (known.size() > kRememberedLookups) known.clear();
}

void WriteRowsOf(const ConnectionPtr& conn, const QString& table, const QStringList& columns,
                 const QVector<QVariantList>& rows) {
  if (rows.isEmpty()) return;
  if (CDeferredRows* open = CDeferredRows::Open(conn))
    open->Add(table, columns, rows);
  else
    BulkInsert(conn, table, columns, rows);
}

void InsertRows(const ConnectionPtr& conn, const QString& table, const QStringList& columns,
                const QVector<QVariantList>& rows, const std::function<void(const QVariantList& row)>& one) {
  constexpr qsizetype kFewRows = 3;
  if (rows.size() > kFewRows) {
    const QList<ProviderError> errors = conn->Errors();
    try {
      BulkInsert(conn, table, columns, rows);
      return;
    } catch (const CAPIException&) {
      conn->Errors() = errors;
    }
  }
  for (const QVariantList& row : rows) one(row);
}

}  // namespace daxLayer
