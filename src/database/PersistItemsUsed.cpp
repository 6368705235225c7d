/*
 * Answers which stored items depend on a given item, text, nutrient, product, supplier or shared
 * row, by queries that only read. Each function runs its query and the reading of its rows inside
 * a lambda handed to RunPersist, so a failure anywhere in them comes back as the return code. The
 * functions that give a count go through Quietly, which drops the failure text; GetLinesUsingItem
 * and GetItemsOfSharedRows pass the text on and fill a record for each row. Output arguments are
 * written while the lambda runs, so after a failure they may be untouched or partly filled.
 */
#include "database/PersistItemsUsed.h"

#include "database/DaxLayer.h"

namespace CPersist {
using daxLayer::ConnectionPtr;

namespace {

// Where the failure text goes: nowhere, the caller sees the result only.
template <class F>
int Quietly(const ConnectionPtr& conn, F&& body) {
  QString dropped;
  return daxLayer::RunPersist(conn, dropped, {}, std::forward<F>(body));
}

// Moves the recordset on to its end, adding one entry for each row, duplicates included. Both
// callers take RecordCount before this walk.
void AppendNames(const daxLayer::RecordsetPtr& rs, QStringList& names) {
  for (; !rs->IsEOF(); rs->MoveNext()) {
    QString name;
    daxLayer::GetField(rs, QStringLiteral("Name"), name, QString());
    names << name;
  }
}

}  // namespace

// The count is assigned only once the procedure has run, so after a failure it may still hold the
// caller's old value; check the return code first.
int GetItemsUsingItem(const ConnectionPtr& conn, int& count, QStringList& names, int itemKey) {
  return Quietly(conn, [&] {
    auto cmd = daxLayer::GetSPCommand(conn, QStringLiteral("spRET_SEARCH_ItemsUsed_PKID"));
    cmd->AppendParameter(QStringLiteral("@iPKID"), itemKey);
    auto rs = cmd->Execute();
    count = rs->RecordCount();
    AppendNames(rs, names);
  });
}

int GetLinesUsingItem(const ConnectionPtr& conn, int itemKey, std::vector<ItemLineUse>& uses, QString& errorText) {
  // Cleared before the query, so a failed read can't leave the lines of an earlier item behind.
  uses.clear();
  // The four branches are joined with UNION ALL and the outer DISTINCT folds the repeats: a recipe
  // listing the item twice at yield 1 and measure 3 gives one entry, and a third line at measure 5
  // gives a second. Each branch has a placeholder of its own, which is why itemKey is bound four
  // times; a new branch needs one more.
  return daxLayer::RunPersist(conn, errorText, {.tag = " CPersist::GetLinesUsingItem "}, [&] {
    // A person's meal is held by the person's diet log (its key is the person's); a label's
    // products are at their first yield.
    auto rs = daxLayer::QueryRecordset(
        conn,
        QStringLiteral(
            "SELECT DISTINCT u.HolderKey, n.Name, u.YieldKey, u.MeasureKey FROM ("
            "SELECT RecipeKey AS HolderKey, ItemYieldKey AS YieldKey, MeasureKey FROM RecipeItem WHERE ItemKey = ? "
            "UNION ALL SELECT dli.DietLogKey, mi.ItemYieldKey, mi.MeasureKey FROM DietLogItem dli "
            "JOIN IntakeItem ii ON ii.IntakeKey = dli.IntakeKey JOIN MealItem mi ON mi.MealKey = ii.MealKey "
            "WHERE mi.ItemKey = ? "
            "UNION ALL SELECT MenuPlanKey, ItemYieldKey, MeasureKey FROM MenuPlanMealItem WHERE ItemKey = ? "
            "UNION ALL SELECT LabelKey, 1, MeasureKey FROM LabelItem WHERE BaseFoodKey = ?) u "
            "LEFT JOIN vw_BaseFoodSearch n ON n.PrimaryKey = u.HolderKey "
            "ORDER BY n.Name, u.HolderKey, u.YieldKey, u.MeasureKey"),
        {itemKey, itemKey, itemKey, itemKey});
    for (; !rs->IsEOF(); rs->MoveNext()) {
      ItemLineUse use;
      daxLayer::GetField(rs, QStringLiteral("HolderKey"), use.HolderKey, -1);
      // The LEFT JOIN keeps a holder that the view doesn't list, so its line is still reported,
      // with a null name in the row.
      daxLayer::GetField(rs, QStringLiteral("Name"), use.HolderName, QString());
      daxLayer::GetField(rs, QStringLiteral("YieldKey"), use.YieldKey, 1);
      daxLayer::GetField(rs, QStringLiteral("MeasureKey"), use.MeasureKey, 0);
      uses.push_back(use);
    }
  });
}

// Only the number of rows is wanted, so no names are read. All four criteria are bound even when
// empty, because the procedure takes a fixed set of parameters.
int GetItemsUsingText(const ConnectionPtr& conn, int& count, const QString& criterion1, const QString& criterion2,
                      const QString& criterion3, const QString& criterion4) {
  return Quietly(conn, [&] {
    auto cmd = daxLayer::GetSPCommand(conn, QStringLiteral("spRET_SEARCH_ItemsUsed_TEXT"));
    cmd->AppendParameter(QStringLiteral("@strCrit1"), criterion1);
    cmd->AppendParameter(QStringLiteral("@strCrit2"), criterion2);
    cmd->AppendParameter(QStringLiteral("@strCrit3"), criterion3);
    cmd->AppendParameter(QStringLiteral("@strCrit4"), criterion4);
    count = cmd->Execute()->RecordCount();
  });
}

// Works outward from the label lines holding the nutrient to their labels, then to the items and
// their rows in the search view. The IN tests ask only for membership, so a label with two lines
// for the nutrient doesn't list its item twice.
int GetItemsUsingNutrient(const ConnectionPtr& conn, int& count, QStringList& names, int nutrientKey) {
  return Quietly(conn, [&] {
    auto rs = daxLayer::GetRecordsetPtr(
        conn,
        QStringLiteral("SELECT * FROM vw_BaseFoodSearch WHERE PrimaryKey IN (SELECT PrimaryKey FROM BaseFoodName "
                       "WHERE PrimaryKey IN (SELECT PrimaryKey FROM SupplementLabel WHERE SupplementLabelKey IN "
                       "(SELECT SupplementLabelKey FROM SupplementLabelItem WHERE NutrientKey=?)))"),
        daxLayer::adLockOptimistic, {nutrientKey});
    count = rs->RecordCount();
    AppendNames(rs, names);
  });
}

namespace {

// The column name goes into the statement as text, since a placeholder can't stand for a column;
// it must therefore be a literal of the program, as in both callers. Only the key is bound.
int GetItemsNaming(const ConnectionPtr& conn, const char* column, int& count, QStringList& names, int key) {
  return Quietly(conn, [&] {
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn,
        QStringLiteral("SELECT Description AS Name FROM BaseFoodName WHERE %1 = ? ORDER BY PrimaryKey")
            .arg(QLatin1String(column)),
        {key});
    // Counts the rows of this call, not the length of the list: with 2 names already in it and 3
    // rows found, count is 3 and the list holds 5.
    count = 0;
    for (; !rs->IsEOF(); rs->MoveNext()) {
      ++count;
      QString name;
      daxLayer::GetField(rs, QStringLiteral("Name"), name, QString());
      names << name;
    }
  });
}

}  // namespace

int GetItemsNamingProduct(const ConnectionPtr& conn, int& count, QStringList& names, int productKey) {
  return GetItemsNaming(conn, "ProductKey", count, names, productKey);
}

int GetItemsNamingSupplier(const ConnectionPtr& conn, int& count, QStringList& names, int supplierKey) {
  return GetItemsNaming(conn, "SupplierKey", count, names, supplierKey);
}

int GetItemsOfSharedRows(const ConnectionPtr& conn, SharedRows rows, int key, std::vector<ItemOfRows>& items,
                         QString& errorText) {
  // Each case supplies a condition with exactly one placeholder, for the one key bound below. A
  // new kind of shared row needs its own case, as an empty condition would leave a WHERE with
  // nothing after it.
  const char* where = "";
  switch (rows) {
    case SharedRows::Group:
      where = "PrimaryKey IN (SELECT PrimaryKey FROM BaseFoodGroup WHERE GroupKey = ?)";
      break;
    case SharedRows::HACCPPoint:
      where = "PrimaryKey IN (SELECT PrimaryKey FROM BaseFoodHACCP WHERE HACCPKey = ?)";
      break;
    case SharedRows::Nutrient:
      // Items may share their values (one NutrientRefNum): every item of such values.
      where = "NutrientRefNum IN (SELECT NutrientRefNum FROM BaseFoodNutrientData WHERE NutrientKey = ?)";
      break;
    case SharedRows::IngredientStatement:
      where = "IngStmtKey = ?";
      break;
  }
  return daxLayer::RunPersist(conn, errorText, {.tag = " CPersist::GetItemsOfSharedRows ", .readsOnly = true}, [&] {
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn,
        QStringLiteral("SELECT PrimaryKey, Type, Description FROM BaseFoodName WHERE %1 ORDER BY PrimaryKey")
            .arg(QLatin1String(where)),
        {key});
    // Rows are added behind what the list already holds, unlike GetLinesUsingItem, so a caller can
    // gather several keys but may then meet the same item twice.
    for (; !rs->IsEOF(); rs->MoveNext()) {
      ItemOfRows item;
      daxLayer::GetField(rs, QStringLiteral("PrimaryKey"), item.Key, -1);
      daxLayer::GetField(rs, QStringLiteral("Type"), item.Type, 0);
      daxLayer::GetField(rs, QStringLiteral("Description"), item.Name, QString());
      items.push_back(item);
    }
  });
}

}  // namespace CPersist
