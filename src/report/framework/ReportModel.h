#pragma once
// The grid model under every report and list grid: columns, a tree of records, the sort order
// and the rows it makes, expansion, selection and focus. It holds no widget, so a grid is
// filled, sorted, exported as text and printed headless; ReportItemModel shows it in a
// QTreeView (CReportControl) and ReportPainter paints it on any QPainter.
//
// Filling a grid:
//   model.ClearColumns();  model.RemoveAllRecords();
//   model.AddColumn(...) per column (CColumnHandler::AddColumn does it from column properties);
//   per row: ReportRecord* r = model.AddRecord(); r->AddItem() per column, filled by the column
//            properties; children through r->AddChild(...);
//   model.Populate();  // sorts by the sort order and makes the rows shown
//
// Rows change only in Populate (and RemoveAllRecords): records added after it show after the
// next Populate. Changing items of shown rows in place is followed by NotifyItemsChanged().
#include <QChar>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "report/framework/ReportColumn.h"
#include "report/framework/ReportRecord.h"

namespace reportframework {

// One entry of the sort order: the item index of a column and its direction.
struct ReportSortColumn {
  int itemIndex = 0;
  bool increasing = true;
  bool operator==(const ReportSortColumn&) const = default;
};

// A row as shown: depth-first over the rows of expanded records.
struct ReportVisibleRow {
  ReportRecord* record = nullptr;
  int depth = 0;
};

// Told about changes that an adaptor or a view must follow.
class IReportModelObserver {
 public:
  virtual ~IReportModelObserver() = default;
  // Around a change of columns or rows (the indexes of every row may change).
  virtual void ReportModelAboutToReset() = 0;
  virtual void ReportModelReset() = 0;
  // Items of shown rows changed in place (texts, colours, check marks).
  virtual void ReportItemsChanged() = 0;
};

class ReportModel {
 public:
  // Negative, 0 or positive as record a sorts before, with or after record b.
  using RowCompare = std::function<int(const ReportModel&, const ReportRecord&, const ReportRecord&)>;
  // Called after the user edited an item in place (its caption or check mark).
  using ItemEditedHandler = std::function<void(ReportRecordItem& item, int column)>;

  ReportModel();
  ReportModel(const ReportModel&) = delete;
  ReportModel& operator=(const ReportModel&) = delete;
  ~ReportModel();

  // ---- Columns
  // Appends a column and answers its index.
  int AddColumn(std::unique_ptr<ReportColumn> column);
  int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
  // Null for an index outside 0 .. count - 1.
  ReportColumn* GetColumn(int index) const;
  // The column showing the item index; null when none does.
  ReportColumn* FindColumn(int itemIndex) const;
  // Moves the column at from to the index to (both inside 0 .. count - 1); the tree column
  // follows its column.
  void MoveColumn(int from, int to);
  // Removes every column and the tree column. The sort order stays: it names item indexes, so
  // it applies again to columns rebuilt alike.
  void ClearColumns();
  // The column that shows the tree's expand buttons; -1 for none.
  void SetTreeColumn(int index) { m_treeColumn = index; }
  int GetTreeColumn() const { return m_treeColumn; }
  // Whether the grid shows its row of column headers (it takes no room when hidden).
  bool IsHeaderVisible() const { return m_headerVisible; }
  void SetHeaderVisible(bool visible) { m_headerVisible = visible; }
  // Whether the columns share the grid's width in the ratio of their widths (no horizontal
  // scrolling); a printed grid then fills the page's width.
  bool IsAutoColumnSizing() const { return m_autoColumnSizing; }
  void SetAutoColumnSizing(bool on) { m_autoColumnSizing = on; }

  // The widths of the columns in column order, separated by blanks: the text that the INI file
  // keeps for a grid (CTARQApp::SaveGridColumnWidths).
  QString FormatColumnWidths() const;
  // Gives each column the width at its index (CTARQApp::LoadGridColumnWidths); widths beyond
  // the columns are ignored, missing ones leave their columns as they are.
  void ApplyColumnWidths(const QList<uint16_t>& widths);

  // ---- Records
  // Appends a top-level record (a new empty one when none is given) and answers it.
  ReportRecord* AddRecord(std::unique_ptr<ReportRecord> record = nullptr);
  int GetRecordCount() const { return m_root.GetChildCount(); }
  ReportRecord* GetRecord(int index) const { return m_root.GetChild(index); }
  // Removes every record and row; selection and focus go with them.
  void RemoveAllRecords();
  // Moves top-level records of this model, keeping their record order among themselves, to
  // stand just before (above) or after the target, a top-level record that is not moved. False,
  // with nothing moved, when a record or the target is not such a record. Populate shows them
  // there (unless a sort order puts them elsewhere).
  bool MoveRecords(const std::vector<ReportRecord*>& records, const ReportRecord* target, bool above);
  // The hidden root whose children are the top-level records.
  const ReportRecord& GetRoot() const { return m_root; }

  // ---- Rows
  // Sorts every level of records by the sort order (ties keep the record order) and makes
  // them the rows shown. Remembers the sort state: the one sort column's item index and
  // direction, or index -1 when the order holds no column or more than one (the direction
  // then stays as it was).
  void Populate();
  // The top-level rows.
  const std::vector<ReportRecord*>& GetRows() const { return m_root.GetChildRows(); }
  // Every row shown: depth-first, children only below expanded records.
  std::vector<ReportVisibleRow> GetVisibleRows() const;
  // Expands or collapses every record that has children.
  void ExpandAll(bool expand);
  // Expands the records with children on the first levels (1: the top-level records only).
  void ExpandLevels(int levels);

  // ---- Sorting
  // The sort order; entries naming an item index that no column shows are left out when
  // sorting and counting.
  void SetSortOrder(std::vector<ReportSortColumn> order);
  const std::vector<ReportSortColumn>& GetSortOrder() const { return m_sortOrder; }
  // The entries of the sort order whose column exists, in order.
  const std::vector<ReportSortColumn>& GetEffectiveSortOrder() const { return m_effectiveOrder; }
  void ClearSortOrder() { SetSortOrder({}); }
  // The row comparison; an empty one restores the grid's own (ReportRecordItem::Compare per
  // sort column, reversed for a decreasing column, ties by record order). CompareReportRows
  // is the comparison most report grids install.
  void SetRowCompare(RowCompare compare) { m_compare = std::move(compare); }
  int CompareRows(const ReportRecord& a, const ReportRecord& b) const;
  // The remembered sort state (see Populate); a caller may set it, for instance to -1 to clear
  // the sorting of a grid it copies.
  int GetSortItemIndex() const { return m_sortItemIndex; }
  void SetSortItemIndex(int index) { m_sortItemIndex = index; }
  bool IsSortIncreasing() const { return m_sortIncreasing; }
  void SetSortIncreasing(bool increasing) { m_sortIncreasing = increasing; }

  // ---- Selection and focus
  bool IsSelectionEnabled() const { return m_selectionEnabled; }
  // Turning row selection off clears the selection.
  void SetSelectionEnabled(bool enabled);
  bool IsMultipleSelection() const { return m_multipleSelection; }
  void SetMultipleSelection(bool multiple) { m_multipleSelection = multiple; }
  // The selected records that are rows, in the order shown (collapsed ones included).
  std::vector<ReportRecord*> GetSelectedRecords() const;
  void ClearSelection();
  // Selects a record; with only set every other selection is cleared first. Nothing while
  // selection is off.
  void SelectRecord(ReportRecord* record, bool only);
  ReportRecord* GetFocusedRecord() const { return m_focused; }
  void SetFocusedRecord(ReportRecord* record) { m_focused = record; }

  // ---- Editing
  // A cell may be edited in place when its record is editable and its column or the item
  // itself allows it.
  bool IsCellEditable(const ReportRecord& record, int column) const;
  void SetItemEditedHandler(ItemEditedHandler handler) { m_itemEdited = std::move(handler); }
  // Called by the view after the user changed an item.
  void ItemEdited(ReportRecordItem& item, int column);

  // ---- Text
  // The captions of a record's items in column order, joined by the separator.
  QString FormatRowText(const ReportRecord& record, QChar separator) const;

  // ---- Observers (not owned; an observer removes itself before it dies)
  void AddObserver(IReportModelObserver* observer);
  void RemoveObserver(IReportModelObserver* observer);
  void NotifyItemsChanged();
  // Expansion, selection or focus changed on the records directly: the views show them anew.
  void NotifyStateChanged();

 private:
  void BeginReset();
  void EndReset();
  void UpdateEffectiveOrder();
  void SortLevel(ReportRecord& parent);
  int DefaultCompare(const ReportRecord& a, const ReportRecord& b) const;

  std::vector<std::unique_ptr<ReportColumn>> m_columns;
  bool m_headerVisible = true;
  bool m_autoColumnSizing = false;
  int m_treeColumn = -1;
  ReportRecord m_root;
  std::vector<ReportSortColumn> m_sortOrder;
  std::vector<ReportSortColumn> m_effectiveOrder;
  RowCompare m_compare;
  int m_sortItemIndex = -1;
  bool m_sortIncreasing = false;
  bool m_selectionEnabled = true;
  bool m_multipleSelection = false;
  ReportRecord* m_focused = nullptr;
  ItemEditedHandler m_itemEdited;
  std::vector<IReportModelObserver*> m_observers;
  int m_resetDepth = 0;
};

}  // namespace reportframework
