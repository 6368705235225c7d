#pragma once
// The one print run of every report and label view, on any paged device (a printer, a PDF
// writer, the preview's printer): the view prepares the job, a counting pass lays every page
// out without drawing (so each section learns its pages), then the pages of the range are
// drawn one by one with the job's print information.
//
//   ReportPrintDriver driver(view, handler.GetPrintRange());
//   driver.Run(info, &printer);  // or CountPages + PrintPages when prepared elsewhere
#include <QRect>
#include <functional>

#include "report/framework/ReportPrintInfo.h"

class CReportPrintRange;
class IPrintReportView;
class QImage;
class QPagedPaintDevice;
class QPainter;
class QPaintDevice;

namespace reportframework {

class ReportPrintDriver {
 public:
  ReportPrintDriver(IPrintReportView& view, CReportPrintRange& range);

  // Asked after each drawn page; true ends the job.
  void SetCancelCheck(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }

  // The counting pass on the device: answers the page count (1 when nothing could be counted).
  // The range of the information is kept, clamped to the pages counted.
  int CountPages(ReportPrintInfo& info, QPagedPaintDevice& device);
  // Draws the pages fromPage .. toPage of the information on the device (backwards when from is
  // above to). False when no painter can begin on the device or the job was cancelled.
  bool PrintPages(ReportPrintInfo& info, QPagedPaintDevice& device);
  // The whole job: the view's preparation (which may replace the device by a PDF writer), the
  // count and the pages. False when the preparation failed or nothing could be printed.
  bool Run(ReportPrintInfo& info, QPagedPaintDevice* device);

  // The page-number text for the cancel box while a page prints.
  static QString PageText(unsigned page);

 private:
  IPrintReportView& m_view;
  CReportPrintRange& m_range;
  std::function<bool()> m_cancelled;
};

// The logical page of a device for the report views' mapping: 100 units per inch at scale 1
// ((PrintScale + 1) x 0.25), so a page is its size in inches x 100 / scale.
double ReportPrintScale();
QRect ReportLogicalPage(const QPaintDevice& device, double scale);
// Maps the painter so that logical units of ReportLogicalPage land on the device.
void MapReportPainter(QPainter& painter, const QPaintDevice& device, double scale);

}  // namespace reportframework
