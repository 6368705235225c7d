#include "platform/PrinterPage.h"

#include <mutex>

namespace platform {

namespace {
std::mutex g_printerMutex;
std::optional<PrinterPage> g_printer;
}  // namespace

PrinterPage FallbackPrinterPage() { return {QSize(600, 600), QSize(5100, 6600), QPoint(150, 150), QSize(4800, 6300)}; }

PrinterPage CurrentPrinterPage() {
  std::lock_guard lock(g_printerMutex);
  return g_printer.value_or(FallbackPrinterPage());
}

void SetCurrentPrinterPage(std::optional<PrinterPage> page) {
  std::lock_guard lock(g_printerMutex);
  g_printer = page;
}

}  // namespace platform
