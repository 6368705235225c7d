#pragma once
// The nutrients of the Nutrients to View dialog, one row per nutrient, under their category
// headings when the categories are shown.
#include "shell/TARQColorListBox.h"

class CSelectedNutrientsToViewListBox : public CTARQColorListBox {
  Q_OBJECT
 public:
  using CTARQColorListBox::CTARQColorListBox;
  COwnerDrawListItem GetRowItem(int key) const override;
};
