// The duplicate-check and items-used procedures.
#include <QStringList>

#include "database/DaxLayer.h"
#include "database/PersistDetail.h"

namespace CPersist {
using daxLayer::CCommand;
using daxLayer::RecordsetPtr;

namespace {

// Sets the outputs of the item found in the first row of rs, or @intPK -1 when it has none.
void SetFoundOutputs(CCommand& cmd, const RecordsetPtr& rs, bool withName) {
  if (rs->RecordCount() == 0) {
    cmd.SetParameterValue(QStringLiteral("@intPK"), -1);
    return;
  }
  const QVariant tarqCode = rs->Value(QStringLiteral("TarqCode"));
  const QVariant type = rs->Value(QStringLiteral("Type"));
  cmd.SetParameterValue(QStringLiteral("@intPK"), rs->Value(QStringLiteral("PrimaryKey")).toInt());
  cmd.SetParameterValue(QStringLiteral("@intEC"), tarqCode.isNull() ? -1 : tarqCode.toInt());
  cmd.SetParameterValue(QStringLiteral("@intType"),
                        type.isNull() ? QVariant(static_cast<short>(-1)) : QVariant(static_cast<short>(type.toInt())));
  cmd.SetParameterValue(QStringLiteral("@dtCreate"), rs->Value(QStringLiteral("CreateDate")));
  cmd.SetParameterValue(QStringLiteral("@dtMod"), rs->Value(QStringLiteral("ModifyDate")));
  if (withName) cmd.SetParameterValue(QStringLiteral("@strName"), rs->Value(QStringLiteral("Description")).toString());
}

// spRET_SEARCH_DupeNameCheck (@strName, @iSupp, @iPC; out @intPK, @intEC, @intType,
// @dtCreate, @dtMod, @intCount). Same item: a BaseFoodName row whose Description equals the name
// without regard to case (ci(Description) = ci(@strName)) and whose supplier and product are the
// given ones, where a missing or negative stored key counts as 0 ("none", as the caller sends
// -1). The outputs describe the row of the lowest key; @intPK -1 when there is none. @intCount
// is the number of such rows.
RecordsetPtr DupeNameCheck(CCommand& cmd) {
  auto rs = daxLayer::QueryRecordset(
      cmd.ActiveConnection(),
      QStringLiteral("SELECT PrimaryKey, TarqCode, Type, CreateDate, ModifyDate FROM BaseFoodName "
                     "WHERE ci(Description) = ci(?) "
                     "AND (CASE WHEN SupplierKey IS NULL OR SupplierKey < 0 THEN 0 ELSE SupplierKey END) = ? "
                     "AND (CASE WHEN ProductKey IS NULL OR ProductKey < 0 THEN 0 ELSE ProductKey END) = ? "
                     "ORDER BY PrimaryKey"),
      {cmd.ParameterValue(QStringLiteral("@strName")).toString(), cmd.ParameterValue(QStringLiteral("@iSupp")).toInt(),
       cmd.ParameterValue(QStringLiteral("@iPC")).toInt()});
  SetFoundOutputs(cmd, rs, false);
  cmd.SetParameterValue(QStringLiteral("@intCount"), rs->RecordCount());
  return nullptr;
}

// spRET_SEARCH_DupePKCheck (@iPK; out @intPK, @intEC, @strName, @intType, @dtCreate, @dtMod):
// the BaseFoodName row of that primary key; @intPK -1 when there is none.
RecordsetPtr DupePKCheck(CCommand& cmd) {
  auto rs = daxLayer::QueryRecordset(
      cmd.ActiveConnection(),
      QStringLiteral("SELECT PrimaryKey, TarqCode, Description, Type, CreateDate, ModifyDate FROM BaseFoodName "
                     "WHERE PrimaryKey = ?"),
      {cmd.ParameterValue(QStringLiteral("@iPK")).toInt()});
  SetFoundOutputs(cmd, rs, true);
  return nullptr;
}

// The keys of the stored items that use an item, for an item condition ("= ?" or an IN list)
// whose values are bound once per branch. An item is used by:
//   - the recipes that hold it (RecipeItem.RecipeKey);
//   - the persons whose diet log holds it in a meal (DietLogItem -> IntakeItem -> MealItem; a
//     person's diet log carries the person's key);
//   - the menu plans that hold it (MenuPlanMealItem.MenuPlanKey);
//   - the labels that show it (LabelItem.LabelKey by BaseFoodKey);
//   - the retired items it stands in for as substitute (BaseFoodSubstitutions).
struct UsersQuery {
  QString sql;
  int branches = 0;
};
UsersQuery UsersOf(const QString& itemCondition) {
  const QStringList branches{
      QStringLiteral("SELECT RecipeKey FROM RecipeItem WHERE ItemKey %1"),
      QStringLiteral("SELECT dli.DietLogKey FROM DietLogItem dli JOIN IntakeItem ii ON ii.IntakeKey = dli.IntakeKey "
                     "JOIN MealItem mi ON mi.MealKey = ii.MealKey WHERE mi.ItemKey %1"),
      QStringLiteral("SELECT MenuPlanKey FROM MenuPlanMealItem WHERE ItemKey %1"),
      QStringLiteral("SELECT LabelKey FROM LabelItem WHERE BaseFoodKey %1"),
      QStringLiteral("SELECT RetiredPrimaryKey FROM BaseFoodSubstitutions WHERE SubstitutePrimaryKey %1"),
  };
  QStringList parts;
  for (const QString& b : branches) parts << b.arg(itemCondition);
  return {QStringLiteral("SELECT PrimaryKey, Name FROM vw_BaseFoodSearch WHERE PrimaryKey IN (%1) "
                         "ORDER BY ci(Name), PrimaryKey")
              .arg(parts.join(QStringLiteral(" UNION "))),
          static_cast<int>(branches.size())};
}

// spRET_SEARCH_ItemsUsed_PKID (@iPKID): the items (PrimaryKey, Name) that use the item of
// that key, by the rules of UsersOf, ordered by name.
RecordsetPtr ItemsUsedPKID(CCommand& cmd) {
  const UsersQuery q = UsersOf(QStringLiteral("= ?"));
  QVariantList values;
  for (int i = 0; i < q.branches; ++i) values << cmd.ParameterValue(QStringLiteral("@iPKID")).toInt();
  return daxLayer::QueryRecordset(cmd.ActiveConnection(), q.sql, values);
}

// spRET_SEARCH_ItemsUsed_TEXT (@strCrit1 .. @strCrit4): the items that use an item whose name
// (BaseFoodName.Description) contains every non-empty criterion, without regard to case; the
// criteria are plain text ('%' and '_' match themselves). No criterion: no rows.
RecordsetPtr ItemsUsedText(CCommand& cmd) {
  QStringList conditions;
  QVariantList patterns;
  for (const char* name : {"@strCrit1", "@strCrit2", "@strCrit3", "@strCrit4"}) {
    const QString word = cmd.ParameterValue(QString::fromLatin1(name)).toString().trimmed();
    if (word.isEmpty()) continue;
    conditions << QStringLiteral("ci(Description) LIKE ci(?) ESCAPE '%1'").arg(detail::kLikeEscape);
    patterns << QStringLiteral("%") + detail::EscapeLike(word) + QStringLiteral("%");
  }
  if (conditions.isEmpty()) conditions << QStringLiteral("1 = 0");
  const UsersQuery q = UsersOf(QStringLiteral("IN (SELECT PrimaryKey FROM BaseFoodName WHERE %1)")
                                   .arg(conditions.join(QStringLiteral(" AND "))));
  QVariantList values;
  for (int i = 0; i < q.branches; ++i) values << patterns;
  return daxLayer::QueryRecordset(cmd.ActiveConnection(), q.sql, values);
}

}  // namespace

namespace detail {
void RegisterSearchProcedures() {
  daxLayer::RegisterProcedure(QStringLiteral("spRET_SEARCH_DupeNameCheck"), &DupeNameCheck);
  daxLayer::RegisterProcedure(QStringLiteral("spRET_SEARCH_DupePKCheck"), &DupePKCheck);
  daxLayer::RegisterProcedure(QStringLiteral("spRET_SEARCH_ItemsUsed_PKID"), &ItemsUsedPKID);
  daxLayer::RegisterProcedure(QStringLiteral("spRET_SEARCH_ItemsUsed_TEXT"), &ItemsUsedText);
}
}  // namespace detail

}  // namespace CPersist
