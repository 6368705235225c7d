/*
 * Turns a record key into a drawn list row. Each GetRowItem looks the key up in the reference data
 * and returns an item with the record's text and, where the lookup shows a user's record, the user
 * colour. Suppliers and products share one helper for this; yields take the name alone.
 */
#include "shell/ModifyListBoxes.h"

#include "reference/NutrientSelection.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"
#include "util/DisplayTexts.h"

namespace {
// A supplier or product row: "<NONE>" for the record of key 0 (what an unknown key finds), blue
// for a user's record with a name.
COwnerDrawListItem NamedRecordRow(int key, const QString& name) {
  COwnerDrawListItem row;
  if (key == 0) {
    row.SetText(QStringLiteral("<NONE>"));
    return row;
  }
  row.SetText(name);
  if (IsUserKey(key) && !name.isEmpty()) row.SetTextColor(CTARQColorListBox::UserItemColour());
  return row;
}
}  // namespace

COwnerDrawListItem CModifyYieldsListBox::GetRowItem(int yieldKey) const {
  COwnerDrawListItem row;
  row.SetText(GetYieldInfo(yieldKey).GetName());
  return row;
}

COwnerDrawListItem CModifyNutrientsListBox::GetRowItem(int nutrientKey) const {
  COwnerDrawListItem row;
  row.SetText(GetNutrientDisplayName(nutrientKey, false));
  // The category test comes first, so the nutrient record is looked up only for a key that is no
  // category.
  if (!IsNutrientCategoryKey(nutrientKey) && GetNutrientInfo(nutrientKey).IsUserCreated())
    row.SetTextColor(UserItemColour());
  return row;
}

COwnerDrawListItem CModifySuppliersListBox::GetRowItem(int supplierKey) const {
  // The key of the record found is passed on, not the key asked for, so a lookup that falls back
  // to record 0 shows as "<NONE>".
  const CSupplierInfo supplier = GetSupplierInfo(supplierKey);
  return NamedRecordRow(supplier.GetSupplierKey(), supplier.GetSupplierName());
}

COwnerDrawListItem CModifyProductsListBox::GetRowItem(int productKey) const {
  const CProductInfo product = GetProductInfo(productKey);
  return NamedRecordRow(product.GetProductKey(), product.GetProductName());
}
