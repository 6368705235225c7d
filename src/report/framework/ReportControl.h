#pragma once
// The base of the report grids: a thin tree view over a grid model (ReportModel, owned), drawn
// by its paint manager. Columns are resized by the user but never moved; a click on a sortable
// column's header sorts by that one column (again: the other way). The model remembers the
// single sort column on every Populate (GetSortItemIndex).
//
// A right click ends any editing; on the header it opens nothing; on a row it selects only
// that row and offers the click to the right-click handler, and when that does not take it the
// grid's context menu (GetContextMenuId, ReportContextMenus.h) opens, its commands going
// through the program's command chain.
//
// The first columns may be frozen (SetFreezeColumnsCount): a second tree view over the grid's
// left edge shows them on the grid's own model, selection and delegate, follows the vertical
// scrolling, the expanded rows and the column widths both ways, and stays in place while the
// grid scrolls sideways beneath it. The rows there are the grid's own to the user: a press or a
// double click is offered to the grid's row handlers first, a drag started there is the grid's
// drag, drags over them and drops on them go to the grid's drag handlers at the grid's point of
// the same cell, and what the grid paints over its rows is painted over them too.
#include <QTreeView>
#include <functional>
#include <memory>
#include <set>

#include "platform/LogFont.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/ReportItemModel.h"
#include "report/framework/ReportModel.h"

class CTARQReportPaintManager;
class IReportControlHandler;
class QMenu;

namespace reportframework {
class ReportItemDelegate;
}

class CReportControl : public QTreeView, public reportframework::IReportGrid {
  Q_OBJECT
 public:
  // The handler that fills the grid (not owned; may be null).
  explicit CReportControl(IReportControlHandler* handler, QWidget* parent = nullptr);
  ~CReportControl() override;

  IReportControlHandler* GetHandler() const { return m_handler; }
  reportframework::ReportModel& GetModel() override { return *m_model; }
  const reportframework::ReportModel& GetModel() const { return *m_model; }
  reportframework::ReportItemModel& GetItemModel() { return *m_itemModel; }
  CTARQReportPaintManager& GetPaintManager() override { return *m_paint; }
  const CTARQReportPaintManager& GetPaintManager() const { return *m_paint; }
  // The grid owns the paint manager from then on; a null one keeps the current.
  void SetPaintManager(std::unique_ptr<CTARQReportPaintManager> paint) override;
  // Takes the paint manager's fonts and row height (after its settings changed).
  void ApplyPaintSettings() override;
  // The look of a report grid with the report font (CTARQReportPaintManager::ApplyReportSettings).
  void ApplyReportSettings(const LOGFONT& reportFont);

  // Sorts and shows the records (ReportModel::Populate).
  void Populate() override;
  // Sorts by one column (its index among the columns) and populates.
  void SortByColumn(int column, bool increasing);

  // The remembered sort state of the model.
  int GetSortItemIndex() const;
  void SetSortItemIndex(int index);
  bool IsSortIncreasing() const;
  void SetSortIncreasing(bool increasing);

  void SetMultipleSelection(bool multiple);
  void SetSelectionEnabled(bool enabled);
  void ExpandAll();
  void CollapseAll();

  // The number of leading columns that stay in place while the grid scrolls sideways; 0 for
  // none. Columns past the grid's own are not frozen.
  void SetFreezeColumnsCount(int count);
  int GetFreezeColumnsCount() const { return m_freezeCount; }
  // The view showing the frozen columns; null while none are frozen.
  QTreeView* GetFrozenView() const;
  // Lays the rows out again, the frozen columns' with the grid's: a row's height follows the
  // widths of the columns whose texts wrap, so a column resized, a window resized or rows
  // expanded leave every frozen cell (an item's name) beside the rest of its row.
  void doItemsLayout() override;

  // Room for every shown column at its width (one that takes the width left over at least
  // kLeastStretchWidth) beside the vertical scroll bar, at most kMostHintWidth wide: the window
  // of a grid opens as wide as that where the main window has room for it.
  QSize sizeHint() const override;
  static constexpr int kLeastStretchWidth = 200;
  static constexpr int kMostHintWidth = 800;

  // The menu opened by a right click; 0 for none.
  virtual int GetContextMenuId() const { return 0; }
  // Whether records could be pasted into the grid; the kit pastes none of its own.
  virtual bool CanPaste() const { return false; }

  // Offered a right click on a row (the record, the column, the global point) before the menu;
  // true when it handled the click, and then no menu opens.
  using RightClickHandler = std::function<bool(reportframework::ReportRecord* record, int column, const QPoint& at)>;
  void SetRightClickHandler(RightClickHandler handler) { m_rightClick = std::move(handler); }

 protected:
  // The grid's own answers to a press and a double click on its rows, offered first by the
  // grid's viewport and by the frozen columns alike with the cell under the pointer (invalid
  // below the rows): true when the grid took the event, and then the view's standard handling
  // (selection, expansion, check boxes, editing) does not run.
  virtual bool TakeRowPress(const QModelIndex& index, QMouseEvent& event);
  virtual bool TakeRowDoubleClick(const QModelIndex& index, QMouseEvent& event);
  // Paints over the rows of a viewport, the grid's own or the frozen columns' (rows stand at the
  // same heights in both); area is that viewport's rectangle. Nothing by default.
  virtual void PaintOverRows(QPainter& painter, const QRect& area) const;
  // Repaints the rows of the grid and of its frozen columns.
  void UpdateRows();

  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
  // A frozen column's cell scrolls the grid only up and down.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  void updateGeometries() override;
  void resizeEvent(QResizeEvent* event) override;
  // Shows the menu at the point (tests look at it instead).
  virtual void ExecContextMenu(QMenu& menu, const QPoint& globalPos);

 private:
  void OnModelReset();
  // Each shown column of a width of its own (not one that takes the width left over) that the
  // user has not resized grows to show its caption and its one-line texts whole, as far as
  // windowbase::kMostCaptionWidth; the model keeps the widths.
  void FitColumnsToTexts();
  // Room the view has to spare goes to the columns whose texts were cut at that limit or wrap
  // (the tree column's item names first), as far as their one-line texts; the model keeps the
  // widths, as it keeps those of the fit. Again whenever the view is resized.
  void GiveRoomToLongTexts();
  // Shows the model's selected rows and focused row in the view.
  void ShowModelSelection();
  void OnHeaderClicked(int section);
  void OnSectionResized(int section, int oldSize, int newSize);
  void OnSelectionChanged();
  void OnCurrentChanged(const QModelIndex& current);
  void SyncExpansion(const QModelIndex& parent);
  void OpenContextMenu(const QPoint& globalPos);
  // A right click on the row of the index (invalid: below the rows) at the global point.
  void RightClick(const QModelIndex& index, const QPoint& globalPos);
  // The tree glyph of an index's row, as the grid draws its branches.
  void DrawBranch(QPainter& painter, const QRect& rect, const QModelIndex& index, bool expanded) const;

  class FrozenColumns;

  IReportControlHandler* m_handler;
  std::unique_ptr<reportframework::ReportModel> m_model;
  std::unique_ptr<CTARQReportPaintManager> m_paint;
  reportframework::ReportItemModel* m_itemModel;
  reportframework::ReportItemDelegate* m_delegate;
  RightClickHandler m_rightClick;
  FrozenColumns* m_frozen = nullptr;
  int m_freezeCount = 0;
  bool m_syncing = false;
  // The captions of the columns the user resized: they keep the user's width.
  std::set<QString> m_userSized;
  // Per column, the width its caption and one-line texts ask for at the last fit (0: none).
  std::vector<int> m_textWidths;
};
