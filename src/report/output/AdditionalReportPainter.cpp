/*
 * Turns laid-out report pages into drawing calls, for an image, a paged device or a PDF file.
 * PaintReportPage does the drawing, and the other functions supply it with a painter and a target
 * rectangle. RenderReportPage gives it an image sized from the resolution, while PaintReport walks
 * a page range on a printer or PDF writer. WriteReportPdf wraps PaintReport in a replacement file
 * that is committed only after the painting succeeded.
 */
#include "report/output/AdditionalReportPainter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "platform/ReplacementFile.h"

namespace reportoutput {

void PaintReportPage(QPainter& painter, const ReportPage& page, const QSize& pageSize, const QRectF& target) {
  // PaintReport calls this repeatedly with one painter, so the move and scale must be undone at
  // the end or they would pile up from page to page.
  painter.save();
  painter.translate(target.topLeft());
  // From here on coordinates are twips: a 12240 twip wide page on an 816 pixel target is scaled by
  // 1/15.
  painter.scale(target.width() / pageSize.width(), target.height() / pageSize.height());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (const ReportBox& box : page.boxes) {
    switch (box.kind) {
      case ReportBox::Kind::Text: {
        // Fonts are sized in twips, the page's unit: a point is 20.
        QFont font(QStringLiteral("Arial"));
        // The painter's scale applies to fonts too, so 9 points become a pixel size of 180. Qt
        // rejects a pixel size of zero or less, hence the floor of 1.
        font.setPixelSize(std::max(1, qRound(box.pointSize * 20)));
        font.setBold(box.bold);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(box.rect, box.alignment | (box.wrap ? Qt::TextWordWrap : 0), box.text);
        break;
      }
      case ReportBox::Kind::Image: {
        const QImage image = QImage::fromData(box.image, "BMP");
        if (!image.isNull()) painter.drawImage(QRectF(box.rect), image);
        break;
      }
      case ReportBox::Kind::Bar:
        painter.fillRect(box.rect, box.color);
        break;
      case ReportBox::Kind::Rule:
        // The line is 10 twips thick, half a point, and runs along the top edge of the box; the
        // box's height plays no part.
        painter.setPen(QPen(box.color, 10));
        painter.drawLine(box.rect.topLeft(), box.rect.topRight());
        break;
    }
  }
  painter.restore();
}

QImage RenderReportPage(const ReportLayout& layout, int pageIndex, int dotsPerInch) {
  // Multiplying before dividing keeps the integer arithmetic exact for usual sizes: 12240 * 96 /
  // 1440 is 816.
  const QSize size(layout.pageSize.width() * dotsPerInch / kTwipsPerInch,
                   layout.pageSize.height() * dotsPerInch / kTwipsPerInch);
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  const int dotsPerMetre = qRound(dotsPerInch / 0.0254);
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  // An index outside the report yields a blank white page of the right size, not a null image.
  if (pageIndex < 0 || pageIndex >= layout.pages.size()) return image;
  QPainter painter(&image);
  PaintReportPage(painter, layout.pages[pageIndex], layout.pageSize, QRectF(QPointF(0, 0), QSizeF(size)));
  return image;
}

bool PaintReport(const ReportLayout& layout, QPagedPaintDevice& device, int fromPage, int toPage) {
  // The orientation has to be set before painting begins, so that the first page already has it.
  device.setPageOrientation(layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  // The 1-based range becomes 0-based indexes: pages 2 to 0xFFFF of a three-page report give 1 to
  // 2.
  const int first = std::max(fromPage, 1) - 1;
  const int last = std::min<int>(toPage, layout.pages.size()) - 1;
  QPainter painter;
  if (!painter.begin(&device)) return false;
  for (int page = first; page <= last; ++page) {
    // Beginning the painter already opens the first device page, so a new one is asked for only
    // from the second on.
    if (page > first && !device.newPage()) return false;
    // The whole paper: the report's own margins keep it inside the printable area.
    const QRectF paper = device.pageLayout().fullRectPixels(device.logicalDpiX());
    // The painter's origin is the corner of the printable area, so the paper is shifted back by
    // the margins: with 150 pixel margins it starts at -150, -150.
    const QRectF printable = device.pageLayout().paintRectPixels(device.logicalDpiX());
    PaintReportPage(painter, layout.pages[page], layout.pageSize, paper.translated(-printable.topLeft()));
  }
  return painter.end();
}

bool WriteReportPdf(const ReportLayout& layout, const QString& path, QString& why, int fromPage, int toPage) {
  // Written beside the file and put in its place only when every page is there.
  platform::ReplacementFile file(path);
  if (!file.Begin(why)) return false;
  {
    // The inner block destroys the writer before the file is committed.
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("Vardolin"));
    if (!PaintReport(layout, writer, fromPage, toPage)) {
      // A failure of the file itself explains more than the general text, so it comes first.
      why = file.Failed() ? file.FailureReason() : QStringLiteral("The pages could not be drawn.");
      return false;
    }
  }
  return file.Commit(why);
}

}  // namespace reportoutput
