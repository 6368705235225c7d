/*
 * Reads single facts about base foods and groups, deletes a group, and swaps one item for another
 * in recipe or meal rows. Apart from GroupName, which lets exceptions through, the public
 * functions do their database work inside RunPersist, which turns an exception into a result code
 * and error text. The replacement functions share ListTableOf, which turns a list kind into the
 * table and column names put into their SQL. SearchAndReplace calls CheckCircularReference inside
 * its transaction and updates only when that answers 1.
 */
#include "database/PersistBaseFood.h"

#include <QSet>
#include <QVector>

#include "database/DaxLayer.h"
#include "database/PersistDetail.h"
#include "database/PersistSecurity.h"

namespace CPersist {
using daxLayer::ConnectionPtr;
using daxLayer::GetField;
using daxLayer::RunPersist;

namespace {

const QString kCircular = QStringLiteral("This search and replace function would create a circular reference.");

// The container name stays empty for menu plans, which are only counted; SQL that names the
// container must therefore never be built for them.
struct ListTable {
  QString table;
  QString container;
};

// The item table and its container column of a list kind; false for another kind.
bool ListTableOf(int listKind, bool withMenuPlans, ListTable& out) {
  // The cycle walk and the update pass false for withMenuPlans, because both may put the container
  // column into their SQL. Only the count passes true.
  switch (listKind) {
    case 2:
      out = {QStringLiteral("RecipeItem"), QStringLiteral("RecipeKey")};
      return true;
    case 7:
      out = {QStringLiteral("MealItem"), QStringLiteral("MealKey")};
      return true;
    case 4:
      if (!withMenuPlans) return false;
      out = {QStringLiteral("MenuPlanMealItem"), QString()};
      return true;
    default:
      return false;
  }
}

daxLayer::RecordsetPtr NameRow(const ConnectionPtr& conn, int key) {
  return daxLayer::SelectFromTable(conn, key, QStringLiteral("BaseFoodName"), QStringLiteral("PrimaryKey"),
                                   daxLayer::adLockOptimistic);
}

}  // namespace

int GetBaseFoodModifyDate(const ConnectionPtr& conn, int key, SYSTEMTIME& modifyDate, QString& description,
                          QString& errorText) {
  return RunPersist(conn, errorText, {.tag = " CPersist::GetBaseFoodModifyDate ", .readsOnly = true}, [&] {
    auto rs = NameRow(conn, key);
    description.clear();
    if (rs->RecordCount() != 1) return;
    GetField(rs, QStringLiteral("ModifyDate"), modifyDate);
    GetField(rs, QStringLiteral("Description"), description, QString());
  });
}

int ReadItemStamp(const ConnectionPtr& conn, int key, QString& stamp, QString& errorText, bool holdRow) {
  // Holding the row takes a lock, so the call is declared as only reading just when holdRow is
  // false.
  return RunPersist(conn, errorText, {.tag = " CPersist::ReadItemStamp ", .readsOnly = !holdRow}, [&] {
    const bool postgres = conn->GetBackend() == daxLayer::Backend::PostgreSQL;
    // In PostgreSQL, * leaves out system columns, so xmin has to be selected by name. On SQLite
    // the stamp rests on the column values alone.
    QString sql =
        postgres ? QStringLiteral("SELECT CAST(xmin AS TEXT) AS RowVersion, * FROM BaseFoodName WHERE PrimaryKey = ?")
                 : QStringLiteral("SELECT * FROM BaseFoodName WHERE PrimaryKey = ?");
    if (postgres && holdRow) sql += QStringLiteral(" FOR UPDATE");
    auto rs = daxLayer::ExecuteSQLwithResults(conn, sql, {key});
    QStringList values;
    for (; !rs->IsEOF(); rs->MoveNext()) {
      for (int i = 0; i < rs->FieldCount(); ++i) {
        const QVariant value = rs->Value(i);
        // A NULL apart from an empty text.
        values << (value.isNull() ? QStringLiteral("\\N") : value.toString());
      }
    }
    // The separator keeps neighbouring values apart: without it "ab", "c" and "a", "bc" would give
    // the same stamp. With no row the list is empty and so is the stamp.
    stamp = values.join(QLatin1Char('\x1f'));
  });
}

int GetBaseFoodInfo(const ConnectionPtr& conn, int key, BaseFoodInfoRecord& info, QString& errorText) {
  return RunPersist(conn, errorText, {.tag = " CPersist::GetBaseFoodModifyDate "}, [&] {
    auto rs = NameRow(conn, key);
    if (rs->RecordCount() != 1) return;
    // Filled aside and copied at the end, so an exception midway leaves the caller's record as it
    // was.
    BaseFoodInfoRecord read;
    GetField(rs, QStringLiteral("Description"), read.Description, QString());
    GetField(rs, QStringLiteral("TarqCode"), read.TarqCode, -1);
    GetField(rs, QStringLiteral("ModifyDate"), read.ModifyDate);
    GetField(rs, QStringLiteral("CreateDate"), read.CreateDate);
    info = read;
  });
}

int GetDatabaseUserName(const ConnectionPtr& conn, QString& loginName, QString& errorText) {
  return RunPersist(conn, errorText, {.tag = " CPersist::GetDatabaseUserName "}, [&] {
    if (!conn) throw daxLayer::CAPIException(QStringLiteral("Database Connection pointer = NULL"));
    loginName = conn->LoginName();
  });
}

std::optional<QString> GroupName(const ConnectionPtr& conn, int groupKey) {
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn, QStringLiteral("SELECT Name FROM UBaseFoodGroupInfo WHERE GroupKey = ?"), {groupKey});
  if (rs->IsEOF()) return std::nullopt;
  // A row whose Name is NULL gives an empty text, not nullopt, so a caller can still tell it from
  // a missing row.
  return rs->Value(0).toString();
}

int DeleteGroupFromDB(const ConnectionPtr& conn, int groupKey, int, QString& errorText) {
  return RunPersist(conn, errorText, {.tag = " DeleteGroupFromDB"}, [&]() -> int {
    // A return in the inner lambda leaves only that lambda, so the refusal travels out through
    // this variable. The subgroup check comes before the first delete, so a refusal has removed
    // nothing.
    int result = 0;
    detail::InOwnTransaction(conn, [&] {
      auto children = daxLayer::ExecuteSQLwithResults(
          conn, QStringLiteral("SELECT ChildKey FROM UBaseFoodGroupTree WHERE ParentKey=?"), {groupKey});
      if (children->RecordCount() > 0) {
        errorText += QStringLiteral("The group has subgroups; delete them first.");
        result = 1;
        return;
      }
      daxLayer::DeleteFromTable(conn, groupKey, QStringLiteral("BaseFoodGroup"), QStringLiteral("GroupKey"));
      DeleteSecurityRowsOfGroup(conn, groupKey);
      // The tree row is found by ChildKey, which is the group's own link to its parent. Links in
      // which it is the parent have been ruled out by the check above.
      const struct {
        const char* table;
        const char* column;
      } rows[] = {
          {"UBaseFoodGroupTree", "ChildKey"}, {"UAllergenText", "GroupKey"}, {"UBaseFoodGroupInfo", "GroupKey"}};
      for (const auto& r : rows)
        daxLayer::DeleteFromTable(conn, groupKey, QString::fromLatin1(r.table), QString::fromLatin1(r.column));
    });
    return result;
  });
}

int GetReplacementCount(const ConnectionPtr& conn, SearchReplaceItem oldItem, SearchReplaceItem newItem,
                        QString& errorText, int& count, int listKind) {
  ListTable list;
  // Answered before RunPersist, so an unsupported list kind gives 1 without adding to the error
  // text.
  if (!ListTableOf(listKind, true, list)) return 1;
  return RunPersist(conn, errorText, {.tag = " GetReplacementCount"}, [&] {
    QString sql =
        QStringLiteral("SELECT COUNT(*) AS ReplaceCount FROM %1 WHERE ItemKey=? AND ItemYieldKey=?").arg(list.table);
    QVariantList values{oldItem.Key, oldItem.YieldKey};
    // A recipe cannot list itself: with old item 5 and new item 9, a row of recipe 9 that holds
    // item 5 is left out of the count. Meals and menu plans have no such condition.
    if (listKind == 2) {
      sql += QStringLiteral(" AND RecipeKey<>?");
      values << newItem.Key;
    }
    auto rs = daxLayer::ExecuteSQLwithResults(conn, sql, values);
    GetField(rs, QStringLiteral("ReplaceCount"), count, 0);
  });
}

int SearchAndReplace(const ConnectionPtr& conn, SearchReplaceItem oldItem, SearchReplaceItem newItem,
                     QString& errorText, int listKind, int containerKey) {
  return RunPersist(conn, errorText, {.tag = " SearchAndReplace"}, [&]() -> int {
    int result = 0;
    detail::InOwnTransaction(conn, [&] {
      ListTable list;
      // The second test runs only after the check has answered 1, and it is also what fills list
      // for the UPDATE below; the order of the two can't be changed without care for the messages.
      if (CheckCircularReference(conn, oldItem.Key, newItem.Key, errorText, listKind) == 0 ||
          !ListTableOf(listKind, false, list)) {
        // A walk that failed also answers 0 but has already appended its own reason, which must
        // not be overwritten by the circular text.
        if (errorText.isEmpty()) errorText = kCircular;
        result = 1;
        return;
      }
      QString sql = QStringLiteral(
                        "UPDATE %1 SET ItemName=?, ItemTarqCode=?, ItemDataType=?, ItemYieldKey=?, ItemKey=? "
                        "WHERE ItemKey=? AND ItemYieldKey=?")
                        .arg(list.table);
      // Values bind by position: five new ones for SET, then the old key and yield for WHERE. Each
      // condition added below must append its value in the same step, or the later placeholders
      // would take the wrong values.
      QVariantList values{newItem.Name, newItem.TarqCode, newItem.DataType, newItem.YieldKey,
                          newItem.Key,  oldItem.Key,      oldItem.YieldKey};
      if (listKind == 2) {
        sql += QStringLiteral(" AND RecipeKey<>?");
        values << newItem.Key;
      }
      // A containerKey of 0 or less adds no condition, so the update reaches every container.
      if (containerKey > 0) {
        sql += QStringLiteral(" AND %1=?").arg(list.container);
        values << containerKey;
      }
      daxLayer::ExecuteSQLnoResults(conn, sql, values);
    });
    return result;
  });
}

// Walks up from the item through every list that contains it; each list is
// visited once, so a cycle already stored ends the walk instead of looping.
int CheckCircularReference(const ConnectionPtr& conn, int itemKey, int replacingKey, QString& errorText, int listKind) {
  ListTable list;
  if (!ListTableOf(listKind, false, list)) return 0;
  // Here 0 is the refusing answer, so a failure is mapped to 0 too: a walk that could not finish
  // must not permit a replacement.
  return RunPersist(conn, errorText, {.tag = " SearchAndReplace", .failure = 0}, [&]() -> int {
    const QString sql = QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE ItemKey=?").arg(list.container, list.table);
    // Example: item 5 is in recipe 7, and recipe 7 is in recipe 9. To replace 5 by 9, the walk
    // takes 5 and finds 7, then takes 7 and finds 9, the replacing key, and answers 0. Yields play
    // no part in the walk, so a container that holds the item under another yield counts as well.
    QSet<int> visited{itemKey};
    QVector<int> pending{itemKey};
    while (!pending.isEmpty()) {
      const int key = pending.takeLast();
      auto rs = daxLayer::ExecuteSQLwithResults(conn, sql, {key});
      for (; !rs->IsEOF(); rs->MoveNext()) {
        int container = -1;
        GetField(rs, list.container, container, -1);
        if (container == replacingKey) return 0;
        if (!visited.contains(container)) {
          visited.insert(container);
          pending << container;
        }
      }
    }
    return 1;
  });
}

int HasSubstitute(const ConnectionPtr& conn, int retiredKey, int& substituteKey, QString& errorText) {
  return RunPersist(conn, errorText, {.tag = " HasSubstitute"}, [&] {
    auto rs = daxLayer::SelectFromTable(conn, retiredKey, QStringLiteral("BaseFoodSubstitutions"),
                                        QStringLiteral("RetiredPrimaryKey"), daxLayer::adLockOptimistic);
    if (rs->RecordCount() == 1) GetField(rs, QStringLiteral("SubstitutePrimaryKey"), substituteKey, -1);
  });
}

}  // namespace CPersist
