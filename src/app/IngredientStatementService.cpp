/*
 * Loads, saves, lists and deletes ingredient statements, each call on a connection it obtains from
 * the application. Both saves go through SaveChecked, which in one transaction compares the stored
 * statement with the one first loaded, takes holds for the items that use it, and then writes.
 * SaveForItem adds a check before the save and brings open documents up to date after it. The
 * result codes differ between the functions: 0 means saved from Save, but nothing written from
 * SaveForItem.
 */
#include "app/IngredientStatementService.h"

#include <map>

#include "app/BaseFoodDocument.h"
#include "app/ItemDocumentFrame.h"
#include "app/ItemLocks.h"
#include "app/TARQApp.h"
#include "database/DaxException.h"
#include "database/PersistBaseFood.h"
#include "database/PersistDelete.h"
#include "database/PersistIngredientStatements.h"
#include "database/PersistItemsUsed.h"
#include "database/Transaction.h"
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

// Whether two statements say the same in every language, as a save writes them (trimmed).
bool SameStatement(const CIngredientStatementInfo& a, const CIngredientStatementInfo& b) {
  for (int language = 1; language <= 3; ++language)
    if (a.GetAltName(language).trimmed() != b.GetAltName(language).trimmed() ||
        a.GetText(language).trimmed() != b.GetText(language).trimmed())
      return false;
  return true;
}

// The stamps of the item (CPersist::ReadItemStamp) before and after its statement was saved.
struct ItemStamps {
  QString before, after;
};

// The save of Save and SaveForItem in one transaction: 0 saved, 1 failed, 2 refused (errorText
// says why). With stamps, the stamps of the item of itemKey around the write.
int SaveChecked(const daxLayer::ConnectionPtr& conn, int itemKey, CIngredientStatementInfo& statement,
                const CIngredientStatementInfo& loaded, QString& errorText, ItemStamps* stamps = nullptr) {
  try {
    // Declared before holds, so on each early return holds is destroyed first and the transaction
    // second, without a Commit.
    daxLayer::CTransaction transaction(conn);
    itemlocks::CChangeHolds holds(conn);
    const int key = statement.GetIngStmtKey();
    // A key of 0 or less skips both the comparison and the holds and goes straight to the write.
    if (key > 0) {
      // Compared only while the statement still has the key it was loaded with; under another key,
      // stored and loaded would be two different statements.
      if (key == loaded.GetIngStmtKey()) {
        CIngredientStatementInfo stored;
        stored.SetIngStmtKey(key);
        if (stored.LoadFromDB(conn, errorText) != 0) return 1;
        // The comparison is with loaded, not with statement, whose differences are the edits to be
        // saved. If "Salt" was loaded, "Sea salt" is now stored and "Rock salt" is to be saved,
        // the result is 2.
        if (!SameStatement(stored, loaded)) {
          errorText = QStringLiteral(
              "The ingredient statement was changed and saved elsewhere since you opened it, and cannot be saved "
              "over that change.\nClose it and open it again to see the stored statement.");
          return 2;
        }
      }
      std::vector<CPersist::ItemOfRows> items;
      QList<itemlocks::HeldItem> held;
      if (CPersist::GetItemsOfSharedRows(conn, CPersist::SharedRows::IngredientStatement, key, items, errorText) != 0)
        return 1;
      holds.Take(items, held, itemKey);
      // One held item is enough to refuse, and this happens before the statement is written.
      if (!held.isEmpty()) {
        errorText = itemlocks::HeldItemsText(
            QStringLiteral("The ingredient statement cannot be saved: items that use it are open for editing."), held);
        return 2;
      }
    }
    // Both stamps are read on the connection of the write and before the commit, so a failed read
    // also ends the save without committing. Save passes no stamps and skips this.
    if (stamps && CPersist::ReadItemStamp(conn, itemKey, stamps->before, errorText) != 0) return 1;
    if (statement.SaveToDB(conn, errorText) != 0) return 1;
    if (stamps && CPersist::ReadItemStamp(conn, itemKey, stamps->after, errorText) != 0) return 1;
    holds.ReleaseBeforeCommit();
    transaction.Commit();
    return 0;
  } catch (const daxLayer::CAPIException& e) {
    errorText += e.GetMessageString();
  }
  return 1;
}

}  // namespace

bool CanConnect() { return OpenConnection() != nullptr; }

bool Reload(CIngredientStatementInfo& statement) {
  const daxLayer::ConnectionPtr conn = OpenConnection();
  if (!conn) return false;
  // Reads into a copy that carries the key, so a failed read leaves the caller's statement as it
  // was.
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
  // The caller's out changes only when 0 is returned; -1 stands for no connection and 1 for a
  // failed read.
  CIngredientStatementInfo loaded;
  loaded.SetIngStmtKey(key);
  if (loaded.LoadFromDB(conn, errorText) != 0) return 1;
  out = loaded;
  return 0;
}

int Save(CIngredientStatementInfo& statement, const CIngredientStatementInfo& loaded, QString& errorText) {
  const daxLayer::ConnectionPtr conn = OpenConnection();
  if (!conn) {
    errorText = NoConnectionText();
    return -1;
  }
  // No item is behind this save, hence -1 as its key.
  return SaveChecked(conn, -1, statement, loaded, errorText);
}

int SaveForItem(int itemKey, CIngredientStatementInfo& statement, const CIngredientStatementInfo& loaded,
                QString& errorText) {
  const daxLayer::ConnectionPtr conn = OpenConnection();
  if (!conn) {
    errorText = NoConnectionText();
    return -1;
  }
  // Any answer other than 1 ends here with 0: nothing is written and no document is updated.
  if (CheckIngredientStatement(conn, itemKey, statement) != 1) return 0;
  ItemStamps stamps;
  // A failure, 1 from SaveChecked, becomes -1 because 1 means saved to this function's callers; a
  // refusal stays 2.
  if (const int saved = SaveChecked(conn, itemKey, statement, loaded, errorText, &stamps); saved != 0)
    return saved == 2 ? 2 : -1;
  // The item's own window shows the statement it saved: its next save is not one over another's
  // change.
  if (IItemDocumentFrame* frame = ItemDocumentFrame())
    for (CBaseFoodDocument* document : frame->GetOpenItemDocuments())
      if (document && document->GetBaseFood() && document->GetBaseFood()->GetKey() == itemKey)
        document->AdoptStoredStamp(stamps.before, stamps.after);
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
      // Local on purpose: a key that cannot be read is dropped without touching errorText. Keys 4,
      // 9 and 11 with 9 missing give two statements and still true.
      QString failure;
      if (CPersist::LoadIngredientStatement(conn, keys->GetAt(i), statement, failure) == 0 &&
          statement.GetIngStmtKey() > 0)
        out.push_back(statement);
    }
    return true;
  }
  // The map hands the statements over in ascending key order, whereas the branch above follows the
  // order of the caller's keys and repeats duplicates.
  std::map<int, CIngredientStatementInfo> all;
  if (CPersist::LoadAllIngredientStatements(conn, all, errorText) != 0) return false;
  for (const auto& [key, statement] : all) out.push_back(statement);
  return true;
}

RemoveResult Remove(int key, QString& errorText) {
  const daxLayer::ConnectionPtr conn = OpenConnection();
  if (!conn) return RemoveResult::Skipped;
  CLongVector users;
  // The users are looked up before the delete, and a failed lookup skips it, so a statement is
  // deleted only after the lookup has found no users.
  if (CPersist::FindSharedIngredientStatement(conn, key, users, errorText) != 0) return RemoveResult::Skipped;
  if (users.GetCount() > 0) return RemoveResult::InUse;
  return CPersist::DeleteIngredientStatement(conn, key, errorText) == 0 ? RemoveResult::Removed : RemoveResult::Skipped;
}

QStringList ItemNames(const CLongVector& itemKeys) {
  QStringList names;
  const daxLayer::ConnectionPtr conn = OpenConnection();
  if (!conn) return names;
  for (int i = 0; i < itemKeys.GetCount(); ++i) {
    // The date is required by the call but not used. Items without a readable description are left
    // out, so the names may be fewer than the keys and cannot be matched to them by position.
    SYSTEMTIME date{};
    QString description, errorText;
    if (CPersist::GetBaseFoodModifyDate(conn, itemKeys.GetAt(i), date, description, errorText) == 0 &&
        !description.isEmpty())
      names << description;
  }
  return names;
}

}  // namespace statements
