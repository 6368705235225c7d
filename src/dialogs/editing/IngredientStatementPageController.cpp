#include "dialogs/editing/IngredientStatementPageController.h"

#include "app/IngredientStatementService.h"
#include "food/BaseFoodInterface.h"
#include "platform/Prompt.h"

void CIngredientStatementPageController::Shown(int language, QString& altName, QString& text) const {
  CIngredientStatementInfo statement = m_item.GetIngredientStatementInfo();
  if (statement.GetIngStmtKey() > 0) statements::Reload(statement);
  altName = statement.GetAltName(language);
  text = statement.GetText(language, m_upper);
}

CIngredientStatementInfo CIngredientStatementPageController::GetStatement() const {
  return m_item.GetIngredientStatementInfo();
}

int CIngredientStatementPageController::GetItemKey() const { return m_item.GetKey(); }

void CIngredientStatementPageController::TakeEdited(const CIngredientStatementInfo& statement) {
  m_item.SetIngredientStatementInfo(statement);
}

bool CIngredientStatementPageController::TakeSelected(int key) {
  CIngredientStatementInfo chosen;
  QString errorText;
  const int loaded = statements::Load(key, chosen, errorText);
  if (loaded == -1) return false;
  if (loaded != 0) {
    platform::ShowMessage(errorText, platform::PromptIcon::Error);
    return false;
  }
  m_item.SetIngredientStatementInfo(chosen);
  return true;
}

bool CIngredientStatementPageController::Clear() {
  CIngredientStatementInfo statement = m_item.GetIngredientStatementInfo();
  if (statement.GetIngStmtKey() <= 0) return false;
  const platform::PromptAnswer answer = platform::AskYesNo(
      QStringLiteral("All custom ingredient statement information will be removed.\nDo you want to continue ?"),
      platform::PromptAnswer::No);
  if (answer != platform::PromptAnswer::Yes) return false;
  statement.Clear();
  m_item.SetIngredientStatementInfo(statement);
  return true;
}
