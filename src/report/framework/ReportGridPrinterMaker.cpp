#include "report/framework/IReportGridPrinter.h"

namespace reportframework {
namespace {
ReportGridPrinterMaker& Maker() {
  static ReportGridPrinterMaker maker;
  return maker;
}
}  // namespace

void SetReportGridPrinterMaker(ReportGridPrinterMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<IReportGridPrinter> CreateReportGridPrinter() { return Maker() ? Maker()() : nullptr; }

}  // namespace reportframework
