#pragma once
// The window side of the statement checks' questions: the shared-statement and duplicate
// dialogs, over the active window.
#include "food/IngredientStatementChecks.h"

class CISWindowChoices : public IIngredientStatementChoices {
 public:
  int AskSharedStatement(const CLongVector& otherItems) override;
  int AskDuplicateStatement(const CLongVector& statementKeys, int& chosenKey) override;
};
