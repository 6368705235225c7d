#pragma once
// A section whose content is a grid: it holds the grid and the printer that lays the grid's
// rows and columns out on pages. Concrete sections build the columns and fill the rows.
//
// The grid is owned when the section was given it with AdoptReportControl (a grid made for the
// section); a grid set with SetReportControl belongs to someone else (a view, a handler) and is
// never deleted by the section.
#include <memory>

#include "report/framework/IReportGrid.h"
#include "report/framework/IReportGridPrinter.h"
#include "report/framework/ReportSection.h"
#include "util/LongVector.h"

class CDocumentReportHandler;

class CReportControlSection : public CReportSection {
 public:
  // The minimum rows that must fit below the title and header for the section to start.
  static constexpr int kMinRowsOnFirstPage = 3;

  // The printer comes from the installed maker (reportframework::SetReportGridPrinterMaker).
  CReportControlSection(CDocumentReportHandler* handler, int id, const QString& title, int leadingColumns,
                        int printFlagA, int printFlagB);
  ~CReportControlSection() override;

  // Columns and rows.
  bool HasData() override;
  // Rebuild, repopulate (sorting again by the remembered sort column), and a page recount of
  // the owning handler's print range.
  void Refresh(int flags) override;
  // The base reset, then the report font on the grid.
  void Prepare(CTARQDocument* document, int pageWidth) override;
  // The base answer, then the printer's fit test of the title, the header and the first rows.
  bool CanStartOnPage(reportframework::ReportPrintInfo& info, const QRect& rect, int& result) override;
  // The title (with " cont." after the first page), then the rows.
  int PrintOnPage(reportframework::ReportPrintInfo& info, int pageTop, QRect& rect, bool& done) override;
  // The base, then the printer's set-up.
  void BeginOnPage(reportframework::ReportPrintInfo& info, const QRect& rect, int& result) override;

  // The grid's print look: Office 2007 columns, rows of variable height, grey grid lines (none
  // shown), the report font, no row selection.
  virtual void SetupReportControl();
  virtual void BuildColumns() {}
  virtual void FillRows() {}
  // With IReportHandler::kRebuildColumns, BuildColumns; then, with a column, FillRows.
  virtual void Rebuild(int flags);
  virtual int GetMinRowsOnFirstPage() { return kMinRowsOnFirstPage; }
  // The grid part of a page through the printer.
  virtual int PrintRows(reportframework::ReportPrintInfo& info, int top, QRect& rect, bool& done);
  // The columns a section with a column choice shows (the recipe items section); nothing here.
  virtual void SetColumnChoice(const CLongVector&) {}

  reportframework::IReportGrid* GetReportControl() const { return m_grid; }
  // Shows a grid that belongs to someone else (null detaches).
  void SetReportControl(reportframework::IReportGrid* grid);
  // Takes a grid made for the section.
  void AdoptReportControl(std::unique_ptr<reportframework::IReportGrid> grid);
  bool OwnsReportControl() const { return m_ownedGrid != nullptr; }
  // The ReportFont preference as the grid's text font, its bold form as the caption font.
  static void ApplyReportFont(reportframework::IReportGrid& grid);

  CDocumentReportHandler* GetHandler() const { return m_handler; }
  int GetLeadingColumns() const { return m_leadingColumns; }
  reportframework::IReportGridPrinter* GetPrinter() const { return m_printer.get(); }
  void SetPrinter(std::unique_ptr<reportframework::IReportGridPrinter> printer) { m_printer = std::move(printer); }

 private:
  QString PageTitle(const reportframework::ReportPrintInfo& info);

  CDocumentReportHandler* m_handler;
  reportframework::IReportGrid* m_grid = nullptr;
  std::unique_ptr<reportframework::IReportGrid> m_ownedGrid;
  int m_leadingColumns;
  int m_printFlagB;
  int m_printFlagA;
  std::unique_ptr<reportframework::IReportGridPrinter> m_printer;
};
