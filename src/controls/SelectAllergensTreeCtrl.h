#pragma once
// CSelectAllergensTreeCtrl: the allergens as a check-box tree, named by their English text and in
// their order; a press toggles an allergen, never a folder.
#include "app/AllergenTreeModel.h"
#include "controls/CheckBoxTreeCtrl.h"

class CSelectAllergensTreeCtrl : public CCheckBoxTreeCtrl {
  Q_OBJECT
 public:
  explicit CSelectAllergensTreeCtrl(QWidget* parent = nullptr);
};
