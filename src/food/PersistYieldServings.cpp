/*
 * Runs one query over the food measures, joined to their items and yields, and copies its rows
 * into plain structs in the query's order. The two question marks are filled by position, the
 * recipe type first and the serving key second, so the parameter list has to follow the order of
 * the SQL text.
 */
#include "food/PersistYieldServings.h"

#include "database/DaxFields.h"
#include "database/DaxRecordset.h"
#include "food/ObjectTypes.h"
#include "food/QuantityMeasure.h"

namespace yieldservings {

std::vector<FurtherYieldServing> FindFurtherYieldServingsOfOne(const daxLayer::ConnectionPtr& conn) {
  // The rows IsProgramMadeServing takes for the program's serving, at a yield other than the
  // base one, of recipes.
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn,
      QStringLiteral("SELECT b.PrimaryKey, b.Description, m.YieldKey, y.Name FROM BaseFoodMeasure m "
                     "JOIN BaseFoodName b ON b.PrimaryKey = m.PrimaryKey "
                     "LEFT JOIN UYieldInfo y ON y.YieldKey = m.YieldKey "
                     "WHERE b.Type = ? AND m.MeasureKey = ? AND m.YieldKey <> 1 AND m.Quantity = 1 "
                     "AND (m.Weight IS NULL OR m.Weight < 0) AND m.UserAdded <> 0 "
                     "ORDER BY b.Description, b.PrimaryKey, m.YieldKey"),
      {static_cast<int>(ObjRecipe), CQuantityMeasure::kServingKey});
  std::vector<FurtherYieldServing> found;
  for (; !rs->IsEOF(); rs->MoveNext()) {
    FurtherYieldServing serving;
    daxLayer::GetField(rs, QStringLiteral("PrimaryKey"), serving.recipeKey, -1);
    daxLayer::GetField(rs, QStringLiteral("Description"), serving.recipe, QString());
    daxLayer::GetField(rs, QStringLiteral("YieldKey"), serving.yieldKey, -1);
    // The left join lets through a measure whose yield key has no yield record. Its name is then
    // null, and the empty string is the fallback for it.
    daxLayer::GetField(rs, QStringLiteral("Name"), serving.yield, QString());
    found.push_back(serving);
  }
  return found;
}

}  // namespace yieldservings
