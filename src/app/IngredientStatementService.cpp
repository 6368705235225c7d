#include "app/IngredientStatementService.h"

#include <map>

#include "app/TARQApp.h"
#include "database/PersistBaseFood.h"
#include "database/PersistDelete.h"
#include "database/PersistIngredientStatements.h"
#include "food/IngredientStatementChecks.h"

namespace statements {

namespace {

daxLayer::ConnectionPtr OpenConnection() {
  CTARQApp* app = CTARQApp::GetApp();
  return app ? app->OpenDatabaseConnection() : nullptr;
}

const QString& NoConnectionText() {
  static const QString text = QStringLiteral("Failed to open the database connection.");
  return text;
}

}  // namespace

bool CanConnect() { return OpenConnection() != nullptr; }

bool Reload(CIngredientStatementInfo& statement) {
  const daxLayer::ConnectionPtr conn = OpenConnection();
  if (!conn) return false;
  CIngredientStatementInfo loaded = statement;
  QString errorText;
  if (loaded.LoadFromDB(conn, errorText) != 0) return false;
  statement = loaded;
  return true;
}

int Load(int key, CIngredientStatementInfo& out, QString& errorText) {
  const daxLayer::ConnectionPtr conn = OpenConnection();
  if (!conn) {
    errorText = NoConnectionText();
    return -1;
  }
  CIngredientStatementInfo loaded;
  loaded.SetIngStmtKey(key);
  if (loaded.LoadFromDB(conn, errorText) != 0) return 1;
  out = loaded;
  return 0;
}

int Save(CIngredientStatementInfo& statement, QString& errorText) {
  const daxLayer::ConnectionPtr conn = OpenConnection();
  if (!conn) {
    errorText = NoConnectionText();
    return -1;
  }
  return statement.SaveToDB(conn, errorText) == 0 ? 0 : 1;
}

int SaveForItem(int itemKey, CIngredientStatementInfo& statement, QString& errorText) {
  const daxLayer::ConnectionPtr conn = OpenConnection();
  if (!conn) {
    errorText = NoConnectionText();
    return -1;
  }
  if (CheckIngredientStatement(conn, itemKey, statement) != 1) return 0;
  if (statement.SaveToDB(conn, errorText) != 0) return -1;
  // Other open items may share the statement: their views show it anew.
  if (CTARQApp* app = CTARQApp::GetApp()) app->UpdateAllItemDocuments(0);
  return 1;
}

bool LoadList(const CLongVector* keys, std::vector<CIngredientStatementInfo>& out, QString& errorText) {
  out.clear();
  const daxLayer::ConnectionPtr conn = OpenConnection();
  if (!conn) {
    errorText = NoConnectionText();
    return false;
  }
  if (keys) {
    for (int i = 0; i < keys->GetCount(); ++i) {
      CIngredientStatementInfo statement;
      QString failure;
      if (CPersist::LoadIngredientStatement(conn, keys->GetAt(i), statement, failure) == 0 &&
          statement.GetIngStmtKey() > 0)
        out.push_back(statement);
    }
    return true;
  }
  std::map<int, CIngredientStatementInfo> all;
  if (CPersist::LoadAllIngredientStatements(conn, all, errorText) != 0) return false;
  for (const auto& [key, statement] : all) out.push_back(statement);
  return true;
}

RemoveResult Remove(int key, QString& errorText) {
  const daxLayer::ConnectionPtr conn = OpenConnection();
  if (!conn) return RemoveResult::Skipped;
  CLongVector users;
  if (CPersist::FindSharedIngredientStatement(conn, key, users, errorText) != 0) return RemoveResult::Skipped;
  if (users.GetCount() > 0) return RemoveResult::InUse;
  return CPersist::DeleteIngredientStatement(conn, key, errorText) == 0 ? RemoveResult::Removed : RemoveResult::Skipped;
}

QStringList ItemNames(const CLongVector& itemKeys) {
  QStringList names;
  const daxLayer::ConnectionPtr conn = OpenConnection();
  if (!conn) return names;
  for (int i = 0; i < itemKeys.GetCount(); ++i) {
    SYSTEMTIME date{};
    QString description, errorText;
    if (CPersist::GetBaseFoodModifyDate(conn, itemKeys.GetAt(i), date, description, errorText) == 0 &&
        !description.isEmpty())
      names << description;
  }
  return names;
}

}  // namespace statements
