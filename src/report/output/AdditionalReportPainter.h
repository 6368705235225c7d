#pragma once
// Paints the laid-out pages of an additional report on any QPainter: the screen's preview, page
// images, PDF files and printers. Images are decoded as .bmp files when painted; one that does
// not decode is left out.
#include <QImage>
#include <QString>

#include "report/output/AdditionalReportLayout.h"

class QPagedPaintDevice;
class QPainter;

namespace reportoutput {

// Paints the page onto the painter's rectangle (device units), the whole page scaled into it.
void PaintReportPage(QPainter& painter, const ReportPage& page, const QSize& pageSize, const QRectF& target);
// The page as an image at the resolution, on white.
QImage RenderReportPage(const ReportLayout& layout, int pageIndex, int dotsPerInch);
// The pages from .. to (1-based, clamped to the report's) on the device (a printer or a PDF
// writer), one device page each, the device's page turned to the report's orientation. False
// when the device cannot be painted on.
bool PaintReport(const ReportLayout& layout, QPagedPaintDevice& device, int fromPage = 1, int toPage = 0xFFFF);
// The pages as a PDF file, which replaces an earlier one only when whole; false with the reason
// when the file cannot be written (the earlier file kept).
bool WriteReportPdf(const ReportLayout& layout, const QString& path, QString& why, int fromPage = 1,
                    int toPage = 0xFFFF);

}  // namespace reportoutput
