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
#include <QTreeView>
#include <functional>
#include <memory>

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

  // The menu opened by a right click; 0 for none.
  virtual int GetContextMenuId() const { return 0; }
  // Whether records could be pasted into the grid; the kit pastes none of its own.
  virtual bool CanPaste() const { return false; }

  // Offered a right click on a row (the record, the column, the global point) before the menu;
  // true when it handled the click, and then no menu opens.
  using RightClickHandler = std::function<bool(reportframework::ReportRecord* record, int column, const QPoint& at)>;
  void SetRightClickHandler(RightClickHandler handler) { m_rightClick = std::move(handler); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
  // Shows the menu at the point (tests look at it instead).
  virtual void ExecContextMenu(QMenu& menu, const QPoint& globalPos);

 private:
  void OnModelReset();
  void OnHeaderClicked(int section);
  void OnSectionResized(int section, int oldSize, int newSize);
  void OnSelectionChanged();
  void OnCurrentChanged(const QModelIndex& current);
  void SyncExpansion(const QModelIndex& parent);
  void OpenContextMenu(const QPoint& globalPos);

  IReportControlHandler* m_handler;
  std::unique_ptr<reportframework::ReportModel> m_model;
  std::unique_ptr<CTARQReportPaintManager> m_paint;
  reportframework::ReportItemModel* m_itemModel;
  reportframework::ReportItemDelegate* m_delegate;
  RightClickHandler m_rightClick;
  bool m_syncing = false;
};
