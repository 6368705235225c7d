#pragma once
// What a grid section asks of the printer that lays its grid over pages: the set-up when the
// section starts, whether the title, the header and the first rows still fit on the page, the
// section title, the rows of one page and the page the section started on. The print library
// implements it; a program without one prints sections as empty.
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

#include "report/framework/ReportPrintInfo.h"

namespace reportframework {

class IReportGrid;

class IReportGridPrinter {
 public:
  virtual ~IReportGridPrinter() = default;

  // Prepares the grid's printing from its first page on: the leading columns repeated on every
  // page across, the scale, the two printing flags (flagA first) and the page it starts on.
  virtual void SetUp(IReportGrid& grid, int leadingColumns, double scale, int flagA, int flagB, unsigned firstPage) = 0;
  // Whether the title, the column header and minRows rows of the grid as it is now fit below
  // the rectangle's top.
  virtual bool FitsOnPage(IReportGrid& grid, const ReportPrintInfo& info, const QRect& rect, const QString& title,
                          int minRows) = 0;
  // Draws the title centred at the rectangle's top and moves the top below it.
  virtual void DrawTitle(ReportPrintInfo& info, QRect& rect, const QString& title) = 0;
  // Prints the rows that belong to the current page from top down; moves the rectangle's top
  // below them, sets done when the grid's last row was printed, and answers the index of the
  // next row to print.
  virtual int PrintRows(ReportPrintInfo& info, int top, QRect& rect, bool& done) = 0;
  // The page the grid started on; -1 when it has none (nothing could be printed).
  virtual int GetStartPage() const = 0;
  // The column-group size of a nutrient-list handler: a page break never falls inside a group
  // of size + 1 columns, and rows get no blank filler cell. Nothing here.
  virtual void SetColumnGroupSize(int) {}
  // Off: every column stays on one page. Nothing here.
  virtual void SetBreakColumns(bool) {}
};

// Makes the printer of a new grid section. The print library installs its maker at start-up;
// an empty one removes it.
using ReportGridPrinterMaker = std::function<std::unique_ptr<IReportGridPrinter>()>;
void SetReportGridPrinterMaker(ReportGridPrinterMaker maker);
// A printer from the installed maker; null without one.
std::unique_ptr<IReportGridPrinter> CreateReportGridPrinter();

}  // namespace reportframework
