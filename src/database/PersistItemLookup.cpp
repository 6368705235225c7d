#include "database/PersistItemLookup.h"

#include <QStringList>

#include "database/DaxLayer.h"
#include "database/PersistError.h"

namespace CPersist {

int FindItemsByKey(const daxLayer::ConnectionPtr& conn, ItemLookupKind kind, const QString& text,
                   const std::vector<int>& objectTypes, int limit, std::vector<FoundItem>& found, QString& errorText) {
  found.clear();
  QVariantList params;
  QString condition;
  switch (kind) {
    case ItemLookupKind::PrimaryKey:
    case ItemLookupKind::TarqCode: {
      bool ok = false;
      const int number = text.trimmed().toInt(&ok);
      if (!ok) return 0;
      condition =
          kind == ItemLookupKind::PrimaryKey ? QStringLiteral("b.PrimaryKey = ?") : QStringLiteral("b.TarqCode = ?");
      params << number;
      break;
    }
    case ItemLookupKind::UserCode:
      condition =
          QStringLiteral("b.PrimaryKey IN (SELECT u.PrimaryKey FROM BaseFoodUserCode u WHERE ci(u.UserCode) = ci(?))");
      params << text;
      break;
    case ItemLookupKind::Name:
      condition = QStringLiteral("ci(b.Description) = ci(?)");
      params << text;
      break;
  }
  if (!objectTypes.empty()) {
    condition += QStringLiteral(" AND b.Type IN (%1)")
                     .arg(QStringList(static_cast<qsizetype>(objectTypes.size()), QStringLiteral("?"))
                              .join(QStringLiteral(", ")));
    for (const int type : objectTypes) params << type;
  }
  params << limit;
  const daxLayer::PersistBoundary boundary{.tag = " CPersist::FindItemsByKey ", .readsOnly = true};
  return daxLayer::RunPersist(conn, errorText, boundary, [&] {
    auto rs = daxLayer::QueryRecordset(
        conn,
        QStringLiteral("SELECT b.PrimaryKey, b.Type FROM BaseFoodName b WHERE %1 ORDER BY b.PrimaryKey LIMIT ?")
            .arg(condition),
        params);
    for (; rs && !rs->IsEOF(); rs->MoveNext())
      found.push_back({rs->Value(QStringLiteral("PrimaryKey")).toInt(), rs->Value(QStringLiteral("Type")).toInt()});
  });
}

daxLayer::RecordsetPtr SelectItemsByUserCode(const daxLayer::ConnectionPtr& conn, const QString& userCode) {
  return daxLayer::ExecuteSQLwithResults(
      conn,
      QStringLiteral("SELECT b.PrimaryKey, b.Type, b.TarqCode, b.Description, b.CreateDate, b.ModifyDate "
                     "FROM BaseFoodUserCode u JOIN BaseFoodName b ON b.PrimaryKey = u.PrimaryKey "
                     "WHERE ci(u.UserCode) = ci(?) ORDER BY b.PrimaryKey"),
      {userCode});
}

daxLayer::RecordsetPtr SelectIngredientsByTarqCode(const daxLayer::ConnectionPtr& conn, int tarqCode) {
  return daxLayer::ExecuteSQLwithResults(
      conn,
      QStringLiteral("SELECT PrimaryKey, Type, TarqCode, CreateDate, ModifyDate FROM BaseFoodName "
                     "WHERE TarqCode = ? AND Type = 1"),
      {tarqCode});
}

}  // namespace CPersist
