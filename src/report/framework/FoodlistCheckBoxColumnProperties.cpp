/*
 * Fills foodlist cells that carry a check box or an icon. The check-box columns share a first step
 * that blanks the caption and sets colours and item data; each then decides on the box, its state
 * and whether it can be edited. The name column instead runs the usual name fill and adds an icon.
 */
#include "report/framework/FoodlistCheckBoxColumnProperties.h"

#include "food/FoodlistItem.h"
#include "report/framework/ReportRecordItem.h"

namespace {
// The first step of every check-box fill: an empty caption in the cell's colours, the row's
// item key as item data. False when no cell could be made (the item stays as it was).
bool FillEmptyItem(const IFoodlistColumnProperties& column, const CFoodlistItem& row,
                   reportframework::ReportRecordItem& item) {
  // The call is virtual, so the cell comes from the actual column class.
  std::unique_ptr<IColumnItemProperties> cell = column.CreateItemProperties(row);
  if (!cell) return false;
  item.SetCaption(QString());
  item.SetTextColor(cell->GetTextColor());
  item.SetBackgroundColor(cell->GetBackgroundColor());
  item.SetItemData(row.GetItemKey());
  return true;
}
}  // namespace

void CFoodlistItemCheckBoxColumnProperties::FillRecordItem(const CFoodlistItem& row,
                                                           reportframework::ReportRecordItem& item, bool) {
  if (!FillEmptyItem(*this, row, item)) return;
  // A row without a box still has its empty caption, colours and item data by now, so it looks
  // like the rest of its line.
  if (!HasCheckBox(row)) return;
  item.SetHasCheckBox(true);
  item.SetChecked(IsChecked(row));
}

void CIntakeItemCheckBoxColumnProperties::FillRecordItem(const CFoodlistItem& row,
                                                         reportframework::ReportRecordItem& item, bool keepCaption) {
  CFoodlistItemCheckBoxColumnProperties::FillRecordItem(row, item, keepCaption);
  // Uses the same test as the box itself, so a row of another type, such as a meal, is made not
  // editable.
  item.SetEditable(HasCheckBox(row));
}

bool CIntakeItemCheckBoxColumnProperties::HasCheckBox(const CFoodlistItem& row) const {
  return row.GetObjectKey().GetType() == ObjPersonIntake;
}

bool CIntakeItemCheckBoxColumnProperties::IsChecked(const CFoodlistItem& row) const {
  return row.GetIncludeInAnalysis();
}

void CAllergenStmtFoodlistItemCheckBoxColumnProperties::FillRecordItem(const CFoodlistItem& row,
                                                                       reportframework::ReportRecordItem& item, bool) {
  if (!FillEmptyItem(*this, row, item)) return;
  item.SetEditable(true);
  item.SetHasCheckBox(true);
  // The group key belongs to the column, so one row can be checked in several group columns.
  item.SetChecked(row.IsInGroup(m_groupKey));
}

void CIngredientStmtItemNameColumnProperties::FillRecordItem(const CFoodlistItem& row,
                                                             reportframework::ReportRecordItem& item, bool) {
  CFoodlistItemNameColumnProperties::FillRecordItem(row, item, false);
  // Styles count from 1 and icons from 0, so style 1 shows icon 0. Rows that are not foodlists get
  // no icon here.
  if (row.IsFoodlist()) item.SetIconIndex(row.GetIngredientStatementStyle() - 1);
}
