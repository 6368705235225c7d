#pragma once
// A grid printer that prints nothing and keeps what its section told it: the column-group size
// of a multi-column list (-1 when never told) and whether columns may go on to a page of their
// own.
//   reportframework::SetReportGridPrinterMaker([] { return std::make_unique<RecordingGridPrinter>(); });
#include "report/framework/IReportGridPrinter.h"

namespace documentreporttest {

class RecordingGridPrinter : public reportframework::IReportGridPrinter {
 public:
  void SetUp(reportframework::IReportGrid&, int, double, int, int, unsigned) override {}
  bool FitsOnPage(reportframework::IReportGrid&, const reportframework::ReportPrintInfo&, const QRect&, const QString&,
                  int) override {
    return true;
  }
  void DrawTitle(reportframework::ReportPrintInfo&, QRect&, const QString&) override {}
  int PrintRows(reportframework::ReportPrintInfo&, int, QRect&, bool& done) override { return done = true, 0; }
  int GetStartPage() const override { return 1; }
  void SetColumnGroupSize(int size) override { groupSize = size; }
  void SetBreakColumns(bool on) override { breakColumns = on; }

  int groupSize = -1;
  bool breakColumns = true;
};

}  // namespace documentreporttest
