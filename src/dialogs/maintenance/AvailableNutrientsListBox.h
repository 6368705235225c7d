#pragma once
// The nutrients that may still be chosen in the nutrient selection dialog, several rows
// selectable; a double-click asks the dialog to add the chosen ones.
#include "shell/TARQColorListBox.h"
#include "util/LongVector.h"

class INutrientSelectionDialog;

class CAvailableNutrientsListBox : public CTARQColorListBox {
  Q_OBJECT
 public:
  explicit CAvailableNutrientsListBox(INutrientSelectionDialog* owner, QWidget* parent = nullptr);

  COwnerDrawListItem GetRowItem(int key) const override;
  // The keys of the selected rows, top first.
  CLongVector GetSelectedKeys() const;
  // The first selected row; -1 for none.
  int GetFirstSelectedRow() const;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  INutrientSelectionDialog* m_owner;
};
