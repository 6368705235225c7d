#include "food/BaseFoodProcedures.h"

#include <mutex>

#include "database/DaxLayer.h"
#include "food/BaseFoodReadAhead.h"

namespace basefood {

namespace {

// spRET_BaseFood @intPK: the BaseFoodName row of the key (none for an unknown key) with its
// user code, memo and common name (NULL where the item has none).
daxLayer::RecordsetPtr BaseFoodRow(daxLayer::CCommand& command) {
  const int key = command.IntParameterValue(QStringLiteral("intPK"), -1);
  return daxLayer::QueryRecordset(command.ActiveConnection(), MainRowStatement().each, {key});
}

// spRET_BaseFoodProperties @intPK: one row per yield that has a cost or a cooked yield, in
// yield order. A yield without a cooked-yield row reads 100 % cooked yield and no refuse (the
// default), one without a cost row reads NULL cost columns.
daxLayer::RecordsetPtr BaseFoodProperties(daxLayer::CCommand& command) {
  const int key = command.IntParameterValue(QStringLiteral("intPK"), -1);
  return daxLayer::QueryRecordset(command.ActiveConnection(), PropertiesStatement().each, {key, key, key, key});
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
