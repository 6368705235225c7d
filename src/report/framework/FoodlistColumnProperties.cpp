/*
 * Colours foodlist cells and fills report items from them. Both colour getters share one lookup on
 * the row, and filling makes a short-lived cell, applies it, then stamps the item with the row's
 * key.
 */
#include "report/framework/FoodlistColumnProperties.h"

#include "food/FoodlistItem.h"
#include "report/framework/FoodRowColors.h"
#include "report/framework/ReportRecordItem.h"

namespace {
reportframework::RowColors ColorsOf(const CFoodlistItem& row) {
  // Tested before the key is read, so an unloaded row never reaches the lookup by type.
  if (!row.IsLoaded()) return reportframework::kUnloadedRowColors;
  const ObjectKey key = row.GetObjectKey();
  return reportframework::GetFoodRowColors(key.GetType(), key.GetKey());
}
}  // namespace

COLORREF CFoodlistColumnItemProperties::GetTextColor() const { return ColorsOf(m_row).text; }
COLORREF CFoodlistColumnItemProperties::GetBackgroundColor() const { return ColorsOf(m_row).background; }

void CFoodlistColumnProperties::FillRecordItem(const CFoodlistItem& row, reportframework::ReportRecordItem& item,
                                               bool keepCaption) {
  std::unique_ptr<IColumnItemProperties> cell = CreateItemProperties(row);
  if (!cell) return;
  ApplyItemProperties(item, *cell, keepCaption);
  item.SetItemData(row.GetItemKey());
}
