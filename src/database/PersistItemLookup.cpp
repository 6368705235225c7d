#include "database/PersistItemLookup.h"

#include <QStringList>

#include "database/BoundList.h"
#include "database/DaxConnection.h"
#include "database/DaxException.h"
#include "database/DaxLayer.h"
#include "database/DaxValues.h"
#include "database/PersistError.h"
#include "util/CaseKey.h"
#include "util/KeyText.h"
#include "util/LongVector.h"

namespace CPersist {

QString StoredItemText(const QString& text) { return daxLayer::StoredText(text).trimmed(); }

QString FoldedItemText(const QString& text) { return util::CaseKey(StoredItemText(text)); }

namespace {

// The condition that an item's key of a text kind (the user code, the name) equals operand: a
// placeholder, or a column of the texts looked up together.
QString TextKeyCondition(ItemLookupKind kind, const QString& operand) {
  return kind == ItemLookupKind::UserCode
             ? QStringLiteral("b.PrimaryKey IN (SELECT u.PrimaryKey FROM BaseFoodUserCode u WHERE ci(u.UserCode) = "
                              "ci(%1))")
                   .arg(operand)
             : QStringLiteral("ci(b.Description) = ci(%1)").arg(operand);
}

// One lookup's statement: the items meeting condition and of the object types (every type for
// none), in key order, at most limit of them; the types' values and the limit appended to params.
QString ItemsWhere(QString condition, const std::vector<int>& objectTypes, int limit, QVariantList& params) {
  if (!objectTypes.empty()) {
    condition += QStringLiteral(" AND b.Type IN (%1)")
                     .arg(QStringList(static_cast<qsizetype>(objectTypes.size()), QStringLiteral("?"))
                              .join(QStringLiteral(", ")));
    for (const int type : objectTypes) params << type;
  }
  params << limit;
  return QStringLiteral("SELECT b.PrimaryKey, b.Type FROM BaseFoodName b WHERE %1 ORDER BY b.PrimaryKey LIMIT ?")
      .arg(condition);
}

// The statement of a lookup and its values; false for a number kind whose text is no whole
// number (nothing is found then).
bool LookupStatement(ItemLookupKind kind, const QString& text, const std::vector<int>& objectTypes, int limit,
                     QString& sql, QVariantList& params) {
  QString condition;
  switch (kind) {
    case ItemLookupKind::PrimaryKey:
    case ItemLookupKind::TarqCode: {
      // Read as every key and whole number is: "12abc" or "12.5" names no item.
      int number = 0;
      if (kind == ItemLookupKind::PrimaryKey ? ReadKeyText(text, number) != KeyTextReading::Key
                                             : !ReadWholeNumberText(text, number))
        return false;
      condition =
          kind == ItemLookupKind::PrimaryKey ? QStringLiteral("b.PrimaryKey = ?") : QStringLiteral("b.TarqCode = ?");
      params << number;
      break;
    }
    case ItemLookupKind::UserCode:
    case ItemLookupKind::Name:
      condition = TextKeyCondition(kind, QStringLiteral("?"));
      params << StoredItemText(text);
      break;
  }
  sql = ItemsWhere(condition, objectTypes, limit, params);
  return true;
}

const daxLayer::PersistBoundary kLookupBoundary{.tag = " CPersist::FindItemsByKey ", .readsOnly = true};

}  // namespace

int FindItemsByKey(const daxLayer::ConnectionPtr& conn, ItemLookupKind kind, const QString& text,
                   const std::vector<int>& objectTypes, int limit, std::vector<FoundItem>& found, QString& errorText) {
  found.clear();
  QString sql;
  QVariantList params;
  if (!LookupStatement(kind, text, objectTypes, limit, sql, params)) return 0;
  return daxLayer::RunPersist(conn, errorText, kLookupBoundary, [&] {
    auto rs = daxLayer::QueryRecordset(conn, sql, params);
    for (; rs && !rs->IsEOF(); rs->MoveNext())
      found.push_back({rs->Value(QStringLiteral("PrimaryKey")).toInt(), rs->Value(QStringLiteral("Type")).toInt()});
  });
}

int ItemGroupKeys(const daxLayer::ConnectionPtr& conn, int itemKey, CLongVector& keys, QString& errorText) {
  keys.Clear();
  return daxLayer::RunPersist(conn, errorText, {.tag = " CPersist::ItemGroupKeys ", .readsOnly = true}, [&] {
    auto rs = daxLayer::QueryRecordset(
        conn, QStringLiteral("SELECT GroupKey FROM BaseFoodGroup WHERE PrimaryKey = ? ORDER BY GroupKey"), {itemKey});
    for (; rs && !rs->IsEOF(); rs->MoveNext()) keys.Add(rs->Value(0).toInt());
  });
}

int FindFoodAtYield(const daxLayer::ConnectionPtr& conn, int key, int objectType, int yieldKey, FoodAtYield& found,
                    QString& errorText) {
  // A yield of an item is one it holds a measure, a cost or a cooked yield of: the yields its load
  // makes (CBaseFood::LoadProperties, LoadMeasures).
  const QString sql = QStringLiteral(
      "SELECT (SELECT COUNT(*) FROM BaseFoodName WHERE PrimaryKey = ?), "
      "(SELECT COUNT(*) FROM BaseFoodName WHERE PrimaryKey = ? AND Type = ?), "
      "(SELECT COUNT(*) FROM BaseFoodMeasure WHERE PrimaryKey = ? AND YieldKey = ?) + "
      "(SELECT COUNT(*) FROM BaseFoodCost WHERE PrimaryKey = ? AND YieldKey = ?) + "
      "(SELECT COUNT(*) FROM BaseFoodCookedYield WHERE PrimaryKey = ? AND YieldKey = ?)");
  return daxLayer::RunPersist(conn, errorText, kLookupBoundary, [&] {
    auto rs = daxLayer::QueryRecordset(conn, sql, {key, key, objectType, key, yieldKey, key, yieldKey, key, yieldKey});
    if (!rs || rs->IsEOF()) throw daxLayer::CAPIException(QStringLiteral("The food's yields gave no row."));
    found = rs->Value(0).toLongLong() == 0   ? FoodAtYield::NoItem
            : rs->Value(1).toLongLong() == 0 ? FoodAtYield::OtherType
            : rs->Value(2).toLongLong() == 0 ? FoodAtYield::NoYield
                                             : FoodAtYield::Held;
  });
}

int FindItemsByKeys(const daxLayer::ConnectionPtr& conn, ItemLookupKind kind, const QStringList& texts,
                    const std::vector<int>& objectTypes, int limit, std::vector<std::vector<FoundItem>>& found,
                    QString& errorText) {
  found.clear();
  if (kind == ItemLookupKind::PrimaryKey || kind == ItemLookupKind::TarqCode || texts.isEmpty() || !conn ||
      conn->GetBackend() != daxLayer::Backend::PostgreSQL)
    return 0;
  // One statement for all the texts: each text's lookup is FindItemsByKey's, run for it beside
  // the others (the same condition, order and limit), and its rows come under its place in the
  // list. One statement instead of one for each text: the server sets each up anew.
  QStringList stored;
  stored.reserve(texts.size());
  for (const QString& text : texts) stored << StoredItemText(text);
  QVariantList params{daxLayer::BoundTextList(conn->GetBackend(), stored)};
  const QString lookup = ItemsWhere(TextKeyCondition(kind, QStringLiteral("t.Text")), objectTypes, limit, params);
  const QString sql =
      QStringLiteral("SELECT t.Place, f.PrimaryKey, f.Type FROM unnest(CAST(? AS text[])) WITH ORDINALITY AS t(Text, "
                     "Place) CROSS JOIN LATERAL (%1) AS f ORDER BY t.Place, f.PrimaryKey")
          .arg(lookup);
  return daxLayer::RunPersist(conn, errorText, kLookupBoundary, [&] {
    std::vector<std::vector<FoundItem>> each(static_cast<size_t>(texts.size()));
    auto rs = daxLayer::QueryRecordset(conn, sql, params);
    for (; rs && !rs->IsEOF(); rs->MoveNext()) {
      const qint64 place = rs->Value(0).toLongLong();
      if (place < 1 || place > texts.size()) return;
      each[static_cast<size_t>(place - 1)].push_back({rs->Value(1).toInt(), rs->Value(2).toInt()});
    }
    found = std::move(each);
  });
}

daxLayer::RecordsetPtr SelectItemsByUserCode(const daxLayer::ConnectionPtr& conn, const QString& userCode) {
  return daxLayer::ExecuteSQLwithResults(
      conn,
      QStringLiteral("SELECT b.PrimaryKey, b.Type, b.TarqCode, b.Description, b.CreateDate, b.ModifyDate "
                     "FROM BaseFoodUserCode u JOIN BaseFoodName b ON b.PrimaryKey = u.PrimaryKey "
                     "WHERE ci(u.UserCode) = ci(?) ORDER BY b.PrimaryKey"),
      {StoredItemText(userCode)});
}

daxLayer::RecordsetPtr SelectIngredientsByTarqCode(const daxLayer::ConnectionPtr& conn, int tarqCode) {
  return daxLayer::ExecuteSQLwithResults(
      conn,
      QStringLiteral("SELECT PrimaryKey, Type, TarqCode, CreateDate, ModifyDate FROM BaseFoodName "
                     "WHERE TarqCode = ? AND Type = 1"),
      {tarqCode});
}

}  // namespace CPersist
