/*
 * Keeps one replaceable maker of grid printers. It sits in a function's static so that it exists
 * at first use, even during static initialisation; without a maker, creation answers null.
 */
#include "report/framework/IReportGridPrinter.h"

#include "platform/ServiceRegistry.h"

namespace reportframework {
namespace {
ReportGridPrinterMaker& Maker() {
  static ReportGridPrinterMaker maker;
  return maker;
}
}  // namespace

void SetReportGridPrinterMaker(ReportGridPrinterMaker maker) { Maker() = std::move(maker); }
VARDOLIN_REGISTER_SERVICE("grid printer", [] { return bool(Maker()); });

std::unique_ptr<IReportGridPrinter> CreateReportGridPrinter() { return Maker() ? Maker()() : nullptr; }

}  // namespace reportframework
