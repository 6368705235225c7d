#pragma once
// The grid printer of a grid section: a CReportsPrinter over the section's grid model, with the
// section title and the check whether a section still starts on a page.
#include <QFont>
#include <memory>

#include "report/framework/IReportGridPrinter.h"
#include "report/framework/ReportGridPrintMeasure.h"
#include "report/framework/ReportsPrinter.h"

class QPainter;

namespace reportframework {

class ReportSectionGridPrinter : public IReportGridPrinter {
 public:
  void SetUp(IReportGrid& grid, int leadingColumns, double scale, int flagA, int flagB, unsigned firstPage) override;
  bool FitsOnPage(IReportGrid& grid, const ReportPrintInfo& info, const QRect& rect, const QString& title,
                  int minRows) override;
  void DrawTitle(ReportPrintInfo& info, QRect& rect, const QString& title) override;
  int PrintRows(ReportPrintInfo& info, int top, QRect& rect, bool& done) override;
  int GetStartPage() const override { return m_printer.GetFirstPage(); }
  void SetColumnGroupSize(int size) override { m_printer.SetReportHandler(size); }
  void SetBreakColumns(bool on) override { m_printer.SetBreakColumns(on); }

  // Draws a section title in the report font, black: it takes four times its line height with
  // the text in the third quarter; only measured without a painter. Moves the rectangle's top.
  static void DrawSectionTitle(QPainter* painter, QRect& rect, const QString& title);

 private:
  CReportsPrinter m_printer;
  std::unique_ptr<ReportGridPrintMeasure> m_measure;
};

// A new grid section printer: the maker that the window program installs
// (SetReportGridPrinterMaker).
std::unique_ptr<IReportGridPrinter> MakeReportSectionGridPrinter();

}  // namespace reportframework
