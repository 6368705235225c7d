#include "database/PersistItemLookup.h"

#include <QStringList>

#include "database/DaxLayer.h"
#include "database/PersistError.h"

namespace CPersist {

namespace {

// The statement of a lookup and its values; false for a number kind whose text is no whole
// number (nothing is found then).
bool LookupStatement(ItemLookupKind kind, const QString& text, const std::vector<int>& objectTypes, int limit,
                     QString& sql, QVariantList& params) {
  QString condition;
  switch (kind) {
    case ItemLookupKind::PrimaryKey:
    case ItemLookupKind::TarqCode: {
      bool ok = false;
      const int number = text.trimmed().toInt(&ok);
      if (!ok) return false;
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
  sql = QStringLiteral("SELECT b.PrimaryKey, b.Type FROM BaseFoodName b WHERE %1 ORDER BY b.PrimaryKey LIMIT ?")
            .arg(condition);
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

int FindItemsByKeys(const daxLayer::ConnectionPtr& conn, ItemLookupKind kind, const QStringList& texts,
                    const std::vector<int>& objectTypes, int limit, std::vector<std::vector<FoundItem>>& found,
                    QString& errorText) {
  found.clear();
  if (kind == ItemLookupKind::PrimaryKey || kind == ItemLookupKind::TarqCode || texts.isEmpty() || !conn) return 0;
  QString sql;
  QList<QVariantList> params;
  for (const QString& text : texts) {
    QVariantList values;
    LookupStatement(kind, text, objectTypes, limit, sql, values);
    params << values;
  }
  return daxLayer::RunPersist(conn, errorText, kLookupBoundary, [&] {
    QStringList names;
    QVector<QVector<QVector<QVariant>>> reads;
    if (!conn->ReadTogether(QStringLiteral("ExecuteSQLwithResults"), sql, params, names, reads)) return;
    if (reads.size() != texts.size()) return;
    for (const QVector<QVector<QVariant>>& rows : reads) {
      std::vector<FoundItem>& items = found.emplace_back();
      for (const QVector<QVariant>& row : rows) items.push_back({row.value(0).toInt(), row.value(1).toInt()});
    }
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
