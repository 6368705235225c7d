#include "food/BaseFoodProcedures.h"

#include <mutex>

#include "database/DaxLayer.h"

namespace basefood {

namespace {

// spRET_BaseFood @intPK: the BaseFoodName row of the key (none for an unknown key) with its
// user code, memo and common name (NULL where the item has none).
daxLayer::RecordsetPtr BaseFoodRow(daxLayer::CCommand& command) {
  const int key = command.IntParameterValue(QStringLiteral("intPK"), -1);
  return daxLayer::QueryRecordset(
      command.ActiveConnection(),
      QStringLiteral("SELECT n.PrimaryKey, n.Description AS Name, n.NutrientRefNum, n.ProductKey, n.SupplierKey, "
                     "n.Type AS BaseFoodType, n.TarqCode, n.USDACode, u.UserCode, m.Memo, n.CreateDate, n.ModifyDate, "
                     "n.OwnerId, c.CommonName, n.IngStmtKey FROM BaseFoodName n "
                     "LEFT JOIN BaseFoodUserCode u ON u.PrimaryKey = n.PrimaryKey "
                     "LEFT JOIN BaseFoodMemo m ON m.PrimaryKey = n.PrimaryKey "
                     "LEFT JOIN BaseFoodCommonNameBridge b ON b.PrimaryKey = n.PrimaryKey "
                     "LEFT JOIN BaseFoodCommonName c ON c.CommonNameKey = b.CommonNameKey "
                     "WHERE n.PrimaryKey = ?"),
      {key});
}

// spRET_BaseFoodProperties @intPK: one row per yield that has a cost or a cooked yield, in
// yield order. A yield without a cooked-yield row reads 100 % cooked yield and no refuse (the
// default), one without a cost row reads NULL cost columns.
daxLayer::RecordsetPtr BaseFoodProperties(daxLayer::CCommand& command) {
  const int key = command.IntParameterValue(QStringLiteral("intPK"), -1);
  return daxLayer::QueryRecordset(
      command.ActiveConnection(),
      QStringLiteral("SELECT y.YieldKey, COALESCE(cy.PercentRefuse, 0) AS PercentRefuse, "
                     "COALESCE(cy.CookedYield, 100) AS CookedYield, c.Cost, c.Quantity, c.MeasureKey FROM "
                     "(SELECT YieldKey FROM BaseFoodCost WHERE PrimaryKey = ? "
                     "UNION SELECT YieldKey FROM BaseFoodCookedYield WHERE PrimaryKey = ?) y "
                     "LEFT JOIN BaseFoodCookedYield cy ON cy.PrimaryKey = ? AND cy.YieldKey = y.YieldKey "
                     "LEFT JOIN BaseFoodCost c ON c.PrimaryKey = ? AND c.YieldKey = y.YieldKey "
                     "ORDER BY y.YieldKey"),
      {key, key, key, key});
}

}  // namespace

void RegisterBaseFoodProcedures() {
  static std::once_flag once;
  std::call_once(once, [] {
    daxLayer::RegisterProcedure(QStringLiteral("spRET_BaseFood"), BaseFoodRow);
    daxLayer::RegisterProcedure(QStringLiteral("spRET_BaseFoodProperties"), BaseFoodProperties);
  });
}

}  // namespace basefood
