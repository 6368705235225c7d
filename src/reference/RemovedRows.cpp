/*
 * Finds which referenced keys still have a row in the database and words the message for those
 * that do not. Existing asks the database, while the text functions read only the lists in memory,
 * so a row already gone from its table can still be named. Their phrases are what RemovedRowsLine
 * joins into one sentence.
 */
#include "reference/RemovedRows.h"

#include "database/DaxLayer.h"
#include "reference/GroupInfo.h"
#include "reference/HACCPInfo.h"
#include "reference/NutrientInfo.h"
#include "reference/ProductInfo.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"

namespace removedrows {

// Only the keys are bound; the table and column names go into the statement text as they are, so
// callers must pass fixed names. Three keys give "IN (?, ?, ?)", and a key given twice appears
// once in the set.
QSet<int> Existing(const daxLayer::ConnectionPtr& conn, const char* table, const char* keyColumn,
                   const QList<int>& keys) {
  QSet<int> found;
  // Without this return the statement would contain "IN ()", which PostgreSQL rejects as a syntax
  // error.
  if (keys.isEmpty()) return found;
  QVariantList values;
  for (const int key : keys) values << key;
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn,
      QStringLiteral("SELECT %1 FROM %2 WHERE %1 IN (%3)")
          .arg(QLatin1String(keyColumn), QLatin1String(table),
               QStringList(values.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
      values);
  for (; !rs->IsEOF(); rs->MoveNext()) {
    int key = -1;
    daxLayer::GetField(rs, QLatin1String(keyColumn), key, -1);
    found.insert(key);
  }
  return found;
}

namespace {
// Both texts go into the second form in a single arg call, so a name that itself contains "%1" is
// not expanded.
QString Named(const char* what, const QString& name, int key) {
  return name.isEmpty() ? QStringLiteral("the %1 of key %2").arg(QLatin1String(what)).arg(key)
                        : QStringLiteral("the %1 \"%2\"").arg(QLatin1String(what), name);
}
}  // namespace

// The allergen tree is asked first and decides the word; a key in neither tree reads as "the group
// of key 12".
QString GroupText(int key) {
  if (const CBaseFoodGroupInfo* allergen = LookupGroupInTree(GetAllergenGroupTree(), key))
    return Named("allergen", allergen->GetName(), key);
  const CBaseFoodGroupInfo* group = LookupGroupInTree(GetBaseFoodGroupTree(), key);
  return Named("group", group ? group->GetName() : QString(), key);
}

QString HACCPText(int key) {
  CHACCPInfo point;
  return Named("HACCP point", FindHACCPInTree(key, GetHACCPTree(), point) ? point.GetName() : QString(), key);
}

// The key of the returned record is compared with the one asked for, so a record of another key
// cannot lend its name; the key is shown instead.
QString ProductText(int key) {
  const CProductInfo product = GetProductInfo(key);
  return Named("product", product.GetProductKey() == key ? product.GetProductName() : QString(), key);
}

QString SupplierText(int key) {
  const CSupplierInfo supplier = GetSupplierInfo(key);
  return Named("supplier", supplier.GetSupplierKey() == key ? supplier.GetSupplierName() : QString(), key);
}

QString NutrientText(int key) {
  const CNutrientInfo nutrient = GetNutrientInfo(key);
  return Named("nutrient", nutrient.GetNutrientKey() == key ? nutrient.GetName() : QString(), key);
}

QString RemovedRowsLine(const QStringList& named) {
  if (named.isEmpty()) return QString();
  return QStringLiteral("Another user or program removed from the database what the item names: %1.")
      .arg(named.join(QStringLiteral(", ")));
}

}  // namespace removedrows
