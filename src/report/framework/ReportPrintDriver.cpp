/*
 * Runs a print job in two passes over the same view and device. Run lets the view prepare the job,
 * CountPages lays the pages out to learn how many there are and narrows the range, and PrintPages
 * draws them. The passes share one ReportPrintInfo, which carries range, device, painter and the
 * continue flag, so the count must come before the drawing. The free functions convert between
 * device pixels and the logical units the views draw in.
 */
#include "report/framework/ReportPrintDriver.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "platform/Prompt.h"
#include "report/framework/IPrintReportView.h"
#include "report/framework/IReportTextField.h"
#include "report/framework/ReportGridPrintJob.h"
#include "report/framework/ReportPrintPreparation.h"
#include "report/framework/ReportPrintRange.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

namespace reportframework {
namespace {

// The page edits of a run without a dialog.
class PlainField : public IReportTextField {
 public:
  explicit PlainField(const QString& text) : m_text(text) {}
  QString GetText() const override { return m_text; }
  void SetText(const QString& text) override { m_text = text; }

 private:
  QString m_text;
};

}  // namespace

// A PrintScale of 3 gives 1.0, and 0 gives 0.25.
double ReportPrintScale() { return (util::Preferences().PrintScale + 1) * 0.25; }

QRect ReportLogicalPage(const QPaintDevice& device, double scale) {
  // A scale of zero would divide by zero below.
  if (scale <= 0) scale = 1.0;
  // Device pixels per logical unit: 600 dpi at scale 1 gives 6, so a width of 5100 pixels is 850
  // units; at scale 0.5 it is 1700.
  const double unitsX = device.logicalDpiX() * scale / 100.0;
  const double unitsY = device.logicalDpiY() * scale / 100.0;
  return {0, 0, static_cast<int>(device.width() / unitsX), static_cast<int>(device.height() / unitsY)};
}

void MapReportPainter(QPainter& painter, const QPaintDevice& device, double scale) {
  if (scale <= 0) scale = 1.0;
  // Starts from the identity so that repeated calls do not multiply their scales.
  painter.resetTransform();
  painter.scale(device.logicalDpiX() * scale / 100.0, device.logicalDpiY() * scale / 100.0);
}

QString ReportPrintDriver::PageText(unsigned page) { return QStringLiteral("Page %1").arg(page); }

ReportPrintDriver::ReportPrintDriver(IPrintReportView& view, CReportPrintRange& range) : m_view(view), m_range(range) {}

// CountReportPages resets the range, so the limits are read first and put back, clamped,
// afterwards. With minPage 3, maxPage 5, from 1 and to 0xFFFF in a report of 10 pages, the job
// becomes 3 to 5, yet the answer is 10.
int ReportPrintDriver::CountPages(ReportPrintInfo& info, QPagedPaintDevice& device) {
  // The range asked for (a preview's pages chosen in the print dialog, or a printer's range).
  const int from = info.fromPage;
  const int to = info.toPage;
  const int lowest = std::max<int>(1, info.minPage);
  const int highest = info.maxPage;
  info.device = &device;
  PlainField fromField(QStringLiteral("1"));
  PlainField toField{QString()};
  CountReportPages(m_range, &m_view, info, fromField, toField, nullptr);
  const int pages = info.maxPage == ReportPrintInfo::kUnknownPage ? 1 : info.maxPage;
  const int last = std::max(1, std::min(pages, highest));
  // When the lowest page lies beyond the last one it drops to the last, which keeps the bounds
  // valid for std::clamp.
  const int first = std::min(lowest, last);
  info.minPage = static_cast<uint16_t>(first);
  info.maxPage = static_cast<uint16_t>(last);
  info.fromPage = static_cast<uint16_t>(std::clamp(from, first, last));
  info.toPage = static_cast<uint16_t>(std::clamp(to, first, last));
  return pages;
}

bool ReportPrintDriver::PrintPages(ReportPrintInfo& info, QPagedPaintDevice& device) {
  info.device = &device;
  m_range.SetPrintRangeRecount(false);
  QPainter painter;
  if (!painter.begin(&device)) {
    platform::ShowMessage(QString::fromLatin1(ReportGridPrintJob::kStartFailedText), platform::PromptIcon::Warning);
    return false;
  }
  info.painter = &painter;
  info.continuePrinting = true;
  m_view.OnBeginPrinting(info);
  bool ok = true;
  bool first = true;
  const std::vector<int> pages =
      ReportGridPrintJob::PageSequence(info.fromPage, info.toPage, info.minPage, std::min<int>(info.maxPage, 0xFFFE));
  for (const int page : pages) {
    info.currentPage = static_cast<unsigned>(page);
    // The painter's begin already opened the first page; asking for a new one there would put a
    // blank sheet in front.
    if (!first && !device.newPage()) {
      ok = false;
      break;
    }
    first = false;
    // Saved and restored around each page, so the mapping set in OnPrepareDC does not carry over
    // to the next.
    painter.save();
    m_view.OnPrepareDC(info);
    // The view may find only while preparing that no such page exists; nothing is drawn then, and
    // the job still counts as done.
    if (!info.continuePrinting) {
      painter.restore();
      break;
    }
    m_view.OnPrint(info);
    painter.restore();
    // A preview's pages are drawn while its window waits for them: events handled now would
    // paint the pages of the preview before, which the printer has already dropped.
    if (!info.preview) QCoreApplication::processEvents();
    if (m_cancelled && m_cancelled()) {
      ok = false;
      break;
    }
    if (!info.continuePrinting) break;
  }
  m_view.OnEndPrinting(info);
  // The painter is local to this method, so the pointer must not stay in the information.
  info.painter = nullptr;
  // A printer hands the job on as the painter ends; a job it could not take is no success.
  if (!painter.end() && ok) {
    platform::ShowMessage(QString::fromLatin1(ReportGridPrintJob::kEndFailedText), platform::PromptIcon::Warning);
    ok = false;
  }
  return ok;
}

bool ReportPrintDriver::Run(ReportPrintInfo& info, QPagedPaintDevice* device) {
  if (device) info.device = device;
  if (!m_view.OnPreparePrinting(info)) return false;
  // A PDF job brings its own writer.
  auto* target = dynamic_cast<QPagedPaintDevice*>(info.device);
  if (!target) return false;
  CountPages(info, *target);
  return PrintPages(info, *target);
}

}  // namespace reportframework
