#pragma once
// The rows of the four lists of the modify-database dialogs: yields, nutrients, suppliers and
// products, each row's item data being the record's key. Nutrients that users created and
// suppliers and products that users added are drawn in blue.
#include "shell/TARQColorListBox.h"

class CModifyYieldsListBox : public CTARQColorListBox {
  Q_OBJECT
 public:
  using CTARQColorListBox::CTARQColorListBox;
  COwnerDrawListItem GetRowItem(int yieldKey) const override;
};

class CModifyNutrientsListBox : public CTARQColorListBox {
  Q_OBJECT
 public:
  using CTARQColorListBox::CTARQColorListBox;
  COwnerDrawListItem GetRowItem(int nutrientKey) const override;
};

class CModifySuppliersListBox : public CTARQColorListBox {
  Q_OBJECT
 public:
  using CTARQColorListBox::CTARQColorListBox;
  COwnerDrawListItem GetRowItem(int supplierKey) const override;
};

class CModifyProductsListBox : public CTARQColorListBox {
  Q_OBJECT
 public:
  using CTARQColorListBox::CTARQColorListBox;
  COwnerDrawListItem GetRowItem(int productKey) const override;
};
