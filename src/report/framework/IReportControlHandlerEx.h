#pragma once
// What the record builders of foodlist grids and the print code read of a grid handler
// without knowing its class.
class CFoodlistItem;
class IColumnProperties;

namespace reportframework {
class ReportRecord;
}  // namespace reportframework

class IReportControlHandlerEx {
 public:
  virtual ~IReportControlHandlerEx() = default;
  virtual int GetColumnCount() = 0;
  virtual IColumnProperties* GetColumnProperties(int index) = 0;
  // The keep-caption flag of the cells after the first column of a top-level row.
  virtual int GetTopLevelCellFlag() = 0;
  // Nonzero when rows of foodlist items are filtered through IsRowIncluded.
  virtual int IsItemFilterOn(IReportControlHandlerEx* context, CFoodlistItem* item) = 0;
  // Whether the item is included in the analysis.
  virtual bool IsRowIncluded(CFoodlistItem* item) = 0;
  virtual int IsPrinting() = 0;
  // Called once the records of an item's sub-list stand under the item's own record: rows of
  // the handler's own that belong there after them (what a recipe's yields take from its
  // items). Nothing by default.
  virtual void AddSubListSummaryRows(reportframework::ReportRecord&, CFoodlistItem&) {}
};
