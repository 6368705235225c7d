/*
 * Turns a foodlist item and its nested sub-lists into the grid's tree of records. The public entry
 * point makes one short-lived builder; its AddItemRecord and AddSubListRecords then call each
 * other, one sub-list deeper each time, while the line and cell methods are static and keep no
 * state. The builder's row list grows in step with the item records, parents before children, so a
 * position in it is the item's row number.
 */
#include "report/framework/FoodlistReport.h"

#include <memory>

#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "report/framework/FoodlistColumnProperties.h"
#include "report/framework/IReportControlHandlerEx.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportRecord.h"
#include "util/LongVector.h"

using reportframework::ReportModel;
using reportframework::ReportRecord;
using reportframework::ReportRecordItem;

namespace {
// Row display modes of a sub-list.
constexpr int kSubListItemsUnderParent = 1;
constexpr int kSubListItemsHidden = 2;

CFoodlistColumnProperties* AsFoodlistColumn(IColumnProperties* column) {
  return dynamic_cast<CFoodlistColumnProperties*>(column);
}
}  // namespace

std::vector<CFoodlistItem*> CFoodlistReport::AddFoodlistItemReportRecords(IReportControlHandlerEx& context,
                                                                          ReportModel& grid, CFoodlistItem* item,
                                                                          bool wholeItem, bool onlyWithSubLists,
                                                                          int sortKey, CLongVector* seenKeys) {
  if (!item) return {};
  CFoodlistReport build(context, grid);
  build.m_seenKeys = seenKeys;
  // The sort key and the sub-list condition act only in the second branch; a whole item goes in
  // with its list in the order it stands.
  if (wholeItem)
    build.AddItemRecord(nullptr, *item);
  else
    build.AddSubListRecords(nullptr, *item, onlyWithSubLists, sortKey, seenKeys);
  // A returned member is not moved implicitly, so without std::move the vector would be copied.
  return std::move(build.m_rows);
}

bool CFoodlistReport::PassesItemFilter(IReportControlHandlerEx& context, CFoodlistItem& item) {
  if (!context.IsItemFilterOn(&context, &item)) return true;
  return context.IsRowIncluded(&item);
}

ReportRecord* CFoodlistReport::AddLineRecord(IReportControlHandlerEx& context, ReportModel& grid, ReportRecord* parent,
                                             const CFoodlistItem& item) {
  auto record = std::make_unique<ReportRecord>();
  QString firstText;
  if (context.GetColumnCount() > 0) {
    if (CFoodlistColumnProperties* first = AsFoodlistColumn(context.GetColumnProperties(0))) {
      if (const std::unique_ptr<IColumnItemProperties> cell = first->CreateItemProperties(item))
        firstText = cell->GetText();
    }
  }
  // This cell must exist before FillRecordItems runs, because column 0 then reuses it instead of
  // adding one.
  record->AddItem(firstText);
  if (parent) {
    FillRecordItems(context, *record, item, -1, false);
    return parent->AddChild(std::move(record));
  }
  FillRecordItems(context, *record, item, -1, context.GetTopLevelCellFlag() != 0);
  return grid.AddRecord(std::move(record));
}

// Example: A lists B and E, and B's own list, in mode 1, holds C and D. Started with A, B is
// passed over and hands A's record down as the parent, so the rows are A 0, C 1, D 2, E 3.
bool CFoodlistReport::AddItemRecord(ReportRecord* parent, CFoodlistItem& item) {
  CFoodlist* subList = item.GetFoodlist();
  bool addSubItems = subList != nullptr;
  bool keepRecord = true;
  if (subList) {
    const int mode = subList->GetDisplayMode();
    if (mode == kSubListItemsUnderParent) keepRecord = false;
    if (mode == kSubListItemsHidden) addSubItems = false;
  }

  ReportRecord* subParent = parent;
  if (keepRecord) {
    m_rows.push_back(&item);
    subParent = AddLineRecord(m_context, m_grid, parent, item);
  }
  // The seen keys of the build reach into nested sub-lists, so an item met twice shows once.
  if (!addSubItems) return true;
  const bool added = AddSubListRecords(subParent, item, false, -1, m_seenKeys);
  if (keepRecord && subParent) m_context.AddSubListSummaryRows(*subParent, item);
  return added;
}

// Only the outermost list can be sorted, as nested calls pass -1. The sort reorders the list
// itself, not a copy.
bool CFoodlistReport::AddSubListRecords(ReportRecord* parent, CFoodlistItem& item, bool onlyWithSubLists, int sortKey,
                                        CLongVector* seenKeys) {
  CFoodlist* subList = item.GetFoodlist();
  if (!subList) return false;
  // Highest value first: the items that give most of the nutrient lead.
  if (sortKey != -1) subList->SortByNutrientValue(sortKey, false);
  for (int i = 0; i < subList->GetItemCount(); ++i) {
    CFoodlistItem* child = subList->GetItem(i);
    if (!child) continue;
    if (onlyWithSubLists && !child->GetFoodlist()) continue;
    if (seenKeys) {
      if (seenKeys->Contains(child->GetKey())) continue;
      // The key is noted before the filter is asked, so a filtered-out item counts as met too.
      seenKeys->Add(child->GetKey());
    }
    // An item the filter rejects takes its whole sub-list with it, since only AddItemRecord
    // descends.
    if (PassesItemFilter(m_context, *child) && !AddItemRecord(parent, *child)) return false;
  }
  return true;
}

void CFoodlistReport::FillRecordItems(IReportControlHandlerEx& context, ReportRecord& record, const CFoodlistItem& item,
                                      int icon, bool flag) {
  for (int i = 0; i < context.GetColumnCount(); ++i)
    AddRecordItem(record, item, context.GetColumnProperties(i), i, icon, i > 0 && flag);
}

void CFoodlistReport::AddRecordItem(ReportRecord& record, const CFoodlistItem& item, IColumnProperties* column,
                                    int columnIndex, int icon, bool flag) {
  // A column of another class still gets its cell, which keeps cell and column indexes equal.
  ReportRecordItem* cell = columnIndex == 0 && record.GetItemCount() > 0 ? record.GetItem(0) : record.AddItem();
  if (CFoodlistColumnProperties* foodlistColumn = AsFoodlistColumn(column))
    foodlistColumn->FillRecordItem(item, *cell, flag);
  if (icon != -1) cell->SetIconIndex(icon);
}
