#pragma once
// The state of one print, preview or page-count run, shared by the report views, the print
// dialog, the sections and the grid printer: the page being printed, whether another page
// follows, the page's drawing rectangle, preview or not, and the dialog's page range.
//
// Page numbers of the range are 16-bit values, as the print dialog keeps them; kUnknownPage as
// the maximum page means the page count is not learned yet.
#include <QRect>
#include <cstdint>

class QPainter;
class QPaintDevice;

namespace reportframework {

struct ReportPrintInfo {
  static constexpr uint16_t kUnknownPage = 0xFFFF;

  // The page being printed (1 is the first).
  unsigned currentPage = 1;
  // Cleared by a view when no page follows.
  bool continuePrinting = true;
  // The printable area of the current page, in the device's logical units.
  QRect drawRect;
  bool preview = false;
  // The print dialog's page range.
  uint16_t fromPage = 1;
  uint16_t toPage = kUnknownPage;
  uint16_t minPage = 1;
  uint16_t maxPage = kUnknownPage;
  // Pages a preview shows at once.
  int previewPages = 1;

  // The print dialog: whether one is set up for this job, and whether it shows its list of
  // report sections.
  bool hasDialog = false;
  bool dialogShowsSections = true;
  // The dialog's printer (not owned; null until the printer is known) and, while a page is
  // drawn, the painter on it (not owned; null while pages are only counted).
  QPaintDevice* device = nullptr;
  QPainter* painter = nullptr;

  // Sets the dialog's range to every page and the current page to 1.
  void ResetRange() {
    fromPage = 1;
    toPage = kUnknownPage;
    minPage = 1;
    maxPage = kUnknownPage;
    currentPage = 1;
  }
};

}  // namespace reportframework
