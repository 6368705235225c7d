#pragma once
// Builds the records of a foodlist grid: one record per item, its cells filled by the grid's
// foodlist columns, and the items of a sub-list (a recipe used as an item, a meal of a day) as
// child records. A sub-list in row display mode 1 puts its items straight under the parent row
// (it gets no row of its own); mode 2 leaves them out. After a sub-list's records, the handler
// may add rows of its own under the item's record (IReportControlHandlerEx::AddSubListSummaryRows).
//
// Each item that gets a record gets a row number, counting from 0 in the order the records are
// added; the build answers its items by row number. The count belongs to one build: every
// AddFoodlistItemReportRecords starts again at 0.
//   std::vector<CFoodlistItem*> rows =
//       CFoodlistReport::AddFoodlistItemReportRecords(handler, grid, recipeItem, false, false, -1, nullptr);
#include <vector>

class CFoodlistItem;
class CLongVector;
class IColumnProperties;
class IReportControlHandlerEx;

namespace reportframework {
class ReportModel;
class ReportRecord;
}  // namespace reportframework

class CFoodlistReport {
 public:
  virtual ~CFoodlistReport() = default;

  // Nothing for a null item. With wholeItem the item itself is added with its sub-items as a
  // tree; otherwise only the items of its sub-list. sortKey -1 keeps the sub-list's order, any
  // other value sorts it by that nutrient first, highest value first (items without a value
  // last). Seen keys, when given, keep an item key from being added twice (the keys added are
  // appended).
  static std::vector<CFoodlistItem*> AddFoodlistItemReportRecords(IReportControlHandlerEx& context,
                                                                  reportframework::ReportModel& grid,
                                                                  CFoodlistItem* item, bool wholeItem,
                                                                  bool onlyWithSubLists, int sortKey,
                                                                  CLongVector* seenKeys);

  // The record of one line, its cells filled by the grid's columns, under the parent record (at
  // the top without one); its sub-list's lines are not added.
  static reportframework::ReportRecord* AddLineRecord(IReportControlHandlerEx& context,
                                                      reportframework::ReportModel& grid,
                                                      reportframework::ReportRecord* parent, const CFoodlistItem& item);

  // True when no filter applies, else the filter's answer.
  static bool PassesItemFilter(IReportControlHandlerEx& context, CFoodlistItem& item);

  // One cell per column; the flag goes to the cells after the first only.
  static void FillRecordItems(IReportControlHandlerEx& context, reportframework::ReportRecord& record,
                              const CFoodlistItem& item, int icon, bool flag);
  // Column 0 fills the record's first cell, any other column a new empty text cell.
  static void AddRecordItem(reportframework::ReportRecord& record, const CFoodlistItem& item, IColumnProperties* column,
                            int columnIndex, int icon, bool flag);

 private:
  CFoodlistReport(IReportControlHandlerEx& context, reportframework::ReportModel& grid)
      : m_context(context), m_grid(grid) {}

  // True unless a child failed.
  bool AddItemRecord(reportframework::ReportRecord* parent, CFoodlistItem& item);
  // False when the item has no sub-list.
  bool AddSubListRecords(reportframework::ReportRecord* parent, CFoodlistItem& item, bool onlyWithSubLists, int sortKey,
                         CLongVector* seenKeys);

  IReportControlHandlerEx& m_context;
  reportframework::ReportModel& m_grid;
  // The build's seen keys, or null.
  CLongVector* m_seenKeys = nullptr;
  // The items by row number.
  std::vector<CFoodlistItem*> m_rows;
};
