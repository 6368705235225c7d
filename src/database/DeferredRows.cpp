/*
 * Collects rows in memory, grouped by table and column list, until Flush writes each group through
 * a bulk insert in the order the groups were first added. Each group holds its values in one flat
 * list, so the column count is the step from row to row, and Pending counts values, not rows. Here
 * and DropSince take back what was added after a point. The free functions look for repeated keys
 * and insert rows at once.
 */
#include "database/DeferredRows.h"

#include <QSet>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "database/DaxBulkInsert.h"
#include "database/DaxConnection.h"
#include "database/DaxException.h"

namespace daxLayer {

CDeferredRows::CDeferredRows(ConnectionPtr conn) : Conn(std::move(conn)) {}

// Does not flush: rows still waiting are discarded with the object.
CDeferredRows::~CDeferredRows() = default;

void CDeferredRows::Add(const QString& table, const QStringList& columns, const QVector<QVariantList>& rows) {
  if (rows.isEmpty()) return;
  Table* target = nullptr;
  // The same columns in another order make a group of their own, since values are found by
  // position.
  for (Table& t : Tables)
    if (t.Name == table && t.Columns == columns) target = &t;
  if (!target) {
    Tables.push_back({table, columns, {}});
    target = &Tables.back();
  }
  for (const QVariantList& row : rows) {
    // A row of another length would shift every later row in the flat list.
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
    // A group added after the mark has no entry and keeps nothing; the minimum covers one flushed
    // since. With mark [6] and sizes [10, 4], 6 and 0 values stay and Pending falls by 8.
    const qsizetype keep = std::min(i < mark.size() ? mark[i] : 0, Tables[i].Values.size());
    Pending -= Tables[i].Values.size() - keep;
    Tables[i].Values.resize(keep);
  }
}

void CDeferredRows::ReplaceValues(const QString& table, const QString& column, const QHash<qint64, qint64>& with) {
  if (with.isEmpty()) return;
  for (Table& t : Tables) {
    const qsizetype at = t.Columns.indexOf(column);
    if (t.Name != table || at < 0) continue;
    const qsizetype width = t.Columns.size();
    // With three columns and the wanted one at 1, this visits 1, 4, 7. Each value is looked up
    // once, so a replacement is not itself replaced.
    for (qsizetype i = at; i < t.Values.size(); i += width) {
      const auto it = with.constFind(t.Values[i].toLongLong());
      if (it != with.constEnd()) t.Values[i] = *it;
    }
  }
}

void CDeferredRows::Flush() {
  for (Table& t : Tables) {
    if (t.Values.isEmpty()) continue;
    CBulkInsert bulk(Conn, t.Name, t.Columns);
    const qsizetype width = t.Columns.size();
    for (qsizetype at = 0; at < t.Values.size(); at += width) bulk.AddRow(t.Values.mid(at, width));
    bulk.Finish();
    // Reached only after Finish succeeds: if it throws, this group and the later ones keep their
    // rows and their share of Pending.
    Pending -= t.Values.size();
    t.Values = QVariantList();
  }
}

namespace {
// The value as a whole number when it is one whose text is its decimal digits.
std::optional<qint64> WholeNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
      if (value.isNull()) return std::nullopt;
      return value.toLongLong();
    default:
      return std::nullopt;
  }
}
}  // namespace

bool RowsRepeatKey(const QVector<QVariantList>& rows, int keyColumns) {
  if (keyColumns <= 0 || rows.size() < 2) return false;
  // An item's rows are keyed by whole numbers, whose texts are equal exactly when they are: they
  // are compared as numbers, without a text for each.
  if (keyColumns <= 2) {
    std::vector<std::pair<qint64, qint64>> keys;
    keys.reserve(static_cast<size_t>(rows.size()));
    for (const QVariantList& row : rows) {
      const std::optional<qint64> first = WholeNumber(row[0]);
      const std::optional<qint64> second = keyColumns == 2 ? WholeNumber(row[1]) : std::optional<qint64>(0);
      // Leaves keys shorter than rows, which sends the whole check to the text comparison below.
      if (!first || !second) break;
      keys.emplace_back(*first, *second);
    }
    if (keys.size() == static_cast<size_t>(rows.size())) {
      std::sort(keys.begin(), keys.end());
      return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
    }
  }
  QSet<QString> seen;
  for (const QVariantList& row : rows) {
    QString key;
    // The separator keeps ("1", "23") and ("12", "3") apart.
    for (int c = 0; c < keyColumns; ++c) key += row[c].toString() + QLatin1Char('\x1f');
    if (seen.contains(key)) return true;
    seen.insert(key);
  }
  return false;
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
      // Puts the error list back as it was before the bulk attempt; every row is then sent again
      // from the first, and a failure in one reaches the caller.
      conn->Errors() = errors;
    }
  }
  for (const QVariantList& row : rows) one(row);
}

}  // namespace daxLayer
