/*
 * Builds one counting query for the chosen list kind and copies its rows into the caller's list.
 * The kind picks both the SQL text and the bound values, so the two must change together. The
 * query runs inside RunPersist, while an unknown kind is refused before the database is touched.
 */
#include "database/PersistReplaceContainers.h"

#include "database/DaxLayer.h"
#include "database/PersistError.h"

namespace CPersist {

int GetReplacementContainers(const daxLayer::ConnectionPtr& conn, const SearchReplaceItem& oldItem,
                             const SearchReplaceItem& newItem, int listKind,
                             std::vector<ReplacementContainer>& containers, QString& errorText) {
  QString sql;
  QVariantList values{oldItem.Key, oldItem.YieldKey};
  if (listKind == 2) {
    sql = QStringLiteral(
        "SELECT RecipeKey AS ContainerKey, RecipeKey AS OwnerKey, COUNT(*) AS Uses FROM RecipeItem "
        "WHERE ItemKey=? AND ItemYieldKey=? AND RecipeKey<>? GROUP BY RecipeKey ORDER BY RecipeKey");
    values << newItem.Key;
  } else if (listKind == 7) {
    // The count is a subquery over MealItem alone, so the joins cannot multiply it: a meal with 2
    // matching rows, logged by two persons, gives two rows with Uses 2 each.
    sql = QStringLiteral(
        "SELECT DISTINCT m.MealKey AS ContainerKey, d.DietLogKey AS OwnerKey, "
        "(SELECT COUNT(*) FROM MealItem c WHERE c.MealKey=m.MealKey AND c.ItemKey=? AND c.ItemYieldKey=?) AS Uses "
        "FROM (SELECT DISTINCT MealKey FROM MealItem WHERE ItemKey=? AND ItemYieldKey=?) m "
        "JOIN IntakeItem i ON i.MealKey=m.MealKey JOIN DietLogItem d ON d.IntakeKey=i.IntakeKey "
        "ORDER BY ContainerKey, OwnerKey");
    values = {oldItem.Key, oldItem.YieldKey, oldItem.Key, oldItem.YieldKey};
  } else {
    errorText += QStringLiteral("No search and replace for list kind %1.").arg(listKind);
    return 1;
  }
  return daxLayer::RunPersist(conn, errorText, {.tag = " GetReplacementContainers"}, [&] {
    auto rs = daxLayer::ExecuteSQLwithResults(conn, sql, values);
    for (; !rs->IsEOF(); rs->MoveNext()) {
      ReplacementContainer c;
      daxLayer::GetField(rs, QStringLiteral("ContainerKey"), c.ContainerKey, -1);
      daxLayer::GetField(rs, QStringLiteral("OwnerKey"), c.OwnerKey, -1);
      daxLayer::GetField(rs, QStringLiteral("Uses"), c.Uses, 0);
      // Entries are appended, so what the list held before the call stays in it.
      containers.push_back(c);
    }
  });
}

}  // namespace CPersist
