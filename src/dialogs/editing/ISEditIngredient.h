#pragma once
// CISEditIngredient: the statement edit dialog for the statement of one ingredient; its OK runs
// the shared and duplicate checks before the save.
#include "dialogs/editing/ISEditDialog.h"

class CISEditIngredient : public CISEdit {
 public:
  CISEditIngredient(const CIngredientStatementInfo& statement, int itemKey, int firstTab, bool french, bool spanish,
                    QWidget* parent = nullptr)
      : CISEdit(statement, firstTab, french, spanish, parent, itemKey) {}
};
