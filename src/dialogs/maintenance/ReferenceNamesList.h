#pragma once
// The list box that shows the products or the suppliers, by the kind of reference names.
#include "app/ReferenceNames.h"
#include "shell/ModifyListBoxes.h"

namespace maintenance {

inline CTARQColorListBox* MakeReferenceNamesList(CReferenceNames::Kind kind) {
  if (kind == CReferenceNames::Products) return new CModifyProductsListBox;
  return new CModifySuppliersListBox;
}

}  // namespace maintenance
