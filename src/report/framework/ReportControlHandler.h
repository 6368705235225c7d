#pragma once
// The base of every grid report handler: the grid (not owned), its column handler, the paint
// manager given to it once, the populate lock, the printing flag, and the keeping of column
// widths across a rebuild of the columns.
//
// A refresh runs Refresh(flags) -> Populate(grid, flags) -> OnRefresh(grid, flags): the columns
// are rebuilt when the flags ask for it, the rows refilled when there are columns, then the grid
// repopulates. A rebuild of the columns keeps the widths the user dragged:
//   int token = SaveColumnWidths(grid);  ... clear and rebuild the columns ...
//   RestoreColumnWidths(grid, token);
#include <memory>

#include "report/framework/ColumnHandler.h"
#include "report/framework/IReportControlHandler.h"
#include "report/framework/IReportControlHandlerEx.h"
#include "report/framework/ReportHandler.h"
#include "util/LongVector.h"

class CTARQDocument;
class CTARQReportPaintManager;

namespace reportframework {
class IReportGrid;
class ReportModel;
}  // namespace reportframework

class CReportControlHandler : public CReportHandler, public IReportControlHandler, public IReportControlHandlerEx {
 public:
  CReportControlHandler();
  ~CReportControlHandler() override;

  // Populate of the attached grid.
  void Refresh(int flags) override;

  // Keeps the grid and gives it the handler's paint manager (once).
  virtual void AttachReportControl(reportframework::IReportGrid* grid, CTARQDocument* document);
  // 0 and nothing done while the populate lock is on (or without a grid); else OnRefresh, the
  // grid's populate, and 1.
  virtual int Populate(reportframework::IReportGrid* grid, int flags);
  virtual void SetPrinting(int printing) { m_printing = printing; }
  // A new paint manager for the grid; null when none can be made.
  virtual std::unique_ptr<CTARQReportPaintManager> CreatePaintManager();
  // The first call gives the grid a paint manager of CreatePaintManager (column style 4, rows
  // of variable height); later calls do nothing.
  virtual void InstallPaintManager(reportframework::IReportGrid& grid, CTARQDocument* document);

  // IReportControlHandler: the print view's document report handler makes the grid.
  std::unique_ptr<reportframework::IReportGrid> CreateReportControl(int sectionId) override;
  void OnRefresh(reportframework::IReportGrid& grid, int flags) override;

  // IReportControlHandlerEx
  int GetColumnCount() override;
  IColumnProperties* GetColumnProperties(int index) override;
  int GetTopLevelCellFlag() override { return 0; }
  int IsItemFilterOn(IReportControlHandlerEx*, CFoodlistItem*) override { return 1; }
  bool IsRowIncluded(CFoodlistItem* item) override;
  int IsPrinting() override { return m_printing; }

  // The attached column handler when one was set, else the embedded one.
  IColumnHandler& GetColumnHandler() { return m_attachedColumns ? *m_attachedColumns : m_columns; }
  // Takes the column handler; called once while the handler is set up.
  void SetColumnHandler(std::unique_ptr<IColumnHandler> columns) { m_attachedColumns = std::move(columns); }

  reportframework::IReportGrid* GetReportControl() const { return m_grid; }
  // Keeps the grid without giving it a paint manager (a section's grid).
  void SetReportControl(reportframework::IReportGrid* grid) { m_grid = grid; }
  void SetPopulateLock(int lock) { m_populateLock = lock; }
  int GetPopulateLock() const { return m_populateLock; }
  bool IsPaintManagerInstalled() const { return m_paintManagerInstalled; }

  // The widths of the grid's columns; a token for the restore, or -1 (and nothing kept) while
  // a save is pending.
  int SaveColumnWidths(reportframework::ReportModel& grid);
  // Puts the kept widths back on the columns that exist now; nothing for -1 or a stale token.
  void RestoreColumnWidths(reportframework::ReportModel& grid, int token);
  // Lets go of the kept widths without putting them back (a rebuild that failed), so that the
  // next save answers a token again; nothing for -1 or a stale token.
  void DropColumnWidths(int token);

 private:
  int m_populateLock = 0;
  reportframework::IReportGrid* m_grid = nullptr;
  bool m_paintManagerInstalled = false;
  int m_printing = 0;
  CColumnHandler m_columns;
  std::unique_ptr<IColumnHandler> m_attachedColumns;
  CLongVector m_savedWidths;
  int m_widthToken = -1;
};
