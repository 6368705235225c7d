#include "food/IngredientStatementChecks.h"

#include "database/PersistIngredientStatements.h"
#include "platform/Prompt.h"
#include "platform/ServiceRegistry.h"

namespace {
IIngredientStatementChoices* g_choices = nullptr;

void ShowLookupFailure(const QString& errorText) { platform::ShowMessage(errorText, platform::PromptIcon::Warning); }
}  // namespace

int HeadlessIngredientStatementChoices::AskSharedStatement(const CLongVector& otherItems) {
  if (m_out)
    std::fprintf(m_out, "The ingredient statement is shared with the items %s: it is changed for this item only.\n",
                 otherItems.ToString().toUtf8().constData());
  return isChoice::kChangeOnlyThisItem;
}

int HeadlessIngredientStatementChoices::AskDuplicateStatement(const CLongVector& statementKeys, int& chosenKey) {
  if (m_out)
    std::fprintf(m_out, "The ingredient statements %s look like the new one: it is kept as a new statement.\n",
                 statementKeys.ToString().toUtf8().constData());
  chosenKey = -1;
  return isChoice::kMakeNew;
}

// The headless object is built on the first call and kept, so the returned reference stays usable
// after other choices are installed or removed.
IIngredientStatementChoices& IngredientStatementChoices() {
  static HeadlessIngredientStatementChoices fallback;
  return g_choices ? *g_choices : fallback;
}

void SetIngredientStatementChoices(IIngredientStatementChoices* choices) { g_choices = choices; }
VARDOLIN_REGISTER_SERVICE("ingredient statement choices", [] { return g_choices != nullptr; });

int CheckSharedIngredientStatement(const daxLayer::ConnectionPtr& conn, int itemKey,
                                   CIngredientStatementInfo& statement) {
  const int key = statement.GetIngStmtKey();
  // A key of 0 or below is not looked up for sharing, so an unsaved statement passes without a
  // question.
  if (key <= 0) return 1;
  CLongVector items;
  QString errorText;
  if (CPersist::FindSharedIngredientStatement(conn, key, items, errorText) != 0) {
    ShowLookupFailure(errorText);
    return 0;
  }
  // The lookup can list the item itself; only other items left in the list make the statement
  // shared.
  items.Remove(itemKey);
  if (items.IsEmpty()) return 1;
  const int choice = IngredientStatementChoices().AskSharedStatement(items);
  if (choice == isChoice::kCancel) return 0;
  // Key -1 makes the later save draw a new key, which leaves the rows the other items use
  // untouched.
  if (choice == isChoice::kChangeOnlyThisItem) statement.SetIngStmtKey(-1);
  return 1;
}

int CheckDuplicateIngredientStatement(const daxLayer::ConnectionPtr& conn, int rememberedKey,
                                      CIngredientStatementInfo& statement) {
  // The key from before the shared check decides: a statement with key 50 just split off now
  // carries -1, but 50 is remembered, so it is not compared and no second question follows.
  if (rememberedKey != -1) return 1;
  CLongVector keys;
  QString errorText;
  if (CPersist::FindIngredientStatements(conn, statement.GetAltName(1), statement.GetText(1), 1, keys, errorText) !=
      0) {
    ShowLookupFailure(errorText);
    return 0;
  }
  keys.Remove(statement.GetIngStmtKey());
  keys.Remove(rememberedKey);
  if (keys.IsEmpty()) return 1;
  int chosenKey = -1;
  switch (IngredientStatementChoices().AskDuplicateStatement(keys, chosenKey)) {
    case isChoice::kCancel:
      return 0;
    case isChoice::kMakeNew:
      statement.SetIngStmtKey(-1);
      break;
    case isChoice::kUseSelected: {
      // A statement half loaded under the chosen key would be saved over the stored one, which
      // other items share: a failed load keeps the statement as it was and stops the save.
      const CIngredientStatementInfo before = statement;
      statement.SetIngStmtKey(chosenKey);
      if (statement.LoadFromDB(conn, errorText) != 0) {
        statement = before;
        ShowLookupFailure(errorText);
        return 0;
      }
      break;
    }
    // Another answer leaves key and texts as they are and lets the save go on.
    default:
      break;
  }
  return 1;
}

int CheckIngredientStatement(const daxLayer::ConnectionPtr& conn, int itemKey, CIngredientStatementInfo& statement) {
  // Must be read before the shared check, which may set the key to -1.
  const int rememberedKey = statement.GetIngStmtKey();
  if (CheckSharedIngredientStatement(conn, itemKey, statement) != 1) return 0;
  return CheckDuplicateIngredientStatement(conn, rememberedKey, statement) == 1 ? 1 : 0;
}
