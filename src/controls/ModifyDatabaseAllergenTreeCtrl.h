#pragma once
// CModifyDatabaseAllergenTreeCtrl: the allergen tree of the maintenance page: English names in their
// order, no boxes, nothing toggles.
#include "app/AllergenTreeModel.h"
#include "controls/CheckBoxTreeCtrl.h"

class CModifyDatabaseAllergenTreeCtrl : public CCheckBoxTreeCtrl {
  Q_OBJECT
 public:
  explicit CModifyDatabaseAllergenTreeCtrl(QWidget* parent = nullptr);
};
