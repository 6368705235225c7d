#pragma once
// The sheet of a recipe: no Apply button, the recipe's colour, values shown for one serving.
#include "dialogs/editing/BaseFoodPropertySheet.h"

class CRecipePropertySheet : public CBaseFoodPropertySheet {
  Q_OBJECT
 public:
  CRecipePropertySheet(CBaseFoodInterface* recipe, const QString& caption, SheetMode mode, QWidget* parent = nullptr,
                       int firstPage = 0);

  // Built as the new-recipe wizard.
  bool IsNewItem() const { return m_newItem; }
  QColor GetSheetColor() const override { return QColor(85, 70, 123); }
  void GetDefaultAmount(CQuantityMeasure& amount) const override;

 private:
  bool m_newItem;
};
